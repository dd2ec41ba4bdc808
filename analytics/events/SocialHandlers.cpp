// The hub's social handlers: gift flows, friends' challenges, friend-online
// notices and incentive popups.

#include <cstdint>
#include <limits>

#include "analytics/builders/SocialEvents.h"
#include "analytics/events/ReroraAnalyticsEvents.h"

namespace E = Services::Analytics::Events;

void ReroraAnalyticsEvents::OnUIPlayWithFriendsEnter() {
  UpdateLastPage("PlayWithFriendsPage");
  giftingData.Clear();
}

// The check for a visit without action has to come before the clearing, which would erase what it
// looks at.
void ReroraAnalyticsEvents::OnUIPlayWithFriendsExit() {
  PostGiftEventOnNoAction();
  giftingData.Clear();
}

void ReroraAnalyticsEvents::OnGiftActionBegin() { giftingData.Clear(); }

// Amounts above the signed range are capped before the cast, which would otherwise turn them
// negative: 3000000000 becomes 2147483647. This guards a single amount, not the sum of several.
void ReroraAnalyticsEvents::OnAcceptingGift(bool isFreeGift, uint32_t amount) {
  constexpr uint32_t kMax = static_cast<uint32_t>(std::numeric_limits<int32_t>::max());
  const int32_t coins = static_cast<int32_t>(amount > kMax ? kMax : amount);
  if (isFreeGift) {
    giftingData.OnAcceptingFreeGift(coins);
  } else {
    giftingData.OnAcceptingGift(coins);
  }
}

// The section is copied right before the check because the event takes its placement from the
// record. It runs at the end of a flow and again at the page's exit, so both can report.
void ReroraAnalyticsEvents::PostGiftEventOnNoAction() {
  giftingData.SetLastPlayWithFriendsSection(lastPlayWithFriendsSection);
  if (giftingData.HasNoAction()) E::GiftActionNoneEvent::Send(giftingData);
}

// The checks are independent, so one flow can post several events, in this fixed order, and the
// none event goes out only if no action was recorded. The actions are cleared by the next begin or
// by the page's exit.
void ReroraAnalyticsEvents::OnGiftActionEnd() {
  giftingData.SetLastPlayWithFriendsSection(lastPlayWithFriendsSection);
  if (giftingData.HasAction_AcceptingFree()) E::GiftActionAcceptingFreeEvent::Send(giftingData);
  if (giftingData.HasAction_AcceptingFromFriends()) E::GiftActionAcceptingFromFriendsEvent::Send(giftingData);
  if (giftingData.HasAction_AcceptingRequests()) E::GiftActionAcceptingRequestsEvent::Send(giftingData);
  if (giftingData.HasAction_Requesting()) E::GiftActionRequestingEvent::Send(giftingData);
  if (giftingData.HasAction_Sending()) E::GiftActionSendingEvent::Send(giftingData);
  PostGiftEventOnNoAction();
  // Comes last, so the events above report the inbox as it was when the flow started, and the next
  // flow counts from what is left.
  giftingData.RefreshInboxCounters();
}

void ReroraAnalyticsEvents::OnClubEnabled(const std::string& clubId) {
  // An unset hook counts as a locked club feature.
  const bool unlocked = hooks().clubFeatureUnlocked && hooks().clubFeatureUnlocked();
  E::ClubsEnabledEvent::Send(unlocked, clubId);
}

// Arms two things: the next login popup result may be reported, and a sign-in that follows is
// placed at the popup.
void ReroraAnalyticsEvents::OnUIFacebookIncentivizationPopup() {
  isForIncentivization = true;
  fbLoginPlacement = "IncentivePopup";
}

// The flag is used up before the type is looked at, so a result of any type ends its effect. Only
// "login" depends on it; other types are always reported.
void ReroraAnalyticsEvents::OnIncentivizationPopup(const std::string& type, bool clicked) {
  const bool wasForIncentivization = isForIncentivization;
  isForIncentivization = false;
  if (type == "login" && !wasForIncentivization) return;
  incentivization.Clear();
  if (clicked) {
    incentivization.OnIncentivizationPopupClick(type, lastPage_);
  } else {
    incentivization.OnIncentivizationPopupDismiss(type, lastPage_);
  }
  E::IncentivizationEvent::Send(incentivization);
}

// Starts a fresh record that keeps the placement until the challenge is really sent. A click alone
// posts nothing.
void ReroraAnalyticsEvents::OnUIFacebookChallengeClick(const std::string& placement) {
  fbChallenge.Clear();
  fbChallenge.OnChallengeClick(placement);
}

void ReroraAnalyticsEvents::OnFacebookChallengeSend(bool isFreeKicks, int32_t tier) {
  fbChallenge.OnChallengeSend(isFreeKicks, tier);
  E::FacebookChallengeEvent::Send(fbChallenge);
  fbChallenge.Clear();
}

