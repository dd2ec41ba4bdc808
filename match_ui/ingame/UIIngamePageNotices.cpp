// The in-match page's notices and controls: the general notice with its
// role colour, the named notices, banners, the opponent's points and strip,
// the mini-games' lives and shot counter, the feint toggles, the wind
// indicator, the thunder bar, the swipe-speed gauge and the practice buttons.

#include <algorithm>
#include <cstdio>

#include "engine/Debug.h"
#include "engine/Time.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "match/ball/BallPhysics.h"
#include "match/bots/PlayerAI.h"
#include "match/control/MatchServices.h"
#include "match/control/TurnManager.h"
#include "match/striker/PlayerShots.h"
#include "match/targets/TargetHit.h"
#include "match/wall/WallManager.h"
#include "match_ui/UIIngamePage.h"
#include "match_ui/ingame/IngamePageParts.h"
#include "match_ui/ingame/SimpleNotificationArea.h"
#include "minigames/TargetBase.h"
#include "presentation/effects/DisableAfterTimeout.h"
#include "ui/shell/UIData.h"
#include "ui/widgets/AnimatedTextUpdater.h"
#include "ui/widgets/SpeedGaugeView.h"

using namespace ingame;

namespace {

// A missing group yields an empty list, so callers can loop over the result without a null check.
// Hidden children are asked for too, because ShowFeintChild leaves at most one child of the group
// active.
std::vector<engine::ui::Toggle*> FeintToggles(engine::GameObject* group) {
  if (group == nullptr) return {};
  return group->GetComponentsInChildren<engine::ui::Toggle>(true);
}

// The player's ball is shown: the player shoots. Without the tagged balls
// the duel's roles say who shoots.
bool PlayerBallShown() {
  const TurnManager* turns = TurnManager::Instance();
  if (turns != nullptr && turns->playerBallRef) return turns->playerBallRef->activeSelf();
  return PlayerRole() == GameManager::AttackerDefenderRoleType::Attacker;
}

}  // namespace

// Every general notice goes through here. The outline colour is set before the notice appears,
// then the animation restarts and the label is filled. Each part is looked up on its own, so a
// layout without an outline, animator or label still shows the rest. A second call while a notice
// is up replaces its text and starts the animation over.
void UIIngamePage::ShowGeneralNotice(const std::string& strLocalizedTag, GeneralNoticeTypes eType, float fCustomSpeed) {
  if (engine::ui::Graphic* outline = GeneralNoticeOutline.get()) {
    switch (eType) {
      case GeneralNoticeTypes::Negative: outline->SetColor(NegativeColorOutline); break;
      case GeneralNoticeTypes::Positive: outline->SetColor(PositiveColorOutline); break;
      case GeneralNoticeTypes::Default: outline->SetColor(DefaultColorOutline); break;
    }
  }
  // The gauge and the thunder effect give way to the notice. Nothing brings them back when the
  // notice ends; whoever needs them has to show them again.
  SetShown(PlayerSwipeSpeedGo, false);
  SetShown(thunderEffect, false);
  SetShown(GeneralNotice, true);
  if (engine::Animator* animator = GeneralNoticeAnimator.get()) {
    // The speed stays on the animator after the notice is gone, so each call sets it anew. At 0.8
    // the animation lasts 1 / 0.8 = 1.25 times its normal length.
    animator->SetSpeed(fCustomSpeed);
    // Playing from time 0 restarts the state even if it is already running.
    // EndNoticeWithItsAnimation looks for this same state name, so the two have to change
    // together.
    animator->Play("Enter", 0, 0.0f);
  }
  if (engine::GameObject* notice = GeneralNotice.get())
    if (auto* label = notice->GetComponentInChildren<engine::ui::Text>(true)) label->SetText(Localized(strLocalizedTag));
}

