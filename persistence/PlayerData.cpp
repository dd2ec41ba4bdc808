/*
 * Holds the signed-in player's profile in memory and keeps it in step with server messages and the
 * preference store. Initialize fills it from a session state, moving the store to that user before
 * the profile is read, and sets dataPlayerReady last. After that UpdateProduct applies totals from
 * the server, while the Add and Spend methods change balances locally; both report through the
 * static currency events. Level-ups are announced only while the store holds the same user's data.
 * Leaderboard results are cached as text in the shared store.
 */
#include "persistence/PlayerData.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <memory>

#include <stdexcept>

#include "core/GameUtils.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Messages.h"
#include "engine/TypeRegistry.h"
#include "persistence/PlayerPrefWrapper.h"
#include "persistence/UserPlayerPrefsHandler.h"
#include "protocol/session_state.pb.h"

namespace {
using Prefs = RYPlayerPref::PlayerPrefWrapper;

// These keys live in the shared store, so renaming one leaves values already saved under the old
// name unread. LeaderboardTypeKey completes the prefix, giving for example leaderboard_tp_worldt.
constexpr const char* kLastUserIdKey = "last_user_id";
constexpr const char* kCompetitionIdKey = "leaderboard_compid";
constexpr const char* kLeaderboardPrefix = "leaderboard_tp_";
constexpr const char* kLeagueKey = "leaderboard_league";
constexpr const char* kCountryKey = "leaderboard_country";
// Closes every saved row, the last one included, so splitting on it yields an empty final piece
// that the reader drops.
constexpr const char* kRowEnd = "|##|";

// Balances never wrap: a deduction past zero stops at zero, an addition past
// the top stops at the top.
uint64_t AddSaturating(uint64_t balance, int64_t delta) {
  if (delta < 0) {
    // Adding one before negating avoids overflow for the lowest int64_t: for -5 this gives 4 + 1 =
    // 5. A balance of 3 then ends at 0.
    const uint64_t take = static_cast<uint64_t>(-(delta + 1)) + 1u;
    return take >= balance ? 0u : balance - take;
  }
  const uint64_t add = static_cast<uint64_t>(delta);
  // Compares with the room left below the maximum, because a sum made first would already have
  // wrapped.
  return add > std::numeric_limits<uint64_t>::max() - balance ? std::numeric_limits<uint64_t>::max()
                                                              : balance + add;
}

int32_t ToInt32(uint64_t value) { return static_cast<int32_t>(static_cast<uint32_t>(value)); }

// Cuts the text at each separator and keeps the remainder as the final piece. Without dropEmpty,
// "a||b" split on "|" gives "a", "" and "b", so positions are preserved. The separator must not be
// empty, because the scan advances by its length.
std::vector<std::string> Split(const std::string& text, const std::string& separator, bool dropEmpty) {
  std::vector<std::string> out;
  size_t from = 0;
  for (;;) {
    const size_t at = text.find(separator, from);
    std::string piece = text.substr(from, at == std::string::npos ? std::string::npos : at - from);
    if (!(dropEmpty && piece.empty())) out.push_back(std::move(piece));
    if (at == std::string::npos) break;
    from = at + separator.size();
  }
  return out;
}

// Succeeds only when the entire text is a number that fits T: "12" parses, while "", "12x" and an
// overflowing value fail.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size();
}
}  // namespace

// The hooks are made on first use and dropped at an engine reset, after which the next call makes
// a new set. A reference must therefore not be kept across a reset.
PlayerData::Hooks& PlayerData::hooks() {
  static std::unique_ptr<Hooks> storage;
  static const bool hooked = (engine::OnEngineReset([] { storage.reset(); }), true);
  (void)hooked;
  if (!storage) storage = std::make_unique<Hooks>();
  return *storage;
}

