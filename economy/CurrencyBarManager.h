#pragma once
// The one shared currency bar: pages borrow it under an anchor of theirs and
// decide whether it follows wallet changes. Least form of the shop pages'
// manager: what the reward pages and the popups over them call.

#include "core/Manager.h"
#include "engine/Ref.h"

namespace engine {
class Transform;
}  // namespace engine
class UICurrencyBar;

class CurrencyBarManager : public Manager<CurrencyBarManager> {
 public:
  static CurrencyBarManager* Instance() { return Get(); }

  engine::Ref<UICurrencyBar> currencyBar;
  // While false the bar keeps what it shows, whatever the wallet does.
  bool updateInterfaceEnabled = true;

  void Fields(engine::FieldVisitor& v) override;
  void Awake() override;
  void Update() override;

  // Re-parents the bar under `parent` (made on first use) and, with
  // `callUpdate`, sets its counters from the wallet.
  CurrencyBarManager* ShowCurrencyBar(engine::Transform* parent, bool callUpdate);
  CurrencyBarManager* SetUpdateInterfaceEnabled(bool value);
  CurrencyBarManager* SetLerpingActiveForBoth(bool value);
  CurrencyBarManager* SetButtonActiveForBoth(bool value);
  CurrencyBarManager* EnableLerpingForType(bool forHardCurrency);
  void HideCurrencyBar();
  void BackToPrevious();

 private:
  engine::Ref<engine::Transform> previousParent_;
  engine::Ref<engine::Transform> currentParent_;
};