// Tests the animation only at the moment of the call, so it has to be called repeatedly while a
// notice is up; a single call just after ShowGeneralNotice hides nothing.
void UIIngamePage::EndNoticeWithItsAnimation() {
  const engine::Animator* animator = GeneralNoticeAnimator.get();
  if (animator == nullptr || !Shown(GeneralNotice)) return;
  const engine::AnimatorStateInfo state = animator->GetCurrentAnimatorStateInfo(0);
  // A normalized time of 1 is one full pass of the state, whatever speed was set. The name check
  // keeps the progress of another state from closing the notice.
  if (state.IsName("Enter") && state.normalizedTime >= 1.0f) SetShown(GeneralNotice, false);
}

// A hidden notice reads as an empty string, although its label still holds the last text it was
// given.
std::string UIIngamePage::GeneralNoticeText() const {
  const engine::GameObject* notice = GeneralNotice.get();
  if (notice == nullptr || !notice->activeSelf()) return {};
  const auto* label = notice->GetComponentInChildren<engine::ui::Text>(true);
  return label != nullptr ? label->text() : std::string();
}

// Each call counts one more draw, so this is to be called once per draw and not to refresh a
// notice already on screen.
void UIIngamePage::ShowExtraTimeNotice() {
  ++drawCount;
  ShowGeneralNotice("ingame_draw", GeneralNoticeTypes::Default, 0.8f);
  if (hooks().drawCrowdSounds) hooks().drawCrowdSounds();
}

void UIIngamePage::ShowToLateNotice() { ShowGeneralNotice("ingame_late", GeneralNoticeTypes::Negative, 1.0f); }
void UIIngamePage::ShowToEarlyNotice() { ShowGeneralNotice("ingame_early", GeneralNoticeTypes::Negative, 1.0f); }

// The keeper's feedback raises the page's own early and late notices.
void UIIngamePage::ShowGKMistakeNotice(const std::string& feedbackText) {
  // The markers are matched in upper case and in this order, so a text holding both EARLY and LATE
  // counts as early. Feedback with none of the three words raises no notice and leaves the current
  // one alone.
  if (feedbackText.find("EARLY") != std::string::npos) {
    ShowToEarlyNotice();
  } else if (feedbackText.find("LATE") != std::string::npos) {
    ShowToLateNotice();
  } else if (feedbackText.find("WRONG") != std::string::npos) {
    ShowGeneralNotice("ingame_wrong_ball", GeneralNoticeTypes::Negative, 1.0f);
  }
}

void UIIngamePage::ShowTimeoutNotice() {
  // A notice already up stays; the miss counts either way.
  if (!Shown(GeneralNotice)) ShowGeneralNotice("ingame_timeout", GeneralNoticeTypes::Negative, 1.0f);
  // True books the miss to the player and false to the opponent. In the goalkeeper mini-game an
  // opponent's miss becomes a point for the player, see OnPenaltyShotMiss.
  OnPenaltyShotMiss(PlayerBallShown());
}

// The extra time, timeout, late and early notices share one object, so this takes down whichever
// of them is up, and HideTimeoutNotice does the same.
void UIIngamePage::HideExtraTimeNotice() { SetShown(GeneralNotice, false); }
void UIIngamePage::HideTimeoutNotice() { SetShown(GeneralNotice, false); }

// Clears the general notice, both goal notices and the player's points. The opponent's points, the
// opponent's strip and the banners are not touched.
void UIIngamePage::HideNotices() {
  SetShown(GeneralNotice, false);
  SetShown(GoalPositive, false);
  SetShown(GoalNegative, false);
  HidePlayerPointsNotice();
}

// Both goal notices go off before one goes on. That leaves only one of them visible, and a second
// goal of the same kind in a row still passes from hidden to shown.
void UIIngamePage::ShowGoalNotice(bool isBad) {
  SetShown(PlayerSwipeSpeedGo, false);
  SetShown(thunderEffect, false);
  SetShown(GoalPositive, false);
  SetShown(GoalNegative, false);
  SetShown(isBad ? GoalNegative : GoalPositive, true);
}

