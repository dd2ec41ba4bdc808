/*
 * Ties extra components to a character's customisation handler. Variants register with the handler
 * on their own object, and the animator variant picks a controller for the character once
 * initialisation finishes. The fixed restriction listens to a handler found through its parents
 * and switches renderers as editing starts and ends. Each takes its handler in Awake and gives up
 * its registration in OnDestroy.
 */
#include "customization/character/CharacterCustomVariant.h"

#include "customization/character/CharacterCustomizationHandler.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "engine/animation/Animator.h"
#include "engine/render/Renderer.h"

ENGINE_REGISTER_TYPE(CharacterCustomVariant, engine::Behaviour);
ENGINE_REGISTER_TYPE(AnimatorAvatarCustomVariant, CharacterCustomVariant);
ENGINE_REGISTER_TYPE(CustomizationObjectFixedRestriction, engine::Behaviour);

void CharacterCustomVariant::Awake() {
  myHandler = GetComponent<CharacterCustomizationHandler>();
  if (myHandler != nullptr) myHandler->AddCharacterCustomVariant(this);
}

// Without the removal the handler would keep a pointer to a destroyed variant.
void CharacterCustomVariant::OnDestroy() {
  if (myHandler != nullptr) myHandler->RemoveCharacterCustomVariant(this);
  myHandler = nullptr;
}

void AnimatorAvatarCustomVariant::AnimatorAvatar::Fields(engine::FieldVisitor& v) {
  v.Field("Character", Character);
  v.Field("Controller", Controller);
  v.Field("Avatar", Avatar);
}

void AnimatorAvatarCustomVariant::OnInitializationFinished(bool) {
  // The animator is looked up when none is held. A newly found one has had no entry applied, so
  // the remembered entry is cleared to keep the setup from being skipped.
  if (!myAnimator) {
    myAnimator = GetComponent<engine::Animator>();
    currentAnimationAvatar = nullptr;
  }
  if (myHandler != nullptr) SetUpAnimatorAvatar(myHandler->ThisCharacter);
}

// An exact entry wins wherever it stands in the list, hence two passes. The result points into
// AnimatorAvatars and is only valid while that list is unchanged.
const AnimatorAvatarCustomVariant::AnimatorAvatar* AnimatorAvatarCustomVariant::GetBestFit(CharacterFilterFlag flag) const {
  for (const AnimatorAvatar& entry : AnimatorAvatars)
    if (entry.Character == flag) return &entry;
  for (const AnimatorAvatar& entry : AnimatorAvatars)
    if (SharesCharacter(static_cast<int32_t>(entry.Character), flag)) return &entry;
  return nullptr;
}

void AnimatorAvatarCustomVariant::SetUpAnimatorAvatar(CharacterFilterFlag flag) {
  const AnimatorAvatar* best = GetBestFit(flag);
  // A repeated initialisation for the same entry stops here, so the animator is not bound again.
  if (best == nullptr || best == currentAnimationAvatar) return;
  currentAnimationAvatar = best;
  // Setting the controller binds the animator afresh.
  if (myAnimator && !best->Controller.empty()) myAnimator->SetController(best->Controller);
}

void AnimatorAvatarCustomVariant::Fields(engine::FieldVisitor& v) {
  CharacterCustomVariant::Fields(v);
  v.Field("AnimatorAvatars", AnimatorAvatars);
  v.Field("myAnimator", myAnimator);
}

void CustomizationObjectFixedRestriction::Awake() {
  myHandler = GetComponentInParent<CharacterCustomizationHandler>(true);
  if (myHandler == nullptr) return;
  editToken_ = myHandler->OnEqupEdit.Subscribe([this](CharacterCustomizationHandler*) { SetRenderers(true); });
  // At the end of a session the renderers are hidden if this object is itself active, and shown if
  // it is not.
  finalizedToken_ = myHandler->OnSessionFinalized.Subscribe(
      [this](CharacterCustomizationHandler*) { SetRenderers(!gameObject()->activeSelf()); });
}

// Both callbacks capture this object, so they must be gone before it is.
void CustomizationObjectFixedRestriction::OnDestroy() {
  if (myHandler != nullptr) {
    myHandler->OnEqupEdit.Unsubscribe(editToken_);
    myHandler->OnSessionFinalized.Unsubscribe(finalizedToken_);
  }
  myHandler = nullptr;
}

void CustomizationObjectFixedRestriction::SetRenderers(bool enabled) {
  for (auto& renderer : deactivateRenderers)
    if (renderer) renderer->SetEnabled(enabled);
}

void CustomizationObjectFixedRestriction::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("deactivateRenderers", deactivateRenderers);
}
