#include "promotions/PromoManager.h"

#include <utility>

#include "engine/Engine.h"

namespace Quillon::PromoSystem {

namespace {
std::unique_ptr<PromoManager>& Storage() {
  static std::unique_ptr<PromoManager> instance;
  return instance;
}
void EnsureResetHook() {
  static const bool registered = (engine::OnEngineReset([] { Storage().reset(); }), true);
  (void)registered;
}
}  // namespace

PromoManager::PromoManager(std::shared_ptr<ILocalizationDelegate> localizationDelegate,
                           std::shared_ptr<ITimerDelegate> timerDelegate)
    : localizationDelegate_(std::move(localizationDelegate)), timerDelegate_(std::move(timerDelegate)) {}

PromoManager* PromoManager::Instance() {
  EnsureResetHook();
  return Storage().get();
}

void PromoManager::SetInstance(std::unique_ptr<PromoManager> manager) {
  EnsureResetHook();
  Storage() = std::move(manager);
}

}  // namespace Quillon::PromoSystem
