#include "app/PromotionEngineBindings.h"

#include <memory>

#include "app/GameControllerServices.h"
#include "app/Subsystems.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "net/ServerConnectionServices.h"
#include "promotions/PromoManager.h"
#include "promotions/ReroraLocalizationDelegate.h"
#include "promotions/ReroraPersistenceDelegate.h"
#include "promotions/ReroraTimerDelegate.h"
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
    if (PromoManager* promotions = PromoManager::Instance())
      promotions->SetCurrentTimestamp(PromoEventDispatcher::Now(), true);
  });
}

// The game's texts, timer texts and storage user; the engine's defaults for the rest.
void BuildEngine() {
  auto manager = std::make_unique<PromoManager>(nullptr, nullptr, std::make_shared<ReroraLocalizationDelegate>(), nullptr,
                                                nullptr, nullptr, nullptr, nullptr, std::make_shared<ReroraTimerDelegate>(),
                                                std::make_shared<ReroraPersistenceDelegate>());
  PromoManager::SetInstance(std::move(manager));
  PromoManager::Instance()->InitializeAndLoadSystems();
  PushClockEveryFrame();
  engine::Debug::Log("[journey] promotion engine ready");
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
      BuildEngine();
    }
  };
  waiting.StandIn("PromoDeliveryDelegate", Needs(by::kPromotions, "campaign delivery: the campaign index and bundles, "
                                                                  "visual bundles, and publishing the queued events"));
  waiting.StandIn("IDataAccessDelegate", Needs(by::kPromotions, "the player's data for offer conditions"));
}

}  // namespace freekick::app
