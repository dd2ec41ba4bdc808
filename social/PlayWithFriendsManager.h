#pragma once
// The one owner of the player's friend list: the friends the game server sent
// with their online state, the short-lived recently-online stamps, the paced
// online notices, and the challenge and invite cooldowns per friend.
// What it needs of the rest of the game comes through hooks that the
// composition root binds; unbound, each answers as a quiet desktop would.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Hook.h"
#include "platform/DateTime.h"
#include "protocol/friends.pb.h"
#include "protocol/lifecycle.pb.h"

namespace protocol {
class req;
}

class PlayWithFriendsManager {
 public:
  // A social-network contact who does not play yet.
  struct InvitableFriend {
    std::string id;
    std::string name;
    std::string pictureUrl;
  };

  // One received challenge, acceptance of the player's challenge, or decline.
  struct FriendsChallengesRequestData {
    bool accepting = false;
    std::optional<protocol::match_request> matchRequestData;
    std::function<void(const std::optional<protocol::match_request>&)> AcceptCallback;
    std::function<void(const std::optional<protocol::match_request>&)> DeclineCallback;
    std::optional<protocol::match_request_declined> declinedData;
    bool onlyOffgame = false;
    bool postponed = false;
    bool postponedInsuffFounds = false;
    // Server time at arrival, Unix milliseconds.
    double receivedTime = 0;
    std::string OpponentId() const;
    std::string ToString() const;
  };
  using ChallengeEntry = std::shared_ptr<FriendsChallengesRequestData>;

  // How far the stadium of a challenge's tier is.
  enum class StadiumState { Ready, Loading, Failed };

  struct Hooks {
    FK_HOOKS_OF("PlayWithFriendsManager::Hooks", Quillon::Core::Area::kFriends);
    // Sends to the game server (never to the bot server); false when it could not.
    FK_HOOK(sendRequest, bool(const protocol::req&));
    // The game clock, in seconds.
    FK_HOOK(gameTime, float());
    FK_HOOK_SEAM(localNow, "the system clock", platform::DateTime());
    FK_HOOK(activePage, std::string());
    FK_HOOK(isOffgame, bool());
    // Something on screen or in play keeps friend notices away (no interface,
    // offline mode, a waiting panel, a lesson, a cut scene, a match about to end).
    FK_HOOK(interfaceHoldsNotices, bool());
    // The career map accepts stage taps (no panel over it).
    FK_HOOK(careerMapAcceptsTaps, bool());
    // The player wants friend-online news.
    FK_HOOK(friendsNewsEnabled, bool());
    FK_HOOK(socialLoggedIn, bool());
    // The social network's contacts who can be invited; none when it has no such list.
    FK_HOOK(invitableFriends, std::optional<std::vector<InvitableFriend>>());
    // The last friends_activity the server connection kept; null when none.
    FK_HOOK(activity, const protocol::friends_activity*());
    FK_HOOK(clearActivity, void());
    // The number of friends online may have changed (footer, user panel).
    FK_HOOK(friendsOnlineChanged, void());
    // A friend's record changed: the friends page and the friends' leaderboard redraw its row when shown.
    FK_HOOK(friendStatusChanged, void(const protocol::friend_info& record));
    // The friend list arrived (the gifts manager completes its gifts).
    FK_HOOK(friendsListReceived, void());
    // The friend list and the pending invitations are no longer awaited (the gift counts can show).
    FK_HOOK(friendsLoadingEnded, void());
    // Saves the current user's preference store.
    FK_HOOK(saveUserStore, void());

    // ---- challenges ----
    FK_HOOK(tierKnown, bool(int32_t tierId));
    FK_HOOK(canAffordTier, bool(int32_t tierId));
    // Server time now, Unix milliseconds.
    FK_HOOK(serverTimeMs, double());
    // The real id of the current match's opponent.
    FK_HOOK(matchOpponentId, std::string());
    FK_HOOK(isInPracticeGameplay, bool());
    // A lucky-shot or trick-shots challenge runs (or the lucky shot is not there to ask).
    FK_HOOK(miniGameChallengeRuns, bool());
    // A match is being played on the server connection; against the computer when `bot`.
    FK_HOOK(playingMatch, bool());
    FK_HOOK(botMatch, bool());
    // Ends the bot match under way (the accepted challenge replaces it).
    FK_HOOK(endBotMatch, void());
    // Loads (or asks for) the stadium of the tier and says how far it is.
    FK_HOOK(stadiumState, StadiumState(int32_t tierId));
    // Leaves the menus and starts the challenge match at the tier (the connection
    // sends the challenge queue request while ChallengeActive is set).
    FK_HOOK(startChallengeMatch, void(int32_t tierId));
    // No match came in time, or the friend declined while the player waited:
    // the queue is left towards the main page (with the feedback when timed out).
    FK_HOOK(leaveMatchmaking, void(bool timedOut));
    // Seconds the challenge's matchmaking may take ("maxWatingMatchTime").
    FK_HOOK(maxWaitingForMatching, float());
    // Seconds an accepted challenge waits for its stadium before it is declined.
    FK_HOOK(stadiumWaitSeconds, float());

