/*
 * Builds the purchase-complete screen and fills it with one copied row per product of a
 * transaction. PurchaseCompleteSettings creates the screen from a template, finds the manager
 * inside it and hands over the transaction id. The manager then asks the product delegate for the
 * ids, copies its row once per id and gives each copy's components their product before reloading
 * them. The exit message destroys the object that purchaseCompleteObject refers to.
 */
#include "promotions/engine/PurchaseCompleteManager.h"

#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Messages.h"
#include "engine/Template.h"
#include "engine/TypeRegistry.h"
#include "promotions/PromoManager.h"
#include "promotions/engine/AssetComponent.h"
#include "promotions/engine/IOfferDependent.h"
#include "promotions/engine/PromoDelegates.h"

namespace Quillon::PromoSystem {

ENGINE_REGISTER_TYPE(PurchaseCompleteManager, engine::Behaviour);

void PurchaseCompleteManager::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("purchaseCompleteObject", purchaseCompleteObject);
  v.Field("productLayoutTemplate", productLayoutTemplate);
  v.Field("productLayoutsParent", productLayoutsParent);
}

const engine::MessageTable& PurchaseCompleteManager::Messages() const {
  static const engine::MessageTable table(
      engine::MonoBehaviour::Messages(),
      {engine::Message("OnExitButtonClick", &PurchaseCompleteManager::OnExitButtonClick)});
  return table;
}

void PurchaseCompleteManager::InstantiateProductsLayouts(const std::string& transactionId) {
  PromoManager* manager = PromoManager::Instance();
  IProductInfoDelegate* products = manager != nullptr ? manager->ProductInfoDelegate() : nullptr;
  const auto ids = products != nullptr ? products->GetTransactionProductIds(transactionId) : std::nullopt;
  engine::GameObject* row = productLayoutTemplate.get();
  // Hidden before the ids are checked, so a transaction with no known products shows no blank row
  // either.
  if (row != nullptr) row->SetActive(false);
  if (!ids || row == nullptr) return;
  engine::GameObject* parent = productLayoutsParent ? productLayoutsParent->gameObject() : nullptr;
  for (const std::string& productId : *ids) {
    engine::GameObject* made = engine::Instantiate(*row, parent);
    if (made == nullptr) continue;
    for (IReloadableComponent* part : made->GetComponentsInChildren<IReloadableComponent>(true)) {
      // Ids go in before the reload, because ReloadComponent takes no argument and works from what
      // the part holds. A part that is both kinds counts as a product component, as that test
      // comes first.
      if (auto* product = dynamic_cast<IProductComponent*>(part)) {
        product->SetProductId(productId);
        product->SetTransactionId(transactionId);
        product->ReloadComponent();
      } else if (auto* asset = dynamic_cast<AssetComponent*>(part)) {
        asset->SetAssetName(productId);
        asset->ReloadComponent();
      }
    }
    made->SetActive(true);
  }
}

void PurchaseCompleteManager::OnExitButtonClick() {
  if (engine::GameObject* screen = purchaseCompleteObject.get()) engine::Destroy(screen);
}

engine::GameObject* PurchaseCompleteSettings::InstantiatePurchaseComplete(
    const std::string& transactionId, const std::shared_ptr<engine::Template>& screenTemplate) {
  engine::GameObject* made = screenTemplate ? engine::Instantiate(screenTemplate) : nullptr;
  if (made == nullptr) return nullptr;
  // A screen without a manager is still returned, just with no rows filled in.
  if (auto* screen = made->GetComponentInChildren<PurchaseCompleteManager>(true))
    screen->InstantiateProductsLayouts(transactionId);
  return made;
}

}  // namespace Quillon::PromoSystem