// The arguments are whether currency was spent, whether it is the hard one, the quantity, and the
// resulting balance.
engine::Event<bool, bool, int32_t, uint64_t>& PlayerData::OnCurrencyTransaction() {
  static engine::Event<bool, bool, int32_t, uint64_t> event;
  return event;
}
engine::Event<int32_t>& PlayerData::OnSoftCurrencySpent() {
  static engine::Event<int32_t> event;
  return event;
}
engine::Event<int32_t>& PlayerData::OnHardCurrencySpent() {
  static engine::Event<int32_t> event;
  return event;
}

// ---------------------------------------------------------------------------
// Level

int32_t PlayerData::UserData::SavedLevel() { return Prefs::GetInt(kSavedLevelKey, 0); }

// The saved level may be read or written only when a user is signed in, the store is on that same
// user, and that user's data has finished loading.
bool PlayerData::UserData::StoreHoldsThisUser() const {
  return !id.empty() && Prefs::CurrentUserId() == id && Prefs::AreCurrentUserDataReady();
}

// Stores the level at once but announces it only if the store is this user's. Otherwise the
// announcement waits for CheckPendingLevelUps, which Awake ties to the store's user-data-loaded
// event.
void PlayerData::UserData::SetLevel(int32_t value) {
  level_ = value;
  // Judged against another user's saved level (or none yet) it would
  // announce levels again, or write this user's level into that store.
  if (!StoreHoldsThisUser()) {
    levelUpsPending_ = true;
    return;
  }
  AnnounceLevelUps();
}

void PlayerData::UserData::CheckPendingLevelUps() {
  if (levelUpsPending_ && StoreHoldsThisUser()) AnnounceLevelUps();
}

void PlayerData::UserData::AnnounceLevelUps() {
  // Cleared ahead of the early return, so a pending check is used up even when there is nothing to
  // announce.
  levelUpsPending_ = false;
  const int64_t saved = SavedLevel();
  const int64_t value = level_;
  // A level at or below the saved one leaves the saved level alone, so regained levels are not
  // announced twice: with 5 saved, going to 3 and back to 5 is silent, and 6 announces only 6.
  // Without a trigger nothing is saved, so a later SetLevel can still announce these levels.
  if (value <= saved || !levelUpTrigger) return;
  int64_t first = saved + 1;
  // Counts both ends. With a limit of 3, a saved 2 and a new level 10, first moves from 3 to 8 and
  // the loop announces 8, 9 and 10.
  if (value - first + 1 > kMaxLevelUpsAnnounced) {
    engine::Debug::LogWarning("PlayerData: level " + std::to_string(value) + " is " + std::to_string(value - saved) +
                              " above the saved level; announcing only the last " +
                              std::to_string(kMaxLevelUpsAnnounced));
    first = value - kMaxLevelUpsAnnounced + 1;
  }
  // 64-bit: the counter passes the highest level without wrapping.
  for (int64_t level = first; level <= value; ++level) levelUpTrigger(static_cast<int32_t>(level));
  // Records the top level, which also covers the ones left out of the loop, so setting the same
  // level again announces nothing.
  Prefs::SaveInt(kSavedLevelKey, level_);
  Prefs::SaveUserData();
}

// ---------------------------------------------------------------------------
// Creation and session

void PlayerData::Awake() {
  // The user-data subscription lasts as long as the component and completes level-ups that
  // SetLevel had to postpone. The test group comes from the shared store; until that is ready it
  // stays 0, and a one-time callback then reads it.
  instance_ = this;
  userLoadedToken_ = Prefs::OnUserDataLoaded().Subscribe([this] { userData.CheckPendingLevelUps(); });
  if (Prefs::IsInitialized()) {
    ReadABTestGroup();
  } else {
    ABTestGroup = 0;
    sharedLoadedToken_ = Prefs::OnSharedDataLoaded().Subscribe([this] {
      // Unsubscribes on its first run and zeroes the token, so OnDestroy does not try to remove it
      // again.
      Prefs::OnSharedDataLoaded().Unsubscribe(sharedLoadedToken_);
      sharedLoadedToken_ = 0;
      ReadABTestGroup();
    });
  }
}

