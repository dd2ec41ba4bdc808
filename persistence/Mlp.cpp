/*
 * Mirrors a static price in the shared store: changes after loading go through SetNewValue, which
 * writes both, and an engine reset clears the value and the price hook.
 */
#include "persistence/Mlp.h"

#include "engine/Engine.h"
#include "persistence/PlayerPrefWrapper.h"

namespace {
using Prefs = RYPlayerPref::PlayerPrefWrapper;

void EnsureResetHook() {
  static const bool registered = (engine::OnEngineReset([] {
                                    Mlp::Value = 0;
                                    Mlp::trackablePriceOf = {};
                                  }),
                                  true);
  (void)registered;
}
}  // namespace

void Mlp::Load() {
  EnsureResetHook();
  Value = Prefs::GetSharedFloat(pprefsKey_mlp, 0.0f);
  TryFixMlpForTier60();
}

void Mlp::TryFixMlpForTier60() {
  if (Prefs::GetSharedInt(pprefsKey_fixTier60, 0) != 1 && Value == 60.0f) SetNewValue(100.0f);
  // Written even when nothing was corrected, so a 60 recorded later stays 60.
  Prefs::SaveSharedInt(pprefsKey_fixTier60, 1);
  Prefs::SaveSharedData();
}

void Mlp::SetNewValue(float value) {
  EnsureResetHook();
  Value = value;
  Prefs::SaveSharedFloat(pprefsKey_mlp, value);
  Prefs::SaveSharedData();
}

void Mlp::OnInappPurchase(const std::string& headerlessProductId) {
  EnsureResetHook();
  // No hook or no price becomes -1, which the check below rejects.
  const float price = trackablePriceOf ? trackablePriceOf(headerlessProductId).value_or(-1.0f) : -1.0f;
  if (price > 0 && price > Value) SetNewValue(price);
}
