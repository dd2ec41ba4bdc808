/*
 * Builds a shop section from a ShopSectionData record and keeps its grid of product cells in step
 * with that record. OnCreate stores the record, finds the cell template and sets the section's
 * full height; OnInstantiate then makes one cell per phase until it returns true. Showing and
 * hiding just switch the canvas, so the cells survive both. OnRefreshData swaps the record and
 * reuses the cells by index, which works because cells_[i] belongs to purchases[i]; a null entry
 * holds the place where there is no cell.
 */
#include "economy/shop/UIShopDefaultSection.h"

#include <nlohmann/json.hpp>

#include "config/records/ProductData.h"
#include "config/records/ShopSectionData.h"
#include "economy/UIShopScrollerPage.h"
#include "economy/ZeviveDoVari.h"
#include "economy/shop/UIShopPurchaseItem.h"
#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Template.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "persistence/LocalizationManager.h"

ENGINE_REGISTER_TYPE(UIShopDefaultSection, UIScrollableArea);

namespace {

// An unset rect counts as zero height, so a section may go without a title or footer.
float Height(const engine::Ref<engine::ui::RectTransform>& rect) { return rect ? rect->sizeDelta().y : 0.0f; }

}  // namespace

// Reads the size from the template's data, so no cell has to be created to learn it. A missing or
// malformed sizeDelta fails the array and number checks, and the size falls back to 100 by 100.
engine::Vector2 UIShopDefaultSection::TemplateSize(const engine::Template& cell) {
  const nlohmann::json& components = cell.data().value("components", nlohmann::json::array());
  for (const nlohmann::json& component : components) {
    if (component.value("type", std::string()) != "RectTransform") continue;
    const nlohmann::json size = component.value("fields", nlohmann::json::object()).value("sizeDelta", nlohmann::json());
    if (size.is_array() && size.size() == 2 && size[0].is_number() && size[1].is_number())
      return {size[0].get<float>(), size[1].get<float>()};
  }
  return {100.0f, 100.0f};
}

// elementSize is not listed because OnCreate works it out from the template.
void UIShopDefaultSection::Fields(engine::FieldVisitor& v) {
  UIScrollableArea::Fields(v);
  v.Field("titleRect", titleRect);
  v.Field("footerRect", footerRect);
  v.Field("childContainer", childContainer);
  v.Field("tfSectionName", tfSectionName);
  v.Field("tfSectionDescription", tfSectionDescription);
  v.Field("descriptionExtraHeight", descriptionExtraHeight);
  v.Field("spacing", spacing);
  v.Field("maxCols", maxCols);
}

// With 200 by 300 cells and a gap of 10, phase 4 is column 1 of row 1: x is (1 - 1) * 210 = 0 and
// y is -(310 + 150) = -460. The half height puts the middle of row 0 half a cell below the
// container's origin. Steps are cut to whole numbers.
engine::Vector2 UIShopDefaultSection::CellPosition(int32_t phase, engine::Vector2 size, engine::Vector2 gap) {
  const int32_t column = phase % 3;
  const int32_t row = phase / 3;
  const auto w = static_cast<int32_t>(size.x + gap.x);
  const auto h = static_cast<int32_t>(size.y + gap.y);
  const auto half = static_cast<int32_t>(size.y * 0.5f);
  return {static_cast<float>((column - 1) * w), static_cast<float>(-(row * h + half))};
}

float UIShopDefaultSection::SectionHeight(int32_t count, int32_t cols, float titleHeight, float footerHeight,
                                          engine::Vector2 size, engine::Vector2 gap) {
  // A column count of zero or less becomes one, which avoids a division by zero.
  const int32_t perRow = cols > 0 ? cols : 1;
  // Rounds up, so a partly filled row gets its full height: 7 cells in threes give (7 + 2) / 3 = 3
  // rows, and 0 cells give 0.
  const int32_t rows = (count + perRow - 1) / perRow;
  return titleHeight + (size.y + gap.y) * static_cast<float>(rows) + footerHeight;
}

void UIShopDefaultSection::SetCanvasEnabled(bool enabled) {
  if (engine::ui::Canvas* canvas = LocalCanvas()) canvas->SetEnabled(enabled);
}

void UIShopDefaultSection::OnCreate(const std::any& data, UIRuvivaScroller* /*scroller*/, const std::string& /*extraData*/) {
  // The canvas stays off until OnShow, so cells made over several phases don't appear one by one.
  SetCanvasEnabled(false);
  // The pointer form of any_cast gives null on another type instead of throwing. The record may
  // also be a null pointer, hence the second test.
  const auto* section = std::any_cast<std::shared_ptr<ShopSectionData>>(&data);
  if (section == nullptr || !*section) {
    engine::Debug::LogError("Initialized with wrong data type!");
    return;
  }
  myData_ = *section;
  setupAction.Invoke(myData_->sectionID);
  if (tfSectionName) tfSectionName->SetText(LocalizationManager::Localized(myData_->sectionName));
  SetupSectionDescription(true);

  UIShopScrollerPage* page = GetComponentInParent<UIShopScrollerPage>(true);
  itemTemplate_ = page != nullptr ? page->GetPurchaseItemTemplate(myData_->itemTemplateName) : nullptr;
  // Must follow the template lookup and come before the height below, which is computed from it.
  elementSize = itemTemplate_ ? TemplateSize(*itemTemplate_) : engine::Vector2{0.0f, 0.0f};
  cells_.clear();

  if (auto* own = gameObject()->GetComponent<engine::ui::RectTransform>()) {
    // The height comes from the product count, as no cell exists yet at this point. Leading cells
    // count too, since they push the products further down the grid.
    own->SetSizeDelta({own->sizeDelta().x,
                       SectionHeight(static_cast<int32_t>(myData_->purchases.size()) + LeadingCells(), maxCols, Height(titleRect),
                                     Height(footerRect), elementSize, spacing)});
  }
}

