// The map's progress after a won career match, step by step: the stage's new
// medals, a final prize, the chapter's celebration, the stadiums the medals
// open, the next stage's unlock, and the player's label travelling there (or
// fading out and in at the next stadium). Each step waits for the animation
// of the stage or stadium handler before the next; taps and drags stay off.

#include <sstream>

#include "career/UICareer3DPage.h"
#include "career/core/CareerManager.h"
#include "career/map/Career3DManager.h"
#include "career/map/scroller/QuantizedDragMovementHandler.h"
#include "career/map/stadiums/Career3DStadiumHandler.h"
#include "career/map/stages/Career3DStageHandler.h"
#include "career/map/stages/Career3DStageInstance.h"
#include "controller/GameManager.h"
#include "controller/GameManagerServices.h"
#include "config/records/CareerChapterData.h"
#include "config/records/CareerChapterUiData.h"
#include "config/records/CareerStageData.h"
#include "core/TimeManager.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"
#include "persistence/LocalizationManager.h"
#include "platform/Utf8.h"
#include "presentation/audio/GameAudioManager.h"

namespace {

// Without an audio manager the sound is skipped, so the sequence runs the same where no audio
// exists.
void Play(const std::string& sound) {
  if (GameAudioManager* audio = GameAudioManager::Instance()) audio->PlaySound(sound, false);
}

void StopUnlockLoop() {
  if (GameAudioManager* audio = GameAudioManager::Instance()) audio->StopSound("menu_career_unlocked");
}

// Does not clamp t, so the caller keeps it within 0 and 1. From 2 to 6 at t = 0.25 gives 3.
engine::Vector3 Lerp(const engine::Vector3& a, const engine::Vector3& b, float t) {
  return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}

const char* TrueFalse(bool value) { return value ? "True" : "False"; }

}  // namespace

// Each field ends with ", ", the last one included, and a missing target prints as NULL. The field
// prizeDue is not part of the text.
std::string Career3DManager::ProgressAnimationData::ToString() const {
  std::ostringstream out;
  out << "playerIsOnStageId = " << playerIsOnStageId << ", stageWonId = " << stageWonId << ", starsWon = " << starsWon
      << ", prizePopupOpened = " << TrueFalse(prizePopupOpened) << ", prizeTaken = " << TrueFalse(prizeTaken)
      << ", stageToMoveTo = ";
  if (stageToMoveTo)
    out << *stageToMoveTo;
  else
    out << "NULL";
  out << ", ";
  return out.str();
}

// ---- events of the stage and stadium handlers ----

void Career3DManager::SubscribeProgressEvents() {
  engine::Ref<Career3DManager> self(this);
  if (Career3DStageHandler* stages = career3DStageHandler.get()) {
    stageUpdateToken_ = stages->OnStageUpdateAnimationEnded.Subscribe(
        [self](Career3DStageHandler*, const Career3DStageHandler::OnStageAnimationEndedEventArgs&) {
          if (Career3DManager* me = self.get()) me->OnStageUpdateAnimationEnded();
        });
    // The step number given to AnimateStageUnlock comes back as stepId, and
    // OnStageUnlockAnimationEnded picks the next step by it.
    stageUnlockToken_ = stages->OnStageUnlockAnimationEnded.Subscribe(
        [self](Career3DStageHandler*, const Career3DStageHandler::OnStageAnimationEndedEventArgs& e) {
          if (Career3DManager* me = self.get()) me->OnStageUnlockAnimationEnded(e.stepId);
        });
  }
  if (Career3DStadiumHandler* stadiums = career3DStadiumHandler.get()) {
    stadiumUnlockToken_ = stadiums->OnUnlockStageAnimationEnded.Subscribe([self](Career3DStadiumHandler*) {
      Career3DManager* me = self.get();
      // Stadium unlocks that end while no progress sequence runs are ignored here.
      if (me != nullptr && me->progressAnimationData) me->AnimateProgressThird();
    });
  }
}

