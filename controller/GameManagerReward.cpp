// The post-match reward sequence on the stadium: emotes of the winner at the
// reward positions, the win or lose notice, the fade, then the caller's step.

#include <algorithm>

#include "controller/GameManager.h"
#include "controller/GameManagerServices.h"
#include "core/state/AppStateManager.h"
#include "engine/Debug.h"
#include "engine/animation/Animation.h"
#include "engine/animation/Animator.h"
#include "engine/render/Camera.h"
#include "ui/shell/UIManager.h"

namespace {
using Role = GameManager::AttackerDefenderRoleType;
using Emote = std::shared_ptr<EmoteScriptableVictory>;

constexpr float kRewardFieldOfView = 50.0f;
constexpr float kNoticeParentYDuringReward = 140.0f;
constexpr float kNoticeParentYAfterReward = 55.0f;
constexpr float kFadeWait = 0.4f;
constexpr float kJingleVolume = 0.4f;
constexpr float kNoticeSpeed = 0.4f;
// Notice kinds as IngameShowGeneralNotice takes them by value; 0 is its default kind.
constexpr int32_t kNoticePositive = 1;
constexpr int32_t kNoticeNegative = 2;
// Clip names in data take no "@", so the camera clip drops it.
constexpr const char* kSingleLoseCameraClip = "RewardCameraSingleLose";

void Deactivate(engine::GameObject* character) {
  if (character == nullptr) return;
  character->SetActive(false);
  GameManager::Services().DisableShotLookAts(character);
}

// The character of one side for a role: the striker when attacking, the
// goalkeeper when defending.
engine::GameObject* CharacterFor(const LevelObjects& level, bool player, Role role) {
  // Any role but Defender, None included, gives the striker.
  if (role == Role::Defender) return player ? level.playerGoalkeeper.get() : level.opponentGoalkeeper.get();
  return player ? level.playerStriker.get() : level.opponentStriker.get();
}

// The level's objects while its manager lives: a level destroyed during the
// sequence counts as gone.
class HeldLevel {
 public:
  explicit HeldLevel(std::optional<LevelObjects> level) : level_(std::move(level)) {}
  // Checked on each call, so every test of the level after a wait sees whether the manager still
  // lives.
  const LevelObjects* get() const { return level_ && level_->manager ? &*level_ : nullptr; }
  // Returns null once the level is gone, so test the level before each use of the arrow.
  const LevelObjects* operator->() const { return get(); }
  explicit operator bool() const { return get() != nullptr; }

 private:
  std::optional<LevelObjects> level_;
};

// Position and rotation come from separate spots so that a swapped side can stand on one and keep
// the facing of the other. A null spot leaves that part of the pose as it is; the actors
// themselves must not be null.
void Place(const std::vector<engine::GameObject*>& actors, const engine::Transform* at, const engine::Transform* facing) {
  for (engine::GameObject* actor : actors) {
    if (at != nullptr) actor->transform()->SetPosition(at->position());
    if (facing != nullptr) actor->transform()->SetRotation(facing->rotation());
  }
}

// Can still return null, when the services have no default emote either.
Emote NextVictoryEmote(bool opponent, const char* missing) {
  GameManagerServices& services = GameManager::Services();
  Emote emote = services.NextVictoryEmote(opponent);
  if (emote) return emote;
  engine::Debug::LogError(missing);
  return services.DefaultVictoryEmote();
}
}  // namespace

float GameManager::NoticeTimeFor(const EmoteScriptableVictory* winnerEmote) {
  const VictoryEmoteFacts emote = Services().VictoryEmoteFactsOf(winnerEmote);
  if (emote.isDefault) return kDefaultNoticeTime;
  // The notice appears kNoticeDelay after the emotes start, so what remains of the clip, less the
  // fade, lets the fade end with the clip. A 3.05 s clip gives about 2.0 s; a 1.0 s clip would
  // give a negative time and is clamped to 0, so the fade follows at once.
  return std::max(0.0f, emote.clipLengthMax - kFadeDuration - kNoticeDelay);
}

