/*
 * Holds the country ranking, the player's country and the player's own entry, and adds won points
 * to them. Server answers are turned into plain records, and a new ranking is sorted and announced
 * through a static event. Won points go out at once or wait in playerPointsScored until
 * ToggleUpdateGraphic() releases them. When the ranking lists the player's country, that country
 * is the same shared object as its row, so a change to one shows in the other. Update() drives the
 * timers for delayed announcements, request timeouts and the delayed switch, and tries to open the
 * end page.
 */
#include "events/WclManager.h"

#include <algorithm>

#include "config/ConfigurationManager.h"
#include "config/records/SpecialEventDescription.h"
#include "config/records/SpecialEventReward.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/Time.h"
#include "engine/TypeRegistry.h"
#include "events/ActiveEventState.h"
#include "events/CustomViewManager.h"
#include "events/SpecialEventsDownloadsManager.h"
#include "events/SpecialEventsManager.h"
#include "events/VisibleEventState.h"
#include "events/art/SpecialEventExtraDataSO.h"
#include "events/panels/UISpecialEventProgressPanel.h"
#include "net/RequestLedger.h"
#include "persistence/GrantAnswers.h"
#include "persistence/GrantApplier.h"
#include "persistence/PlayerData.h"
#include "persistence/PlayerPrefWrapper.h"
#include "protocol/events.pb.h"
#include "ui/UIRoot.h"

ENGINE_REGISTER_TYPE(WclManager, engine::Component);

using Prefs = RYPlayerPref::PlayerPrefWrapper;

namespace {

// The comma expression registers the reset callback while statics are initialised; the bool just
// gives that call a place to run. The hooks and events are function-local statics, so they outlive
// an engine and need this clearing.
[[maybe_unused]] const bool kReset = (engine::OnEngineReset([] {
                                        WclManager::MainPageLoaded = false;
                                        WclManager::hooks() = {};
                                        // Their listeners are the old engine's pages and rows.
                                        WclManager::OnLeaderboardUpdate().Clear();
                                        WclManager::OnTopContributorsUpdate().Clear();
                                        WclManager::OnUserScoredPoints().Clear();
                                      }),
                                      true);

// Empty when there is no player data; OnLeaderboardReceived() checks for that before matching it
// against the ranking.
std::string ProfileCountry() {
  const PlayerData* player = PlayerData::Instance();
  return player != nullptr ? player->userData.country_code : std::string();
}

WclUserData FromProtocol(const protocol::leaderboard_entry& e) {
  WclUserData d;
  d.user_id = e.user_id();
  d.display_name = e.display_name();
  d.level = e.level();
  d.rank = e.rank();
  d.winnings = e.winnings();
  if (e.has_facebook_id()) d.facebook_id = e.facebook_id();
  d.country_code = e.country_code();
  d.league = e.league();
  return d;
}

SpecialEventsManager* Events() { return SpecialEventsManager::Instance(); }

// A hook value of zero or less falls back to the default, since such a timeout would free a
// request almost as soon as it was sent.
float RequestTimeout() {
  const auto& h = WclManager::hooks();
  const float seconds = h.requestTimeout ? h.requestTimeout() : WclManager::kDefaultRequestTimeout;
  return seconds > 0 ? seconds : WclManager::kDefaultRequestTimeout;
}

}  // namespace

// Built on the first call, so it is ready even for code that runs during static initialisation, in
// whatever order the source files are set up.
WclManager::Hooks& WclManager::hooks() {
  static Hooks h;
  return h;
}

engine::Event<>& WclManager::OnLeaderboardUpdate() {
  static engine::Event<> e;
  return e;
}
engine::Event<>& WclManager::OnTopContributorsUpdate() {
  static engine::Event<> e;
  return e;
}
engine::Event<int32_t>& WclManager::OnUserScoredPoints() {
  static engine::Event<int32_t> e;
  return e;
}

void WclManager::Awake() {
  Manager<WclManager>::Awake();
  rewardsToken_ = UISpecialEventProgressPanel::OnRewardsWon.Subscribe(
      [this](const std::vector<SpecialEventReward>& rewards) { OnPlayerHasWonRewards(rewards); });
}

