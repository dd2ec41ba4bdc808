#pragma once
// An item's second asset, found by the same tag as its model: objects shown
// only while the item is worn, and how the shirt texts styled with a font are
// drawn by the rich-text renderer instead.

#include <memory>
#include <string>
#include <vector>

#include "engine/FieldVisitor.h"
#include "presentation/effects/TextToTexture.h"

namespace engine {
class BundleAsset;
namespace ui {
class Font;
}
}  // namespace engine

class CharacterCustomizationModelExtra1SO {
 public:
  static constexpr const char* kTypeName = "CharacterCustomizationModelExtra1SO";

  struct FontToTmpAssetDataConversionBase {
    std::shared_ptr<engine::ui::Font> font;
    void Fields(engine::FieldVisitor& v) { v.Field("font", font); }
  };
  struct FontToTmpAssetDataConversion : FontToTmpAssetDataConversionBase {
    // Counts only when it names a font asset.
    TextToTexture::RichTextData extraData;
    void Fields(engine::FieldVisitor& v);
  };

  std::string name;
  std::vector<std::string> temporaryObjects;
  std::vector<FontToTmpAssetDataConversion> fontData;

  void Fields(engine::FieldVisitor& visitor);
  static std::shared_ptr<CharacterCustomizationModelExtra1SO> FromBundleAsset(const engine::BundleAsset& asset);
};