// Picks a text only if both ids are filled in. Players who have not purchased get the AB test
// text, payers the standard one; "none" in the AB test id gives everybody the standard text, and
// "none" in both leaves the label as it is. Without a purchase manager the player counts as a
// non-payer.
void UIShopDefaultSection::SetupSectionDescription(bool evaluateExtraHeight) {
  if (!myData_ || !tfSectionDescription) return;
  std::string key;
  if (!myData_->sectionDescriptionIdAbTest.empty() && !myData_->sectionDescription.empty()) {
    const ZeviveDoVari* purchases = ZeviveDoVari::Instance();
    const bool payer = purchases != nullptr && purchases->UserIsPurchaser();
    if (myData_->sectionDescriptionIdAbTest != "none" && !payer) {
      key = myData_->sectionDescriptionIdAbTest;
    } else if (myData_->sectionDescription != "none") {
      key = myData_->sectionDescription;
    }
  }
  if (key.empty()) return;
  tfSectionDescription->SetText(LocalizationManager::Localized(key));
  // The shift is relative to the current position, so it is asked for at creation but not on
  // refresh; otherwise each refresh would move the grid down by another descriptionExtraHeight.
  if (evaluateExtraHeight && childContainer) {
    const engine::Vector2 at = childContainer->anchoredPosition();
    childContainer->SetAnchoredPosition({at.x, at.y - descriptionExtraHeight});
  }
}

// Expects `index` to equal cells_.size() and the product there to be non-null, since the new entry
// goes at the end and the product is dereferenced.
void UIShopDefaultSection::CreateCell(int32_t index) {
  // One entry per product, a null one where no cell could be made.
  cells_.emplace_back();
  if (!itemTemplate_) return;
  engine::GameObject* parent = childContainer ? childContainer->gameObject() : gameObject();
  engine::GameObject* created = engine::Instantiate(*itemTemplate_, parent);
  UIShopPurchaseItem* cell = created != nullptr ? created->GetComponent<UIShopPurchaseItem>() : nullptr;
  if (cell == nullptr) {
    // Removes the object just made, so a template without a purchase cell leaves nothing behind in
    // the container.
    if (created != nullptr) engine::Object::DestroyImmediate(created);
    engine::Debug::LogError("Shop item template " + itemTemplate_->name() + " has no purchase cell");
    return;
  }
  created->SetName(itemTemplate_->data().value("name", itemTemplate_->name()) + "_" + std::to_string(index));
  cell->Setup(*myData_->purchases[static_cast<size_t>(index)]);
  if (auto* rect = created->GetComponent<engine::ui::RectTransform>())
    rect->SetAnchoredPosition(CellPosition(index + LeadingCells(), elementSize, spacing));
  // Activated last, once the product and position are set.
  created->SetActive(true);
  cells_.back() = engine::Ref<UIShopPurchaseItem>(cell);
}

bool UIShopDefaultSection::OnInstantiate(int32_t phase) {
  if (!myData_) return true;
  const auto count = static_cast<int32_t>(myData_->purchases.size());
  // An empty section has no product 0 to show.
  if (phase >= count) return true;
  if (myData_->purchases[static_cast<size_t>(phase)]) {
    CreateCell(phase);
  } else {
    // The null entry keeps later cells at the same index as their products.
    cells_.emplace_back();
    engine::Debug::LogError("Shop section " + myData_->sectionID + " lists an empty product");
  }
  // True on the last product's own phase: with 4 products, phases 0 to 2 return false and phase 3
  // true.
  return phase >= count - 1;
}

bool UIShopDefaultSection::OnShow(int32_t /*phase*/) {
  SetCanvasEnabled(true);
  return true;
}

void UIShopDefaultSection::OnHide() { SetCanvasEnabled(false); }

void UIShopDefaultSection::OnDestroy() {
  for (engine::Ref<UIShopPurchaseItem>& cell : cells_)
    if (UIShopPurchaseItem* alive = cell.get()) engine::Object::Destroy(alive->gameObject());
  cells_.clear();
}

// Wrong data leaves the old record and cells untouched. Going from 5 products to 3 hides cells 3
// and 4; going from 5 to 7 makes cells 5 and 6.
void UIShopDefaultSection::OnRefreshData(const std::any& data) {
  const auto* section = std::any_cast<std::shared_ptr<ShopSectionData>>(&data);
  if (section == nullptr || !*section) {
    engine::Debug::LogError("Refreshed with wrong data type!");
    return;
  }
  myData_ = *section;
  if (tfSectionName) tfSectionName->SetText(LocalizationManager::Localized(myData_->sectionName));
  SetupSectionDescription(false);
  // A refresh may list fewer or more products than the cells made so far:
  // the surplus hides rather than show a product no longer offered, the
  // missing ones are made.
  const size_t count = myData_->purchases.size();
  for (size_t i = 0; i < cells_.size(); ++i) {
    UIShopPurchaseItem* cell = cells_[i].get();
    if (cell == nullptr) continue;
    const bool offered = i < count && myData_->purchases[i];
    // Also switches a cell back on if an earlier refresh hid it and its product is offered again.
    cell->gameObject()->SetActive(offered);
    if (offered) cell->Setup(*myData_->purchases[i]);
  }
  for (size_t i = cells_.size(); i < count; ++i) {
    if (myData_->purchases[i]) {
      CreateCell(static_cast<int32_t>(i));
    } else {
      cells_.emplace_back();
    }
  }
}
