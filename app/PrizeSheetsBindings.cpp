#include "app/PrizeSheetsBindings.h"

#include "config/ConfigurationManager.h"
#include "net/FeatureServices.h"
#include "ui/shell/UIData.h"

namespace freekick::app {

namespace {

using F = net::FeatureServices;

// Ids come from the server; an id the configuration lacks answers none.
std::optional<BagData::BagCategory> BagCategoryOf(int32_t productId) {
  const ConfigurationManager* config = ConfigurationManager::Instance();
  if (config == nullptr) return std::nullopt;
  if (auto bag = config->GetBagInfo(productId)) return bag->category;
  return std::nullopt;
}

std::optional<BagData::BagCategory> TimedBagCategoryOf(int32_t bagId) {
  const ConfigurationManager* config = ConfigurationManager::Instance();
  if (config == nullptr) return std::nullopt;
  if (auto bag = config->GetTimedBagInfo(bagId)) return bag->Category;
  return std::nullopt;
}

}  // namespace

void BindPrizeSheets(UnwiredList& /*waiting*/) {
  F::bagCategory = BagCategoryOf;
  F::timedBagCategory = TimedBagCategoryOf;
  UIData::hooks().bagCategory = [](int32_t productId) {
    auto category = BagCategoryOf(productId);
    return category ? category : TimedBagCategoryOf(productId);
  };
}

}  // namespace freekick::app