namespace {

// A banner plays for the time its layout gives it (a timeout on its object),
// then leaves the goal free for the next shots.
void ReplayBanner(const engine::Ref<engine::GameObject>& banner) {
  Replay(banner);
  if (engine::GameObject* go = banner.get())
    if (auto* timeout = go->GetComponent<DisableAfterTimeout>()) timeout->Init(timeout->timeout);
}

}  // namespace

void UIIngamePage::ShowSuperCharged() { ReplayBanner(SuperCharged); }

void UIIngamePage::ShowGoldBonus() {
  ReplayBanner(GoldBonus);
  SetShown(PlayerSwipeSpeedGo, false);
}

// The tutorial gate holds back only the notice; OnPlayerScoreChanged still adds the points. If no
// tutorial hook is set there is no gate, and if no notice hook is set the call does nothing.
void UIIngamePage::ShowPlayerPointsNotice(int32_t points, int32_t extraScore, const Rerora::Targets::TargetHit& hit) {
  const Hooks& h = hooks();
  if (h.tutorialStateDone && !h.tutorialStateDone("ShootingRaceTutorial")) return;
  if (h.showPlayerPointsNotice) h.showPlayerPointsNotice(points, extraScore, hit);
}

void UIIngamePage::ShowMultiplePlayerPointsNotice(int32_t points, int32_t extraScore,
                                                  const Rerora::Targets::TargetHit& hit, float life) {
  const Hooks& h = hooks();
  if (h.tutorialStateDone && !h.tutorialStateDone("ShootingRaceTutorial")) return;
  if (h.showMultiplePlayerPointsNotice) h.showMultiplePlayerPointsNotice(points, extraScore, hit, life);
}

void UIIngamePage::HidePlayerPointsNotice() {
  if (hooks().hidePlayerPointsNotice) hooks().hidePlayerPointsNotice();
}

// Points are both the number printed and what picks the colour, so callers pass the full sum with
// bonuses included.
void UIIngamePage::ShowPointsNoticeOpponent(Rerora::Targets::TargetType type, int32_t points) {
  SetShown(PointsNoticeOpponent, true);
  if (engine::GameObject* notice = PointsNoticeOpponent.get())
    if (engine::Animation* clip = notice->GetComponent<engine::Animation>()) {
      // Stopping and rewinding first makes a hit that lands while the last notice still plays
      // start from the first frame.
      clip->Stop();
      clip->Rewind();
      clip->Play();
    }
  engine::ui::Text* label = PointsNoticeOpponentTextPoints.get();
  if (label == nullptr) return;
  const auto outer = hooks().targetPoints ? hooks().targetPoints(type, Rerora::Targets::TargetPart::Outer)
                                          : std::optional<int32_t>{};
  // Gold means more than a plain outer hit on this kind of target. If the hook gives no value the
  // outer ring counts as 1, so 2 points are gold and 1 point is blue. A bonus can lift an outer
  // hit to gold as well.
  const bool gold = points > outer.value_or(1);
  label->SetColor(gold ? engine::Color{1.0f, 200.0f / 255, 15.0f / 255, 1.0f}
                       : engine::Color{0.0f, 223.0f / 255, 250.0f / 255, 1.0f});
  label->SetText("+" + std::to_string(points));
  // The fireball child is switched off on every notice, so one left on by an earlier use does not
  // carry over.
  for (engine::Transform* child : label->transform()->children())
    if (child->gameObject()->name() == "fireball") child->gameObject()->SetActive(false);
}

void UIIngamePage::ShowOpponentNotificationArea(const std::string& textTag) {
  SimpleNotificationArea* area = opponentNotificationArea.get();
  if (area == nullptr) return;
  // The object is switched on before Show is called on its component. HideOpponentNotificationArea
  // calls only Hide and leaves the object's active flag to the area itself.
  if (!area->gameObject()->activeSelf()) area->gameObject()->SetActive(true);
  area->Show(Localized(textTag));
}

void UIIngamePage::HideOpponentNotificationArea() {
  if (SimpleNotificationArea* area = opponentNotificationArea.get()) area->Hide();
}

// ---- lives and shot counter ----

