/*
 * Hands an event's extra sprites and text keys to the field visitor and looks them up by id. Both
 * lookups scan their list from the front, so a duplicate id is hidden by the earlier entry.
 */
#include "events/art/SpecialEventExtraDataSO.h"

#include "engine/FieldVisitor.h"
#include "engine/TypeRegistry.h"
#include "engine/render/Sprite.h"

ENGINE_REGISTER_TYPE(SpecialEventExtraDataSO);

void SpecialEventExtraDataSO::SpritesWithId::Fields(engine::FieldVisitor& v) {
  v.Field("id", id);
  v.Field("sprite", sprite);
}

void SpecialEventExtraDataSO::LocalizationId::Fields(engine::FieldVisitor& v) {
  v.Field("id", id);
  v.Field("localizationId", localizationId);
}

void SpecialEventExtraDataSO::Fields(engine::FieldVisitor& v) {
  v.Field("cupSprite", cupSprite);
  v.Field("logoMask", logoMask);
  v.Field("banner", banner);
  v.Field("ticket", ticket);
  v.Field("otherSprites", otherSprites);
  v.Field("localizationIds", localizationIds);
  v.Field("endPageDownfallEffect", endPageDownfallEffect);
  v.Field("endPageCupEffect", endPageCupEffect);
}

// Null has two sources: no entry has the id, or the matching entry has no sprite set.
std::shared_ptr<engine::Sprite> SpecialEventExtraDataSO::GetSpriteById(const std::string& id) const {
  for (const SpritesWithId& entry : otherSprites) {
    if (entry.id == id) return entry.sprite;
  }
  return nullptr;
}

// Here an absent id can be told from an entry whose text key is empty, which returns an empty
// string.
std::optional<std::string> SpecialEventExtraDataSO::GetLocalizationById(const std::string& id) const {
  for (const LocalizationId& entry : localizationIds) {
    if (entry.id == id) return entry.localizationId;
  }
  return std::nullopt;
}