// Both callbacks capture this, so they have to be removed before the component goes away. A zero
// token means nothing is subscribed.
void PlayerData::OnDestroy() {
  if (sharedLoadedToken_ != 0) Prefs::OnSharedDataLoaded().Unsubscribe(sharedLoadedToken_);
  sharedLoadedToken_ = 0;
  if (userLoadedToken_ != 0) Prefs::OnUserDataLoaded().Unsubscribe(userLoadedToken_);
  userLoadedToken_ = 0;
  // Cleared only if it still points here, so destroying an older component does not unregister a
  // newer one.
  if (instance_.get() == this) instance_.Reset();
}

void PlayerData::ReadABTestGroup() { ABTestGroup = Prefs::GetSharedInt(pprefs_key_abtest_btnorder, 0); }

// Starts or refreshes a session. Pending rewards are dropped because the balances are replaced by
// the session's own, and dataPlayerReady is raised only after the profile, avatar and products
// have been set up.
void PlayerData::Initialize(const protocol::session_state& data) {
  cashRewardStillToBeCollected = 0;
  coinsRewardStillToBeCollected = 0;
  uiManager = hooks().interfaceManager ? hooks().interfaceManager() : nullptr;
  userInfoReady = false;
  avatarReceived = false;
  // Has to run before InitializeUserData overwrites the id. Only a change of user resets the
  // counter, so signing in again as the same user is not counted as another session.
  if (userData.id != data.user_id()) clientSessionCounter = -1;
  // The store first: what the profile reads and writes from here on (the
  // saved level above all) belongs to this user.
  SwitchStoreTo(data.user_id());
  InitializeUserData(data);
  InitializeAvatar();
  ServerSessionCounter = data.has_session_counter() ? data.session_counter() : 0;
  InitializeAllProducts(data);
  if (hooks().ownedCupsDownloadable) hooks().ownedCupsDownloadable();
  dataPlayerReady = true;
}

void PlayerData::SwitchStoreTo(const std::string& userId) {
  if (!Prefs::IsUserDataInitialized()) {
    // Does nothing while an earlier user's files still load; the switch
    // below then moves the store to this user.
    Prefs::InitializeUser(userId);
  }
  // Signing in again as the user the store holds keeps that user's unsaved
  // values (a switch to the same id would drop them), unless a switch to
  // someone else waits on a save: that one must not win.
  if (Prefs::CurrentUserId() != userId || !Prefs::IsCurrentUserOk()) Prefs::ChangeUser(userId);
}

void PlayerData::InitializeUserData(const protocol::session_state& data) {
  // Previous and current start out equal, so no difference is carried over from an earlier
  // session.
  userData.hardCurrency = userData.prevHardCurrency = data.user_bucks();
  userData.softCurrency = userData.prevSoftCurrency = data.user_coins();
  const std::string& name = data.user_display_name();
  // An empty prefix is refused because comparing zero characters would match every name.
  const auto startsWith = [&name](const std::string& prefix) {
    return !prefix.empty() && name.compare(0, prefix.size(), prefix) == 0;
  };
  // Names starting with the guest or player prefix are kept whole; others go through the helper.
  // The untouched name is kept in user_name either way.
  userData.diplay_name = startsWith(guestNamePrefix) || startsWith(playerNamePrefix)
                             ? name
                             : GameUtils::GetSubstringBeforeLastOcurrenceOf(name, usernameLimitCharacters);
  userData.user_name = name;
  // The id has to be in place before SetLevel, which compares it with the store's current user;
  // under the old id a new user's level-ups would be postponed.
  userData.id = data.user_id();
  SetPPUserDataId(data.user_id());
  userData.xp = data.user_xp();
  userData.SetLevel(data.user_level());
  userData.avatar.reset();
  userData.session_id = data.session_id();
  userData.country_code = data.has_country_code() ? data.country_code() : std::string();
  if (UserPlayerPrefsHandler* keys = UserPlayerPrefsHandler::Get()) keys->ReloadNewItemsList();
  tiersInfo.assign(data.tier_population().begin(), data.tier_population().end());
  // Cleared first because UpdatePurchaseHistory adds to the count it finds: entries of 2 and 3 for
  // one product make 5, and a second session must not make that 10.
  userData.purchaseHistory.clear();
  for (const protocol::product_info& entry : data.purchase_history()) UpdatePurchaseHistory(entry.id(), entry.quantity());
  if (requestUserInfo) requestUserInfo();
}

