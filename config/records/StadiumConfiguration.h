#pragma once
// One stadium look of the configuration ("stadiumConfig"): its package,
// textures, tints and options; the personalisation fills in the textures.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"

namespace engine {
class Texture;
}

struct StadiumConfiguration {
  using TexturePtr = std::shared_ptr<engine::Texture>;

  struct RGBMaskTintGroup {
    std::string groupTag;
    // For the red, green and blue channels of a mask.
    engine::Color tint1{0, 0, 0, 0};
    engine::Color tint2{0, 0, 0, 0};
    engine::Color tint3{0, 0, 0, 0};
  };

  std::string configName;
  int32_t id = 0;
  std::string packageName;
  std::optional<std::vector<RGBMaskTintGroup>> tintGroups;
  engine::Color particleTint{1, 1, 1, 1};
  std::string flagTextureId;
  TexturePtr smallFlagTexture;
  engine::Rect flagUiUv{0.15f, 0.4f, 0.75f, 0.6f};
  TexturePtr bigFlagTexture;
  std::string bannerTextureId;
  TexturePtr bannerTexture;
  std::string fieldTextureId;
  bool exclusive = false;
  TexturePtr FieldTexture;
  bool enableOptionalElements = true;
  // The weather's value (the weather manager's type); written by the career map.
  int32_t weatherCondition = 5;

  // The "tintGroups" column: comma-separated column names; each named
  // column that is not "none" gives a group of up to three hexadecimal
  // colours. Null when no group is made.
  static std::optional<std::vector<RGBMaskTintGroup>> ReadTintGroups(
      std::string_view tintGroupsText,
      const std::function<std::optional<std::string>(const std::string& column)>& columnText);
};
