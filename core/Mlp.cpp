/*
 * Keeps one float both in memory and in the shared preferences. Load reads it and applies a
 * one-time conversion of 60 to 100, while a purchase replaces it only with a higher price.
 */
#include "core/Mlp.h"

#include "config/ConfigurationManager.h"
#include "config/records/ProductData.h"
#include "economy/ZeviveDoVari.h"
#include "engine/Engine.h"
#include "persistence/PlayerPrefWrapper.h"

namespace {
using Prefs = RYPlayerPref::PlayerPrefWrapper;

void EnsureResetHook() {
  static const bool registered = (engine::OnEngineReset([] { Mlp::Value = 0; }), true);
  (void)registered;
}
}  // namespace

void Mlp::Load() {
  EnsureResetHook();
  Value = Prefs::GetSharedFloat(pprefsKey_mlp, 0.0f);
  TryFixMlpForTier60();
}

void Mlp::TryFixMlpForTier60() {
  // The flag is set below whatever the value was, so a stored 75 also uses up the conversion and a
  // later 60 is kept.
  if (Prefs::GetSharedInt(pprefsKey_fixTier60, 0) != 1 && Value == 60.0f) SetNewValue(100.0f);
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
  const ConfigurationManager* config = ConfigurationManager::Get();
  const std::shared_ptr<ProductData> product = config != nullptr ? config->GetProductInfo(headerlessProductId) : nullptr;
  if (!product) return;
  const ZeviveDoVari* store = ZeviveDoVari::Instance();
  // A missing store or price becomes -1, which the next test rejects.
  const float price = store != nullptr ? store->TrackablePrice(product->price).value_or(-1.0f) : -1.0f;
  if (price > 0 && price > Value) SetNewValue(price);
}
