/*
 * Runs a page change as a routine: the camera's picture is rendered into a texture and shown on
 * the shadow, the setup callback fills the content, and both then slide for kSlideDuration.
 * ChangePage starts a change through Begin, or parks one request in DelayedChange, which calls
 * Begin once changingPage clears. The two flags are the whole queue, and ChangeRoutine must run to
 * its end to release it.
 */
#include "ui/widgets/ContentPagerUI.h"

#include "core/GameUtils.h"
#include "engine/FieldVisitor.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Graphic.h"

using engine::Vector2;

ENGINE_REGISTER_TYPE(ContentPagerUI, engine::Component);

namespace {

engine::ui::RawImage* SnapshotImage(engine::ui::RectTransform* shadow) {
  if (shadow == nullptr || shadow->childCount() == 0) return nullptr;
  return shadow->GetChild(0)->gameObject()->GetComponent<engine::ui::RawImage>();
}

}  // namespace

void ContentPagerUI::Awake() {
  rectTrans = engine::ui::RectTransform::Of(gameObject());
  canvas = GameUtils::GetCanvas(transform());
  camera = canvas ? canvas->worldCamera() : nullptr;
  renderTex = engine::RenderTexture::Create(engine::Screen::width(), engine::Screen::height(), 16);
}

void ContentPagerUI::Begin(OnSetupPage setup, int32_t pos) {
  changingPage = true;
  // The direction must be taken before index is overwritten: going from 2 to 0 gives true and the
  // content enters from the left. onSetup can be stored afterwards because the routine waits for
  // the end of the frame before it reads it.
  StartRoutine(ChangeRoutine(pos < index));
  onSetup = std::move(setup);
  index = pos;
}

void ContentPagerUI::ChangePage(OnSetupPage setup, int32_t pos) {
  if (!changingPage) {
    Begin(std::move(setup), pos);
  } else if (!waitChanginPage) {
    waitChanginPage = true;
    StartRoutine(DelayedChange(std::move(setup), pos));
  }
  // A change running and one waiting: this one is dropped.
}

engine::Routine ContentPagerUI::DelayedChange(OnSetupPage setup, int32_t pos) {
  co_await engine::WaitWhile{[this] { return changingPage; }};
  // Cleared before Begin so that a further request can wait behind this one.
  waitChanginPage = false;
  Begin(std::move(setup), pos);
}

engine::Routine ContentPagerUI::ChangeRoutine(bool rightAnim) {
  co_await engine::EndOfFrame{};
  const float xMax = rectTrans ? rectTrans->rect().xMax() : 0.0f;
  if (engine::Camera* cam = camera.get()) {
    cam->SetTargetTexture(renderTex);
    cam->Render();
    cam->SetTargetTexture(nullptr);
  }
  engine::ui::RectTransform* shade = shadow.get();
  engine::ui::RawImage* snapshot = SnapshotImage(shade);
  if (shade != nullptr) shade->SetAnchoredPosition(Vector2::zero());
  if (snapshot != nullptr) {
    auto* snapRect = engine::ui::RectTransform::Of(snapshot->gameObject());
    if (engine::ui::RectTransform* p = pivot.get(); p != nullptr && snapRect != nullptr) {
      snapRect->SetPosition(p->position());
      snapRect->SetSizeWithCurrentAnchors(engine::ui::Axis::Horizontal, p->rect().width);
      snapRect->SetSizeWithCurrentAnchors(engine::ui::Axis::Vertical, p->rect().height);
    }
    snapshot->SetTexture(renderTex);
    snapshot->SetColor(engine::Color::white());
  }
  if (engine::ui::RectTransform* content = child.get()) content->SetAnchoredPosition(Vector2{rightAnim ? -xMax : xMax, 0.0f});
  if (onSetup) onSetup();
  co_await engine::NextFrame{};
  float t = kSlideDuration;
  do {
    // t drops below zero on the last pass and Clamp01 holds k at 1, so the content lands exactly
    // on 0.
    t -= engine::Time::smoothDeltaTime();
    const float k = engine::Mathf::Clamp01(1.0f - t / kSlideDuration);
    // With xMax 200 the snapshot ends 220 away, a tenth further than the content travels.
    if (shade != nullptr) shade->SetAnchoredPosition(Vector2{(rightAnim ? 1.1f : -1.1f) * xMax * k, 0.0f});
    if (engine::ui::RectTransform* content = child.get()) {
      content->SetAnchoredPosition(Vector2{(rightAnim ? -xMax : xMax) * (1.0f - k), 0.0f});
    }
    co_await engine::NextFrame{};
  } while (t >= 0.0f);
  if (snapshot != nullptr) snapshot->SetColor(engine::Color{0.0f, 0.0f, 0.0f, 0.0f});
  co_await engine::NextFrame{};
  changingPage = false;
}

void ContentPagerUI::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("child", child);
  v.Field("shadow", shadow);
  v.Field("pivot", pivot);
}
