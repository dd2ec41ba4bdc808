/*
 * Builds the payloads for gifts, incentives, Facebook challenges, friend notifications, friend
 * counts and club customisation, and returns them without queuing. The gift builders share
 * CreateGiftActionRequiredData, which fills the inbox counts, the placement and the action word;
 * most then add their own counts on top. The other builders work alone, each copying one record
 * and turning its flags into fixed words.
 */
#include "analytics/builders/SocialEvents.h"

#include "analytics/records/SocialRecords.h"

namespace Services::Analytics::Events {

namespace {

using ReroraAnalytics::EventsData::GiftingData;
using Payload = Quillon::HalvardCustom::GiftAction;

// The common start of the gift payloads. The caller passes the action word, and a field added here
// reaches every gift action, including "none".
Payload CreateGiftActionRequiredData(const GiftingData& data, const char* giftAction) {
  Payload event;
  event.CountPrevInbox(data.StartingInboxSize);
  event.CountPrevInboxFakePlayer(data.StartingNumSuggestionsInInbox);
  // A constant zero; no field of the record feeds this count.
  event.CountPrevInboxFakeNonPlayer(0);
  switch (data.LastPlayWithFriendsSection) {
    case GiftingData::playSection: event.Placement("ChallengeSection"); break;
    case GiftingData::sendGiftSection: event.Placement("GiftsSection"); break;
    case GiftingData::inboxSection: event.Placement("InboxSection"); break;
    default: break;  // no placement: the payload warns of the missing field
  }
  event.Action(giftAction);
  return event;
}

}  // namespace

// Shares the action "accepted" with the builder for friends' gifts, so the gift type is what tells
// the two apart. Each reads its own pair of count and coin fields.
Payload GiftActionAcceptingFreeEvent::Build(const GiftingData& data) {
  Payload event = CreateGiftActionRequiredData(data, "accepted");
  event.GiftType("free");
  event.CountFriend(data.NumAcceptedFreeGifts);
  event.TotalCoins(data.AmountFreeGifts);
  return event;
}

Payload GiftActionAcceptingFromFriendsEvent::Build(const GiftingData& data) {
  Payload event = CreateGiftActionRequiredData(data, "accepted");
  event.GiftType("from_friend");
  event.CountFriend(data.NumAcceptedGifts);
  event.TotalCoins(data.AmountFromFriends);
  return event;
}

// Has its own action word and sets neither a gift type nor a coin total.
Payload GiftActionAcceptingRequestsEvent::Build(const GiftingData& data) {
  Payload event = CreateGiftActionRequiredData(data, "accepted-request");
  event.CountFriend(data.NumAcceptedRequests);
  return event;
}

Payload GiftActionRequestingEvent::Build(const GiftingData& data) {
  Payload event = CreateGiftActionRequiredData(data, "request");
  event.CountFriend(data.NumRequestedGifts);
  return event;
}

// The one gift action with two counts: spontaneous gifts go out as the friend count, and suggested
// gifts separately as the fake-player count.
Payload GiftActionSendingEvent::Build(const GiftingData& data) {
  Payload event = CreateGiftActionRequiredData(data, "sent");
  event.CountFriend(data.NumGiftsSentSpontaneously());
  event.CountFakePlayer(data.NumSentSuggestedGifts);
  return event;
}

// Sends just the shared fields, so the inbox counts and the placement are still reported when the
// action is "none".
Payload GiftActionNoneEvent::Build(const GiftingData& data) { return CreateGiftActionRequiredData(data, "none"); }

}  // namespace Services::Analytics::Events

namespace Services::Analytics::Events {

Quillon::HalvardCustom::Incentivization IncentivizationEvent::Build(
    const ReroraAnalytics::EventsData::IncentivizationData& data) {
  Quillon::HalvardCustom::Incentivization event;
  event.Placement(data.placement);
  event.Result(data.isClicked ? "clicked" : "dismissed");
  event.Type(data.type);
  return event;
}

Quillon::HalvardCustom::FacebookChallenge FacebookChallengeEvent::Build(
    const ReroraAnalytics::EventsData::FacebookChallengeData& fbChallenge) {
  Quillon::HalvardCustom::FacebookChallenge event;
  event.Action(fbChallenge.action);
  // The record holds a flag, not a mode, so whatever is not free kicks is reported as
  // "ShootingRace".
  event.GameMode(fbChallenge.isFreeKicks ? "FreeKicks" : "ShootingRace");
  // The tier goes out as text, so tier 3 becomes "3".
  event.TierId(std::to_string(fbChallenge.tier_id));
  event.Type(fbChallenge.isSender ? "invite_sender" : "invite_receiver");
  return event;
}

Quillon::HalvardCustom::FriendsStatusNotifications FriendsStatusNotificationsEvent::Build(
    const ReroraAnalytics::EventsData::FacebookFriendStatusData& fbFriendStatus) {
  Quillon::HalvardCustom::FriendsStatusNotifications event;
  event.NotificationType(fbFriendStatus.fromNotification ? "remote_notification" : "inside_game");
  event.ActionFriendsNotification(fbFriendStatus.action);
  return event;
}

}  // namespace Services::Analytics::Events

namespace Services::Analytics::Events {

namespace {

// The size check keeps the index in range. With the ids {4}, position 0 gives "4" and position 1
// gives "0"; an empty list gives "0" for both.
std::string NthOr0(const std::vector<int32_t>& ids, size_t n) { return ids.size() > n ? std::to_string(ids[n]) : "0"; }

}  // namespace

Quillon::HalvardCustom::FacebookDetails FacebookDetailsEvent::Build(
    const ReroraAnalytics::EventsData::FacebookDetailsData& data) {
  Quillon::HalvardCustom::FacebookDetails event;
  event.FriendsCount(data.friendsCount);
  event.InvitableFriendsCount(data.invitableCount);
  return event;
}

// Both flags come from the caller; nothing here compares the club with its earlier state.
Quillon::HalvardCustom::ClubsCustomization ClubsCustomizationEvent::Build(
    const ReroraAnalytics::EventsData::ClubCustomizationInfo& info, bool modified, bool descriptionChanged) {
  Quillon::HalvardCustom::ClubsCustomization event;
  event.ClubId(info.Id);
  event.Name(info.Name);
  event.Modified(modified);
  // The name is sent whether or not it changed, but the description is set only when the caller
  // says it did.
  if (descriptionChanged) event.Description(info.Description);
  // The logo may be absent, so it is tested before it is dereferenced.
  if (info.LogoData) {
    const auto& logo = *info.LogoData;
    event.Logo(std::to_string(logo.iconId));
    event.Frame(std::to_string(logo.frameId));
    // The record's pattern is what goes out as the background, and it alone takes two colours,
    // from positions 0 and 1 of one list.
    event.Background(std::to_string(logo.patternId));
    event.ColourLogo(NthOr0(logo.iconColorIds, 0));
    event.ColourFrame(NthOr0(logo.frameColorIds, 0));
    event.ColourBackground1(NthOr0(logo.patternColorIds, 0));
    event.ColourBackground2(NthOr0(logo.patternColorIds, 1));
  } else {
    // Without a logo the same seven fields are still set, using the "0" that NthOr0 gives for a
    // missing colour. A field added to one branch needs its match in the other.
    event.Logo("0");
    event.Frame("0");
    event.Background("0");
    event.ColourLogo("0");
    event.ColourFrame("0");
    event.ColourBackground1("0");
    event.ColourBackground2("0");
  }
  return event;
}

}  // namespace Services::Analytics::Events