engine::RoutineHandle GameManager::StartReward(std::function<void()> finalAction) {
  // A sequence still under way is dropped without its final action; only the new one's will run.
  if (rewardRoutine.valid()) StopRoutine(rewardRoutine);
  rewardRoutine = {};
  rewardRoutine = StartRoutine(Reward(std::move(finalAction)));
  return rewardRoutine;
}

// Ends the sequence without its final action and blocks later ones, even when none was running.
// The camera stays on the emote joint until ResetCameraIfNeeded puts it back.
void GameManager::StopReward() {
  // A valid handle does not prove a running sequence: a blocked one returns at once and leaves its
  // handle set. Without the second check the camera would be marked for a reset it does not need.
  if (rewardRoutine.valid() && engine::IsRoutineRunning(rewardRoutine)) {
    StopRoutine(rewardRoutine);
    shouldResetCamera = true;
    // The sequence no longer plays; only a match's abort would clear it otherwise.
    IsInCutScene = false;
  }
  rewardRoutine = {};
  RewardHasBeenBlocked = true;
}

void GameManager::ResetCameraIfNeeded() {
  if (shouldResetCamera) ResetCameraPosition();
}

void GameManager::SetObjParent(engine::Transform* obj, engine::Transform* parent) {
  if (obj == nullptr) return;
  obj->SetParent(parent);
  // With a zero local pose the object takes over the exact position and rotation of its new
  // parent.
  obj->SetLocalPosition(engine::Vector3::zero());
  obj->SetLocalRotation(engine::Quaternion::identity());
}

void GameManager::ResetCameraPosition() {
  const HeldLevel level(Services().Level());
  engine::Camera* camera = level ? level->camera.get() : nullptr;
  SetObjParent(camera != nullptr ? camera->transform() : nullptr, oldCameraParent.get());
  // Cleared even when the camera is gone, so a later ResetCameraIfNeeded does nothing.
  shouldResetCamera = false;
}

void GameManager::PlayCameraEmote(bool bPositive) {
  const HeldLevel level(Services().Level());
  if (!level) return;
  engine::Camera* camera = level->camera.get();
  if (camera != nullptr) {
    // Must be read before the camera moves to the joint, since ResetCameraPosition returns it to
    // this parent.
    oldCameraParent = camera->transform()->parent();
    SetObjParent(camera->transform(), level->cameraEmoteJoint.get());
  }
  if (engine::Animator* animator = level->cameraEmoteAnimator.get()) {
    animator->Play(bPositive ? "VictoryEmote" : "DefeatEmote");
  }
}

void GameManager::PlayerRewardAnim(engine::GameObject* pPlayer, bool bPositive) {
  if (pPlayer == nullptr) return;
  Services().PlayCharacterAnimation(pPlayer, bPositive ? "Reward_Win" : "Reward_Lose");
}

