// A scene or object template from a bundle, as the engine reads it: parsed
// as JSON (as a bundle asset becomes a template), read and checked by the
// object loader, created, run for a frame and destroyed. The same document
// goes through both forms: a scene (an object with "roots") and a template
// (one object).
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

void RunAndDestroy(fuzz::FuzzEngine& engine, const std::vector<engine::GameObject*>& roots) {
  std::vector<engine::Ref<engine::GameObject>> refs(roots.begin(), roots.end());
  engine.Step();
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
    RunAndDestroy(engine, engine::ObjectLoader::Create(*tree));

  const engine::Template original("fuzz", "bundle/fuzz.json", std::move(doc));
  if (engine::GameObject* root = engine::Instantiate(original)) RunAndDestroy(engine, {root});
  return 0;
}
