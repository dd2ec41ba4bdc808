/*
 * Runs a promotion button: its texts, label position, particle order and click. Awake must record
 * the label's position before SetupTimer first uses it, which happens on enabling, on return from
 * a pause and in Setup. A click passes several gates, then plays a sound and hands offerId to the
 * callback.
 */
#include "promotions/visuals/ZoPromoBtn.h"

#include "controller/TutorialManager.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/Text.h"
#include "promotions/visuals/PromoLanguageContents.h"
#include "ui/UIRoot.h"
#include "ui/panels/UIDisableFxForPanelOrPopup.h"
#include "ui/shell/LocalizedText.h"
#include "ui/shell/UIElement.h"

ENGINE_REGISTER_TYPE(ZoPromoBtn, engine::Behaviour);

namespace {
constexpr const char* kTimedBagsTutorial = "OpenTimedBagsTutorial";
}

void ZoPromoBtn::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("tfLabel", tfLabel);
  v.Field("tfTimerLabel", tfTimerLabel);
  v.Field("tfTimer", tfTimer);
  v.Field("languageContents", languageContents);
  v.Field("fxParticles", fxParticles);
  v.Field("additiveTextsToLocalize", additiveTextsToLocalize);
  v.Field("clickSndName", clickSndName);
  v.Field("transformForSiblingIndex", transformForSiblingIndex);
}

const engine::MessageTable& ZoPromoBtn::Messages() const {
  static const engine::MessageTable table(engine::MonoBehaviour::Messages(),
                                          {engine::Message("OnClick", &ZoPromoBtn::OnClick)});
  return table;
}

void ZoPromoBtn::Awake() {
  if (tfLabel) {
    // Taken before any drop is applied, as the fixed base for later placement.
    const engine::Vector3 at = tfLabel->transform()->localPosition();
    labelPos = engine::Vector2(at.x, at.y);
  }
}

void ZoPromoBtn::OnEnable() { SetupTimer(); }

void ZoPromoBtn::OnApplicationPause(bool paused) {
  if (!paused) SetupTimer();
}

void ZoPromoBtn::Setup() {
  if (fxParticles && transformForSiblingIndex) {
    if (auto* disable = fxParticles->GetComponent<UIDisableFxForPanelOrPopup>())
      disable->siblingIdx = transformForSiblingIndex->GetSiblingIndex();
  }
  PromoLanguageContents::Show(languageContents);
  if (tfTimerLabel) tfTimerLabel->SetText(UIDynamic::LocalizedText("promo_timeleft"));
  SetupTimer();
  PromoLanguageContents::Localize(additiveTextsToLocalize);
}

// These buttons show no countdown: the label drops into the timer's place.
void ZoPromoBtn::SetupTimer() {
  timerVisible = false;
  if (tfTimer) tfTimer->gameObject()->SetActive(false);
  if (tfTimerLabel) tfTimerLabel->gameObject()->SetActive(false);
  if (tfLabel) {
    engine::Transform* label = tfLabel->transform();
    const float z = label->localPosition().z;
    // Placed from labelPos, not from where the label is now, so repeated calls do not push it
    // lower each time. As timerVisible was just set to false, the drop applies; z is kept.
    label->SetLocalPosition(engine::Vector3(labelPos.x, timerVisible ? labelPos.y : labelPos.y - kLabelDropWithoutTimer, z));
  }
}

void ZoPromoBtn::OnClick() {
  if (!isEnabled || !UIRoot::InputsEnabled() || !UIRoot::IsInputValid()) return;
  // Until this tutorial is done a click does nothing, not even a sound.
  if (!TutorialManager::GetStateDone(kTimedBagsTutorial)) return;
  // The sound hook may be unset, hence the test. It plays even when no callback follows.
  if (!clickSndName.empty() && UIDynamic::UIElement::playSound) UIDynamic::UIElement::playSound(clickSndName, false);
  // A copy: the callback may take this button away.
  if (std::function<void(const std::string&)> callback = clickCallback) callback(offerId);
}

bool ZoPromoBtn::IsActive() const { return gameObject()->activeInHierarchy(); }

// Destroys the object along with this component, so the caller must not use the button afterwards.
void ZoPromoBtn::OnUnloadBundle() { engine::DestroyImmediate(gameObject()); }
