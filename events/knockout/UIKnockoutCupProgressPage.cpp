/*
 * Drives the bracket page: a showing applies the VIP or standard look, then a routine builds one
 * element per stage, hands the list to the adapter and scrolls to the player's stage. Event
 * updates either start that routine again or send the player back. The list is reversed, so
 * position p sits at row stages - 1 - p, and BuildElements and ScrollIndex must agree on this. The
 * routine's handle stays in scroller_, so a new run can replace one that is still waiting.
 */
#include "events/knockout/UIKnockoutCupProgressPage.h"

#include <algorithm>

#include "config/records/SpecialEventDescription.h"
#include "controller/GameManager.h"
#include "core/Scheduler.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Messages.h"
#include "engine/TypeRegistry.h"
#include "engine/animation/Animation.h"
#include "engine/ui/Graphic.h"
#include "events/ActiveEventState.h"
#include "events/SpecialEventsManager.h"
#include "events/knockout/KnockoutListAdapter.h"
#include "events/knockout/UIKnockoutVIPPopup.h"
#include "presentation/audio/GameAudioManager.h"
#include "protocol/events.pb.h"
#include "ui/UIRoot.h"
#include "ui/shell/UIDynamicManager.h"

ENGINE_REGISTER_TYPE(UIKnockoutCupProgressPage, UISpecialEventProgressPage);

namespace {

void Show(const engine::Ref<engine::GameObject>& go, bool shown) {
  if (go && go->activeSelf() != shown) go->SetActive(shown);
}

void Colour(const engine::Ref<engine::ui::Image>& image, const engine::Color& colour) {
  if (image) image->SetColor(colour);
}

}  // namespace

int32_t UIKnockoutCupProgressPage::CurrentStagePosition(const ActiveEventState& event) {
  // Id 0 is answered without a lookup. An id that belongs to no stage can give a position equal to
  // the stage count, so callers must accept a value one past the last stage.
  if (event.thisEvent == nullptr || !event.currentProgress || event.currentProgress->currentStageId == 0) return 0;
  const auto stage = event.thisEvent->GetStageById(event.currentProgress->currentStageId);
  return stage != nullptr ? stage->stagePosition : 0;
}

std::vector<UIKnockoutMatchElementData> UIKnockoutCupProgressPage::BuildElements(
    int32_t stages, const std::vector<protocol::cup_event_knockout_metadata>* metadata) {
  std::vector<UIKnockoutMatchElementData> list;
  for (int32_t p = 0; p < stages; ++p) {
    UIKnockoutMatchElementData element;
    element.stage = p;
    if (metadata != nullptr) {
      // The search takes records in their given order, so they need not be sorted by match;
      // match_num counts from 0 like the stage positions.
      const auto match = std::find_if(metadata->begin(), metadata->end(), [p](const auto& record) {
        return record.match_num() == static_cast<uint32_t>(p);
      });
      if (match != metadata->end()) {
        element.opponentLevel = match->level();
        element.opponentUserId = match->user_id();
      }
    }
    // Inserting at the front does the reversing: 4 stages are made as 0, 1, 2, 3 and end up as 3,
    // 2, 1, 0. An element without a record keeps its default opponent.
    list.insert(list.begin(), element);
  }
  return list;
}

int32_t UIKnockoutCupProgressPage::ScrollIndex(int32_t stages, int32_t current) {
  // With no stages the upper bound below would be -1, under the lower bound, which std::clamp does
  // not allow.
  if (stages <= 0) return 0;
  // With 4 stages, position 2 gives row 1. A completed cup has position 4, which gives -1 and is
  // clamped to row 0, the final.
  return std::clamp(stages - 1 - current, 0, stages - 1);
}

void UIKnockoutCupProgressPage::Fields(engine::FieldVisitor& v) {
  UISpecialEventProgressPage::Fields(v);
  v.Field("playBtn", playBtn);
  v.Field("vipBtn", vipBtn);
  v.Field("vipPlayBtn", vipPlayBtn);
  v.Field("scrollerAdapter", scrollerAdapter);
  v.Field("preventScroll", preventScroll);
  v.Field("vipStroke", vipStroke);
  v.Field("normalStroke", normalStroke);
  v.Field("GradientTop", GradientTop);
  v.Field("gradientBottom", gradientBottom);
  v.Field("scrollHandle", scrollHandle);
  v.Field("scrolleAnimation", scrolleAnimation);
}

const engine::MessageTable& UIKnockoutCupProgressPage::Messages() const {
  static const engine::MessageTable table(
      UISpecialEventProgressPage::Messages(),
      {engine::Message("Signal_OnVipPlay", &UIKnockoutCupProgressPage::Signal_OnVipPlay),
       engine::Message("Signal_OnPlayStageRelease", &UIKnockoutCupProgressPage::Signal_OnPlayStageRelease)});
  return table;
}

