/*
 * Resolves a purchase name and a key within it to a product id and an amount, and passes both on
 * once they are known. Each lookup first tries the purchase's own catalogue record; failing that,
 * the amount comes from its extra products and the id from the key itself.
 */
#include "promotions/panels/UIPromoHandler.h"

#include <memory>
#include <optional>

#include "config/ConfigurationArchive.h"
#include "config/ConfigurationManager.h"
#include "config/records/ProductData.h"
#include "config/records/ProductExtraData.h"
#include "engine/FieldVisitor.h"

namespace {

constexpr int32_t kCoinsId = 8000;
constexpr int32_t kCashId = 8001;

// Text that is not a number becomes 0, which ReloadComponent takes as no id.
int32_t NumberOf(const std::string& text) { return ConfigurationArchive::ParseInt32(text).value_or(0); }

// The catalogue's record of the purchase when it is the product named by `key` itself.
std::shared_ptr<ProductData> MainProduct(const std::string& transaction, const std::string& key) {
  const ConfigurationManager* configuration = ConfigurationManager::Get();
  std::shared_ptr<ProductData> product = configuration != nullptr ? configuration->GetProductInfo(transaction) : nullptr;
  return product != nullptr && product->productId == NumberOf(key) ? product : nullptr;
}

}  // namespace

void UIPromoHandler::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("productId", productId);
  v.Field("transactionId", transactionId);
}

// Returns -1 when nothing is found, so an amount of 0 stays a valid result.
int32_t UIPromoHandler::GetProductAmount(const std::string& transaction, const std::string& key) {
  if (const auto product = MainProduct(transaction, key)) return product->amount;
  const ConfigurationManager* configuration = ConfigurationManager::Get();
  const auto extra = configuration != nullptr ? configuration->GetExtraProductsData(transaction) : nullptr;
  if (extra == nullptr) return -1;
  const int32_t* quantity = extra->ExtraProducts.Find(key);
  return quantity != nullptr ? *quantity : -1;
}

int32_t UIPromoHandler::GetProductId(const std::string& transaction, const std::string& key) {
  if (const auto product = MainProduct(transaction, key)) {
    // For currency packs the product type decides, and the catalogue id gives way to the fixed
    // currency id.
    if (product->productType == "type_coins") return kCoinsId;
    if (product->productType == "type_cash") return kCashId;
    return product->productId;
  }
  if (key == "coins") return kCoinsId;
  if (key == "cash") return kCashId;
  return NumberOf(key);
}

void UIPromoHandler::ReloadComponent() {
  const int32_t amount = GetProductAmount(transactionId, productId);
  const int32_t id = GetProductId(transactionId, productId);
  // If either half is missing, nothing is passed on and `isReady` keeps its value.
  if (amount == -1 || id == 0) return;
  OnReloadComponent(id, amount);
  isReady = true;
}
