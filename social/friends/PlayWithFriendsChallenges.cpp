// The friends manager's challenges: sent, received, queued for their notice,
// accepted (stadium, reply, matchmaking wait) and declined.

#include <algorithm>
#include <memory>

#include <fmt/format.h>

#include "analytics/events/ReroraAnalyticsEvents.h"
#include "engine/Debug.h"
#include "missions/ReroraMissionEventUtils.h"
#include "protocol/req.pb.h"
#include "services/notifications/NotificationsManager.h"
#include "social/PlayWithFriendsManager.h"
#include "social/friends/FriendNotices.h"
#include "social/friends/PendingChallengesManager.h"

namespace {

using Entry = PlayWithFriendsManager::ChallengeEntry;

// An unset hook gives the caller's fallback, so each call site decides what a missing interface
// means: off-game counts as true, a running match as false.
bool HookSays(const std::function<bool()>& hook, bool fallback) { return hook ? hook() : fallback; }

}  // namespace

// A match request wins over a decline; an entry with neither gives an empty id.
std::string PlayWithFriendsManager::FriendsChallengesRequestData::OpponentId() const {
  if (matchRequestData) return matchRequestData->opponent_id();
  return declinedData ? declinedData->opponent_id() : std::string();
}

std::string PlayWithFriendsManager::FriendsChallengesRequestData::ToString() const {
  return fmt::format("Accepting: {0}, MatchRequestData: {1}, DeclinedData: {2}, OnlyOffgame: {3}, Postponed: {4}, "
                     "PostponedInsuffFounds: {5}, ReceivedTime: {6}",
                     accepting, matchRequestData ? matchRequestData->ShortDebugString() : "",
                     declinedData ? declinedData->ShortDebugString() : "", onlyOffgame, postponed,
                     postponedInsuffFounds, receivedTime);
}

// A missing hook counts as a failed send, and both end in a warning and false.
bool PlayWithFriendsManager::SendToServer(const protocol::req& r) const {
  if (hooks().sendRequest && hooks().sendRequest(r)) return true;
  engine::Debug::LogWarning("[PlayWithFriendsManager] could not send " + protocol::req::type_enum_Name(r.type()));
  return false;
}

void PlayWithFriendsManager::SendMatchWithFriendsRequest(const std::string& opponentId, int32_t tierId) {
  // Missions and achievements count the challenges sent.
  ReroraMissionEventUtils::TriggerFriendChallenge(tierId);
  protocol::req r;
  r.set_type(protocol::req::RequestMatch);
  protocol::request_match* data = r.mutable_request_match_data();
  data->set_opponent_id(opponentId);
  data->set_tier_id(tierId);
  data->set_is_all_in(false);
  SendToServer(r);
  // Kept even if the send failed. PlayWithFriendReceived looks here to tell an answer from a new
  // challenge.
  requestSentList.push_back(*data);
}

// Gives a copy of the first sent request with the same opponent and tier and leaves the list as it
// is, unlike PlayWithFriendReceived, which takes the match out.
std::optional<protocol::request_match> PlayWithFriendsManager::GetRequestDone(const protocol::match_request& data) const {
  for (const protocol::request_match& sent : requestSentList)
    if (sent.opponent_id() == data.opponent_id() && sent.tier_id() == data.tier_id()) return sent;
  return std::nullopt;
}

Entry PlayWithFriendsManager::NewEntry(const protocol::match_request& data) {
  auto entry = std::make_shared<FriendsChallengesRequestData>();
  entry->matchRequestData = data;
  entry->AcceptCallback = [](const std::optional<protocol::match_request>& r) { Instance().AcceptInviteFromFriend(r); };
  entry->DeclineCallback = [](const std::optional<protocol::match_request>& r) { Instance().DeclineInviteFromFriend(r); };
  // Server time in milliseconds, the start of the entry's validity. Without the hook this and the
  // later check both read 0, so the entry does not age.
  entry->receivedTime = hooks().serverTimeMs ? hooks().serverTimeMs() : 0.0;
  return entry;
}

