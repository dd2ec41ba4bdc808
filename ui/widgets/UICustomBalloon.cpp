/*
 * Shows a text in stages spread over frames. Show activates the object and starts SetupRoutine,
 * which puts the text in at zero alpha, waits to measure it, breaks it into lines, waits again for
 * the wrapped size, then sizes the body, reveals it and plays the appear clip. Closing goes
 * through RemoveBalloon, called directly or by the CloseAfter routine. The showing flag and
 * localID are set at the start of the routine, so they can be queried before the layout is
 * finished.
 */
#include "ui/widgets/UICustomBalloon.h"

#include <cmath>

#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "persistence/LocalizationManager.h"
#include "ui/widgets/AnimationExtensions.h"

ENGINE_REGISTER_TYPE(UICustomBalloon, engine::Component);

// Text that is not yet localised is used as a lookup key; without a LocalizationManager instance
// the key itself is shown.
std::string UICustomBalloon::Displayed(const std::string& textToDisplay) const {
  if (alreadyLocalised) return textToDisplay;
  const LocalizationManager* texts = LocalizationManager::Instance();
  return texts != nullptr ? texts->GetLocaleString(textToDisplay) : textToDisplay;
}

void UICustomBalloon::SetAlphas(float alpha) {
  // The casts give the three pointers one common type, which a braced list in a range-for needs.
  for (engine::ui::Graphic* g : {static_cast<engine::ui::Graphic*>(leftImage.get()), static_cast<engine::ui::Graphic*>(rightImage.get()),
                                 static_cast<engine::ui::Graphic*>(balloonText.get())}) {
    if (g == nullptr) continue;
    engine::Color c = g->color();
    c.a = alpha;
    g->SetColor(c);
  }
}

void UICustomBalloon::Show(const std::string& textToDisplay, float closeAfter) {
  if (!gameObject()->activeSelf()) gameObject()->SetActive(true);
  // Under a hidden row or page nobody sees it and its close cannot be timed: shown later, it
  // would stay for good. It stays hidden instead.
  if (!gameObject()->activeInHierarchy()) {
    gameObject()->SetActive(false);
    return;
  }
  Setup(textToDisplay);
  // A new timed Show replaces the pending close: called again after 2 of 3 seconds, the balloon
  // closes at 5 and not at 3. The flag only tells that a handle has been stored once; nothing
  // resets it when the close runs.
  if (closeBalloonQueued) StopRoutine(closeRoutine);
  closeRoutine = StartRoutine(CloseAfter(closeAfter));
  closeBalloonQueued = true;
}

void UICustomBalloon::Show(const std::string& textToDisplay, bool localised) {
  alreadyLocalised = localised;
  if (exitsAutomatically) {
    Show(textToDisplay, duration);
    return;
  }
  if (!gameObject()->activeSelf()) gameObject()->SetActive(true);
  Setup(textToDisplay);
}

engine::Routine UICustomBalloon::CloseAfter(float seconds) {
  co_await engine::WaitForSeconds{seconds};
  RemoveBalloon();
}

void UICustomBalloon::Setup(const std::string& textToDisplay) {
  if (gameObject()->activeInHierarchy()) StartRoutine(SetupRoutine(textToDisplay));
}

