/*
 * Switches a free shop cell between its collectable and sold-out looks and plays the animations
 * between them. Scene references are checked before use, so a cell with an unset part skips that
 * step. No flag records the sold-out state: it is read back from the panel's active flag. The exit
 * and the fade-in only animate; the derived cell waits for them and then hides the panel or the
 * overlay itself.
 */
#include "ads/ui/UIShopFreeCell.h"

#include "engine/FieldVisitor.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/animation/Animation.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/shell/UIElement.h"

// The sound goes through a hook; while none is set the cell stays silent.
void UIShopFreeCell::Sound(const char* name) {
  if (UIDynamic::UIElement::playSound) UIDynamic::UIElement::playSound(name, false);
}

// Nothing is called when the state already matches, so callers can repeat this on every frame
// without toggling the object.
void UIShopFreeCell::SetShown(engine::GameObject* go, bool shown) {
  if (go != nullptr && go->activeSelf() != shown) go->SetActive(shown);
}

void UIShopFreeCell::SetText(engine::ui::Text* text, const std::string& value) {
  if (text != nullptr) text->SetText(value);
}

void UIShopFreeCell::SetValueColor(const engine::Color& color) {
  if (engine::ui::Text* value = tfValue.get()) value->SetColor(color);
}

bool UIShopFreeCell::SoldOutShown() const { return soldOutPanel && soldOutPanel->activeSelf(); }

// The collected text and the button exclude each other, so one value drives both in opposite
// directions.
void UIShopFreeCell::ShowCollectedFeedback(bool value) {
  if (collectedText) SetShown(collectedText->gameObject(), value);
  SetShown(buttonGo.get(), !value);
}

void UIShopFreeCell::OnShowSoldOutPanel() {
  SetActiveSoldOutPanel(true);
  StopStarParticle();
  ShowCollectedFeedback(true);
}

void UIShopFreeCell::SetActiveSoldOutPanel(bool status) { SetShown(soldOutPanel.get(), status); }

void UIShopFreeCell::StopStarParticle() {
  engine::ParticleSystem* star = starParticle.get();
  if (star == nullptr) return;
  // Stop ends the emission and Clear drops the particles already out. The object is hidden even if
  // the star was not playing.
  if (star->isPlaying()) {
    star->Stop();
    star->Clear();
  }
  SetShown(star->gameObject(), false);
}

float UIShopFreeCell::PlaySoldOutExit() {
  engine::Animation* panel = soldOutPanelAnim.get();
  // A length of 0 lets a caller that waits for the exit go on without one.
  if (panel == nullptr || exitAnimClip.empty()) return 0.0f;
  panel->Rewind(exitAnimClip);
  panel->Play(exitAnimClip);
  const engine::AnimationState* state = panel->GetState(exitAnimClip);
  return state != nullptr ? state->length() : 0.0f;
}

engine::Routine UIShopFreeCell::FadeInWaiting() {
  if (engine::ui::CanvasGroup* group = waitingCanvasGroup.get()) group->SetAlpha(0.0f);
  float t = 0.0f;
  // The ease squares the elapsed share: 0.1 s in, x is 0.5 and the alpha 0.25. The last step can
  // fall short of the end, hence the explicit 1 after the loop.
  while (t <= kWaitingFadeInSeconds) {
    const float x = t / kWaitingFadeInSeconds;
    if (engine::ui::CanvasGroup* group = waitingCanvasGroup.get()) group->SetAlpha(x * x);
    t += engine::Time::deltaTime();
    co_await engine::NextFrame{};
  }
  if (engine::ui::CanvasGroup* group = waitingCanvasGroup.get()) group->SetAlpha(1.0f);
}

void UIShopFreeCell::GetReadyForAnimation() {
  // Zero scale keeps the cell out of sight before its entrance; AssertNoAnimation is the way back
  // to full size without one.
  if (engine::ui::RectTransform* rect = animRectTransform.get()) rect->SetLocalScale(engine::Vector3(0, 0, 0));
}

void UIShopFreeCell::AssertNoAnimation() {
  if (engine::ui::RectTransform* rect = animRectTransform.get()) {
    rect->SetLocalScale(engine::Vector3(1, 1, 1));
    rect->SetLocalRotation(engine::Quaternion::identity());
  }
}

void UIShopFreeCell::AnimateEntrance(float delay) { StartRoutine(Entrance(delay)); }

engine::Routine UIShopFreeCell::Entrance(float delay) {
  co_await engine::WaitForSeconds{delay};
  // The animation is fetched after the delay, so no pointer is held across the wait, and a cell
  // without one makes no sound.
  engine::Animation* entrance = anim.get();
  if (entrance == nullptr) co_return;
  Sound("dd_cards");
  entrance->Play(kEntranceClip);
}

void UIShopFreeCell::Awake() {
  UIShopPurchaseItem::Awake();
  if (anim) animRectTransform = engine::ui::RectTransform::Of(anim->gameObject());
}

void UIShopFreeCell::Fields(engine::FieldVisitor& v) {
  UIShopPurchaseItem::Fields(v);
  v.Field("tfName", tfName);
  v.Field("tfValue", tfValue);
  v.Field("tfBtLabel", tfBtLabel);
  v.Field("soldOutPanel", soldOutPanel);
  v.Field("tfComebackIn", tfComebackIn);
  v.Field("tfTimer", tfTimer);
  v.Field("enabledColor", enabledColor);
  v.Field("disabledColor", disabledColor);
  v.Field("soldOutPanelAnim", soldOutPanelAnim);
  v.Field("exitAnimClip", exitAnimClip);
  v.Field("collectFxParticleSystem", collectFxParticleSystem);
  v.Field("anim", anim);
  v.Field("waitingCanvasGroup", waitingCanvasGroup);
  v.Field("waitingGO", waitingGO);
  v.Field("starParticle", starParticle);
  v.Field("collectedText", collectedText);
  v.Field("buttonGo", buttonGo);
}
