#pragma once
// The engine's purchase-complete screen: one row per product of a finished
// transaction, each row's product texts and pictures loaded for its product.

#include <memory>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace engine {
class GameObject;
class Template;
class Transform;
}  // namespace engine

namespace Quillon::PromoSystem {

class PurchaseCompleteManager : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::GameObject> purchaseCompleteObject;
  // A row kept in the screen; it is hidden and copied per product.
  engine::Ref<engine::GameObject> productLayoutTemplate;
  engine::Ref<engine::Transform> productLayoutsParent;

  virtual void InstantiateProductsLayouts(const std::string& transactionId);
  void OnExitButtonClick();
  void Fields(engine::FieldVisitor& v) override;
  const engine::MessageTable& Messages() const override;
};

// How a game brings up the purchase-complete screen.
class PurchaseCompleteSettings {
 public:
  virtual ~PurchaseCompleteSettings() = default;
  virtual void LoadPurchaseComplete(const std::string& transactionId) = 0;
  // A new instance of the template with the transaction's rows; null without one.
  engine::GameObject* InstantiatePurchaseComplete(const std::string& transactionId,
                                                  const std::shared_ptr<engine::Template>& screenTemplate);
};

}  // namespace Quillon::PromoSystem
