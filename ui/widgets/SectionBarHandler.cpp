/*
 * Collects the tabs below the bar and routes selection and enabling to them by name or by index.
 * Initialize must run first: it fills the list that selection walks and the dictionary used for
 * lookups by name. Selecting walks the whole list, so the old tab is released in the same pass
 * that marks the new one.
 */
#include "ui/widgets/SectionBarHandler.h"

#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "ui/widgets/SectionBarItem.h"

void SectionBarHandler::Initialize() {
  sectionList.clear();
  sectionDict.clear();
  for (SectionBarItem* item : GetComponentsInChildren<SectionBarItem>(false)) {
    const int32_t index = static_cast<int32_t>(sectionList.size());
    sectionList.emplace_back(item);
    // If two tabs share a name, the later one in hierarchy order is kept here, while the list
    // holds both.
    sectionDict[item->gameObject()->name()] = item;
    item->Setup(index);
  }
}

SectionBarItem* SectionBarHandler::GetSectionItemByName(const std::string& name) const {
  const auto found = sectionDict.find(name);
  return found != sectionDict.end() ? found->second.get() : nullptr;
}

SectionBarItem* SectionBarHandler::GetSectionItemByIndex(int32_t index) const {
  return index >= 0 && index < itemsCount() ? sectionList[static_cast<size_t>(index)].get() : nullptr;
}

void SectionBarHandler::SetSelectedByName(const std::string& name) {
  current_ = nullptr;
  for (const engine::Ref<SectionBarItem>& ref : sectionList) {
    SectionBarItem* item = ref.get();
    if (item == nullptr) continue;
    if (item->gameObject()->name() == name) {
      item->SetSelected(true);
      current_ = item;
    } else if (item->currentState == SectionBarItem::SectionBarItemState::Selected) {
      // Only a selected tab is released, because SetSelected(false) would enable a disabled one.
      item->SetSelected(false);
    }
  }
}

// An index outside the list, such as -1, matches no tab and so clears the selection.
void SectionBarHandler::SetSelectedByIndex(int32_t index) {
  current_ = nullptr;
  for (int32_t i = 0; i < itemsCount(); ++i) {
    SectionBarItem* item = sectionList[static_cast<size_t>(i)].get();
    if (item == nullptr) continue;
    if (i == index) {
      item->SetSelected(true);
      current_ = item;
    } else if (item->currentState == SectionBarItem::SectionBarItemState::Selected) {
      item->SetSelected(false);
    }
  }
}

void SectionBarHandler::SetEnabledByName(const std::string& name, bool enabled) {
  if (SectionBarItem* item = GetSectionItemByName(name)) item->SetEnabled(enabled);
}

void SectionBarHandler::SetEnabledByIndex(int32_t index, bool enabled) {
  if (SectionBarItem* item = GetSectionItemByIndex(index)) item->SetEnabled(enabled);
}

ENGINE_REGISTER_TYPE(SectionBarHandler, engine::Component);
