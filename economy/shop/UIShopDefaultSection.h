#pragma once
// A shop section: its title, an optional description and a grid of product
// cells, created one per scroller step so a long shop spreads over frames.

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/math/Vector2.h"
#include "ui/widgets/UIScrollableArea.h"

namespace engine {
class Template;
}  // namespace engine
namespace engine::ui {
class Canvas;
class RectTransform;
class Text;
}  // namespace engine::ui
class ShopSectionData;
class UIShopPurchaseItem;

class UIShopDefaultSection : public UIScrollableArea {
 public:
  engine::Ref<engine::ui::RectTransform> titleRect, footerRect, childContainer;
  engine::Ref<engine::ui::Text> tfSectionName, tfSectionDescription;
  float descriptionExtraHeight = 10.0f;
  engine::Vector2 spacing{10.0f, 10.0f};
  int32_t maxCols = 3;
  engine::Vector2 elementSize{0.0f, 0.0f};

  // Told the section's id once at creation.
  engine::Event<const std::string&> setupAction;

  const std::shared_ptr<ShopSectionData>& MyData() const { return myData_; }
  const std::vector<engine::Ref<UIShopPurchaseItem>>& Cells() const { return cells_; }

  // Where cell `phase` stands: three columns centred on the container, rows downwards.
  static engine::Vector2 CellPosition(int32_t phase, engine::Vector2 elementSize, engine::Vector2 spacing);
  // The cell size a template declares on its root rectangle.
  static engine::Vector2 TemplateSize(const engine::Template& cell);
  // Height of a section of `count` cells in rows of `maxCols`.
  static float SectionHeight(int32_t count, int32_t maxCols, float titleHeight, float footerHeight,
                             engine::Vector2 elementSize, engine::Vector2 spacing);

  void Fields(engine::FieldVisitor& v) override;
  void OnCreate(const std::any& data, UIRuvivaScroller* scroller, const std::string& extraData) override;
  void OnRefreshData(const std::any& data) override;
  bool OnInstantiate(int32_t phase) override;
  bool OnShow(int32_t phase) override;
  void OnHide() override;
  void OnDestroy() override;
  void OnScroll(float /*from*/, float /*to*/) override {}
  void SetupSectionDescription(bool evaluateExtraHeight);

 protected:
  // Cells a section places before its products (the daily offers' free cells).
  virtual int32_t LeadingCells() const { return 0; }
  void SetCanvasEnabled(bool enabled);

 private:
  void CreateCell(int32_t index);

  std::shared_ptr<ShopSectionData> myData_;
  std::shared_ptr<engine::Template> itemTemplate_;
  std::vector<engine::Ref<UIShopPurchaseItem>> cells_;
};