// Lowers only the ready flags. The profile stays, so the next Initialize can still tell whether
// the same user has returned.
void PlayerData::OnClientDisconnectReceived() {
  userInfoReady = false;
  avatarReceived = false;
  dataPlayerReady = false;
}

// ---------------------------------------------------------------------------
// Currencies

void PlayerData::AddSoftCurrency(int32_t quantity) {
  userData.prevSoftCurrency = userData.softCurrency;
  userData.softCurrency = AddSaturating(userData.softCurrency, quantity);
  // Reports the requested quantity, not the change made: adding -25 to a balance of 10 leaves 0
  // but still reports -25.
  OnCurrencyTransaction().Invoke(false, false, quantity, userData.softCurrency);
}

void PlayerData::AddHardCurrency(int32_t quantity) {
  userData.prevHardCurrency = userData.hardCurrency;
  // Saturates first and caps afterwards, so even a sum too large for 64 bits ends at
  // kHardCurrencyCap.
  userData.hardCurrency = std::min(AddSaturating(userData.hardCurrency, quantity), kHardCurrencyCap);
  OnCurrencyTransaction().Invoke(false, true, quantity, userData.hardCurrency);
}

void PlayerData::SpendSoftCurrency(int32_t quantity, bool skipEvent) {
  userData.prevSoftCurrency = userData.softCurrency;
  // Widening first keeps -q valid for the lowest int32_t. A negative quantity takes the second
  // branch and adds: 100 less -30 is 130.
  const int64_t q = quantity;
  if (q >= 0 && userData.softCurrency <= static_cast<uint64_t>(q)) {
    userData.softCurrency = 0;
  } else {
    userData.softCurrency = AddSaturating(userData.softCurrency, -q);
  }
  // The balance has already changed here; skipEvent silences only the two notifications.
  if (skipEvent) return;
  OnCurrencyTransaction().Invoke(true, false, quantity, userData.softCurrency);
  OnSoftCurrencySpent().Invoke(quantity);
}

void PlayerData::SpendHardCurrency(int32_t quantity, bool skipEvent) {
  userData.prevHardCurrency = userData.hardCurrency;
  const int64_t q = quantity;
  // Spending the balance or more ends at 0. The cap matters in the other branch, where a negative
  // quantity raises the balance.
  if (q >= 0 && userData.hardCurrency <= static_cast<uint64_t>(q)) {
    userData.hardCurrency = 0;
  } else {
    userData.hardCurrency = std::min(AddSaturating(userData.hardCurrency, -q), kHardCurrencyCap);
  }
  if (skipEvent) return;
  OnCurrencyTransaction().Invoke(true, true, quantity, userData.hardCurrency);
  OnHardCurrencySpent().Invoke(quantity);
}

bool PlayerData::CanAfford(CurrencyType currencyType, int32_t amount) const {
  switch (currencyType) {
    case CurrencyType::SoftCurrency:
      // Above two billion coins counts as unlimited.
      if (userData.softCurrency > 2000000000ull) return true;
      // A negative amount is refused, and an amount equal to the balance is accepted: 100 coins
      // cover 100 but not 101.
      return amount >= 0 && static_cast<uint64_t>(amount) <= userData.softCurrency;
    case CurrencyType::HardCurrency:
      return amount >= 0 && static_cast<uint64_t>(amount) <= userData.hardCurrency;
    default:
      return false;
  }
}

