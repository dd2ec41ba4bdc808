#pragma once
// The model asset of a customisation item, as a bundle delivers it: which
// objects of a body the item shows, the materials it puts on them, the layers
// it draws onto the body's textures and the icon of its cell. Authored data,
// read only at run time; the catalogue attaches it to the item whose tag
// matches its name.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/FieldVisitor.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "presentation/effects/TextToTexture.h"
#include "presentation/stage/WeatherManager.h"
#include "ui/shell/UIDataRecords.h"

namespace engine {
class BundleAsset;
class Material;
class RenderTexture;
class Sprite;
class Texture;
class Texture2D;
}  // namespace engine

class CharacterCustomizationModelSO {
 public:
  // The customise page's tabs.
  using EquipmentUIGroups = ::EquipmentUIGroups;
  using EquipmentUICategories = ::EquipmentUICategories;

  static constexpr const char* kTypeName = "CharacterCustomizationModelSO";
  // Every character: the default of the masks below.
  static constexpr int32_t kAllCharacters = 15;

  struct Appearance {
    struct ShaderTextureDefinition {
      std::string textureName;
      std::shared_ptr<engine::Texture> texture;
      ShaderTextureDefinition() = default;
      ShaderTextureDefinition(std::string name, std::shared_ptr<engine::Texture> value)
          : textureName(std::move(name)), texture(std::move(value)) {}
      void Fields(engine::FieldVisitor& v);
    };

    // 0 counts as every character too.
    int32_t applyOnCharacters = kAllCharacters;
    int32_t materialIdx = 0;
    std::shared_ptr<engine::Material> material;
    std::shared_ptr<engine::Texture> mainTexture;
    std::vector<ShaderTextureDefinition> otherTextures;
    bool setTint = true;
    engine::Color tint = engine::Color::white();
    engine::Color specular = engine::Color::white();
    bool weatherAffected = false;
    bool customWeatherData = false;
    std::string defaultWeatherVariationsCategory;
    std::vector<WeatherManager::MaterialVariation> customWeatherVariations;

    // For the authoring tools: masks and the slot index are not copied.
    Appearance Clone() const;
    void Fields(engine::FieldVisitor& v);
  };

  struct RelatedModelSpecs {
    std::string RelatedGOName;
    int32_t applyOnCharacters = kAllCharacters;
    std::vector<Appearance> AppearancesList;
    RelatedModelSpecs Clone() const;
    void Fields(engine::FieldVisitor& v);
  };

  enum class ConditionRelation : int32_t { Single = 0, And = 1, Or = 2 };

  struct ObjectsRelation {
    ConditionRelation conditionRelation = ConditionRelation::Single;
    std::string conditionName;
    std::vector<std::string> conditionNames;
    std::string GOName;
    ObjectsRelation Clone() const;
    void Fields(engine::FieldVisitor& v);
  };

  struct GOAlternatives {
    std::vector<std::string> GONames;
    int32_t availableForCharacters = kAllCharacters;
    // Tags of items and of item types; the more of them worn, the better the group fits.
    std::vector<std::string> equippedItems;
    std::vector<std::string> equippedTypes;
    GOAlternatives Clone() const;
    void Fields(engine::FieldVisitor& v);
  };

  struct BlitRule {
    struct BlitInstance {
      std::string goName;
      int32_t destMaterialIdx = 0;
      std::string destMaterialTextureName;
      bool useSpecificDestRect = false;
      engine::Rect instanceSpecificBlitRect;
      BlitInstance Clone() const { return *this; }
      void Fields(engine::FieldVisitor& v);
    };

    enum class ParameterType : int32_t { Color = 0, Float = 1, Int = 2, Texture = 3 };

    struct CustomParameter {
      std::string name;
      ParameterType type = ParameterType::Color;
      engine::Color myColor;
      float myFloat = 0;
      int32_t myInt = 0;
      std::shared_ptr<engine::Texture> myTexture;
      CustomParameter Clone() const { return *this; }
      void Fields(engine::FieldVisitor& v);
    };