void WclManager::Start() {
  // Without an events manager nothing is subscribed, and the flag stays false so that OnDestroy()
  // does not hand back a token it never got.
  if (SpecialEventsManager* events = Events()) {
    configuredToken_ = events->EventConfigured.Subscribe([this](SpecialEventsManager* e) { WclManager_EventConfigured(e); });
    configuredSubscribed_ = true;
  }
}

void WclManager::OnDestroy() {
  // The subscribed lambdas capture this, so they are removed before the object goes.
  UISpecialEventProgressPanel::OnRewardsWon.Unsubscribe(rewardsToken_);
  if (SpecialEventsManager* events = Events()) {
    if (configuredSubscribed_) events->EventConfigured.Unsubscribe(configuredToken_);
    if (extraSubscribed_) events->OnExtraDataLoaded.Unsubscribe(extraToken_);
  }
  Unfollow();
  Manager<WclManager>::OnDestroy();
}

// The state is held weakly: if it is already gone, its event went with it and there is nothing to
// unsubscribe.
void WclManager::Unfollow() {
  if (auto state = followed_.lock()) state->OnEventStateUpdated.Unsubscribe(stateToken_);
  followed_.reset();
}

// ---- queries ----

WclManager::UserData& WclManager::userData() {
  // The first call makes an entry that holds just the profile's country, so callers can add points
  // without a check. ZeroEverything() drops it, and the next call makes a fresh one.
  if (!userData_) {
    userData_.emplace();
    userData_->country_code = ProfileCountry();
  }
  return *userData_;
}

const std::shared_ptr<WclManager::Country>& WclManager::userCountryEntry() {
  // This entry stands alone: it is not a row of leaderboardResults, so points added to it do not
  // show in the ranking. OnLeaderboardReceived() replaces it with the matching row when there is
  // one.
  if (!userCountry_) {
    userCountry_ = std::make_shared<Country>();
    userCountry_->country_code = ProfileCountry();
    userCountry_->rank = static_cast<uint32_t>(realPlayerCountryRank);
  }
  return userCountry_;
}

WclManager::Country& WclManager::userCountry() { return *userCountryEntry(); }

// userCountry() and userData() create their objects on demand, so those two alone do not prove
// that an answer came; the filled ranking has to be there as well.
bool WclManager::hasData() const {
  return userCountry_ != nullptr && userData_.has_value() && leaderboardResults && !leaderboardResults->empty();
}

// The index is zero-based, so a sorted list has rank 1 at index 0. The caller shares the live
// entry, whose winnings and rank change in place with later points and sorts.
std::shared_ptr<WclManager::Country> WclManager::GetLeadearboardCountryAt(int32_t index) const {
  if (!leaderboardResults || index < 0 || index >= static_cast<int32_t>(leaderboardResults->size())) return nullptr;
  return (*leaderboardResults)[static_cast<size_t>(index)];
}

// Points into the stored list, so the result goes stale when the next contributors answer replaces
// that list.
const WclManager::UserData* WclManager::GetTopContributorAt(int32_t index) const {
  if (!topContributorsData) return nullptr;
  const auto& list = topContributorsData->top_contributors;
  if (index < 0 || index >= static_cast<int32_t>(list.size())) return nullptr;
  return &list[static_cast<size_t>(index)];
}

const std::vector<WclManager::UserData>* WclManager::TopContributors() const {
  return topContributorsData ? &topContributorsData->top_contributors : nullptr;
}