// Uses the tokens kept by SubscribeProgressEvents and then zeroes them, so no stale token stays
// behind. It has to run while the handlers are still reachable, since a handler that is already
// null is passed over.
void Career3DManager::UnsubscribeProgressEvents() {
  if (Career3DStageHandler* stages = career3DStageHandler.get()) {
    stages->OnStageUpdateAnimationEnded.Unsubscribe(stageUpdateToken_);
    stages->OnStageUnlockAnimationEnded.Unsubscribe(stageUnlockToken_);
  }
  if (Career3DStadiumHandler* stadiums = career3DStadiumHandler.get())
    stadiums->OnUnlockStageAnimationEnded.Unsubscribe(stadiumUnlockToken_);
  stageUpdateToken_ = stageUnlockToken_ = stadiumUnlockToken_ = 0;
}

// ---- recording and starting ----

void Career3DManager::UpdateCareerUpdateData(const std::shared_ptr<CareerStageData>& playedStage, bool won,
                                             int32_t starsWon) {
  if (careerUpdateData && careerUpdateData->playedStage == playedStage) {
    careerUpdateData->won = careerUpdateData->won || won;
    careerUpdateData->starsWon = std::max(careerUpdateData->starsWon, starsWon);
    return;
  }
  careerUpdateData = CareerUpdateData{won, playedStage, starsWon};
}

void Career3DManager::OnUpdateCareer(bool animate) {
  // Runs in one step: the chain goes on from the handlers' events.
  ShowProgress(animate);
}

// Uses the result kept by UpdateCareerUpdateData and the state from before the match in
// CareerManager (StageStarsBeforeGame, NextStageWas, NextStageWasLocked), so all of these must be
// set first. A match not won ends at once. A win is recorded in the career before anything is
// animated, and the animation then only shows what is already saved there.
void Career3DManager::ShowProgress(bool animate) {
  UICareer3DPage::canTap = false;
  SetUserDragEnabled(false);
  CareerManager* career = CareerManager::Instance();
  const bool won = careerUpdateData && careerUpdateData->won && careerUpdateData->playedStage && career != nullptr;
  if (!won) {
    if (UICareer3DPage::LifeLostQuitting && career != nullptr) {
      // The life of a quit match is taken now; never below none.
      career->Health = std::max(0, career->Health - 1);
      UICareer3DPage::LifeLostQuitting = false;
    }
    EndShowProgress(false);
  } else {
    // Read before WonAtStage, because the win can move the current stage on, for example from 1 to
    // 2.
    const int32_t wasOn = career->GetCurrentStageId();
    // A pointer of its own keeps the stage at hand after careerUpdateData is reset below.
    const std::shared_ptr<CareerStageData> played = careerUpdateData->playedStage;
    career->WonAtStage(played->ID, careerUpdateData->starsWon, true);
    careerUpdateData.reset();
    if (!animate) {
      // The record is filled only because WonStagePrize reads the prize from it. It has to be
      // reset before the forced end: with both prize flags still false, EndShowProgress(true)
      // would credit the same prize a second time.
      progressAnimationData = ProgressAnimationData{wasOn, played->ID, played->stars, false, false, std::nullopt};
      progressAnimationData->prizeDue = CareerManager::StageStarsBeforeGame <= 0;
      CreditPrizeWithoutPanel();
      progressAnimationData.reset();
      EndShowProgress(true);
    } else {
      ProgressAnimationData data;
      data.playerIsOnStageId = wasOn;
      data.stageWonId = played->ID;
      data.starsWon = played->stars;
      // A prize is owed only for the first win. A stage never won has no stars before the match
      // (-1 or 0), while a replay starts with 1 or more and owes nothing.
      data.prizeDue = CareerManager::StageStarsBeforeGame <= 0;
      const int32_t next = CareerManager::NextStageWas;
      // The label moves on only to a stage that was locked before the match and can be played now.
      // If stage 2 was locked and winning stage 1 opens it, the target is 2. If it was open
      // already, this branch is passed over.
      if (next >= 0 && CareerManager::NextStageWasLocked && career->FindStage(next) && career->IsStagePlayable(next)) {
        data.stageToMoveTo = next;
        GameManager::Services().AnalyticsOnCareerLevelUp(next);
      } else if (const std::shared_ptr<CareerStageData> from = career->FindStage(wasOn)) {
        // A replayed last stage of a chapter whose stars now reach the next chapter.
        const std::shared_ptr<CareerStageData> after = career->GetNextStage(from);
        const std::shared_ptr<CareerChapterData> chapter = career->FindChapter(from->chapterID);
        const bool lastOfChapter = chapter && !chapter->stages.empty() && chapter->stages.back() == from;
        const std::shared_ptr<CareerChapterData> nextChapter = after ? career->FindChapter(after->chapterID) : nullptr;
        // All of these must hold: the player stood on the chapter's last stage, that stage has
        // stars, and the total now reaches what the next chapter asks for. Otherwise there is no
        // target, and the sequence ends after the stadium step.
        if (after && from->stars > 0 && lastOfChapter && nextChapter &&
            career->GetPlayerStars() >= nextChapter->GetThisSessionsRequiredStars())
          data.stageToMoveTo = after->ID;
      }
      // Stored before AnimateProgressFirst, since each step returns at once when there is no
      // record. The lines below read the local copy.
      progressAnimationData = data;
      engine::Debug::Log("[Career] progress: " + data.ToString());
      if (data.stageToMoveTo && hooks().snapsOnNextStage) hooks().snapsOnNextStage(*data.stageToMoveTo);
      AnimateProgressFirst();
    }
  }
  // Reached on both paths, so the page's star text is also refreshed after a loss.
  if (UICareer3DPage* page = UICareer3DPage::Current()) page->SetStageStarsText();
}

