#pragma once
// The top-level game controller: what kind of play runs, under which rule,
// whether the game is in the menus or in a match, the penalty roles, and the
// switches read from the shared preferences. Opens the session once per run,
// starts and ends every kind of match, plays the post-match reward sequence,
// runs the main page's off-game checks, buys products with the game's
// currencies and reacts to a lost connection.
//
// The operations live in one file per concern: GameManager.cpp (session,
// switches, roles, achievements), GameManagerMatches.cpp, GameManagerMenus.cpp,
// GameManagerPurchases.cpp and GameManagerReward.cpp. Areas not built yet are
// reached through GameManagerServices.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "config/records/GameTypes.h"
#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/Transform.h"
#include "platform/DateTime.h"
#include "protocol/MessagesFwd.h"

namespace Rerora {
struct TierData;
}
class CareerStageData;
class GameManagerServices;
struct WhatsNewRules;
class Achievement;
class EmoteScriptableVictory;
enum class HeldBackPrize : int32_t;

class GameManager : public engine::MonoBehaviour {
  public:
  using GameplayTypes = Rerora::GameplayTypes;
  enum class GameplayTier : int32_t { None = -1, _1 = 0, _2 = 1, _3 = 2 };
  using GameplayRuleTypes = Rerora::GameplayRuleTypes;
  enum class EndTurnReason : int32_t { None = -1, Score = 0, Out = 1, Block = 2, Steal = 3, Timeout = 4 };
  enum class AttackerDefenderRoleType : int32_t { Attacker = 0, Defender = 1, None = 2 };
  enum class PlayerRole : int32_t { Player = 0, Opponent = 1, Buddie = 2 };
  enum class BasketType : int32_t { Standard = 0, Flawless = 1 };
  enum class CustomizeCategory : int32_t { style = 0, outfit = 1, addon = 2 };
  // The shop's bag categories (BagData::BagCategory).
  enum class BagCategory : int32_t { common = 0, premium = 1, vip = 2 };

  // ---- switches and state shared by the whole game ----
  static inline bool NoBotLogicEnabled = false;
  static inline bool ForceBotEnabled = false;
  static inline bool WaveModeEnabled = false;
  static inline bool BotEnabled = false;
  static inline bool DiagonalForShotsEnabled = true;
  static inline bool UsePracticeSolo = false;
  static inline bool isInCareerMode = false;
  static inline bool wasInCareerModeBefore = false;
  static inline bool isInSpecialEventMode = false;
  // An event reward paid currencies: the event's reward page pays them out itself.
  static inline bool receivedSpecialEventReward = false;
  static inline bool ReceiveFriendsOnlineStatusEnabled = true;
  static inline bool SendMyOnlineStatusEnabled = true;
  static inline bool RewardHasBeenBlocked = false;

  // ---- off-game popup state, filled by the sign-in state ----
  static inline bool FirstSessionGiftAvailable = false;
  static inline int32_t DailyBonusQuantity = 0;
  static inline int32_t DailyBonusType = 0;  // session_state::daily_bonus_enum, 0 before any
  static inline bool CanShowFreeSpinAvailable = false;
  static inline bool FreeSpinAvailable = false;
  static inline bool CanShowLuckyShotAvailable = false;
  static inline bool luckyShotPopupOpening = false;
  static inline bool freeSpinPopupOpening = false;
  static inline bool WhatsNewPopupShown = false;
  static inline bool CanShowAchiUI = true;
  static inline bool mustShowLikeOnFacebook = false;
  static inline int32_t FacebookLoginPrize = -1;
  static inline bool FacebookLoginName = false;
  static inline bool SendFreeCoinsRequest = false;
  static inline bool ShowUpgradeInfoPanel = false;
  static inline int32_t UpgradeGamePrize = -1;
  static inline bool UpgradeGameInvite = false;
  // The message lists below are defined in GameManager.cpp: their types are only declared here.
  static std::vector<protocol::referral_reward_info> FacebookInviteRewardList;
  static inline bool ShowFacebookFriendsInvite = false;
  static inline bool ShowFacebookInviteLogin = false;
  static std::vector<protocol::user_info_update> userInfoUpdateDataDelayed;
  static std::optional<protocol::leaderboard_result_info_list> CompetitionResultInfo;
  // Absent until the sign-in state brings prizes; present while they wait.
  static std::optional<std::vector<protocol::leaderboard_result>> CompetitionAwardResultList;
  // The awards went to the prize panel and are not paid yet: balance updates
  // that came meanwhile wait for the payment, or they would show twice.
  static inline bool CompetitionAwardsUncollected = false;
  // The awards' coins and cash that the sign-in's holdings include but the
  // wallet holds back until the prize panel pays them: owed, not lost.
  struct OwedAwards {
    int64_t coins;
    int64_t cash;
  };
  static inline OwedAwards CompetitionAwardsOwed{};
  static OwedAwards SumOfAwards(const std::vector<protocol::leaderboard_result>& results);
  static inline int32_t prevWeekLeagueID = 0;
  static inline bool ShowLastCompetitionLeagueResult = false;
  static inline int32_t LeaguePromoIdx = -1;

