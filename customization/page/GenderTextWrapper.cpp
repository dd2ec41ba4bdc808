/*
 * Drives a short notice with two timers: showTimer is the time still to stay, animTimer is how far
 * the slide has come. Show fills showTimer; Update then raises animTimer to animTime, spends
 * showTimer, and lowers animTimer back to zero. Place turns animTimer into position and alpha from
 * the resting values stored in Awake, so Awake has to run first.
 */
#include "customization/page/GenderTextWrapper.h"

#include <algorithm>
#include <string>

#include "customization/equipment/PlayerCustomizationDataManager.h"
#include "engine/FieldVisitor.h"
#include "engine/Time.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "persistence/LocalizationManager.h"

void GenderTextWrapper::Fields(engine::FieldVisitor& v) {
  v.Field("canvasGroup", canvasGroup);
  v.Field("movedItem", movedItem);
  v.Field("text", text);
  v.Field("showTime", showTime);
  v.Field("animTime", animTime);
}

void GenderTextWrapper::Awake() {
  if (engine::ui::RectTransform* rect = movedItem.get()) {
    stayPositionX = rect->anchoredPosition().x;
    stayWidth = rect->rect().width;
  }
}

void GenderTextWrapper::OnEnable() {
  showTimer = 0.0f;
  animTimer = 0.0f;
  Place();
}

// animTimer is left alone, so a call during the slide-out turns the text round from where it
// stands.
void GenderTextWrapper::Show() {
  showTimer = showTime;
  std::string gender = "none";
  if (const auto* applier = rerora::PlayerCustomizationDataManager::Get()) {
    const CharacterFilterFlag active = applier->GetActiveGender();
    if (active == CharacterFilterFlag::Male) gender = "male";
    if (active == CharacterFilterFlag::Female) gender = "female";
  }
  if (engine::ui::Text* label = text.get()) label->SetText(LocalizationManager::Localized("gender_selected_" + gender));
}

void GenderTextWrapper::Hide(bool force) {
  showTimer = 0.0f;
  if (!force) return;
  animTimer = 0.0f;
  Place();
}

void GenderTextWrapper::Update() {
  const float dt = engine::Time::deltaTime();
  if (showTimer > 0.0f) {
    if (animTimer < animTime) {
      animTimer = std::min(animTimer + dt, animTime);
      Place();
    } else {
      showTimer -= dt;
    }
  } else if (animTimer > 0.0f) {
    animTimer = std::max(animTimer - dt, 0.0f);
    Place();
  }
}

// With stayWidth 200 and p 0.25 the item sits 75 units left of stayPositionX at alpha 0.25; at p 1
// it rests at stayPositionX, fully opaque. The test on animTime avoids a division by zero.
void GenderTextWrapper::Place() {
  const float p = animTime > 0.0f ? animTimer / animTime : (animTimer > 0.0f ? 1.0f : 0.0f);
  if (engine::ui::RectTransform* rect = movedItem.get()) {
    engine::Vector2 position = rect->anchoredPosition();
    position.x = stayPositionX - (stayWidth / 2.0f) * (1.0f - p);
    rect->SetAnchoredPosition(position);
  }
  if (engine::ui::CanvasGroup* group = canvasGroup.get()) group->SetAlpha(p);
}

ENGINE_REGISTER_TYPE(GenderTextWrapper, engine::Component);
