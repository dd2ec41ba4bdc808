// The running multiplayer match as the connection reaches it: turns and the
// turn timer, shots and dives, outcomes, walls and targets, the match end
// with the reward sequence, and the quick chat. Calls whose other side is
// not built keep the connection's defaults and are listed by --unwired.

#include <optional>
#include <string>
#include <vector>

#include "app/OnlineMatchBindings.h"
#include "app/Subsystems.h"
#include "config/records/CareerStageData.h"
#include "config/ClientTriggersManager.h"
#include "controller/GameManager.h"
#include "core/TimeManager.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "match/ball/BallBonus.h"
#include "match/ball/BallPhysics.h"
#include "match/bots/PlayerAI.h"
#include "match/control/GameplayManager.h"
#include "match/control/TurnManager.h"
#include "match/striker/PlayerInputs.h"
#include "match/striker/PlayerShots.h"
#include "match_ui/UIIngamePage.h"
#include "match_ui/UIMatchMakingPage.h"
#include "minigames/TargetsManager.h"
#include "match/wall/Wall.h"
#include "match/wall/WallManager.h"
#include "net/ServerConnection.h"
#include "net/ServerConnectionServices.h"
#include "social/OtherUserDataStorage.h"
#include "ui/UIRoot.h"
#include "ui/panels/UIWaitingPanel.h"
#include "ui/shell/UIDynamicManager.h"
#include "ui/shell/UIFader.h"
#include "ui/shell/UIManager.h"
#include "ui/shell/UIPage.h"

