/*
 * Keeps the chosen gender in the animator's "IsMale" flag alone, so every change sets the flag and
 * IsMale reads it back.
 */
#include "customization/page/BtGenderToggle.h"

#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "engine/animation/Animator.h"

void BtGenderToggle::Awake() {
  myAnimator = GetComponent<engine::Animator>();
  if (engine::Animator* animator = myAnimator.get()) animator->SetBool("IsMale", true);
}

void BtGenderToggle::SetMale(bool animate) {
  engine::Animator* animator = myAnimator.get();
  if (animator == nullptr) return;
  animator->SetBool("IsMale", true);
  // The flag is set before the jump as well, because the state played here does not change what
  // IsMale answers.
  if (!animate) animator->Play("Male", 0, 0.0f);
}

void BtGenderToggle::SetFemale(bool animate) {
  engine::Animator* animator = myAnimator.get();
  if (animator == nullptr) return;
  animator->SetBool("IsMale", false);
  if (!animate) animator->Play("Female", 0, 0.0f);
}

bool BtGenderToggle::IsMale() const {
  const engine::Animator* animator = myAnimator.get();
  // Without an animator the answer is male, matching what Awake sets.
  return animator == nullptr || animator->GetBool("IsMale");
}

ENGINE_REGISTER_TYPE(BtGenderToggle, engine::Component);
