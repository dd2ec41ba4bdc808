/*
 * Keeps the player's friend list, the recently-online stamps, the queue of online notices and the
 * cooldowns per friend, and sends invitations. A list reply rebuilds a vector together with an
 * index from id to position, refreshes the invitable contacts, asks for pending app requests and
 * may raise one online notice. Notices wait in a queue, and the per-frame Update hands them on one
 * per pass, at least a second apart. Stamps and cooldowns are stored as text in the player
 * preferences and dropped when a read finds them expired or unreadable. Hooks are tested before
 * they are called, so an unbound one gives a fallback or is skipped.
 */
#include "social/PlayWithFriendsManager.h"

#include <algorithm>
#include <charconv>
#include <utility>

#include "analytics/events/ReroraAnalyticsEvents.h"
#include "core/gameevents/GameEventTriggerData.h"
#include "core/gameevents/GameEventsSystem.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/math/Random.h"
#include "missions/invite.h"
#include "persistence/PlayerPrefWrapper.h"
#include "protocol/req.pb.h"
#include "services/facebook/FacebookManager.h"
#include "social/friends/FriendNotices.h"
#include "social/friends/FriendPresence.h"

namespace {

using Prefs = RYPlayerPref::PlayerPrefWrapper;

// The fallback parameter takes the hook's own return type and is not deduced, so an argument of
// another type must convert to it. Callers evaluate the fallback even when the hook is bound.
template <class F, class... A>
auto Ask(const F& hook, decltype(hook(std::declval<A>()...)) fallback, A&&... args) {
  return hook ? hook(std::forward<A>(args)...) : fallback;
}

// "y_m_d_h_min" as plain decimal numbers; none when the text is not exactly that.
std::optional<platform::DateTime> ParseStamp(const std::string& text) {
  int32_t parts[5] = {};
  const char* p = text.data();
  const char* end = text.data() + text.size();
  for (int32_t i = 0; i < 5; ++i) {
    if (i > 0) {
      // Separators stand between numbers only, so a leading, doubled or missing underscore rejects
      // the whole text.
      if (p == end || *p != '_') return std::nullopt;
      ++p;
    }
    // from_chars ignores the locale, skips no spaces and reports overflow through ec. It does
    // accept a minus sign or a month of 13, which is why the range check is left to the DateTime
    // constructor below.
    const auto [next, ec] = std::from_chars(p, end, parts[i]);
    if (ec != std::errc() || next == p) return std::nullopt;
    p = next;
  }
  // Anything after the fifth number rejects the stamp: "..._9_5" passes, "..._9_5x" does not.
  if (p != end) return std::nullopt;
  try {
    return platform::DateTime(parts[0], parts[1], parts[2], parts[3], parts[4], 0, platform::DateTimeKind::Local);
  } catch (const std::out_of_range&) {
    return std::nullopt;
  }
}

// Writes the fields in the order ParseStamp reads them, without zero padding. Seconds are dropped,
// so a stamp saved at 14:20:50 reads back as 14:20:00 and looks up to a minute older than it is.
std::string Stamp(const platform::DateTime& t) {
  return std::to_string(t.Year()) + "_" + std::to_string(t.Month()) + "_" + std::to_string(t.Day()) + "_" +
         std::to_string(t.Hour()) + "_" + std::to_string(t.Minute());
}

// The cooldown end only needs to read back on the same device: ISO 8601.
constexpr const char* kCooldownFormat = "yyyy-MM-ddTHH:mm:ss";

}  // namespace

PlayWithFriendsManager::Hooks& PlayWithFriendsManager::hooks() {
  static Hooks h;
  // The static initializer registers the reset once, on the first call. After an engine reset the
  // bindings are gone and have to be made again.
  static const bool reset = (engine::OnEngineReset([] { h = Hooks{}; }), true);
  (void)reset;
  return h;
}

PlayWithFriendsManager& PlayWithFriendsManager::Instance() {
  static PlayWithFriendsManager manager;
  // The reset assigns a fresh manager into the same object, so references from Instance() stay
  // valid while lists, flags and timers return to their initial values.
  static const bool registered = (engine::OnEngineReset([] { manager = PlayWithFriendsManager(); }), true);
  (void)registered;
  return manager;
}

