/*
 * Shows or hides its own game object to match a user's online state, at once or through a grow or
 * shrink clip.
 */
#include "clubs/chat/UIUserOnlineCircle.h"

#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Messages.h"
#include "engine/TypeRegistry.h"
#include "engine/animation/Animation.h"

ENGINE_REGISTER_TYPE(UIUserOnlineCircle, engine::Component);

void UIUserOnlineCircle::Awake() {
  if (!anim) anim = GetComponent<engine::Animation>();
}

void UIUserOnlineCircle::Setup(bool isUserOnline, bool playAnim) {
  const bool shown = gameObject()->activeInHierarchy();
  if (shown == isUserOnline) return;
  if (!playAnim) {
    gameObject()->SetActive(isUserOnline);
    return;
  }
  if (isUserOnline) {
    // Activated before Play, so the clip runs on an active object.
    gameObject()->SetActive(true);
    if (engine::Animation* a = anim.get()) a->Play(kGrowClip);
  } else if (engine::Animation* a = anim.get()) {
    a->Play(kShrinkClip);
  } else {
    // Without an animation no clip event would arrive to hide the object, so it is hidden here.
    gameObject()->SetActive(false);
  }
}

void UIUserOnlineCircle::On_AnimShrinkFinished() { gameObject()->SetActive(false); }

void UIUserOnlineCircle::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("anim", anim);
}

const engine::MessageTable& UIUserOnlineCircle::Messages() const {
  // The handler is found by name, so the clip's event must use this exact string.
  static const engine::MessageTable table(
      engine::MonoBehaviour::Messages(),
      {engine::Message("On_AnimShrinkFinished", &UIUserOnlineCircle::On_AnimShrinkFinished)});
  return table;
}
