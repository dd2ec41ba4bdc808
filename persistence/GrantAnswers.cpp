/*
 * Turns one won item or prize into one GrantLine, or into nothing when there is nothing to pay.
 * LineOfItemWon picks the target and rule from the range the product id falls in, and
 * LineOfPrizeDelta sends product prizes through it, so both kinds of answer classify ids alike.
 */
#include "persistence/GrantAnswers.h"

#include "persistence/PlayerData.h"
#include "protocol/player.pb.h"

namespace GrantAnswers {

namespace {

using Target = GrantLine::Target;

// Kept as a quantity the server sets, as the session lists them.
bool CountedItem(int32_t id) {
  return PlayerData::ProductIsPomItem(id) || PlayerData::ProductIsCupItem(id) || PlayerData::ProductIsPromotion(id) ||
         PlayerData::ProductIsSpecialEventItem(id);
}

}  // namespace

std::optional<GrantLine> LineOfItemWon(int32_t itemId, int32_t quantity, int32_t duplicateId) {
  const int32_t id = duplicateId > 0 ? duplicateId : itemId;
  // Only a quantity of 0 is dropped; a negative one still makes a line, and under the Delta rule
  // it lowers the holding.
  if (id <= 0 || quantity == 0) return std::nullopt;
  if (PlayerData::ProductIsSoftCurrency(id)) return GrantLine::Delta(Target::Coins, quantity);
  if (PlayerData::ProductIsHardCurrency(id)) return GrantLine::Delta(Target::Cash, quantity);
  if (PlayerData::ProductIsDailySpin(id)) return GrantLine::Delta(Target::DailySpin, quantity);
  if (PlayerData::ProductIsPremiumLuckyShot(id)) return GrantLine::Delta(Target::LuckyShot, quantity);
  if (PlayerData::ProductIsBallQuantity(id) || PlayerData::ProductIsSkillQuantity(id) ||
      PlayerData::ProductIsTrickshotTicket(id))
    return GrantLine::Delta(Target::Product, quantity, id);
  if (PlayerData::ProductIsBag(id)) return GrantLine::Delta(Target::Bag, quantity, id);
  // Set, not added: a quantity of 3 leaves 3 whatever was held.
  if (CountedItem(id)) return GrantLine::Total(Target::Product, quantity, id);
  return GrantLine::Item(id, quantity);
}

std::optional<GrantLine> LineOfPrizeDelta(const protocol::user_info_update& prize) {
  using Update = protocol::user_info_update;
  switch (prize.type()) {
    case Update::Coins:
      return GrantLine::Delta(Target::Coins, prize.delta_amount());
    case Update::Cash:
      return GrantLine::Delta(Target::Cash, prize.delta_amount());
    case Update::Product:
      // The 0 means no duplicate, so the prize's own product id is used.
      return LineOfItemWon(prize.product_id(), prize.delta_amount(), 0);
    default:
      return std::nullopt;
  }
}

}  // namespace GrantAnswers
