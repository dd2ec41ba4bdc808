#pragma once
// The signed-in player's profile: identity, the two currency balances, level,
// statistics, tier populations, purchase history and the estimated server
// clock. Filled from the session state at every login, changed by server
// updates and by local spends and rewards. Kept in memory; only a few values
// go to the preference store.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Hook.h"
#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/render/Sprite.h"
#include "platform/DateTime.h"
#include "protocol/MessagesFwd.h"

namespace engine {
class GameObject;
}

class PlayerData : public engine::MonoBehaviour {
 public:
  PlayerData();
  ~PlayerData() override;

  static constexpr const char* PP_SESSION_COUNT = "user_session_cout";
  static constexpr int32_t SOFT_CURRENCY_PRODUCT_ID = 8000;
  static constexpr int32_t HARD_CURRENCY_PRODUCT_ID = 8001;
  static constexpr const char* pprefs_key_abtest_btnorder = "ABTestButtonOrder";
  static constexpr int32_t FACEBOOK_PICTURE_RESOLUTION = 161;
  static constexpr const char* kSavedLevelKey = "user_data__slv";
  static constexpr uint64_t kHardCurrencyCap = 2147483647ull;
  // A level jump announces at most this many level-ups (the highest ones):
  // a bogus huge level must not fire millions of triggers in one frame.
  static constexpr int64_t kMaxLevelUpsAnnounced = 100;
  static inline int32_t MORE_UNLOCK_LEVEL = 2;
  // Set on log-out: what this device holds of the last player's products is
  // owed a reset, which the next session's product list pays.
  static inline bool hasToResetLocalProduct = false;

  enum class CurrencyType : int32_t { SoftCurrency = 0, HardCurrency = 1, Matrix = 2 };
  enum class Realm : int32_t { Guest = 0, Facebook = 1, Apple = 8 };

  struct LoginData {
    Realm realm = Realm::Guest;
    std::string push_notification_token;
    std::string authentication_token;
    std::string alternate_token;
    std::string username;
    std::string password;
    bool offlineMode = false;
    std::string refresh_token;
  };

  struct UserData {
    uint64_t hardCurrency = 0;
    uint64_t softCurrency = 0;
    uint64_t prevHardCurrency = 0;
    uint64_t prevSoftCurrency = 0;
    std::string diplay_name;
    std::string user_name;
    std::string id;
    uint64_t session_id = 0;
    int32_t xp = 0;
    int32_t gamesWon = 0;
    int32_t gamesPlayed = 0;
    int32_t tournaments_played = 0;
    int32_t tournaments_won = 0;
    std::string country_code;
    uint64_t total_winnings = 0;
    int32_t goals_scored = 0;
    int32_t win_streak = 0;
    int32_t best_win_streak = 0;
    std::string best_result_atkdef;
    std::string best_result_shooting;
    int32_t loss_streak = 0;
    uint32_t league = 0;
    std::map<int32_t, int32_t> purchaseHistory;
    std::string best_shots;
    std::string best_ad;
    int32_t best_rank_global = 0;
    int32_t best_rank_country = 0;
    // The player's picture; empty until it arrives.
    std::shared_ptr<engine::Sprite> avatar;

    int32_t level() const { return level_; }
    // Announces every level above the one already announced (user
    // preference "user_data__slv") through the level-up trigger. That
    // preference belongs to this user: while the store holds another user,
    // or this user's files still load, the comparison waits for them.
    void SetLevel(int32_t value);
    static int32_t SavedLevel();
    // Runs a comparison that waited, once the store holds this user's data.
    void CheckPendingLevelUps();

   private:
    bool StoreHoldsThisUser() const;
    void AnnounceLevelUps();

    int32_t level_ = 0;
    bool levelUpsPending_ = false;
  };

  // A stored leaderboard row; field order is that of the cached text.
  struct LeaderboardEntry {
    std::string country_code;
    std::string display_name;
    std::string facebook_id;
    uint32_t league = 0;
    int32_t level = 0;
    uint32_t rank = 0;
    std::string user_id;
    uint64_t winnings = 0;
  };
  enum class LeaderboardType : int32_t { FriendsT = 1, CountryT = 2, WorldT = 3, LeagueT = 4 };
  struct LeaderboardResult {
    LeaderboardType type = LeaderboardType::WorldT;
    uint32_t league = 0;
    std::string country;
    std::vector<LeaderboardEntry> top_players;
  };