// Applies one server update whose amount is the new total, not a difference. The analytics call
// comes first and is made for every type, even those the switch ignores.
void PlayerData::UpdateProduct(const std::string& productId, int32_t typeValue, int32_t finalAmount) {
  using Type = protocol::user_info_update;
  SendUpdateProductAnalyticEvent(productId, typeValue);
  const auto type = static_cast<Type::type_enum>(typeValue);
  // Sets a balance to the server's total less the rewards still to be collected. A final amount of
  // 500 with 200 pending gives 300: coming from 400 that is reported as 100 spent, coming from 250
  // as 50 gained. A negative final amount changes nothing.
  auto settle = [finalAmount](uint64_t& balance, uint64_t& previous, int32_t stillToBeCollected, bool hard,
                              bool raiseEvents, engine::Event<int32_t>& spentEvent) {
    if (finalAmount < 0) return;
    const uint64_t oldAmount = balance;
    // A pending reward larger than the update leaves 0, never a wrapped balance.
    const uint64_t newAmount =
        AddSaturating(static_cast<uint64_t>(finalAmount), -static_cast<int64_t>(stillToBeCollected));
    // Both become the new total, whereas the Add and Spend methods leave the earlier balance in
    // the previous field.
    balance = previous = newAmount;
    if (!raiseEvents) return;
    if (oldAmount > newAmount) {
      const int32_t spent = ToInt32(oldAmount - newAmount);
      OnCurrencyTransaction().Invoke(true, hard, spent, newAmount);
      spentEvent.Invoke(spent);
    } else {
      // An unchanged balance also ends up here, reported as a gain of 0.
      OnCurrencyTransaction().Invoke(false, hard, ToInt32(newAmount - oldAmount), newAmount);
    }
  };
  switch (type) {
    case Type::Coins:
      settle(userData.softCurrency, userData.prevSoftCurrency, coinsRewardStillToBeCollected, false, true,
             OnSoftCurrencySpent());
      return;
    case Type::Xp:
      userData.xp = finalAmount;
      BroadcastSetupUserPanel();
      return;
    case Type::Level:
      // Uses SetLevel so that level-ups are announced or postponed just as at sign-in.
      userData.SetLevel(finalAmount);
      BroadcastSetupUserPanel();
      return;
    case Type::Product:
      UpdateOwnedProduct(productId, finalAmount);
      return;
    case Type::Cash: {
      // Replacing a mission is paid on the missions' own path: no spend here.
      const bool missionReplacement = isMissionReplacementProduct && isMissionReplacementProduct(productId);
      // A mission replacement still settles the balance; only the events are held back.
      settle(userData.hardCurrency, userData.prevHardCurrency, cashRewardStillToBeCollected, true,
             !missionReplacement, OnHardCurrencySpent());
      return;
    }
    default:
      return;
  }
}

// Does nothing without an interface manager, and accepts a manager where nothing receives the
// message.
void PlayerData::BroadcastSetupUserPanel() {
  if (engine::GameObject* manager = uiManager.get()) {
    manager->BroadcastMessage("SetupUserPanel", {}, engine::SendMessageOptions::DontRequireReceiver);
  }
}

// Raises the amount that UpdateProduct holds back from the server's total; collecting lowers it
// again. Neither call touches the balance itself.
void PlayerData::OnCareerServerRewardReceived(bool isHardCurrency, int32_t amount) {
  AddToPendingReward(isHardCurrency, amount);
}

void PlayerData::OnCareerClientRewardCollected(bool isHardCurrency, int32_t amount) {
  // Widened before negating, since the lowest int32_t has no positive counterpart.
  AddToPendingReward(isHardCurrency, -static_cast<int64_t>(amount));
}

