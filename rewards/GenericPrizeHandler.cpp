/*
 * Turns prize records from the server into payouts and has GrantApplier pay them. The kind of a
 * product is worked out from its id, and that kind decides whether it becomes a grant line and
 * what is announced. Lines that belong together go into one Payout carrying the caller's grant
 * kind and key, so they are applied in a single call. Where this code announces prizes, it does so
 * only after the applier reports Applied. Bag rewards for display are built separately, whatever
 * the outcome of the payment.
 */
#include "rewards/GenericPrizeHandler.h"

#include <optional>
#include <string>

#include "analytics/events/ReroraAnalyticsEvents.h"
#include "config/ConfigurationManager.h"
#include "customization/BallsManager.h"
#include "customization/SkillsManager.h"
#include "economy/UIShopPopup.h"
#include "engine/Debug.h"
#include "persistence/GrantAnswers.h"
#include "persistence/GrantApplier.h"
#include "persistence/PlayerData.h"
#include "persistence/UserPlayerPrefsHandler.h"
#include "protocol/player.pb.h"
#include "protocol/prizes.pb.h"
#include "rewards/bags/UIReceiveCardPage.h"

using protocol::user_info_update;
using PrizeType = GenericPrizeHandler::PrizeType;
using Target = GrantLine::Target;

namespace {

void MarkNew(int32_t id) {
  if (UserPlayerPrefsHandler* prefs = UserPlayerPrefsHandler::Get()) {
    prefs->AddNewItem(id);
    prefs->UpdateItemsList();
  }
}

// The first test that matches decides, so the order matters for an id that would pass more than
// one; an id that passes none is undefined.
PrizeType TypeOf(int32_t productId) {
  if (PlayerData::ProductIsBallQuantity(productId)) return PrizeType::ballQuantity;
  if (PlayerData::ProductIsSkillQuantity(productId)) return PrizeType::skillQuantity;
  if (PlayerData::ProductIsCustomizationItem(productId)) return PrizeType::customizationItem;
  if (PlayerData::ProductIsBallCustomization(productId)) return PrizeType::ballCustomization;
  if (PlayerData::ProductIsEmote(productId)) return PrizeType::emote;
  if (PlayerData::ProductIsBag(productId)) return PrizeType::bag;
  if (PlayerData::ProductIsSeasonPassBadge(productId)) return PrizeType::passBadge;
  if (PlayerData::ProductIsPremiumLuckyShot(productId)) return PrizeType::premiumLuckyShot;
  if (PlayerData::ProductIsDailySpin(productId)) return PrizeType::premiumSpin;
  if (PlayerData::ProductIsSticker(productId)) return PrizeType::sticker;
  if (PlayerData::ProductIsTrickshotTicket(productId)) return PrizeType::tricksTicket;
  return PrizeType::undefined;
}

// The line of one prize product; none for a bag (its contents are the
// prize) or a product of no known kind.
std::optional<GrantLine> LineOf(PrizeType type, int32_t productId, int32_t quantity) {
  switch (type) {
    case PrizeType::ballQuantity: {
      // Only the ball these cards belong to: the manager's fallback (ball
      // 6000) must not take another ball's cards.
      BallsManager* balls = BallsManager::Get();
      if (balls == nullptr || balls->GetBallByQuantityIdForDataAccess(productId) == nullptr) {
        engine::Debug::LogError("[GenericPrizeHandler] ball cards " + std::to_string(productId) +
                                " belong to no known ball; nothing given");
        return std::nullopt;
      }
      return GrantLine::Delta(Target::Product, quantity, productId);
    }
    case PrizeType::skillQuantity:
      // Cards of an unknown stat give no line, as with ball cards above, so the rest of a payout
      // can still go ahead without them.
      if (Rerora::SkillsManager::Instance().GetSkillByQuantityId(productId) == nullptr) {
        engine::Debug::LogError("[GenericPrizeHandler] stat cards " + std::to_string(productId) +
                                " belong to no known stat; nothing given");
        return std::nullopt;
      }
      return GrantLine::Delta(Target::Product, quantity, productId);
    // Currencies are paid by their record type and not by a product id, so they must not reach the
    // default branch and become a product line.
    case PrizeType::bag:
    case PrizeType::undefined:
    case PrizeType::coins:
    case PrizeType::cash:
      return std::nullopt;
    default:
      return GrantAnswers::LineOfItemWon(productId, quantity, 0);
  }
}

// Copies what identifies the grant; source and lines are left for the caller to fill in.
Payout PayoutOf(const GenericPrizeHandler::Grant& grant) {
  Payout payout;
  payout.kind = grant.kind;
  payout.key = grant.key;
  payout.late = grant.late;
  return payout;
}

// What the screens and achievements hear of a prize that was paid just now.
void Announce(PrizeType type, int32_t productId) {
  switch (type) {
    case PrizeType::ballQuantity:
      if (BallsManager* balls = BallsManager::Get())
        UIReceiveCardPage::SendBallCollectedAchievementEvent(balls->GetBallByQuantityIdForDataAccess(productId));
      break;
    case PrizeType::customizationItem:
      MarkNew(productId);
      break;
    case PrizeType::emote:
      // Reported under this placement whichever feature granted it.
      if (ReroraAnalyticsEvents* analytics = ReroraAnalyticsEvents::Instance())
        analytics->OnEmoteCollected("SeasonPage", productId);
      MarkNew(productId);
      break;
    default:
      break;
  }
}

// Any outcome other than Applied counts as not paid now, which keeps the announcements from being
// made for it.
bool Paid(const Payout& payout) {
  return GrantApplier::Instance().Apply(payout) == GrantApplier::Outcome::Applied;
}

}  // namespace