// The text is taken by value because the routine goes on after the caller has returned, when a
// reference could dangle.
engine::Routine UICustomBalloon::SetupRoutine(std::string textToDisplay) {
  if (auto* body = balloonTransform.get()) body->gameObject()->SetActive(true);
  isBalloonShowing = true;
  localID = textToDisplay;
  SetAlphas(0.0f);
  if (auto* text = balloonText.get()) text->SetText(Displayed(textToDisplay));
  const float flip = isFacingUp ? -1.0f : 1.0f;
  for (engine::ui::RectTransform* half : {leftTransform.get(), rightTransform.get()}) {
    if (half != nullptr) half->SetLocalScale(engine::Vector3{half->localScale().x, flip, 0.0f});
  }
  co_await engine::EndOfFrame{};

  engine::ui::Text* text = balloonText.get();
  const std::string current = Displayed(textToDisplay);
  const auto* textRect = text != nullptr ? engine::ui::RectTransform::Of(text->gameObject()) : nullptr;
  const float w = textRect != nullptr ? textRect->rect().width : 0.0f;
  // A desiredWidth of zero would make the division below infinite, and casting that to an integer
  // is undefined.
  if (text == nullptr || w == 0.0f || desiredWidth == 0.0f || current.empty()) {
    gameObject()->SetActive(false);  // nothing to show
    co_return;
  }
  // A text 400 wide with a desiredWidth of 180 gives 400 / 162 = 2.47, rounded up to 3 lines.
  const auto lines = static_cast<int32_t>(std::ceil(w / (desiredWidth * 0.9f)));
  const size_t originalLength = current.size();
  // 30 bytes on 3 lines give a step of 10, so a space is looked for from 10 and again from 20.
  const size_t step = lines > 0 ? current.size() / static_cast<size_t>(lines) : current.size();
  std::string broken = current;
  for (int32_t i = 1; i < lines; ++i) {
    const size_t from = step * static_cast<size_t>(i);
    // The search stops at the length measured before any break went in.
    for (size_t p = from; p < originalLength && p < broken.size(); ++p) {
      if (broken[p] == ' ') {
        // The newline goes in front of the space, which stays and begins the next line, so each
        // break makes the text one longer.
        broken = broken.substr(0, p) + "\n" + broken.substr(p);
        break;
      }
    }
  }
  text->SetText(broken);
  co_await engine::EndOfFrame{};

  const engine::Vector2 wrapped = textRect->rect().size();
  // The fraction is cut before the padding is added: 40.7 with a padding of 50 gives 90.
  const int32_t height = static_cast<int32_t>(wrapped.y) + verticalPadding;
  if (auto* body = balloonTransform.get()) {
    body->SetSizeDelta(engine::Vector2{static_cast<float>(static_cast<int32_t>(wrapped.x) + horizonalPadding),
                                       static_cast<float>(height)});
  }
  BalloonOrientation(height);
  SetAlphas(1.0f);
  if (engine::Animation* anim = balloonAnim.get()) {
    AnimationExtensions::Reset(anim);
    anim->Play(kAppearClip);
  }
}

// Keeps the holder's x offsets and sets its y insets from the height. At 100 and facing up, the
// bottom inset is 5 and the top one 30; facing down they swap. Heights below 1 change nothing.
void UICustomBalloon::BalloonOrientation(int32_t heightOfBalloon) {
  if (heightOfBalloon < 1) return;
  engine::ui::RectTransform* holder = textHolderTransform.get();
  if (holder == nullptr) return;
  const float h = static_cast<float>(heightOfBalloon);
  const engine::Vector2 min = holder->offsetMin();
  const engine::Vector2 max = holder->offsetMax();
  holder->SetOffsetMin(engine::Vector2{min.x, isFacingUp ? 5.0f : 0.3f * h});
  holder->SetOffsetMax(engine::Vector2{max.x, isFacingUp ? -(0.3f * h) : -5.0f});
}

// Leaves localID and isBalloonShowing alone, so IsCurrentBalloonSame still matches the last text.
void UICustomBalloon::ResetBalloonToDefault() {
  SetAlphas(1.0f);
  if (auto* text = balloonText.get()) text->SetText("");
}

void UICustomBalloon::SetActive(bool isActive) {
  if (gameObject()->activeSelf() != isActive) gameObject()->SetActive(isActive);
}

// Unlike SetActive, this keeps isBalloonShowing in step, and switching off forgets localID so that
// the same text counts as new.
void UICustomBalloon::SetBalloonState(bool isActive) {
  gameObject()->SetActive(isActive);
  isBalloonShowing = isActive;
  if (!isActive) {
    if (auto* text = balloonText.get()) text->SetText("");
    localID.clear();
  }
}

// The object stays active so that the close clip can play on it; localID is kept as well.
void UICustomBalloon::RemoveBalloon() {
  if (engine::Animation* anim = balloonAnim.get()) anim->Play(kCloseClip);
  isBalloonShowing = false;
}

void UICustomBalloon::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("balloonAnim", balloonAnim);
  v.Field("balloonText", balloonText);
  v.Field("balloonTransform", balloonTransform);
  v.Field("leftTransform", leftTransform);
  v.Field("rightTransform", rightTransform);
  v.Field("textHolderTransform", textHolderTransform);
  v.Field("leftImage", leftImage);
  v.Field("rightImage", rightImage);
  v.Field("isFacingUp", isFacingUp);
  v.Field("horizonalPadding", horizonalPadding);
  v.Field("verticalPadding", verticalPadding);
  v.Field("desiredWidth", desiredWidth);
  v.Field("exitsAutomatically", exitsAutomatically);
  v.Field("duration", duration);
  v.Field("alreadyLocalised", alreadyLocalised);
}
