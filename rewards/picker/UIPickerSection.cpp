/*
 * Shows a long product list through a small pool of row objects. Create comes first and measures
 * the row, header and total height; OnInstantiate then builds one row per call, filling the active
 * list and after it the waiting list. OnScroll turns the visible range into row indices, parks
 * rows that left it and refills waiting rows for those that entered. A tap goes to the page, which
 * owns the selection, and the cells read their mark back from it in OnUpdateData.
 */
#include "rewards/picker/UIPickerSection.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "core/GameUtils.h"
#include "core/TextPlaceholders.h"
#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Template.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "customization/panels/UIGenericItem.h"
#include "rewards/picker/PickerScrollItems.h"
#include "ui/shell/LocalizedText.h"

ENGINE_REGISTER_TYPE(UIPickerSection, UIScrollableUpdateableArea);

namespace {

using Quillon::Core::ReplacedAll;

// The size a template declares on its root rectangle.
engine::Vector2 RootSize(const engine::Template& source) {
  // The const reference keeps the copy returned by value() alive for the loop. A RectTransform
  // without a sizeDelta of two numbers is passed over, and if none fits the size is zero.
  const nlohmann::json& components = source.data().value("components", nlohmann::json::array());
  for (const nlohmann::json& component : components) {
    if (component.value("type", std::string()) != "RectTransform") continue;
    const nlohmann::json size = component.value("fields", nlohmann::json::object()).value("sizeDelta", nlohmann::json());
    if (size.is_array() && size.size() == 2 && size[0].is_number() && size[1].is_number())
      return {size[0].get<float>(), size[1].get<float>()};
  }
  return {0.0f, 0.0f};
}

}  // namespace

void UIPickerSection::Fields(engine::FieldVisitor& v) {
  UIScrollableUpdateableArea::Fields(v);
  v.Field("myTransform", myTransform);
  v.Field("headerTransform", headerTransform);
  v.Field("headerTf", headerTf);
  v.Field("rowTemplate", rowTemplate);
}

void UIPickerSection::Create(const std::vector<UIRewardPickerPage::PickerItemData>& items, UIRewardPickerPage* page,
                             int32_t xCount, engine::GameObject* poolingContainer, bool withHeader,
                             const std::string& headerKey) {
  instantiatedRowCount = 0;
  // OnScroll's upper index is at least 1, so -1 here cannot match it and the first scroll does a
  // full pass.
  oldFromIndex = oldToIndex = -1;
  SetWaitingContainer(poolingContainer);
  useHeader = withHeader;
  dataList = items;
  pickerPageRef = engine::Ref<UIRewardPickerPage>(page);
  itemCount = static_cast<int32_t>(dataList.size());
  rowCount = RowCountOf(itemCount);
  if (!useHeader && headerTransform) headerTransform->gameObject()->SetActive(false);
  // Measured even for a hidden header; HeaderOffset decides whether the height counts.
  headerHeight = headerTransform ? headerTransform->rect().height : 0.0f;
  // A null template is what makes OnInstantiate finish at once, so a section without one builds no
  // rows.
  rowTemplate_ = rowTemplate.empty() ? nullptr : engine::Template::Load(rowTemplate);
  if (!rowTemplate_) engine::Debug::LogError("[UIPickerSection] no row template '" + rowTemplate + "': the section stays empty");
  oneRowSize = rowTemplate_ ? RootSize(*rowTemplate_) : engine::Vector2{0.0f, 0.0f};
  engine::ui::RectTransform* own = myTransform ? myTransform.get() : GetComponent<engine::ui::RectTransform>();
  // Needs the row count, row size and header height set above. Three rows of 100 under a header of
  // 50 make 350; the width is kept.
  if (own != nullptr) own->SetSizeDelta({own->sizeDelta().x, oneRowSize.y * static_cast<float>(rowCount) + HeaderOffset()});
  // Set also when hidden.
  std::string header = UIDynamic::LocalizedText(headerKey) + ":";
  header = ReplacedAll(std::move(header), "$", std::to_string(xCount));
  if (headerTf) headerTf->SetText(header);
}

void UIPickerSection::PlaceRow(PickerScrollItems* row, int32_t index) {
  row->index = index;
  if (auto* rect = row->GetComponent<engine::ui::RectTransform>()) rect->SetAnchoredPosition({0.0f, RowYPosition(index)});
}

