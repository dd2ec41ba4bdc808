/*
 * Slides a text panel between yOut and yIn while fading its background. ShowText and HideText set
 * the wanted direction and the text, and Update does the moving frame by frame. Both directions
 * share animationTime, which counts up on the way in and down on the way out. Awake has to run
 * first, because it puts the box out and saves the colour that the fade aims for.
 */
#include "controller/TutorialUITexts.h"

#include "core/TimeManager.h"
#include "core/qrt/QRTEasing.h"
#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

TutorialUITexts* TutorialUITexts::Instance() { return engine::FindObjectOfType<TutorialUITexts>(); }

void TutorialUITexts::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("TextPanel", TextPanel);
  v.Field("Bg", Bg);
  v.Field("textField", textField);
  v.Field("yOut", yOut);
  v.Field("yIn", yIn);
  v.Field("animationDuration", animationDuration);
}

void TutorialUITexts::Awake() {
  if (yOut <= yIn) engine::Debug::LogError("[TutorialUITexts] yOut must be greater than yIn; the box will not slide");
  if (engine::ui::RectTransform* panel = TextPanel.get()) {
    engine::Vector2 p = panel->anchoredPosition();
    p.y = yOut;
    panel->SetAnchoredPosition(p);
  }
  if (engine::ui::Image* bg = Bg.get()) {
    // The scene's colour is read before it is cleared; the other way round, the background would
    // fade in to transparent.
    bg_fullcolor = bg->color();
    bg->SetColor(engine::Color::clear());
  }
  if (engine::ui::Text* text = textField.get()) text->SetText("");
}

void TutorialUITexts::OnDestroy() {}

bool TutorialUITexts::IsFullyOut() const {
  engine::ui::RectTransform* panel = TextPanel.get();
  return panel == nullptr || panel->anchoredPosition().y >= yOut;
}

// Sliding in and out retrace one curve, so a reversed slide goes on from where it stands.
void TutorialUITexts::Place(float t) {
  if (engine::ui::RectTransform* panel = TextPanel.get()) {
    engine::Vector2 p = panel->anchoredPosition();
    // With yOut 260 and yIn -380 the change passed is -640, so t runs from 260 at 0 down to -380
    // at the full duration. A zero duration goes straight to yIn instead of dividing by zero.
    p.y = animationDuration > 0.0f ? QRT::Math::QRTEasing::EaseOutSine(t, yOut, yIn - yOut, animationDuration) : yIn;
    panel->SetAnchoredPosition(p);
  }
  if (engine::ui::Image* bg = Bg.get()) {
    // The fade is linear in time while the position is eased: half the duration gives half the
    // blend, though the box is already past halfway.
    const float f = animationDuration > 0.0f ? t / animationDuration : 1.0f;
    bg->SetColor(engine::Color::Lerp(engine::Color::clear(), bg_fullcolor, f));
  }
}

void TutorialUITexts::Update() {
  engine::ui::RectTransform* panel = TextPanel.get();
  if (panel == nullptr) return;
  const float dt = TimeManager::deltaTime();
  // The eased position can round to yOut a frame before the slide's time runs
  // out; the slide still has to finish, or a pending text would never show.
  if (!visible && (panel->anchoredPosition().y < yOut || animationTime > 0.0f)) {
    // Counts down from wherever the way in got to, so a slide reversed after 0.1 s needs 0.1 s to
    // go back.
    animationTime -= dt;
    if (animationTime <= 0.0f) {
      animationTime = 0.0f;
      engine::Vector2 p = panel->anchoredPosition();
      p.y = yOut;
      panel->SetAnchoredPosition(p);
      if (engine::ui::Image* bg = Bg.get()) bg->SetColor(engine::Color::clear());
      if (!pendingText) {
        panel->gameObject()->SetActive(false);
      } else {
        if (engine::ui::Text* text = textField.get()) text->SetText(*pendingText);
        pendingText.reset();
        // Set before the check below, so the slide in begins in this same frame, with
        // animationTime going from 0 to dt.
        visible = true;
      }
    } else {
      Place(animationTime);
    }
  }
  // Once the box stands at yIn this is skipped, and animationTime stays at the full duration,
  // ready for a slide out.
  if (visible && panel->anchoredPosition().y > yIn) {
    animationTime += dt;
    if (animationTime >= animationDuration) {
      animationTime = animationDuration;
      engine::Vector2 p = panel->anchoredPosition();
      p.y = yIn;
      panel->SetAnchoredPosition(p);
      if (engine::ui::Image* bg = Bg.get()) bg->SetColor(bg_fullcolor);
    } else {
      Place(animationTime);
    }
  }
}

void TutorialUITexts::ShowText(const std::string& text) {
  engine::ui::RectTransform* panel = TextPanel.get();
  if (panel == nullptr) {
    engine::Debug::LogError("[TutorialUITexts] no text panel; text not shown");
    return;
  }
  panel->gameObject()->SetActive(true);
  if (IsFullyOut()) {
    if (engine::ui::Text* label = textField.get()) label->SetText(text);
    animationTime = 0.0f;
    visible = true;
  } else {
    // The old text stays on the label until the box is out. A further call replaces the waiting
    // text, so only the latest is shown.
    pendingText = text;
    visible = false;
  }
}

void TutorialUITexts::HideText() {
  // A text left waiting would make Update turn the box round and show it at the end of the slide
  // out.
  pendingText.reset();
  visible = false;
}

ENGINE_REGISTER_TYPE(TutorialUITexts, engine::Component);