// Finds the rank a score would take, starting from the present rank and changing nothing. With
// 3000, 2000, 1002 and 1000, a score of 1003 from rank 4 has no row below it, passes 1002, stops
// at 2000 and gives rank 3. Had the third row held 1003, the result would stay 4.
int32_t WclManager::GetRankForWinnings(int64_t winnings, int32_t initialRank) const {
  const int32_t n = leaderboardResults ? static_cast<int32_t>(leaderboardResults->size()) : 0;
  auto score = [&](int32_t i) { return static_cast<int64_t>((*leaderboardResults)[static_cast<size_t>(i)]->winnings); };
  // Starts one row below the player's own. The clamp lets a rank beyond the list count as the
  // place just after its last row.
  int32_t i = std::clamp(initialRank - 1, 0, n) + 1;
  // Equal scores do not pass: behind stays behind, ahead stays ahead.
  while (i < n && score(i) > winnings) ++i;
  // If the walk down did not move, this lands on the row just ahead of the player's, where the
  // walk up begins. Adding 2 at the end undoes the step and turns the index into a rank.
  i -= 2;
  while (i >= 0 && i < n && score(i) < winnings) --i;
  return i + 2;
}

// More than a query: when the edition's art package is not loaded, this starts its download and
// answers false. OnExtraDataLoaded() then takes over and opens the page once the package arrives.
bool WclManager::CanOpenEndRewardPage() {
  SpecialEventsManager* events = Events();
  if (events == nullptr) return false;
  std::shared_ptr<SpecialEventDescription> description;
  if (events->HasVisibleEvent()) {
    description = events->GetVisibleEvent()->thisEvent;
  } else if (auto active = events->GetActiveEvent(false)) {
    description = active->thisEvent;
  }
  if (description == nullptr) return false;
  const std::string package = description->extraDataPackageName.value_or("");
  // An edition without an art package has nothing to wait for.
  if (package.empty()) return true;
  std::shared_ptr<SpecialEventExtraDataSO> data;
  if (events->GetExtraDataIfPresent(package, data)) return true;
  if (!extraSubscribed_) {
    extraToken_ = events->OnExtraDataLoaded.Subscribe(
        [this](const std::string& name, std::shared_ptr<SpecialEventExtraDataSO> loaded) { OnExtraDataLoaded(name, loaded); });
    extraSubscribed_ = true;
  }
  // The name lets OnExtraDataLoaded() tell this package from others, and the flag stops
  // TryOpenEndPage() from asking again on each frame.
  pckRequested = package;
  requestedExtraData = true;
  SpecialEventsDownloadsManager::RequestPackage(package);
  return false;
}

// ---- requests and answers ----

bool WclManager::OnDesireLeaderboardUpdate() {
  // The answer to the request already under way will raise the event, so nothing else is
  // scheduled.
  if (leaderboardUpdateRequested) return false;
  // After an answer at 100 s that named 60 s, a new request is due once the clock passes 160 s
  // plus extraDeltaTime.
  if (engine::Time::realtimeSinceStartup() - lastUpdateTime > timeUntilServerUpdate + extraDeltaTime) {
    OnRequestLeaderboardUpdate();
    return true;
  }
  // Too early to ask again, so the held data is announced instead, from Update() and not inside
  // the caller's own call. Another early call pushes the moment back, so a burst gives one
  // announcement.
  fakeInvokeAt_ = engine::Time::realtimeSinceStartup() + 0.05f;
  return false;
}

void WclManager::OnRequestLeaderboardUpdate() {
  // Without a connection nothing would answer: nothing waits either.
  if (!hooks().requestLeaderboard) return;
  // Set before the hook runs, so an answer delivered inside that call can clear it; set
  // afterwards, it would block further requests until the timeout.
  leaderboardUpdateRequested = true;
  requestSentAt_ = engine::Time::realtimeSinceStartup();
  hooks().requestLeaderboard();
}

// Makes the last answer look as old as the clock allows, which leaves just extraDeltaTime to pass.
// A request still under way keeps blocking new ones.
void WclManager::ForceResetRequestTimer() { timeUntilServerUpdate = lastUpdateTime = 0; }

// Frees the request slot at once instead of leaving it to the timeout in Update().
void WclManager::OnSessionState() { leaderboardUpdateRequested = false; }

void WclManager::FakeLeaderboardInvoke() {
  if (!OnLeaderboardUpdate().Empty()) OnLeaderboardUpdate().Invoke();
}

