#pragma once
// The credits opened from the options: one scrolling rich text built from the
// configuration's credits ("main", then the special thanks under a header).

#include <cstdint>
#include <string>

#include "engine/Ref.h"
#include "ui/shell/UIDynamicPanel.h"

namespace engine::ui {
class Text;
class Scrollbar;
class RectTransform;
}  // namespace engine::ui

class UICredits : public UIDynamic::UIDynamicPanel {
 public:
  static int32_t pageEnterId();
  // The text the panel shows for these two credits values (empty: left out).
  static std::string BuildText(const std::string& main, const std::string& thanks);

  engine::Ref<engine::ui::Text> tfCredits;
  engine::Ref<engine::ui::Scrollbar> scrollBar;
  engine::Ref<engine::ui::RectTransform> scrollerContentRectTransform;
  bool checkIfEnterFinished = false;
  bool startRemoveMsgSent = false;

  void Fields(engine::FieldVisitor& v) override;
  const engine::MessageTable& Messages() const override;
  // Its own close: the element on top may be another one.
  void Signal_OnButtonClose() override;
  void Show() override;
  void ClosePopupInternal() override;
  void Update() override;
  void OnDisable() override;
};