  // ---- hooks of the match code (set by the match controller and the
  // in-match page when they exist) ----
  static inline std::function<void(bool newPos)> switchToStriker;
  static inline std::function<void(bool newPos)> switchToGoalkeeper;
  static inline std::function<void()> setupFramesForAttackerDefender;

  static GameManager* Instance() { return instance_.get(); }
  // Restores the class defaults (a new run of the app).
  static void ResetStatics();

  // The areas the controller reaches that are not built yet. Null restores
  // the do-nothing defaults.
  static void SetServices(std::shared_ptr<GameManagerServices> services);
  static GameManagerServices& Services();

  GameManager();
  ~GameManager() override;

  // ---- instance state ----
  AttackerDefenderRoleType PlayerAttackerDefenderRole = AttackerDefenderRoleType::Attacker;
  AttackerDefenderRoleType OpponentAttackerDefenderRole = AttackerDefenderRoleType::Attacker;
  std::vector<engine::Ref<engine::GameObject>> IngameElementsOnOff;
  std::vector<engine::Ref<engine::GameObject>> IngameElementsOffOnly;
  // Receives "OnInitSession" and "OnLevelStarted" (with its children); the
  // level manager's object when not set.
  engine::Ref<engine::GameObject> levelManager;
  bool IsInitialized = false;
  int32_t CurrentTierId = 0;
  int32_t PlayerHits = 0;
  int32_t OpponentHits = 0;
  bool IsOffgame = true;
  bool IsInCutScene = false;
  bool ChallengingFromOnlineNotif = false;
  bool FirstSession = false;
  float showPromotionPopupTimer = -1.0f;
  float CheckUpdateConfigDelayTime = -1.0f;
  float CheckUpdateConfigTime = -1.0f;
  float CheckUpdateConfigMinTime = 2.0f;
  bool BoughtAPromoBag = false;
  int32_t stageIdBeforeQuit = 0;
  // The tier of the current match; never null.
  std::shared_ptr<Rerora::TierData> CurrentTierData;
  // The career stage being played (written by the career code); may be null.
  std::shared_ptr<CareerStageData> CurrentCareerStageData;
  // Real-time seconds a purchase waits for the server's answer before the
  // waiting panels go and the player hears of a transient error.
  float purchaseAnswerTimeout = 15.0f;

  // Reward sequence state.
  engine::Ref<engine::Transform> oldCameraParent;
  engine::RoutineHandle rewardRoutine;
  bool shouldResetCamera = false;