void WclManager::OnLeaderboardReceived(const protocol::seasonal_leaderboard_response& answer) {
  // Must come first: it adds the held points to the old entries and saves the total, which the
  // comparison further down then reads back. It also leaves later points held until the switch is
  // turned on.
  ToggleUpdateGraphic(true, false);
  if (answer.has_seasonal_leaderboard_registration_data()) {
    serverScoreboard = answer.seasonal_leaderboard_registration_data().seasonal_leaderboard_id();
  }
  if (answer.has_user_leaderboard()) userData_ = FromProtocol(answer.user_leaderboard());
  if (answer.country_leaderboard_size() > 0) {
    ConfigurationManager::SeasonalLeaderboard response;
    for (const auto& c : answer.country_leaderboard()) {
      response.country_leaderboard.push_back({c.rank(), c.country_code(), c.winnings()});
    }
    if (answer.has_user_leaderboard()) response.userCountryCode = answer.user_leaderboard().country_code();
    std::optional<ConfigurationManager::CountryEntry> found;
    uint32_t realRank = 0;
    std::vector<ConfigurationManager::CountryEntry> made;
    if (ConfigurationManager* config = ConfigurationManager::Instance()) {
      made = config->GetSeasonalCountryLeaderboard(response, found, realRank);
    } else {
      made = response.country_leaderboard;
      const std::string profile = ProfileCountry();
      for (const auto& e : made) {
        // The shared row is found by the country the server names for the player, but the real
        // rank by the profile's country; the two codes may differ.
        if (response.userCountryCode && e.country_code == *response.userCountryCode) found = e;
        if (!profile.empty() && e.country_code == profile) realRank = e.rank;
      }
    }
    realPlayerCountryRank = static_cast<int32_t>(realRank);
    CountryList list;
    // Dropped before matching so that a row of the old ranking is not kept. If no new row matches,
    // userCountry() below makes a stand-alone entry with the rank stored just above.
    userCountry_.reset();
    for (const auto& e : made) {
      auto entry = std::make_shared<Country>(Country{e.rank, e.country_code, e.winnings});
      // The player's country is the ranking's own entry, so a change shows in both.
      if (found && !userCountry_ && e.country_code == found->country_code) userCountry_ = entry;
      list.push_back(std::move(entry));
    }
    leaderboardResults = std::move(list);
  }
  Country& country = userCountry();
  // The larger total wins, so a server answer that lags behind does not take back counted points:
  // 1003 saved against 1000 received stays 1003. With nothing saved the score reads 0 and the
  // server's total stands.
  country.winnings = static_cast<uint64_t>(std::max<int64_t>(GetUserCountryScore(), static_cast<int64_t>(country.winnings)));
  // Has to follow the raise above, which can lift the player's country past its neighbours.
  SortCountryLeaderboard();
  lastUpdateTime = engine::Time::realtimeSinceStartup();
  leaderboardUpdateRequested = false;
  timeUntilServerUpdate = answer.has_secs_to_next_update() ? static_cast<float>(answer.secs_to_next_update()) : 0.0f;
  // Comes last, so listeners find the sorted ranking and the new times, and may ask for another
  // update themselves.
  if (!OnLeaderboardUpdate().Empty()) OnLeaderboardUpdate().Invoke();
}

void WclManager::OnCountryLeaderboardRequest() {
  if (hooks().requestCountry) hooks().requestCountry(userData().country_code);
}

void WclManager::OnCountryLeaderboardReceived(const protocol::seasonal_leaderboard_country_result& answer) {
  CountryContributors data;
  data.country_code = answer.country_code();
  // The reference points into userData_, which nothing in this method replaces.
  const std::string& me = userData().user_id;
  bool playerListed = false;
  for (const auto& e : answer.top_contributors()) {
    // A player without an id yet counts as listed by a nameless entry: no nameless row is added back.
    if (e.user_id() == me) playerListed = true;
    if (e.user_id().empty()) continue;
    data.top_contributors.push_back(FromProtocol(e));
  }
  // The player goes to the end of the list whatever their winnings. An empty answer stays empty
  // and does not become a list of the player alone.
  if (!playerListed && !data.top_contributors.empty()) data.top_contributors.push_back(userData());
  topContributorsData = std::move(data);
  // The list is stored for whichever country was answered, but announced just for the player's
  // own.
  if (answer.country_code() == userCountry().country_code && !OnTopContributorsUpdate().Empty()) {
    OnTopContributorsUpdate().Invoke();
  }
}

