#include "rewards/GenericPrizeHandler.h"

#include <string>

#include "config/ConfigurationManager.h"
#include "customization/BallsManager.h"
#include "customization/SkillsManager.h"
#include "economy/UIShopPopup.h"
#include "engine/Debug.h"
#include "persistence/PlayerData.h"
#include "persistence/UserPlayerPrefsHandler.h"
#include "protocol/player.pb.h"
#include "protocol/prizes.pb.h"
#include "rewards/bags/UIReceiveCardPage.h"

using protocol::user_info_update;
using PrizeType = GenericPrizeHandler::PrizeType;

namespace {

void RecordProduct(int32_t id, int32_t quantity) {
  if (PlayerData* player = PlayerData::Instance())
    player->UpdateProduct(std::to_string(id), user_info_update::Product, quantity);
}

void MarkNew(int32_t id) {
  if (UserPlayerPrefsHandler* prefs = UserPlayerPrefsHandler::Get()) {
    prefs->AddNewItem(id);
    prefs->UpdateItemsList();
  }
}

}  // namespace

PrizeType GenericPrizeHandler::HandlePrizes(const user_info_update& data, const std::vector<protocol::item_won>* itemsWon,
                                            std::optional<TimedBagReward>& timedBagReward) {
  timedBagReward.reset();
  PlayerData* player = PlayerData::Instance();
  if (data.type() == user_info_update::Cash) {
    if (player != nullptr) player->AddHardCurrency(data.delta_amount());
    return PrizeType::cash;
  }
  if (data.type() == user_info_update::Coins) {
    if (player != nullptr) player->AddSoftCurrency(data.delta_amount());
    return PrizeType::coins;
  }
  const PrizeType type = GivePrize(data.product_id(), data.delta_amount());
  if (type == PrizeType::bag) timedBagReward = HandleBagProducts(data.product_id(), itemsWon);
  return type;
}

PrizeType GenericPrizeHandler::GivePrize(int32_t productId, int32_t quantity) {
  PlayerData* player = PlayerData::Instance();
  if (PlayerData::ProductIsBallQuantity(productId)) {
    BallsManager* balls = BallsManager::Get();
    // Only the ball these cards belong to: the manager's fallback (ball 6000)
    // must not take another ball's cards.
    BallObj* ball = balls != nullptr ? balls->GetBallByQuantityIdForDataAccess(productId) : nullptr;
    if (ball == nullptr) {
      engine::Debug::LogError("[GenericPrizeHandler] ball cards " + std::to_string(productId) +
                              " belong to no known ball; nothing given");
      return PrizeType::ballQuantity;
    }
    balls->UpdateBallQuantityByQuantityId(productId, quantity + ball->Quantity);
    UIReceiveCardPage::SendBallCollectedAchievementEvent(balls->GetBallByQuantityIdForDataAccess(productId));
    return PrizeType::ballQuantity;
  }
  if (PlayerData::ProductIsSkillQuantity(productId)) {
    Rerora::SkillsManager& skills = Rerora::SkillsManager::Instance();
    if (Rerora::Skill* skill = skills.GetSkillByQuantityId(productId)) {
      skills.UpdateSkillQuantityByQuantityId(productId, quantity + skill->Quantity);
    } else {
      engine::Debug::LogError("[GenericPrizeHandler] stat cards " + std::to_string(productId) +
                              " belong to no known stat; nothing given");
    }
    return PrizeType::skillQuantity;
  }
  if (PlayerData::ProductIsCustomizationItem(productId)) {
    MarkNew(productId);
    RecordProduct(productId, quantity);
    return PrizeType::customizationItem;
  }
  if (PlayerData::ProductIsBallCustomization(productId)) {
    RecordProduct(productId, quantity);
    return PrizeType::ballCustomization;
  }
  if (PlayerData::ProductIsEmote(productId)) {
    RecordProduct(productId, quantity);
    MarkNew(productId);
    return PrizeType::emote;
  }
  if (PlayerData::ProductIsBag(productId)) return PrizeType::bag;
  if (PlayerData::ProductIsSeasonPassBadge(productId)) {
    if (player != nullptr) player->AddProduct(productId, quantity);
    return PrizeType::passBadge;
  }
  if (PlayerData::ProductIsPremiumLuckyShot(productId)) {
    if (player != nullptr) player->UpdateLuckyShotOwned(quantity);
    return PrizeType::premiumLuckyShot;
  }
  if (PlayerData::ProductIsDailySpin(productId)) {
    if (player != nullptr) player->UpdateDailySpinOwned(quantity);
    return PrizeType::premiumSpin;
  }
  if (PlayerData::ProductIsSticker(productId)) {
    if (player != nullptr) player->AddProduct(productId, quantity);
    return PrizeType::sticker;
  }
  if (PlayerData::ProductIsTrickshotTicket(productId)) {
    if (player != nullptr) {
      if (player->OwnProduct(productId)) {
        player->IncreaseProductQuantity(productId, quantity);
      } else {
        player->AddProduct(productId, quantity);
      }
    }
    return PrizeType::tricksTicket;
  }
  return PrizeType::undefined;
}

