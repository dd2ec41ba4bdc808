#include "app/ProfileBindings.h"

#include <optional>

#include "career/core/CareerManager.h"
#include "config/ConfigurationManager.h"
#include "config/records/ProductData.h"
#include "customization/BallsManager.h"
#include "customization/SkillsManager.h"
#include "downloads/SpriteCacheManager.h"
#include "economy/CorvellPiggyBankManager.h"
#include "minigames/trickshots/TrickshotsManager.h"
#include "persistence/PlayerData.h"
#include "ui/shell/UIManager.h"

namespace freekick::app {

namespace {

using Holding = std::optional<PlayerData::CardsHolding>;

Holding OfSkill(const Rerora::Skill* skill) {
  if (skill == nullptr) return std::nullopt;
  PlayerData::CardsHolding held;
  held.id = skill->ID;
  held.cards = skill->Quantity;
  if (skill->data) {
    held.cardsId = skill->data->QuantityId;
    held.maxLevel = Rerora::SkillsManager::MaxLevel(*skill->data);
  }
  return held;
}

// `needsData`: a record without its catalogue data counts as none.
Holding OfBall(const BallObj* ball, bool needsData) {
  if (ball == nullptr || (needsData && !ball->BallData)) return std::nullopt;
  PlayerData::CardsHolding held;
  held.id = ball->BallData ? ball->BallData->id : ball->ID;
  held.cardsId = ball->BallData ? ball->BallData->QuantityId : 0;
  held.cards = ball->Quantity;
  return held;
}

// The configuration has a product of that id and of that type.
bool ConfiguredAs(int32_t id, const char* type) {
  const ConfigurationManager* config = ConfigurationManager::Get();
  const std::shared_ptr<ProductData> product = config != nullptr ? config->GetProductInfo(id) : nullptr;
  return product && product->productType == type;
}

void BindProductKeepers() {
  PlayerData::Hooks& h = PlayerData::hooks();
  h.initializeSkillsAndBalls = [] {
    ConfigurationManager* config = ConfigurationManager::Get();
    if (config == nullptr) return false;
    Rerora::SkillsManager::Instance().Initialize(config->getSkillList());
    config->InitializeBallmanager();
    return true;
  };
  // A skill counts only with its configuration data.
  h.skill = [](int32_t id) -> Holding {
    const Rerora::Skill* skill = Rerora::SkillsManager::Instance().GetSkill(id);
    return skill != nullptr && skill->data ? OfSkill(skill) : std::nullopt;
  };
  h.skillByCardsId = [](int32_t cardsId) { return OfSkill(Rerora::SkillsManager::Instance().GetSkillByQuantityId(cardsId)); };
  h.setSkill = [](int32_t id, int32_t cards, int32_t level) {
    Rerora::SkillsManager::Instance().UpdateSkillQuantity(id, cards, level);
  };
  h.setSkillCards = [](int32_t cardsId, int32_t cards) {
    Rerora::SkillsManager::Instance().UpdateSkillQuantityByQuantityId(cardsId, cards);
  };

  h.ball = [](int32_t id) {
    BallsManager* balls = BallsManager::Get();
    return OfBall(balls != nullptr ? balls->GetBall(id) : nullptr, true);
  };
  h.ballByCardsId = [](int32_t cardsId) {
    BallsManager* balls = BallsManager::Get();
    return OfBall(balls != nullptr ? balls->GetBallByQuantityId(cardsId) : nullptr, false);
  };
  h.ownBall = [](int32_t id) {
    BallsManager* balls = BallsManager::Get();
    return OfBall(balls != nullptr ? balls->GetBallForDataAccess(id) : nullptr, true);
  };
  h.ownBallByCardsId = [](int32_t cardsId) {
    BallsManager* balls = BallsManager::Get();
    return OfBall(balls != nullptr ? balls->GetBallByQuantityIdForDataAccess(cardsId) : nullptr, true);
  };
  h.setBall = [](int32_t id, int32_t level, int32_t cards) {
    if (BallsManager* balls = BallsManager::Get()) balls->UpdateBallQuantity(id, level, cards);
  };
  h.setBallCards = [](int32_t cardsId, int32_t cards) {
    if (BallsManager* balls = BallsManager::Get()) balls->UpdateBallQuantityByQuantityId(cardsId, cards);
  };

  h.catalogueProductId = [](const std::string& catalogueId) -> std::optional<int32_t> {
    const ConfigurationManager* config = ConfigurationManager::Get();
    const std::shared_ptr<ProductData> product = config != nullptr ? config->GetProductInfo(catalogueId) : nullptr;
    if (!product) return std::nullopt;
    return product->productId;
  };
  h.isPackPurchase = [](const std::string& catalogueId) {
    const ConfigurationManager* config = ConfigurationManager::Get();
    return config != nullptr && config->IsPackPurchase(catalogueId);
  };
  h.isConfiguredBag = [](int32_t id) { return ConfiguredAs(id, "type_bag"); };
  h.isSeasonPassProduct = [](int32_t id) { return ConfiguredAs(id, "type_season_pass"); };

  h.isEndlessInfiniteMatchesProduct = [](int32_t id) {
    const CareerManager* career = CareerManager::Instance();
    return career != nullptr && career->IsEndlessInfiniteMatchesProductId(id);
  };
  h.trickshotTicketId = [] { return TrickshotsManager::ticketId; };
  h.piggyBankId = [] { return CorvellPiggyBankManager::PIGGY_BANK_ID; };
}

void BindInterfaceAndPicture() {
  PlayerData::Hooks& h = PlayerData::hooks();
  h.interfaceManager = []() -> engine::GameObject* {
    UIManager* manager = UIManager::Instance();
    return manager != nullptr ? manager->gameObject() : nullptr;
  };
  h.fetchPicture = [](const std::string& url, int32_t textureSize, PlayerData::PictureReceived received,
                      PlayerData::PictureFailed failed) {
    SpriteCacheManager* cache = SpriteCacheManager::Instance();
    if (cache == nullptr) return false;
    cache->GetSpriteFromCache(url, SpriteCacheManager::PERMANENT_CATEGORY, textureSize, std::move(received),
                              std::move(failed));
    return true;
  };
  h.forgetPicture = [](const std::string& url) {
    if (SpriteCacheManager* cache = SpriteCacheManager::Instance()) cache->RemoveSpriteFromCache(url);
  };
}

}  // namespace

void BindProfileServices(UnwiredList& /*waiting*/) {
  BindProductKeepers();
  BindInterfaceAndPicture();
}

}  // namespace freekick::app