    // ---- invitations ----
    // The social network's answer: success, its request id, the ids it invited (none when it says nothing).
    using InviteAnswer =
        std::function<void(bool success, const std::string& requestId, const std::optional<std::vector<std::string>>& ids)>;
    // The social network's invitation to the given contacts, or through its own
    // friend selector. Unbound: answered at once as failed.
    FK_HOOK(inviteFriends, void(const std::string& title, const std::string& message, const std::vector<std::string>& ids, InviteAnswer answer));
    FK_HOOK(inviteFriendsByNativeSelector, void(const std::string& title, const std::string& message, InviteAnswer answer));
    // Off while the social network's screens cover the game, on again after.
    FK_HOOK(connectionTimeout, void(bool on));
    FK_HOOK(localizedText, std::string(const std::string& id));
    // Invitations sent through the selector, for analytics.
    FK_HOOK(facebookInviteSent, void(int32_t friendsCount));
    // The social network's pending app requests: the ids of the player's
    // accepted invitations. Unbound: none pending.
    using PendingInvitesAnswer = std::function<void(const std::vector<std::string>& inviteIds)>;
    FK_HOOK(askForPendingApprequests, void(PendingInvitesAnswer answer));
  };
  static Hooks& hooks();

  // The single manager; reset when the engine is torn down.
  static PlayWithFriendsManager& Instance();

  static constexpr const char* kRecentlyOnlineSuffix = "_rec_online";
  static constexpr const char* kCooldownPrefix = "_cooldown_";
  // Seconds an unanswered friend list request holds back the notices and the inbox.
  static inline float friendsRequestTimeoutSeconds = 15.0f;

  bool ChallengeActive = false;
  bool IsFriendsRequesting = true;
  bool IsAskingForPendingApprequests = true;
  bool CanShowFriendRecentlyOnlineNotice = true;
  int32_t recentlyOnlineCooldown = 60;
  int32_t canShowRecentlyOnlineTimeMinutesLimit = 5;
  float updateRequestFriendOnlineTimer = -1.0f;

  // ---- friend list ----
  void SendFriendsRequest();
  void FriendsResponseReceived(const std::vector<protocol::friend_info>& friends);
  void ClearFriendsList();
  // A friend list request cannot finish without the connection.
  void OnConnectionLost() {
    IsFriendsRequesting = false;
    matchmakingDeadline_ = -1.0f;
  }
  bool IsFriend(const std::string& userId) const;
  std::optional<protocol::friend_info> GetFriend(const std::string& userId) const;
  // None until the first list (or clear).
  const std::optional<std::vector<protocol::friend_info>>& GetFriendsList() const { return friendsList_; }
  const std::vector<InvitableFriend>& GetInvitableList() const { return invitableList; }
  // -1 until the first list.
  int32_t GetFriendsOnlineNumber() const;
  std::string GetFbIdFromUserId(const std::string& userId) const;
  std::string GetUserIdFromFbId(const std::string& facebookId) const;
  std::optional<InvitableFriend> GetInvitable(const std::string& id) const;

  // ---- online state and notices ----
  void FriendOnline(const protocol::friend_online& data, bool recentlyOnline);
  void CheckForFriendRecentlyOnlineNotif();
  void SaveFriendsRecentlyOnlineByPlayerPrefs();
  void RemoveFriendsOnlineToNotifyList(const std::string& userId);
  void RemoveAllFriendOnlineNotices() { friendsOnlineToNotifyList.clear(); }
  void PostponeFriendOnlineNotice(const protocol::friend_online& data);
  const std::vector<protocol::friend_online>& FriendsOnlineToNotify() const { return friendsOnlineToNotifyList; }

  bool WasFriendRecentlyOnline(const std::string& userId) const;
  bool IsFriendRecentlyOnlineByPlayerPrefs(const protocol::friend_info& f) const;
  std::optional<platform::DateTime> GetFriendRecentlyOnlineDate(const protocol::friend_info& f) const;
  bool CanShowRecentlyOnlineTime(const platform::DateTime& date) const;
  double GetSortIdxForRecentlyOnlineSorting(const protocol::friend_info& f) const;
  void SaveFriendRecentlyOnlineByPlayerPrefs(const protocol::friend_info& f) const;
  void DeleteFriendRecentlyOnlineByPlayerPrefs(const protocol::friend_info& f) const;

  // Whether a friend notice may appear now.
  bool CanShowPlayWithFriendsPanel() const;

  // ---- cooldowns (a friend's user id for challenges, a contact's name for invites) ----
  void SetFriendCooldown(const std::string& friendId, const platform::DateTime& endDate);
  bool CanInteractWithFriend(const std::string& friendId);
  void ForceCanInteractWithFriend(const std::string& friendId);

