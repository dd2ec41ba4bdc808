/*
 * Runs the in-match lesson page: a tooltip, a pointing animation and a hand that repeats a swipe
 * between two points. EnsureInitialized looks up the needed parts once, on page entry or at the
 * first call that needs them. Animate converts the screen points and starts AnimateRoutine.
 * EndAnim clears `animating` and starts a fade beside that loop, which runs on to its next check.
 * The two routines share the flag, the hand image and the trail; Animate and HideHand stop both at
 * once.
 */
#include "match_ui/tutorial/UITutorialIngamePage.h"

#include "core/qrt/QRTEasing.h"
#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Messages.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/TypeRegistry.h"
#include "engine/animation/Animator.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "controller/TutorialManager.h"
#include "ads/consent/UIPrivacyPolicyPanel.h"
#include "ui/shell/UIDynamicManager.h"
#include "ui/shell/UIPage.h"

namespace {
constexpr const char* kPointInGame = "PointInGame";
const engine::Color kClearWhite{1.0f, 1.0f, 1.0f, 0.0f};

bool PrivacyPolicyShowing() {
  UIDynamic::UIDynamicManager* dynamic = UIDynamic::UIDynamicManager::Instance();
  return dynamic != nullptr && dynamic->IsElementActive<UIPrivacyPolicyPanel>();
}
}  // namespace

void UITutorialIngamePage::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("hand", hand);
  v.Field("description", description);
  v.Field("button", button);
}

void UITutorialIngamePage::Awake() {
  page_ = GetComponent<UIPage>();
  // The handler captures `this`, so the token is kept for OnDestroy to unsubscribe with.
  if (UIPage* page = page_.get()) enterToken_ = page->onEnter.Subscribe([this](UIPage*) { EnsureInitialized(); });
}

void UITutorialIngamePage::OnDestroy() {
  if (UIPage* page = page_.get()) page->onEnter.Unsubscribe(enterToken_);
}

void UITutorialIngamePage::EnsureInitialized() {
  if (!initialized) Initialize();
}

void UITutorialIngamePage::ResetTrail() {
  engine::TrailRenderer* trail = handTrail.get();
  if (trail == nullptr) return;
  trail->SetStartColor(engine::Color::white());
  trail->SetEndColor(engine::Color::white());
  trail->SetEmitting(false);
  trail->SetTime(0.0f);
}

void UITutorialIngamePage::Initialize() {
  if (engine::ui::RectTransform* h = hand.get()) {
    // The `true` arguments include inactive objects, as the hand may be hidden when this runs.
    canvas = h->GetComponentInParent<engine::ui::Canvas>(true);
    handImg = h->GetComponentInChildren<engine::ui::Image>(true);
    handTrail = h->GetComponentInChildren<engine::TrailRenderer>(true);
  }
  ResetTrail();
  if (engine::ui::RectTransform* b = button.get()) anim = b->GetComponentInChildren<engine::Animator>(true);
  initialized = true;
}

void UITutorialIngamePage::ShowToolTip(const std::string& value) {
  EnsureInitialized();
  if (engine::ui::RectTransform* box = description.get()) {
    if (!box->gameObject()->activeSelf()) box->gameObject()->SetActive(true);
    if (engine::ui::Text* label = box->GetComponentInChildren<engine::ui::Text>(true)) label->SetText(value);
  }
  if (engine::Animator* a = anim.get()) {
    a->Play(kPointInGame, 0, 0.0f);
    // The first pose shows at once and holds.
    if (a->gameObject()->activeInHierarchy()) a->Update(0.0f);
    // Frozen here until ShowHand sets the speed back to 1.
    a->SetSpeed(0.0f);
  }
}

void UITutorialIngamePage::HideToolTip() {
  EnsureInitialized();
  if (engine::ui::RectTransform* box = description.get()) box->gameObject()->SetActive(false);
}

