#pragma once
// The social events. A gift flow sends one "gift_action" per kind of action
// that happened, or one "none" when nothing did, each with the inbox as it
// was when the counting began and the play-with-friends section; incentive
// popups, friends' challenges and friend-online notices send one each.

#include <optional>
#include <string>

#include "analytics/builders/EventsSwitch.h"
#include "analytics/events/HalvardCustom.h"

namespace ReroraAnalytics::EventsData {
class GiftingData;
}  // namespace ReroraAnalytics::EventsData

namespace Services::Analytics::Events {

template <class Builder>
class GiftActionEvent {
 public:
  static void Send(const ReroraAnalytics::EventsData::GiftingData& giftActionData) {
    if (AnalyticsOn()) Builder::Build(giftActionData).Queue();
  }
};

#define FREEKICK_GIFT_ACTION_BUILDER(Name)                                                                  \
  class Name : public GiftActionEvent<Name> {                                                              \
   public:                                                                                                 \
    static Quillon::HalvardCustom::GiftAction Build(const ReroraAnalytics::EventsData::GiftingData& data); \
  };
FREEKICK_GIFT_ACTION_BUILDER(GiftActionAcceptingFreeEvent)
FREEKICK_GIFT_ACTION_BUILDER(GiftActionAcceptingFromFriendsEvent)
FREEKICK_GIFT_ACTION_BUILDER(GiftActionAcceptingRequestsEvent)
FREEKICK_GIFT_ACTION_BUILDER(GiftActionRequestingEvent)
FREEKICK_GIFT_ACTION_BUILDER(GiftActionSendingEvent)
FREEKICK_GIFT_ACTION_BUILDER(GiftActionNoneEvent)
#undef FREEKICK_GIFT_ACTION_BUILDER

}  // namespace Services::Analytics::Events

namespace ReroraAnalytics::EventsData {
class FacebookChallengeData;
class FacebookDetailsData;
class FacebookFriendStatusData;
class IncentivizationData;
struct ClubCustomizationInfo;
}  // namespace ReroraAnalytics::EventsData

namespace Services::Analytics::Events {

// A click or dismissal of a popup inviting the player to sign in, invite
// friends or ask them for gifts.
class IncentivizationEvent {
 public:
  static void Send(const ReroraAnalytics::EventsData::IncentivizationData& data) {
    if (AnalyticsOn()) Build(data).Queue();
  }
  static Quillon::HalvardCustom::Incentivization Build(const ReroraAnalytics::EventsData::IncentivizationData& data);
};

class FacebookChallengeEvent {
 public:
  static void Send(const ReroraAnalytics::EventsData::FacebookChallengeData& fbChallenge) {
    if (AnalyticsOn()) Build(fbChallenge).Queue();
  }
  static Quillon::HalvardCustom::FacebookChallenge Build(const ReroraAnalytics::EventsData::FacebookChallengeData& fbChallenge);
};

class FriendsStatusNotificationsEvent {
 public:
  static void Send(const ReroraAnalytics::EventsData::FacebookFriendStatusData& fbFriendStatus) {
    if (AnalyticsOn()) Build(fbFriendStatus).Queue();
  }
  static Quillon::HalvardCustom::FriendsStatusNotifications Build(
      const ReroraAnalytics::EventsData::FacebookFriendStatusData& fbFriendStatus);
};

// Whether the club feature is open to the player, at each session; a closed
// feature never names a club.
class ClubsEnabledEvent {
 public:
  static void Send(bool clubEnabled, const std::string& clubId) {
    if (AnalyticsOn()) Build(clubEnabled, clubId).Queue();
  }
  static Quillon::HalvardCustom::ClubsEnabled Build(bool clubEnabled, const std::string& clubId) {
    Quillon::HalvardCustom::ClubsEnabled event;
    event.ClubEnabled(clubEnabled);
    if (clubEnabled && !clubId.empty()) event.ClubId(clubId);
    return event;
  }
};

// Friends invited through a channel ("facebook", "whatsapp") from the last page;
// only a Facebook invitation knows how many friends it reached.
class InviteSentEvent {
 public:
  static void Send(const std::string& channel, const std::string& placement, int32_t friendsCount) {
    if (AnalyticsOn()) Build(channel, placement, friendsCount).Queue();
  }
  static Quillon::HalvardCustom::InviteSent Build(const std::string& channel, const std::string& placement,
                                                  int32_t friendsCount) {
    Quillon::HalvardCustom::InviteSent event;
    if (channel == "facebook") event.FriendsCount(friendsCount);
    event.Placement(placement);
    event.Type(channel);
    return event;
  }
};

class FacebookLoginEvent {
 public:
  static void Send(const std::string& origin) {
    if (AnalyticsOn()) Build(origin).Queue();
  }
  static Quillon::HalvardCustom::FacebookLogin Build(const std::string& origin) {
    Quillon::HalvardCustom::FacebookLogin event;
    event.Placement(origin);
    return event;
  }
};

class FacebookDetailsEvent {
 public:
  static void Send(const ReroraAnalytics::EventsData::FacebookDetailsData& data) {
    if (AnalyticsOn()) Build(data).Queue();
  }
  static Quillon::HalvardCustom::FacebookDetails Build(const ReroraAnalytics::EventsData::FacebookDetailsData& data);
};

class FacebookInviteAcceptedEvent {
 public:
  static void Send(int32_t amount, int32_t tot, const std::string& currency) {
    if (AnalyticsOn()) Build(amount, tot, currency).Queue();
  }
  static Quillon::HalvardCustom::FacebookInviteAccepted Build(int32_t amount, int32_t tot, const std::string& currency) {
    Quillon::HalvardCustom::FacebookInviteAccepted event;
    event.FriendsCount(tot);
    event.RewardAmount(amount);
    event.RewardType(currency);
    return event;
  }
};

// A club's look after its creation or an edit; the description only when it changed.
class ClubsCustomizationEvent {
 public:
  static void Send(const ReroraAnalytics::EventsData::ClubCustomizationInfo& info, bool modified, bool descriptionChanged) {
    if (AnalyticsOn()) Build(info, modified, descriptionChanged).Queue();
  }
  static Quillon::HalvardCustom::ClubsCustomization Build(const ReroraAnalytics::EventsData::ClubCustomizationInfo& info,
                                                          bool modified, bool descriptionChanged);
};

class ChatStickersEvent {
 public:
  // No club id goes out as null.
  static void Send(int32_t stickerId, const std::string& category, const std::optional<std::string>& clubId) {
    if (AnalyticsOn()) Build(stickerId, category, clubId).Queue();
  }
  static Quillon::HalvardCustom::ChatStickers Build(int32_t stickerId, const std::string& category,
                                                   const std::optional<std::string>& clubId) {
    Quillon::HalvardCustom::ChatStickers event;
    event.Category(category);
    if (clubId) {
      event.ClubId(*clubId);
    } else {
      event.ClubId(nullptr);
    }
    event.StickerId(stickerId);
    return event;
  }
};

}  // namespace Services::Analytics::Events