  struct ProductInfo {
    int32_t id = -1;
    int32_t quantity = -1;
    bool isEquipped = false;
    bool isNew = false;
  };

  struct CurrencyPrize {
    int32_t quantity = 0;
    bool isHardCurrency = false;
  };

  // ---- catalogue id ranges (both ends included; negative ids match none) ----
  static bool ProductIsCustomizationItem(int32_t id) { return id >= 0 && id <= 2999; }
  static bool ProductIsBag(int32_t id) { return (id >= 3000 && id <= 3002) || (id >= 3100 && id <= 3200); }
  static bool ProductIsPremiumBag(int32_t id) { return id == 3000; }
  static bool ProductIsChampionBag(int32_t id) { return id == 3001; }
  static bool ProductIsVIPBag(int32_t id) { return id == 3002; }
  static bool ProductIsBall(int32_t id) { return id >= 5000 && id <= 5999; }
  static bool ProductIsBallQuantity(int32_t id) { return id >= 6000 && id <= 6999; }
  static bool ProductIsSoftCurrency(int32_t id) { return id == SOFT_CURRENCY_PRODUCT_ID; }
  static bool ProductIsHardCurrency(int32_t id) { return id == HARD_CURRENCY_PRODUCT_ID; }
  static bool ProductIsSkill(int32_t id) { return id >= 9000 && id <= 9499; }
  static bool ProductIsSkillQuantity(int32_t id) { return id >= 9500 && id <= 9999; }
  static bool ProductIsSeasonPassBadge(int32_t id) { return id >= 10000 && id <= 14999; }
  static bool ProductIsVipPass(int32_t id) { return id >= 15000 && id <= 19999; }
  static bool ProductIsKnockoutCupVipPass(int32_t id) { return id == 15076; }
  static bool ProductIsKnockoutCupVipPass(const std::string& id) { return id == "vip_pass_kc"; }
  static bool ProductIsCrossPromoPlaceholder(int32_t id) { return id >= 20001 && id <= 20500; }
  static bool ProductIsSticker(int32_t id) { return id >= 25000 && id <= 29999; }
  static bool ProductIsBallCustomization(int32_t id) { return id >= 30000 && id <= 32000; }
  static bool ProductIsEmote(int32_t id) { return id >= 35000 && id <= 39999; }
  static bool ProductIsPomItem(int32_t id) { return id >= 40000 && id <= 49999; }
  static bool ProductIsSpecialEventItem(int32_t id) { return id >= 50000 && id <= 59999; }
  static bool ProductIsSpecialEventTicket(int32_t id) { return id >= 50000 && id <= 50999; }
  static bool ProductIsKnockoutCupTicket(int32_t id) { return id == 50013; }
  static bool ProductIsPromotion(int32_t id) { return id >= 60000 && id <= 61999; }
  static bool ProductIsRandomPlaceholder(int32_t id) { return id >= 70000 && id <= 70099; }
  static bool ProductIsCommonCard(int32_t id) { return id == 70007; }
  static bool ProductIsPremiumCard(int32_t id) { return id == 70008; }
  static bool ProductIsVIPCard(int32_t id) { return id == 70009; }
  static bool ProductIsDailySpin(int32_t id) { return id == 99990; }
  static bool ProductIsPremiumLuckyShot(int32_t id) { return id == 99991; }
  static bool ProductIsCupItem(int32_t id) { return id >= 5000001 && id <= 5099999; }
  static bool ProductIsTrickshotTicket(int32_t id);
  static bool ProductIsPiggyBank(int32_t id);

