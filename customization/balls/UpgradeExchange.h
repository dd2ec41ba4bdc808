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
// Takes the price of a confirmed upgrade from the player's coins or cash,
// through the grant applier under "upgrade:<what>:<level reached>": a repeat
// takes nothing and answers false.
bool Pay(const std::string& what, int32_t levelReached, CostData::CurrencyType currency, int32_t price, bool late);
// Decimal digits with an optional sign as a number (purchase ids, card tables); none for other text.
std::optional<int32_t> ReadInt(const std::string& purchaseId);

}  // namespace UpgradeExchange
