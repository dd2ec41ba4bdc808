#pragma once
// Picks one of two localized texts by the store price of an offer: the
// over-threshold one above PriceThreshold, the other at or below it (and for
// an offer the store has not loaded).

#include <functional>
#include <string>

#include "core/Hook.h"
#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/ui/Text.h"

class UILiveOpsTextSwitcher : public engine::MonoBehaviour {
 public:
  struct Hooks {
    FK_HOOKS_OF("UILiveOpsTextSwitcher::Hooks", Quillon::Core::Area::kShell);
    // The store's price of the offer as a number; -1 while the store has not loaded it.
    FK_HOOK(localizedNumericPrice, float(const std::string& offerId));
  };
  static Hooks& hooks();

  engine::Ref<engine::ui::Text> TextToSwitch;
  float PriceThreshold = 0.0f;
  std::string OverThresholdTranslationID;
  std::string UnderThresholdTranslationID;

  void Setup(const std::string& offerId);
  void Fields(engine::FieldVisitor& v) override;
};
