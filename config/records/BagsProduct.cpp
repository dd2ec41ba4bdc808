/*
 * Sorts product ids into kinds by asking PlayerData's range checks in a fixed order, and turns
 * kinds and products into text. The three-argument constructor runs setproductTypeById; code that
 * changes `id` later must call it again to keep `type` in step. The event ticket has no fixed
 * range here: its id comes from the eventTicketProductId callback, which is cleared on engine
 * reset.
 */
#include "config/records/BagsProduct.h"

#include "engine/Engine.h"
#include "persistence/PlayerData.h"

namespace {

// The comma expression registers the reset while statics are initialised; the bool exists just to
// hold that call.
const bool registeredReset = (engine::OnEngineReset([] { BagsProduct::eventTicketProductId = nullptr; }), true);

using T = BagsProduct::BagsProductType;

// False while no callback is bound or when the callback gives no ticket id.
bool IsEventTicket(int32_t id) {
  if (!BagsProduct::eventTicketProductId) return false;
  const std::optional<int32_t> ticket = BagsProduct::eventTicketProductId();
  return ticket && *ticket == id;
}

bool IsGenericPrize(int32_t id) {
  return PlayerData::ProductIsPremiumLuckyShot(id) || PlayerData::ProductIsDailySpin(id) ||
         PlayerData::ProductIsPiggyBank(id);
}

}  // namespace

// The first matching check wins, so the order matters if ranges overlap. No branch gives xp or
// videoAdsCard.
void BagsProduct::setproductTypeById() {
  if (PlayerData::ProductIsCustomizationItem(id)) {
    type = T::customization;
  } else if (PlayerData::ProductIsBallCustomization(id)) {
    type = T::ballCustomization;
  } else if (PlayerData::ProductIsEmote(id)) {
    type = T::emote;
  } else if (PlayerData::ProductIsBallQuantity(id)) {
    type = T::ball;
  } else if (PlayerData::ProductIsSkillQuantity(id)) {
    type = T::skill;
  } else if (PlayerData::ProductIsSoftCurrency(id)) {
    type = T::softCurr;
  } else if (PlayerData::ProductIsHardCurrency(id)) {
    type = T::hardCurr;
  } else if (IsGenericPrize(id)) {
    type = T::genericPrize;
  } else {
    type = T::none;
  }
  // Runs after the chain, so a ticket id overrides the kind found above.
  if (IsEventTicket(id)) type = T::eventTicket;
}

BagsProduct::BagsProductType BagsProduct::GetDuplicateIdType() const {
  const int32_t d = duplicateId;
  // Zero or a negative id means there is no duplicate.
  if (d <= 0) return T::none;
  if (PlayerData::ProductIsCustomizationItem(d)) return T::customization;
  if (PlayerData::ProductIsBallCustomization(d)) return T::ballCustomization;
  if (PlayerData::ProductIsEmote(d)) return T::emote;
  if (PlayerData::ProductIsBallQuantity(d)) return T::ball;
  if (PlayerData::ProductIsSkillQuantity(d)) return T::skill;
  if (PlayerData::ProductIsSoftCurrency(d)) return T::softCurr;
  if (PlayerData::ProductIsHardCurrency(d)) return T::hardCurr;
  if (IsGenericPrize(d)) return T::genericPrize;
  // Reached only when no check above claimed the id, so here a range comes before the ticket.
  if (IsEventTicket(d)) return T::eventTicket;
  return T::none;
}

const char* BagsProduct::TypeName(BagsProductType type) {
  switch (type) {
    case T::none: return "none";
    case T::skill: return "skill";
    case T::ball: return "ball";
    case T::hardCurr: return "hardCurr";
    case T::softCurr: return "softCurr";
    case T::xp: return "xp";
    case T::customization: return "customization";
    case T::eventTicket: return "eventTicket";
    case T::videoAdsCard: return "videoAdsCard";
    case T::ballCustomization: return "ballCustomization";
    case T::emote: return "emote";
    case T::genericPrize: return "genericPrize";
  }
  // Reached only by a number cast to the enum that matches no enumerator.
  return "none";
}

std::string BagsProduct::ToString() const {
  return std::string(TypeName(type)) + ": " + std::to_string(id) + " x " + std::to_string(quantity) + " duplicate id " +
         std::to_string(duplicateId);
}
