#pragma once
// The promotion engine's facade. So far only what the game's time texts need:
// the single instance and the delegates it was created with.

#include <memory>

#include "promotions/ILocalizationDelegate.h"
#include "promotions/ITimerDelegate.h"

namespace Quillon::PromoSystem {

class PromoManager {
 public:
  PromoManager(std::shared_ptr<ILocalizationDelegate> localizationDelegate, std::shared_ptr<ITimerDelegate> timerDelegate);

  // Absent until the game's promotion controller creates the engine; cleared
  // with the engine.
  static PromoManager* Instance();
  static void SetInstance(std::unique_ptr<PromoManager> manager);

  ILocalizationDelegate* LocalizationDelegate() const { return localizationDelegate_.get(); }
  ITimerDelegate* TimerDelegate() const { return timerDelegate_.get(); }

 private:
  std::shared_ptr<ILocalizationDelegate> localizationDelegate_;
  std::shared_ptr<ITimerDelegate> timerDelegate_;
};

}  // namespace Quillon::PromoSystem
