#pragma once
// A shop section: its title and one row per product it lists. Until the
// product cells exist, a row is the product's name and price as text.

#include <any>
#include <memory>
#include <string>

#include "engine/Ref.h"
#include "ui/widgets/UIScrollableArea.h"

namespace engine {
class Transform;
}  // namespace engine
namespace engine::ui {
class Text;
}  // namespace engine::ui
class ShopSectionData;
class ProductData;

class UIShopDefaultSection : public UIScrollableArea {
 public:
  engine::Ref<engine::ui::Text> tfTitle;
  // Rows go under it, one text each.
  engine::Ref<engine::Transform> itemsContainer;
  float rowHeight = 60.0f;

  const std::shared_ptr<ShopSectionData>& Section() const { return section_; }
  // The text a product's row shows.
  static std::string RowText(const ProductData& product);

  void Fields(engine::FieldVisitor& v) override;
  void OnCreate(const std::any& data, UIRuvivaScroller* scroller, const std::string& extraData) override;
  void OnRefreshData(const std::any& data) override;
  bool OnInstantiate(int32_t phase) override;
  bool OnShow(int32_t /*phase*/) override { return true; }
  void OnHide() override {}
  void OnDestroy() override {}
  void OnScroll(float /*from*/, float /*to*/) override {}

 private:
  void Build();

  std::shared_ptr<ShopSectionData> section_;
};
