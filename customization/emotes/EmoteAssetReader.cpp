/*
 * Turns the JSON text of an emote asset into an object of the type it names, and refuses the whole
 * asset when a field fails rather than return it half filled.
 */
#include "customization/emotes/EmoteAssetReader.h"

#include <nlohmann/json.hpp>

#include "customization/emotes/EmoteScriptableBase.h"
#include "engine/Debug.h"
#include "engine/FieldsJson.h"
#include "engine/TypeRegistry.h"

std::shared_ptr<EmoteScriptableBase> EmoteAssetReader::Read(std::string_view text, const std::string& where) {
  // With exceptions off, broken text yields a discarded value, which the next check catches.
  const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object() || !doc.contains("type") || !doc["type"].is_string()) {
    engine::Debug::LogError(where + ": not an emote asset");
    return nullptr;
  }
  const std::string typeName = doc["type"].get<std::string>();
  auto& registry = engine::TypeRegistry::Instance();
  // Only the two emote kinds: a package may not pick any other registered type.
  if (!registry.FindType(typeName) || typeName == "EmoteScriptableBase" || !registry.IsA<EmoteScriptableBase>(typeName)) {
    engine::Debug::LogError(where + ": '" + typeName + "' is not an emote kind");
    return nullptr;
  }
  std::shared_ptr<EmoteScriptableBase> asset = registry.Create<EmoteScriptableBase>(typeName);
  if (!asset) return nullptr;
  // Fields are optional; without them the asset keeps its defaults.
  if (doc.contains("fields")) {
    engine::JsonFieldReader reader(doc["fields"], where, "/fields");
    reader.Read(*asset);
    // A reference still pending counts as a failure, since nothing here resolves it.
    if (!reader.errors().empty() || !reader.pendingRefs().empty()) {
      for (const auto& e : reader.errors()) engine::Debug::LogError(e);
      engine::Debug::LogError(where + ": emote asset refused");
      return nullptr;
    }
  }
  return asset;
}