  // ---- hooks of services that are not part of the profile ----
  // Level-up client trigger; when unset the trigger manager counts as absent
  // and the announcement waits for a later level change.
  static inline std::function<void(int32_t level)> levelUpTrigger;
  // Currency transaction game event (spending, isHardCurrency, amount, newAmount).
  static engine::Event<bool, bool, int32_t, uint64_t>& OnCurrencyTransaction();
  static engine::Event<int32_t>& OnSoftCurrencySpent();
  static engine::Event<int32_t>& OnHardCurrencySpent();
  // True for the catalogue id of the mission-replacement product, whose cash
  // updates raise no spend events; unset: no product is.
  static inline std::function<bool(const std::string& productId)> isMissionReplacementProduct;
  // Asks the server for the full user info after a login.
  static inline std::function<void()> requestUserInfo;
  // Round-trip time to the game server in milliseconds; 0 when unset.
  static inline std::function<float()> roundTripMilliseconds;
  // Display-name rules: names starting with either prefix are shown whole;
  // others are cut before the last occurrence of the limit marker.
  static inline std::string guestNamePrefix;
  static inline std::string playerNamePrefix;
  static inline std::string usernameLimitCharacters;
  // A known boost product (the boosts handler); unset: none is.
  static inline std::function<bool(int32_t productId)> productIsBoost;
  // The card page's ball-collected achievement event for a ball.
  static inline std::function<void(int32_t ballId)> onBallCollected;
  // Reports an acquired ball trail or goal effect to the analytics.
  static inline std::function<void(int32_t itemId)> onBallCustomizationAcquired;
  // Experience needed for the next level (the configuration); unset: 0.
  static inline std::function<int32_t()> xpToNextLevel;
  // What the profile message takes from other areas: the equipped ball, the
  // career and the latest achievements; unset: none of them.
  struct ProfileExtras {
    int32_t equippedBallId = 0;
    int32_t equippedBallLevel = 0;
    int32_t careerStage = 0;
    int32_t careerStars = 0;
    std::string latestAchievements;
  };
  static inline std::function<ProfileExtras()> profileExtras;
  // The player's picture: its address at a size tier with the texture size to
  // ask for, and the default picture's address (the server connection); the
  // interface data's default picture for when that address fails too. Unset:
  // no address, no interface data.
  enum class AvatarUrlSizeTier : int32_t { Default = 0, Small = 1, Normal = 2, Large = 3 };
  static inline std::function<std::string(const std::string& playerId, int32_t& textureSize, AvatarUrlSizeTier tier)>
      avatarUrl;
  static inline std::function<std::string()> defaultAvatarUrl;
  static inline std::function<std::shared_ptr<engine::Sprite>()> defaultAvatarSprite;
  // The device's UTC clock (tests set it).
  static inline std::function<platform::DateTime()> utcNow;

