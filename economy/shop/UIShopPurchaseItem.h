#pragma once
// A product cell of a shop section. Sections create one per product and give
// it its product again at every refresh.

#include <memory>
#include <string>

#include "config/records/ProductData.h"
#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace engine::ui {
class Text;
}  // namespace engine::ui

class UIShopPurchaseItem : public engine::MonoBehaviour {
 public:
  const ProductData& currentData() const { return currentData_; }

  virtual void Setup(const ProductData& purchase) = 0;
  // Only the daily offers animate their cells; the others stay as they are.
  virtual void AnimateEntrance(float /*delay*/) {}
  virtual void GetReadyForAnimation() {}
  virtual void AssertNoAnimation() {}

 protected:
  ProductData currentData_;
};

// The product's id and price as plain text: the cell of a section with no cell of its own.
class UIShopDefaultItem : public UIShopPurchaseItem {
 public:
  engine::Ref<engine::ui::Text> tfProductName, tfProductPrice;

  void Fields(engine::FieldVisitor& v) override;
  void Setup(const ProductData& purchase) override;
};

// Content this version cannot show asks for an update instead.
class UIShopUpgradeItem : public UIShopPurchaseItem {
 public:
  engine::Ref<engine::ui::Text> tfTitle, tfDescription;

  void Fields(engine::FieldVisitor& v) override;
  void Setup(const ProductData& purchase) override;
};
