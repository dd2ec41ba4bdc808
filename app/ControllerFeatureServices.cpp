// The game controller's calls into the match, its scene and the victory emotes.
#include "app/ControllerFeatureServices.h"

#include "config/records/TierData.h"
#include "customization/emotes/EmoteScriptableVictory.h"
#include "customization/emotes/EmoteSystem.h"
#include "customization/emotes/EmoteUtils.h"
#include "engine/GameObject.h"
#include "match/anim/AnimatorHandler.h"
#include "match/ball/BallPhysics.h"
#include "match/control/FakeServer.h"
#include "match/control/GameplayManager.h"
#include "match/control/TurnManager.h"
#include "match/level/LevelManager.h"
#include "match/striker/LookAtShotPos.h"
#include "presentation/CameraManager.h"
#include "presentation/LightingManager.h"

namespace freekick::app {

namespace {

// The controller passes game types as plain integers, and MatchStartGame and CurrentMatch cast
// between those and the enum without a check. These asserts keep the two sets of numbers equal, so
// renumbering either side stops the build instead of starting the wrong kind of match.
static_assert(MatchStart::Targets == static_cast<int32_t>(Rerora::GameType::Targets));
static_assert(MatchStart::PenaltyKicks == static_cast<int32_t>(Rerora::GameType::PenaltyKicks));
static_assert(MatchStart::MiniGame == static_cast<int32_t>(Rerora::GameType::MiniGame));
// The flags reach StartGame with no conversion at all, so their values have to agree exactly on
// both sides.
static_assert(MatchStart::SinglePlayer == Rerora::SinglePlayer);
static_assert(MatchStart::AgainstBot == Rerora::AgainstBot);
static_assert(MatchStart::Practice == Rerora::Practice);
static_assert(MatchStart::StartAsGoalkeeper == Rerora::StartAsGoalkeeper);
// Guards the cast in TurnSetSwapLogic in the same way: an integer from TurnSwap has to name the
// same logic in TurnManager.
static_assert(TurnSwap::OnlyPlayer == static_cast<int32_t>(TurnManager::TurnSwapLogic::OnlyPlayer));
static_assert(TurnSwap::Together == static_cast<int32_t>(TurnManager::TurnSwapLogic::Together));
static_assert(TurnSwap::AttackerDefender == static_cast<int32_t>(TurnManager::TurnSwapLogic::AttackerDefender));

// Translates the controller's yes-or-no view of the two players into the side that EmoteSystem
// asks for: true is Opponent, false is Local.
EmoteSystem::EmotePlayer Side(bool opponent) {
  return opponent ? EmoteSystem::EmotePlayer::Opponent : EmoteSystem::EmotePlayer::Local;
}

}  // namespace

// Copies the level's fields into a struct at the moment of the call. An empty optional means there
// is no level manager; a filled one still passes each field on as the manager holds it, unchecked.
// The struct does not follow later changes, so ask again after the level changes.
std::optional<LevelObjects> ControllerFeatureServices::Level() {
  LevelManager* level = LevelManager::Instance();
  if (level == nullptr) return std::nullopt;
  LevelObjects objects;
  objects.manager = level;
  objects.camera = level->Camera;
  objects.cameraEmoteJoint = level->CameraEmoteJoint;
  objects.cameraEmoteAnimator = level->CameraEmoteAnimator;
  objects.playerStriker = level->PlayerStriker;
  objects.opponentStriker = level->OpponentStriker;
  objects.playerGoalkeeper = level->PlayerGoalkeeper;
  objects.opponentGoalkeeper = level->OpponentGoalkeeper;
  objects.rewardPosPlayer = level->RewardPos_Player;
  objects.rewardPosOpponent = level->RewardPos_Opponent;
  objects.lookAtCamera = level->LookAtCamera;
  return objects;
}

void ControllerFeatureServices::LevelResetPositions() {
  if (LevelManager* level = LevelManager::Instance()) level->ResetPositions();
}

// Reduces the match to a few plain values, so the caller needs none of the match's own types. They
// describe the moment of the call and have to be read again when the match moves on.
std::optional<MatchFacts> ControllerFeatureServices::CurrentMatch() {
  Rerora::GameplayManager* match = Rerora::GameplayManager::Get();
  if (match == nullptr) return std::nullopt;
  const Rerora::GameplayManagerStateData& data = match->GetStateData();
  MatchFacts facts;
  // The integer can be compared with the MatchStart constants, because the asserts above tie them
  // to this enum.
  facts.gameType = static_cast<int32_t>(data.gameType);
  facts.miniGameEnded = match->IsMinigameEnded();
  facts.toTheBitterEndOngoing = match->ToTheBitterEndOngoing();
  // Looks at miniGameType alone; a caller that must also know whether a mini-game is the current
  // game type reads gameType.
  facts.goalkeeperMiniGame = data.miniGameType == Rerora::MiniGameType::Goalkeeper;
  return facts;
}

// The cast accepts whatever integer arrives, so the caller has to pass a valid game type. Without
// a gameplay manager the request is dropped and not kept for later.
void ControllerFeatureServices::MatchStartGame(int32_t gameType, int32_t flags, const Rerora::TierData& tier) {
  if (Rerora::GameplayManager* match = Rerora::GameplayManager::Get()) {
    match->StartGame(static_cast<Rerora::GameType>(gameType), flags, tier);
  }
}

void ControllerFeatureServices::MatchQuitGame(bool aborted) {
  if (Rerora::GameplayManager* match = Rerora::GameplayManager::Get()) match->QuitGame(aborted);
}

void ControllerFeatureServices::MatchStopAllRoutines() {
  if (Rerora::GameplayManager* match = Rerora::GameplayManager::Get()) match->StopAllRoutines();
}

// The flag decides only about the active ball. With true, that ball and the other players' balls
// are switched off; with false, the active ball stays as it is and the others still go.
void ControllerFeatureServices::MatchHideBalls(bool activeBall) {
  Rerora::GameplayManager* match = Rerora::GameplayManager::Get();
  if (match == nullptr) return;
  Rerora::GameplayManagerStateData& data = match->GetStateData();
  if (activeBall) {
    // A match may have no active ball, so the pointer is tested before its object is reached.
    if (engine::Transform* ball = data.GetActiveBall()) ball->gameObject()->SetActive(false);
  }
  for (auto& ball : data.otherPlayerBalls) {
    // Skips empty entries and balls that are already off, so SetActive runs only where it changes
    // something.
    if (ball && ball->gameObject()->activeSelf()) ball->gameObject()->SetActive(false);
  }
}

void ControllerFeatureServices::MatchIngameElementsHandling(bool isInGame) {
  if (Rerora::GameplayManager* match = Rerora::GameplayManager::Get()) match->IngameElementsHandling(isInGame);
}

void ControllerFeatureServices::MatchChangeGoalMatsShooting() {
  if (Rerora::GameplayManager* match = Rerora::GameplayManager::Get()) match->ChangeGoalMatsShooting();
}

// The match can exist without a light manager, so both are tested; if either is absent, the lights
// stay as they are.
void ControllerFeatureServices::MatchLightsForReward() {
  Rerora::GameplayManager* match = Rerora::GameplayManager::Get();
  if (match != nullptr && match->lightManager) match->lightManager->SetState(Rerora::Lighting::LightStates::Reward);
}

void ControllerFeatureServices::MatchCameraToFinishCutscene() {
  Rerora::GameplayManager* match = Rerora::GameplayManager::Get();
  if (match == nullptr) return;
  // The camera manager hangs off the match's state data and may be empty even while a match
  // exists.
  if (auto* cameras = match->GetStateData().cameraManager.get()) {
    cameras->SetState(Rerora::Cameras::CamStates::FinishGameCutscene);
  }
}

// The integer has to be one of the TurnSwap values, since the cast does not check it.
void ControllerFeatureServices::TurnSetSwapLogic(int32_t logic) {
  if (TurnManager* turns = TurnManager::Instance()) turns->SetSwapLogic(static_cast<TurnManager::TurnSwapLogic>(logic));
}

void ControllerFeatureServices::TurnStart() {
  if (TurnManager* turns = TurnManager::Instance()) turns->StartTurn();
}

void ControllerFeatureServices::TurnReset() {
  if (TurnManager* turns = TurnManager::Instance()) turns->ResetTurn();
}

// Clears a flag on the fake server and leaves a running bot match alone; FakeServerEndBotMatch is
// the call that ends one.
void ControllerFeatureServices::FakeServerEndFirstMatchAfterTutorial() {
  if (FakeServer* fakeServer = FakeServer::Instance()) fakeServer->firstMatchAfterTutorial = false;
}

void ControllerFeatureServices::FakeServerEndBotMatch() {
  if (FakeServer* fakeServer = FakeServer::Instance()) fakeServer->EndBotMatch();
}

void ControllerFeatureServices::FakeServerActivateBot(bool activate) {
  if (FakeServer* fakeServer = FakeServer::Instance()) fakeServer->ActivateBot(activate);
}

// Switches off each LookAtShotPos that the search under the character returns. The components stay
// in place, so they can be enabled again later.
void ControllerFeatureServices::DisableShotLookAts(engine::GameObject* character) {
  if (character == nullptr) return;
  for (auto* look : character->GetComponentsInChildren<Rerora::Player::LookAtShotPos>(true)) look->SetEnabled(false);
}

// Looks for the handler on the character object itself, unlike DisableShotLookAts, which searches
// the children too. A character without a handler is left alone.
void ControllerFeatureServices::PlayCharacterAnimation(engine::GameObject* character, const std::string& state) {
  if (character == nullptr) return;
  if (auto* handler = character->GetComponent<AnimatorHandler>()) handler->PlayAnimation(state, 0, 0.0f);
}

// EmoteSystem hands out a reference, so there is no missing-manager case here as there is for the
// match and the level. The emote is passed on unchecked, and the caller shares its ownership.
std::shared_ptr<EmoteScriptableVictory> ControllerFeatureServices::NextVictoryEmote(bool opponent) {
  return EmoteSystem::Instance().GetNextVictoryEmote(Side(opponent));
}

std::shared_ptr<EmoteScriptableVictory> ControllerFeatureServices::DefaultVictoryEmote() {
  return EmoteSystem::Instance().defaultVictoryEmoteBundle();
}

bool ControllerFeatureServices::DefaultVictoryEmoteEquipped(bool opponent) {
  return EmoteSystem::Instance().IsDefaultEquipped(Side(opponent), EmoteSystem::EmoteType::Victory);
}

// Accepts null. The default test runs first in either case, so a null emote also gets its answer
// from EmoteUtils, while the clip length and the camera offset keep the initial values of
// VictoryEmoteFacts.
VictoryEmoteFacts ControllerFeatureServices::VictoryEmoteFactsOf(const EmoteScriptableVictory* emote) {
  VictoryEmoteFacts facts;
  facts.isDefault = EmoteUtils::IsDefault(emote);
  if (emote != nullptr) {
    facts.clipLengthMax = emote->ClipLengthMax();
    facts.cameraSingleplayerOffset = emote->cameraSingleplayerOffset;
  }
  return facts;
}

std::vector<engine::GameObject*> ControllerFeatureServices::VictoryEmoteActors(
    const std::shared_ptr<EmoteScriptableVictory>& emote, int32_t role, bool isPlayer) {
  return EmoteUtils::GetEmoteActors(emote, role, isPlayer);
}

void ControllerFeatureServices::PlayVictoryEmotes(bool won, bool singlePlayer, int32_t playerRole,
                                                  int32_t opponentRole) {
  EmoteUtils::PlayVictoryEmotes(won, singlePlayer, playerRole, opponentRole);
}

void ControllerFeatureServices::SetPlayerNextEmotes() { EmoteSystem::Instance().SetPlayerNextEmotes(); }

}  // namespace freekick::app
