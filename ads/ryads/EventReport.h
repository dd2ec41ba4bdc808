/*
 * Declares the step methods, the building blocks they share and the texts they send. Reporting
 * starts switched off, so EventLogging(true) has to come first; until then step methods return
 * without publishing or logging. A typical advert runs from StartLoad through LoadSuccess and Show
 * to Dismiss, and the request id that joins these steps is created on demand. The class has only
 * static methods, and its state lives in the source file.
 */
#pragma once
// The advert funnels: every step of an advert's life published on the
// global event dispatcher as "analytics_event", the steps of one advert tied
// together by a request id. Steps come from the main thread and from the
// SDK's thread; one lock guards the request ids and the shown networks.

#include <cstdint>
#include <optional>
#include <string>

#include "ads/ryads/Placement.h"
#include "core/Json.h"

namespace Ry::Ads {

// Keys and values of the published records. Changing a text here changes what subscribers to the
// event receive.
struct EventReportConstants {
  static constexpr const char* AnalyticsEvent = "analytics_event";
  static constexpr const char* Version = "version";
  static constexpr const char* Payload = "payload";
  static constexpr const char* TechVersion = "tech_version";
  static constexpr const char* Type = "type";
  static constexpr const char* Type_Interstitial = "interstitial";
  static constexpr const char* Type_Banner = "banner";
  static constexpr const char* EventName = "event_name";
  static constexpr const char* EventName_InterstitialBannerFunnel = "interstitial_banner_funnel";
  static constexpr const char* EventName_VideoAdFunnel = "video_ad_funnel";
  static constexpr const char* RequestId = "request_id";
  static constexpr const char* Mediator = "mediator";
  static constexpr const char* Step = "step";
  static constexpr const char* Step_StartLoad = "start_load";
  static constexpr const char* Step_EndLoadSuccess = "end_load_success";
  static constexpr const char* Step_EndLoadFailure = "end_load_failure";
  static constexpr const char* Step_UnfilledRequest = "unfilled_request";
  static constexpr const char* Step_Opportunity = "opportunity";
  static constexpr const char* Step_PressButton = "press_button";
  static constexpr const char* Step_Show = "show";
  // The text differs from the constant's name: a failed show is published as "unavailable".
  static constexpr const char* Step_ShowFailure = "unavailable";
  static constexpr const char* Step_Click = "click";
  static constexpr const char* Step_Dismiss = "dismiss";
  static constexpr const char* Step_RewardTrigger = "reward_trigger";
  static constexpr const char* Step_RewardAttribution = "reward_attribution";
  static constexpr const char* RewardProduct = "reward_product";
  static constexpr const char* RewardAmount = "reward_amount";
  static constexpr const char* FailureReason = "failure_reason";
  static constexpr const char* Network = "network";
  static constexpr const char* PlacementName = "placement_name";
  static constexpr const char* AdUnitId = "ad_unit_id";
  // Compared exactly, including case. A caller passes this text when it has no network name, and
  // the network key is then omitted.
  static constexpr const char* UnknownNetwork = "UNKNOWN";
  // Appended to a network taken from the earlier Show, hence the leading space: "Desktop" becomes
  // "Desktop (Assumed)".
  static constexpr const char* Assumed = " (Assumed)";
  // Joins user id and number in a request id, and also precedes the step name in the
  // null-placement error.
  static constexpr const char* At = "@";
};

// Takes placements as borrowed raw pointers, which must stay valid for the length of the call. A
// null one is logged by the step methods and not published; the payload helpers below expect a
// checked pointer.
class EventReport {
 public:
  static bool EventLogging();
  static void EventLogging(bool enabled);

  static void StartLoad(const Placement* placement);
  static void LoadSuccess(const Placement* placement, const std::string& network);
  static void LoadFailure(const Placement* placement, const std::string& errorMessage);
  static void Unfilled(const Placement* placement, const std::string& network, const std::string& errorMessage);
  static void AdOpportunity(const Placement* placement);
  static void RewardedVideosButtonPress(const Placement* placement);
  static void Show(const Placement* placement, const std::string& network);
  static void ShowFailure(const Placement* placement, const std::string& network, const std::string& errorMessage);
  static void Click(const Placement* placement, const std::string& network);
  static void Dismiss(const Placement* placement, const std::string& network);
  static void Reward(const Placement* placement, const std::string& network, const std::string& currency, int32_t amount);
  static void RewardedVideosRewardAttribution(const Placement* placement, const std::string& product, int32_t amount);

  // Each call uses up a number, so two calls never return the same id between resets while the
  // user id stays the same.
  static std::string GenerateUniqueString();
  // Not a pure getter: it mints and stores an id if the placement has none.
  static std::string GetRequestIdForPlacement(const Placement* placement);
  static void ResetRequestIdForPlacement(const Placement* placement);
  static void FillAndSubmitStepPayload(const Placement* placement, const std::string& step,
                                       const Quillon::Core::Json::Dictionary* mutablePayload);
  // Returns true once the record has been handed to the dispatcher, and false for a format without
  // a funnel.
  static bool SubmitPayload(AdFormat format, Quillon::Core::Json::Dictionary payload);
  static std::string FormatErrorMessageForStep(const std::string& step);

  // Milliseconds since 1970 for request ids; tests pin it.
  static void SetClockForTests(std::optional<double> unixMilliseconds);
  // Counts placements that ever received an id since the last Reset, including those whose id has
  // been cleared.
  static size_t RequestIdCount();
  static void Reset();
};

}  // namespace Ry::Ads
