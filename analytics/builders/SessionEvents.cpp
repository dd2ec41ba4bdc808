#include "analytics/builders/SessionEvents.h"

#include "analytics/ReroraAdjust.h"
#include "services/PluginsUtils.h"
#include "services/ReroraConsents.h"

namespace Services::Analytics::Events {

namespace {

// The device's advertising id goes out only once the player's choice allows
// tracking; before, the empty id, as the platforms answer before authorisation.
std::string ReportedAdvertisingId() {
  return ReroraConsents::AdvertisingTrackingAllowed() ? PluginsUtils::GetUserId() : std::string();
}

}  // namespace

Quillon::HalvardCustom::ClientInit ClientInitEvent::Build() {
  Quillon::HalvardCustom::ClientInit event;
  event.PushToken(PluginsUtils::GetRemoteNotificationToken());
  event.DeviceId(ReportedAdvertisingId());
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
