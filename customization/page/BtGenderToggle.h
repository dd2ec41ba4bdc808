#pragma once
// The customise page's male/female button; its animator's "IsMale" drives the
// look, and an unanimated change jumps straight to the state.

#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace engine {
class Animator;
}  // namespace engine

class BtGenderToggle : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::Animator> myAnimator;

  void Awake() override;
  void SetMale(bool animate);
  void SetFemale(bool animate);
  bool IsMale() const;
};
