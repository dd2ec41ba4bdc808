#pragma once
// A bar of named tabs (SectionBarItem on the bar's object and its active
// descendants, in hierarchy order): at most one selected, any of them disabled.

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ref.h"

class SectionBarItem;

class SectionBarHandler : public engine::MonoBehaviour {
 public:
  std::vector<engine::Ref<SectionBarItem>> sectionList;
  std::unordered_map<std::string, engine::Ref<SectionBarItem>> sectionDict;

  void Initialize();
  int32_t itemsCount() const { return static_cast<int32_t>(sectionList.size()); }
  SectionBarItem* currentSelectedItem() const { return current_.get(); }
  SectionBarItem* GetSectionItemByName(const std::string& name) const;
  SectionBarItem* GetSectionItemByIndex(int32_t index) const;
  // No tab of that name: none stays selected.
  void SetSelectedByName(const std::string& name);
  void SetSelectedByIndex(int32_t index);
  void SetEnabledByName(const std::string& name, bool enabled);
  void SetEnabledByIndex(int32_t index, bool enabled);

 private:
  engine::Ref<SectionBarItem> current_;
};
