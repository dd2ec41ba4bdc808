/*
 * Holds the controller's process-wide state, its startup and teardown, the penalty roles and the
 * fallback services used when none are set. Awake publishes the instance and reads the stored
 * switches, at once or when the shared store loads; Start then subscribes to achievement and
 * welcome bonus events, and OnDestroy undoes both. Update watches for a free wheel spin while the
 * game is in the menus. Role changes write the player's and opponent's roles first and then call
 * the hooks of the match code. ResetStatics puts the static flags, lists and services back for a
 * new run.
 */
#include "controller/GameManager.h"

#include <utility>

#include "config/records/TierData.h"
#include "controller/GameManagerServices.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/FieldVisitor.h"
#include "engine/Messages.h"
#include "engine/Time.h"
#include "engine/TypeRegistry.h"
#include "persistence/LocalizationManager.h"
#include "persistence/PlayerData.h"
#include "persistence/PlayerPrefWrapper.h"
#include "protocol/events.pb.h"
#include "protocol/prizes.pb.h"
#include "ui/UIRoot.h"

namespace {
using Prefs = RYPlayerPref::PlayerPrefWrapper;

// A function-local static is built on first use, so the slot is ready even when code running
// during static initialisation reaches it.
std::shared_ptr<GameManagerServices>& ServicesSlot() {
  static std::shared_ptr<GameManagerServices> services;
  return services;
}

// The comma expression exists for its side effect: initialising this flag registers the reset
// handler, and the value is simply true.
bool registeredReset = (engine::OnEngineReset([] { GameManager::ResetStatics(); }), true);
}  // namespace

// Without a player the update is dropped. An update that carries no product id passes an empty
// string, which keeps it distinct from a product numbered 0.
void GameManagerServices::UserInfoUpdated(const protocol::user_info_update& update) {
  PlayerData* player = PlayerData::Instance();
  if (player == nullptr) return;
  player->UpdateProduct(update.has_product_id() ? std::to_string(update.product_id()) : std::string(), update.type(),
                        update.final_amount());
}

float GameManagerServices::NativeRealtimeSinceStartup() { return engine::Time::realtimeSinceStartup(); }

// With the default services only a Local tier counts as ready; the three external package kinds
// all give false.
bool GameManagerServices::IsTierReadyOnDevice(const Rerora::TierData& tier) {
  return tier.package == Rerora::StagePackage::Local;
}

void GameManager::SetServices(std::shared_ptr<GameManagerServices> services) { ServicesSlot() = std::move(services); }

// The returned reference is borrowed: SetServices or ResetStatics can release the object behind
// it, so fetch it again rather than store it.
GameManagerServices& GameManager::Services() {
  static GameManagerServices defaults;
  GameManagerServices* services = ServicesSlot().get();
  return services != nullptr ? *services : defaults;
}

// A static flag added to the class needs a line here too, with the same value as its initialiser
// in the header, or it carries over into the next run.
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
  receivedSpecialEventReward = false;
  ReceiveFriendsOnlineStatusEnabled = true;
  SendMyOnlineStatusEnabled = true;
  RewardHasBeenBlocked = false;

  FirstSessionGiftAvailable = false;
  DailyBonusQuantity = 0;
  DailyBonusType = 0;
  CanShowFreeSpinAvailable = false;
  FreeSpinAvailable = false;
  CanShowLuckyShotAvailable = false;
  luckyShotPopupOpening = false;
  freeSpinPopupOpening = false;
  WhatsNewPopupShown = false;
  CanShowAchiUI = true;
  mustShowLikeOnFacebook = false;
  FacebookLoginPrize = -1;
  FacebookLoginName = false;
  SendFreeCoinsRequest = false;
  ShowUpgradeInfoPanel = false;
  UpgradeGamePrize = -1;
  UpgradeGameInvite = false;
  FacebookInviteRewardList.clear();
  ShowFacebookFriendsInvite = false;
  ShowFacebookInviteLogin = false;
  userInfoUpdateDataDelayed.clear();
  CompetitionResultInfo.reset();
  CompetitionAwardResultList.reset();
  CompetitionAwardsUncollected = false;
  CompetitionAwardsOwed = {};
  prevWeekLeagueID = 0;
  ShowLastCompetitionLeagueResult = false;
  LeaguePromoIdx = -1;
  CompetitionNotifDateTime = platform::DateTime::MinValue();

  ServicesSlot().reset();
  // Clears only the shared reference; the controller object itself is not destroyed here.
  instance_.Reset();
}