  // A skill or ball as its keeper holds it: its own id, the product id of its
  // cards, the cards held and (a skill) its highest level.
  struct CardsHolding {
    int32_t id = 0;
    int32_t cardsId = 0;
    int32_t cards = 0;
    int32_t maxLevel = 0;
  };
  using PictureReceived = std::function<void(const std::shared_ptr<engine::Sprite>& sprite, const std::string& url)>;
  using PictureFailed = std::function<void(const std::string& url)>;
  // Where the profile's products, broadcasts and picture go: the keepers of
  // skills and balls, the catalogue, the features that name product ids, the
  // interface and the image cache. Unset: none of them is there.
  struct Hooks {
    FK_HOOKS_OF("PlayerData::Hooks", Quillon::Core::Area::kFriends);
    // Fills both keepers from the configuration; false when there is none.
    FK_HOOK(initializeSkillsAndBalls, bool());
    // The skill, or the skill whose cards these are; none when it is unknown.
    FK_HOOK(skill, std::optional<CardsHolding>(int32_t skillId));
    FK_HOOK(skillByCardsId, std::optional<CardsHolding>(int32_t cardsId));
    FK_HOOK(setSkill, void(int32_t skillId, int32_t cards, int32_t level));
    FK_HOOK(setSkillCards, void(int32_t cardsId, int32_t cards));
    // The record that answers for a ball (its category's fallback for one not
    // held) or for a cards id (card 6000's for an unknown one); the own* forms
    // give the ball's own record only. None without a record.
    FK_HOOK(ball, std::optional<CardsHolding>(int32_t ballId));
    FK_HOOK(ballByCardsId, std::optional<CardsHolding>(int32_t cardsId));
    FK_HOOK(ownBall, std::optional<CardsHolding>(int32_t ballId));
    FK_HOOK(ownBallByCardsId, std::optional<CardsHolding>(int32_t cardsId));
    FK_HOOK(setBall, void(int32_t ballId, int32_t level, int32_t cards));
    FK_HOOK(setBallCards, void(int32_t cardsId, int32_t cards));
    // The catalogue: the product id of an entry (none when it has no such
    // entry), whether an entry is a pack, whether a product id is a bag.
    FK_HOOK(catalogueProductId, std::optional<int32_t>(const std::string& catalogueId));
    FK_HOOK(isPackPurchase, bool(const std::string& catalogueId));
    FK_HOOK(isConfiguredBag, bool(int32_t productId));
    // Whether a product id is a season's pass the store sells (its id is of
    // no range of its own): held like the VIP passes, the session keeps it.
    FK_HOOK(isSeasonPassProduct, bool(int32_t productId));
    // The career's endless-matches product, the trick shots' ticket and the
    // piggy bank; a negative id is none.
    FK_HOOK(isEndlessInfiniteMatchesProduct, bool(int32_t productId));
    FK_HOOK(trickshotTicketId, int32_t());
    FK_HOOK(piggyBankId, int32_t());
    // The interface manager's object, which the profile's broadcasts reach.
    FK_HOOK(interfaceManager, engine::GameObject*());
    // Asks the image cache (its permanent category) for a picture; false
    // when there is no cache. Forgetting drops a cached picture.
    FK_HOOK(fetchPicture, bool(const std::string& url, int32_t textureSize, PictureReceived, PictureFailed));
    FK_HOOK(forgetPicture, void(const std::string& url));
    // Lets the packages of the event cups the player owns be downloaded,
    // once the owned products are known.
    FK_HOOK(ownedCupsDownloadable, void());
  };
  static Hooks& hooks();

  // ---- instance ----
  static PlayerData* Instance() { return instance_.get(); }

  float cachedExp = 0.0f;
  float cachedXpToNextLevel = 0.0f;
  bool avatarReceived = false;
  bool dataPlayerReady = false;
  bool userInfoReady = false;
  int32_t ABTestGroup = 0;
  platform::DateTime serverDateTimeOnConnection;
  platform::DateTime clientDateTimeOnConnection;
  double serverTimestampOnConnection = 0.0;
  double clientTimestampOnConnection = 0.0;
  int32_t ServerSessionCounter = 0;
  int32_t clientSessionCounter = -1;
  LoginData loginData;
  UserData userData;
  std::vector<protocol::tier_info> tiersInfo;
  std::map<int32_t, ProductInfo> productsOwned;
  std::map<int32_t, ProductInfo> bagsOwned;
  int32_t dailySpinOwned = 0;
  int32_t premiumLuckyShotOwned = 0;
  int32_t cashRewardStillToBeCollected = 0;
  int32_t coinsRewardStillToBeCollected = 0;
  // Target of the profile's broadcasts (the interface manager's object);
  // taken at each session start.
  engine::Ref<engine::GameObject> uiManager;

  void Initialize(const protocol::session_state& data);
  void InitializeUserData(const protocol::session_state& data);

  void AddSoftCurrency(int32_t quantity);
  void AddHardCurrency(int32_t quantity);
  void SpendSoftCurrency(int32_t quantity, bool skipEvent);
  void SpendHardCurrency(int32_t quantity, bool skipEvent);
  bool CanAfford(CurrencyType currencyType, int32_t amount) const;
  // type: a protocol::user_info_update::type_enum.
  void UpdateProduct(const std::string& productId, int32_t type, int32_t finalAmount);

