#pragma once
// Data assets of a bundle: a JSON file naming its type and giving its fields.
//   {"type": "<TypeName>", "fields": {...}}

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/AssetBundle.h"
#include "engine/Debug.h"
#include "engine/FieldsJson.h"

// Null for an asset of another type; a malformed one is logged.
template <class T>
std::shared_ptr<T> ReadBundleDataAsset(const engine::BundleAsset& asset, const char* typeName) {
  const nlohmann::json data = nlohmann::json::parse(asset.text(), nullptr, false);
  // A type that is not a text names no type of ours (reading it as one would throw).
  if (!data.is_object()) return nullptr;
  const auto type = data.find("type");
  if (type == data.end() || !type->is_string() || type->get<std::string>() != typeName) return nullptr;
  auto value = std::make_shared<T>();
  const auto found = data.find("fields");
  if (found != data.end() && !found->is_object()) {
    engine::Debug::LogError(asset.bundleName() + "/" + asset.name() + ": \"fields\" is not an object");
    return nullptr;
  }
  const nlohmann::json fields = found != data.end() ? *found : nlohmann::json::object();
  engine::JsonFieldReader reader(fields, asset.bundleName() + "/" + asset.name(), "/fields");
  if (!reader.Read(*value)) {
    for (const std::string& error : reader.errors()) engine::Debug::LogError(error);
    return nullptr;
  }
  return value;
}