TimedBagReward GenericPrizeHandler::HandleBagProducts(int32_t productId, const std::vector<protocol::item_won>* itemsWon) {
  return BuildBagReward(productId, itemsWon, true);
}

TimedBagReward GenericPrizeHandler::HandleOpenedBag(int32_t bagId, const std::vector<protocol::item_won>& itemsWon) {
  for (const protocol::item_won& won : itemsWon) GivePrize(won.items_id(), won.quantity());
  // Each item was applied just now; recording it again would count ball and
  // stat cards twice.
  return BuildBagReward(bagId, &itemsWon, false);
}

TimedBagReward GenericPrizeHandler::BuildBagReward(int32_t productId, const std::vector<protocol::item_won>* itemsWon,
                                                   bool recordItems) {
  TimedBagReward reward;
  if (itemsWon == nullptr || itemsWon->empty()) return reward;
  for (const protocol::item_won& won : *itemsWon) {
    BagsProduct product(won.items_id(), won.quantity(), won.duplicate_id());
    if (recordItems) RecordProduct(product.id, product.quantity);
    reward.products.push_back(product);
  }
  const ConfigurationManager* config = ConfigurationManager::Instance();
  std::optional<BagData::BagCategory> category;
  if (config != nullptr) {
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
    UIShopPopup::SelectedBagCategory = static_cast<int32_t>(*category);
  } else {
    engine::Debug::LogError("[GenericPrizeHandler] bag " + std::to_string(productId) +
                            " is in no bag sheet; its contents show as a standard bag's");
  }
  return reward;
}

void GenericPrizeHandler::SilentHandlePrizes(const std::vector<user_info_update>& datas) {
  PlayerData* player = PlayerData::Instance();
  for (const user_info_update& data : datas) {
    // A currency record is only the currency: passing it on by its product
    // id would give it a second time as a product.
    if (data.type() == user_info_update::Coins) {
      if (player != nullptr) player->AddSoftCurrency(data.delta_amount());
      continue;
    }
    if (data.type() == user_info_update::Cash) {
      if (player != nullptr) player->AddHardCurrency(data.delta_amount());
      continue;
    }
    if (!data.has_product_id()) {
      engine::Debug::LogError("[GenericPrizeHandler] a silent reward of type " + std::to_string(data.type()) +
                              " names no product; skipped");
      continue;
    }
    if (GivePrize(data.product_id(), data.delta_amount()) == PrizeType::undefined)
      engine::Debug::LogWarning("[GenericPrizeHandler] silent reward product " + std::to_string(data.product_id()) +
                                " is of no known kind; nothing given");
  }
}
