/*
 * Plain counters and texts hold what happened in one social moment; handlers write them and Clear
 * returns them to a starting state. Where Clear assigns a default-constructed object, the member
 * initialisers alone define that state, so a new field needs only an initialiser. GiftingData
 * instead clears field by field, so a new counter there must also be added to its Clear.
 */
#pragma once
// The social moments: a friend challenge, the friend counts, a friend-online
// notice, an incentive popup and one gift flow on the play-with-friends page.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ReroraAnalytics::EventsData {

class FacebookChallengeData {
 public:
  bool isSender = false;
  bool isFreeKicks = false;
  // Stays -1 until a sent or received challenge supplies a tier.
  int32_t tier_id = -1;
  std::string action;

  void Clear() { *this = FacebookChallengeData(); }
  // OnChallengeSend leaves isSender alone, so without this call a sent challenge would still read
  // as not sent by the player. Only Clear lowers it.
  void OnChallengeClick(const std::string& /*placement*/) { isSender = true; }
  void OnChallengeSend(bool freeKicks, int32_t tier);
  void OnChallengeReceived(bool freeKicks, int32_t tier, bool isOffgame, bool isPostponed, const std::string& how);
};

class FacebookDetailsData {
 public:
  // -1 means not reported yet, which keeps a real count of 0 distinct; the CanSend checks rely on
  // it.
  int32_t friendsCount = -1;
  int32_t invitableCount = -1;
  bool CanSend = false;

  void Clear() { *this = FacebookDetailsData(); }
  void OnFacebookFriendsUpdate(int32_t count);
  void OnFacebookInvitableUpdate(int32_t count);
};

// A club's identity and look as the club manager holds it.
struct ClubCustomizationInfo {
  struct Logo {
    int32_t iconId = 0;
    int32_t frameId = 0;
    int32_t patternId = 0;
    std::vector<int32_t> iconColorIds;
    std::vector<int32_t> frameColorIds;
    std::vector<int32_t> patternColorIds;
  };
  std::string Id;
  std::string Name;
  std::string Description;
  // Empty means no logo is known, which differs from a logo whose ids are all 0.
  std::optional<Logo> LogoData;
};

// A sticker collection in the sticker manager's order, with the stickers it lists.
struct StickerCollectionFacts {
  std::string name;
  std::vector<int32_t> stickerIds;
};

class FacebookFriendStatusData {
 public:
  bool fromNotification = false;
  std::string action;

  void Clear() { *this = FacebookFriendStatusData(); }
  void OnFacebookFriendStatusFromNotification() { fromNotification = true; }
  void OnFacebookFriendStatusNotificationClick() { action = "click_notification"; }
  void OnFacebookFriendStatusNotificationDismiss() { action = "dismiss_notification"; }
  // A notice that runs out untouched is recorded as seen, apart from one the player dismissed.
  void OnFacebookFriendStatusNotificationExpire() { action = "see_notification"; }
};

class IncentivizationData {
 public:
  // False both before any popup and after a dismissal; a dismissal also fills in type and
  // placement.
  bool isClicked = false;
  std::string placement;
  std::string type;

  void Clear() { *this = IncentivizationData(); }
  void OnIncentivizationPopupClick(const std::string& popupType, const std::string& where);
  void OnIncentivizationPopupDismiss(const std::string& popupType, const std::string& where);
};

class GiftingData {
 public:
  // UIPlayWithFriendsPage::Sections.
  enum Sections : int32_t { playSection = 0, sendGiftSection = 1, inboxSection = 2 };

  int32_t LastPlayWithFriendsSection = playSection;
  int32_t StartingInboxSize = 0;
  // Already included in StartingInboxSize, so the two must not be added together.
  int32_t StartingNumSuggestionsInInbox = 0;
  int32_t NumAcceptedFreeGifts = 0;
  int32_t NumAcceptedGifts = 0;
  int32_t NumRequestedGifts = 0;
  int32_t NumSentGifts = 0;
  int32_t NumAcceptedRequests = 0;
  int32_t NumSentSuggestedGifts = 0;
  int32_t AmountFreeGifts = 0;
  int32_t AmountFromFriends = 0;

  // Construction reads the inbox through the facts() hook, so a record built before that hook is
  // set starts with inbox counts of 0 until RefreshInboxCounters or Clear runs again.
  GiftingData() { Clear(); }
  void Clear();
  // Without the gifts manager the previous counts stay.
  void RefreshInboxCounters();
  void OnAcceptingFreeGift(int32_t amount);
  void OnAcceptingGift(int32_t amount);
  void OnRequestingGifts(int32_t n) { NumRequestedGifts += n; }
  void OnSendingGifts(int32_t n) { NumSentGifts += n; }
  void OnAcceptingRequests(int32_t n) { NumAcceptedRequests += n; }
  void OnSendingSuggestedGifts(int32_t n) { NumSentSuggestedGifts += n; }
  void SetLastPlayWithFriendsSection(int32_t section) { LastPlayWithFriendsSection = section; }

  // Gifts that answer requests are taken off: 5 sent with 2 requests accepted leaves 3. With 2 and
  // 2 the result is 0, so HasAction_Sending is false and only the accepted requests count as an
  // action.
  int32_t NumGiftsSentSpontaneously() const { return NumSentGifts - NumAcceptedRequests; }
  bool HasAction_AcceptingFree() const { return NumAcceptedFreeGifts > 0; }
  bool HasAction_AcceptingFromFriends() const { return NumAcceptedGifts > 0; }
  bool HasAction_AcceptingRequests() const { return NumAcceptedRequests > 0; }
  bool HasAction_Requesting() const { return NumRequestedGifts > 0; }
  bool HasAction_Sending() const { return NumGiftsSentSpontaneously() > 0; }
  // Gifts sent to suggested players are no action of their own.
  bool HasNoAction() const;
};

}  // namespace ReroraAnalytics::EventsData