// With no clock bound, time stands still at 0 and the friend request timeout does not elapse.
float PlayWithFriendsManager::Now() const { return hooks().gameTime ? hooks().gameTime() : 0.0f; }
platform::DateTime PlayWithFriendsManager::LocalNow() const {
  return hooks().localNow ? hooks().localNow() : platform::DateTime::Now();
}
void PlayWithFriendsManager::SaveStore() const {
  if (hooks().saveUserStore) hooks().saveUserStore();
}

// ---------------------------------------------------------------- friend list

void PlayWithFriendsManager::SendFriendsRequest() {
  protocol::req r;
  r.set_type(protocol::req::GetFriendRequest);
  if (hooks().sendRequest && !hooks().sendRequest(r)) {
    engine::Debug::LogWarning("[PlayWithFriendsManager] the friend list request could not be sent");
  }
  // Set even when the send failed: the wait then ends through the timeout in Update, which also
  // reports friendsLoadingEnded.
  IsFriendsRequesting = true;
  friendsRequestSentAt_ = Now();
}

void PlayWithFriendsManager::ClearFriendsList() {
  // Leaves an empty list rather than none, so GetFriendsOnlineNumber gives 0 afterwards and not
  // -1. The index holds positions in this vector, so the two must be cleared together.
  friendsList_ = std::vector<protocol::friend_info>();
  friendsListDictionary_.clear();
}

void PlayWithFriendsManager::FriendsResponseReceived(const std::vector<protocol::friend_info>& friends) {
  IsFriendsRequesting = false;
  // Clearing the start time makes Update time the wait for the pending app requests afresh from
  // its next frame, instead of from when the list was requested.
  friendsRequestSentAt_ = -1.0f;
  ClearFriendsList();
  invitableListDictionary_.reset();
  friendsList_.emplace();
  friendsList_->reserve(friends.size());
  for (const protocol::friend_info& f : friends) {
    const bool byUser = !f.user_id().empty();
    // A friend without a user id is indexed under the Facebook id, so lookups by key find that
    // friend under the Facebook id instead.
    const std::string& key = byUser ? f.user_id() : f.facebook_id();
    // A second entry of one friend stays out of the list too: the pages would
    // show him twice, count him online twice, and only the first copy goes online.
    if (!key.empty() && !friendsListDictionary_.emplace(key, friendsList_->size()).second) {
      engine::Debug::LogError(std::string(byUser ? "ERROR: friendsListDictionary already contains userId: "
                                                 : "ERROR: friendsListDictionary already contains facebookId: ") +
                              key);
      continue;
    }
    friendsList_->push_back(f);
  }
  const Vel_Facebook::FacebookManager* facebook = Vel_Facebook::FacebookManager::Instance();
  // Analytics stays null without a Facebook login, which turns off both reports below.
  ReroraAnalyticsEvents* analytics = facebook != nullptr && facebook->IsLoggedIn() ? ReroraAnalyticsEvents::Instance() : nullptr;
  if (analytics != nullptr) analytics->OnFacebookFriendsUpdate(static_cast<int32_t>(friendsListDictionary_.size()));
  invitableList.clear();
  if (hooks().invitableFriends) {
    if (std::optional<std::vector<InvitableFriend>> contacts = hooks().invitableFriends()) {
      // The dictionary exists only when the social network gave a list, even an empty one.
      // Otherwise it stays unset and GetInvitable finds nothing.
      invitableListDictionary_.emplace();
      for (const InvitableFriend& c : *contacts) {
        // The first contact with an id wins, which keeps the list and the dictionary to the same
        // contacts.
        if (invitableListDictionary_->emplace(c.id, c).second) invitableList.push_back(c);
      }
      if (analytics != nullptr) analytics->OnFacebookInvitableUpdate(static_cast<int32_t>(invitableList.size()));
    }
  }
  if (hooks().friendsListReceived) hooks().friendsListReceived();
  // Must be set before the hook is called: an answer that arrives inside the call clears the flag,
  // and setting it afterwards would leave the wait open until the timeout.
  IsAskingForPendingApprequests = true;
  if (hooks().askForPendingApprequests) {
    // A late answer still counts: the invitations are the player's, whenever they come.
    hooks().askForPendingApprequests([](const std::vector<std::string>& invites) {
      PlayWithFriendsManager& self = Instance();
      self.IsAskingForPendingApprequests = false;
      if (!invites.empty()) self.PendingRequestsSuccess(invites);
      // When a newer list request is already under way, loading has not ended yet, and the report
      // is left to that request.
      if (!self.IsFriendsRequesting && hooks().friendsLoadingEnded) hooks().friendsLoadingEnded();
    });
  } else {
    IsAskingForPendingApprequests = false;
    if (hooks().friendsLoadingEnded) hooks().friendsLoadingEnded();
  }
  // Runs last because it picks from the list that was just rebuilt.
  CheckForFriendRecentlyOnlineNotif();
}