std::vector<protocol::referral_reward_info> GameManager::FacebookInviteRewardList;
std::vector<protocol::user_info_update> GameManager::userInfoUpdateDataDelayed;
std::optional<protocol::leaderboard_result_info_list> GameManager::CompetitionResultInfo;
std::optional<std::vector<protocol::leaderboard_result>> GameManager::CompetitionAwardResultList;

GameManager::GameManager() : CurrentTierData(std::make_shared<Rerora::TierData>()) {}

// Defined here because members such as savedLeaderboardsData own message types that the header
// only declares, and deleting them needs the full type.
GameManager::~GameManager() = default;

void GameManager::Awake() {
  instance_ = this;
  if (Prefs::IsInitialized()) {
    ReadSwitches();
  } else {
    // A one-shot subscription: the callback removes itself and zeroes the token, so OnDestroy
    // unsubscribes only if the load never came. The callback captures this, which is why it must
    // not outlive the controller.
    sharedLoadedToken_ = Prefs::OnSharedDataLoaded().Subscribe([this] {
      Prefs::OnSharedDataLoaded().Unsubscribe(sharedLoadedToken_);
      sharedLoadedToken_ = 0;
      ReadSwitches();
    });
  }
}

void GameManager::Start() { SubscribeAchievements(); }

void GameManager::OnDestroy() {
  if (sharedLoadedToken_ != 0) Prefs::OnSharedDataLoaded().Unsubscribe(sharedLoadedToken_);
  sharedLoadedToken_ = 0;
  UnsubscribeAchievements();
  // Another controller may have taken the slot in its own Awake; its registration must survive
  // this one's destruction.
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
  // Read before the 0 is written below: a missing key yields 1, so the first run sees true and
  // later runs see false once the save has gone through.
  FirstSession = Prefs::GetSharedInt("first_session", 1) == 1;
  Prefs::SaveSharedInt("first_session", 0);
  Prefs::SaveSharedData();
  // The same key as BotEnabled but a stricter test: a stored 2 turns BotEnabled on and leaves
  // ForceBotEnabled off.
  ForceBotEnabled = Prefs::GetSharedInt("BotEnabled", -1) == 1;
  NoBotLogicEnabled = Prefs::GetSharedInt("BotLogicEnabled", 0) == 1;
}

void GameManager::SubscribeAchievements() {
  GameManagerServices& services = Services();
  AchievementListeners achievements;
  achievements.updateInterface = [] { BroadcastUpdateInterface(); };
  achievements.leveledUp = [this](const Achievement& achievement, bool hidden) {
    OnAchievementLeveledUp(achievement, hidden);
  };
  // The platform callbacks ask for Services() at call time instead of capturing the local
  // reference, so they follow a later SetServices.
  achievements.unlocked = [](const std::string& platformId, std::function<void(bool)> callback) {
    Services().UnlockPlatformAchievement(platformId, std::move(callback));
  };
  achievements.progressed = [](const std::string& platformId, float progress, std::function<void(bool)> callback) {
    Services().ProgressPlatformAchievement(platformId, progress, std::move(callback));
  };
  unsubscribers_.push_back(services.SubscribeAchievements(std::move(achievements)));
  unsubscribers_.push_back(services.SubscribeWelcomeBonusReceived(
      [this](int32_t amount, const std::string& prizeType) { OnWelcomeBonusReceived(amount, prizeType); }));
}

