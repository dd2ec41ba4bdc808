/*
 * Fills a currency pack's cell from its product record, skipping parts that are not set. The total
 * is always written, the bonus texts only while there is a bonus.
 */
#include "economy/shop/ShopPackAmounts.h"

#include <algorithm>
#include <string>

#include "config/records/ProductData.h"
#include "core/StringUtils.h"
#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

// Estimated from the byte count: by default 1 byte gives 16, raised to 30, and 6 give 96. The
// minimum must not exceed the maximum, or std::clamp is undefined.
float ShopPackAmounts::StrikeWidth(const std::string& text) const {
  return std::clamp(rowWidthMult * static_cast<float>(text.size()), minRowWidth, maxRowWidth);
}

void ShopPackAmounts::Show(const ProductData& record) const {
  const bool bonus = record.freePercentage >= 1;
  if (offer != nullptr) offer->SetActive(bonus);
  if (previousPrice != nullptr) previousPrice->SetActive(bonus);
  if (bonus) {
    if (offerPercentage != nullptr) offerPercentage->SetText("+" + std::to_string(record.freePercentage) + "%");
    const std::string previous = Quillon::Core::StringUtils::FormatGroupSeparator(record.previousAmount);
    if (previousAmount != nullptr) previousAmount->SetText(previous);
    if (strike != nullptr) strike->SetSizeDelta({StrikeWidth(previous), 2.0f});
  }
  if (total != nullptr) total->SetText(Quillon::Core::StringUtils::FormatGroupSeparator(record.amount));
}