void UIIngamePage::UpdateLifes(int32_t number) {
  // Running fades are stopped before the icons are repainted; otherwise an old and a new routine
  // would write the same image's colour and scale. A fade stopped while still growing leaves the
  // alpha at 1, so that life fades again from the start below.
  for (const engine::RoutineHandle& routine : fadeOutLifeRoutines_) StopRoutine(routine);
  fadeOutLifeRoutines_.clear();
  // The argument is a signed change and not a new total: -1 takes a life, 1 gives one back and 0
  // only repaints. The result is not clamped here.
  remainingLifes += number;
  if (engine::GameObject* group = miniGamesLifesGroup.get()) {
    const auto& children = group->transform()->children();
    for (int32_t i = 0; i < static_cast<int32_t>(children.size()); ++i) {
      engine::GameObject* child = children[static_cast<size_t>(i)]->gameObject();
      auto* image = child->GetComponentInChildren<engine::ui::Graphic>(true);
      if (image == nullptr) continue;
      image->transform()->SetLocalScale({0.95f, 0.95f, 0.95f});
      // The layout may hold more icons than this game grants lives; the surplus ones are hidden.
      if (i >= totalLifes) {
        child->SetActive(false);
        continue;
      }
      child->SetActive(true);
      image->gameObject()->SetActive(true);
      engine::Color c = engine::Color::white();
      // Lives are lost from the first child onwards. With totalLifes 3 and remainingLifes 2 the
      // limit is 1, so child 0 is lost and children 1 and 2 are drawn full.
      if (i >= totalLifes - remainingLifes) {
        image->SetColor(c);
      } else if (image->color().a != 1.0f) {
        // Lost before: drawn faded, without fading again.
        c.a = 0.3f;
        image->SetColor(c);
      } else {
        // Full alpha on a lost slot means the life went with this change, so it gets the
        // animation. The handle is kept so that the next call can stop it.
        fadeOutLifeRoutines_.push_back(StartRoutine(FadeOutLife(engine::Ref<engine::ui::Graphic>(image))));
      }
    }
  }
  if (Rerora::GameplayManagerStateData* d = Match()) d->miniGameData.lifesRemaining = remainingLifes;
}

// Swells the icon, holds it briefly, then shrinks and fades it. The image is held as a Ref and
// tested again after each wait, because it may be destroyed while the routine sleeps; the
// transform may be used only after that test.
engine::Routine UIIngamePage::FadeOutLife(engine::Ref<engine::ui::Graphic> image) {
  if (!image) co_return;
  engine::Color end = image->color();
  // The fade aims at 0.25 but ends at 0.3. Lerp closes only part of the gap each frame, so a
  // target equal to the exit value might never be reached.
  end.a = 0.25f;
  constexpr float kBase = 0.95f;
  engine::Transform* t = image->transform();
  // The same margin applies to the swell: it aims at 0.95 * 1.4 = 1.33 and stops at 0.95 * 1.3 =
  // 1.235.
  while (image && t->localScale().x < kBase * 1.3f) {
    const float s = engine::Mathf::Lerp(t->localScale().x, kBase * 1.4f, std::min(1.0f, 6.0f * engine::Time::deltaTime()));
    t->SetLocalScale({s, s, s});
    co_await engine::NextFrame{};
  }
  co_await engine::WaitForSeconds{0.07f};
  while (image && image->color().a > 0.3f) {
    const float dt = engine::Time::deltaTime();
    image->SetColor(engine::Color::Lerp(image->color(), end, 4.0f * dt));
    const float s = engine::Mathf::Lerp(t->localScale().x, kBase, std::min(1.0f, 4.0f * dt));
    t->SetLocalScale({s, s, s});
    co_await engine::NextFrame{};
  }
}