void WclManager::OnLeaderboardsEnded(const protocol::seasonal_leaderboard_result& result) {
  rewardPrize = 0;
  if (!result.has_award()) return;
  // Update() picks this flag up through TryOpenEndPage(), so the page can open later, when the
  // main page and the art are ready.
  shouldShowEndPage = true;
  rewardPrize = static_cast<int32_t>(result.award().amount());
  rewardIsCash = result.award().type() == protocol::leaderboard_award::Cash;
}

void WclManager::OnRewardReceived(const protocol::seasonal_leaderboard_result& result) {
  // An answer without the player's entry keeps the one held.
  if (result.has_user_leaderboard()) userData_ = FromProtocol(result.user_leaderboard());
  if (!result.has_award() || result.award().amount() == 0) return;
  // Named by the ask it answers: a board's id outlives its editions, so it
  // cannot tell this edition's award from the last one's.
  Payout payout;
  payout.kind = "country_award";
  payout.key = net::RequestLedger::KeyOfAnswer(payout.kind);
  payout.source = serverScoreboard;
  const protocol::leaderboard_award& award = result.award();
  const int64_t amount = award.amount();
  if (award.type() == protocol::leaderboard_award::Cash) {
    payout.lines.push_back(GrantLine::Delta(GrantLine::Target::Cash, amount));
  } else if (award.type() == protocol::leaderboard_award::Coins) {
    payout.lines.push_back(GrantLine::Delta(GrantLine::Target::Coins, amount));
  } else if (const std::optional<GrantLine> line =
                 GrantAnswers::LineOfItemWon(award.product_id(), static_cast<int32_t>(amount), 0)) {
    // An award that is neither cash nor coins is looked up by its product id. If that yields no
    // line, the payout stays empty and is not applied.
    payout.lines.push_back(*line);
  }
  if (!payout.lines.empty()) GrantApplier::Instance().Apply(payout);
}

// ---- the player's points ----

void WclManager::OnPlayerHasWonRewards(const std::vector<SpecialEventReward>& rewards) {
  SpecialEventsManager* events = Events();
  std::shared_ptr<ActiveEventState> active = events != nullptr ? events->GetActiveEvent(false) : nullptr;
  // Points count just while the active event is ongoing; rewards won outside that time add
  // nothing.
  if (active == nullptr || !active->IsInOngoingState(false)) return;
  int32_t sum = 0;
  for (const SpecialEventReward& r : rewards) {
    // Other reward types are passed over: two ExtraItem rewards of 2 and 3 beside a reward of
    // another type give 5 points.
    if (r.type == SpecialEventReward::Type::ExtraItem) sum += r.quantity;
  }
  if (sum > 0) OnPlayerPointsScored(sum);
}

void WclManager::OnPlayerPointsScored(int32_t points) {
  // Held points add up, so 3 and then 2 are released later as a single gain of 5.
  if (!canUpdateGraphic) {
    playerPointsScored += points;
    return;
  }
  // Listeners are told before the totals change, so a listener that reads the winnings now sees
  // the old total and gets the gain as its argument. The rank is left alone here;
  // SortCountryLeaderboard() renews it.
  if (!OnUserScoredPoints().Empty()) OnUserScoredPoints().Invoke(points);
  userCountry().winnings += static_cast<uint64_t>(static_cast<int64_t>(points));
  userData().winnings += static_cast<uint64_t>(static_cast<int64_t>(points));
  playerPointsScored = 0;
  // Saves the whole total and not the gain, since OnLeaderboardReceived() compares it with the
  // server's total.
  SaveUserCountryScore(static_cast<int64_t>(userCountry().winnings));
}