namespace freekick::app {

namespace {

using S = net::ServerConnectionServices;

// Points into the gameplay manager's own state, so the pointer is good only while that manager
// lives. Handlers fetch it anew on each call, test it for null and do not store it.
Rerora::GameplayManagerStateData* Match() {
  Rerora::GameplayManager* gm = Rerora::GameplayManager::Get();
  return gm != nullptr ? &gm->GetStateData() : nullptr;
}

// Copies the connection's wall record field by field into the match's type, which keeps the two
// structs independent. A field added to both must be copied here as well, or the wall keeps its
// default for it.
Rerora::Wall::WallData ToWall(const S::WallData& w) {
  Rerora::Wall::WallData record;
  record.configuration = w.configuration;
  // The position arrives as a number and is cast unchecked, so the values of WallPosition have to
  // agree with those the connection delivers.
  record.position = static_cast<Rerora::Wall::WallPosition>(w.position);
  record.spawnTime = w.spawnTime;
  record.speed = w.speed;
  record.displacement = w.displacement;
  return record;
}

void BindTurns(UnwiredList& /*waiting*/) {
  S::playerRole = [] {
    const GameManager* game = GameManager::Instance();
    // The connection sees the role as a plain number, so renumbering the enum changes what it is
    // told. Without a GameManager the answer is 2.
    return game != nullptr ? static_cast<int32_t>(game->PlayerAttackerDefenderRole) : 2;
  };
  S::gameClockDeltaTime = [] { return TimeManager::deltaTime(); };
  S::ballsInPlay = [] {
    S::BallsInPlay balls;
    // With no match the record goes back with the defaults of BallsInPlay.
    if (const Rerora::GameplayManagerStateData* d = Match()) {
      // A ball counts as flying for as long as its physics is enabled; a ball that does not exist
      // counts as not flying.
      balls.playerBallFlying = d->ballPhysics && d->ballPhysics->physicsEnabled;
      balls.opponentBallFlying = d->otherBallPhysics && d->otherBallPhysics->physicsEnabled;
      balls.swipeStarted = d->swipeStarted;
    }
    return balls;
  };
  S::setPlayerInputs = [](bool enabled) {
    // The state is tested before its member is read, and inputs that do not exist yet make the
    // call a no-op, not a request kept for later.
    if (Rerora::GameplayManagerStateData* d = Match(); d != nullptr && d->playerInputs) {
      if (enabled) {
        d->playerInputs->EnableInputs();
      } else {
        d->playerInputs->DisableInputs();
      }
    }
  };
  S::fadeToBlack = [](float seconds) { UIFader::FadeToBlack(seconds, 0); };
  S::fadeToTransparent = [](float seconds) { UIFader::FadeToTransparent(seconds, 0); };
  S::resetFade = [] { UIFader::ResetFade(); };
  // The keeper rows wait for the page; the scores are its own.
  S::setIngameHits = [](int32_t player, int32_t opponent) {
    if (UIIngamePage* page = UIIngamePage::Instance()) {
      page->SetPlayerHits(player);
      page->SetOpponentHits(opponent);
    }
  };
  S::updateTurnScores = [](int32_t player, int32_t opponent, const std::vector<int32_t>&, const std::vector<int32_t>&) {
    // Only the two totals are used and both lists are ignored: 2 and 1 set the player's hits to 2
    // and the opponent's to 1. The call goes through the slot, so rebinding setIngameHits changes
    // this path too.
    S::setIngameHits(player, opponent);
  };
  S::aiPenaltyMatch = [] {
    const Rerora::GameplayManagerStateData* d = Match();
    return d != nullptr && d->aiEnabled && d->gameType == Rerora::GameType::PenaltyKicks;
  };
  S::opponentAiThinking = [] {
    const Rerora::GameplayManager* gm = Rerora::GameplayManager::Get();
    return gm != nullptr && gm->GetOtherPlayerState() == Rerora::OtherState::Think;
  };
  S::forceAiShoot = [] {
    if (Rerora::GameplayManagerStateData* d = Match(); d != nullptr && d->otherPlayerAI) d->otherPlayerAI->ForceShoot(*d);
  };
}

void BindShots(UnwiredList& waiting) {
  S::opponentShot = [](const protocol::shot_taken& shot) {
    Rerora::GameplayManager* gm = Rerora::GameplayManager::Get();
    if (gm == nullptr) return;
    // The shot is handed to the manager before the bonuses are put on the opponent's ball.
    gm->OnOpponentShot(shot);
    if (Rerora::Ball::BallBonus* bonus = gm->GetStateData().otherBallBonus.get()) {
      // Both values are passed on even when false, so each shot states its bonuses anew and does
      // not merely switch them on.
      bonus->SetThunderBonus(shot.fireball_active(), false);
      bonus->SetGoldBonus(shot.luckyball_active());
    }
  };
  S::opponentShotOutcome = [](const protocol::shot_outcome& outcome) {
    if (Rerora::GameplayManager* gm = Rerora::GameplayManager::Get()) gm->OnOpponentShotOutcome(outcome);
  };
  // The charge itself, not the bar's eased copy of it: at 100 the opponent's ball is armed.
  S::setOpponentThunderProgress = [](int32_t progress) {
    if (Rerora::GameplayManagerStateData* d = Match(); d != nullptr && d->otherBallBonus)
      d->otherBallBonus->SetThunderProgress(progress);
  };
  S::hideTouchSpeed = [] {
    if (Rerora::GameplayManager* gm = Rerora::GameplayManager::Get()) {
      // The second argument picks between two displays, and one call for each value turns both
      // off.
      gm->ToggleTouchSpeed(false, false);
      gm->ToggleTouchSpeed(false, true);
    }
  };
  S::penaltyGameType = [] {
    const Rerora::GameplayManagerStateData* d = Match();
    return d != nullptr && d->gameType == Rerora::GameType::PenaltyKicks;
  };
  S::storeCareerStars = [](int32_t points) {
    Rerora::GameplayManager* gm = Rerora::GameplayManager::Get();
    const GameManager* game = GameManager::Instance();
    // The stage record is reached through a pointer, so it can be written although the GameManager
    // is const here. All three must exist, or the stars are not stored. The match's own checkStars
    // turns the points into stars.
    if (gm != nullptr && game != nullptr && game->CurrentCareerStageData)
      game->CurrentCareerStageData->starsWon = gm->checkStars(points);
  };
  // Walls and targets of the mini-game code.
  S::shotStartPositionKnown = [] {
    const Rerora::GameplayManagerStateData* d = Match();
    // Stays false until the striker's shots exist and hold a start position, so a caller can ask
    // before the scene is complete.
    return d != nullptr && d->playerShots && d->playerShots->ShotStartPosition() != nullptr;
  };
  S::hideWall = [] {
    if (Rerora::GameplayManagerStateData* d = Match(); d != nullptr && d->wallManager) d->wallManager->HideWall();
  };
  S::showServerWall = [](const S::WallData& wall) {
    if (Rerora::GameplayManagerStateData* d = Match(); d != nullptr && d->wallManager)
      d->wallManager->ShowServerWall(ToWall(wall));
  };
  S::updateTargets = [](const std::vector<protocol::target>& targets, bool force) {
    if (Rerora::GameplayManagerStateData* d = Match(); d != nullptr && d->targetsManager)
      d->targetsManager->UpdateClientState(targets, force);
  };
  S::strikerNeedsToMove = [] {
    // A counter, not a flag: two requests arriving before either is handled add 2.
    if (Rerora::GameplayManagerStateData* d = Match(); d != nullptr && d->playerShots) d->playerShots->NeedToMove += 1;
  };
  S::playerHitTargetOrTouching = [] {
    const Rerora::GameplayManagerStateData* d = Match();
    if (d == nullptr) return false;
    // Either condition is enough, and each pointer is tested on its own, so a touch still counts
    // when there is no ball.
    return (d->ballPhysics && d->ballPhysics->hasHitTarget) || (d->playerInputs && d->playerInputs->isTouching);
  };
  (void)waiting;
}

void BindMatchEnd(UnwiredList& /*waiting*/) {
  S::abortMatchmaking = [] {
    if (UIManager* pages = UIManager::Instance())
      if (UIPage* active = pages->ActivePage())
        if (auto* matchmaking = active->GetComponent<UIMatchMakingPage>()) matchmaking->AbortMatching();
  };
  S::resetTurn = [] {
    if (TurnManager* turns = TurnManager::Instance()) turns->ResetTurn();
  };
  S::closeFrontPopup = [] {
    UIManager* pages = UIManager::Instance();
    // With no popup in front this returns before the time scale is touched, so a scale of 0.5
    // would stay 0.5. It goes back to 1 only when a popup was really closed.
    if (pages == nullptr || pages->FrontPopup() == nullptr) return;
    pages->PopPopup();
    engine::Time::SetTimeScale(1.0f);
  };
  S::playingOnAlone = [] {
    const Rerora::GameplayManager* gm = Rerora::GameplayManager::Get();
    return gm != nullptr && gm->ToTheBitterEndOngoing();
  };
  // Both waits give way to the popup that says why the match is over.
  S::hideWaitingPanels = [] {
    if (UIDynamic::UIDynamicManager* dynamic = UIDynamic::UIDynamicManager::Instance()) dynamic->Hide<UIWaitingPanel>(true);
    // Stands outside the condition above, so the mini panel goes even when there is no dynamic
    // manager.
    UIRoot::RemoveWaitingMiniPanel();
  };
  S::setAvoidChallenges = [](bool avoid) { UIRoot::SetAvoidChallenges(avoid); };
  S::quitGameplay = [](bool aborted) {
    // A match that has not started is not quit here; the call then does nothing.
    if (Rerora::GameplayManager* gm = Rerora::GameplayManager::Get(); gm != nullptr && gm->IsGameStarted())
      gm->QuitGame(aborted);
  };
  S::clientTrigger = [](const std::string& name, const std::vector<std::pair<std::string, int32_t>>& params) {
    ClientTriggersManager* triggers = ClientTriggersManager::Get();
    if (triggers == nullptr) return;
    std::vector<TypedParameter> typed;
    // Values travel as text beside their type name: a pair of "tier" and 3 becomes "tier",
    // "Int32", "3".
    for (const auto& [key, value] : params) typed.emplace_back(key, "Int32", std::to_string(value));
    // Only the exact name "MatchWon" selects the first type and every other name gives
    // MatchTierWon, so a third kind of trigger needs a case of its own here.
    const ClientTriggerEventType type =
        name == "MatchWon" ? ClientTriggerEventType::MatchWon : ClientTriggerEventType::MatchTierWon;
    triggers->Trigger(type, false, std::move(typed));
  };
  S::aiTargetsOrPenaltyGame = [] {
    const Rerora::GameplayManagerStateData* d = Match();
    // Wider than aiPenaltyMatch, as it accepts the Targets game type too; both require the AI to
    // be enabled.
    return d != nullptr && d->aiEnabled &&
           (d->gameType == Rerora::GameType::Targets || d->gameType == Rerora::GameType::PenaltyKicks);
  };
  S::startReward = [](std::function<void()> finalAction) -> engine::RoutineHandle {
    GameManager* game = GameManager::Instance();
    if (game == nullptr) {
      // With no GameManager there is no reward sequence to wait for, so the final action runs at
      // once, before the caller receives the empty handle. The test matters because calling an
      // empty std::function throws.
      if (finalAction) finalAction();
      return {};
    }
    // Ownership of the action moves to the GameManager, and the returned handle belongs to the
    // running sequence.
    return game->StartReward(std::move(finalAction));
  };
  S::onOpponentLeave = [] {
    if (Rerora::GameplayManager* gm = Rerora::GameplayManager::Get()) gm->OnOpponentLeaveReceived();
  };
}

void BindQuickChat(UnwiredList& /*waiting*/) {
  // Compares by name, so renaming the page would make this false without a compile error.
  S::rewardPageShown = [] { return UIManager::ActivePageName() == "RewardPage"; };
}

}  // namespace

// The four groups fill separate slots, so their order is free. The one slot that calls another,
// updateTurnScores, looks it up only when it runs.
void BindMatchFlow(UnwiredList& waiting) {
  BindTurns(waiting);
  BindShots(waiting);
  BindMatchEnd(waiting);
  BindQuickChat(waiting);
}

}  // namespace freekick::app
