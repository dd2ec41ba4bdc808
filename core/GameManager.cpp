/*
 * Holds the current game's switches, session start and attacker/defender roles. The static
 * switches have start values, restored on engine reset, and are overwritten from the shared
 * preferences when a manager awakes, or later if those are not loaded yet. Session and level
 * starts are broadcast to the levelManager object, while role changes go out through optional
 * callbacks.
 */
#include "core/GameManager.h"

#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/FieldVisitor.h"
#include "engine/Messages.h"
#include "engine/TypeRegistry.h"
#include "persistence/LocalizationManager.h"
#include "persistence/PlayerData.h"
#include "persistence/PlayerPrefWrapper.h"

namespace {
using Prefs = RYPlayerPref::PlayerPrefWrapper;

// Falls back to the key itself while no localization manager exists, so callers still get some
// text.
std::string Localized(const std::string& key) {
  LocalizationManager* localization = LocalizationManager::Instance();
  return localization != nullptr ? localization->GetLocaleString(key) : key;
}

// Initializing this variable registers the reset hook, with no GameManager having to be created
// first.
bool registeredReset = (engine::OnEngineReset([] { GameManager::ResetStatics(); }), true);
}  // namespace

// These values hold until ReadSwitches runs, which applies defaults of its own: UsePracticeSolo is
// false here but becomes true when the store has no value for it.
void GameManager::ResetStatics() {
  (void)registeredReset;
  NoBotLogicEnabled = false;
  ForceBotEnabled = false;
  WaveModeEnabled = false;
  BotEnabled = false;
  DiagonalForShotsEnabled = true;
  UsePracticeSolo = false;
  isInCareerMode = false;
  wasInCareerModeBefore = false;
  isInSpecialEventMode = false;
  ReceiveFriendsOnlineStatusEnabled = true;
  SendMyOnlineStatusEnabled = true;
  RewardHasBeenBlocked = false;
  instance_.Reset();
}

void GameManager::Awake() {
  // The manager that awakes last becomes the registered instance.
  instance_ = this;
  if (Prefs::IsInitialized()) {
    ReadSwitches();
  } else {
    // A one-time subscription: the callback removes itself and zeroes the token, which tells
    // OnDestroy that nothing is left to cancel.
    sharedLoadedToken_ = Prefs::OnSharedDataLoaded().Subscribe([this] {
      Prefs::OnSharedDataLoaded().Unsubscribe(sharedLoadedToken_);
      sharedLoadedToken_ = 0;
      ReadSwitches();
    });
  }
}

void GameManager::OnDestroy() {
  // The callback holds a pointer to this manager, so it must be cancelled if the manager goes
  // before the data is loaded.
  if (sharedLoadedToken_ != 0) Prefs::OnSharedDataLoaded().Unsubscribe(sharedLoadedToken_);
  sharedLoadedToken_ = 0;
  // A newer manager may have taken the place since; it must stay registered.
  if (instance_.get() == this) instance_.Reset();
}

// The developer switches are device settings: whether the store was ready at
// creation or loaded later, they all come from the shared store (the user
// store is not even set up before sign-in).
void GameManager::ReadSwitches() {
  DiagonalForShotsEnabled = Prefs::GetSharedInt("DiagonalForShotsEnabled", 0) > 0;
  UsePracticeSolo = Prefs::GetSharedInt("UsePracticeSolo", 1) > 0;
  BotEnabled = Prefs::GetSharedInt("BotEnabled", 0) > 0;
  ReceiveFriendsOnlineStatusEnabled = Prefs::GetSharedInt("ReceiveFriendsOnlineStatus", 0) == 1;
  // Read before the 0 is written below; in the other order no session would count as the first.
  // With nothing stored the default 1 makes this one the first.
  FirstSession = Prefs::GetSharedInt("first_session", 1) == 1;
  Prefs::SaveSharedInt("first_session", 0);
  Prefs::SaveSharedData();
  ForceBotEnabled = Prefs::GetSharedInt("BotEnabled", -1) == 1;
  NoBotLogicEnabled = Prefs::GetSharedInt("BotLogicEnabled", 0) == 1;
}

void GameManager::InitSession() {
  if (IsInitialized) return;
  // Set before the broadcast, so a receiver that calls InitSession again returns at once. The
  // session counts as open even when there is no levelManager to tell.
  IsInitialized = true;
  engine::Debug::Log("GameManager: session opened");
  if (engine::GameObject* target = levelManager.get()) {
    target->BroadcastMessage("OnInitSession", {}, engine::SendMessageOptions::RequireReceiver);
  }
}