// Plays the pointing animation of the button. The demonstration hand is a different object, and it
// is stopped and hidden first.
void UITutorialIngamePage::ShowHand() {
  EnsureInitialized();
  HideHand();
  if (engine::Animator* a = anim.get()) {
    a->Play(kPointInGame, 0, 0.0f);
    a->SetSpeed(1.0f);
  }
}

void UITutorialIngamePage::HideHand() {
  EnsureInitialized();
  // Stop the routines before hiding: one still in its start wait would switch the hand on again.
  StopAllRoutines();
  if (engine::ui::RectTransform* h = hand.get()) h->gameObject()->SetActive(false);
}

void UITutorialIngamePage::SetHandTrailActive(bool val) {
  EnsureInitialized();
  if (engine::TrailRenderer* trail = handTrail.get()) trail->gameObject()->SetActive(val);
}

void UITutorialIngamePage::SetHandColors(engine::Color color) {
  if (engine::ui::Image* img = handImg.get()) img->SetColor(color);
  if (engine::TrailRenderer* trail = handTrail.get()) {
    trail->SetStartColor(color);
    trail->SetEndColor(color);
  }
}

void UITutorialIngamePage::Animate(engine::Vector2 start, engine::Vector2 end, bool showTrail) {
  EnsureInitialized();
  StopAllRoutines();
  engine::ui::RectTransform* h = hand.get();
  if (h == nullptr) {
    engine::Debug::LogError("[UITutorialIngamePage] no hand to animate");
    return;
  }
  // A second chance for parts that Initialize did not find, since EnsureInitialized does not run
  // it again.
  if (!canvas) canvas = h->GetComponentInParent<engine::ui::Canvas>(true);
  if (!handTrail) {
    handTrail = h->GetComponentInChildren<engine::TrailRenderer>(true);
    ResetTrail();
  }
  if (PrivacyPolicyShowing()) showTrail = false;
  if (engine::TrailRenderer* trail = handTrail.get()) trail->gameObject()->SetActive(showTrail);

  float scale = canvas ? canvas->scaleFactor() : 1.0f;
  if (scale <= 0.0f) scale = 1.0f;
  const float screenHeight = static_cast<float>(engine::Screen::height());
  // Turns pixels from the bottom left into canvas units measured from the top edge. On a screen
  // 600 high, (100, 500) becomes (100, -100) at scale 1 and (50, -50) at scale 2.
  const engine::Vector2 from(start.x / scale, -(screenHeight - start.y) / scale);
  const engine::Vector2 to(end.x / scale, -(screenHeight - end.y) / scale);
  animating = true;
  StartRoutine(AnimateRoutine(from, to));
}

