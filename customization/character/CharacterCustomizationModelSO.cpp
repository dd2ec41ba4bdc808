/*
 * Three jobs on the model asset's data: handing it to a field visitor, copying parts of it for the
 * authoring tools, and drawing the tinted icon. The Fields methods nest, so visiting the model
 * reaches its appearances, blit rules and relations through their own Fields. The Clone methods
 * build a fresh record member by member, and what they leave out falls back to the header's
 * default. For the icon, a caller first asks for a render texture of the right size, then passes
 * it back to be drawn on. The extra asset's visitors sit at the end.
 */
#include "customization/character/CharacterCustomizationModelSO.h"

#include "customization/character/CharacterCustomizationModelExtra1SO.h"
#include "customization/character/CustomizationItemModel.h"
#include "engine/TypeRegistry.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "presentation/stage/TextureBlitter.h"

// Enumerators are listed by name, in the order of their values in the header. One added there
// needs adding here too, or it stays unregistered.
ENGINE_REGISTER_ENUM(CharacterCustomizationModelSO::ConditionRelation, Single, And, Or);
ENGINE_REGISTER_ENUM(CharacterCustomizationModelSO::BlitRule::ParameterType, Color, Float, Int, Texture);

using Model = CharacterCustomizationModelSO;

void Model::Appearance::ShaderTextureDefinition::Fields(engine::FieldVisitor& v) {
  v.Field("textureName", textureName);
  v.Field("texture", texture);
}

// The copy starts from defaults, so a source with applyOnCharacters 4 and materialIdx 2 gives a
// copy with 15 and 0. The material and textures are shared pointers: the copy refers to the same
// objects, and changing the material through one appearance shows in the other.
Model::Appearance Model::Appearance::Clone() const {
  Appearance copy;
  copy.material = material;
  copy.mainTexture = mainTexture;
  copy.otherTextures = otherTextures;
  copy.setTint = setTint;
  copy.tint = tint;
  copy.specular = specular;
  copy.weatherAffected = weatherAffected;
  copy.customWeatherData = customWeatherData;
  copy.defaultWeatherVariationsCategory = defaultWeatherVariationsCategory;
  // Variations go through their own Clone instead of a plain vector copy, so their type decides
  // what a copy holds.
  for (const auto& variation : customWeatherVariations) copy.customWeatherVariations.push_back(variation.Clone());
  return copy;
}

// Visits the mask and the slot index as well, which Clone drops. A new member has to be added here
// and, if copies should carry it, in Clone.
void Model::Appearance::Fields(engine::FieldVisitor& v) {
  v.Field("applyOnCharacters", applyOnCharacters);
  v.Field("materialIdx", materialIdx);
  v.Field("material", material);
  v.Field("mainTexture", mainTexture);
  v.Field("otherTextures", otherTextures);
  v.Field("setTint", setTint);
  v.Field("tint", tint);
  v.Field("specular", specular);
  v.Field("weatherAffected", weatherAffected);
  v.Field("customWeatherData", customWeatherData);
  v.Field("defaultWeatherVariationsCategory", defaultWeatherVariationsCategory);
  v.Field("customWeatherVariations", customWeatherVariations);
}

// The character mask is reset at two levels: on this record, and on each appearance, since those
// are cloned through Appearance::Clone.
Model::RelatedModelSpecs Model::RelatedModelSpecs::Clone() const {
  RelatedModelSpecs copy;
  copy.RelatedGOName = RelatedGOName;
  for (const auto& appearance : AppearancesList) copy.AppearancesList.push_back(appearance.Clone());
  return copy;
}

void Model::RelatedModelSpecs::Fields(engine::FieldVisitor& v) {
  v.Field("RelatedGOName", RelatedGOName);
  v.Field("applyOnCharacters", applyOnCharacters);
  v.Field("AppearancesList", AppearancesList);
}

// A plain struct copy: strings and the name list are held by value, so the two records share
// nothing afterwards.
Model::ObjectsRelation Model::ObjectsRelation::Clone() const { return *this; }

void Model::ObjectsRelation::Fields(engine::FieldVisitor& v) {
  v.Field("conditionRelation", conditionRelation);
  v.Field("conditionName", conditionName);
  v.Field("conditionNames", conditionNames);
  v.Field("GOName", GOName);
}