void PlayerData::AddToPendingReward(bool isHardCurrency, int64_t delta) {
  int32_t& pending = isHardCurrency ? cashRewardStillToBeCollected : coinsRewardStillToBeCollected;
  // With 30 pending, collecting 50 leaves 0; a stored -20 would make UpdateProduct add 20 to the
  // balance.
  pending = static_cast<int32_t>(
      std::clamp<int64_t>(static_cast<int64_t>(pending) + delta, 0, std::numeric_limits<int32_t>::max()));
}

// ---------------------------------------------------------------------------
// Server clock

platform::DateTime PlayerData::DeviceUtcNow() { return utcNow ? utcNow() : platform::DateTime::UtcNow(); }

// Pairs a server moment with the device's own reading, from which the current server time is later
// derived. Everything that can fail comes before the four fields are assigned, so a rejected
// timestamp leaves the old pair whole.
void PlayerData::SyncClientAndServerTime(uint64_t serverTimestamp) {
  const float rtt = roundTripMilliseconds ? roundTripMilliseconds() : 0.0f;
  const int64_t half = static_cast<int64_t>(rtt * 0.5f);
  platform::DateTime server;
  try {
    // Tested before the cast, which would turn such a value negative and could make it pass as a
    // date before 1970.
    if (serverTimestamp > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) {
      throw std::out_of_range("beyond 64-bit milliseconds");
    }
    server = platform::DateTime::FromUnixTimeMilliseconds(static_cast<int64_t>(serverTimestamp) - half);
  } catch (const std::out_of_range& e) {
    // A bad value from the server must not cost the clock we already have.
    engine::Debug::LogError("PlayerData: server timestamp " + std::to_string(serverTimestamp) +
                            " is out of range (" + e.what() + "); keeping the last synchronisation");
    return;
  }
  serverDateTimeOnConnection = server;
  serverTimestampOnConnection = static_cast<double>(serverDateTimeOnConnection.ToUnixTimeMilliseconds());
  clientDateTimeOnConnection = DeviceUtcNow();
  clientTimestampOnConnection = static_cast<double>(DeviceUtcNow().ToUnixTimeMilliseconds());
}

// Adds the device time elapsed since the synchronisation, so a constant error in the device clock
// cancels out: synchronised at server 12:00 and device 11:50, a device reading of 11:55 gives
// 12:05.
platform::DateTime PlayerData::currentServerDateTime() const {
  return serverDateTimeOnConnection + (DeviceUtcNow() - clientDateTimeOnConnection);
}

// The same calculation as currentServerDateTime, as a count of milliseconds.
double PlayerData::currentServerUnixTimestamp() const {
  return serverTimestampOnConnection +
         (static_cast<double>(DeviceUtcNow().ToUnixTimeMilliseconds()) - clientTimestampOnConnection);
}

// ---------------------------------------------------------------------------
// Counters and small records

int32_t PlayerData::ClientSessionCounter() {
  // A value of -1 means not read yet for this user. With 4 stored, the first call saves 5 and
  // returns 4, and later calls keep returning 4 until the user changes.
  if (clientSessionCounter != -1) return clientSessionCounter;
  clientSessionCounter = Prefs::GetInt(PP_SESSION_COUNT, 0);
  Prefs::SaveInt(PP_SESSION_COUNT, clientSessionCounter + 1);
  return clientSessionCounter;
}

void PlayerData::SetABTestButtonOrder(int32_t group) {
  ABTestGroup = group;
  Prefs::SaveSharedInt(pprefs_key_abtest_btnorder, group);
  Prefs::SaveSharedData();
}

// Kept in the shared store, so it can be read back whichever user's data is current.
void PlayerData::SetPPUserDataId(const std::string& userId) {
  Prefs::SaveSharedString(kLastUserIdKey, userId);
  Prefs::SaveSharedData();
}