engine::Routine UITutorialIngamePage::AnimateRoutine(engine::Vector2 start, engine::Vector2 end) {
  // Tested again after waits, because the hand may be gone by the time the routine resumes.
  engine::Ref<engine::ui::RectTransform> h = hand;
  if (!h) co_return;
  h->gameObject()->SetActive(false);
  co_await engine::WaitForSecondsRealtime{kStartWait};
  if (!h) co_return;
  h->gameObject()->SetActive(true);
  if (engine::ui::Image* img = handImg.get()) {
    engine::Color c = img->color();
    // The first fade-in starts from this colour, so the hand has to be transparent before it is
    // first drawn.
    c.a = 0.0f;
    img->SetColor(c);
  }
  while (h) {
    // The way out after EndAnim: flag cleared and hand at the end point. The limit applies to the
    // squared distance, so it means 0.00001 units. If EndAnim comes during the start wait, the
    // hand is normally elsewhere and one more move runs before this holds.
    if (!animating && (h->anchoredPosition() - end).sqrMagnitude() < 1e-10f) co_return;
    if (engine::TrailRenderer* trail = handTrail.get()) {
      // Cut the trail before the jump back, or it would draw a line from the end point to the
      // start.
      trail->SetEmitting(false);
      trail->SetTime(0.0f);
    }
    h->SetAnchoredPosition(start);
    const engine::Color startColor = handImg ? handImg->color() : kClearWhite;

    float remaining = kFadeIn;
    bool first = true;
    while (remaining > 0.0f && animating) {
      remaining -= engine::Time::unscaledDeltaTime();
      // With 0.05 s of 0.15 left the factor is about 0.67. The last frame can take it above 1, so
      // the exact end colour relies on Lerp clamping.
      SetHandColors(engine::Color::Lerp(startColor, engine::Color::white(), 1.0f - remaining / kFadeIn));
      co_await engine::NextFrame{};
      // Emission waits one frame after the jump, so the trail begins at the start point.
      if (first) {
        first = false;
        if (engine::TrailRenderer* trail = handTrail.get()) {
          trail->SetEmitting(true);
          trail->SetTime(kTrailTime);
        }
      }
    }

    float elapsed = 0.0f;
    // Does not look at `animating`: a move under way is finished even after EndAnim.
    while (elapsed < kMove && h) {
      elapsed += engine::Time::unscaledDeltaTime();
      const float t = elapsed < kMove ? elapsed : kMove;
      const float f = QRT::Math::QRTEasing::EaseInOutQuad(t, 0.0f, 1.0f, kMove);
      // For a move from (100, -100) to (500, -500), t = 0.25 gives f = 0.125 and the position
      // (150, -150); t = 0.5 gives the midpoint.
      h->SetAnchoredPosition(start + (end - start) * f);
      co_await engine::NextFrame{};
    }
    if (!h) co_return;
    h->SetAnchoredPosition(end);
    co_await engine::WaitForSecondsRealtime{kHold};

    // Skipped after EndAnim, whose own routine does the fade; starting from white here would make
    // the hand flash up again.
    if (animating) {
      remaining = kFadeOut;
      while (remaining > 0.0f && animating) {
        remaining -= engine::Time::unscaledDeltaTime();
        SetHandColors(engine::Color::Lerp(engine::Color::white(), kClearWhite, 1.0f - remaining / kFadeOut));
        co_await engine::NextFrame{};
      }
    }
    co_await engine::WaitForSecondsRealtime{kPause};
  }
}

void UITutorialIngamePage::EndAnim() {
  EnsureInitialized();
  animating = false;
  // On an inactive page only the flag changes and no fade is started.
  if (gameObject()->activeInHierarchy()) StartRoutine(EndAnimRoutine());
}

engine::Routine UITutorialIngamePage::EndAnimRoutine() {
  // Starts from the present colour, so ending in the middle of a fade causes no jump. From alpha
  // 0.4, half the time leaves 0.2.
  const engine::Color startColor = handImg ? handImg->color() : engine::Color::white();
  float remaining = kFadeOut;
  while (remaining > 0.0f) {
    remaining -= engine::Time::unscaledDeltaTime();
    SetHandColors(engine::Color::Lerp(startColor, kClearWhite, 1.0f - remaining / kFadeOut));
    co_await engine::NextFrame{};
  }
  // The hand's object stays active, only transparent; HideHand is what switches it off.
  if (engine::TrailRenderer* trail = handTrail.get()) {
    trail->SetEmitting(false);
    trail->SetTime(0.0f);
  }
}

void UITutorialIngamePage::Step() {
  EnsureInitialized();
  if (TutorialManager* manager = TutorialManager::Get()) manager->Step();
}

const engine::MessageTable& UITutorialIngamePage::Messages() const {
  // Built once and shared by all instances. It extends the base table and lets Step be called by
  // name.
  static const engine::MessageTable table(engine::MonoBehaviour::Messages(),
                                          {engine::Message("Step", &UITutorialIngamePage::Step)});
  return table;
}

ENGINE_REGISTER_TYPE(UITutorialIngamePage, engine::Component);