void ReroraAnalyticsEvents::OnFacebookChallengeReceived(bool isFreeKicks, int32_t tier, bool isOffgame,
                                                        bool isPostponed, const std::string& action) {
  fbChallenge.OnChallengeReceived(isFreeKicks, tier, isOffgame, isPostponed, action);
  E::FacebookChallengeEvent::Send(fbChallenge);
  fbChallenge.Clear();
}

// Click, dismiss and expire each finish the notice. Clearing afterwards also forgets that it was
// opened from a remote notification, so the next one starts as an in-game notice.
void ReroraAnalyticsEvents::OnFacebookFriendStatusNotificationClick() {
  fbFriendStatus.OnFacebookFriendStatusNotificationClick();
  E::FriendsStatusNotificationsEvent::Send(fbFriendStatus);
  fbFriendStatus.Clear();
}

void ReroraAnalyticsEvents::OnFacebookFriendStatusNotificationDismiss() {
  fbFriendStatus.OnFacebookFriendStatusNotificationDismiss();
  E::FriendsStatusNotificationsEvent::Send(fbFriendStatus);
  fbFriendStatus.Clear();
}

void ReroraAnalyticsEvents::OnFacebookFriendStatusNotificationExpire() {
  fbFriendStatus.OnFacebookFriendStatusNotificationExpire();
  E::FriendsStatusNotificationsEvent::Send(fbFriendStatus);
  fbFriendStatus.Clear();
}

void ReroraAnalyticsEvents::OnFacebookInviteSent(int32_t countFriends) {
  E::InviteSentEvent::Send("facebook", lastPage_, countFriends);
}

// The number of friends is not known for this channel; -1 makes the event leave the count out.
void ReroraAnalyticsEvents::OnWhatsappInviteSent() { E::InviteSentEvent::Send("whatsapp", lastPage_, -1); }

// A placement set by an earlier popup or button wins over the last page. When the event has to
// wait, the placement is kept and not cleared, so it still names where the sign-in was asked for.
void ReroraAnalyticsEvents::OnFacebookLogin() {
  if (fbLoginPlacement.empty()) fbLoginPlacement = lastPage_;
  // A start-up sign-in comes before the session that names the player: the event waits for it.
  if (!sessionStateSeen_) {
    bookFacebookLoginEventAtNextSessionState = true;
    return;
  }
  E::FacebookLoginEvent::Send(fbLoginPlacement);
  fbLoginPlacement.clear();
}

// The two friend counts arrive in separate calls, in either order. Whichever completes the pair
// sends it, and a count of 0 completes it too. Clearing makes the next event wait for both again.
void ReroraAnalyticsEvents::OnFacebookFriendsUpdate(int32_t count) {
  fbFriends.OnFacebookFriendsUpdate(count);
  if (!fbFriends.CanSend) return;
  E::FacebookDetailsEvent::Send(fbFriends);
  fbFriends.Clear();
}

void ReroraAnalyticsEvents::OnFacebookInvitableUpdate(int32_t count) {
  fbFriends.OnFacebookInvitableUpdate(count);
  if (!fbFriends.CanSend) return;
  E::FacebookDetailsEvent::Send(fbFriends);
  fbFriends.Clear();
}

void ReroraAnalyticsEvents::OnFacebookInviteAccepted(int32_t friendsCount, int32_t rewardAmount,
                                                     const std::string& rewardType) {
  E::FacebookInviteAcceptedEvent::Send(rewardAmount, friendsCount, rewardType);
}

void ReroraAnalyticsEvents::OnClubCustomized(const ReroraAnalytics::EventsData::ClubCustomizationInfo& cInfo,
                                             bool modified) {
  clubData.ClubCustomizationInfo = cInfo;
  clubData.ClubInfoModified = modified;
  clubData.DescriptionChanged = cInfo.Description != clubData.CurrentDescription();
  // Stored only after the comparison above; done earlier, the text would always equal itself and
  // never count as changed.
  if (clubData.DescriptionChanged) clubData.SetCurrentDescription(cInfo.Description);
  E::ClubsCustomizationEvent::Send(cInfo, modified, clubData.DescriptionChanged);
}

void ReroraAnalyticsEvents::OnChatStickerSent(
    bool ownMessage, int32_t stickerId, const std::vector<ReroraAnalytics::EventsData::StickerCollectionFacts>& collections,
    const std::optional<std::string>& clubId) {
  if (!ownMessage) return;
  for (const auto& collection : collections) {
    for (int32_t id : collection.stickerIds) {
      if (id != stickerId) continue;
      E::ChatStickersEvent::Send(stickerId, collection.name, clubId);
      // Leaves both loops, so a sticker listed in two collections is reported once, under the
      // first. A sticker in no collection posts nothing.
      return;
    }
  }
}