// A true value releases the held points at once, and forFuture decides what happens to later ones:
// (true, true) lets them through directly, (true, false) holds them again. A false value releases
// nothing and holds whatever comes.
void WclManager::ToggleUpdateGraphic(bool value, bool forFuture) {
  if (value && playerPointsScored > 0) {
    const int32_t points = playerPointsScored;
    if (!OnUserScoredPoints().Empty()) OnUserScoredPoints().Invoke(points);
    userCountry().winnings += static_cast<uint64_t>(static_cast<int64_t>(points));
    userData().winnings += static_cast<uint64_t>(static_cast<int64_t>(points));
    playerPointsScored = 0;
    SaveUserCountryScore(static_cast<int64_t>(userCountry().winnings));
  }
  futureCanUpdateGraphic = false;
  canUpdateGraphic = value && forFuture;
}

// Runs on Time::time(), the same clock Update() compares it with, unlike the request timers, which
// use real time. A second call replaces the first.
void WclManager::ToggleUpdateGraphicDelayed(bool value, float afterTime) {
  futureCanUpdateGraphic = value;
  futureCanUpdateGraphicTime = engine::Time::time() + afterTime;
}

// Board and country are both in the key, so a total saved for one is not read for another: board
// "b1" and country "PT" give "b1PTCScore".
std::string WclManager::CacheKey() { return eventScoreboard + userCountry().country_code + "CScore"; }

int64_t WclManager::GetUserCountryScore() {
  if (!Prefs::IsUserDataInitialized()) return 0;
  return Prefs::GetUser<int64_t>(CacheKey(), 0);
}

// Before the user data is set up nothing is written, and the total lives in memory alone.
void WclManager::SaveUserCountryScore(int64_t newValue) {
  if (!Prefs::IsUserDataInitialized()) return;
  Prefs::SaveUserDataInternal(CacheKey(), Prefs::Value(newValue));
  Prefs::SaveUserData();
}

void WclManager::RemoveUserCountryScore() {
  if (!Prefs::IsUserDataInitialized()) return;
  Prefs::DeleteUserKeyIfPresent(CacheKey());
  Prefs::SaveUserData();
}

void WclManager::SortCountryLeaderboard() {
  if (!leaderboardResults) return;
  std::stable_sort(leaderboardResults->begin(), leaderboardResults->end(),
                   [](const std::shared_ptr<Country>& a, const std::shared_ptr<Country>& b) {
                     // On equal winnings the earlier rank stays ahead, the same rule
                     // GetRankForWinnings() applies, so a predicted rank agrees with the sorted
                     // one.
                     if (a->winnings != b->winnings) return a->winnings > b->winnings;
                     return a->rank < b->rank;
                   });
  // Ranks are rewritten as 1, 2, 3 without gaps, so tied countries still get different ranks. The
  // entries are shared, so userCountry() shows its new rank as well when it is a row of this list.
  for (size_t i = 0; i < leaderboardResults->size(); ++i) (*leaderboardResults)[i]->rank = static_cast<uint32_t>(i + 1);
}

// ---- event hooks ----

void WclManager::WclManager_EventConfigured(SpecialEventsManager* events) {
  // Cleared before the check for an active event, so points held for an earlier configuration are
  // dropped even when no event is active.
  futureCanUpdateGraphic = false;
  playerPointsScored = 0;
  std::shared_ptr<ActiveEventState> active = events != nullptr ? events->GetActiveEvent(false) : nullptr;
  if (active == nullptr) return;
  eventScoreboard = active->thisEvent != nullptr ? active->thisEvent->scoreboardId.value_or("") : "";
  // The same state may be configured again; subscribing a second time would run the handler twice
  // for each update.
  if (followed_.lock() != active) {
    Unfollow();
    stateToken_ = active->OnEventStateUpdated.Subscribe([this](ActiveEventState* s) { WclManager_OnEventStateUpdated(s); });
    followed_ = active;
  }
  ZeroEverything();
}