// Runs the sequence for the current stage as if it had just been won with these stars, without a
// recorded match. The target is the current stage read again after the win. If the win opened
// nothing, the target equals the won stage, and EndShowProgress then opens no popup.
void Career3DManager::FakeProgressAnimation(int32_t starsWon) {
  CareerManager* career = CareerManager::Instance();
  if (career == nullptr) return;
  const int32_t current = career->GetCurrentStageId();
  career->WonAtStage(current, starsWon, true);
  ProgressAnimationData data;
  data.playerIsOnStageId = current;
  data.stageWonId = current;
  data.starsWon = starsWon;
  data.stageToMoveTo = career->GetCurrentStageId();
  progressAnimationData = data;
  AnimateProgressFirst();
}

// ---- the steps ----

void Career3DManager::AnimateProgressFirst() {
  if (!progressAnimationData) return;
  const ProgressAnimationData data = *progressAnimationData;
  if (Career3DStageHandler* stages = career3DStageHandler.get())
    stages->AnimateStageUpdate(data.stageWonId, data.starsWon);
  else
    OnStageUpdateAnimationEnded();
}

// A final prize won for the first time is shown before the celebration, and the sequence then
// stands still until OnLinkPrizePopupClosed. Link prizes are not handled here but halfway through
// the label's move.
void Career3DManager::OnStageUpdateAnimationEnded() {
  if (!progressAnimationData) return;
  CareerManager* career = CareerManager::Instance();
  const std::shared_ptr<CareerStageData> won = career != nullptr ? career->FindStage(progressAnimationData->stageWonId) : nullptr;
  if (won && won->GetPrizeType() == Rerora::CareerPrizeTypes::final && CareerManager::StageStarsBeforeGame <= 0) {
    // Must be set before the popup call. Without a panel, ShowLinkPrizePopup reports the close
    // within the same call, and only this flag makes that close go on to the celebration.
    animateStadiumCompletedExultPending = true;
    ShowLinkPrizePopup();
    return;
  }
  AnimateStadiumCompletedExult();
}

