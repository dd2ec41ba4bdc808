#pragma once
// What the picker's ball and generic sections share: the products laid out
// in rows of cells under an optional header, at most eight row objects
// however long the list (five in view, three waiting), rows recycled and
// refilled as the view scrolls. The kinds differ in cells per row, the row
// count, the header text and how a reused cell is marked.

#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/Ref.h"
#include "rewards/picker/UIRewardPickerPage.h"
#include "ui/widgets/UIScrollableArea.h"

namespace engine {
class GameObject;
class Template;
namespace ui {
class RectTransform;
class Text;
}  // namespace ui
}  // namespace engine
class PickerScrollItems;
class UIGenericItem;

class UIPickerSection : public UIScrollableUpdateableArea {
 public:
  static constexpr int32_t maxActiveRows = 5;
  static constexpr int32_t maxWaitingRows = 3;

  // ---- scene data ----
  engine::Ref<engine::ui::RectTransform> myTransform;
  engine::Ref<engine::ui::RectTransform> headerTransform;
  engine::Ref<engine::ui::Text> headerTf;
  // The row template; its root rectangle carries the row height.
  std::string rowTemplate;

  // ---- run time ----
  std::vector<UIRewardPickerPage::PickerItemData> dataList;
  engine::Ref<UIRewardPickerPage> pickerPageRef;
  int32_t itemCount = 0;
  int32_t rowCount = 0;
  int32_t instantiatedRowCount = 0;
  std::vector<engine::Ref<PickerScrollItems>> instantiatedRows;
  std::vector<engine::Ref<PickerScrollItems>> waitingRows;
  float headerHeight = 0.0f;
  engine::Vector2 oneRowSize{0.0f, 0.0f};
  int32_t oldFromIndex = -1;
  int32_t oldToIndex = -1;
  bool useHeader = false;

  void OnRefreshData(const std::any& /*data*/) override {}
  bool OnInstantiate(int32_t phase) override;
  bool OnShow(int32_t /*phase*/) override { return true; }
  void OnHide() override {}
  void OnDestroy() override;
  void OnScroll(float from, float to) override;
  using UIScrollableUpdateableArea::OnUpdateData;
  void OnUpdateData() override;

  void AddItem(int32_t id, const std::shared_ptr<engine::Template>& cellTemplate, int32_t xCount, PickerScrollItems* psi,
               int32_t internalIndex);
  void ChangeItem(int32_t id, const std::shared_ptr<engine::Template>& cellTemplate, int32_t xValue, PickerScrollItems* row,
                  int32_t i);
  void AddToActive(int32_t index);
  void RemoveFromActive(PickerScrollItems* row);
  void RemoveFromActive(int32_t index);
  void OnItemClickedEvent(UIGenericItem* item);
  int32_t RowIndexFromPosition(float pos) const;
  float RowYPosition(int32_t index) const;

  virtual int32_t CellsPerRow() const = 0;

  void Fields(engine::FieldVisitor& v) override;

 protected:
  // The shared part of OnCreate, once a kind has unpacked its data.
  void Create(const std::vector<UIRewardPickerPage::PickerItemData>& items, UIRewardPickerPage* page, int32_t xCount,
              engine::GameObject* poolingContainer, bool withHeader, const std::string& headerKey);
  virtual int32_t RowCountOf(int32_t items) const = 0;
  // A reused cell now shows another product.
  virtual void OnCellChanged(UIGenericItem* /*cell*/, int32_t /*id*/) {}
  virtual engine::GameObject* WaitingContainer() const = 0;
  virtual void SetWaitingContainer(engine::GameObject* container) = 0;
  float HeaderOffset() const { return useHeader ? headerHeight : 0.0f; }

 private:
  void PlaceRow(PickerScrollItems* row, int32_t index);
  void Park(PickerScrollItems* row);
  void SortRows();
  std::shared_ptr<engine::Template> rowTemplate_;
};
