/*
 * Runs the dunk bar's timing game and the showtime notice. ShowDunkBar stamps the start time and
 * starts a routine that brings up the film bars, then the bar, then sets the arrow at its start.
 * While the bar is shown, Update calls UpdateDunkArrow, which waits out the appear delay, moves
 * and judges the arrow, and on a tap stores lastResult and hides the bar; the film bars wait for
 * HideFilmBars. The delay is measured in game time, but the arrow moves by the interface clock.
 */
#include "match_ui/ingame/UIGeneric.h"

#include <algorithm>

#include "core/TimeManager.h"
#include "engine/Engine.h"
#include "engine/FieldVisitor.h"
#include "engine/Messages.h"
#include "engine/Time.h"
#include "engine/TypeRegistry.h"
#include "engine/animation/Animation.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "match_ui/UIIngamePage.h"
#include "match_ui/ingame/IngamePageParts.h"
#include "ui/shell/UIManager.h"

ENGINE_REGISTER_TYPE(UIGeneric, engine::Component);

using namespace ingame;

namespace {

// The comma expression registers the callback during static initialization and leaves true as the
// value. Clearing both clocks drops functions set by a test, which may capture an object that no
// longer exists.
const bool kReset = (engine::OnEngineReset([] {
                       UIGeneric::gameTime = nullptr;
                       UIGeneric::interfaceDeltaTime = nullptr;
                     }),
                     true);

// Takes a set override first, then the UI manager's time source, then the engine's unscaled step,
// so the arrow still moves when there is no manager or source.
float InterfaceDelta() {
  if (UIGeneric::interfaceDeltaTime) return UIGeneric::interfaceDeltaTime();
  const UIManager* pages = UIManager::Instance();
  const TimeSource* ui = pages != nullptr ? pages->UITimeSource() : nullptr;
  return ui != nullptr ? ui->DeltaTime() : engine::Time::unscaledDeltaTime();
}

float X(const engine::Ref<engine::Transform>& t) { return t ? t->position().x : 0.0f; }

}  // namespace

// An overlay canvas's world is the screen's pixels, not the stadium's units:
// there a world unit is the canvas's reference pixels per unit, at the
// canvas's scale. A canvas placed before a camera or in the world already
// counts in world units.
float UIGeneric::ArrowSpeed() const {
  engine::GameObject* arrow = DunkArrow.get();
  engine::ui::Canvas* canvas = arrow != nullptr ? engine::ui::Canvas::NearestFor(arrow) : nullptr;
  if (canvas == nullptr) return DUNK_ARROW_SPEED;
  engine::ui::Canvas* root = canvas->rootCanvas();
  if (root->renderMode() == engine::ui::RenderMode::WorldSpace || !root->drawsAsOverlay()) return DUNK_ARROW_SPEED;
  // At 100 reference pixels per unit this is 350 a second at scale 1 and 175 at scale 0.5, so the
  // arrow covers the same share of the bar.
  return DUNK_ARROW_SPEED * root->referencePixelsPerUnit() * root->transform()->lossyScale().x;
}

namespace {

}  // namespace

float UIGeneric::GameTime() const { return gameTime ? gameTime() : TimeManager::time(); }

void UIGeneric::Start() {
  SetShown(DunkSuccess, false);
  SetShown(DunkFail, false);
  SetShown(DunkSuccessGold, false);
  SetShown(ShowtimeNotice, false);
  SetShown(FilmBars, false);
  SetShown(DunkBar, false);
}

void UIGeneric::Update() {
  if (Shown(DunkBar)) UpdateDunkArrow();
  if (engine::Input::GetKeyDown(engine::KeyCode::L)) ShowShowtimeNotice();
}

void UIGeneric::HideFilmBars() { SetShown(FilmBars, false); }
void UIGeneric::HideDunkBar() { SetShown(DunkBar, false); }

void UIGeneric::ShowDunkBar() {
  UseGold = true;
  startDunkTime = GameTime();
  lastResult = DunkResult::None;
  SetShown(DunkGold, UseGold);
  SetShown(MissedText, !UseGold);
  // A routine still waiting from an earlier call would replay the bar and put the arrow back in
  // the middle of this run.
  if (dunkRoutine_.valid()) StopRoutine(dunkRoutine_);
  dunkRoutine_ = StartRoutine(ShowDunkBarTask());
}

engine::Routine UIGeneric::ShowDunkBarTask() {
  Replay(FilmBars);
  co_await engine::WaitForSeconds{0.15f};
  Replay(DunkBar);
  if (engine::GameObject* bar = DunkBar.get())
    if (engine::Animation* clip = bar->GetComponent<engine::Animation>()) {
      clip->Rewind();
      clip->Play();
    }
  // The arrow should be back at its start before UpdateDunkArrow begins to move it. With a delay
  // of 1, and both clocks running alike, it is placed after 0.15 + 0.51 = 0.66 seconds, while the
  // gate there opens at 1.25.
  co_await engine::WaitForSeconds{0.01f + 0.5f * DunkBarAppearDelay};
  if (engine::GameObject* arrow = DunkArrow.get(); arrow != nullptr && DunkStart_L)
    arrow->transform()->SetPosition(DunkStart_L->position());
  SetShown(ArrowRed, true);
  SetShown(ArrowGreen, false);
}