// availableForCharacters is left at its default of 15, so a group limited to some characters
// becomes one for all of them once copied.
Model::GOAlternatives Model::GOAlternatives::Clone() const {
  GOAlternatives copy;
  copy.GONames = GONames;
  copy.equippedItems = equippedItems;
  copy.equippedTypes = equippedTypes;
  return copy;
}

void Model::GOAlternatives::Fields(engine::FieldVisitor& v) {
  v.Field("GONames", GONames);
  v.Field("availableForCharacters", availableForCharacters);
  v.Field("equippedItems", equippedItems);
  v.Field("equippedTypes", equippedTypes);
}

void Model::BlitRule::BlitInstance::Fields(engine::FieldVisitor& v) {
  v.Field("goName", goName);
  v.Field("destMaterialIdx", destMaterialIdx);
  v.Field("destMaterialTextureName", destMaterialTextureName);
  v.Field("useSpecificDestRect", useSpecificDestRect);
  v.Field("instanceSpecificBlitRect", instanceSpecificBlitRect);
}

// The four values are visited whatever the type says, so a parameter of type Float still carries
// its colour, integer and texture along.
void Model::BlitRule::CustomParameter::Fields(engine::FieldVisitor& v) {
  v.Field("name", name);
  v.Field("type", type);
  v.Field("myColor", myColor);
  v.Field("myFloat", myFloat);
  v.Field("myInt", myInt);
  v.Field("myTexture", myTexture);
}

// Leaves out applicableForCharacters and tabIdInInspector. A rule switched off with a mask of 0
// therefore comes back as 15, enabled for every character, and the caller has to set the mask
// again if it matters.
Model::BlitRule Model::BlitRule::Clone() const {
  BlitRule copy;
  for (const auto& instance : blitInstances) copy.blitInstances.push_back(instance.Clone());
  copy.attachToPosition = attachToPosition;
  copy.positionAnchorRuleTag = positionAnchorRuleTag;
  copy.positionAnchorPivot = positionAnchorPivot;
  // Pointer copies: both rules draw with the same material and texture objects.
  copy.blitMaterial = blitMaterial;
  copy.blitTexture = blitTexture;
  copy.customRects = customRects;
  copy.destRect = destRect;
  copy.sourceRect = sourceRect;
  // CustomParameter and BlitInstance clone as whole structs, so destMaterialIdx survives here,
  // unlike materialIdx in an appearance. A parameter's texture is still shared.
  for (const auto& parameter : customParameters) copy.customParameters.push_back(parameter.Clone());
  copy.tint = tint;
  copy.specular = specular;
  copy.blitPriority = blitPriority;
  copy.ruleGroupId = ruleGroupId;
  copy.renderTextureMinSquare = renderTextureMinSquare;
  copy.renderTextureGeneratorGroupId = renderTextureGeneratorGroupId;
  copy.writeText = writeText;
  copy.writeInstanceRef = writeInstanceRef;
  copy.textPosition = textPosition.Clone();
  copy.textDefinition = textDefinition.Clone();
  return copy;
}

void Model::BlitRule::Fields(engine::FieldVisitor& v) {
  v.Field("blitInstances", blitInstances);
  v.Field("applicableForCharacters", applicableForCharacters);
  v.Field("attachToPosition", attachToPosition);
  v.Field("positionAnchorRuleTag", positionAnchorRuleTag);
  v.Field("positionAnchorPivot", positionAnchorPivot);
  v.Field("blitMaterial", blitMaterial);
  v.Field("blitTexture", blitTexture);
  v.Field("customRects", customRects);
  v.Field("destRect", destRect);
  v.Field("sourceRect", sourceRect);
  v.Field("customParameters", customParameters);
  v.Field("tint", tint);
  v.Field("specular", specular);
  v.Field("blitPriority", blitPriority);
  v.Field("ruleGroupId", ruleGroupId);
  v.Field("renderTextureMinSquare", renderTextureMinSquare);
  v.Field("renderTextureGeneratorGroupId", renderTextureGeneratorGroupId);
  v.Field("writeText", writeText);
  v.Field("writeInstanceRef", writeInstanceRef);
  v.Field("textPosition", textPosition);
  v.Field("textDefinition", textDefinition);
  // Visited although Clone skips it, so the tab number belongs to the stored rule but not to a
  // copy.
  v.Field("tabIdInInspector", tabIdInInspector);
}

void Model::PositionAnchorRule::Fields(engine::FieldVisitor& v) {
  v.Field("ruleTag", ruleTag);
  v.Field("blitInstance", blitInstance);
  v.Field("blitRectCenter", blitRectCenter);
  v.Field("blitRectScaleFactor", blitRectScaleFactor);
}

