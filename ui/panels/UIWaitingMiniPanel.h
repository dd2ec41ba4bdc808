#pragma once
// The small waiting indicator: one line per reason, the highest priority in
// front; it stays up while any reason is left.

#include <cstdint>
#include <string>
#include <vector>

#include "ui/panels/UIScenePanel.h"

class UIWaitingMiniPanel : public UIScenePanel {
 public:
  void Show(const std::string& msg, int32_t priority);
  // Every reason.
  void Hide();
  void Hide(const std::string& msg);
  bool IsActive() const { return !entries.empty(); }
  // Highest priority first; equal priorities in the order they came.
  std::vector<std::string> Texts() const;

 private:
  struct Entry {
    std::string text;
    int32_t priority = 0;
  };
  std::vector<Entry> entries;
};
