#pragma once
// A tutorial item on a button: the button's own click calls run only while
// the item is usable; a locked one plays its locked feedback instead.

#include <vector>

#include "engine/Ref.h"
#include "engine/ui/UIEvent.h"
#include "match_ui/tutorial/TutorialItem.h"

namespace engine::ui {
class Button;
}  // namespace engine::ui

class TutorialButton : public TutorialItem {
 public:
  engine::Ref<engine::ui::Button> myButton;
  // The calls the button had in its scene data.
  std::vector<engine::ui::PersistentCall> clickFoward;

  void Awake() override;
  void OnClick();
};
