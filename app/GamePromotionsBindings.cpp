#include "app/GamePromotionsBindings.h"

#include <memory>
#include <string>

#include "app/GameControllerServices.h"
#include "app/GameMatchServices.h"
#include "config/ConfigurationManager.h"
#include "config/records/ProductData.h"
#include "economy/ZeviveDoVari.h"
#include "net/FeatureServices.h"
#include "promotions/ReroraPromoEvents.h"
#include "promotions/ReroraPromoManager.h"
#include "ranks/UILeaderboardPage.h"
#include "rewards/steps/RewardSteps.h"
#include "seasonpass/CorvellSeasonPassManager.h"
#include "services/ReroraRuledActions.h"

namespace freekick::app {

namespace {

void ProductPurchased(int32_t productId) {
  const ConfigurationManager* configuration = ConfigurationManager::Instance();
  if (configuration == nullptr) return;
  std::shared_ptr<ProductData> product = configuration->GetProductInfo(productId);
  ReroraPromoEvents::TriggerPurchaseEvent(product.get());
}

// Every store or coins answer settles the offer's waiting purchase, failed ones too.
void PurchaseAnswered(const std::string& productId, bool successful) {
  if (ReroraPromoManager* promotions = ReroraPromoManager::Get()) promotions->OnPurchaseComplete(productId, successful);
}

}  // namespace

void GameControllerServices::PromoTriggerPurchaseValidated(int32_t productId) { ProductPurchased(productId); }

void GameControllerServices::PromoTriggerMatchFinished(const Rerora::TierData& tier, bool won) {
  ReroraPromoEvents::TriggerMatchFinishedEvents(tier, won);
}

bool GameControllerServices::PromoIsOfferActive(const std::string& offer) { return ReroraPromoManager::IsOfferActive(offer); }

void GameMatchServices::SetPromoUpdatesLocked(bool locked) { ReroraPromoManager::SetUpdateLocked(locked); }

void BindGamePromotions(UnwiredList& /*waiting*/) {
  Reward::Steps::services().triggerLevelUpEvents = [](int32_t level) {
    ReroraPromoEvents::TriggerLevelUpEvents(level);
    if (ReroraRuledActions* ruled = ReroraRuledActions::Instance()) ruled->OnLevelUp();
  };
  ZeviveDoVari::hooks().promoPurchaseEvent = ProductPurchased;
  ZeviveDoVari::hooks().promoPurchaseComplete = PurchaseAnswered;
  net::FeatureServices::promoPurchaseComplete = PurchaseAnswered;
  // The season's start and end and the leaderboard page's visits are promotion moments too.
  CorvellSeasonPassManager::hooks().seasonStarted = [](const std::string& seasonId) {
    ReroraPromoEvents::TriggerSeasonStartedEvent(seasonId);
  };
  CorvellSeasonPassManager::hooks().seasonEnded = [] { ReroraPromoEvents::TriggerSeasonEndedEvent(); };
  UILeaderboardPage::hooks().promoTrigger = [](bool entered) {
    if (entered)
      ReroraPromoEvents::TriggerLeaderboardEnterEvent();
    else
      ReroraPromoEvents::TriggerLeaderboardLeaveEvent();
  };
}

}  // namespace freekick::app
