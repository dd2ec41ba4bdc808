#pragma once
// The highest price the player ever paid for one in-app product, as a
// trackable amount, kept in the shared store for the tier promotions.

#include <functional>
#include <optional>
#include <string>

class Mlp {
 public:
  static constexpr const char* pprefsKey_mlp = "ppk_tierpromos_mlp";
  static constexpr const char* pprefsKey_fixTier60 = "ppk_mlp_fix_60";

  static inline float Value = 0;

  // Reads the value (0 when absent), then the one-time correction.
  static void Load();
  // A recorded 60 becomes 100, once per device.
  static void TryFixMlpForTier60();
  static void SetNewValue(float value);
  // Raises the value to the bought product's trackable price when higher.
  static void OnInappPurchase(const std::string& headerlessProductId);

  // The trackable price of a catalogue product (its price tier in the store's
  // price matrix); none for a product or tier without one. Unbound: none.
  // Reset with the engine.
  static inline std::function<std::optional<float>(const std::string& headerlessProductId)> trackablePriceOf;
};