bool PlayWithFriendsManager::IsFriend(const std::string& userId) const {
  return friendsList_.has_value() && friendsListDictionary_.count(userId) > 0;
}

std::optional<protocol::friend_info> PlayWithFriendsManager::GetFriend(const std::string& userId) const {
  const auto found = friendsListDictionary_.find(userId);
  if (!friendsList_ || found == friendsListDictionary_.end()) return std::nullopt;
  // Returns a copy, so changes to it do not reach the list. FriendOnline goes through the index
  // itself because it has to modify the stored record.
  return (*friendsList_)[found->second];
}

int32_t PlayWithFriendsManager::GetFriendsOnlineNumber() const {
  if (!friendsList_) return -1;
  return static_cast<int32_t>(std::count_if(friendsList_->begin(), friendsList_->end(),
                                            [](const protocol::friend_info& f) { return Rerora::Friends::IsOnline(f); }));
}

std::string PlayWithFriendsManager::GetFbIdFromUserId(const std::string& userId) const {
  if (std::optional<protocol::friend_info> f = GetFriend(userId)) return f->facebook_id();
  if (!friendsList_) return {};
  for (const protocol::friend_info& f : *friendsList_)
    if (f.user_id() == userId) return f.facebook_id();
  return {};
}

std::string PlayWithFriendsManager::GetUserIdFromFbId(const std::string& facebookId) const {
  // Scans the list because the index uses the Facebook id only for friends without a user id. An
  // empty result means no list, no such friend, or a friend who has no user id.
  if (!friendsList_) return {};
  for (const protocol::friend_info& f : *friendsList_)
    if (f.facebook_id() == facebookId) return f.user_id();
  return {};
}

std::optional<PlayWithFriendsManager::InvitableFriend> PlayWithFriendsManager::GetInvitable(const std::string& id) const {
  if (!invitableListDictionary_) return std::nullopt;
  const auto found = invitableListDictionary_->find(id);
  if (found == invitableListDictionary_->end()) return std::nullopt;
  return found->second;
}

// ---------------------------------------------------------------- online state

void PlayWithFriendsManager::FriendOnline(const protocol::friend_online& data, bool recentlyOnline) {
  const auto found = friendsListDictionary_.find(data.user_id());
  // Someone who is not in the list gets no stamp, no status change and no notice.
  if (!friendsList_ || found == friendsListDictionary_.end()) return;
  protocol::friend_info& record = (*friendsList_)[found->second];
  // With recentlyOnline the friend has already left again: the record is marked offline but is
  // still stamped and queued below.
  record.set_is_online(!recentlyOnline);
  // The stamp is written for a friend who is online now too. GetFriendRecentlyOnlineDate ignores
  // it while IsOnline holds, and it starts to count once the friend goes offline.
  SaveFriendRecentlyOnlineByPlayerPrefs(record);
  SaveStore();
  if (hooks().friendStatusChanged) hooks().friendStatusChanged(record);
  // Turning the news off stops only the notice; the stamp and the status redraw above have already
  // happened. An unbound hook counts as news wanted.
  if (!Ask(hooks().friendsNewsEnabled, true)) return;
  // A friend holds at most one place in the queue through this path, however many online events
  // come in.
  const bool queued = std::any_of(friendsOnlineToNotifyList.begin(), friendsOnlineToNotifyList.end(),
                                  [&](const protocol::friend_online& q) { return q.user_id() == data.user_id(); });
  if (!queued) friendsOnlineToNotifyList.push_back(data);
  if (hooks().friendsOnlineChanged) hooks().friendsOnlineChanged();
}