// A coroutine that runs up to its first wait inside StartReward, so IsInCutScene is already set
// when that returns. The final action is taken by value because it has to outlive the caller
// across the waits.
engine::Routine GameManager::Reward(std::function<void()> finalAction) {
  // A blocked sequence changes nothing and never calls the final action.
  if (RewardHasBeenBlocked) co_return;
  // Services are looked up afresh after each wait; scene objects are held by
  // Ref so that one destroyed meanwhile reads as absent.
  GameManagerServices* services = &Services();
  const HeldLevel level(services->Level());

  if (UIManager* ui = UIManager::Instance()) ui->ClearPopups();
  if (auto* states = StateManagement::AppStateManager::Get()) {
    states->ChangeState(StateManagement::State::Ingame_RewardAnimation, std::nullopt);
  }
  IsInCutScene = true;
  services->MatchChangeGoalMatsShooting();
  services->IngameHideNotices();
  services->FaderReset();
  services->MatchLightsForReward();

  // Read once, so the camera, the actors, the notice and the clean-up all follow the same result.
  const bool won = services->GetGameWon();
  services->CrowdOnGameEnded(won);
  services->MatchQuitGame(false);
  services->MatchCameraToFinishCutscene();
  services->IngameDisableStuffForReward();
  services->IngameSetGeneralNoticeParentY(kNoticeParentYDuringReward);

  const engine::Ref<engine::Camera> camera = level ? level->camera.get() : nullptr;
  const engine::Ref<engine::Animation> cameraAnimation = camera ? camera->GetComponent<engine::Animation>() : nullptr;
  // Saved before the change below and restored at the end; 0 is only a filler for a missing
  // camera.
  const float fieldOfView = camera ? camera->fieldOfView() : 0.0f;
  if (camera) camera->SetFieldOfView(kRewardFieldOfView);

  std::optional<MatchFacts> match = services->CurrentMatch();
  // No match counts as multiplayer. A mini-game is single-player, and so is any other game type
  // while toTheBitterEndOngoing is set.
  const bool multiplayer = !match || (match->gameType != MatchStart::MiniGame && !match->toTheBitterEndOngoing);
  const Emote playerEmote = NextVictoryEmote(false, "emoteVictoryPlayer is null");
  Emote opponentEmote;

  engine::Ref<engine::Transform> placeholder;
  if (level && level->cameraEmoteAnimator) placeholder = level->cameraEmoteAnimator->transform();
  // The position before the single-player offset, kept so that offsets do not add up from one
  // sequence to the next.
  const engine::Vector3 placeholderPosition = placeholder ? placeholder->position() : engine::Vector3::zero();

  if (multiplayer) {
    opponentEmote = services->NextVictoryEmote(true);
    PlayCameraEmote(won);
    if (!opponentEmote) {
      engine::Debug::LogError("emoteVictoryOpponent is null");
      opponentEmote = services->DefaultVictoryEmote();
    }
  } else if (won) {
    if (placeholder && playerEmote) {
      placeholder->SetPosition(placeholder->position() +
                               services->VictoryEmoteFactsOf(playerEmote.get()).cameraSingleplayerOffset);
    }
    PlayCameraEmote(true);
  } else if (cameraAnimation) {
    // After a single-player loss the camera keeps its own parent and plays its own clip instead of
    // riding the emote joint.
    cameraAnimation->Play(kSingleLoseCameraClip);
  }
  co_await engine::EndOfFrame{};

  services = &Services();
  services->PlaySound("jingle", kJingleVolume);
  // Read again because the match may have changed or gone during the wait; the multiplayer choice
  // made above stays.
  match = services->CurrentMatch();
  if (level) {
    // All four are hidden before any actor is chosen. An emote may use these same characters, and
    // those are switched on again below.
    Deactivate(level->playerStriker.get());
    Deactivate(level->opponentStriker.get());
    Deactivate(level->playerGoalkeeper.get());
    Deactivate(level->opponentGoalkeeper.get());
  }

  std::vector<engine::GameObject*> playerActors;
  std::vector<engine::GameObject*> opponentActors;
  Role playerRole = Role::None;
  Role opponentRole = Role::None;
  auto pushCharacter = [&level](std::vector<engine::GameObject*>& actors, bool player, Role role) {
    if (!level) return;
    if (engine::GameObject* character = CharacterFor(*level.get(), player, role)) actors.push_back(character);
  };
  // The loser shows its lose animation on the first character of its emote,
  // where the emotes play it; the level's character when there is none.
  auto pushLoser = [services, &pushCharacter](std::vector<engine::GameObject*>& actors, const Emote& emote, bool player,
                                              Role role) {
    const std::vector<engine::GameObject*> emoteActors =
        services->VictoryEmoteActors(emote, static_cast<int32_t>(role), player);
    if (!emoteActors.empty()) {
      // Only the first actor is shown, even when the emote has more; the winner gets all of its
      // actors.
      actors.push_back(emoteActors.front());
    } else {
      pushCharacter(actors, player, role);
    }
  };
  // Other multiplayer game types match neither branch: no actors are staged and both roles stay
  // None.
  if (multiplayer && (m_eCurrentGameplay == GameplayTypes::Penaltykick || m_eCurrentGameplay == GameplayTypes::TargetRace)) {
    const bool race = m_eCurrentGameplay == GameplayTypes::TargetRace;
    // Both sides shoot in a target race, so the stored attacker and defender roles are not used.
    playerRole = race ? Role::Attacker : PlayerAttackerDefenderRole;
    opponentRole = race ? Role::Attacker : OpponentAttackerDefenderRole;
    if (won) {
      playerActors = services->VictoryEmoteActors(playerEmote, static_cast<int32_t>(playerRole), true);
      pushLoser(opponentActors, opponentEmote, false, opponentRole);
    } else {
      pushLoser(playerActors, playerEmote, true, playerRole);
      opponentActors = services->VictoryEmoteActors(opponentEmote, static_cast<int32_t>(opponentRole), false);
    }
  } else if (!multiplayer) {
    // With no match left the player is staged as attacker.
    const bool keeperGame = match && match->goalkeeperMiniGame;
    playerRole = keeperGame ? Role::Defender : Role::Attacker;
    playerActors = services->VictoryEmoteActors(playerEmote, static_cast<int32_t>(playerRole), true);
  }

  // Refs: an actor destroyed while the sequence waits counts as gone.
  std::vector<engine::Ref<engine::GameObject>> allActors;
  for (auto* actor : playerActors) allActors.emplace_back(actor);
  for (auto* actor : opponentActors) allActors.emplace_back(actor);
  for (auto& actor : allActors) {
    // No null check is needed here, as no wait has passed since the actors were collected; the
    // clean-up after the waits does check.
    actor->SetActive(true);
    actor->transform()->SetLocalScale(engine::Vector3::one());
  }

  if (level) {
    // When the player loses to an opponent whose emote is not the default, the two sides trade
    // positions: the opponent stands on the player's spot and the player on the opponent's. Each
    // side keeps the rotation of its own spot.
    const bool swap = multiplayer && !won && !services->DefaultVictoryEmoteEquipped(true);
    engine::Transform* playerSpot = level->rewardPosPlayer.get();
    engine::Transform* opponentSpot = level->rewardPosOpponent.get();
    Place(playerActors, swap ? opponentSpot : playerSpot, playerSpot);
    Place(opponentActors, swap ? playerSpot : opponentSpot, opponentSpot);
  }

  services->EyeSetterFollow(level ? level->lookAtCamera.get() : nullptr);
  services->WeatherOnPlayerPositionChanged(playerActors.empty() ? nullptr : playerActors.front()->transform());
  services->WeatherOnMatchEnd();
  co_await engine::EndOfFrame{};

  services = &Services();
  // Starts one frame after the actors were activated and placed.
  services->PlayVictoryEmotes(won, !multiplayer, static_cast<int32_t>(playerRole), static_cast<int32_t>(opponentRole));
  co_await engine::WaitForSeconds{kNoticeDelay};

  services = &Services();
  services->IngameShowGeneralNotice(won ? "ingame_you_win" : "ingame_you_loose", won ? kNoticePositive : kNoticeNegative,
                                   kNoticeSpeed);
  // After a single-player loss this is null, as no opponent emote was fetched, and null counts as
  // the default emote with its fixed notice time.
  const Emote& winnerEmote = won ? playerEmote : opponentEmote;
  co_await engine::WaitForSeconds{NoticeTimeFor(winnerEmote.get())};

  services = &Services();
  services->FaderFadeToBlack(kFadeDuration);
  // Counted from the start of the fade, not its end, so the final action comes about 0.4 s after
  // the fade begins.
  co_await engine::WaitForSeconds{kFadeWait};

  services = &Services();
  ResetCameraPosition();
  if (cameraAnimation) cameraAnimation->Stop();
  // The same condition under which the offset was added; in other cases the placeholder was not
  // moved.
  if (!multiplayer && won && placeholder) placeholder->SetPosition(placeholderPosition);
  for (auto& actor : allActors) {
    if (actor) actor->SetActive(false);
  }
  if (camera) camera->SetFieldOfView(fieldOfView);
  services->IngameSetGeneralNoticeParentY(kNoticeParentYAfterReward);
  IsInCutScene = false;
  // Cleared before the final action, so that an action which starts another reward does not stop
  // the routine it is being called from.
  rewardRoutine = {};
  if (finalAction) finalAction();
}
