// The owned-products side of the profile: the session's product list,
// product updates from the server, items granted by passes, owned bags and
// the counts of daily spins and premium lucky shots. Balls and skills are
// kept by their managers, which these operations update.

#include <algorithm>
#include <charconv>
#include <limits>

#include "career/core/CareerManager.h"
#include "config/ConfigurationManager.h"
#include "customization/BallsManager.h"
#include "customization/SkillsManager.h"
#include "economy/CorvellPiggyBankManager.h"
#include "engine/Debug.h"
#include "minigames/TrickshotsManager.h"
#include "persistence/PlayerData.h"

namespace {
using Type = protocol::user_info_update;

int32_t AddClamped(int32_t a, int32_t b) {
  return static_cast<int32_t>(std::clamp<int64_t>(static_cast<int64_t>(a) + b, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

std::optional<int32_t> ParseDecimal(const std::string& text) {
  int32_t value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// The quantity of the last entry of the list with that id; 0 when none.
int32_t LastQuantityOf(const protocol::session_state& session, int32_t id) {
  int32_t quantity = 0;
  for (const protocol::product_info& entry : session.products()) {
    if (entry.id() == id) quantity = entry.quantity();
  }
  return quantity;
}

bool IsConfiguredBag(const ConfigurationManager* config, int32_t id) {
  if (config == nullptr) return false;
  auto product = config->GetProductInfo(id);
  return product && product->productType == "type_bag";
}

bool IsEndlessInfiniteMatchesProduct(int32_t id) {
  const CareerManager* career = CareerManager::Instance();
  return career != nullptr && career->IsEndlessInfiniteMatchesProductId(id);
}
}  // namespace

bool PlayerData::ProductIsTrickshotTicket(int32_t id) {
  return TrickshotsManager::ticketId >= 0 && id == TrickshotsManager::ticketId;
}

bool PlayerData::ProductIsPiggyBank(int32_t id) {
  return CorvellPiggyBankManager::PIGGY_BANK_ID >= 0 && id == CorvellPiggyBankManager::PIGGY_BANK_ID;
}

void PlayerData::initializeForOffline() {
  ConfigurationManager* config = ConfigurationManager::Get();
  if (config == nullptr) {
    engine::Debug::LogWarning("PlayerData: no configuration; skills and balls stay as they are");
    return;
  }
  Rerora::SkillsManager::Instance().Initialize(config->getSkillList());
  config->InitializeBallmanager();
}

void PlayerData::InitializeAllProducts(const protocol::session_state& sessionData) {
  initializeForOffline();
  productsOwned.clear();
  bagsOwned.clear();
  dailySpinOwned = 0;
  premiumLuckyShotOwned = 0;
  const ConfigurationManager* config = ConfigurationManager::Get();
  Rerora::SkillsManager& skills = Rerora::SkillsManager::Instance();
  BallsManager* balls = BallsManager::Get();

  for (const protocol::product_info& p : sessionData.products()) {
    const int32_t id = p.id();
    const ProductInfo record{id, p.quantity(), false, false};
    const bool kept = ProductIsCustomizationItem(id) || ProductIsPomItem(id) || ProductIsCupItem(id) ||
                      ProductIsSeasonPassBadge(id) || ProductIsPromotion(id) || ProductIsSpecialEventTicket(id) ||
                      IsEndlessInfiniteMatchesProduct(id) || ProductIsVipPass(id) ||
                      ProductIsCrossPromoPlaceholder(id) || ProductIsBallCustomization(id) || ProductIsEmote(id) ||
                      (productIsBoost && productIsBoost(id)) || ProductIsSticker(id) || ProductIsTrickshotTicket(id);
    if (kept) {
      productsOwned.emplace(id, record);  // the first record of an id wins
    } else if (ProductIsSkill(id)) {
      Rerora::Skill* skill = skills.GetSkill(id);
      if (skill == nullptr || !skill->data) {
        engine::Debug::LogWarning("PlayerData: the session lists skill " + std::to_string(id) +
                                  ", which the configuration does not have; skipped");
        continue;
      }
      const int32_t level = std::clamp(p.quantity(), 1, Rerora::SkillsManager::MaxLevel(*skill->data));
      skills.UpdateSkillQuantity(id, LastQuantityOf(sessionData, skill->data->QuantityId), level);
      continue;
    } else if (ProductIsBall(id)) {
      BallObj* ball = balls != nullptr ? balls->GetBall(id) : nullptr;
      if (ball == nullptr || !ball->BallData) {
        engine::Debug::LogWarning("PlayerData: the session lists ball " + std::to_string(id) +
                                  ", which the balls manager does not know; skipped");
        continue;
      }
      balls->UpdateBallQuantity(id, p.quantity(), LastQuantityOf(sessionData, ball->BallData->QuantityId));
      continue;
    } else if (ProductIsDailySpin(id)) {
      dailySpinOwned = p.quantity();
    } else if (ProductIsPremiumLuckyShot(id)) {
      premiumLuckyShotOwned = p.quantity();
    }
    if (IsConfiguredBag(config, id) && !bagsOwned.emplace(id, record).second) {
      engine::Debug::LogWarning("PlayerData: the session lists bag " + std::to_string(id) +
                                " twice; the first entry is kept");
    }
  }
}

void PlayerData::SetOrAddNewProduct(int32_t id, int32_t finalAmount) {
  auto it = productsOwned.find(id);
  if (it != productsOwned.end()) {
    it->second.quantity = finalAmount;
  } else {
    productsOwned.emplace(id, ProductInfo{id, 1, false, true});
  }
}

void PlayerData::UpdateOwnedProduct(const std::string& productId, int32_t finalAmount) {
  const ConfigurationManager* config = ConfigurationManager::Get();
  const std::shared_ptr<ProductData> data = config != nullptr ? config->GetProductInfo(productId) : nullptr;
  const bool pack = config != nullptr && config->IsPackPurchase(productId);

  if (!pack && !data) {
    const std::optional<int32_t> parsed = ParseDecimal(productId);
    if (!parsed) {
      engine::Debug::LogWarning("PlayerData: product update for '" + productId +
                                "', which is neither a catalogue id nor a number; skipped");
      return;
    }
    const int32_t id = *parsed;
    if (ProductIsSkillQuantity(id)) {
      Rerora::Skill* skill = Rerora::SkillsManager::Instance().GetSkillByQuantityId(id);
      if (skill == nullptr) {
        engine::Debug::LogWarning("PlayerData: skill cards " + productId + " belong to no skill; skipped");
        return;
      }
      Rerora::SkillsManager::Instance().UpdateSkillQuantityByQuantityId(id, AddClamped(finalAmount, skill->Quantity));
      return;
    }
    if (ProductIsBallQuantity(id)) {
      BallsManager* balls = BallsManager::Get();
      BallObj* ball = balls != nullptr ? balls->GetBallByQuantityId(id) : nullptr;
      if (ball == nullptr) {
        engine::Debug::LogWarning("PlayerData: ball cards " + productId + " belong to no ball; skipped");
        return;
      }
      balls->UpdateBallQuantityByQuantityId(id, AddClamped(finalAmount, ball->Quantity));
      return;
    }
    auto it = productsOwned.find(id);
    if (it == productsOwned.end()) {
      productsOwned.emplace(id, ProductInfo{id, finalAmount, false, true});
    } else if (ProductIsPomItem(id) || ProductIsCupItem(id) || ProductIsPromotion(id) || ProductIsSpecialEventItem(id)) {
      it->second.quantity = finalAmount;
    }
    return;
  }
  if (!data) return;  // a pack the catalogue does not describe
  const int32_t k = data->productId;
  if (!pack && !ProductIsSpecialEventTicket(k)) SetOrAddNewProduct(k, finalAmount);
  if (ProductIsVipPass(k) || ProductIsSpecialEventTicket(k)) SetOrAddNewProduct(k, finalAmount);
}

void PlayerData::OnNewItemReceived(int32_t productId, int32_t quantity, bool skipCurrencies) {
  if (ProductIsBallQuantity(productId) || ProductIsBall(productId)) {
    BallsManager* balls = BallsManager::Get();
    BallObj* ball = nullptr;
    // Own records only: a fallback ball must not take another ball's cards.
    if (balls != nullptr)
      ball = ProductIsBall(productId) ? balls->GetBallForDataAccess(productId)
                                      : balls->GetBallByQuantityIdForDataAccess(productId);
    if (ball == nullptr || !ball->BallData) {
      engine::Debug::LogWarning("PlayerData: granted item " + std::to_string(productId) +
                                " has no ball behind it; skipped");
      return;
    }
    balls->UpdateBallQuantityByQuantityId(ball->BallData->QuantityId, AddClamped(ball->Quantity, quantity));
    if (onBallCollected) onBallCollected(ball->BallData->id);
    return;
  }
  if (ProductIsSkillQuantity(productId)) {
    Rerora::Skill* skill = Rerora::SkillsManager::Instance().GetSkillByQuantityId(productId);
    if (skill == nullptr) {
      engine::Debug::LogWarning("PlayerData: granted skill cards " + std::to_string(productId) +
                                " belong to no skill; skipped");
      return;
    }
    Rerora::SkillsManager::Instance().UpdateSkillQuantityByQuantityId(productId, AddClamped(skill->Quantity, quantity));
    return;
  }
  if (ProductIsCustomizationItem(productId) || ProductIsBallCustomization(productId) || ProductIsEmote(productId)) {
    UpdateProduct(std::to_string(productId), Type::Product, quantity);
  } else if (ProductIsBag(productId)) {
    UpdateBagsOwned(productId, 1);
  } else if (ProductIsSoftCurrency(productId)) {
    if (!skipCurrencies) AddSoftCurrency(quantity);
  } else if (ProductIsHardCurrency(productId)) {
    if (!skipCurrencies) AddHardCurrency(quantity);
  }
}

void PlayerData::UpdateBags(const std::vector<protocol::product_info>& list) {
  std::vector<std::pair<int32_t, int32_t>> changes;
  std::vector<int32_t> removals;
  for (const auto& [id, bag] : bagsOwned) {
    bool listed = false;
    for (const protocol::product_info& entry : list) {
      if (entry.id() != id) continue;
      listed = true;
      if (entry.quantity() != bag.quantity) changes.emplace_back(id, entry.quantity());
    }
    if (!listed) removals.push_back(id);
  }
  for (const auto& [id, quantity] : changes) bagsOwned[id].quantity = quantity;
  for (int32_t id : removals) bagsOwned.erase(id);
}

void PlayerData::UpdateBagsOwned(int32_t id, int32_t quantity) {
  auto it = bagsOwned.find(id);
  if (it == bagsOwned.end()) {
    bagsOwned.emplace(id, ProductInfo{id, quantity, false, false});
  } else {
    it->second.quantity = AddClamped(it->second.quantity, quantity);
  }
}

std::optional<PlayerData::ProductInfo> PlayerData::GetProductInfo(int32_t id) const {
  auto it = productsOwned.find(id);
  if (it == productsOwned.end()) return std::nullopt;
  return it->second;
}

std::optional<PlayerData::ProductInfo> PlayerData::GetBagsInfo(int32_t id) const {
  auto it = bagsOwned.find(id);
  if (it == bagsOwned.end()) return std::nullopt;
  return it->second;
}

void PlayerData::IncreaseProductQuantity(int32_t productId, int32_t increase) {
  auto it = productsOwned.find(productId);
  if (it != productsOwned.end()) it->second.quantity = AddClamped(it->second.quantity, increase);
}

void PlayerData::AddProduct(int32_t productId, int32_t quantity) {
  productsOwned[productId] = ProductInfo{productId, quantity, false, false};
}

void PlayerData::ConsumeProduct(int32_t productId, int32_t quantityConsumed) {
  auto it = productsOwned.find(productId);
  if (it == productsOwned.end()) return;
  it->second.quantity = AddClamped(it->second.quantity, -std::max(quantityConsumed, -std::numeric_limits<int32_t>::max()));
  if (it->second.quantity < 1) productsOwned.erase(it);
}

void PlayerData::UpdateDailySpinOwned(int32_t quantity) { dailySpinOwned = std::max(0, AddClamped(dailySpinOwned, quantity)); }

void PlayerData::UpdateLuckyShotOwned(int32_t quantity) {
  premiumLuckyShotOwned = std::max(0, AddClamped(premiumLuckyShotOwned, quantity));
}

void PlayerData::SendUpdateProductAnalyticEvent(const std::string& productId, protocol::user_info_update::type_enum type) {
  if (type != Type::Product) return;
  const std::optional<int32_t> id = ParseDecimal(productId);
  if (!id || !ProductIsBallCustomization(*id)) return;
  if (onBallCustomizationAcquired) onBallCustomizationAcquired(*id);
}