  GameplayTypes CurrentGameplay() const { return m_eCurrentGameplay; }
  void SetCurrentGameplay(GameplayTypes value) { m_eCurrentGameplay = value; }
  GameplayTier CurrentGameplayTier() const { return m_eCurrentTier; }
  GameplayRuleTypes CurrentGameplayRule() const { return m_eCurrentRule; }
  EndTurnReason CurrentEndTurnReason() const { return m_eEndTurnReason; }
  void SetCurrentEndTurnReason(EndTurnReason value) { m_eEndTurnReason = value; }
  GameplayTypes GameplayTypeForOffgame() const { return m_eGameplayTypeForOffgame; }
  void SetGameplayTypeForOffgame(GameplayTypes value) { m_eGameplayTypeForOffgame = value; }
  GameplayTypes GameplayTypeForOffgameChallenge() const { return m_eGameplayTypeForOffgameChallenge; }
  void SetGameplayTypeForOffgameChallenge(GameplayTypes value) { m_eGameplayTypeForOffgameChallenge = value; }

  // ---- session, switches and roles (GameManager.cpp) ----
  void InitSession();
  void Initialize();
  bool IsInPracticeGameplay() const;
  bool IsGameplayWithOpponent() const;
  bool IsGameplayWithTurn() const { return m_eCurrentRule == GameplayRuleTypes::Turn; }
  bool IsGameplayWithTime() const { return m_eCurrentRule == GameplayRuleTypes::Timed; }
  static bool IsBotBattle() { return BotEnabled; }
  static bool ShootAndMoveInputMode();
  static bool DiscardEndSwipe();

  void SwitchToAttacker(bool newPos);
  void SwitchToDefender(bool newPos);
  void SwitchRoles(bool newPos);
  void KeepRoles(bool newPos);
  void ForceRole(AttackerDefenderRoleType role);
  void OnSwitchRolesBtReleased() { SwitchRoles(true); }

  static std::string GetCustomizeUICategoryName(CustomizeCategory category);
  // The options popup's version line: build, configuration and the server in use.
  static std::string GetGameVersionString();
  static std::string GetLimitedTimeString(platform::TimeSpan timeSpan, int32_t limitAmount, bool showWeeks, bool useClockFormatIfOnlyDaytime, bool useSingleCharacterMinute, bool useSingleCharacterSecond);
  // Prize already credited by the server: taken off the local balance now.
  void OnWelcomeBonusReceived(int32_t amount, const std::string& prizeType);

  // ---- competitions, award bands and time texts (GameManagerCompetitions.cpp,
  // GameManagerTimeTexts.cpp) ----
  // When the next competition notice is due (local time); the earliest date-time until set.
  static inline platform::DateTime CompetitionNotifDateTime = platform::DateTime::MinValue();
  std::string savedLeaderboardUserId;
  uint32_t savedLeaderboardDataCompetitionId = 0;
  std::unique_ptr<protocol::leaderboard> savedLeaderboardsData;  // null until a board arrives
  // Seconds until the weekly competition ends; -1 when none.
  float TimeToNextCompetition() const;
  float TimeToNextCompetitionNotification() const;
  bool PlayedInCurrentCompetition() const;
  // Records the current competition as played, whatever the value.
  void PlayedInCurrentCompetition(bool value);
  void OnLeaderboardDataReceived(const protocol::leaderboard& data);
  // The stored board, only for the signed-in player and the current competition.
  std::optional<protocol::leaderboard> GetSavedLeaderboardData() const;
  // The award of the result's prize band; an empty award for no result, none
  // for a rank in no band, a band past the list or an unknown kind.
  static std::optional<protocol::leaderboard_award> GetLeaderboardAward(const protocol::leaderboard_result* result);
  // Band index 0 to 3 of the rank, -1 when it lies in no band.
  static int32_t GetLeaderboardWorldAwardIdx(int32_t rank);
  static int32_t GetLeaderboardCountryAwardIdx(int32_t rank);
  static int32_t GetLeaderboardFriendsAwardIdx(int32_t rank);
  static int32_t GetLeaderboardLeagueAwardIdx(int32_t league, int32_t rank);
  static std::string GetTimeString(platform::TimeSpan timeSpan, bool withSeconds);