// Ignores the phase and goes by instantiatedRowCount. It returns true when there is nothing more
// to build: with 6 rows, five calls fill the active list, the sixth parks one and the seventh
// returns true; with 8 or more, the eighth call does.
bool UIPickerSection::OnInstantiate(int32_t /*phase*/) {
  if (instantiatedRowCount >= rowCount || !rowTemplate_) return true;
  const int32_t r = instantiatedRowCount;
  const int32_t n = CellsPerRow();
  engine::GameObject* created = engine::Instantiate(rowTemplate_, gameObject());
  PickerScrollItems* row = created != nullptr ? created->GetComponent<PickerScrollItems>() : nullptr;
  if (row == nullptr) {
    if (created != nullptr) engine::Object::DestroyImmediate(created);
    engine::Debug::LogError("[UIPickerSection] row template '" + rowTemplate + "' has no PickerScrollItems");
    // Dropping the template stops later calls from trying the same broken row again.
    rowTemplate_.reset();
    return true;
  }
  PlaceRow(row, r);
  // The second test ends a short last row: with 5 items and 2 cells a row, row 2 takes item 4 and
  // stops before 5.
  for (int32_t s = 0; s < n && r * n + s < itemCount; ++s) {
    const UIRewardPickerPage::PickerItemData& item = dataList[static_cast<size_t>(r * n + s)];
    AddItem(item.id, item.cellTemplate, item.xValue, row, s);
  }
  if (r < maxActiveRows) {
    created->SetActive(true);
    instantiatedRows.emplace_back(row);
  } else {
    Park(row);
  }
  instantiatedRowCount = r + 1;
  return r == maxActiveRows + maxWaitingRows - 1;
}

void UIPickerSection::AddItem(int32_t id, const std::shared_ptr<engine::Template>& cellTemplate, int32_t xCount,
                              PickerScrollItems* psi, int32_t internalIndex) {
  if (psi == nullptr) return;
  engine::GameObject* created = cellTemplate ? engine::Instantiate(cellTemplate, gameObject()) : nullptr;
  UIGenericItem* cell = created != nullptr ? created->GetComponent<UIGenericItem>() : nullptr;
  if (cell == nullptr) {
    if (created != nullptr) engine::Object::DestroyImmediate(created);
    engine::Debug::LogError("[UIPickerSection] no picker cell for product " + std::to_string(id));
    return;
  }
  UIRewardPickerPage* page = pickerPageRef.get();
  cell->SetupById(id, page != nullptr && page->IsSelected(id), xCount);
  // Subscribed once, when the cell is made; ChangeItem reuses the cell without adding a second
  // listener, which would handle each tap twice. The listener holds a bare pointer to this
  // section, so the cell must not report taps after the section is gone.
  cell->OnItemClickedListeners.Subscribe([this](UIGenericItem* tapped) { OnItemClickedEvent(tapped); });
  psi->AddItem(cell, internalIndex);
  created->SetActive(true);
}

// Refills one slot of a recycled row. The slot can be empty if the row was first built as a short
// last row, and then a cell is made; otherwise the existing cell takes the new product and
// cellTemplate is not used.
void UIPickerSection::ChangeItem(int32_t id, const std::shared_ptr<engine::Template>& cellTemplate, int32_t xValue,
                                 PickerScrollItems* row, int32_t i) {
  UIGenericItem* cell = row->GetGenericItemAt(i);
  if (cell == nullptr) {
    AddItem(id, cellTemplate, xValue, row, i);
    return;
  }
  UIRewardPickerPage* page = pickerPageRef.get();
  cell->SetupById(id, page != nullptr && page->IsSelected(id), xValue);
  // The cell may have been switched off by DisableItem while its row stood at the end of the list.
  cell->gameObject()->SetActive(true);
  OnCellChanged(cell, id);
}

void UIPickerSection::Park(PickerScrollItems* row) {
  engine::GameObject* container = WaitingContainer();
  // Without a waiting container the row stays under the section itself, merely inactive.
  row->transform()->SetParent(container != nullptr ? container->transform() : transform(), false);
  row->gameObject()->SetActive(false);
  waitingRows.emplace_back(row);
}

void UIPickerSection::RemoveFromActive(PickerScrollItems* row) {
  if (instantiatedRows.empty() || row == nullptr) return;
  auto at = std::find_if(instantiatedRows.begin(), instantiatedRows.end(),
                         [row](const engine::Ref<PickerScrollItems>& r) { return r.get() == row; });
  // A row that is not active is left alone, so it cannot enter the waiting list twice.
  if (at == instantiatedRows.end()) return;
  instantiatedRows.erase(at);
  row->index = -1;
  Park(row);
}

void UIPickerSection::RemoveFromActive(int32_t index) {
  for (const engine::Ref<PickerScrollItems>& row : instantiatedRows)
    if (row && row->index == index) {
      RemoveFromActive(row.get());
      // Leaves the loop at once, because the call above erased from the list being walked.
      return;
    }
}

void UIPickerSection::AddToActive(int32_t index) {
  // No row left: this one stays out of view.
  if (waitingRows.empty()) return;
  // Takes the row that has waited longest.
  PickerScrollItems* row = waitingRows.front().get();
  waitingRows.erase(waitingRows.begin());
  if (row == nullptr) return;
  // Undoes the move made by Park; the position set next is meant relative to the section.
  row->transform()->SetParent(transform(), false);
  PlaceRow(row, index);
  const int32_t n = CellsPerRow();
  for (int32_t s = 0; s < n; ++s) {
    if (index * n + s < itemCount) {
      const UIRewardPickerPage::PickerItemData& item = dataList[static_cast<size_t>(index * n + s)];
      ChangeItem(item.id, item.cellTemplate, item.xValue, row, s);
    } else {
      // Past the end of the list the cell still holds an older product, so it is hidden.
      row->DisableItem(s);
    }
  }
  row->gameObject()->SetActive(true);
  instantiatedRows.emplace_back(row);
}

