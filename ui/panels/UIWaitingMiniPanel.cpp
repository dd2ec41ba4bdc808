#include "ui/panels/UIWaitingMiniPanel.h"

#include <algorithm>

#include "engine/TypeRegistry.h"

void UIWaitingMiniPanel::Show(const std::string& msg, int32_t priority) {
  auto it = std::find_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.text == msg; });
  if (it != entries.end()) {
    it->priority = priority;
  } else {
    entries.push_back({msg, priority});
  }
  std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.priority > b.priority; });
  OnShow();
}

void UIWaitingMiniPanel::Hide() {
  entries.clear();
  OnHide();
}

void UIWaitingMiniPanel::Hide(const std::string& msg) {
  entries.erase(std::remove_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.text == msg; }),
                entries.end());
  if (entries.empty()) OnHide();
}

std::vector<std::string> UIWaitingMiniPanel::Texts() const {
  std::vector<std::string> out;
  for (const auto& e : entries) out.push_back(e.text);
  return out;
}

ENGINE_REGISTER_TYPE(UIWaitingMiniPanel, UIScenePanel);