// Celebrates only when the won stage is the last of its chapter and had no stars before. In other
// cases it goes straight to AnimateProgressSecond. The flag set here stays up until
// EndShowProgress clears it.
void Career3DManager::AnimateStadiumCompletedExult() {
  animateStadiumCompletedExultPending = false;
  StadiumUnlockAnimationOngoing = true;
  if (!progressAnimationData) return;
  CareerManager* career = CareerManager::Instance();
  const std::shared_ptr<CareerStageData> won = career != nullptr ? career->FindStage(progressAnimationData->stageWonId) : nullptr;
  const std::shared_ptr<CareerChapterData> chapter = won ? career->FindChapter(won->chapterID) : nullptr;
  const bool lastOfChapter = chapter && !chapter->stages.empty() && chapter->stages.back() == won;
  UICareer3DPage* page = UICareer3DPage::Current();
  if (!lastOfChapter || CareerManager::StageStarsBeforeGame >= 1) {
    AnimateProgressSecond();
    return;
  }
  if (Career3DStadiumHandler* stadiums = career3DStadiumHandler.get()) stadiums->StartFireworks(won->chapterID);
  if (page == nullptr) {
    // No page to show the title on: the sequence goes on.
    AnimateProgressSecond();
    return;
  }
  const std::shared_ptr<CareerChapterUiData> look = career->GetChapterUIData(won->chapterID);
  const std::string key = look ? look->TextUiId : std::string();
  const std::string completed = LocalizationManager::Localized(key + "_completed");
  // The text is split at its line breaks. With two lines or more, the first two fill the title and
  // further ones are dropped; with fewer, the chapter's own text is shown in capitals instead.
  std::vector<std::string> parts;
  std::istringstream lines(completed);
  for (std::string line; std::getline(lines, line);) parts.push_back(line);
  // The page's title calls AnimateProgressSecond when it ends.
  if (parts.size() >= 2)
    page->AnimateFinalText(parts[0], parts[1], 1.5f);
  else
    page->AnimateFinalText(platform::Utf8::ToUpper(LocalizationManager::Localized(key)), " ", 1.5f);
}

// Ends the celebration and lets the stadium handler open what the medals allow. Its end event
// leads to AnimateProgressThird. The next stadium is the chapter of the target stage, and stays
// empty when there is no target or it cannot be found.
void Career3DManager::AnimateProgressSecond() {
  if (!progressAnimationData) return;
  CareerManager* career = CareerManager::Instance();
  if (career != nullptr) career->SendCareerAchievementEvent("AnimateProgress");
  if (Career3DStadiumHandler* stadiums = career3DStadiumHandler.get()) stadiums->StopAllFireworks();
  std::optional<int32_t> nextStadium;
  if (progressAnimationData->stageToMoveTo && career != nullptr)
    if (const auto stage = career->FindStage(*progressAnimationData->stageToMoveTo)) nextStadium = stage->chapterID;
  newValueForFakeVisualizedChapter = nextStadium;
  if (Career3DStadiumHandler* stadiums = career3DStadiumHandler.get())
    stadiums->AnimateStageUnlocking(career != nullptr ? career->GetPlayerStars() : 0, nextStadium);
  else
    AnimateProgressThird();
}

// With no stage to move to, the sequence ends here. Otherwise the target stage is unlocked as step
// 3, which leads on to AnimateProgressFourth.
void Career3DManager::AnimateProgressThird() {
  if (!progressAnimationData) return;
  if (!progressAnimationData->stageToMoveTo) {
    EndShowProgress(false);
    return;
  }
  if (Career3DStageHandler* stages = career3DStageHandler.get())
    stages->AnimateStageUnlock(*progressAnimationData->stageToMoveTo, 3);
  else
    EndShowProgress(false);
}

// Two unlocks report here. Step 3 comes from AnimateProgressThird, before the label has moved.
// Step 5 comes from OnProgressMoveAnimationEnded, once the map stands at the new stadium, and only
// the label's fade in is left.
void Career3DManager::OnStageUnlockAnimationEnded(int32_t step) {
  if (!progressAnimationData) return;
  if (step == 3)
    AnimateProgressFourth();
  else
    StartLabelFadeIn();
}

