// The in-match page's clocks: the three-second countdown that opens a match
// (on the device's monotonic time) and the one that opens extra time (on
// the server's), the shared shooting clock and the duel's turn clocks with
// their warning blink and sounds.

#include <cmath>

#include "match/control/FakeServer.h"
#include "match/control/TurnManager.h"
#include "match/striker/PlayerInputs.h"
#include "match/wall/WallManager.h"
#include "match_ui/UIIngamePage.h"
#include "match_ui/ingame/IngamePageParts.h"
#include "net/ServerConnection.h"

using namespace ingame;

namespace {

// A clip already playing is left to run, so repeated calls do not restart the blink.
void StartBlink(const engine::Ref<engine::Animation>& clip) {
  if (engine::Animation* a = clip.get(); a != nullptr && !a->isPlaying()) a->Play();
}

}  // namespace

void UIIngamePage::ShowFigure(int32_t figure) {
  PlaySound("321");
  SetShown(TimeNotice_3, figure == 3);
  SetShown(TimeNotice_2, figure == 2);
  SetShown(TimeNotice_1, figure == 1);
}

// Leaves the page hidden until FinishCountdown brings it back. Clearing the three shown flags lets
// each figure come up again.
void UIIngamePage::ShowTimeCountdown() {
  isInExtraTime = false;
  countdownStarted = true;
  beginCountdownTime = DeviceNow();
  SetShown(Page, false);
  SetShown(TimeNotice_3, false);
  SetShown(TimeNotice_2, false);
  SetShown(TimeNotice_1, false);
  shown3 = shown2 = shown1 = false;
  SetShown(SuperCharged, false);
  SetShown(GoldBonus, false);
}

void UIIngamePage::StepOpeningCountdown() {
  const double s = DeviceNow() - beginCountdownTime;
  if (s < 3) {
    // Each window on its own: a frame that jumps one skips that figure.
    if (s > 0 && s < 0.5 && !shown3) {
      shown3 = true;
      ShowFigure(3);
    }
    // A figure stays up after its window closes, until another replaces it: with frames at 0.9 and
    // 1.25 seconds the 2 is skipped and the 3 stays until the 1.
    if (s > 1 && s < 1.2 && !shown2) {
      shown2 = true;
      ShowFigure(2);
    }
    if (s > 2 && s < 2.5 && !shown1) {
      shown1 = true;
      ShowFigure(1);
    }
    return;
  }
  FinishCountdown(true);
}

// matchTime is in the server's milliseconds. The shown flags are not cleared here; this relies on
// FinishCountdown having cleared them after the last countdown.
void UIIngamePage::ShowTimeCountdownForExtraTime(double matchTime) {
  beginExtraCountdownMatchTime = matchTime;
  isInExtraTime = true;
  // A third of the milliseconds left until three seconds past matchTime: 1000 when called right at
  // matchTime, 500 when called 1.5 seconds late.
  deltaForExtraTimeCountdown = static_cast<float>((matchTime + 3000.0 - ServerNow()) / 3.0);
  SetShown(TimeNotice_3, false);
  SetShown(TimeNotice_2, false);
  SetShown(TimeNotice_1, false);
  SetShown(SuperCharged, false);
  SetShown(GoldBonus, false);
}

void UIIngamePage::StepExtraCountdown() {
  const double e = (ServerNow() - beginExtraCountdownMatchTime) / 1000.0;
  // Milliseconds taken as seconds, as the windows always were.
  const double h = deltaForExtraTimeCountdown * 0.5;
  if (e < 3) {
    if (e > 0 && e < h && !shown3) {
      shown3 = true;
      ShowFigure(3);
    }
    if (e > 1 && e < 1 + h && !shown2) {
      shown2 = true;
      ShowFigure(2);
    }
    if (e > 2 && e < 2 + h && !shown1) {
      shown1 = true;
      ShowFigure(1);
    }
    return;
  }
  FinishCountdown(false);
}

// Common end of both countdowns: opening picks which countdown flag is cleared, and only the
// opening one reports to the server connection.
void UIIngamePage::FinishCountdown(bool opening) {
  SetShown(TimeNotice_3, false);
  SetShown(TimeNotice_2, false);
  SetShown(TimeNotice_1, false);
  SetShown(Page, true);
  if (GameManager::BotEnabled)
    if (FakeServer* fake = FakeServer::Instance()) fake->ActivateBot(true);
  if (opening)
    if (ServerConnection* connection = ServerConnection::Instance()) connection->OnCountdownFinish();
  shown3 = shown2 = shown1 = false;
  if (opening) {
    countdownStarted = false;
  } else {
    isInExtraTime = false;
  }
  const bool practice = Gameplay() == GameManager::GameplayTypes::Practice;
  SetShown(practiceGo, practice);
  Rerora::GameplayManagerStateData* d = Match();
  if (practice) {
    if (d != nullptr && d->wallManager && d->wallManager->showWall) {
      d->wallManager->ShowWall();
      // Set without notifying, so that the toggle matches the wall without its change handlers
      // running.
      if (engine::ui::Toggle* barrier = barrierToggle.get()) barrier->SetIsOnWithoutNotify(true);
    }
    if (engine::ui::Toggle* targets = targetsToggle.get()) targets->SetIsOnWithoutNotify(true);
  }
  if (hooks().startWhistle) hooks().startWhistle();
  // Mini games get their match time unpaused here after either countdown; the goalkeeper game
  // leaves the inputs as they are.
  if (d != nullptr && d->gameType == Rerora::GameType::MiniGame) {
    if (Rerora::GameplayManager* gm = Rerora::GameplayManager::Get()) gm->UnPauseMatchTime();
    if (d->miniGameType != Rerora::MiniGameType::Goalkeeper && d->playerInputs) d->playerInputs->EnableInputs();
  } else if (opening && hooks().setStartThunderProgress) {
    hooks().setStartThunderProgress();
  }
}

