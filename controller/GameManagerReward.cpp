// The post-match reward sequence on the stadium: emotes of the winner at the
// reward positions, the win or lose notice, the fade, then the caller's step.

#include <algorithm>

#include "controller/GameManager.h"
#include "controller/GameManagerServices.h"
#include "core/state/AppStateManager.h"
#include "customization/emotes/EmoteScriptableVictory.h"
#include "customization/emotes/EmoteSystem.h"
#include "customization/emotes/EmoteUtils.h"
#include "engine/Debug.h"
#include "engine/animation/Animation.h"
#include "engine/animation/Animator.h"
#include "match/anim/AnimatorHandler.h"
#include "match/control/GameplayManager.h"
#include "match/level/LevelManager.h"
#include "match/striker/LookAtShotPos.h"
#include "presentation/CameraManager.h"
#include "presentation/LightingManager.h"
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
constexpr int32_t kNoticePositive = 1;
constexpr int32_t kNoticeNegative = 2;
// Clip names in data take no "@", so the camera clip drops it.
constexpr const char* kSingleLoseCameraClip = "RewardCameraSingleLose";

void Deactivate(engine::GameObject* character) {
  if (character == nullptr) return;
  character->SetActive(false);
  for (auto* look : character->GetComponentsInChildren<Rerora::Player::LookAtShotPos>(true)) look->SetEnabled(false);
}

// The character of one side for a role: the striker when attacking, the
// goalkeeper when defending.
engine::GameObject* CharacterFor(const LevelManager& level, bool player, Role role) {
  if (role == Role::Defender) return player ? level.PlayerGoalkeeper.get() : level.OpponentGoalkeeper.get();
  return player ? level.PlayerStriker.get() : level.OpponentStriker.get();
}

void Place(const std::vector<engine::GameObject*>& actors, const engine::Transform* at, const engine::Transform* facing) {
  for (engine::GameObject* actor : actors) {
    if (at != nullptr) actor->transform()->SetPosition(at->position());
    if (facing != nullptr) actor->transform()->SetRotation(facing->rotation());
  }
}

Emote NextVictoryEmote(EmoteSystem::EmotePlayer side, const char* missing) {
  EmoteSystem& emotes = EmoteSystem::Instance();
  Emote emote = emotes.GetNextEmotesToBePlayedBundle(side, EmoteSystem::EmoteType::Victory);
  if (emote) return emote;
  engine::Debug::LogError(missing);
  return emotes.defaultVictoryEmoteBundle();
}
}  // namespace

float GameManager::NoticeTimeFor(const EmoteScriptableVictory* winnerEmote) {
  if (EmoteUtils::IsDefault(winnerEmote)) return kDefaultNoticeTime;
  return std::max(0.0f, winnerEmote->ClipLengthMax - kFadeDuration - kNoticeDelay);
}

engine::RoutineHandle GameManager::StartReward(std::function<void()> finalAction) {
  if (rewardRoutine.valid()) StopRoutine(rewardRoutine);
  rewardRoutine = {};
  rewardRoutine = StartRoutine(Reward(std::move(finalAction)));
  return rewardRoutine;
}