// Chooses how the label gets to the target. Within one chapter the link from the won stage is
// animated and the label travels. In another chapter it fades out and appears again there. If
// either stage cannot be found, the travelling way is taken.
void Career3DManager::AnimateProgressFourth() {
  if (!progressAnimationData || !progressAnimationData->stageToMoveTo) {
    EndShowProgress(false);
    return;
  }
  CareerManager* career = CareerManager::Instance();
  const auto target = career != nullptr ? career->FindStage(*progressAnimationData->stageToMoveTo) : nullptr;
  const auto won = career != nullptr ? career->FindStage(progressAnimationData->stageWonId) : nullptr;
  if (target && won && target->chapterID != won->chapterID) {
    AnimatePlayerLabelWhenChangedStadium();
    return;
  }
  if (Career3DStageHandler* stages = career3DStageHandler.get())
    stages->AnimateLinkToState(progressAnimationData->stageWonId, 1.0f, true);
  AnimatePlayerLabel();
}

// Works out where the label has to end and starts LabelMove. The destination is the career's
// current stage, which the recorded win has already moved on.
void Career3DManager::AnimatePlayerLabel() {
  playerLabelAnimationCount = true;
  CareerManager* career = CareerManager::Instance();
  Career3DStageHandler* stages = career3DStageHandler.get();
  const int32_t currentId = career != nullptr ? career->GetCurrentStageId() : -1;
  Career3DStageInstance* current = stages != nullptr ? stages->GetInGameStage(currentId) : nullptr;
  // There may be no previous stage on the map, and the loop below allows for null.
  Career3DStageInstance* previous =
      stages != nullptr && career != nullptr ? stages->GetInGameStage(career->GetPreviousStageId(currentId)) : nullptr;
  engine::GameObject* canvas = playerLabelCanvas ? playerLabelCanvas->gameObject() : nullptr;
  if (current == nullptr || canvas == nullptr) {
    // Nowhere to move the label to: the sequence still ends.
    engine::Debug::LogWarning("Career3DManager: no stage to move the player's label to; progress ends");
    EndShowProgress(false);
    return;
  }
  for (Career3DStageInstance* stage : {current, previous})
    if (stage != nullptr && stage->gameObject()->activeInHierarchy()) stage->ToggleFriendLabelPosition();
  canvas->SetActive(true);
  engine::Transform* place = current->playerLabelPlaceholder.get();
  // A stage without a placeholder takes the label at its own position.
  const engine::Vector3 end = place != nullptr ? place->position() : current->transform()->position();
  const engine::Vector3 s = current->transform()->localScale();
  // The label's size follows the stage's: a stage scaled to 2 with a factor of 0.5 gives the label
  // a scale of 1.
  const engine::Vector3 endScale{s.x * playerLabelScaleFactor, s.y * playerLabelScaleFactor, s.z * playerLabelScaleFactor};
  // Looks only at the kind of prize, not whether it is still owed. On a replay this is true as
  // well, but WonStagePrize then returns nothing and the popup step passes without a panel or a
  // credit.
  const bool carriesPrize = [&] {
    const auto won = career != nullptr && progressAnimationData ? career->FindStage(progressAnimationData->stageWonId) : nullptr;
    return won && won->GetPrizeType() == Rerora::CareerPrizeTypes::link;
  }();
  StartRoutine(LabelMove(engine::Ref<Career3DManager>(this), end, endScale, kLabelMoveSeconds, carriesPrize));
}

