#pragma once
// The one shared currency bar: made from its template the first time a page
// shows it, then moved under whichever page's anchor shows it next. Pages
// that borrow it give it back with BackToPrevious.

#include <cstdint>
#include <string>

#include "core/Manager.h"
#include "engine/Ref.h"

namespace engine {
class Transform;
}  // namespace engine
class UICurrencyBar;

class CurrencyBarManager : public Manager<CurrencyBarManager> {
 public:
  static CurrencyBarManager* Instance() { return Get(); }

  std::string currencyBarTemplate = "ui/widgets/CurrencyBar";
  engine::Ref<UICurrencyBar> currencyBar;
  // Mirrors the bar's switch: while false the bar keeps what it shows.
  bool updateInterfaceEnabled = true;

  UICurrencyBar* CurrencyBar() const { return currencyBar.get(); }
  bool HasCurrencyBar() const { return static_cast<bool>(currencyBar); }

  void Fields(engine::FieldVisitor& v) override;
  void Awake() override;
  void Update() override;

  CurrencyBarManager* ShowCurrencyBar(engine::Transform* parent, bool callUpdate);
  CurrencyBarManager* InstantiateCurrencyBar(engine::Transform* parent);
  CurrencyBarManager* SetUpdateInterfaceEnabled(bool value);
  CurrencyBarManager* SetLerpingActiveForBoth(bool value);
  CurrencyBarManager* SetButtonActiveForBoth(bool value);
  CurrencyBarManager* EnableLerpingForType(bool forHardCurrency);
  void HideCurrencyBar();
  void BackToPrevious();

 private:
  engine::Ref<engine::Transform> previousParent_;
  // The wallet the bar was last asked to follow; a change starts one refresh.
  uint64_t seenSoft_ = UINT64_MAX;
  uint64_t seenHard_ = UINT64_MAX;
};