// The gold zone runs from the success zone's right limit to goldX. With limits 1 and 2 and goldX
// 2.5, an arrow at 2.2 is Gold, or Fail without useGold; exactly 2 belongs to neither zone and
// fails.
UIGeneric::DunkResult UIGeneric::Judge(float arrowX, float limitLeft, float limitRight, float goldX, bool useGold) {
  if (useGold && arrowX > limitRight && arrowX < goldX) return DunkResult::Gold;
  if (arrowX > limitLeft && arrowX < limitRight) return DunkResult::Success;
  return DunkResult::Fail;
}

void UIGeneric::UpdateDunkArrow() {
  // Taps before the bar is up are not read.
  if (GameTime() - startDunkTime < DunkBarAppearDelay + 0.25f) return;
  engine::GameObject* arrow = DunkArrow.get();
  if (arrow == nullptr) return;
  engine::Vector3 at = arrow->transform()->position();
  // The last step may carry the arrow past the end: from 9.9, with the end at 10 and a step of
  // 0.2, it stops at 10.1. It then stays there, still judged, until a tap.
  if (at.x < X(DunkEnd_R)) {
    at.x += ArrowSpeed() * InterfaceDelta();
    arrow->transform()->SetPosition(at);
  }
  const float goldX = DunkGold ? DunkGold->transform()->position().x : 0.0f;
  const DunkResult result = Judge(at.x, X(DunkLimit_L), X(DunkLimit_R), goldX, UseGold);
  SetShown(ArrowRed, result == DunkResult::Fail);
  SetShown(ArrowGreen, result != DunkResult::Fail);
  if (!engine::Input::GetMouseButtonDown(0)) return;
  lastResult = result;
  if (result == DunkResult::Gold) {
    Replay(DunkSuccessGold);
    PlaySound("dunk_success_notice");
    PlaySound("spk_amazing");
  } else if (result == DunkResult::Success) {
    Replay(DunkSuccess);
    PlaySound("dunk_success_notice");
  } else {
    Replay(DunkFail);
    PlaySound("dunk_fail_notice");
  }
  // Ends the judging, as Update skips a hidden bar, so one tap counts per showing.
  HideDunkBar();
}

void UIGeneric::ShowShowtimeNotice() {
  if (GameAudioManager* audio = GameAudioManager::Instance()) {
    audio->PlaySound("spk_showtime", 0.9f);
    audio->PlaySound("swoosh", false);
  }
  StartRoutine(ShowtimeTask());
}

engine::Routine UIGeneric::ShowtimeTask() {
  UIIngamePage* page = UIIngamePage::Instance();
  engine::GameObject* content = page != nullptr ? page->Page.get() : nullptr;
  // A page that was already hidden must stay hidden after the notice.
  const bool wasShown = content != nullptr && content->activeSelf();
  SetShown(content, false);
  Replay(ShowtimeNotice);
  co_await engine::WaitForSeconds{2.0f};
  // The page comes back once the notice has had its moment.
  SetShown(ShowtimeNotice, false);
  // The page may have been replaced during the wait, so its pointer is compared with the current
  // instance before it is used. wasShown implies that it was not null.
  if (wasShown && UIIngamePage::Instance() == page) SetShown(page->Page, true);
}

void UIGeneric::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("ShowtimeNotice", ShowtimeNotice);
  v.Field("FilmBars", FilmBars);
  v.Field("DunkBar", DunkBar);
  v.Field("DunkArrow", DunkArrow);
  v.Field("ArrowRed", ArrowRed);
  v.Field("ArrowGreen", ArrowGreen);
  v.Field("DunkStart_L", DunkStart_L);
  v.Field("DunkEnd_R", DunkEnd_R);
  v.Field("DunkLimit_L", DunkLimit_L);
  v.Field("DunkLimit_R", DunkLimit_R);
  v.Field("DunkGold", DunkGold);
  v.Field("MissedText", MissedText);
  v.Field("DunkSuccess", DunkSuccess);
  v.Field("DunkFail", DunkFail);
  v.Field("DunkSuccessGold", DunkSuccessGold);
  v.Field("DunkBarAppearDelay", DunkBarAppearDelay);
}

const engine::MessageTable& UIGeneric::Messages() const {
  static const engine::MessageTable table(engine::MonoBehaviour::Messages(),
                                          {engine::Message("ShowDunkBar", &UIGeneric::ShowDunkBar),
                                           engine::Message("HideDunkBar", &UIGeneric::HideDunkBar),
                                           engine::Message("HideFilmBars", &UIGeneric::HideFilmBars),
                                           engine::Message("ShowShowtimeNotice", &UIGeneric::ShowShowtimeNotice)});
  return table;
}