// Has no guard like the one in InitSession: every call broadcasts again.
void GameManager::Initialize() {
  if (engine::GameObject* target = levelManager.get()) {
    target->BroadcastMessage("OnLevelStarted", {}, engine::SendMessageOptions::DontRequireReceiver);
  }
}

bool GameManager::IsInPracticeGameplay() const {
  return m_eCurrentGameplay == GameplayTypes::Practice || m_eCurrentGameplay == GameplayTypes::Tutorial;
}

// Tutorial also counts as practice, so this and IsInPracticeGameplay can both be true.
bool GameManager::IsGameplayWithOpponent() const {
  return m_eCurrentGameplay == GameplayTypes::Penaltykick || m_eCurrentGameplay == GameplayTypes::Tutorial;
}

// Both settings are read from the store on each call. Without a stored value this one is off and
// DiscardEndSwipe is on.
bool GameManager::ShootAndMoveInputMode() { return Prefs::GetSharedInt("ShootAndMove", 0) == 1; }
bool GameManager::DiscardEndSwipe() { return Prefs::GetSharedInt("DiscardEndSwipe", 1) == 1; }

void GameManager::SwitchToAttacker(bool newPos) {
  // Both roles are set before the callback runs, so it sees the new pair, and the two stay
  // opposite.
  PlayerAttackerDefenderRole = AttackerDefenderRoleType::Attacker;
  OpponentAttackerDefenderRole = AttackerDefenderRoleType::Defender;
  if (switchToStriker) switchToStriker(newPos);
}

void GameManager::SwitchToDefender(bool newPos) {
  PlayerAttackerDefenderRole = AttackerDefenderRoleType::Defender;
  OpponentAttackerDefenderRole = AttackerDefenderRoleType::Attacker;
  if (switchToGoalkeeper) switchToGoalkeeper(newPos);
}

void GameManager::SwitchRoles(bool newPos) {
  if (PlayerAttackerDefenderRole != AttackerDefenderRoleType::Attacker) {
    SwitchToAttacker(newPos);
  } else {
    SwitchToDefender(newPos);
  }
  if (setupFramesForAttackerDefender) setupFramesForAttackerDefender();
}

// Assigns the current role again, which runs the role callback and the frame setup once more. A
// player who is not Attacker ends as Defender here, whereas SwitchRoles would make the same player
// Attacker.
void GameManager::KeepRoles(bool newPos) {
  if (PlayerAttackerDefenderRole != AttackerDefenderRoleType::Attacker) {
    SwitchToDefender(newPos);
  } else {
    SwitchToAttacker(newPos);
  }
  if (setupFramesForAttackerDefender) setupFramesForAttackerDefender();
}

void GameManager::ForceRole(AttackerDefenderRoleType role) {
  // No callback runs when the role is already held. A real change passes true for newPos and,
  // unlike SwitchRoles, leaves out the frame setup.
  if (PlayerAttackerDefenderRole == role) return;
  if (role == AttackerDefenderRoleType::Defender) {
    SwitchToDefender(true);
  } else {
    SwitchToAttacker(true);
  }
}

std::string GameManager::GetCustomizeUICategoryName(CustomizeCategory category) {
  switch (category) {
    case CustomizeCategory::style: return Localized("items_cat_style");
    case CustomizeCategory::outfit: return Localized("items_cat_outfits");
    case CustomizeCategory::addon: return Localized("items_cat_addons");
  }
  // Reached only for a value outside the three categories.
  return std::string();
}

void GameManager::OnWelcomeBonusReceived(int32_t amount, const std::string& prizeType) {
  PlayerData* player = PlayerData::Instance();
  if (player == nullptr) return;
  if (prizeType == "cash") {
    player->SpendHardCurrency(amount, false);
  } else if (prizeType == "coins") {
    player->SpendSoftCurrency(amount, false);
  }
}

void GameManager::Fields(engine::FieldVisitor& visitor) {
  engine::MonoBehaviour::Fields(visitor);
  visitor.Field("IngameElementsOnOff", IngameElementsOnOff);
  visitor.Field("IngameElementsOffOnly", IngameElementsOffOnly);
  visitor.Field("levelManager", levelManager);
  visitor.Field("CheckUpdateConfigMinTime", CheckUpdateConfigMinTime);
}

const engine::MessageTable& GameManager::Messages() const {
  // Built on the first call and shared by all managers; it extends the base class's table, so
  // inherited messages stay reachable.
  static const engine::MessageTable table(engine::MonoBehaviour::Messages(),
                                          {engine::Message("OnSwitchRolesBtReleased", &GameManager::OnSwitchRolesBtReleased),
                                           engine::Message("InitSession", &GameManager::InitSession)});
  return table;
}

ENGINE_REGISTER_TYPE(GameManager, engine::Component);