  // ---- challenges ----
  // Seconds an accepted challenge waits for its stadium when no setting says.
  static constexpr float kStadiumWaitSeconds = 60.0f;
  // Seconds a challenge entry stays valid after it arrived.
  static constexpr double kChallengeValidSeconds = 60.0;

  void SendMatchWithFriendsRequest(const std::string& opponentId, int32_t tierId);
  std::optional<protocol::request_match> GetRequestDone(const protocol::match_request& data) const;
  void PlayWithFriendReceived(const protocol::match_request& data);
  void PlayWithFriendReceived(const protocol::friend_challenge& data);
  void DeclineInviteReceived(const protocol::match_request_declined& data);
  void UpdateChallengesRequests();
  void PostponeRequest(const ChallengeEntry& entry);
  void OnChallengeRequestPostponedFromIngame() { challengeRequestPostponedFromIngame = true; }
  void AcceptInviteFromFriend(const std::optional<protocol::match_request>& matchRequestData);
  void DeclineInviteFromFriend(const std::optional<protocol::match_request>& matchRequestData);
  // The accepted challenge waits (bounded) for its tier's stadium, then replies or declines.
  void WaitStageThenReply(const protocol::match_request& matchRequestData);
  void SendReply();
  // The challenge's matchmaking gives up after that many seconds.
  void QuitFromMatchMaking(float timeoutSeconds);
  const std::optional<protocol::match_request>& CurrentRequestData() const { return currentFriendRequestData; }
  bool IsCurrentOpponent(const std::string& opponentId) const;
  void OnBackFromMatchMaking() { backFromMatchMakingTimer = Now(); }
  void CheckIfMatchedForChallenge(const std::string& oppId, float rttSeconds);
  void OnMatchAcceptedOrDeclined() { matchmakingDeadline_ = -1.0f; }
  bool WaitingForStadium() const { return stadiumDeadline_ >= 0.0f; }
  bool WaitingForMatch() const { return matchmakingDeadline_ >= 0.0f; }
  const std::vector<ChallengeEntry>& ChallengesQueue() const { return friendsChallengesRequestsList; }
  const std::vector<protocol::request_match>& RequestsSent() const { return requestSentList; }

  std::optional<protocol::match_request> currentFriendRequestData;
  bool challengeRequestPostponedFromIngame = false;
  float updateRequestTimer = -1.0f;
  float backFromMatchMakingTimer = -1.0f;
  std::string acceptInviteFromOpponentId;

  // ---- invitations ----
  // Told whether the invitation went out and to whom.
  using InviteCallback = std::function<void(bool success, const std::vector<std::string>& invitedIds)>;
  void SendInviteRequest(const std::vector<std::string>& facebookIds, InviteCallback callback = {});
  void SendInviteRequest(const std::string& facebookId, InviteCallback callback = {});
  void InviteFriendsByNativeSelector(InviteCallback callback = {});
  // Invites up to kRandomInviteMax contacts out of their cooldown, picked at
  // random; nothing before the first friend list (no contacts are known yet).
  void SendRandomInviteRequest(InviteCallback callback = {});
  // Asks the game server for the reward of the friends who accepted these invitations.
  void PendingRequestsSuccess(const std::vector<std::string>& requestIds);
  static constexpr size_t kRandomInviteMax = 50;
  // The ids the last random invitation picked.
  const std::vector<std::string>& GetFbIdsSpamInviteSent() const { return FbIdsSpamInviteSent; }
  std::vector<std::string> FbIdsSpamInviteSent;

  // ---- life cycle ----
  void ResetPlayWithFriendsData();
  // Each frame: the online-notice pass, and the end of an unanswered list request.
  void Update();
  void UpdateFriendsOnlineNotifications();

  std::vector<InvitableFriend> invitableList;

  // The device's local time that cooldowns are stamped in.
  platform::DateTime LocalNow() const;

 private:
  float Now() const;
  void SaveStore() const;

  std::optional<std::vector<protocol::friend_info>> friendsList_;
  std::map<std::string, size_t> friendsListDictionary_;
  std::optional<std::map<std::string, InvitableFriend>> invitableListDictionary_;
  std::map<std::string, platform::DateTime> friendsCooldownDictionary_;
  std::vector<protocol::friend_online> friendsOnlineToNotifyList;
  float friendsRequestSentAt_ = -1.0f;
  bool SendToServer(const protocol::req& r) const;
  ChallengeEntry NewEntry(const protocol::match_request& data);
  void ShowChallenge(size_t index);
  void UpdateChallengeWaits();
  std::vector<protocol::request_match> requestSentList;
  std::vector<ChallengeEntry> friendsChallengesRequestsList;
  float stadiumDeadline_ = -1.0f;
  float matchmakingDeadline_ = -1.0f;
};
