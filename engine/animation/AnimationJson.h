#pragma once

// Strict readers shared by the controller and clip loaders: unknown keys and
// wrong types are errors, so a typo in editor data fails loudly at load.

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine::animation_json {

[[noreturn]] void Fail(const std::string& where, const std::string& what);

// The whole file; a file that cannot be opened or read is an error.
std::string ReadText(const std::filesystem::path& path);

void CheckObject(const nlohmann::json& j, const std::string& where, std::initializer_list<std::string_view> keys);
std::string RequireString(const nlohmann::json& j, const char* key, const std::string& where);
std::string OptionalString(const nlohmann::json& j, const char* key, const std::string& where, std::string fallback);
float OptionalFloat(const nlohmann::json& j, const char* key, const std::string& where, float fallback);
float RequireFloat(const nlohmann::json& j, const char* key, const std::string& where);
int32_t OptionalInt(const nlohmann::json& j, const char* key, const std::string& where, int32_t fallback);
bool OptionalBool(const nlohmann::json& j, const char* key, const std::string& where, bool fallback);
const nlohmann::json* OptionalArray(const nlohmann::json& j, const char* key, const std::string& where);

}  // namespace engine::animation_json