// Takes one record down one of three paths: currency, plain product or bag. The returned type says
// what the record was, not whether the payment was applied.
PrizeType GenericPrizeHandler::HandlePrizes(const user_info_update& data, const std::vector<protocol::item_won>* itemsWon,
                                            std::optional<TimedBagReward>& timedBagReward, const Grant& grant) {
  // Cleared first, so a reward left from an earlier call cannot be taken for this one when the
  // record is no bag.
  timedBagReward.reset();
  const bool cash = data.type() == user_info_update::Cash;
  if (cash || data.type() == user_info_update::Coins) {
    // Currency is settled before the product id is looked at for a kind; the id serves only as the
    // payout's source.
    Payout payout = PayoutOf(grant);
    payout.source = std::to_string(data.product_id());
    payout.lines.push_back(GrantLine::Delta(cash ? Target::Cash : Target::Coins, data.delta_amount()));
    GrantApplier::Instance().Apply(payout);
    return cash ? PrizeType::cash : PrizeType::coins;
  }
  // A bag's prize is its contents.
  if (TypeOf(data.product_id()) != PrizeType::bag) return GivePrize(data.product_id(), data.delta_amount(), grant);
  timedBagReward = HandleBagProducts(data.product_id(), itemsWon, grant);
  return PrizeType::bag;
}

// The type is returned even when no line could be made or the payout was not applied, so callers
// must not read it as proof of payment.
PrizeType GenericPrizeHandler::GivePrize(int32_t productId, int32_t quantity, const Grant& grant) {
  const PrizeType type = TypeOf(productId);
  Payout payout = PayoutOf(grant);
  payout.source = std::to_string(productId);
  if (std::optional<GrantLine> line = LineOf(type, productId, quantity)) {
    payout.lines.push_back(*line);
    if (Paid(payout)) Announce(type, productId);
  }
  return type;
}

TimedBagReward GenericPrizeHandler::HandleBagProducts(int32_t productId, const std::vector<protocol::item_won>* itemsWon,
                                                      const Grant& grant) {
  // Without contents there is nothing to pay, and BagReward then returns an empty reward.
  if (itemsWon != nullptr && !itemsWon->empty()) {
    Payout payout = PayoutOf(grant);
    payout.source = std::to_string(productId);
    GrantAnswers::AddItemsWon(payout, *itemsWon);
    GrantApplier::Instance().Apply(payout);
  }
  return BagReward(productId, itemsWon);
}

// Pays the contents and the caller's extra lines as one payout, so a single outcome covers both
// and decides the announcements.
TimedBagReward GenericPrizeHandler::HandleOpenedBag(int32_t bagId, const std::vector<protocol::item_won>& itemsWon,
                                                    const Grant& grant, const std::vector<GrantLine>& alsoPaid) {
  Payout payout = PayoutOf(grant);
  payout.source = std::to_string(bagId);
  // Remembers only the items that got a line; one that LineOf refused must not be announced as
  // received.
  std::vector<std::pair<PrizeType, int32_t>> given;
  for (const protocol::item_won& won : itemsWon) {
    const PrizeType type = TypeOf(won.items_id());
    if (std::optional<GrantLine> line = LineOf(type, won.items_id(), won.quantity())) {
      payout.lines.push_back(*line);
      given.emplace_back(type, won.items_id());
    }
  }
  // The extra lines go in even when no item gave one, so a bag whose contents are all refused
  // still has them applied. They are not announced here.
  payout.lines.insert(payout.lines.end(), alsoPaid.begin(), alsoPaid.end());
  // An empty payout is never sent to the applier.
  if (!payout.lines.empty() && Paid(payout))
    for (const auto& [type, id] : given) Announce(type, id);
  return BagReward(bagId, &itemsWon);
}

