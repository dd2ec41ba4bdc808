#include "customization/balls/UpgradeExchange.h"

#include <charconv>

#include "customization/balls/CardTable.h"
#include "config/records/OtherProductData.h"
#include "persistence/PlayerData.h"

namespace UpgradeExchange {

CostData::CurrencyType CurrencyAt(const OtherProductData* product, int32_t level) {
  if (product == nullptr || product->currencyList.empty()) return CostData::CurrencyType::SoftCurrency;
  const auto& currencies = product->currencyList;
  return currencies[static_cast<size_t>(CardTable::Clamp(level - 1, currencies.size()))] == "cash"
             ? CostData::CurrencyType::HardCurrency
             : CostData::CurrencyType::SoftCurrency;
}

void Spend(CostData::CurrencyType currency, int32_t price) {
  PlayerData* player = PlayerData::Instance();
  if (player == nullptr) return;
  if (currency == CostData::CurrencyType::HardCurrency)
    player->SpendHardCurrency(price, false);
  else
    player->SpendSoftCurrency(price, false);
}

std::optional<int32_t> ReadInt(const std::string& purchaseId) {
  int32_t value = 0;
  const char* end = purchaseId.data() + purchaseId.size();
  auto [ptr, ec] = std::from_chars(purchaseId.data(), end, value);
  if (ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

}  // namespace UpgradeExchange