void GameManager::UnsubscribeAchievements() {
  for (auto& unsubscribe : unsubscribers_) {
    if (unsubscribe) unsubscribe();
  }
  unsubscribers_.clear();
  // The member is emptied before the call, so code that the call triggers cannot run the same
  // unsubscriber twice.
  if (unsubscribeSpecialEventUpdate_) std::exchange(unsubscribeSpecialEventUpdate_, nullptr)();
}

void GameManager::OnAchievementLeveledUp(const Achievement& achievement, bool hidden) {
  if (hidden) return;
  Services().EnqueueAchievementNotice(achievement, 1, -1.0f);
}

// A free wheel spin that becomes due while the player is in the menus opens
// the wheel's presentation at once if the wheel is showing.
void GameManager::Update() {
  // No player counts as no owned spins, so the readiness check still runs. Once FreeSpinAvailable
  // is true, Update returns early, so the wheel is told once per change rather than each frame; a
  // hidden wheel gets no message, but the flag stays set.
  const PlayerData* player = PlayerData::Instance();
  const int32_t spinsOwned = player != nullptr ? player->dailySpinOwned : 0;
  if (!IsOffgame || spinsOwned != 0 || FreeSpinAvailable) return;
  FreeSpinAvailable = UpdateFreeSpinReady(true);
  if (!FreeSpinAvailable) return;
  UIRoot* root = UIRoot::Instance();
  engine::GameObject* wheel = root != nullptr ? root->wheelPanel.get() : nullptr;
  if (wheel != nullptr && wheel->activeInHierarchy()) {
    wheel->SendMessage("OnFreeSpinAvailable", {}, engine::SendMessageOptions::DontRequireReceiver);
  }
}

// The object set on the controller wins over the manager of the current level. Null means neither
// exists, and callers then skip their broadcast.
engine::GameObject* GameManager::LevelManagerObject() const {
  if (engine::GameObject* target = levelManager.get()) return target;
  const std::optional<LevelObjects> level = Services().Level();
  const engine::Component* manager = level ? level->manager.get() : nullptr;
  return manager != nullptr ? manager->gameObject() : nullptr;
}

void GameManager::InitSession() {
  if (IsInitialized) return;
  // Set before the broadcast, so a receiver that calls InitSession again returns at once.
  IsInitialized = true;
  engine::Debug::Log("GameManager: session opened");
  if (engine::GameObject* target = LevelManagerObject()) {
    target->BroadcastMessage("OnInitSession", {}, engine::SendMessageOptions::RequireReceiver);
  }
}

// Unlike InitSession this has no guard: each call announces a level start.
void GameManager::Initialize() {
  if (engine::GameObject* target = LevelManagerObject()) {
    target->BroadcastMessage("OnLevelStarted", {}, engine::SendMessageOptions::DontRequireReceiver);
  }
}

// Tutorial counts both as practice and as play with an opponent, so the two tests are not
// opposites.
bool GameManager::IsInPracticeGameplay() const {
  return m_eCurrentGameplay == GameplayTypes::Practice || m_eCurrentGameplay == GameplayTypes::Tutorial;
}

bool GameManager::IsGameplayWithOpponent() const {
  return m_eCurrentGameplay == GameplayTypes::Penaltykick || m_eCurrentGameplay == GameplayTypes::Tutorial;
}

// With nothing stored, ShootAndMove is off and DiscardEndSwipe is on.
bool GameManager::ShootAndMoveInputMode() { return Prefs::GetSharedInt("ShootAndMove", 0) == 1; }
bool GameManager::DiscardEndSwipe() { return Prefs::GetSharedInt("DiscardEndSwipe", 1) == 1; }

// Both roles are written before the hook runs, so match code called from it reads the new pair.
// The hook may be empty when no match code has set it.
void GameManager::SwitchToAttacker(bool newPos) {
  PlayerAttackerDefenderRole = AttackerDefenderRoleType::Attacker;
  OpponentAttackerDefenderRole = AttackerDefenderRoleType::Defender;
  if (switchToStriker) switchToStriker(newPos);
}