int32_t UIPickerSection::RowIndexFromPosition(float pos) const {
  // A section without a usable row height would otherwise divide by zero.
  if (oneRowSize.y <= 0.0f) return 0;
  // Rounds up, and OnScroll widens the result by one row on each side. With rows of 100 and a
  // header of 50, position 260 gives 2.1 and so 3.
  const auto index = static_cast<int32_t>(std::ceil((pos - HeaderOffset()) / oneRowSize.y));
  return std::clamp(index, 0, rowCount);
}

float UIPickerSection::RowYPosition(int32_t index) const {
  // Negative because rows run downwards: index 2 with rows of 100 and a header of 50 sits at -250.
  return -(oneRowSize.y * static_cast<float>(index) + HeaderOffset());
}

void UIPickerSection::SortRows() {
  // Must come before the sort, whose comparison reads index through each reference.
  std::erase_if(instantiatedRows, [](const engine::Ref<PickerScrollItems>& row) { return !row; });
  std::stable_sort(instantiatedRows.begin(), instantiatedRows.end(),
                   [](const engine::Ref<PickerScrollItems>& a, const engine::Ref<PickerScrollItems>& b) {
                     return a->index < b->index;
                   });
  // Rows draw in list order.
  for (const engine::Ref<PickerScrollItems>& row : instantiatedRows) row->transform()->SetAsLastSibling();
}

// With rows of 100, no header and a view from 150 to 450, the window is ceil(1.5) - 1 = 1 to
// ceil(4.5) + 1 = 6.
void UIPickerSection::OnScroll(float from, float to) {
  const int32_t lo = RowIndexFromPosition(from) - 1;
  const int32_t hi = RowIndexFromPosition(to) + 1;
  if (lo == oldFromIndex && hi == oldToIndex) {
    SortRows();
    return;
  }
  oldFromIndex = lo;
  oldToIndex = hi;
  // Collected first, since RemoveFromActive erases from instantiatedRows and would upset a loop
  // over it.
  std::vector<PickerScrollItems*> leaving;
  for (const engine::Ref<PickerScrollItems>& row : instantiatedRows)
    if (row && (row->index < lo || row->index > hi)) leaving.push_back(row.get());
  // Rows leave before others enter, so the ones just parked can be used again by AddToActive in
  // the same pass.
  for (PickerScrollItems* row : leaving) RemoveFromActive(row);
  for (int32_t i = lo; i <= hi; ++i) {
    // The widened window can reach from -1 to rowCount + 1, beyond the real rows at both ends.
    if (i < 0 || i >= rowCount) continue;
    const bool shown = std::any_of(instantiatedRows.begin(), instantiatedRows.end(),
                                   [i](const engine::Ref<PickerScrollItems>& row) { return row && row->index == i; });
    if (!shown) AddToActive(i);
  }
  SortRows();
}

// Waiting rows are left out: AddToActive sets their cells up from the page's selection when they
// return.
void UIPickerSection::OnUpdateData() {
  UIRewardPickerPage* page = pickerPageRef.get();
  for (const engine::Ref<PickerScrollItems>& row : instantiatedRows) {
    if (!row) continue;
    for (const engine::Ref<UIGenericItem>& slot : row->GetGenericItems()) {
      UIGenericItem* cell = slot.get();
      if (cell == nullptr) continue;
      const bool selected = page != nullptr && page->IsSelected(cell->ItemId());
      // Feedback is set on a change alone, while the bundle data is refreshed every time.
      if (selected != cell->IsSelected()) cell->SetSelectFeedback(selected);
      cell->RefreshBundleData();
    }
  }
}

void UIPickerSection::OnItemClickedEvent(UIGenericItem* item) {
  UIRewardPickerPage* page = pickerPageRef.get();
  if (page == nullptr || item == nullptr) return;
  // The page handles the tap before the refresh is requested, because OnUpdateData reads the
  // selection back from the page.
  page->OnItemClicked(item);
  page->RequestSectionsUpdateData();
}

void UIPickerSection::OnDestroy() {
  // Runs again as the engine's own destroy hook: by then both lists are empty.
  for (const engine::Ref<PickerScrollItems>& row : instantiatedRows) {
    if (!row) continue;
    // Cells are told first, while they still exist; the next lines destroy them and the row.
    row->OnWillDestroy();
    GameUtils::DestroyChildrenRecursive(row->transform(), true);
    engine::Object::Destroy(row->gameObject());
  }
  instantiatedRows.clear();
  for (const engine::Ref<PickerScrollItems>& row : waitingRows) {
    if (!row) continue;
    row->OnWillDestroy();
    engine::Object::Destroy(row->gameObject());
  }
  waitingRows.clear();
}
