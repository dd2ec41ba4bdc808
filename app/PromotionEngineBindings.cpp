#include "app/PromotionEngineBindings.h"

#include <memory>

#include "app/GameControllerServices.h"
#include "app/Subsystems.h"
#include "economy/ZeviveDoVari.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "net/ServerConnectionServices.h"
#include "promotions/PromoManager.h"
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

// The new profile is in: the promotion manager builds the engine for it and queues the session's events.
void BuildEngine(const net::SessionStep& step) {
  const ZeviveDoVari* purchases = ZeviveDoVari::Instance();
  const bool purchaser = purchases != nullptr && purchases->UserIsPurchaser();
  const auto realm = static_cast<int32_t>(step.realm);
  if (ReroraPromoManager* promotions = ReroraPromoManager::Get()) {
    promotions->OnSessionState(step.userChanged, step.firstLogin, realm, purchaser);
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

void BindPromotionEngine(UnwiredList& waiting) {
  S::OnSession(net::SessionArea::Promotions) = [](const net::SessionStep& step) {
    // 27: the old engine is saved and emptied while its user is still the profile's.
    if (step.step == 27) {
      if (PromoManager* old = PromoManager::Instance()) old->SaveAllDataAndCleanUp();
    } else if (step.step == 63) {
      BuildEngine(step);
    }
  };
  waiting.StandIn("PromoDeliveryDelegate", Needs(by::kPromotions, "campaign delivery: the campaign index and bundles, "
                                                                  "visual bundles, and publishing the queued events"));
  waiting.StandIn("IDataAccessDelegate", Needs(by::kPromotions, "the player's data for offer conditions"));
}

}  // namespace freekick::app
