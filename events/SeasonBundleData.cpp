/*
 * Ties each member of the season art classes to the name it has in the asset data, and answers
 * lookups by id. A reader creates the object through the type registry and walks it with a
 * visitor, which fills or reads the members one by one. The derived class passes through its base
 * first, so one walk covers both sets.
 */
#include "events/SeasonBundleData.h"

#include "engine/FieldVisitor.h"
#include "engine/TypeRegistry.h"
#include "engine/math/Color.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"

ENGINE_REGISTER_TYPE(RYSeasonPass::SeasonBundleData);
// Naming the base class here records the inheritance with the registry; the base has its own
// registration above.
ENGINE_REGISTER_TYPE(CorvellSeasonBundleData, RYSeasonPass::SeasonBundleData);

namespace RYSeasonPass {

// The strings are the keys of the stored data. Renaming a member is harmless while its string
// stays, but changing a string cuts the link to existing assets, whose value would then not reach
// the member.
void SeasonBundleData::Fields(engine::FieldVisitor& v) {
  v.Field("MenuImg", MenuImg);
  v.Field("ProgressBarBgColor", ProgressBarBgColor);
  v.Field("ProgressBarValueTextColor", ProgressBarValueTextColor);
  v.Field("ProgressBarValueTextOutlineColor", ProgressBarValueTextOutlineColor);
  v.Field("ProgressBarRankTextColor", ProgressBarRankTextColor);
  v.Field("MainBtnBgImage", MainBtnBgImage);
  v.Field("RankIconMaterial", RankIconMaterial);
  v.Field("freeLabelColor", freeLabelColor);
  v.Field("passLabelColor", passLabelColor);
  v.Field("MenuBarDescriptionTextOutlineColor", MenuBarDescriptionTextOutlineColor);
  v.Field("MenuBarSectionBgColor", MenuBarSectionBgColor);
  v.Field("RowBgColor", RowBgColor);
  v.Field("RowBgGradientColor", RowBgGradientColor);
  v.Field("bgSeasonColor", bgSeasonColor);
  v.Field("FooterBgColor", FooterBgColor);
  v.Field("PrizeRowRankGlowColor", PrizeRowRankGlowColor);
  v.Field("PrizeRowRankActiveColor", PrizeRowRankActiveColor);
}

}  // namespace RYSeasonPass

void CorvellSeasonBundleData::SpritesWithId::Fields(engine::FieldVisitor& v) {
  v.Field("id", id);
  v.Field("sprite", sprite);
}

void CorvellSeasonBundleData::LocalizationId::Fields(engine::FieldVisitor& v) {
  v.Field("id", id);
  v.Field("localizationId", localizationId);
}

void CorvellSeasonBundleData::Fields(engine::FieldVisitor& v) {
  // Without this call the inherited images and colours would be skipped and keep their defaults.
  SeasonBundleData::Fields(v);
  v.Field("otherSprites", otherSprites);
  v.Field("localizationIds", localizationIds);
  v.Field("HorizontalBarSprite", HorizontalBarSprite);
  v.Field("PrizeRowRankBallColor", PrizeRowRankBallColor);
  v.Field("PrizeRowTopColor", PrizeRowTopColor);
  v.Field("PrizeRowTopShadowColor", PrizeRowTopShadowColor);
  v.Field("PrizeRowVerticalBarExternalColor", PrizeRowVerticalBarExternalColor);
  v.Field("PrizeRowVerticalBarExternalColor2", PrizeRowVerticalBarExternalColor2);
  v.Field("PrizeRowVerticalBarInternalColor", PrizeRowVerticalBarInternalColor);
  v.Field("ProgressBarProgressionColorUp", ProgressBarProgressionColorUp);
  v.Field("ProgressBarProgressionColorDown", ProgressBarProgressionColorDown);
  v.Field("ProgressBarCompletedColorUp", ProgressBarCompletedColorUp);
  v.Field("ProgressBarCompletedColorDown", ProgressBarCompletedColorDown);
  v.Field("PrizeSprite1", PrizeSprite1);
  v.Field("PrizeSprite2", PrizeSprite2);
  v.Field("PrizeSprite3", PrizeSprite3);
  v.Field("SkipRankSprite", SkipRankSprite);
  v.Field("PrizeSpritePack", PrizeSpritePack);
  v.Field("VerticalLinePassRowSprite", VerticalLinePassRowSprite);
  v.Field("VerticalLinePrizeRowSprite", VerticalLinePrizeRowSprite);
}

// Scans in list order, so with a repeated id the first entry wins. An id that is not listed gives
// nullopt, which differs from a listed id whose text key is empty.
std::optional<std::string> CorvellSeasonBundleData::GetLocalizationById(const std::string& id) const {
  for (const LocalizationId& entry : localizationIds)
    if (entry.id == id) return entry.localizationId;
  return std::nullopt;
}

// Null has two causes here: no entry has the id, or the entry has it but no sprite was set. The
// caller shares ownership of the sprite, so it outlives this object if it is kept.
std::shared_ptr<engine::Sprite> CorvellSeasonBundleData::GetSpriteById(const std::string& id) const {
  for (const SpritesWithId& entry : otherSprites)
    if (entry.id == id) return entry.sprite;
  return nullptr;
}
