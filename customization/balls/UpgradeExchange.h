#pragma once
// What ball and stat upgrades share: the price's currency at a level, paying
// it, and the id an answer names.

#include <cstdint>
#include <optional>
#include <string>

#include "config/records/CostData.h"

class OtherProductData;

namespace UpgradeExchange {

// "cash" at the level's entry (clamped) is hard currency; anything else soft.
CostData::CurrencyType CurrencyAt(const OtherProductData* product, int32_t level);
// Takes the price from the player's coins or cash.
void Spend(CostData::CurrencyType currency, int32_t price);
// Decimal digits with an optional sign as a number (purchase ids, card tables); none for other text.
std::optional<int32_t> ReadInt(const std::string& purchaseId);

}  // namespace UpgradeExchange