void UIIngamePage::UpdateTime_Shoots(float t) {
  // A quotient such as 0/0 would otherwise reach the fill amounts as NaN; as 0 it counts as time
  // run out below.
  if (!std::isfinite(t)) t = 0;
  if (engine::ui::Image* fill = PlayerTimeFill.get()) fill->SetFillAmount(t);
  if (engine::ui::Image* fill = OpponentTimeFill.get()) fill->SetFillAmount(t);
  const TurnManager* turns = TurnManager::Instance();
  // Both the share and the remaining time must be low, so a long clock at 0.1 with 12 left does
  // not blink yet.
  if (t > 0 && t < 0.16f && turns != nullptr && turns->RemainingTime() < 10) {
    StartBlink(PlayerTimeAlertAnim);
    StartBlink(OpponentTimeAlertAnim);
  } else if (hurryUpLoopSndPlaying) {
    hurryUpLoopSndPlaying = false;
    StopSound("hurry_up");
  }
  // The flag keeps the buzzer to one play per timeout: it stays set while t is at 0 and the turn
  // is on, and is cleared once either changes.
  if (t <= 0 && turns != nullptr && turns->IsTurnStarted()) {
    if (!shootingRaceTimeOutSndPlayed) {
      shootingRaceTimeOutSndPlayed = true;
      PlaySound("buzz_time_out");
    }
    if (hurryUpLoopSndPlaying) {
      hurryUpLoopSndPlaying = false;
      StopSound("hurry_up");
    }
  } else {
    shootingRaceTimeOutSndPlayed = false;
  }
}

void UIIngamePage::UpdateTime_AttackerDefender(float fAmount) {
  using Role = GameManager::AttackerDefenderRoleType;
  if (!std::isfinite(fAmount)) fAmount = 0;
  // Only the attacker's clock is updated; with no attacker on either side nothing changes.
  if (PlayerRole() == Role::Attacker) {
    engine::ui::Image* fill = PlayerTimeFill.get();
    if (fill == nullptr || !fill->gameObject()->activeSelf()) return;
    fill->SetFillAmount(fAmount);
    engine::Animation* clip = PlayerTimeAlertAnim.get();
    if (fAmount > 0 && fAmount <= 0.25f) {
      if (clip != nullptr && !clip->isPlaying()) {
        // The loop starts only together with a visible blink, and the flag keeps a second one from
        // starting. UpdateTime_Shoots reads the same flag to stop it.
        if (clip->gameObject()->activeInHierarchy() && !hurryUpLoopSndPlaying) {
          PlayLoop("hurry_up");
          hurryUpLoopSndPlaying = true;
        }
        clip->Play();
      }
    } else {
      if (clip != nullptr) clip->Stop();
      // The clip may stop in the middle of a blink, so the resting colour is put back.
      if (engine::ui::Graphic* image = PlayerTimeAlertAnimImage.get()) image->SetColor(TimeFillColor);
    }
    return;
  }
  if (OpponentRole() != Role::Attacker) return;
  engine::ui::Image* fill = OpponentTimeFill.get();
  if (fill == nullptr || !fill->gameObject()->activeSelf()) return;
  fill->SetFillAmount(fAmount);
  engine::Animation* clip = OpponentTimeAlertAnim.get();
  // Unlike the player's range, above 0 and up to 0.25, this one includes 0, so the opponent's
  // blink goes on at an empty bar.
  if (fAmount <= 0.3f) {
    if (clip != nullptr && !clip->isPlaying()) clip->Play();
  } else {
    if (clip != nullptr) clip->Stop();
    if (engine::ui::Graphic* image = OpponentTimeAlertAnimImage.get()) image->SetColor(TimeFillColor);
  }
}

void UIIngamePage::ShowTimeoutBar(bool /*visible*/) {
  // Outside a target race this does nothing; the argument is not read, so a call cannot hide the
  // fills.
  if (Gameplay() != GameManager::GameplayTypes::TargetRace) return;
  SetComponentShown(PlayerTimeFill, true);
  SetComponentShown(OpponentTimeFill, true);
}
