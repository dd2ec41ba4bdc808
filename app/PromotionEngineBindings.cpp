#include "app/PromotionEngineBindings.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/GameControllerServices.h"
#include "app/Subsystems.h"
#include "economy/ZeviveDoVari.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "net/ServerConnectionServices.h"
#include "persistence/PlayerData.h"
#include "promotions/PromoBundlesDownloadManager.h"
#include "promotions/PromoManager.h"
#include "promotions/ReroraPromoEvents.h"
#include "services/PluginsUtils.h"
#include "protocol/session_state.pb.h"
#include "promotions/ReroraPromoManager.h"
#include "promotions/engine/PromoDelegates.h"
#include "promotions/engine/PromoEventDispatcher.h"

namespace freekick::app {

namespace {

using S = net::ServerConnectionServices;
using Quillon::PromoSystem::PromoEventDispatcher;
using Quillon::PromoSystem::PromoManager;

// The engine whose frames push the promotion clock; one push system per engine.
engine::Engine*& ClockPushedBy() {
  static engine::Engine* engine = nullptr;
  static const bool registered = (engine::OnEngineReset([] { engine = nullptr; }), true);
  (void)registered;
  return engine;
}

void PushClockEveryFrame() {
  engine::Engine* current = engine::Engine::Current();
  if (current == nullptr || ClockPushedBy() == current) return;
  ClockPushedBy() = current;
  current->AddSystem(engine::FramePhase::EarlyUpdate, 0, [] {
    ReroraPromoManager::PushClock();
  });
}

// The new profile is in: the promotion manager builds the engine for it, asks for the
// session's campaigns and queues the session's events until they are in.
void BuildEngine(const net::SessionStep& step) {
  const ZeviveDoVari* purchases = ZeviveDoVari::Instance();
  const bool purchaser = purchases != nullptr && purchases->UserIsPurchaser();
  const auto realm = static_cast<int32_t>(step.realm);
  if (ReroraPromoManager* promotions = ReroraPromoManager::Get()) {
    // A session's tokens replace the last one's. A reconnection that brings none keeps the
    // player's own; another player starts with none (a token left from the last player would
    // credit that player's account).
    if (step.data.has_promo_updates() || step.userChanged) {
      std::vector<std::pair<std::string, std::string>> tokens;
      for (const auto& token : step.data.promo_updates().tokens()) tokens.emplace_back(token.id(), token.token());
      promotions->SetTokensForCrossPromotion(tokens);
    }
    promotions->OnSessionState(step.userChanged, step.firstLogin);
    ReroraPromoEvents::TriggerSessionStateEvents(step.userChanged, realm, purchaser);
    promotions->TriggerCrossPromoRewardEventOnConditions(
        [](int32_t productId) {
          const PlayerData* player = PlayerData::Instance();
          return player != nullptr && player->OwnProduct(productId);
        },
        [](const std::string& app) { return PluginsUtils::IsAppInstalled(app); });
  } else {
    ReroraPromoManager::CreatePromoSystem();
    engine::Debug::LogWarning("[Promotions] no promotion manager in the scenes; the session's events are not published");
  }
  PushClockEveryFrame();
}

}  // namespace

// The game's purchase of an offer's button came back: the waiting action is booked.
void GameControllerServices::PromoActionPurchaseComplete(const std::string& purchaseId, bool success) {
  PromoManager* manager = PromoManager::Instance();
  if (manager == nullptr || manager->ActionDelegate() == nullptr) return;
  manager->ActionDelegate()->OnPurchaseComplete(purchaseId, success);
}

void BindPromotionEngine(UnwiredList& /*waiting*/) {
  S::OnSession(net::SessionArea::Promotions) = [](const net::SessionStep& step) {
    // 27: the old engine is saved and emptied while its user is still the profile's.
    if (step.step == 27) {
      if (PromoBundlesDownloadManager* downloads = PromoBundlesDownloadManager::Get()) downloads->UnloadAllBundles();
      if (PromoManager* old = PromoManager::Instance()) old->SaveAllDataAndCleanUp();
    } else if (step.step == 63) {
      BuildEngine(step);
    }
  };
}

}  // namespace freekick::app
