/*
 * Answers an offer's questions about a product with text ready for display. Each lookup goes to
 * the catalogue by transaction id, and the purchase type then decides whether the store or the
 * catalogue's own numbers supply the price. Nothing is kept between calls, so a changed catalogue
 * shows at the next one. Where a lookup finds no catalogue, product or store, the text is empty
 * rather than an error.
 */
#include "promotions/ReroraProductInfoDelegate.h"

#include <charconv>
#include <memory>

#include "config/ConfigurationManager.h"
#include "config/records/ProductData.h"
#include "config/records/ProductExtraData.h"
#include "core/StringUtils.h"
#include "economy/InAppManager.h"

namespace {

// Folds a missing configuration and an unknown id into one null result, so callers need a single
// check.
std::shared_ptr<ProductData> Product(const std::string& transactionId) {
  const ConfigurationManager* configuration = ConfigurationManager::Get();
  return configuration != nullptr ? configuration->GetProductInfo(transactionId) : nullptr;
}

bool IsInApp(const ProductData& product) { return product.purchaseType == "inapp_purchase"; }

// Accepts the text only if all of it is a number that fits: "8000" gives 8000, while "8000x", "
// 8000", an empty text and a value beyond 32 bits give nothing.
std::optional<int32_t> Decimal(const std::string& text) {
  int32_t value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || ptr != end || text.empty()) return std::nullopt;
  return value;
}

}  // namespace

std::string ReroraProductInfoDelegate::GetPrice(const std::string& transactionId) {
  const std::shared_ptr<ProductData> product = Product(transactionId);
  if (product == nullptr) return {};
  // The catalogue's number is shown only for purchases inside the game; for an in-app purchase the
  // store words the price.
  if (!IsInApp(*product)) return std::to_string(product->price);
  const InAppsFlowWrapper::InAppManager* store = InAppsFlowWrapper::InAppManager::instance();
  return store != nullptr ? store->GetPriceString(transactionId) : std::string();
}

std::string ReroraProductInfoDelegate::GetTransactionDescription(const std::string& transactionId) {
  const std::shared_ptr<ProductData> product = Product(transactionId);
  const InAppsFlowWrapper::InAppManager* store = InAppsFlowWrapper::InAppManager::instance();
  if (product == nullptr || !IsInApp(*product) || store == nullptr) return {};
  return store->GetProductDescription(transactionId);
}

std::string ReroraProductInfoDelegate::GetProductDescription(const std::string& /*productId*/) {
  return "GetProductDescription";
}

std::string ReroraProductInfoDelegate::GetAmount(const std::string& productId, const std::string& transactionId) {
  const std::shared_ptr<ProductData> product = Product(transactionId);
  if (product == nullptr) return {};
  // The transaction's main product is compared as a number, its extra products below by their text
  // key. An id that is not a number therefore skips this test and can still be found among the
  // extras.
  if (const std::optional<int32_t> id = Decimal(productId); id && *id == product->productId)
    return Quillon::Core::StringUtils::FormatGroupSeparator(product->amount);
  const ConfigurationManager* configuration = ConfigurationManager::Get();
  const std::shared_ptr<ProductExtraData> extra =
      configuration != nullptr ? configuration->GetExtraProductsData(transactionId) : nullptr;
  if (extra != nullptr)
    if (const int32_t* amount = extra->ExtraProducts.Find(productId)) return Quillon::Core::StringUtils::FormatGroupSeparator(*amount);
  return {};
}

std::string ReroraProductInfoDelegate::GetUndiscountedPrice(const std::string& transactionId) {
  const std::shared_ptr<ProductData> product = Product(transactionId);
  if (product == nullptr || product->freePercentage <= 0) return {};
  if (!IsInApp(*product)) {
    // A free share of 100 % or more has no price before it.
    if (product->freePercentage >= 100) return {};
    // Reverses the discount: 80 at 20 % off gives 8000 / 80 = 100. The division drops the
    // fraction, so 50 at 30 % gives 5000 / 70 = 71. The 64-bit product keeps prices above about 21
    // million from overflowing.
    return std::to_string(static_cast<int64_t>(product->price) * 100 / (100 - product->freePercentage));
  }
  InAppsFlowWrapper::InAppManager* store = InAppsFlowWrapper::InAppManager::instance();
  return store != nullptr ? store->GetPreviousPriceText(transactionId, static_cast<float>(product->freePercentage))
                          : std::string();
}

std::string ReroraProductInfoDelegate::GetDiscountPercentage(const std::string& transactionId) {
  const std::shared_ptr<ProductData> product = Product(transactionId);
  if (product == nullptr || product->freePercentage <= 0) return {};
  // Applies to both kinds of purchase and has no upper bound, so 100 gives "100%" even where no
  // earlier price can be shown.
  return std::to_string(product->freePercentage) + "%";
}

std::optional<std::vector<std::string>> ReroraProductInfoDelegate::GetTransactionProductIds(const std::string&) {
  return std::vector<std::string>{};
}