void GameManager::SwitchToDefender(bool newPos) {
  PlayerAttackerDefenderRole = AttackerDefenderRoleType::Defender;
  OpponentAttackerDefenderRole = AttackerDefenderRoleType::Attacker;
  if (switchToGoalkeeper) switchToGoalkeeper(newPos);
}

// Any role other than Attacker becomes Attacker, so None also ends up attacking.
void GameManager::SwitchRoles(bool newPos) {
  if (PlayerAttackerDefenderRole != AttackerDefenderRoleType::Attacker) {
    SwitchToAttacker(newPos);
  } else {
    SwitchToDefender(newPos);
  }
  if (setupFramesForAttackerDefender) setupFramesForAttackerDefender();
}

// Applies the current role again, which reruns the hooks and sets the opponent to the opposite
// role: from the initial Attacker and Attacker the opponent becomes Defender. A player role of
// None becomes Defender here.
void GameManager::KeepRoles(bool newPos) {
  if (PlayerAttackerDefenderRole != AttackerDefenderRoleType::Attacker) {
    SwitchToDefender(newPos);
  } else {
    SwitchToAttacker(newPos);
  }
  if (setupFramesForAttackerDefender) setupFramesForAttackerDefender();
}

// Does nothing, hooks included, when the player already has the role. The frame setup hook is not
// called on this path, unlike in SwitchRoles and KeepRoles.
void GameManager::ForceRole(AttackerDefenderRoleType role) {
  if (PlayerAttackerDefenderRole == role) return;
  if (role == AttackerDefenderRoleType::Defender) {
    SwitchToDefender(true);
  } else {
    SwitchToAttacker(true);
  }
}

std::string GameManager::GetCustomizeUICategoryName(CustomizeCategory category) {
  switch (category) {
    case CustomizeCategory::style: return LocalizationManager::Localized("items_cat_style");
    case CustomizeCategory::outfit: return LocalizationManager::Localized("items_cat_outfits");
    case CustomizeCategory::addon: return LocalizationManager::Localized("items_cat_addons");
  }
  // Reached only by a value outside the enum, which gets an empty name.
  return std::string();
}

std::string GameManager::GetGameVersionString() { return Services().VersionString(); }

// The bonus is held out of the balance the server sent until its popup gives
// it back: a hold, not a spend, so missions and rules hear nothing of it (it
// is taken again at every session while the bonus waits).
void GameManager::OnWelcomeBonusReceived(int32_t amount, const std::string& prizeType) {
  PlayerData* player = PlayerData::Instance();
  if (player == nullptr) return;
  // A prize type other than these two leaves both balances untouched.
  if (prizeType == "cash") {
    player->SpendHardCurrency(amount, true);
  } else if (prizeType == "coins") {
    player->SpendSoftCurrency(amount, true);
  }
}

void GameManager::Fields(engine::FieldVisitor& visitor) {
  engine::MonoBehaviour::Fields(visitor);
  visitor.Field("IngameElementsOnOff", IngameElementsOnOff);
  visitor.Field("IngameElementsOffOnly", IngameElementsOffOnly);
  visitor.Field("levelManager", levelManager);
  visitor.Field("CheckUpdateConfigMinTime", CheckUpdateConfigMinTime);
  visitor.Field("purchaseAnswerTimeout", purchaseAnswerTimeout);
}

// The table is built once and extends the base class's table. These handlers are found by their
// text names, so renaming a method does not change the name that senders use.
const engine::MessageTable& GameManager::Messages() const {
  static const engine::MessageTable table(engine::MonoBehaviour::Messages(),
                                          {engine::Message("OnSwitchRolesBtReleased", &GameManager::OnSwitchRolesBtReleased),
                                           engine::Message("InitSession", &GameManager::InitSession)});
  return table;
}

ENGINE_REGISTER_TYPE(GameManager, engine::Component);