    std::vector<BlitInstance> blitInstances;
    // 0 enables the rule for no character.
    int32_t applicableForCharacters = kAllCharacters;
    bool attachToPosition = false;
    std::string positionAnchorRuleTag;
    engine::Vector2 positionAnchorPivot;
    std::shared_ptr<engine::Material> blitMaterial;
    std::shared_ptr<engine::Texture2D> blitTexture;
    bool customRects = false;
    engine::Rect destRect;
    engine::Rect sourceRect;
    std::vector<CustomParameter> customParameters;
    engine::Color tint = engine::Color::white();
    engine::Color specular = engine::Color::white();
    // Ascending; 0 or less clears the target first.
    int32_t blitPriority = 0;
    int32_t ruleGroupId = 0;
    int32_t renderTextureMinSquare = 0;
    int32_t renderTextureGeneratorGroupId = 0;
    bool writeText = false;
    int32_t writeInstanceRef = 0;
    TextToTexture::TextRenderPosition textPosition;
    TextToTexture::TextRenderDefinition textDefinition;
    int32_t tabIdInInspector = 0;

    BlitRule Clone() const;
    void Fields(engine::FieldVisitor& v);
  };

  struct PositionAnchorRule {
    std::string ruleTag;
    BlitRule::BlitInstance blitInstance;
    engine::Vector2 blitRectCenter;
    float blitRectScaleFactor = 1.0f;
    PositionAnchorRule Clone() const { return *this; }
    void Fields(engine::FieldVisitor& v);
  };

  // The asset's own name: the tag of its item.
  std::string name;

  std::string GOName;
  std::vector<ObjectsRelation> alternativeGOs;
  std::vector<Appearance> AppearancesList;
  std::vector<BlitRule> BlitRulesList;
  std::vector<PositionAnchorRule> PositionAnchorRulesList;
  std::vector<RelatedModelSpecs> RelatedModelSpecsList;
  std::vector<GOAlternatives> neededObjects;
  std::vector<GOAlternatives> excludedObjects;
  std::vector<std::string> runtimeMaterialSharingGOs;
  bool blitIcon = false;
  std::shared_ptr<engine::Sprite> EquipIcon;
  std::shared_ptr<engine::Texture2D> EquipIconTexture;
  std::shared_ptr<engine::Texture2D> EquipIconMask;
  std::shared_ptr<engine::Material> EquipIconBlitMaterial;
  engine::Color EquipIconBlitTint01 = engine::Color::white();
  engine::Color EquipIconBlitTint02 = engine::Color::white();
  engine::Color EquipIconBlitTint03 = engine::Color::white();
  std::shared_ptr<engine::Sprite> EquipIconTint;
  engine::Color EquipIconTintColor = engine::Color::white();
  bool useIconTintSize = false;
  bool useIconTintColor = false;
  std::vector<std::string> unequipWhenManuallyEquipped;
  bool unavailableIfOfficialKitEquipped = false;
  std::string officialKitTag;
  std::shared_ptr<engine::Sprite> officialKitSprite;

  // A render texture the size of the icon texture; none unless the icon is tinted.
  std::shared_ptr<engine::RenderTexture> GenerateRenderTextureForIcon() const;
  // Draws the tinted icon over the whole texture; false (untouched) when a
  // piece is missing or the sizes differ.
  bool BlitIconOnRenderTexture(const std::shared_ptr<engine::RenderTexture>& renderTexture) const;

  void Fields(engine::FieldVisitor& visitor);
  // Null for an asset of another kind.
  static std::shared_ptr<CharacterCustomizationModelSO> FromBundleAsset(const engine::BundleAsset& asset);
};

// Records of the item format that nothing reads at run time.
struct CustomizationItemMaterial {
  std::shared_ptr<engine::Material> materialReference;
  std::string materialTextureName;
  std::shared_ptr<engine::Texture> textureReference;
  engine::Color color;
  std::shared_ptr<engine::Material> blitMaterialReference;
  std::shared_ptr<engine::Texture> blitTextureReference;
  engine::Rect blitRect;
  std::string blitColorParameterName;
  engine::Color blitColor;
};