// Handles a live challenge: it is queued for a notice and also given to the pending store. An
// unset tierKnown hook refuses it here, whereas AcceptInviteFromFriend takes an unset hook as no
// objection.
void PlayWithFriendsManager::PlayWithFriendReceived(const protocol::match_request& data) {
  if (!(hooks().tierKnown && hooks().tierKnown(data.tier_id())) || !IsFriend(data.opponent_id())) {
    engine::Debug::LogWarning(fmt::format("[PlayWithFriendsManager] a challenge at tier {} from a stranger or for an "
                                          "unknown tier is ignored",
                                          data.tier_id()));
    return;
  }
  Entry entry = NewEntry(data);
  // A request to the same friend at the same tier makes this one their answer. With tier 1 sent to
  // u-a, their tier 2 is a new challenge and their tier 1 an acceptance.
  const auto sent = std::find_if(requestSentList.begin(), requestSentList.end(), [&](const protocol::request_match& s) {
    return s.opponent_id() == data.opponent_id() && s.tier_id() == data.tier_id();
  });
  entry->accepting = sent != requestSentList.end();
  // One record pays for one answer, so a second identical challenge counts as new.
  if (entry->accepting) requestSentList.erase(sent);
  friendsChallengesRequestsList.push_back(entry);
  PendingChallengesManager::Instance().OnChallengeReceived(entry);
}

// Recasts the challenge as a match request and puts it in the pending store only. It never enters
// the queue, so no notice comes of it; it can only be accepted from the store.
void PlayWithFriendsManager::PlayWithFriendReceived(const protocol::friend_challenge& data) {
  protocol::match_request request;
  request.set_opponent_id(data.user_id());
  request.set_opponent_name(data.display_name());
  request.set_tier_id(static_cast<int32_t>(data.tier_id()));
  request.set_is_rematch(false);
  request.set_is_all_in(false);
  PendingChallengesManager::Instance().OnChallengeReceived(NewEntry(request));
}

// Undoes whatever the friend's decline makes stale, in turn: the sent request, their queued
// challenges, a notice on screen and a matchmaking wait for them. The decline itself is queued for
// its own notice.
void PlayWithFriendsManager::DeclineInviteReceived(const protocol::match_request_declined& data) {
  if (!IsFriend(data.opponent_id())) return;
  auto entry = std::make_shared<FriendsChallengesRequestData>();
  entry->declinedData = data;
  // Makes UpdateChallengesRequests pass over the decline for as long as a match is on.
  entry->onlyOffgame = true;
  entry->receivedTime = hooks().serverTimeMs ? hooks().serverTimeMs() : 0.0;
  friendsChallengesRequestsList.push_back(entry);
  // Matched by opponent alone, whatever the tier, and only the first such request goes.
  const auto sent = std::find_if(requestSentList.begin(), requestSentList.end(),
                                 [&](const protocol::request_match& s) { return s.opponent_id() == data.opponent_id(); });
  if (sent != requestSentList.end()) requestSentList.erase(sent);
  // The decline queued above survives this, since it carries no match request.
  std::erase_if(friendsChallengesRequestsList, [&](const Entry& e) {
    return e->matchRequestData && e->matchRequestData->opponent_id() == data.opponent_id();
  });
  // A challenge on screen has already left the queue through ShowChallenge, so the erase above
  // cannot reach it; it is marked invalid in the notice instead.
  if (auto* queue = ReroraNotification::NotificationsManager::Instance();
      queue != nullptr && queue->IsShowingNotificationOfType(ReroraNotification::NotificationType::FriendChallange)) {
    if (auto* shown = dynamic_cast<ReroraNotification::FriendChallangeNotifData*>(queue->Showing().get());
        shown != nullptr && shown->data && shown->data->matchRequestData &&
        shown->data->matchRequestData->opponent_id() == data.opponent_id()) {
      shown->invalidRequest = true;
    }
  }
  const std::string page = hooks().activePage ? hooks().activePage() : std::string();
  // Matchmaking is left only if it waits for this very friend. Clearing the deadline keeps
  // UpdateChallengeWaits from leaving a second time.
  if (ChallengeActive && page == "MatchMakingPage" && IsCurrentOpponent(data.opponent_id())) {
    if (hooks().leaveMatchmaking) hooks().leaveMatchmaking(false);
    ChallengeActive = false;
    matchmakingDeadline_ = -1.0f;
  }
}

// Goes to the front, so the next pass looks at it before the others.
void PlayWithFriendsManager::PostponeRequest(const Entry& entry) {
  friendsChallengesRequestsList.insert(friendsChallengesRequestsList.begin(), entry);
}