std::string PlayerData::GetPPUserDataId() { return Prefs::GetSharedString(kLastUserIdKey, ""); }

// An unknown index falls back to the first tier; the result is empty only when there are no tiers
// at all.
std::optional<protocol::tier_info> PlayerData::GetTierInfo(int32_t tierIndex) const {
  for (const protocol::tier_info& tier : tiersInfo) {
    if (tier.id() == tierIndex) return tier;
  }
  if (tiersInfo.empty()) return std::nullopt;
  return tiersInfo.front();
}

uint32_t PlayerData::GetPurchaseHistory(int32_t productId) const {
  auto it = userData.purchaseHistory.find(productId);
  // A count taken below zero reads as none bought, not as four billion.
  return it == userData.purchaseHistory.end() ? 0u : static_cast<uint32_t>(std::max(it->second, 0));
}

// Adds in 64 bits and clamps, so extreme quantities stop at the int32_t limits. A product not seen
// before starts from 0.
void PlayerData::UpdatePurchaseHistory(int32_t productId, int32_t quantity) {
  int32_t& count = userData.purchaseHistory[productId];
  count = static_cast<int32_t>(std::clamp<int64_t>(static_cast<int64_t>(count) + quantity,
                                                   std::numeric_limits<int32_t>::min(),
                                                   std::numeric_limits<int32_t>::max()));
}

// ---------------------------------------------------------------------------
// Leaderboard cache

std::string PlayerData::LeaderboardTypeKey(LeaderboardType type) {
  // The result is part of a saved key, so a changed string would no longer find rows cached
  // earlier. A value outside the four cases uses its number.
  switch (type) {
    case LeaderboardType::FriendsT: return "friendst";
    case LeaderboardType::CountryT: return "countryt";
    case LeaderboardType::WorldT: return "worldt";
    case LeaderboardType::LeagueT: return "leaguet";
  }
  return std::to_string(static_cast<int32_t>(type));
}

void PlayerData::SaveCompetitionResult(uint32_t competitionId, const std::vector<LeaderboardResult>& leaderboards) {
  // The boards are filed under the id one below the given one: after saving with 8,
  // GetCompetitionResult answers for 7.
  Prefs::SaveSharedInt(kCompetitionIdKey, static_cast<int32_t>(competitionId - 1u));
  for (const LeaderboardResult& result : leaderboards) {
    std::string text;
    for (const LeaderboardEntry& e : result.top_players) {
      // FillLeaderboardEntries reads these eight fields by position, so both places must change
      // together; the user id is at index 6 and the winnings at index 7.
      text += e.country_code + "|" + e.display_name + "|" + e.facebook_id + "|" + std::to_string(e.league) + "|" +
              std::to_string(e.level) + "|" + std::to_string(e.rank) + "|" + e.user_id + "|" +
              std::to_string(e.winnings) + kRowEnd;
    }
    Prefs::SaveSharedString(kLeaderboardPrefix + LeaderboardTypeKey(result.type), text);
    if (result.type == LeaderboardType::LeagueT) Prefs::SaveSharedString(kLeagueKey, std::to_string(result.league));
    if (result.type == LeaderboardType::CountryT) Prefs::SaveSharedString(kCountryKey, result.country);
  }
}

bool PlayerData::GetCompetitionResult(int32_t competitionId, LeaderboardType type,
                                      std::vector<LeaderboardEntry>& entries, std::string& aux) const {
  // An id other than the cached one is refused with entries and aux left as they were. On a match
  // rows are appended to entries, and aux is written only for the league and country boards.
  if (competitionId != Prefs::GetSharedInt(kCompetitionIdKey, -1)) return false;
  const std::string text = Prefs::GetSharedString(kLeaderboardPrefix + LeaderboardTypeKey(type), "");
  FillLeaderboardEntries(Split(text, kRowEnd, true), entries);
  if (type == LeaderboardType::LeagueT) aux = Prefs::GetSharedString(kLeagueKey, "");
  if (type == LeaderboardType::CountryT) aux = Prefs::GetSharedString(kCountryKey, "");
  return true;
}