void PlayWithFriendsManager::CheckForFriendRecentlyOnlineNotif() {
  const protocol::friends_activity* activity = hooks().activity ? hooks().activity() : nullptr;
  // Without activity data the flag stays set, so a later list reply can try again.
  if (!CanShowFriendRecentlyOnlineNotice || activity == nullptr) return;
  // These pointers lead into friendsList_. They stay valid because FriendOnline changes a record
  // in place and does not add or remove any.
  std::vector<const protocol::friend_info*> online;
  if (friendsList_) {
    for (const protocol::friend_info& f : *friendsList_)
      if (Rerora::Friends::IsOnline(f)) online.push_back(&f);
  }
  // Friends online now take precedence; one is drawn at random so that a long list raises a single
  // notice. Only with nobody online is the first activity entry tried, and if that is not an
  // offline friend, nothing is shown.
  if (!online.empty()) {
    const protocol::friend_info* pick = online[static_cast<size_t>(engine::Random::Range(0, static_cast<int32_t>(online.size())))];
    protocol::friend_online notice;
    notice.set_user_id(pick->user_id());
    notice.set_display_name(pick->display_name());
    FriendOnline(notice, false);
  } else if (activity->friend_online_activity_data_size() > 0) {
    const protocol::friend_online& first = activity->friend_online_activity_data(0);
    const std::optional<protocol::friend_info> f = GetFriend(first.user_id());
    if (Rerora::Friends::IsOfflineFriend(f)) FriendOnline(first, true);
  }
  // One try per reset: the chance is used up even when no notice came of it, until
  // ResetPlayWithFriendsData sets the flag again.
  CanShowFriendRecentlyOnlineNotice = false;
}

void PlayWithFriendsManager::SaveFriendsRecentlyOnlineByPlayerPrefs() {
  const protocol::friends_activity* activity = hooks().activity ? hooks().activity() : nullptr;
  if (activity == nullptr) return;
  bool stored = false;
  // Each entry that belongs to a friend is stamped with the current local time, not a time from
  // the entry. The store is saved once after the loop instead of once per friend.
  for (const protocol::friend_online& entry : activity->friend_online_activity_data()) {
    if (std::optional<protocol::friend_info> f = GetFriend(entry.user_id())) {
      SaveFriendRecentlyOnlineByPlayerPrefs(*f);
      stored = true;
    }
  }
  if (stored) SaveStore();
}

void PlayWithFriendsManager::RemoveFriendsOnlineToNotifyList(const std::string& userId) {
  std::erase_if(friendsOnlineToNotifyList, [&](const protocol::friend_online& q) { return q.user_id() == userId; });
}

void PlayWithFriendsManager::PostponeFriendOnlineNotice(const protocol::friend_online& data) {
  // Goes to the front, so it is the first candidate of the next notice pass.
  friendsOnlineToNotifyList.insert(friendsOnlineToNotifyList.begin(), data);
}

void PlayWithFriendsManager::SaveFriendRecentlyOnlineByPlayerPrefs(const protocol::friend_info& f) const {
  Prefs::SaveString(f.user_id() + kRecentlyOnlineSuffix, Stamp(LocalNow()));
}

void PlayWithFriendsManager::DeleteFriendRecentlyOnlineByPlayerPrefs(const protocol::friend_info& f) const {
  if (Prefs::DeleteUserKeyIfPresent(f.user_id() + kRecentlyOnlineSuffix)) SaveStore();
}

// This read can write: an unreadable or expired stamp is deleted and the store saved, although the
// method is const.
std::optional<platform::DateTime> PlayWithFriendsManager::GetFriendRecentlyOnlineDate(const protocol::friend_info& f) const {
  if (Rerora::Friends::IsOnline(f)) return std::nullopt;
  const std::string text = Prefs::GetString(f.user_id() + kRecentlyOnlineSuffix, "");
  if (text.empty()) return std::nullopt;
  const std::optional<platform::DateTime> date = ParseStamp(text);
  if (!date) {
    engine::Debug::LogWarning("[PlayWithFriendsManager] an unreadable online stamp was dropped: " + text);
    DeleteFriendRecentlyOnlineByPlayerPrefs(f);
    return std::nullopt;
  }
  // With the default of 60, a stamp of 14:20 still counts at 15:19 (59 minutes) and is deleted at
  // 15:20 (60 minutes).
  if ((LocalNow() - *date).TotalMinutes() >= recentlyOnlineCooldown) {
    DeleteFriendRecentlyOnlineByPlayerPrefs(f);
    return std::nullopt;
  }
  return date;
}

bool PlayWithFriendsManager::IsFriendRecentlyOnlineByPlayerPrefs(const protocol::friend_info& f) const {
  return GetFriendRecentlyOnlineDate(f).has_value();
}

