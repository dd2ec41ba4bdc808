/*
 * Runs the lock sign: it writes the medal number and the main text, and tells listeners when a
 * text change is over. Awake looks for an optional TextInterpolation on the same object and
 * listens to it. With or without that animation, a change ends in the same one-second wait before
 * OnAnimationEnded fires. The small second component just shows a text.
 */
#include "career/map/stadiums/Career3DStageBlocker.h"

#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "engine/render/TextMesh.h"
#include "ui/widgets/TextInterpolation.h"

ENGINE_REGISTER_TYPE(Career3DStageBlocker, engine::Component);
ENGINE_REGISTER_TYPE(Career3DComingSoon, engine::Component);

void Career3DStageBlocker::Fields(engine::FieldVisitor& visitor) {
  engine::MonoBehaviour::Fields(visitor);
  visitor.Field("mainTextMesh", mainTextMesh);
  visitor.Field("numberOfMedalsText", numberOfMedalsText);
  visitor.Field("bigGlow", bigGlow);
  visitor.Field("smallGlow", smallGlow);
  visitor.Field("xText", xText);
  visitor.Field("xPlaceholder1", xPlaceholder1);
  visitor.Field("xPlaceholder2", xPlaceholder2);
  visitor.Field("xPlaceholder3", xPlaceholder3);
}

void Career3DStageBlocker::Awake() {
  textInterpolation_ = gameObject()->GetComponent<TextInterpolation>();
  if (TextInterpolation* text = textInterpolation_.get()) {
    // The handler holds a Ref and tests it on each event, so an event that arrives after the sign
    // is gone does nothing.
    engine::Ref<Career3DStageBlocker> self(this);
    animToken_ = text->AnimEvent.Subscribe([self](TextInterpolation::AnimState state) {
      if (Career3DStageBlocker* blocker = self.get()) blocker->TextInterpolation_AnimEvent(state);
    });
  }
}

void Career3DStageBlocker::OnDestroy() {
  if (TextInterpolation* text = textInterpolation_.get()) text->AnimEvent.Unsubscribe(animToken_);
}

void Career3DStageBlocker::TextInterpolation_AnimEvent(TextInterpolation::AnimState state) {
  // Other animation states are ignored; only End starts the wait.
  if (state == TextInterpolation::AnimState::End)
    StartRoutine(WaitThenSignalAnimationEnded(engine::Ref<Career3DStageBlocker>(this)));
}

void Career3DStageBlocker::Setup(int32_t numberOfMedals) {
  if (engine::TextMesh* number = numberOfMedalsText.get()) number->text = std::to_string(numberOfMedals);
  // The two conditions meet between 9 and 10, so exactly one glow is wanted for a given number: 9
  // lights the small one, 10 the big one.
  if (engine::GameObject* big = bigGlow.get()) big->SetActive(numberOfMedals > 9);
  if (engine::GameObject* small = smallGlow.get()) small->SetActive(numberOfMedals < 10);
  // The "x" is placed by digit count: 7 uses the first placeholder, 42 the second, 150 and
  // anything larger the third.
  const engine::Ref<engine::Transform>& place =
      numberOfMedals <= 9 ? xPlaceholder1 : (numberOfMedals <= 99 ? xPlaceholder2 : xPlaceholder3);
  if (xText && place) xText->SetPosition(place->position());
}

void Career3DStageBlocker::SetMainText(const std::string& mainText) {
  if (engine::TextMesh* text = mainTextMesh.get()) text->text = mainText;
}

void Career3DStageBlocker::AnimateMainText(const std::string& mainText, std::function<void()> callback) {
  TextInterpolation* text = textInterpolation_.get();
  if (text == nullptr) {
    // No animation on this sign: the text changes at once, and the sign still
    // reports its end, or the unlock sequence waiting on it would never go on.
    SetMainText(mainText);
    // On this path the callback runs before AnimateMainText returns, a second ahead of
    // OnAnimationEnded.
    if (callback) callback();
    StartRoutine(WaitThenSignalAnimationEnded(engine::Ref<Career3DStageBlocker>(this)));
    return;
  }
  engine::Ref<Career3DStageBlocker> self(this);
  // The text and the callback are captured by value because they must outlive this call. The
  // callback still runs if the sign has been destroyed, and OnAnimationEnded comes from the
  // subscription made in Awake, not from here.
  text->AnimateTo(mainText, 0.1f, true, [self, mainText, callback] {
    if (Career3DStageBlocker* blocker = self.get()) blocker->SetMainText(mainText);
    if (callback) callback();
  });
}

engine::Routine Career3DStageBlocker::WaitThenSignalAnimationEnded(engine::Ref<Career3DStageBlocker> self) {
  co_await engine::WaitForSeconds{1.0f};
  // The sign may have been destroyed during the wait, so it is looked up again.
  if (Career3DStageBlocker* blocker = self.get()) blocker->OnAnimationEnded.Invoke(blocker);
}

void Career3DComingSoon::Fields(engine::FieldVisitor& visitor) {
  engine::MonoBehaviour::Fields(visitor);
  visitor.Field("tfComingSoon", tfComingSoon);
}

void Career3DComingSoon::SetText(const std::string& text) {
  if (engine::TextMesh* mesh = tfComingSoon.get()) mesh->text = text;
}