// Moves the label a little each frame. The arguments are taken by value because the coroutine goes
// on after AnimatePlayerLabel has returned. Since the manager or the label may vanish during a
// wait, both are checked after each one before anything is touched.
engine::Routine Career3DManager::LabelMove(engine::Ref<Career3DManager> self, engine::Vector3 endPosition,
                                           engine::Vector3 endScale, float duration, bool carriesPrize) {
  if (!self || !self->playerLabelCanvas) co_return;
  engine::Transform* label = self->playerLabelCanvas->transform();
  const engine::Vector3 startPosition = label->position();
  const engine::Vector3 startScale = label->localScale();
  float t = 0;
  bool lit = false;
  bool prizeShown = false;
  for (;;) {
    co_await engine::NextFrame{};
    Career3DManager* me = self.get();
    if (me == nullptr || !me->playerLabelCanvas) co_return;
    // While a prize panel is open no time is added, so the label stands still and goes on from the
    // same place afterwards.
    if (me->routinesPaused) continue;
    t += TimeManager::deltaTime();
    // Tested before the end of the move, so one long frame cannot skip the prize. The continue
    // waits for another frame, by which time the pause set by the popup counts. With a duration of
    // 1 second, the prize comes after 0.5 and the light from 0.6.
    if (carriesPrize && !prizeShown && t > 0.5f * duration) {
      prizeShown = true;
      me->ShowLinkPrizePopup();
      continue;
    }
    // Read again each frame, because the sequence and its record can end while the label is
    // moving.
    const std::optional<int32_t> next = me->progressAnimationData ? me->progressAnimationData->stageToMoveTo : std::nullopt;
    if (t >= duration) {
      // Sets the exact end values, since the last frame usually passes the duration and the steps
      // before it fall short.
      label->SetPosition(endPosition);
      label->SetLocalScale(endScale);
      if (!lit) {
        // A frame that jumps past the light and the end at once still lights, with its sound.
        Play("menu_career_circle_light_level");
        if (next)
          if (Career3DStageHandler* stages = me->career3DStageHandler.get()) stages->AnimateStageToCurrent(*next);
      }
      // The record stays in place for this quarter of a second, so the sequence still counts as
      // running after the label has arrived.
      me->StartRoutine(WaitThenEnd(self, 0.25f));
      co_return;
    }
    // After 0.5 of 2 seconds k is 0.25, a quarter of the way. The move is linear.
    const float k = std::clamp(t / duration, 0.0f, 1.0f);
    label->SetPosition(Lerp(startPosition, endPosition, k));
    label->SetLocalScale(Lerp(startScale, endScale, k));
    if (!lit && t >= 0.6f * duration) {
      lit = true;
      if (next)
        if (Career3DStageHandler* stages = me->career3DStageHandler.get()) stages->AnimateStageToCurrent(*next);
    }
  }
}

engine::Routine Career3DManager::WaitThenEnd(engine::Ref<Career3DManager> self, float seconds) {
  co_await engine::WaitForSeconds{seconds};
  if (Career3DManager* me = self.get()) me->EndShowProgress(false);
}

void Career3DManager::AnimatePlayerLabelWhenChangedStadium() {
  StartRoutine(LabelFadeOut(engine::Ref<Career3DManager>(this), kLabelFadeSeconds));
}

// Fades the label out, then sends the map to the target's stadium. Without a canvas group the fade
// is skipped, but the map still moves.
engine::Routine Career3DManager::LabelFadeOut(engine::Ref<Career3DManager> self, float duration) {
  if (!self) co_return;
  if (engine::ui::CanvasGroup* group = self->playerLabelCanvasGroup.get()) {
    Play("menu_labelplayer_fadeout");
    const float from = group->alpha();
    float remaining = duration;
    while (remaining > 0) {
      co_await engine::NextFrame{};
      Career3DManager* me = self.get();
      if (me == nullptr || !me->playerLabelCanvasGroup) co_return;
      if (me->routinesPaused) continue;
      remaining -= TimeManager::deltaTime();
      // The max keeps the alpha from going below zero on the last frame. Starting at 0.8 with a
      // quarter of the time left gives 0.2. A duration of zero never enters the loop, so nothing
      // is divided by it.
      me->playerLabelCanvasGroup->SetAlpha(from * std::max(0.0f, remaining) / duration);
    }
    Career3DManager* me = self.get();
    if (me == nullptr) co_return;
    if (engine::ui::CanvasGroup* g = me->playerLabelCanvasGroup.get()) g->SetAlpha(0);
    me->playerLabelAnimationCount = false;
    me->SetupPlayerLabel();
  }
  // Fetched again, since the block above waits over many frames. If the sequence was ended during
  // the fade, there is no target any more and the map stays where it is.
  Career3DManager* me = self.get();
  if (me == nullptr || !me->progressAnimationData || !me->progressAnimationData->stageToMoveTo) co_return;
  CareerManager* career = CareerManager::Instance();
  const auto target = career != nullptr ? career->FindStage(*me->progressAnimationData->stageToMoveTo) : nullptr;
  const int32_t chapter = target ? target->chapterID : -1;
  me->stageToShow = chapter;
  // Taken before the move starts, so that the comparison below is with the chapter the player was
  // looking at.
  const std::optional<int32_t> shown = me->GetCurrentVisualizedChapter();
  if (Career3DStadiumHandler* stadiums = me->career3DStadiumHandler.get()) {
    // Its end (OnMoveAnimationEnded) unlocks the stage there.
    stadiums->AnimateMoveToStage(chapter);
  } else {
    me->OnProgressMoveAnimationEnded();
  }
  if (Career3DManager* still = self.get()) {
    if (shown != chapter) still->HandleOnCurrentVisualizedChapterChanged(chapter);
    still->fakeVisualizedChapter = chapter;
  }
}

