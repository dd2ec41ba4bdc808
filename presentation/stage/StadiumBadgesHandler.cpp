/*
 * Reads a table of badge sprites from a bundle asset through the Fields visitors and answers
 * lookups by walking it in order.
 */
#include "presentation/stage/StadiumBadgesHandler.h"

#include "engine/FieldVisitor.h"
#include "presentation/stage/BundleDataAsset.h"

void StadiumBadgesHandler::SpriteToName::Fields(engine::FieldVisitor& visitor) {
  visitor.Field("badgeSprite", badgeSprite);
  visitor.Field("usageName", usageName);
}

void StadiumBadgesHandler::Fields(engine::FieldVisitor& visitor) {
  visitor.Field("allSpritesToUsage", allSpritesToUsage);
}

std::shared_ptr<engine::Sprite> StadiumBadgesHandler::GetSpriteForUsage(const std::string& usage) const {
  for (const auto& entry : allSpritesToUsage) {
    // Returns the entry's sprite even if it is null, so a null result does not prove that the
    // usage is absent.
    if (entry.usageName == usage) return entry.badgeSprite;
  }
  return nullptr;
}

std::shared_ptr<StadiumBadgesHandler> StadiumBadgesHandler::FromAsset(const engine::BundleAsset& asset) {
  return ReadBundleDataAsset<StadiumBadgesHandler>(asset, kTypeName);
}