// Walks the queue from the front and shows at most one entry a pass, with passes at least a second
// apart. Entries that must wait stay in place, and expired ones are taken out on the way.
void PlayWithFriendsManager::UpdateChallengesRequests() {
  const float now = Now();
  // The panel's hooks ask the interface; an empty list needs no answer.
  if (now - updateRequestTimer < 1.0f || friendsChallengesRequestsList.empty() || challengeRequestPostponedFromIngame ||
      !CanShowPlayWithFriendsPanel()) {
    return;
  }
  // Set only once a pass really runs. While the panel is held the timer stands still, so the first
  // call after the hold can run at once.
  updateRequestTimer = now;
  const double serverNow = hooks().serverTimeMs ? hooks().serverTimeMs() : 0.0;
  // Practice counts as off-game here, but the onlyOffgame test below asks isOffgame alone, so such
  // entries still wait during practice.
  const bool offgame = HookSays(hooks().isOffgame, true) || HookSays(hooks().isInPracticeGameplay, false);
  for (size_t i = 0; i < friendsChallengesRequestsList.size();) {
    // A copy of the shared pointer, so the entry outlives its erasure and its callback can still
    // be used.
    const Entry entry = friendsChallengesRequestsList[i];
    // Milliseconds become seconds; the comparison is strict, so an entry exactly at the limit is
    // still good. After the erase the index stays, because the next entry has moved into it.
    if ((serverNow - entry->receivedTime) / 1000.0 > kChallengeValidSeconds) {
      friendsChallengesRequestsList.erase(friendsChallengesRequestsList.begin() + static_cast<std::ptrdiff_t>(i));
      // An expired challenge is declined at the server.
      if (entry->DeclineCallback && entry->matchRequestData) entry->DeclineCallback(entry->matchRequestData);
      continue;
    }
    if ((entry->onlyOffgame && !HookSays(hooks().isOffgame, true)) || HookSays(hooks().miniGameChallengeRuns, false)) {
      ++i;
      continue;
    }
    if (offgame) return ShowChallenge(i);
    const bool sameOpponent = entry->OpponentId() == (hooks().matchOpponentId ? hooks().matchOpponentId() : "");
    const bool decline = !entry->matchRequestData;
    if (sameOpponent && decline) {
      friendsChallengesRequestsList.erase(friendsChallengesRequestsList.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    // In a match, a challenge from the current opponent or at a tier the player cannot afford is
    // put off until off-game. Playing u-a with tier 1 affordable, u-a at tier 1 and u-b at tier 2
    // wait, while u-b at tier 1 is shown. An unset canAffordTier counts as not affordable.
    if (sameOpponent || (!decline && !(hooks().canAffordTier && hooks().canAffordTier(entry->matchRequestData->tier_id())))) {
      entry->onlyOffgame = true;
      ++i;
      continue;
    }
    return ShowChallenge(i);
  }
}

// Moves one entry from the queue to the notices. It is copied first, since the index means another
// entry after the erase.
void PlayWithFriendsManager::ShowChallenge(size_t index) {
  const Entry entry = friendsChallengesRequestsList[index];
  friendsChallengesRequestsList.erase(friendsChallengesRequestsList.begin() + static_cast<std::ptrdiff_t>(index));
  if (auto* queue = ReroraNotification::NotificationsManager::Instance()) {
    queue->EnqueueNotification(std::make_shared<ReroraNotification::FriendChallangeNotifData>(entry, 5, -1.0f));
  }
  CanShowFriendRecentlyOnlineNotice = false;
  if (entry->matchRequestData) RemoveFriendsOnlineToNotifyList(entry->OpponentId());
}

// Ends a running match first, then starts the wait for the stadium, which leads to the reply or to
// a decline. An empty request does nothing.
void PlayWithFriendsManager::AcceptInviteFromFriend(const std::optional<protocol::match_request>& matchRequestData) {
  if (!matchRequestData) return;
  // Set early because the waits, the reply and a decline without an argument all read it.
  currentFriendRequestData = matchRequestData;
  if (HookSays(hooks().playingMatch, false)) {
    if (ReroraAnalyticsEvents* analytics = ReroraAnalyticsEvents::Instance()) analytics->OnMatchAborted();
    // A match against the computer is ended locally through its hook; one against a player needs
    // QuitGame at the server, sent ahead of the reply.
    if (HookSays(hooks().botMatch, false)) {
      if (hooks().endBotMatch) hooks().endBotMatch();
    } else {
      protocol::req quit;
      quit.set_type(protocol::req::QuitGame);
      SendToServer(quit);
    }
  }
  // A tier this configuration does not know gets no answer at all.
  if (hooks().tierKnown && !hooks().tierKnown(matchRequestData->tier_id())) {
    engine::Debug::LogWarning(
        fmt::format("[PlayWithFriendsManager] the accepted challenge's tier {} is unknown", matchRequestData->tier_id()));
    // Stops a wait left by an earlier challenge, which would otherwise go on with the request just
    // stored.
    stadiumDeadline_ = -1.0f;
    return;
  }
  acceptInviteFromOpponentId = matchRequestData->opponent_id();
  // Taken out of the store so that the same challenge cannot be accepted again from there.
  PendingChallengesManager::Instance().OnChallengeAccepted(acceptInviteFromOpponentId);
  WaitStageThenReply(*matchRequestData);
}

void PlayWithFriendsManager::WaitStageThenReply(const protocol::match_request& matchRequestData) {
  // The wait restarts for this challenge; the frames go on with it (UpdateChallengeWaits).
  currentFriendRequestData = matchRequestData;
  stadiumDeadline_ = Now() + (hooks().stadiumWaitSeconds ? hooks().stadiumWaitSeconds() : kStadiumWaitSeconds);
  // Called directly, so a stadium that is ready gets its reply in this call and not a frame later.
  UpdateChallengeWaits();
}

void PlayWithFriendsManager::QuitFromMatchMaking(float timeoutSeconds) { matchmakingDeadline_ = Now() + timeoutSeconds; }

// Runs two deadlines in game time, where a negative value means no wait. The stadium wait comes
// first; when it succeeds, SendReply starts the matchmaking wait. A missing stadium hook counts as
// ready.
void PlayWithFriendsManager::UpdateChallengeWaits() {
  if (stadiumDeadline_ >= 0.0f && currentFriendRequestData) {
    const int32_t tier = currentFriendRequestData->tier_id();
    const StadiumState state = hooks().stadiumState ? hooks().stadiumState(tier) : StadiumState::Ready;
    if (state == StadiumState::Ready) {
      stadiumDeadline_ = -1.0f;
      SendReply();
    } else if (state == StadiumState::Failed || Now() >= stadiumDeadline_) {
      if (state != StadiumState::Failed) {
        engine::Debug::LogWarning(fmt::format("[PlayWithFriendsManager] the stadium of tier {} did not come in time", tier));
      }
      stadiumDeadline_ = -1.0f;
      DeclineInviteFromFriend(currentFriendRequestData);
    }
  }
  if (matchmakingDeadline_ >= 0.0f && Now() >= matchmakingDeadline_) {
    matchmakingDeadline_ = -1.0f;
    if (ChallengeActive) {
      // Without an argument the decline goes to the opponent of the current request.
      DeclineInviteFromFriend(std::nullopt);
      ChallengeActive = false;
    }
    // True marks a wait that ran out; DeclineInviteReceived passes false.
    if (hooks().leaveMatchmaking) hooks().leaveMatchmaking(true);
  }
}

// Accepting means sending the challenge back as a MatchRequest with the same tier and opponent.
// The challenge then counts as active and the wait for a pairing begins, 60 s long if no hook sets
// it.
void PlayWithFriendsManager::SendReply() {
  if (!currentFriendRequestData) return;
  protocol::req reply;
  reply.set_type(protocol::req::MatchRequest);
  protocol::match_request* data = reply.mutable_match_request_data();
  data->set_is_all_in(false);
  data->set_is_rematch(false);
  data->set_tier_id(currentFriendRequestData->tier_id());
  data->set_opponent_id(currentFriendRequestData->opponent_id());
  data->set_opponent_name(currentFriendRequestData->opponent_name());
  SendToServer(reply);
  ChallengeActive = true;
  if (hooks().startChallengeMatch) hooks().startChallengeMatch(currentFriendRequestData->tier_id());
  QuitFromMatchMaking(hooks().maxWaitingForMatching ? hooks().maxWaitingForMatching() : 60.0f);
}

// Falls back to the current request when given none, and sends nothing if there is neither.
void PlayWithFriendsManager::DeclineInviteFromFriend(const std::optional<protocol::match_request>& matchRequestData) {
  const std::optional<protocol::match_request>& request = matchRequestData ? matchRequestData : currentFriendRequestData;
  if (!request) return;
  matchmakingDeadline_ = -1.0f;
  protocol::req decline;
  decline.set_type(protocol::req::DeclineMatchRequest);
  decline.mutable_decline_match_request_data()->set_opponent_id(request->opponent_id());
  decline.mutable_decline_match_request_data()->set_is_rematch(false);
  SendToServer(decline);
}

bool PlayWithFriendsManager::IsCurrentOpponent(const std::string& opponentId) const {
  return currentFriendRequestData && currentFriendRequestData->opponent_id() == opponentId;
}

// Shortly after matchmaking was left, a pairing with the accepted opponent still counts as the
// challenge. The window is the round trip plus 2 s: left at 100 with 0.2 s, it closes at 102.2. A
// negative timer means no window.
void PlayWithFriendsManager::CheckIfMatchedForChallenge(const std::string& oppId, float rttSeconds) {
  if (backFromMatchMakingTimer >= 0.0f && Now() - backFromMatchMakingTimer < rttSeconds + 2.0f &&
      oppId == acceptInviteFromOpponentId && !ChallengeActive) {
    ChallengeActive = true;
  }
}
