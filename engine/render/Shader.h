#pragma once
// Shaders are only names here; what matters to the game is the property id
// table and the global values materials fall back on.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/math/Color.h"
#include "engine/math/Vector4.h"

namespace engine {

class Texture;

class Shader {
 public:
  // Stable for the process: the same name always gives the same id.
  static int32_t PropertyToID(std::string_view name);
  // Name of an id from PropertyToID; empty when unknown.
  static std::string IDToName(int32_t id);

  static void SetGlobalFloat(std::string_view name, float value);
  static void SetGlobalFloat(int32_t id, float value);
  static void SetGlobalInt(std::string_view name, int32_t value);
  static void SetGlobalColor(std::string_view name, Color value);
  static void SetGlobalColor(int32_t id, Color value);
  static void SetGlobalVector(std::string_view name, Vector4 value);
  static void SetGlobalVector(int32_t id, Vector4 value);
  static void SetGlobalTexture(std::string_view name, std::shared_ptr<Texture> value);
  static void SetGlobalTexture(int32_t id, std::shared_ptr<Texture> value);
  // Unset globals read 0, clear colour, zero vector, null texture.
  static float GetGlobalFloat(std::string_view name);
  static float GetGlobalFloat(int32_t id);
  static int32_t GetGlobalInt(std::string_view name);
  static Color GetGlobalColor(std::string_view name);
  static Color GetGlobalColor(int32_t id);
  static Vector4 GetGlobalVector(std::string_view name);
  static Vector4 GetGlobalVector(int32_t id);
  static std::shared_ptr<Texture> GetGlobalTexture(std::string_view name);
  static std::shared_ptr<Texture> GetGlobalTexture(int32_t id);

  static void EnableKeyword(std::string_view keyword);
  static void DisableKeyword(std::string_view keyword);
  static bool IsKeywordEnabled(std::string_view keyword);

  // Highest shader level of detail used everywhere (default: no limit).
  static int32_t globalMaximumLOD();
  static void SetGlobalMaximumLOD(int32_t lod);

  // Clears globals (the engine does it on teardown; ids stay).
  static void ResetGlobals();
};

}  // namespace engine