// The base page takes the event, its art, the countdown, the wallet and
// registers for the event's updates at every showing; the bracket comes on top.
void UIKnockoutCupProgressPage::Signal_OnShow(UIPage* page) {
  UISpecialEventProgressPage::Signal_OnShow(page);
  SpecialEventsManager* events = SpecialEventsManager::Instance();
  if (events == nullptr || activeEvent == nullptr || activeEvent->thisEvent == nullptr) return;
  if (KnockoutListAdapter* list = scrollerAdapter.get()) {
    list->SetBottomPadding(activeEvent->lastStageReached < 1 ? kFirstStagePadding : kPadding);
  }
  // The reset must come before the flag is read below and in SetupScroller; otherwise a player at
  // the first match could get the fireworks and the longer scroll block from an earlier win.
  if (CurrentStagePosition(*activeEvent) == 0) events->ResetIsLastGameWon();
  ApplyVipLook(events->SpecialEventCanBeVip(activeEvent->thisEventId) && events->HasVipPass(activeEvent->thisEventId));
  if (events->IsLastGameWon()) {
    if (GameAudioManager* audio = GameAudioManager::Instance()) audio->PlaySoundDelayed("menu_cup_fireworks", 1.0f);
  }
  StartSetupScroller();
  if (engine::Animation* entrance = scrolleAnimation.get(); entrance != nullptr && entrance->GetClipCount() > 0) {
    entrance->Play("KnockoutProgressPage_OSA_Enter");
  }
}

// Sets both sides of each pair from one flag, so it can be called again on an open page and undoes
// the other look.
void UIKnockoutCupProgressPage::ApplyVipLook(bool vip) {
  Show(vipStroke, vip);
  Show(normalStroke, !vip);
  const engine::Color& colour = vip ? kVipColour : kStandardColour;
  Colour(gradientBottom, colour);
  Colour(GradientTop, colour);
  Colour(scrollHandle, colour);
  Show(vipBtn, !vip);
  Show(playBtn, !vip);
  Show(vipPlayBtn, vip);
}

void UIKnockoutCupProgressPage::StartSetupScroller() {
  if (activeEvent == nullptr || activeEvent->thisEvent == nullptr || !gameObject()->activeInHierarchy()) return;
  // A run still waiting for its frame is stopped first, so that two runs do not both fill the
  // adapter and start a scroll.
  if (engine::IsRoutineRunning(scroller_)) StopRoutine(scroller_);
  scroller_ = StartRoutine(SetupScroller(static_cast<int32_t>(activeEvent->thisEvent->stages.size())));
}

engine::Routine UIKnockoutCupProgressPage::SetupScroller(int32_t stages) {
  Show(preventScroll, true);
  SpecialEventsManager* events = SpecialEventsManager::Instance();
  // Without an active event the metadata is null and the bracket still gets its rows, only without
  // opponents.
  std::vector<UIKnockoutMatchElementData> list =
      BuildElements(stages, events != nullptr && events->HasActiveEvent() ? events->GetMatchesMetadata() : nullptr);
  co_await engine::EndOfFrame{};
  // The routine was suspended, so the manager is fetched again instead of trusting the pointer
  // from before the wait.
  events = SpecialEventsManager::Instance();
  if (events != nullptr && events->IsLastGameWon()) {
    // The delayed call captures its own reference to the blocker and not the page, so it does not
    // depend on the page still being there after two seconds.
    engine::Ref<engine::GameObject> blocker = preventScroll;
    Scheduler::Add([blocker] { Show(blocker, false); }, 2.0f);
  } else {
    Show(preventScroll, false);
  }
  KnockoutListAdapter* adapter = scrollerAdapter.get();
  if (adapter == nullptr) co_return;
  adapter->Initialize(std::move(list));
  const int32_t current = activeEvent != nullptr ? CurrentStagePosition(*activeEvent) : 0;
  adapter->SmoothScrollTo(ScrollIndex(stages, current), 0.5f, 0.0f, 0.0f, {}, {}, false);
}

void UIKnockoutCupProgressPage::OnVipPassBought() {
  UISpecialEventProgressPage::OnVipPassBought();
  ApplyVipLook(true);
}

// Stays when the manager has no active event, or when this page's event is being played with lives
// other than 0. If the manager still has an event but this one has stopped, has no progress or has
// 0 lives, the page leaves through the back handler.
void UIKnockoutCupProgressPage::OnEventUpdate(ActiveEventState* /*state*/) {
  RefreshEndLine();
  SpecialEventsManager* events = SpecialEventsManager::Instance();
  const bool none = events == nullptr || events->GetActiveEvent(false) == nullptr;
  const bool alive = activeEvent != nullptr && activeEvent->isPlaying && activeEvent->currentProgress &&
                     activeEvent->currentProgress->lifesRemaining != 0;
  if (none || alive) {
    StartSetupScroller();
    return;
  }
  Signal_OnBackRelease();
}

void UIKnockoutCupProgressPage::Signal_OnVipPlay() {
  if (!UIRoot::InputsEnabled() || !UIRoot::IsInputValid()) return;
  if (UIDynamic::UIDynamicManager* dynamic = UIDynamic::UIDynamicManager::Get()) dynamic->Show<UIKnockoutVIPPopup>();
}

void UIKnockoutCupProgressPage::Signal_OnPlayStageRelease() {
  GameManager* game = GameManager::Instance();
  // The race is chosen only if the query with false finds no tier and the one with true does. With
  // both, neither or no GameManager, the base gets false.
  const bool race = game != nullptr && !game->HasSpecialEventTier(false) && game->HasSpecialEventTier(true);
  Signal_OnPlayRelease(race);
}