// Unlocks the target as step 5 once the map has arrived. A move that ends without a running
// sequence or a target is ignored.
void Career3DManager::OnProgressMoveAnimationEnded() {
  if (!progressAnimationData || !progressAnimationData->stageToMoveTo) return;
  if (Career3DStageHandler* stages = career3DStageHandler.get())
    stages->AnimateStageUnlock(*progressAnimationData->stageToMoveTo, 5);
  else
    StartLabelFadeIn();
}

void Career3DManager::StartLabelFadeIn() {
  if (!playerLabelCanvasGroup) {
    EndShowProgress(false);
    return;
  }
  StartRoutine(LabelFadeIn(engine::Ref<Career3DManager>(this), kLabelFadeSeconds));
}

// Raises the alpha evenly to 1 and then ends the sequence after a short wait. The min stops a long
// last frame from going past 1.
engine::Routine Career3DManager::LabelFadeIn(engine::Ref<Career3DManager> self, float duration) {
  Play("menu_labelplayer_fadein");
  float t = 0;
  while (t < duration) {
    co_await engine::NextFrame{};
    Career3DManager* me = self.get();
    if (me == nullptr || !me->playerLabelCanvasGroup) co_return;
    if (me->routinesPaused) continue;
    t += TimeManager::deltaTime();
    me->playerLabelCanvasGroup->SetAlpha(std::min(1.0f, t / duration));
  }
  // Covers a duration of zero, where the loop never runs and the alpha would otherwise stay at 0.
  if (Career3DManager* me = self.get())
    if (engine::ui::CanvasGroup* group = me->playerLabelCanvasGroup.get()) group->SetAlpha(1);
  co_await engine::WaitForSeconds{0.15f};
  if (Career3DManager* me = self.get()) me->EndShowProgress(false);
}

// ---- the prize panel ----

std::optional<Career3DManager::StagePrize> Career3DManager::WonStagePrize() const {
  CareerManager* career = CareerManager::Instance();
  if (career == nullptr || !progressAnimationData || !progressAnimationData->prizeDue) return std::nullopt;
  const auto won = career->FindStage(progressAnimationData->stageWonId);
  if (!won || won->GetPrizeType() == Rerora::CareerPrizeTypes::none) return std::nullopt;
  return StagePrize{LocalizationManager::Localized("prize_acquired_panel_title"), LocalizationManager::Localized("prize_acquired_panel_description"),
                    won->specialPrizeID, won->specialPrizeAmount, progressAnimationData->stageWonId};
}

// Serves link and final prizes alike. With a panel, the routines stand still until
// OnLinkPrizePopupClosed. Without one, or with no prize owed, the close is reported at once.
void Career3DManager::ShowLinkPrizePopup() {
  if (!progressAnimationData) return;
  const std::optional<StagePrize> prize = WonStagePrize();
  if (!prize || !hooks().showPrizePanel) {
    // No panel to show it on: credit the prize and go on as if it closed.
    if (prize) CreditPrizeWithoutPanel();
    // Marks the prize as dealt with, so a forced end later does not credit it again.
    progressAnimationData->prizePopupOpened = true;
    OnLinkPrizePopupClosed();
    return;
  }
  progressAnimationData->prizePopupOpened = true;
  // Set before the panel is shown. If the panel closed within that call, the close would lift the
  // pause first, and setting it afterwards would leave the label standing still.
  routinesPaused = true;
  hooks().showPrizePanel(*prize);
}

