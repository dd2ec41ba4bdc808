#include "promotions/ReroraPromoManager.h"

#include <algorithm>
#include <memory>

#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/TypeRegistry.h"
#include "promotions/PromoManager.h"
#include "promotions/ReroraHalvardDelegate.h"
#include "promotions/ReroraLocalizationDelegate.h"
#include "promotions/ReroraPersistenceDelegate.h"
#include "promotions/ReroraPromoEvents.h"
#include "promotions/ReroraTimerDelegate.h"
#include "promotions/engine/PromoDelegates.h"
#include "promotions/engine/PromoEventDispatcher.h"

ENGINE_REGISTER_TYPE(ReroraPromoManager, engine::Behaviour);

using Quillon::PromoSystem::PromoEventDispatcher;
using Quillon::PromoSystem::PromoManager;

namespace {

// A match holds the clock so offers do not end under the player mid-kick.
bool& UpdateLocked() {
  static bool locked = false;
  static const bool registered = (engine::OnEngineReset([] { locked = false; }), true);
  (void)registered;
  return locked;
}

}  // namespace

void ReroraPromoManager::CreatePromoSystem() {
  auto manager = std::make_unique<PromoManager>(nullptr, nullptr, std::make_shared<ReroraLocalizationDelegate>(), nullptr,
                                                nullptr, nullptr, std::make_shared<ReroraHalvardDelegate>(), nullptr,
                                                std::make_shared<ReroraTimerDelegate>(),
                                                std::make_shared<ReroraPersistenceDelegate>());
  PromoManager::SetInstance(std::move(manager));
  PromoManager::Instance()->InitializeAndLoadSystems();
}

void ReroraPromoManager::OnSessionState(bool userChanged, bool /*isFirstLogin*/, int32_t realm, bool userIsPurchaser) {
  CreatePromoSystem();
  engine::Debug::Log("[journey] promotion engine ready");
  ReroraPromoEvents::TriggerSessionStateEvents(userChanged, realm, userIsPurchaser);
}

int64_t ReroraPromoManager::GetCurrentUnixTimestamp() { return PromoEventDispatcher::Now(); }

void ReroraPromoManager::PushClock() {
  if (UpdateLocked()) return;
  if (PromoManager* promotions = PromoManager::Instance()) promotions->SetCurrentTimestamp(GetCurrentUnixTimestamp(), true);
}

bool ReroraPromoManager::IsUpdateLocked() { return UpdateLocked(); }
void ReroraPromoManager::SetUpdateLocked(bool locked) { UpdateLocked() = locked; }

void ReroraPromoManager::SavePromoData() {
  if (PromoManager* promotions = PromoManager::Instance()) promotions->SaveAllData();
}

std::vector<std::string> ReroraPromoManager::GetActiveOffersIds() {
  const PromoManager* promotions = PromoManager::Instance();
  return promotions != nullptr ? promotions->GetActiveOfferIds() : std::vector<std::string>{};
}

bool ReroraPromoManager::IsOfferActive(const std::string& offerId) {
  const std::vector<std::string> active = GetActiveOffersIds();
  return std::find(active.begin(), active.end(), offerId) != active.end();
}

void ReroraPromoManager::OnPurchaseComplete(const std::string& productId, bool successful) {
  if (PromoManager* promotions = PromoManager::Instance())
    if (promotions->ActionDelegate() != nullptr) promotions->ActionDelegate()->OnPurchaseComplete(productId, successful);
  // A listener may unsubscribe while told.
  const std::vector<PromoPurchaseListener*> listeners = promoPurchaseListeners_;
  for (PromoPurchaseListener* listener : listeners)
    if (std::find(promoPurchaseListeners_.begin(), promoPurchaseListeners_.end(), listener) != promoPurchaseListeners_.end())
      listener->OnPurchaseComplete();
}

void ReroraPromoManager::SubscribeToPromoPurchase(PromoPurchaseListener* listener) {
  if (listener != nullptr) promoPurchaseListeners_.push_back(listener);
}

void ReroraPromoManager::UnsubscribeToPromoPurchase(PromoPurchaseListener* listener) {
  promoPurchaseListeners_.erase(std::remove(promoPurchaseListeners_.begin(), promoPurchaseListeners_.end(), listener),
                                promoPurchaseListeners_.end());
}

void ReroraPromoManager::OnApplicationPause(bool paused) {
  if (paused) SavePromoData();
}

void ReroraPromoManager::OnApplicationQuit() { SavePromoData(); }