bool PlayWithFriendsManager::WasFriendRecentlyOnline(const std::string& userId) const {
  const std::optional<protocol::friend_info> f = GetFriend(userId);
  if (const protocol::friends_activity* activity = hooks().activity ? hooks().activity() : nullptr) {
    for (const protocol::friend_online& entry : activity->friend_online_activity_data()) {
      // An activity entry counts only while the friend is offline; failing that, the saved stamp
      // decides.
      if (entry.user_id() == userId && Rerora::Friends::IsOfflineFriend(f)) return true;
    }
  }
  return f && GetFriendRecentlyOnlineDate(*f).has_value();
}

bool PlayWithFriendsManager::CanShowRecentlyOnlineTime(const platform::DateTime& date) const {
  // The limit itself is excluded: with the default of 5, exactly 5 minutes gives false.
  return (LocalNow() - date).TotalMinutes() > canShowRecentlyOnlineTimeMinutesLimit;
}

double PlayWithFriendsManager::GetSortIdxForRecentlyOnlineSorting(const protocol::friend_info& f) const {
  // A live stamp is younger than recentlyOnlineCooldown, so twice that value lies beyond all of
  // them. With 60, a stamp 12 minutes old gives 12, a friend known only from the activity gives 0,
  // and one not recently online gives 120.
  if (!WasFriendRecentlyOnline(f.user_id())) return 2.0 * recentlyOnlineCooldown;
  const std::optional<platform::DateTime> date = GetFriendRecentlyOnlineDate(f);
  return date ? (LocalNow() - *date).TotalMinutes() : 0.0;
}

bool PlayWithFriendsManager::CanShowPlayWithFriendsPanel() const {
  if (Ask(hooks().interfaceHoldsNotices, false)) return false;
  const std::string page = Ask(hooks().activePage, std::string());
  if (page == "MatchMakingPage" || page == "LoginPage") return false;
  // The tap check matters on this page only. Other pages, and an unknown page given as empty text,
  // allow the notice.
  if (page == "Career3DPage" && !Ask(hooks().careerMapAcceptsTaps, true)) return false;
  return true;
}

// ---------------------------------------------------------------- cooldowns

void PlayWithFriendsManager::SetFriendCooldown(const std::string& friendId, const platform::DateTime& endDate) {
  // Later checks read the copy in memory; the preference is what restores the cooldown after a
  // restart.
  friendsCooldownDictionary_[friendId] = endDate;
  Prefs::SaveString(kCooldownPrefix + friendId, endDate.ToString(kCooldownFormat));
}

bool PlayWithFriendsManager::CanInteractWithFriend(const std::string& friendId) {
  const platform::DateTime now = LocalNow();
  if (const auto found = friendsCooldownDictionary_.find(friendId); found != friendsCooldownDictionary_.end()) {
    // The end moment itself still blocks, here and in the preference check below. Memory decides
    // alone when it has an entry, so the preferences are not read.
    return now > found->second;
  }
  const std::string key = kCooldownPrefix + friendId;
  const std::string text = Prefs::GetString(key, "");
  if (text.empty()) return true;
  const std::optional<platform::DateTime> end = platform::DateTime::TryParse(text);
  // Dropping a value that cannot be parsed frees the friend; keeping it would give the same
  // warning at each check.
  if (!end) {
    engine::Debug::LogWarning("[PlayWithFriendsManager] an unreadable cooldown was dropped: " + key);
    Prefs::DeleteUserKeyIfPresent(key);
    return true;
  }
  if (now > *end) {
    Prefs::DeleteUserKeyIfPresent(key);
    return true;
  }
  // Caches the running cooldown so that the next check skips reading and parsing the preference.
  friendsCooldownDictionary_[friendId] = *end;
  return false;
}

void PlayWithFriendsManager::ForceCanInteractWithFriend(const std::string& friendId) {
  // Both copies have to go: a preference left behind would be loaded into memory again by the next
  // CanInteractWithFriend.
  friendsCooldownDictionary_.erase(friendId);
  Prefs::DeleteUserKeyIfPresent(kCooldownPrefix + friendId);
}

// ---------------------------------------------------------------- life cycle