// A non-zero number is a change to animate, zero is a plain resync with the record. With 5 in the
// record, -1 shows 4 while the record still says 5; a call with 0 before the caller has updated
// the record would put 5 back on screen.
void UIIngamePage::UpdateShotCountGfx(int32_t number) {
  const Rerora::GameplayManagerStateData* d = Match();
  const int32_t current = d != nullptr ? d->miniGameData.redBlueConfig.shotCount : 0;
  // The counter lands on the new count; callers add the same number to the record next.
  shownShotCount_ = number != 0 ? current + number : current;
  // The animated counter is optional and sits on the page's own object. Without it the number is
  // written straight into the label.
  AnimatedTextUpdater* counter = gameObject()->GetComponent<AnimatedTextUpdater>();
  if (counter == nullptr) {
    SetText(tfShotCount, std::to_string(shownShotCount_));
  } else if (number != 0) {
    counter->AnimateIntegerCounter(shownShotCount_, 0.0f);
  } else {
    counter->Initialize();
    counter->SetIntegerCounter(shownShotCount_);
  }
}

// ---- feints ----

void UIIngamePage::SwitchAllFeintTogglesOff() {
  for (engine::ui::Toggle* toggle : FeintToggles(feintsToggle.get())) toggle->SetIsOn(false);
}

// The argument is a position in recivedTrick, and the entry found there is a 1-based toggle
// number. With recivedTrick {3, 1}, index 0 gives 3 and shows child 2. All children are hidden
// first, so an index past the end leaves no feint on offer.
void UIIngamePage::ShowFeintChild(int32_t trickIndex) {
  engine::GameObject* group = feintsToggle.get();
  if (group == nullptr) return;
  for (engine::Transform* child : group->transform()->children()) child->gameObject()->SetActive(false);
  const int32_t count = group->transform()->childCount();
  if (trickIndex < 0 || trickIndex >= static_cast<int32_t>(recivedTrick.size())) return;
  const int32_t id = recivedTrick[static_cast<size_t>(trickIndex)];
  if (id >= 1 && id <= count) group->transform()->GetChild(id - 1)->gameObject()->SetActive(true);
}

// Switching the effect off and on again makes it start over. For a defender it stays off.
void UIIngamePage::RestartFeintEffect() {
  SetShown(FeintsToggleEffect, false);
  if (PlayerRole() != GameManager::AttackerDefenderRoleType::Defender) SetShown(FeintsToggleEffect, true);
}

// Starts a new list of tricks and offers the first one. Order and duplicates are kept, since
// GiveExtraFeints walks the list by position. Without the toggle group the count is 0, so each id
// is dropped with a warning and no feint is offered.
void UIIngamePage::PrepareFeints(const std::vector<int32_t>& tricks) {
  const engine::GameObject* group = feintsToggle.get();
  const int32_t count = group != nullptr ? group->transform()->childCount() : 0;
  recivedTrick.clear();
  // The server's list names toggles of this layout only.
  for (int32_t id : tricks) {
    if (id >= 1 && id <= count) {
      recivedTrick.push_back(id);
    } else {
      engine::Debug::LogWarning("UIIngamePage: trick " + std::to_string(id) + " is not one of the " +
                                std::to_string(count) + " feints; it is dropped");
    }
  }
  currentFeint = 0;
  ShowFeintChild(0);
  RestartFeintEffect();
}

void UIIngamePage::Signal_ToggleFeint(int32_t index) {
  Rerora::GameplayManagerStateData* d = Match();
  const bool flying = d != nullptr && d->ballPhysics && d->ballPhysics->physicsEnabled;
  // Once the swipe has begun or the ball is in play the choice is locked. The toggles are cleared,
  // but feintIndex and the values already handed to the shots keep the trick chosen before.
  if ((d != nullptr && d->swipeStarted) || flying) {
    SwitchAllFeintTogglesOff();
    return;
  }
  bool anyOn = false;
  // The signal does not say whether a toggle went on or off, so all of them are read. If none is
  // on, the choice falls back to 0.
  for (engine::ui::Toggle* toggle : FeintToggles(feintsToggle.get())) anyOn = anyOn || toggle->isOn();
  feintIndex = anyOn ? index : 0;
  if (d != nullptr && d->playerShots) {
    // The animation number runs one ahead of the trick number: index 3 gives animId 4 and
    // trickIndex 3, and no feint gives 1 and 0.
    d->playerShots->animId = feintIndex + 1;
    d->playerShots->trickIndex = feintIndex;
  }
}