// Only builds what the page shows and grants nothing, so it gives the same contents whether or not
// the payment was applied just now.
TimedBagReward GenericPrizeHandler::BagReward(int32_t productId, const std::vector<protocol::item_won>* itemsWon) {
  TimedBagReward reward;
  if (itemsWon == nullptr || itemsWon->empty()) return reward;
  // Each item goes in as it was won, including those that LineOf gave no line.
  for (const protocol::item_won& won : *itemsWon) reward.products.emplace_back(won.items_id(), won.quantity(), won.duplicate_id());
  const ConfigurationManager* config = ConfigurationManager::Instance();
  std::optional<BagData::BagCategory> category;
  if (config != nullptr) {
    // The ordinary bag sheet is asked first and the timed one only when it has no entry, so an id
    // found in both takes its category from the former.
    if (std::shared_ptr<BagData> bag = config->GetBagInfo(productId)) {
      category = bag->category;
    } else if (std::shared_ptr<TimedBagData> timed = config->GetTimedBagInfo(productId)) {
      category = timed->Category;
    }
  }
  // The contents are granted either way: a bag no sheet describes still shows
  // them as they are, so the page never asks the server for a second bag.
  reward.IsTimed = true;
  if (category) {
    reward.bagCategory = *category;
    // This selection is shared with the shop popup; for a bag in neither sheet it keeps its
    // earlier value.
    UIShopPopup::SelectedBagCategory = static_cast<int32_t>(*category);
  } else {
    engine::Debug::LogError("[GenericPrizeHandler] bag " + std::to_string(productId) +
                            " is in no bag sheet; its contents show as a standard bag's");
  }
  return reward;
}

namespace {

// What the player holds now of what a silent record changes.
std::optional<int64_t> HeldOf(const PlayerData& player, const user_info_update& data) {
  // Other record types, and a product record without an id, have no amount to compare, and
  // HeldAlready passes over them.
  if (data.type() == user_info_update::Coins) return static_cast<int64_t>(player.userData.softCurrency);
  if (data.type() == user_info_update::Cash) return static_cast<int64_t>(player.userData.hardCurrency);
  if (data.type() == user_info_update::Product && data.has_product_id())
    return GrantApplier::ProductQuantity(player, data.product_id());
  return std::nullopt;
}

// Nothing in a silent reward names what it pays, but each record carries the
// total it leaves: when the player holds every one of them already, and a
// record changes something, it is a copy of a reward paid before.
bool HeldAlready(const std::vector<user_info_update>& datas) {
  const PlayerData* player = PlayerData::Instance();
  if (player == nullptr) return false;
  bool changes = false;
  for (const user_info_update& data : datas) {
    const std::optional<int64_t> held = HeldOf(*player, data);
    if (!held) continue;
    // One total that differs is enough to treat the reward as new. With 50 coins to add and a
    // final total of 250, a player holding 200 is still to be paid, while one holding 250 has it
    // already.
    if (*held != data.final_amount()) return false;
    // A record with a delta of 0 leaves the total as it was, so its match proves nothing; at least
    // one compared record has to change something.
    changes = changes || data.delta_amount() != 0;
  }
  return changes;
}

}  // namespace

// Pays a whole list of records as one payout, after checking that it is not a copy. The check must
// come before the payout, since paying changes the very totals it compares.
void GenericPrizeHandler::SilentHandlePrizes(const std::vector<user_info_update>& datas, const Grant& grant) {
  if (HeldAlready(datas)) {
    engine::Debug::LogWarning("[GenericPrizeHandler] a silent reward whose totals are held already; paid before");
    return;
  }
  Payout payout = PayoutOf(grant);
  std::vector<std::pair<PrizeType, int32_t>> given;
  for (const user_info_update& data : datas) {
    // A currency record is only the currency: passing it on by its product
    // id would give it a second time as a product.
    if (data.type() == user_info_update::Coins) {
      payout.lines.push_back(GrantLine::Delta(Target::Coins, data.delta_amount()));
      continue;
    }
    if (data.type() == user_info_update::Cash) {
      payout.lines.push_back(GrantLine::Delta(Target::Cash, data.delta_amount()));
      continue;
    }
    // A record without an id is left out alone; the other records are still paid.
    if (!data.has_product_id()) {
      engine::Debug::LogError("[GenericPrizeHandler] a silent reward of type " + std::to_string(data.type()) +
                              " names no product; skipped");
      continue;
    }
    const PrizeType type = TypeOf(data.product_id());
    // Cards with no known ball or stat have already logged an error in LineOf, so the warning
    // below is kept for ids of no known kind.
    if (std::optional<GrantLine> line = LineOf(type, data.product_id(), data.delta_amount())) {
      payout.lines.push_back(*line);
      given.emplace_back(type, data.product_id());
    } else if (type == PrizeType::undefined) {
      engine::Debug::LogWarning("[GenericPrizeHandler] silent reward product " + std::to_string(data.product_id()) +
                                " is of no known kind; nothing given");
    }
  }
  // Currency lines are paid here with the products, but only the products were noted for an
  // announcement.
  if (!payout.lines.empty() && Paid(payout))
    for (const auto& [type, id] : given) Announce(type, id);
}
