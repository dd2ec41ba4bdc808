/*
 * Picks an upgrade's currency from its product, takes the price through the grant applier and
 * reads ids from text. The payout key joins the item and the level reached, so the same step is
 * charged once while the next level gets a key of its own.
 */
#include "customization/balls/UpgradeExchange.h"

#include <charconv>

#include "customization/balls/CardTable.h"
#include "config/records/OtherProductData.h"
#include "persistence/GrantApplier.h"

namespace UpgradeExchange {

CostData::CurrencyType CurrencyAt(const OtherProductData* product, int32_t level) {
  if (product == nullptr || product->currencyList.empty()) return CostData::CurrencyType::SoftCurrency;
  const auto& currencies = product->currencyList;
  // Entry 0 belongs to level 1. If only the second of two entries is "cash", level 1 costs soft
  // currency and level 2 and above hard.
  return currencies[static_cast<size_t>(CardTable::Clamp(level - 1, currencies.size()))] == "cash"
             ? CostData::CurrencyType::HardCurrency
             : CostData::CurrencyType::SoftCurrency;
}

bool Pay(const std::string& what, int32_t levelReached, CostData::CurrencyType currency, int32_t price, bool late) {
  Payout payout;
  payout.kind = "upgrade";
  payout.key = GrantApplier::Key("upgrade", what + ":" + std::to_string(levelReached));
  payout.source = what;
  payout.late = late;
  const auto target = currency == CostData::CurrencyType::HardCurrency ? GrantLine::Target::Cash : GrantLine::Target::Coins;
  // Widened before the sign changes, so the negation cannot overflow.
  payout.lines.push_back(GrantLine::Delta(target, -static_cast<int64_t>(price)));
  return GrantApplier::Instance().Apply(payout) != GrantApplier::Outcome::AlreadyApplied;
}

std::optional<int32_t> ReadInt(const std::string& purchaseId) {
  int32_t value = 0;
  const char* end = purchaseId.data() + purchaseId.size();
  auto [ptr, ec] = std::from_chars(purchaseId.data(), end, value);
  // Parsing must use up the whole text: "12a" stops early and gives none, as do empty text and
  // numbers too large for 32 bits.
  if (ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

}  // namespace UpgradeExchange