// Called when the panel closes. A link prize needs only the pause lifted, as LabelMove then
// carries on by itself; a final prize continues through the pending flag. A late close on a hidden
// map, or after the sequence has ended, changes nothing.
void Career3DManager::OnLinkPrizePopupClosed() {
  if (isHiding || !progressAnimationData) return;
  routinesPaused = false;
  progressAnimationData->prizeTaken = true;
  if (animateStadiumCompletedExultPending) AnimateStadiumCompletedExult();
}

// Keeps no note that it has credited anything, so callers must see to it that it runs once for
// each win.
void Career3DManager::CreditPrizeWithoutPanel() {
  const std::optional<StagePrize> prize = WonStagePrize();
  if (!prize) return;
  if (hooks().creditPrizeWithoutPanel) hooks().creditPrizeWithoutPanel(*prize);
}

// ---- the end ----

void Career3DManager::EndShowProgress(bool force) {
  if (force) {
    // Needs the record, so it comes before the reset below. Once the popup has been opened, the
    // prize is left to the panel and not credited here.
    if (progressAnimationData && !progressAnimationData->prizePopupOpened && !progressAnimationData->prizeTaken)
      CreditPrizeWithoutPanel();
    if (Career3DStadiumHandler* stadiums = career3DStadiumHandler.get()) stadiums->StopAllFireworks();
  }
  // The unlock's looped sound must not outlive the sequence.
  StopUnlockLoop();
  fakeVisualizedChapter.reset();
  // Found before the record is reset, because the target is lost with it. Only a target with a
  // higher id than the won stage counts: winning 1 and moving to 2 opens stage 2, while equal ids
  // open nothing.
  engine::Ref<Career3DStageInstance> toOpen;
  if (progressAnimationData && progressAnimationData->stageToMoveTo &&
      *progressAnimationData->stageToMoveTo > progressAnimationData->stageWonId)
    if (Career3DStageHandler* stages = career3DStageHandler.get())
      toOpen = stages->GetInGameStage(*progressAnimationData->stageToMoveTo);
  progressAnimationData.reset();
  routinesPaused = false;
  animateStadiumCompletedExultPending = false;
  CareerManager* career = CareerManager::Instance();
  // Comes before the stars and the current stage are read below, so that the map is drawn from the
  // updated career.
  if (career != nullptr) career->UpdateCareerDataAfterMatch(false);
  if (Career3DStadiumHandler* stadiums = career3DStadiumHandler.get()) {
    stadiums->medalsOwned = career != nullptr ? career->GetPlayerStars() : 0;
    if (Career3DStageHandler* stages = career3DStageHandler.get(); stages != nullptr && career != nullptr)
      stages->currentStage = career->GetCurrentStageId();
    if (career != nullptr && !isHiding) stadiums->UpdateStadiums(career->StagesData(), stageToShow);
  }
  if (!isHiding) SetupPlayerLabel();
  // Drops the result on the lost path too; otherwise the next ShowProgress would handle the same
  // match again.
  careerUpdateData.reset();
  UICareer3DPage::canTap = true;
  SetUserDragEnabled(true);
  if (!force && toOpen && CareerManager::CAREER_TIER_POPUP_AUTO_OPEN) {
    if (toOpen->stageData)
      engine::Debug::Log("[Career] progress shown; stage " + std::to_string(toOpen->stageData->ID) + " opens its popup");
    // Runs after the record is cleared and taps are back on, so the stage's popup opens on a map
    // that is no longer in a sequence.
    toOpen->FakeSelection();
  }
  StadiumUnlockAnimationOngoing = false;
}