  // ---- matches (GameManagerMatches.cpp) ----
  void StartGameplay(const Rerora::TierData& tierData, int32_t roomID);
  void ResetGameplay();
  void StartSpecialEventGame(bool shootingRace);
  // The running event allows a tier of that kind that this device can play.
  bool HasSpecialEventTier(bool shootingRace);
  void StartMultiplayerGameplayConfirm(GameplayTypes eType, bool isStartingPlayer);
  void EndGameplay(bool fromRewardPage);
  void SetupForOffgame(bool value, bool initialize);
  void IngameElementsHandling(bool isInGame);
  // "quit" or "connection_lost".
  void OnAbortMatch(const std::string& condition);
  void OnSpecialEventUpdateAfterQuit();

  // ---- page changes and off-game checks (GameManagerMenus.cpp) ----
  void OnChangingToPage(const std::string& page, bool immediately);
  void CheckFacebookLoginName();
  void CheckUpdateConfigNeeded(bool force);
  void CheckUpdateConfigDelay(float delay);
  void CheckCompetitionPrize();
  void CheckShowLastCompetitionLeagueResult();
  void CheckUpgradeInfoPanel();
  void CheckRewardedLinksPopup();
  void CheckFirstSessionGift();
  static bool MustDelayUserInfoUpdate();
  static void DelayUserInfoUpdate(const protocol::user_info_update& data);
  static void ResetUserInfoUpdateDelayed();
  static void CheckUserInfoUpdateDataDelayed();
  // A held-back prize that its screen shows and has not paid yet: balance
  // updates keep waiting while that screen is up, as a total sent meanwhile
  // already holds the prize and the screen's payment would count it again.
  static void HoldUpdatesUntilPaid(HeldBackPrize prize, engine::Component* screen);
  // The screen has paid its prize: the updates held back for it follow.
  static void ShownPrizePaid(HeldBackPrize prize);
  static bool GetLastFacebookFriendsInviteDate(platform::DateTime& date);
  static void SaveLastFacebookFriendsInviteDate();
  static bool FacebookInviteLoginAlreadyShown(int32_t level);
  static void SetFacebookInviteLoginAlreadyShown(int32_t level);
  void ResetShowPromotionPopup();
  // The stable order of prizes shown: world, country, league, then the rest.
  static void SortCompetitionAwards(std::vector<protocol::leaderboard_result>& results);

  // ---- further off-game checks (GameManagerOffgameChecks.cpp); scene controls call them ----
  void CheckRateIt();
  void CheckFreeSpin();
  void CheckLuckyShot();
  void CheckWelcomeBonus();
  void CheckPiggyBankPopup();
  void CheckAchiFeedbacks();
  void CheckFacebookLoginPrize();
  void CheckFacebookInvitePrize();
  void CheckInviteFriends();
  void CheckFacebookInviteLogin();
  void CheckUpgradeGamePrize();
  void CheckUpgradeGameInvite();
  void CheckLeaguePromo();
  void CheckWhatsNewPopup();
  // Whether the What's New rules call for the popup with these recorded changes.
  static bool WhatsNewRulesApply(const WhatsNewRules& rules, int32_t playerLevel, platform::DateTime now);

  // ---- purchases, bonuses and connection loss (GameManagerPurchases.cpp) ----
  void BuyBag(BagCategory eBag);
  void BuyProductByPurchaseId(const std::string& purchaseId, int32_t showMode, float visibilityDelay);
  void BuyDealProduct(const std::string& purchaseId, int32_t cost, const std::string& currency);
  // Not enough of a currency (a PlayerData::CurrencyType): the shop opens, is told or scrolls to it.
  static void SendToShopFor(int32_t currency);
  void OnPurchaseProductResponse(const protocol::purchase_product_result& data,
                                 const std::vector<protocol::user_info_update>& productUpdates);
  // True while a purchase sent by the controller waits for its answer.
  bool IsPurchasePending() const { return pendingPurchase_.has_value(); }
  void OnEquipBall();
  void OpenGiftBag(const std::string& productId);
  bool IsPromoAlreadyPurchased(const std::string& promoId) const;
  void UpdateUiForZoPromo();
  bool IsFreeCoinsBonusReady(bool checkingInternetAvaiable) const;
  float TimeToNextFreeCoinsBonus() const;
  int32_t FreeCoinsBonusAmount() const;
  bool UpdateFreeSpinReady(bool checkingInternetAvaiable) const;
  float TimeToNextFreeSpin() const;
  float TimeToNextFreeLS() const;
  float TimeToNextWelcomeBonus() const;
  bool CanSeeLuckyShot() const;
  bool CanSeeWelcomeBonus() const;
  bool CanPiggyBankPopupBeShown() const;
  void OnConsolationPrizeReceived(const protocol::user_info_update* updateData);
  void OnConnectionLost(bool forced, bool doLogin);
  void OnNetworkNotReachable();
  void OnChangeLanguage();
  bool CanIgnorePanel() const;