void PlayWithFriendsManager::ResetPlayWithFriendsData() {
  // Clears requests, notices and challenge state. The friend list, the invitable contacts and the
  // cooldowns stay.
  currentFriendRequestData.reset();
  friendsChallengesRequestsList.clear();
  friendsOnlineToNotifyList.clear();
  requestSentList.clear();
  challengeRequestPostponedFromIngame = false;
  ChallengeActive = false;
  if (hooks().clearActivity) hooks().clearActivity();
  // Allows one more recently-online notice, raised by the next list reply that finds activity
  // data.
  CanShowFriendRecentlyOnlineNotice = true;
}

void PlayWithFriendsManager::Update() {
  // The flags start set before any request is sent, and a guest never sends
  // one: that wait is timed from the first frame like a sent one.
  if ((IsFriendsRequesting || IsAskingForPendingApprequests) && friendsRequestSentAt_ < 0.0f) friendsRequestSentAt_ = Now();
  // Both waits share one start time and end together: with the default of 15 seconds, a wait begun
  // at 100.0 is given up at 115.0. A list that arrives later is still taken in by
  // FriendsResponseReceived.
  if ((IsFriendsRequesting || IsAskingForPendingApprequests) && Now() - friendsRequestSentAt_ >= friendsRequestTimeoutSeconds) {
    engine::Debug::LogWarning("[PlayWithFriendsManager] the friend list did not arrive in time; giving up on it");
    IsFriendsRequesting = false;
    IsAskingForPendingApprequests = false;
    friendsRequestSentAt_ = -1.0f;
    if (hooks().friendsLoadingEnded) hooks().friendsLoadingEnded();
  }
  // Practice counts as off-game here, so a challenge postponed during a match is released there
  // too.
  const bool offgame = Ask(hooks().isOffgame, true) || Ask(hooks().isInPracticeGameplay, false);
  if (challengeRequestPostponedFromIngame && offgame) challengeRequestPostponedFromIngame = false;
  UpdateChallengeWaits();
  UpdateChallengesRequests();
  UpdateFriendsOnlineNotifications();
}

void PlayWithFriendsManager::UpdateFriendsOnlineNotifications() {
  const float now = Now();
  // The initial timer of -1 lets the first pass run even at clock 0, since 0 - (-1) is not below
  // 1.
  if (now - updateRequestFriendOnlineTimer < 1.0f || IsFriendsRequesting || friendsOnlineToNotifyList.empty() ||
      !CanShowPlayWithFriendsPanel()) {
    return;
  }
  const std::string page = Ask(hooks().activePage, std::string());
  if (page == "RewardPage" || page == "ChallengeTiersPage" || friendsOnlineToNotifyList.empty()) return;
  // Restarted only once the checks above have passed, so a blocked page costs no extra second
  // after it closes.
  updateRequestFriendOnlineTimer = now;
  for (size_t i = 0; i < friendsOnlineToNotifyList.size(); ++i) {
    const std::optional<protocol::friend_info> f = GetFriend(friendsOnlineToNotifyList[i].user_id());
    // Entries whose friend is not in the current list are passed over and stay queued.
    if (!f) continue;
    // Friend-online notices show off-game only; the rest wait their turn.
    if (!Ask(hooks().isOffgame, true)) continue;
    // Erasing shifts the later entries, which is harmless only because the loop breaks right
    // after. The entry is used up even when there is no notifications manager; f is a copy and
    // outlives it.
    friendsOnlineToNotifyList.erase(friendsOnlineToNotifyList.begin() + static_cast<std::ptrdiff_t>(i));
    if (auto* queue = ReroraNotification::NotificationsManager::Instance()) {
      queue->EnqueueNotification(std::make_shared<ReroraNotification::FirendOnlineNotifData>(*f, 0, 2.0f));
    }
    break;
  }
  // Also reached when no notice was taken, so it fires about once a second while entries wait.
  if (hooks().friendsOnlineChanged) hooks().friendsOnlineChanged();
}

namespace {

using InviteCallback = PlayWithFriendsManager::InviteCallback;
using InviteAnswer = PlayWithFriendsManager::Hooks::InviteAnswer;

// Missions and achievements count invited friends.
void CountInvited(size_t count) {
  RYGameEvents::GameEventsSystem::TriggerGameEvent<RYGameEvents::invite>(
      RYGameEvents::GameEventTriggerData("friendsCount", static_cast<int32_t>(count)));
}

std::string InviteText(const char* id) {
  const auto& localized = PlayWithFriendsManager::hooks().localizedText;
  // Without a localization hook the text id itself is shown.
  return localized ? localized(id) : std::string(id);
}

void SetConnectionTimeout(bool on) {
  if (PlayWithFriendsManager::hooks().connectionTimeout) PlayWithFriendsManager::hooks().connectionTimeout(on);
}

}  // namespace