void UIIngamePage::SetFeintToggleOnChangeTurn(bool isStriker) {
  SwitchAllFeintTogglesOff();
  const Rerora::GameplayManagerStateData* d = Match();
  // A feint is offered only to the striker, in penalty kicks, with special moves enabled and the
  // current one unused. GiveExtraFeints clears the used flag, which lets the toggle return on a
  // later turn.
  const bool offered = isStriker && d != nullptr && d->gameType == Rerora::GameType::PenaltyKicks &&
                       d->useSpecialMove && !d->hasUsedSpecialMove;
  SetShown(feintsToggle, offered);
  SetShown(FeintsToggleEffect, false);
  if (isStriker && Shown(feintsToggle)) SetShown(FeintsToggleEffect, true);
}

void UIIngamePage::ShowSwipeSpeedGauge(const Rerora::SwipeSpeedGauge& gauge) {
  using Band = Rerora::SwipeSpeedGauge::Band;
  // The player has a label of its own, while the opponent's is searched for inside the opponent's
  // gauge object. Either may be missing, in which case only the text is skipped.
  engine::ui::Text* label = gauge.isPlayer ? swipeSpeed.get()
                            : swipeSpeedOpp   ? swipeSpeedOpp->GetComponentInChildren<engine::ui::Text>(true)
                                              : nullptr;
  if (label != nullptr) label->SetText(gauge.label);
  SetShown(gauge.isPlayer ? PlayerSwipeSpeedGo : swipeSpeedOpp, true);
  const engine::Color& band = gauge.band == Band::Slow ? SlowColor : gauge.band == Band::Medium ? MediumColor : FastColor;
  const engine::Color& light =
      gauge.band == Band::Slow ? SlowColorLigt : gauge.band == Band::Medium ? MediumColorLight : FastColorLight;
  const UIData* data = UIData::Get();
  // The player's label takes the band's colour whichever side kicked.
  SpeedGaugeView::Paint(swipeForce.get(), swipeForceArrow.get(), SwipeForceIcon.get(), swipeSpeed.get(), gauge.slider, band,
                        light, data != nullptr ? data->GetSpeedArrows(gauge.arrows) : nullptr);
  // Both sides' kicks are painted on the same bar, so it is switched off again when the opponent
  // kicked.
  if (swipeForce) swipeForce->gameObject()->SetActive(gauge.isPlayer);
}

void UIIngamePage::HideSwipeSpeedGauge() {
  SetShown(PlayerSwipeSpeedGo, false);
  // The bar returns to zero without telling its listeners, so clearing it is not taken for a new
  // value.
  if (swipeForce) swipeForce->SetValueWithoutNotify(0);
  SetShown(swipeSpeedOpp, false);
}

void UIIngamePage::ResetFeintsToggle() {
  SetShown(FeintsToggleEffect, false);
  SwitchAllFeintTogglesOff();
  feintIndex = 0;
}

// Moves on to the next trick only if the current one was used. SuddenDeathCheck can call this at 5
// shots to 4 and again at 5 to 5; the first call clears the flag, so the second skips no trick
// unless the new one has been used meanwhile. Past the end of the list the flag stays set and
// nothing more is offered.
void UIIngamePage::GiveExtraFeints() {
  Rerora::GameplayManagerStateData* d = Match();
  if (d == nullptr || !d->hasUsedSpecialMove) return;
  ++currentFeint;
  if (currentFeint < static_cast<int32_t>(recivedTrick.size())) {
    d->hasUsedSpecialMove = false;
    ShowFeintChild(currentFeint);
    RestartFeintEffect();
  }
}

// The bot has no list to walk: it gets its one trick shot back, with an even chance of using it.
void UIIngamePage::GiveExtraFeintsBot() {
  Rerora::GameplayManagerStateData* d = Match();
  if (d == nullptr || !d->otherPlayerAI) return;
  d->otherPlayerAI->hasUsedTrickShot = false;
  d->otherPlayerAI->useTrickShotProbability = 0.5f;
}