void PlayerData::FillLeaderboardEntries(const std::vector<std::string>& pieces,
                                        std::vector<LeaderboardEntry>& entries) {
  for (const std::string& piece : pieces) {
    // Empty fields are kept, so a player without a country code still gives eight fields and the
    // indexes stay right.
    const std::vector<std::string> f = Split(piece, "|", false);
    LeaderboardEntry e;
    // A name holding "|" or a damaged row gives the wrong field count or a
    // number that does not parse: that row is dropped, the rest are kept.
    if (f.size() != 8 || !ParseNumber(f[3], e.league) || !ParseNumber(f[4], e.level) ||
        !ParseNumber(f[5], e.rank) || !ParseNumber(f[7], e.winnings)) {
      engine::Debug::LogWarning("Skipping a malformed cached leaderboard entry");
      continue;
    }
    e.country_code = f[0];
    e.display_name = f[1];
    e.facebook_id = f[2];
    e.user_id = f[6];
    entries.push_back(std::move(e));
  }
}

PlayerData::PlayerData() = default;
PlayerData::~PlayerData() = default;

ENGINE_REGISTER_TYPE(PlayerData, engine::Component);

// Takes a snapshot that later xp updates do not alter. The second value is 0 when xpToNextLevel is
// unbound.
void PlayerData::CacheExpData() {
  cachedExp = static_cast<float>(userData.xp);
  cachedXpToNextLevel = xpToNextLevel ? static_cast<float>(xpToNextLevel()) : 0.0f;
}

// Builds the protocol message from userData, the owned products and profileExtras; when that
// callback is unbound, the extras keep their defaults.
protocol::user_data PlayerData::GetAsUser_data() const {
  const ProfileExtras extras = profileExtras ? profileExtras() : ProfileExtras{};
  protocol::user_data data;
  data.set_equipped_ball_level(extras.equippedBallLevel);
  data.set_equipped_ball(std::to_string(extras.equippedBallId));
  data.set_career_stage(extras.careerStage);
  data.set_latest_achievements(extras.latestAchievements);
  data.set_best_shots(userData.best_shots);
  data.set_best_ad(userData.best_ad);
  data.set_best_win_streak(userData.best_win_streak);
  data.set_league(userData.league);
  data.set_xp(userData.xp);
  data.set_loss_streak(userData.loss_streak);
  data.set_win_streak(userData.win_streak);
  data.set_goals_scored(userData.goals_scored);
  data.set_total_winnings(userData.total_winnings);
  data.set_country_code(userData.country_code);
  data.set_tournaments_won(userData.tournaments_won);
  data.set_tournaments_played(userData.tournaments_played);
  data.set_games_won(userData.gamesWon);
  data.set_games_played(userData.gamesPlayed);
  data.set_level(userData.level());
  // Sends the full user_name, not the diplay_name that may have been shortened.
  data.set_display_name(userData.user_name);
  data.set_user_id(userData.id);
  data.set_best_rank_country(userData.best_rank_country);
  data.set_best_rank_global(userData.best_rank_global);
  data.set_career_stars(extras.careerStars);
  // Only cups and season pass badges are listed. The cup test comes first, so a product matching
  // both appears once, as a cup; other products leave entry null and are skipped.
  for (const auto& [id, product] : productsOwned) {
    protocol::product_info* entry = nullptr;
    if (ProductIsCupItem(id)) {
      entry = data.add_cups();
    } else if (ProductIsSeasonPassBadge(id)) {
      entry = data.add_season_pass_badges();
    }
    if (entry == nullptr) continue;
    entry->set_id(id);
    entry->set_quantity(product.quantity);
  }
  return data;
}
