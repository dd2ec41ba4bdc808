// A scene or object template from a bundle, as the engine reads it: parsed
// as JSON (as a bundle asset becomes a template), read and checked by the
// object loader, created (Awake and OnEnable run) and destroyed. The same
// document goes through both forms: a scene (an object with "roots") and a
// template (one object). No frame runs: what a component does on its first
// frame (connecting, downloading) is beyond the loader.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/GameObject.h"
#include "engine/ObjectLoader.h"
#include "engine/Object.h"
#include "engine/Template.h"
#include "fuzz/FuzzHarness.h"

namespace {

void Destroy(const std::vector<engine::GameObject*>& roots) {
  // Refs: a root's OnDestroy may take another root with it.
  std::vector<engine::Ref<engine::GameObject>> refs(roots.begin(), roots.end());
  for (auto& root : refs) {
    if (engine::GameObject* go = root.get()) engine::Object::DestroyImmediate(go);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  nlohmann::json doc = nlohmann::json::parse(data, data + size, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) return 0;

  fuzz::FuzzEngine engine;
  if (auto tree = engine::ObjectLoader::PrepareScene(doc, "bundle/fuzz.json"))
    Destroy(engine::ObjectLoader::Create(*tree));

  const engine::Template original("fuzz", "bundle/fuzz.json", std::move(doc));
  if (engine::GameObject* root = engine::Instantiate(original)) Destroy({root});
  return 0;
}