// ---- wind and thunder bar ----

void UIIngamePage::UpdateWindUi(float wind, float angle, bool /*animate*/) {
  // Only one wind routine may run, since two would pull the same indicator to different places and
  // scales.
  if (windRoutine_.valid()) StopRoutine(windRoutine_);
  windRoutine_ = StartRoutine(AnimateWindUi(wind, angle));
}

engine::Routine UIIngamePage::AnimateWindUi(float wind, float angle) {
  engine::GameObject* direction = windDirection.get();
  if (direction == nullptr || direction->transform()->parent() == nullptr) co_return;
  engine::Transform* indicator = direction->transform()->parent();
  // The indicator stays hidden through the countdown and while the ball is in play, so the new
  // wind appears only once the pitch is at rest. The match record is fetched again on each frame
  // of the wait because it may change or vanish meanwhile.
  indicator->gameObject()->SetActive(false);
  while (countdownStarted || [] {
    const Rerora::GameplayManagerStateData* d = Match();
    return d != nullptr && d->ballPhysics && d->ballPhysics->physicsEnabled;
  }())
    co_await engine::NextFrame{};
  indicator->gameObject()->SetActive(true);
  direction->transform()->SetLocalRotation(engine::Quaternion::Euler(0, 0, angle));
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", static_cast<double>(wind));
  SetText(windSpeed, text);
  if (engine::GameObject* place = windPlaceHolder.get()) indicator->SetPosition(place->transform()->position());
  indicator->SetLocalScale({1.4f, 1.4f, 1.4f});
  if (engine::Animation* clip = indicator->gameObject()->GetComponent<engine::Animation>()) clip->Play();
  co_await engine::WaitForSeconds{0.8f};
  // The exact comparison ends because MoveTowards returns the target itself once it is within one
  // step. The step is 0.1 per frame, not per second, so a distance of 3 takes about 30 frames at
  // any frame rate.
  while (indicator->position() != windInitialPos) {
    indicator->SetPosition(engine::Vector3::MoveTowards(indicator->position(), windInitialPos, 0.1f));
    // The scale closes a fifth of its gap to 1 each frame: 1.4, 1.32, 1.256 and so on. It stops
    // when the slide does, so the length of the slide decides how near to 1 it gets.
    const float s = engine::Mathf::Lerp(indicator->localScale().x, 1.0f, 0.2f);
    indicator->SetLocalScale({s, s, s});
    co_await engine::NextFrame{};
  }
}

void UIIngamePage::SetThunderModeBarFillColor(engine::Color c) {
  if (engine::ui::Image* fill = thunderProgressFill.get()) fill->SetColor(c);
}

// ---- practice ----

void UIIngamePage::OnReleasePracticeDistance() {
  PlaySound("click");
  if (Rerora::GameplayManager* gm = Rerora::GameplayManager::Get()) gm->OnPracticeChangeDistance();
}

void UIIngamePage::OnReleasePracticePosition() {
  PlaySound("click");
  if (Rerora::GameplayManager* gm = Rerora::GameplayManager::Get()) gm->OnPracticeChangePosition();
}

void UIIngamePage::OnTogglePracticeWall() {
  // Outside practice the toggle is ignored before the click sounds. In practice the wall follows
  // the toggle's state at the time of the call, and a missing toggle counts as off and hides the
  // wall.
  if (Gameplay() != GameManager::GameplayTypes::Practice) return;
  PlaySound("click");
  Rerora::GameplayManagerStateData* d = Match();
  if (d == nullptr || !d->wallManager) return;
  const engine::ui::Toggle* barrier = barrierToggle.get();
  if (barrier != nullptr && barrier->isOn()) {
    d->wallManager->ShowWall();
  } else {
    d->wallManager->HideWall();
  }
}

void UIIngamePage::OnTogglePracticeTargets() { PlaySound("click"); }
