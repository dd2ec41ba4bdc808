/*
 * Fills a display with one product value, looked up through the promotion manager's delegates.
 * ReloadComponent does the work: it fetches the sentence, asks ValueOf for the value the operation
 * selects, merges them and hands the result to SetComponentText, which a subclass implements. The
 * ids and the operation must be set before a reload, since the setters only store them.
 */
#include "promotions/engine/ProductTextComponent.h"

#include <vector>

#include "engine/FieldVisitor.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/Text.h"
#include "promotions/PromoManager.h"
#include "promotions/engine/PromoDelegates.h"

namespace Quillon::PromoSystem {

ENGINE_REGISTER_ENUM(ProductInfoOperation, None, GetPrice, GetTransactionDescription, GetProductDescription, GetAmount,
                     GetUndiscountedPrice, GetDiscountPercentage);
ENGINE_REGISTER_TYPE(ProductTextComponent, engine::Behaviour);
ENGINE_REGISTER_TYPE(ProductLabelTextComponent, ProductTextComponent);

namespace {

// Product descriptions use the product id, amounts use both ids, and the other lookups use the
// transaction id alone. None yields an empty string.
std::string ValueOf(IProductInfoDelegate& products, ProductInfoOperation operation, const std::string& productId,
                    const std::string& transactionId) {
  switch (operation) {
    case ProductInfoOperation::GetPrice: return products.GetPrice(transactionId);
    case ProductInfoOperation::GetTransactionDescription: return products.GetTransactionDescription(transactionId);
    case ProductInfoOperation::GetProductDescription: return products.GetProductDescription(productId);
    case ProductInfoOperation::GetAmount: return products.GetAmount(productId, transactionId);
    case ProductInfoOperation::GetUndiscountedPrice: return products.GetUndiscountedPrice(transactionId);
    case ProductInfoOperation::GetDiscountPercentage: return products.GetDiscountPercentage(transactionId);
    case ProductInfoOperation::None: break;
  }
  return {};
}

}  // namespace

void ProductTextComponent::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("onEnable", onEnable);
  v.Field("originalString", originalString);
  v.Field("localizeString", localizeString);
  v.Field("productId", productId);
  v.Field("transactionId", transactionId);
  v.Field("operation", operation);
}

void ProductTextComponent::OnEnable() {
  // With the flag off, enabling shows nothing new until someone calls ReloadComponent.
  if (onEnable) ReloadComponent();
}

void ProductTextComponent::ReloadComponent() {
  PromoManager* manager = PromoManager::Instance();
  ILocalizationDelegate* texts = manager != nullptr ? manager->LocalizationDelegate() : nullptr;
  IProductInfoDelegate* products = manager != nullptr ? manager->ProductInfoDelegate() : nullptr;
  // Both delegates are needed even for a plain sentence, because ReplaceString belongs to the
  // localization one. Leaving here keeps the old text and isReady as they were.
  if (texts == nullptr || products == nullptr) return;
  const std::string sentence = LocalizeString() ? texts->GetLocalizedString(OriginalString()) : OriginalString();
  const std::string value = ValueOf(*products, operation, productId, transactionId);
  // An empty answer shows nothing rather than a sentence with a hole.
  SetComponentText(sentence.empty() || value.empty() ? value : texts->ReplaceString(sentence, {value}));
  // Set even when the value came back empty: ready means a reload ran to its end, not that text is
  // visible.
  isReady = true;
}

void ProductLabelTextComponent::SetComponentText(const std::string& localizedText) {
  // An object without a Text label is tolerated; the text is dropped.
  if (auto* label = GetComponent<engine::ui::Text>()) label->SetText(localizedText);
}

}  // namespace Quillon::PromoSystem