void PlayWithFriendsManager::SendInviteRequest(const std::string& facebookId, InviteCallback callback) {
  SendInviteRequest(std::vector<std::string>{facebookId}, std::move(callback));
}

void PlayWithFriendsManager::SendInviteRequest(const std::vector<std::string>& facebookIds, InviteCallback callback) {
  // The answer owns the callback and captures no manager, so it may run long after this method has
  // returned.
  InviteAnswer answer = [callback = std::move(callback)](bool success, const std::string&,
                                                          const std::optional<std::vector<std::string>>& ids) {
    SetConnectionTimeout(true);
    const std::vector<std::string> invited = ids.value_or(std::vector<std::string>{});
    // Counts the ids the social network reports, not the ones asked for. A success without ids
    // counts nothing, yet the callback still hears of the success.
    if (success && !invited.empty()) CountInvited(invited.size());
    if (callback) callback(success, invited);
  };
  // Must precede the early answer for an unbound hook, because that answer switches the timeout on
  // again.
  SetConnectionTimeout(false);
  if (!hooks().inviteFriends) return answer(false, "", std::nullopt);
  hooks().inviteFriends(InviteText("facebook_invite_title"), InviteText("facebook_invite_msg"), facebookIds,
                        std::move(answer));
}

void PlayWithFriendsManager::InviteFriendsByNativeSelector(InviteCallback callback) {
  InviteAnswer answer = [callback = std::move(callback)](bool success, const std::string& requestId,
                                                          const std::optional<std::vector<std::string>>& ids) {
    SetConnectionTimeout(true);
    std::vector<std::string> invited;
    for (const std::string& id : ids.value_or(std::vector<std::string>{}))
      if (!id.empty()) invited.push_back(id);
    // Only a request the social network acknowledged counts.
    if (success && !invited.empty() && !requestId.empty()) {
      CountInvited(invited.size());
      if (hooks().facebookInviteSent) hooks().facebookInviteSent(static_cast<int32_t>(invited.size()));
    }
    // The callback gets the reported success and the non-empty ids even when a missing request id
    // kept them from being counted.
    if (callback) callback(success, invited);
  };
  SetConnectionTimeout(false);
  if (!hooks().inviteFriendsByNativeSelector) return answer(false, "", std::nullopt);
  hooks().inviteFriendsByNativeSelector(InviteText("facebook_invite_title"), InviteText("facebook_invite_msg"),
                                        std::move(answer));
}

void PlayWithFriendsManager::PendingRequestsSuccess(const std::vector<std::string>& requestIds) {
  protocol::req r;
  r.set_type(protocol::req::RewardFacebookReferrals);
  // One request carries all the ids; a failed send is only logged and not repeated here.
  for (const std::string& id : requestIds) r.add_reward_facebook_referrals_data(id);
  if (hooks().sendRequest && !hooks().sendRequest(r))
    engine::Debug::LogWarning("[PlayWithFriendsManager] the invitations' reward request could not be sent");
}

void PlayWithFriendsManager::SendRandomInviteRequest(InviteCallback callback) {
  // Before the first list the method returns without calling the callback.
  if (!friendsList_) return;
  // Invitation cooldowns are kept under the contact's id: two contacts may share a name.
  std::vector<std::string> candidates;
  for (const InvitableFriend& contact : invitableList)
    if (CanInteractWithFriend(contact.id)) candidates.push_back(contact.id);
  FbIdsSpamInviteSent.clear();
  // With 120 candidates 50 are invited, with 8 all of them.
  const size_t count = std::min(candidates.size(), kRandomInviteMax);
  for (size_t i = 0; i < count; ++i) {
    const auto pick = static_cast<size_t>(engine::Random::Range(0, static_cast<int32_t>(candidates.size())));
    FbIdsSpamInviteSent.push_back(candidates[pick]);
    // Removing each pick keeps the picks distinct and shrinks the range of the next draw. No
    // cooldown is set here; the picked ids stay readable in FbIdsSpamInviteSent.
    candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(pick));
  }
  // Also with nobody left: the social network answers for an empty invitation too.
  SendInviteRequest(FbIdsSpamInviteSent, std::move(callback));
}
