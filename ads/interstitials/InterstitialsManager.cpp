/*
 * Awake creates the trigger list and the provider; after that, each trigger request passes the
 * enabled, presentable and lock checks before the named point, and then the provider, is asked.
 * Points sit in a list searched by name, and until Awake has made it, additions and resets do
 * nothing and lookups give null. Locks are counted, and the provider hears only the change between
 * unlocked and locked.
 */
#include "ads/interstitials/InterstitialsManager.h"

#include "ads/interstitials/FakeInterstitialsImplementation.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(Vel_Interstitials::Implementations::FakeInterstitialsImplementation, engine::MonoBehaviour);

namespace Vel_Interstitials {

void InterstitialsManager::Awake() {
  instance_ = this;
  engine::DontDestroyOnLoad(gameObject());
  interstitialTriggers_.emplace();
  auto* provider = gameObject()->AddComponent<Implementations::FakeInterstitialsImplementation>();
  implementation = provider;
  implementation->Initialize();
  implementation->SetInterstitialDismissedCallback([this] { OnInterstitialDismissed(); });
}

void InterstitialsManager::OnDestroy() {
  // If a newer manager has awoken since, the shared entry is its own and must survive this one's
  // end.
  if (instance_.get() == this) instance_.Reset();
}

void InterstitialsManager::TriggerInterstitial(const std::string& triggerPoint) {
  // A refused request never reaches the point, so a point that counts its calls does not advance
  // meanwhile.
  if (!AreInterstitialsEnabled() || !InterstitialCanBePresented() || isLocked_) return;
  TriggerPoints::TriggerPoint* point = GetInterstitialTrigger(triggerPoint);
  // The point is asked before the provider is checked, so its state moves on even when there is no
  // provider.
  if (point != nullptr && point->OnTrigger() && implementation != nullptr) implementation->ShowInterstitial();
}

TriggerPoints::TriggerPoint* InterstitialsManager::GetInterstitialTrigger(const std::string& name) const {
  if (!interstitialTriggers_) return nullptr;
  for (const auto& [key, point] : *interstitialTriggers_)
    if (key == name) return point.get();
  return nullptr;
}

void InterstitialsManager::AddTriggerPoint(const std::string& triggerPointName,
                                           std::shared_ptr<TriggerPoints::TriggerPoint> triggerPoint) {
  if (!interstitialTriggers_) return;
  for (auto& [key, point] : *interstitialTriggers_) {
    if (key == triggerPointName) {
      // Replaced in place, so the name keeps its position in the list.
      point = std::move(triggerPoint);
      return;
    }
  }
  interstitialTriggers_->emplace_back(triggerPointName, std::move(triggerPoint));
}

void InterstitialsManager::ResetTriggerPoints() {
  if (!interstitialTriggers_) return;
  for (const auto& [key, point] : *interstitialTriggers_)
    if (point) point->Reset();
}

void InterstitialsManager::LockInterstitials() {
  const bool wasLocked = isLocked_;
  ++lockCounter_;
  isLocked_ = true;
  if (!wasLocked && implementation != nullptr) implementation->OnInterstitialsLocked();
}

// Each lock needs its own unlock: the interstitials stay locked until the
// last one is released (one unlock used to end them all).
void InterstitialsManager::UnlockInterstitials() {
  // The count stops at zero, so a surplus unlock cannot cancel a lock taken later.
  if (lockCounter_ > 0) --lockCounter_;
  if (!isLocked_ || lockCounter_ > 0) return;
  isLocked_ = false;
  if (implementation != nullptr) implementation->OnInterstitialsUnlocked();
}

}  // namespace Vel_Interstitials