// The root of the visit: lists of records lead on to the Fields methods above. A member added to
// the class reaches a visitor only through a line here.
void Model::Fields(engine::FieldVisitor& v) {
  v.Field("name", name);
  v.Field("GOName", GOName);
  v.Field("alternativeGOs", alternativeGOs);
  v.Field("AppearancesList", AppearancesList);
  v.Field("BlitRulesList", BlitRulesList);
  v.Field("PositionAnchorRulesList", PositionAnchorRulesList);
  v.Field("RelatedModelSpecsList", RelatedModelSpecsList);
  v.Field("neededObjects", neededObjects);
  v.Field("excludedObjects", excludedObjects);
  v.Field("runtimeMaterialSharingGOs", runtimeMaterialSharingGOs);
  v.Field("blitIcon", blitIcon);
  v.Field("EquipIcon", EquipIcon);
  v.Field("EquipIconTexture", EquipIconTexture);
  v.Field("EquipIconMask", EquipIconMask);
  v.Field("EquipIconBlitMaterial", EquipIconBlitMaterial);
  v.Field("EquipIconBlitTint01", EquipIconBlitTint01);
  v.Field("EquipIconBlitTint02", EquipIconBlitTint02);
  v.Field("EquipIconBlitTint03", EquipIconBlitTint03);
  v.Field("EquipIconTint", EquipIconTint);
  v.Field("EquipIconTintColor", EquipIconTintColor);
  v.Field("useIconTintSize", useIconTintSize);
  v.Field("useIconTintColor", useIconTintColor);
  v.Field("unequipWhenManuallyEquipped", unequipWhenManuallyEquipped);
  v.Field("unavailableIfOfficialKitEquipped", unavailableIfOfficialKitEquipped);
  v.Field("officialKitTag", officialKitTag);
  v.Field("officialKitSprite", officialKitSprite);
}

// An icon texture of 256 by 128 gives a target of 256 by 128, the exact match the blit below
// insists on. Only the flag and the icon texture are checked here, not the mask or the material,
// so getting a texture does not mean the blit will succeed; its result has to be checked too.
std::shared_ptr<engine::RenderTexture> Model::GenerateRenderTextureForIcon() const {
  if (!blitIcon || !EquipIconTexture) return nullptr;
  return engine::RenderTexture::Create(EquipIconTexture->width(), EquipIconTexture->height(), 0,
                                       engine::RenderTextureFormat::ARGB32);
}

// All checks come before the first write, so a refusal leaves the material as untouched as the
// target. A 512 by 512 target for a 256 by 256 icon is refused, not scaled.
bool Model::BlitIconOnRenderTexture(const std::shared_ptr<engine::RenderTexture>& renderTexture) const {
  if (!blitIcon || !EquipIconTexture || !EquipIconMask || !EquipIconBlitMaterial || !renderTexture) return false;
  if (renderTexture->width() != EquipIconTexture->width() || renderTexture->height() != EquipIconTexture->height())
    return false;
  // The method is const, yet it writes to the material it points to, and the values stay there
  // after the draw. Setting all five inputs on each call keeps the result independent of what
  // another model sharing the material left behind, and they must be in place before the blit uses
  // them.
  EquipIconBlitMaterial->SetTexture("_Texture", EquipIconTexture);
  EquipIconBlitMaterial->SetTexture("_ChannelMask", EquipIconMask);
  EquipIconBlitMaterial->SetColor("_Tint1", EquipIconBlitTint01);
  EquipIconBlitMaterial->SetColor("_Tint2", EquipIconBlitTint02);
  EquipIconBlitMaterial->SetColor("_Tint3", EquipIconBlitTint03);
  TextureBlitter::Blit(renderTexture, EquipIconTexture, EquipIconBlitMaterial, true);
  return true;
}

// The base visits its own fields first; extraData follows them.
void CharacterCustomizationModelExtra1SO::FontToTmpAssetDataConversion::Fields(engine::FieldVisitor& v) {
  FontToTmpAssetDataConversionBase::Fields(v);
  v.Field("extraData", extraData);
}

void CharacterCustomizationModelExtra1SO::Fields(engine::FieldVisitor& v) {
  v.Field("name", name);
  v.Field("temporaryObjects", temporaryObjects);
  v.Field("fontData", fontData);
}
