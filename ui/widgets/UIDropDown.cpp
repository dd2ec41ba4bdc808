/*
 * Runs a drop-down list: it gathers rows already placed under content, adds more from a template,
 * and keeps the chosen value, the label and the open state. Signal_OnDropDownClick toggles the
 * list, and Signal_OnItemClick takes a row's index, sets value and label and tells the listeners.
 * Methods that work on the rows call Initialize first, so they can be used before Awake has run.
 */
#include "ui/widgets/UIDropDown.h"

#include "engine/FieldVisitor.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "ui/widgets/UIDropDownItem.h"

namespace {

const char* const kItemPrefix = "dropDownItem";

engine::ui::RectTransform* RectOf(engine::Component* c) {
  return c != nullptr ? dynamic_cast<engine::ui::RectTransform*>(c->transform()) : nullptr;
}

}  // namespace

void UIDropDown::Awake() { Initialize(); }

// The list starts closed on each enabling; the state is set directly, so onDropDownOpened does not
// fire.
void UIDropDown::OnEnable() {
  isOpen = false;
  if (content) content->SetActive(false);
}

void UIDropDown::Initialize() {
  if (initialized) return;
  // Set before content is checked, so the scan is tried only once and content assigned later is
  // not searched.
  initialized = true;
  dropItemList.clear();
  if (!content) return;
  engine::Transform* t = content->transform();
  const int32_t children = t->childCount();
  // Rows are found by the number in their name, not by their order among the children. The first
  // missing number ends the scan: with 0, 1 and 3 present, only 0 and 1 are listed.
  for (int32_t n = 0; n < children; ++n) {
    const std::string wanted = kItemPrefix + std::to_string(n);
    engine::GameObject* found = nullptr;
    for (int32_t i = 0; i < children && found == nullptr; ++i) {
      engine::GameObject* child = t->GetChild(i)->gameObject();
      if (child->name() == wanted) found = child;
    }
    if (found == nullptr) break;
    if (auto* item = found->GetComponent<UIDropDownItem>()) dropItemList.emplace_back(item);
  }
}

UIDropDownItem* UIDropDown::AddItem(const std::string& text, const std::string& valueStr) {
  Initialize();
  if (!itemTemplate && !itemTemplateName.empty()) itemTemplate = engine::Template::Load(itemTemplateName);
  if (!itemTemplate || !content) return nullptr;
  engine::GameObject* go = engine::Instantiate(itemTemplate, content.get());
  if (go == nullptr) return nullptr;
  auto* item = go->GetComponent<UIDropDownItem>();
  // A copy without the item component cannot serve as a row, so it is removed at once instead of
  // staying under content.
  if (item == nullptr) {
    engine::Object::DestroyImmediate(go);
    return nullptr;
  }
  const int32_t n = ItemCount();
  go->SetName(kItemPrefix + std::to_string(n));
  // A negative itemHeight means not measured yet; the first row with a rect sets it for all later
  // ones.
  if (itemHeight < 0.0f) {
    if (auto* rect = RectOf(item)) itemHeight = rect->rect().height;
  }
  // Rows start one height down: at a height of 30, row 0 lies at -30 and row 2 at -90, and bg is
  // then 90 high.
  go->transform()->SetLocalPosition({0.0f, -itemHeight * static_cast<float>(n + 1), 0.0f});
  go->transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
  if (bg) bg->SetSizeWithCurrentAnchors(engine::ui::Axis::Vertical, itemHeight * static_cast<float>(n + 1));
  item->dropdown = this;
  item->idx = n;
  item->Setup(text, valueStr);
  item->SetSelected(false);
  dropItemList.emplace_back(item);
  return item;
}

// Only the rows go; value, the label and the height of bg stay as they were.
void UIDropDown::ClearItems() {
  Initialize();
  for (auto it = dropItemList.rbegin(); it != dropItemList.rend(); ++it) {
    if (*it) engine::Object::Destroy((*it)->gameObject());
  }
  dropItemList.clear();
}

UIDropDownItem* UIDropDown::GetItem(int32_t idx) {
  Initialize();
  if (idx < 0 || idx >= ItemCount()) return nullptr;
  return dropItemList[static_cast<size_t>(idx)].get();
}

int32_t UIDropDown::GetItemIdxByText(const std::string& text) {
  Initialize();
  for (int32_t i = 0; i < ItemCount(); ++i) {
    if (dropItemList[static_cast<size_t>(i)] && dropItemList[static_cast<size_t>(i)]->GetText() == text) return i;
  }
  return -1;
}

int32_t UIDropDown::GetValue() {
  Initialize();
  return value;
}

// The index is stored even when no row has it, and the label is then emptied. Listeners are not
// told; that happens only in Signal_OnItemClick.
void UIDropDown::SetValue(int32_t idx) {
  Initialize();
  value = idx;
  UIDropDownItem* item = GetItem(idx);
  if (tfLabel) tfLabel->SetText(item != nullptr ? item->GetText() : std::string());
}

// Clicks on a closed list are ignored. The event also fires when the same row is chosen again, and
// the list is not closed here.
void UIDropDown::Signal_OnItemClick(int32_t idx) {
  Initialize();
  if (!isOpen) return;
  SetValue(idx);
  onActualItemIdxChanged.Invoke(value);
}

void UIDropDown::Signal_OnDropDownClick() {
  Initialize();
  isOpen = !isOpen;
  if (content) content->SetActive(isOpen);
  if (isOpen) {
    if (autoFitContentSize) FitContentSize();
    UpdateSelected();
  }
  // Fired last, so listeners find the list already shown and fitted, or hidden.
  onDropDownOpened.Invoke(isOpen);
}

// Goes through the toggle so that listeners hear of the closing; a closed list is left alone.
void UIDropDown::Close() {
  if (isOpen) Signal_OnDropDownClick();
}

void UIDropDown::FitContentSize() {
  Initialize();
  engine::ui::RectTransform* own = RectOf(this);
  if (own == nullptr) return;
  const float width = own->rect().width;
  if (bg) bg->SetSizeWithCurrentAnchors(engine::ui::Axis::Horizontal, width);
  // RectOf accepts null, so entries without a row are passed over.
  for (const auto& item : dropItemList) {
    if (auto* rect = RectOf(item.get())) rect->SetSizeWithCurrentAnchors(engine::ui::Axis::Horizontal, width);
  }
}

void UIDropDown::UpdateSelected() {
  Initialize();
  for (const auto& item : dropItemList) {
    if (item) item->SetSelected(item->idx == value);
  }
}

void UIDropDown::Fields(engine::FieldVisitor& visitor) {
  engine::MonoBehaviour::Fields(visitor);
  visitor.Field("content", content);
  visitor.Field("bg", bg);
  visitor.Field("tfLabel", tfLabel);
  // Stored as a name under the key itemTemplate; AddItem loads the template from it when first
  // needed.
  visitor.Field("itemTemplate", itemTemplateName);
  visitor.Field("autoFitContentSize", autoFitContentSize);
}

// The table is built once and extends the base class's table; the strings are the names the two
// handlers are registered under.
const engine::MessageTable& UIDropDown::Messages() const {
  static const engine::MessageTable table(engine::MonoBehaviour::Messages(),
                                          {engine::Message("Signal_OnDropDownClick", &UIDropDown::Signal_OnDropDownClick),
                                           engine::Message("Signal_OnItemClick", &UIDropDown::Signal_OnItemClick)});
  return table;
}

ENGINE_REGISTER_TYPE(UIDropDown, engine::Component);
