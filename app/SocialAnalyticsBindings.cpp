#include "app/SocialAnalyticsBindings.h"

#include "analytics/events/ReroraAnalyticsEvents.h"
#include "analytics/records/RecordFacts.h"
#include "social/friends/GiftsManager.h"
#include "social/friends/RoreviVozer.h"

namespace freekick::app {

void BindSocialAnalytics(UnwiredList& /*waiting*/) {
  ReroraAnalytics::EventsData::facts().giftInbox = []() -> std::optional<ReroraAnalytics::EventsData::RecordFacts::Inbox> {
    const RoreviVozer* gifts = RoreviVozer::Instance();
    if (gifts == nullptr) return std::nullopt;
    return ReroraAnalytics::EventsData::RecordFacts::Inbox{
        static_cast<int32_t>(gifts->GetAllReceivedGifts().size()),
        static_cast<int32_t>(gifts->GetAllFulfillableGiftRequests().size()),
        static_cast<int32_t>(gifts->GetAllFulfillableGiftSuggestedRequests().size())};
  };
  RoreviVozer::hooks().report = [](bool begin) {
    ReroraAnalyticsEvents* hub = ReroraAnalyticsEvents::Instance();
    if (hub == nullptr) return;
    if (begin) {
      hub->OnGiftActionBegin();
    } else {
      hub->OnGiftActionEnd();
    }
  };
  GiftsManager::hooks().suggestedGiftsSent = [](int32_t count) {
    if (ReroraAnalyticsEvents* hub = ReroraAnalyticsEvents::Instance()) hub->OnSendingSuggestedGifts(count);
  };
}

}  // namespace freekick::app