void GameManager::StopReward() {
  if (rewardRoutine.valid() && engine::IsRoutineRunning(rewardRoutine)) {
    StopRoutine(rewardRoutine);
    shouldResetCamera = true;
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
  obj->SetLocalPosition(engine::Vector3::zero());
  obj->SetLocalRotation(engine::Quaternion::identity());
}

void GameManager::ResetCameraPosition() {
  LevelManager* level = LevelManager::Instance();
  engine::Camera* camera = level != nullptr ? level->Camera.get() : nullptr;
  SetObjParent(camera != nullptr ? camera->transform() : nullptr, oldCameraParent.get());
  shouldResetCamera = false;
}

void GameManager::PlayCameraEmote(bool bPositive) {
  LevelManager* level = LevelManager::Instance();
  if (level == nullptr) return;
  engine::Camera* camera = level->Camera.get();
  if (camera != nullptr) {
    oldCameraParent = camera->transform()->parent();
    SetObjParent(camera->transform(), level->CameraEmoteJoint.get());
  }
  if (engine::Animator* animator = level->CameraEmoteAnimator.get()) {
    animator->Play(bPositive ? "VictoryEmote" : "DefeatEmote");
  }
}

void GameManager::PlayerRewardAnim(engine::GameObject* pPlayer, bool bPositive) {
  if (pPlayer == nullptr) return;
  if (auto* handler = pPlayer->GetComponent<AnimatorHandler>()) {
    handler->PlayAnimation(bPositive ? "Reward_Win" : "Reward_Lose", 0, 0.0f);
  }
}

engine::Routine GameManager::Reward(std::function<void()> finalAction) {
  if (RewardHasBeenBlocked) co_return;
  // Services are looked up afresh after each wait; scene objects are held by
  // Ref so that one destroyed meanwhile reads as absent.
  GameManagerServices* services = &Services();
  Rerora::GameplayManager* match = Rerora::GameplayManager::Get();
  const engine::Ref<LevelManager> level = LevelManager::Instance();

  if (UIManager* ui = UIManager::Instance()) ui->ClearPopups();
  if (auto* states = StateManagement::AppStateManager::Get()) {
    states->ChangeState(StateManagement::State::Ingame_RewardAnimation, std::nullopt);
  }
  IsInCutScene = true;
  if (match != nullptr) match->ChangeGoalMatsShooting();
  services->IngameHideNotices();
  services->FaderReset();
  if (match != nullptr && match->lightManager) match->lightManager->SetState(Rerora::Lighting::LightStates::Reward);

  const bool won = services->GetGameWon();
  services->CrowdOnGameEnded(won);
  if (match != nullptr) {
    match->QuitGame(false);
    if (auto* cameras = match->GetStateData().cameraManager.get()) {
      cameras->SetState(Rerora::Cameras::CamStates::FinishGameCutscene);
    }
  }
  services->IngameDisableStuffForReward();
  services->IngameSetGeneralNoticeParentY(kNoticeParentYDuringReward);

  const engine::Ref<engine::Camera> camera = level ? level->Camera.get() : nullptr;
  const engine::Ref<engine::Animation> cameraAnimation = camera ? camera->GetComponent<engine::Animation>() : nullptr;
  const float fieldOfView = camera ? camera->fieldOfView() : 0.0f;
  if (camera) camera->SetFieldOfView(kRewardFieldOfView);

  const bool multiplayer = match == nullptr || (match->GetStateData().gameType != Rerora::GameType::MiniGame &&
                                                !match->ToTheBitterEndOngoing());
  const Emote playerEmote = NextVictoryEmote(EmoteSystem::EmotePlayer::Local, "emoteVictoryPlayer is null");
  Emote opponentEmote;

  engine::Ref<engine::Transform> placeholder;
  if (level && level->CameraEmoteAnimator) placeholder = level->CameraEmoteAnimator->transform();
  const engine::Vector3 placeholderPosition = placeholder ? placeholder->position() : engine::Vector3::zero();

  if (multiplayer) {
    opponentEmote = EmoteSystem::Instance().GetNextEmotesToBePlayedBundle(EmoteSystem::EmotePlayer::Opponent,
                                                                         EmoteSystem::EmoteType::Victory);
    PlayCameraEmote(won);
    if (!opponentEmote) {
      engine::Debug::LogError("emoteVictoryOpponent is null");
      opponentEmote = EmoteSystem::Instance().defaultVictoryEmoteBundle();
    }
  } else if (won) {
    if (placeholder && playerEmote) placeholder->SetPosition(placeholder->position() + playerEmote->cameraSingleplayerOffset);
    PlayCameraEmote(true);
  } else if (cameraAnimation) {
    cameraAnimation->Play(kSingleLoseCameraClip);
  }
  co_await engine::EndOfFrame{};

  services = &Services();
  services->PlaySound("jingle", kJingleVolume);
  match = Rerora::GameplayManager::Get();
  if (level) {
    Deactivate(level->PlayerStriker.get());
    Deactivate(level->OpponentStriker.get());
    Deactivate(level->PlayerGoalkeeper.get());
    Deactivate(level->OpponentGoalkeeper.get());
  }

  std::vector<engine::GameObject*> playerActors;
  std::vector<engine::GameObject*> opponentActors;
  Role playerRole = Role::None;
  Role opponentRole = Role::None;
  auto pushCharacter = [&level](std::vector<engine::GameObject*>& actors, bool player, Role role) {
    if (!level) return;
    if (engine::GameObject* character = CharacterFor(*level.get(), player, role)) actors.push_back(character);
  };
  if (multiplayer && (m_eCurrentGameplay == GameplayTypes::Penaltykick || m_eCurrentGameplay == GameplayTypes::TargetRace)) {
    const bool race = m_eCurrentGameplay == GameplayTypes::TargetRace;
    playerRole = race ? Role::Attacker : PlayerAttackerDefenderRole;
    opponentRole = race ? Role::Attacker : OpponentAttackerDefenderRole;
    if (won) {
      playerActors = EmoteUtils::GetEmoteActors(playerEmote, static_cast<int32_t>(playerRole), true);
      pushCharacter(opponentActors, false, opponentRole);
    } else {
      pushCharacter(playerActors, true, playerRole);
      opponentActors = EmoteUtils::GetEmoteActors(opponentEmote, static_cast<int32_t>(opponentRole), false);
    }
  } else if (!multiplayer) {
    const bool keeperGame = match != nullptr && match->GetStateData().miniGameType == Rerora::MiniGameType::Goalkeeper;
    playerRole = keeperGame ? Role::Defender : Role::Attacker;
    playerActors = EmoteUtils::GetEmoteActors(playerEmote, static_cast<int32_t>(playerRole), true);
  }

  // Refs: an actor destroyed while the sequence waits counts as gone.
  std::vector<engine::Ref<engine::GameObject>> allActors;
  for (auto* actor : playerActors) allActors.emplace_back(actor);
  for (auto* actor : opponentActors) allActors.emplace_back(actor);
  for (auto& actor : allActors) {
    actor->SetActive(true);
    actor->transform()->SetLocalScale(engine::Vector3::one());
  }

  if (level) {
    const bool swap = multiplayer && !won &&
                      !EmoteSystem::Instance().IsDefaultEquipped(EmoteSystem::EmotePlayer::Opponent,
                                                                 EmoteSystem::EmoteType::Victory);
    engine::Transform* playerSpot = level->RewardPos_Player.get();
    engine::Transform* opponentSpot = level->RewardPos_Opponent.get();
    Place(playerActors, swap ? opponentSpot : playerSpot, playerSpot);
    Place(opponentActors, swap ? playerSpot : opponentSpot, opponentSpot);
  }

  services->EyeSetterFollow(level ? level->LookAtCamera.get() : nullptr);
  services->WeatherOnPlayerPositionChanged(playerActors.empty() ? nullptr : playerActors.front()->transform());
  services->WeatherOnMatchEnd();
  co_await engine::EndOfFrame{};

  EmoteUtils::PlayVictoryEmotes(won, !multiplayer, static_cast<int32_t>(playerRole),
                                static_cast<int32_t>(opponentRole));
  co_await engine::WaitForSeconds{kNoticeDelay};

  services = &Services();
  services->IngameShowGeneralNotice(won ? "ingame_you_win" : "ingame_you_loose", won ? kNoticePositive : kNoticeNegative,
                                   kNoticeSpeed);
  const Emote& winnerEmote = won ? playerEmote : opponentEmote;
  co_await engine::WaitForSeconds{NoticeTimeFor(winnerEmote.get())};

  services = &Services();
  services->FaderFadeToBlack(kFadeDuration);
  co_await engine::WaitForSeconds{kFadeWait};

  services = &Services();
  ResetCameraPosition();
  if (cameraAnimation) cameraAnimation->Stop();
  if (!multiplayer && won && placeholder) placeholder->SetPosition(placeholderPosition);
  for (auto& actor : allActors) {
    if (actor) actor->SetActive(false);
  }
  if (camera) camera->SetFieldOfView(fieldOfView);
  services->IngameSetGeneralNoticeParentY(kNoticeParentYAfterReward);
  IsInCutScene = false;
  rewardRoutine = {};
  if (finalAction) finalAction();
}