  // ---- product ownership (PlayerDataProducts.cpp) ----
  void InitializeAllProducts(const protocol::session_state& sessionData);
  void initializeForOffline();
  void OnNewItemReceived(int32_t productId, int32_t quantity, bool skipCurrencies);
  void UpdateBags(const std::vector<protocol::product_info>& list);
  void UpdateBagsOwned(int32_t id, int32_t quantity);
  bool OwnProduct(int32_t productId) const { return productsOwned.count(productId) > 0; }
  std::optional<ProductInfo> GetProductInfo(int32_t id) const;
  std::optional<ProductInfo> GetBagsInfo(int32_t id) const;
  void IncreaseProductQuantity(int32_t productId, int32_t increase);
  void AddProduct(int32_t productId, int32_t quantity);
  void ConsumeProduct(int32_t productId, int32_t quantityConsumed);
  int32_t GetDailySpinLeft() const { return dailySpinOwned; }
  int32_t GetPremiumLuckyShotOwned() const { return premiumLuckyShotOwned; }
  void UpdateDailySpinOwned(int32_t quantity);
  void UpdateLuckyShotOwned(int32_t quantity);
  void SetDailySpinOwned(int32_t quantity) { dailySpinOwned = quantity; }
  void SetPremiumLuckyShotOwned(int32_t quantity) { premiumLuckyShotOwned = quantity; }
  static void SendUpdateProductAnalyticEvent(const std::string& productId, int32_t type);

  // ---- the player's picture ----
  void InitializeAvatar();
  void OnImageReceived(const std::shared_ptr<engine::Sprite>& sprite, const std::string& url);
  void OnImageReceivedFailed(const std::string& url);
  // After a switch of account source (the connection's flag, which the caller
  // clears on true): the cached pictures go and the picture is asked for
  // again. False, logged, when that failed.
  bool RemoveUserAvatarSpriteFromCache();

  void SyncClientAndServerTime(uint64_t serverTimestamp);
  platform::DateTime currentServerDateTime() const;
  double currentServerUnixTimestamp() const;

  int32_t ClientSessionCounter();
  void OnClientDisconnectReceived();

  void SaveCompetitionResult(uint32_t competitionId, const std::vector<LeaderboardResult>& leaderboards);
  bool GetCompetitionResult(int32_t competitionId, LeaderboardType type, std::vector<LeaderboardEntry>& entries,
                            std::string& aux) const;
  // Malformed rows (other players' names may hold anything) are skipped.
  static void FillLeaderboardEntries(const std::vector<std::string>& pieces, std::vector<LeaderboardEntry>& entries);

  void SetABTestButtonOrder(int32_t group);
  static void SetPPUserDataId(const std::string& userId);
  static std::string GetPPUserDataId();
  // The entry with that id, else the first; none when the list is empty.
  std::optional<protocol::tier_info> GetTierInfo(int32_t tierIndex) const;
  uint32_t GetPurchaseHistory(int32_t productId) const;
  void UpdatePurchaseHistory(int32_t productId, int32_t quantity);
  void OnCareerServerRewardReceived(bool isHardCurrency, int32_t amount);
  void OnCareerClientRewardCollected(bool isHardCurrency, int32_t amount);

  static std::string LeaderboardTypeKey(LeaderboardType type);
  // Experience and the next level's need, kept before a match for the reward page.
  void CacheExpData();
  // The profile as the server's record: statistics, the equipped ball, the
  // career, and the owned cups and season-pass badges in id order.
  protocol::user_data GetAsUser_data() const;

  void Awake() override;
  void OnDestroy() override;

 private:
  void ReadABTestGroup();
  // Points the preference store at `userId` (also undoing a switch to another
  // user that still waits on a save).
  static void SwitchStoreTo(const std::string& userId);
  // "SetupUserPanel" to every component under the interface manager.
  void BroadcastSetupUserPanel();
  // Keeps the pending reward within 0 and the int32 range.
  void AddToPendingReward(bool isHardCurrency, int64_t delta);
  static platform::DateTime DeviceUtcNow();
  // The Product kind of UpdateProduct.
  void UpdateOwnedProduct(const std::string& productId, int32_t finalAmount);
  // Sets the quantity of an owned record, or adds a new one of quantity 1.
  void SetOrAddNewProduct(int32_t id, int32_t finalAmount);

  // The texture size the last picture request asked for.
  int32_t avatarTextureSize_ = -1;
  static inline engine::Ref<PlayerData> instance_;
  engine::EventToken sharedLoadedToken_ = 0;
  engine::EventToken userLoadedToken_ = 0;
};