  // ---- post-match reward sequence (GameManagerReward.cpp) ----
  engine::RoutineHandle StartReward(std::function<void()> finalAction);
  engine::Routine Reward(std::function<void()> finalAction);
  void StopReward();
  void ResetCameraIfNeeded();
  void ResetCameraPosition();
  void PlayCameraEmote(bool bPositive);
  static void SetObjParent(engine::Transform* obj, engine::Transform* parent);
  void PlayerRewardAnim(engine::GameObject* pPlayer, bool bPositive);
  // The waits of the sequence, seconds.
  static constexpr float kNoticeDelay = 0.7f;
  static constexpr float kFadeDuration = 0.35f;
  static constexpr float kDefaultNoticeTime = 2.4f;
  // How long the notice stays before the fade for the winner's emote.
  static float NoticeTimeFor(const EmoteScriptableVictory* winnerEmote);

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void Fields(engine::FieldVisitor& visitor) override;
  const engine::MessageTable& Messages() const override;

  private:
  struct PendingPurchase {
    std::string purchaseId;
    engine::RoutineHandle watch;
  };

  void ReadSwitches();
  engine::GameObject* LevelManagerObject() const;
  void SubscribeAchievements();
  void UnsubscribeAchievements();
  void OnAchievementLeveledUp(const Achievement& achievement, bool hidden);
  // Main page idle: no fader, no panel, no front popup.
  static bool IdleGuard();
  static void BroadcastUpdateInterface();
  // Sends the purchase and keeps it pending; the watch ends it on time-out or loss.
  bool SendPurchase(const std::string& purchaseId, bool isDeal);
  engine::Routine WatchPurchase(std::string purchaseId, float timeout);
  engine::Routine FreeSpinRoutine();
  engine::Routine LuckyShotRoutine();

  public:
  // The lucky-shot check hands its wait to the competition's end page, which ends it on show.
  static constexpr const char* kCompetitionEndPageWait = "competition end page opening";

  private:
  void EndPurchaseWait(bool showTransientError);
  void ApplyPurchaseSuccess(const protocol::purchase_product_result& data,
                            const std::vector<protocol::user_info_update>& productUpdates, bool late);

  GameplayTypes m_eGameplayTypeForOffgame = GameplayTypes::Practice;
  GameplayTypes m_eGameplayTypeForOffgameChallenge = GameplayTypes::Penaltykick;
  GameplayTypes m_eCurrentGameplay = GameplayTypes::Practice;
  GameplayTier m_eCurrentTier = GameplayTier::None;
  GameplayRuleTypes m_eCurrentRule = GameplayRuleTypes::None;
  EndTurnReason m_eEndTurnReason = EndTurnReason::None;
  engine::EventToken sharedLoadedToken_ = 0;
  std::vector<std::function<void()>> unsubscribers_;
  std::optional<PendingPurchase> pendingPurchase_;
  // Purchases whose wait timed out; their answer may still come.
  std::vector<std::string> timedOutPurchases_;
  std::function<void()> unsubscribeSpecialEventUpdate_;

  static inline engine::Ref<GameManager> instance_;
};