void WclManager::WclManager_OnEventStateUpdated(ActiveEventState* /*state*/) {
  SpecialEventsManager* events = Events();
  std::shared_ptr<ActiveEventState> active = events != nullptr ? events->GetActiveEvent(false) : nullptr;
  if (active == nullptr) return;
  const std::string id = active->thisEvent != nullptr ? active->thisEvent->scoreboardId.value_or("") : "";
  // Data is dropped when one board id gives way to another; the first id to arrive is just
  // recorded.
  if (!eventScoreboard.empty() && id != eventScoreboard) ZeroEverything();
  eventScoreboard = id;
}

void WclManager::OnExtraDataLoaded(const std::string& pckName, const std::shared_ptr<SpecialEventExtraDataSO>& /*data*/) {
  // Other packages raise this event too, so the name must match the one asked for, and the award
  // must still be due.
  if (MainPageLoaded && shouldShowEndPage && pckName == pckRequested && EndPageNamed()) OpenEndPage();
}

void WclManager::ZeroEverything() {
  // Others may share these entries, so they are set to zero before the list lets go of them. The
  // player's country entry is kept and reads zero too if it was a row here.
  if (leaderboardResults) {
    for (auto& c : *leaderboardResults) c->winnings = 0;
  }
  leaderboardResults.reset();
  if (userData_) userData_->winnings = 0;
  userData_.reset();
  timeUntilServerUpdate = lastUpdateTime = 0;
}

// Lets TryOpenEndPage() work again for a later award.
void WclManager::OnEndPageOpened() { requestedExtraData = false; }

void WclManager::OpenEndPage() {
  // Cleared before the page opens, so Update() does not open it again on the next frame.
  shouldShowEndPage = false;
  UIRoot::OnSpecialEventEndReward();
}

void WclManager::Update() {
  const float now = engine::Time::realtimeSinceStartup();
  if (fakeInvokeAt_ >= 0 && now >= fakeInvokeAt_) {
    // Reset before the call, so a listener that asks for an update can schedule a new announcement
    // without having it wiped.
    fakeInvokeAt_ = -1;
    FakeLeaderboardInvoke();
  }
  // An answer that never comes (a lost connection) must not block the next request.
  if (leaderboardUpdateRequested && now - requestSentAt_ > RequestTimeout()) {
    engine::Debug::LogWarning("[WclManager] the country ranking did not come; a later request may ask again");
    leaderboardUpdateRequested = false;
  }
  // -1 means that no switch is pending. It is reset before the switch is applied, so one delay
  // fires once.
  if (futureCanUpdateGraphicTime != -1 && engine::Time::time() > futureCanUpdateGraphicTime) {
    futureCanUpdateGraphicTime = -1;
    ToggleUpdateGraphic(futureCanUpdateGraphic, true);
  }
  TryOpenEndPage();
}

bool WclManager::TryOpenEndPage() {
  // CanOpenEndRewardPage() stands last because it can start a download; the cheaper checks keep
  // that from happening while no page is due.
  if (!MainPageLoaded || !shouldShowEndPage || requestedExtraData || !CanOpenEndRewardPage()) return false;
  // The wallet already lacks the award: keep it due until a page can offer it.
  if (!EndPageNamed()) {
    // This can be reached on each frame while the award waits, so the warning is logged once.
    if (!endPageMissingLogged_) engine::Debug::LogWarning("[WclManager] the edition names no end page; the award waits");
    endPageMissingLogged_ = true;
    return false;
  }
  OpenEndPage();
  return true;
}

bool WclManager::EndPageNamed() const {
  SpecialEventsManager* events = Events();
  if (events == nullptr) return false;
  std::shared_ptr<SpecialEventDescription> description;
  if (auto active = events->GetActiveEvent(false)) {
    description = active->thisEvent;
  } else if (events->HasVisibleEvent()) {
    description = events->GetVisibleEvent()->thisEvent;
  }
  return description != nullptr &&
         !CustomViewManager::GetSpecialEventEndRewardPageName(description->customEventTag.value_or("")).empty();
}
