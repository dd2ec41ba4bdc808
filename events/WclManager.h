#pragma once
// The seasonal country competition's model: the country ranking (asked for
// no more often than the server allows), the player's own entry with points
// won and not yet counted by the server, the top contributors of the
// player's country and the end award, whose page it opens once the main
// page is up and the event's extra data is loaded.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Hook.h"
#include "core/Manager.h"
#include "engine/Event.h"
#include "protocol/MessagesFwd.h"

class ActiveEventState;
class SpecialEventExtraDataSO;
class SpecialEventReward;
class SpecialEventsManager;

// The player's entry in the competition, or a top contributor.
struct WclUserData {
  std::string user_id;
  std::string display_name;
  int32_t level = 0;
  uint32_t rank = 0;
  uint64_t winnings = 0;
  std::optional<std::string> facebook_id;
  std::string country_code;
  uint32_t league = 0;
};
// One country of the ranking.
struct WclCountry {
  uint32_t rank = 0;
  std::string country_code;
  uint64_t winnings = 0;
};

class WclManager : public Manager<WclManager> {
 public:
  using UserData = WclUserData;
  using Country = WclCountry;
  using CountryList = std::vector<std::shared_ptr<Country>>;

  // What the competition asks of the server connection; unbound, nothing is
  // sent and nothing waits for an answer.
  struct Hooks {
    FK_HOOKS_OF("WclManager::Hooks", Quillon::Core::Area::kCups);
    FK_HOOK(requestLeaderboard, void());                       // 151
    FK_HOOK(requestCountry, void(const std::string& country));  // 153
    FK_HOOK(requestAward, void());                              // 155
    // Seconds an unanswered ranking request stays outstanding.
    FK_HOOK(requestTimeout, float());
  };
  static Hooks& hooks();

  static constexpr float extraDeltaTime = 0.0f;
  static constexpr float kDefaultRequestTimeout = 15.0f;
  // The connecting panel went on to the main page; the end page waits for it.
  static inline bool MainPageLoaded = false;
  // True when the end page is opening and will give the interface's inputs
  // back itself.
  static inline std::function<bool()> endPageOpens;

  static WclManager* Instance() { return Get(); }

  // Raised while a page shows the ranking; class-wide so pages that wake
  // before the manager can subscribe.
  static engine::Event<>& OnLeaderboardUpdate();
  static engine::Event<>& OnTopContributorsUpdate();
  // Raised before the points are added: subscribers add them themselves.
  static engine::Event<int32_t>& OnUserScoredPoints();

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // ---- queries ----
  UserData& userData();
  Country& userCountry();
  const std::shared_ptr<Country>& userCountryEntry();
  bool hasData() const;
  const std::optional<CountryList>& GetLeaderboardCountries() const { return leaderboardResults; }
  std::shared_ptr<Country> GetLeadearboardCountryAt(int32_t index) const;
  const UserData* GetTopContributorAt(int32_t index) const;
  const std::vector<UserData>* TopContributors() const;
  int32_t GetRankForWinnings(int64_t winnings, int32_t initialRank) const;
  bool HasToUpdatePlayerScore() const { return playerPointsScored > 0; }
  bool WillShowRewardPage() const { return shouldShowEndPage; }
  int32_t GetRewardPrize() const { return rewardPrize; }
  bool GetRewardIsCash() const { return rewardIsCash; }
  bool CanOpenEndRewardPage();
  // Opens the announced award's page when it is due and may open now.
  bool TryOpenEndPage();

  // ---- requests and answers ----
  bool OnDesireLeaderboardUpdate();
  void OnRequestLeaderboardUpdate();
  void ForceResetRequestTimer();
  void FakeLeaderboardInvoke();
  void OnLeaderboardReceived(const protocol::seasonal_leaderboard_response& answer);
  void OnCountryLeaderboardRequest();
  void OnCountryLeaderboardReceived(const protocol::seasonal_leaderboard_country_result& answer);
  void OnLeaderboardsEnded(const protocol::seasonal_leaderboard_result& result);
  // The award answer (type 156): the player's entry, and the award paid
  // through the grant applier, once per edition; the end page only shows it.
  void OnRewardReceived(const protocol::seasonal_leaderboard_result& result);
  // Each session state: an answer the old session owed will not come.
  void OnSessionState();

  // ---- the player's points ----
  void OnPlayerHasWonRewards(const std::vector<SpecialEventReward>& rewards);
  void OnPlayerPointsScored(int32_t points);
  void ToggleUpdateGraphic(bool value, bool forFuture);
  void ToggleUpdateGraphicDelayed(bool value, float afterTime);
  int64_t GetUserCountryScore();
  void SaveUserCountryScore(int64_t newValue);
  void RemoveUserCountryScore();
  void SortCountryLeaderboard();

  // ---- event hooks ----
  void WclManager_EventConfigured(SpecialEventsManager* events);
  void WclManager_OnEventStateUpdated(ActiveEventState* state);
  void OnExtraDataLoaded(const std::string& pckName, const std::shared_ptr<SpecialEventExtraDataSO>& data);
  void ZeroEverything();
  // The end page opened: a package wait left from before no longer blocks it.
  void OnEndPageOpened();

  // State, in the order the game keeps it.
  float timeUntilServerUpdate = 0;
  float lastUpdateTime = 0;
  std::optional<UserData> userData_;
  std::shared_ptr<Country> userCountry_;
  std::optional<CountryList> leaderboardResults;
  struct CountryContributors {
    std::vector<UserData> top_contributors;
    std::string country_code;
  };
  std::optional<CountryContributors> topContributorsData;
  bool leaderboardUpdateRequested = false;
  int32_t realPlayerCountryRank = 0;
  bool canUpdateGraphic = false;
  int32_t playerPointsScored = 0;
  bool futureCanUpdateGraphic = false;
  float futureCanUpdateGraphicTime = -1;
  bool shouldShowEndPage = false;
  int32_t rewardPrize = 0;
  bool rewardIsCash = false;
  std::string eventScoreboard;
  bool requestedExtraData = false;
  std::string pckRequested;
  std::string serverScoreboard;

 private:
  std::string CacheKey();
  void OpenEndPage();
  bool EndPageNamed() const;
  void Unfollow();

  float requestSentAt_ = 0;
  float fakeInvokeAt_ = -1;
  uint64_t rewardsToken_ = 0;
  uint64_t configuredToken_ = 0;
  uint64_t extraToken_ = 0;
  uint64_t stateToken_ = 0;
  bool configuredSubscribed_ = false;
  bool extraSubscribed_ = false;
  bool endPageMissingLogged_ = false;
  std::weak_ptr<ActiveEventState> followed_;
};
