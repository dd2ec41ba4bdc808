#pragma once
// One button of a section bar (the customise page's tabs): normal, selected
// or disabled, with the section it opens.

#include <cstdint>
#include <functional>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/ui/Selectable.h"

class SectionBarItem : public engine::MonoBehaviour {
 public:
  enum class SectionBarItemState : int32_t { Normal = 0, Selected = 1, Disabled = 2 };

  SectionBarItemState currentState = SectionBarItemState::Normal;
  int32_t sectionIndex = 0;
  engine::Ref<engine::ui::Button> btListener;

  virtual void Setup(int32_t index) { sectionIndex = index; }
  virtual void AddButtonCallback(std::function<void()> callback);
  // A disabled item is enabled first.
  virtual void SetSelected(bool selected);
  virtual void SetEnabled(bool enabled);

  void Fields(engine::FieldVisitor& v) override;
};
