#include "analytics/builders/SessionEvents.h"

#include "analytics/ReroraAdjust.h"
#include "engine/Application.h"
#include "services/facebook/FacebookManager.h"
#include "services/PluginsUtils.h"
#include "services/ReroraConsents.h"

namespace Services::Analytics::Events {

namespace {

// The device's advertising id goes out only once the player's choice allows
// tracking; before, the empty id, as the platforms answer before authorisation.
std::string ReportedAdvertisingId() {
  return ReroraConsents::AdvertisingTrackingAllowed() ? PluginsUtils::GetUserId() : std::string();
}

// Only the two phone platforms are told apart; the fill would name the desktop's.
std::string ReportedPlatform() {
  switch (engine::Application::platform()) {
    case engine::RuntimePlatform::IPhonePlayer: return "ios";
    case engine::RuntimePlatform::Android: return "android";
    default: return "unknown";
  }
}

}  // namespace

Quillon::HalvardCustom::ClientInit ClientInitEvent::Build() {
  Quillon::HalvardCustom::ClientInit event;
  event.PushToken(PluginsUtils::GetRemoteNotificationToken());
  event.NotificationsEnabled(PluginsUtils::AreNotificationsEnabled());
  event.Platform(ReportedPlatform());
  event.DeviceId(ReportedAdvertisingId());
  // The social ids only for a player signed in to the social network.
  if (const Vel_Facebook::FacebookManager* social = Vel_Facebook::FacebookManager::Instance();
      social != nullptr && social->IsLoggedIn()) {
    event.FacebookId(social->UserId());
    event.FacebookIdForBusiness(social->TokenForBusiness());
  }
  const auto messageId = PluginsUtils::GetOnStartFromNotificationMessageId();
  if (messageId && !messageId->empty()) event.NotificationId(*messageId);
  return event;
}

Quillon::HalvardCustom::UaTracker UaTrackerEvent::Build() {
  const ReroraAdjust::AdjustAttribution attribution =
      ReroraAdjust::Instance().Attribution().value_or(ReroraAdjust::AdjustAttribution());
  Quillon::HalvardCustom::UaTracker event;
  event.TrackerToken(attribution.TrackerToken);
  event.TrackerName(attribution.TrackerName);
  event.Network(attribution.Network);
  event.Campaign(attribution.Campaign);
  event.AdGroup(attribution.AdGroup);
  event.Creative(attribution.Creative);
  event.ClickLabel(attribution.ClickLabel);
  event.AdId(attribution.AdId);
  event.DeviceId(ReportedAdvertisingId());
  return event;
}

Quillon::HalvardCustom::ReceivedLocalNotification ReceivedLocalNotificationEvent::Build(
    const std::string& notificationId, int64_t secondsPrior) {
  Quillon::HalvardCustom::ReceivedLocalNotification event;
  event.NotificationId(notificationId);
  event.SecondsPrior(secondsPrior);
  return event;
}

}  // namespace Services::Analytics::Events
