#pragma once
// The component on the root of a list row: filled with its record and index
// each time the row shows one. Row kinds override Setup; this one only
// switches the row's animator off.

#include <cstdint>
#include <memory>

#include "ui/widgets/IListItemData.h"
#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/animation/Animator.h"

class UIBaseItem : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::Animator> anim;
  bool animIsPlaying = true;
  bool isShowingFirstTime = false;

  virtual void Setup(const std::shared_ptr<IListItemData>& data, int32_t idx);
  // The row's enter animation, or the row at rest at once.
  void ShowEnterAnim();
  void DoNotShowEnterAnim();
  // An animator that reached its idle state rests the row.
  void Update() override;
  void Fields(engine::FieldVisitor& v) override;
};
