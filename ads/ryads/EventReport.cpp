/*
 * Turns each advert step into a record and publishes it as an analytics event. A step method first
 * runs a guard (Usable or UsableAs), then gathers its own keys in a Dictionary.
 * FillAndSubmitStepPayload puts the request id, mediator and step in front of them, and
 * SubmitPayload picks the funnel from the advert format and publishes. A request id is minted by
 * the first step that needs one and lasts until a load failure, show failure or dismissal, so
 * those methods submit before they clear it. All of this shares one process-wide state, whose
 * mutex is not recursive: no method may call another locking method while holding it.
 */
#include "ads/ryads/EventReport.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <map>
#include <mutex>

#include "ads/ryads/Configurator.h"
#include "ads/ryads/RYAdsDebug.h"
#include "core/EventDispatcher.h"
#include "engine/Engine.h"

namespace Ry::Ads {

namespace {

using C = EventReportConstants;
using Dictionary = Quillon::Core::Json::Dictionary;

constexpr const char* ErrorTag = "[Error]: ";
constexpr const char* UnexpectedAdFormat = "Unexpected Ad Format has been found: ";
constexpr const char* ExpectingRewardedVideo = "Was expecting RewardedVideo Ad";
constexpr const char* ExpectingInterstitial = "Was expecting Interstitial Ad";
constexpr const char* ExpectingInterstitialOrRewardedVideo = "Was expecting Interstitial or RewardedVideo Ads";
constexpr const char* NullPlacement = "Placement provided is null. Verify placement creation. ";
constexpr const char* FailureToSetFunnelName = "Unexpected Ad Format - Failed to set Funnel Name.";

struct ReportState {
  // Atomic, so the guards can read it at every step without taking the mutex that protects the
  // other fields.
  std::atomic<bool> eventLogging{false};
  std::mutex mutex;
  // The pointer serves only as a key here. An empty string means the placement has no current id;
  // entries are emptied, not erased, until Reset clears the map.
  std::map<const Placement*, std::string> currentRequestIds;
  // Request id to the network named by Show. Dismiss reads and erases the entry, and ShowFailure
  // erases it.
  std::map<std::string, std::string> networksBeingShown;
  std::optional<double> pinnedMilliseconds;
  // The number in the last minted id, shared by all placements, so that ids keep rising across
  // them.
  std::optional<int64_t> lastMilliseconds;
};

// Both statics are initialised once, on the first call, even when threads race. The second exists
// only to register the engine-reset callback a single time. That callback goes through state()
// again, which works because it runs after initialisation has finished.
ReportState& state() {
  static ReportState s;
  static const bool reset = (engine::OnEngineReset([] { EventReport::Reset(); }), true);
  (void)reset;
  return s;
}

// An unknown network is left out of the payload, so the marker text itself is not sent as a name.
bool Known(const std::string& network) { return network != C::UnknownNetwork; }

// Tests the switch before the pointer, so with reporting off even a null placement logs nothing. A
// true result means the placement can be dereferenced.
bool Usable(const Placement* placement, const std::string& step) {
  if (!EventReport::EventLogging()) return false;
  if (placement == nullptr) {
    RYAdsDebug::LogError(EventReport::FormatErrorMessageForStep(step));
    return false;
  }
  return true;
}

// The steps that name a format check it, and say the plain null error.
bool UsableAs(const Placement* placement, std::optional<AdFormat> format, const char* expecting) {
  if (!EventReport::EventLogging()) return false;
  if (placement == nullptr) {
    RYAdsDebug::LogError(std::string(ErrorTag) + NullPlacement);
    return false;
  }
  // Reached only with a non-null placement. An empty format skips this test, which Unfilled relies
  // on because it accepts two formats.
  if (format && placement->Format() != *format) {
    RYAdsDebug::LogError(std::string(ErrorTag) + UnexpectedAdFormat + expecting);
    return false;
  }
  return true;
}

// An empty reporting name leaves the key out instead of sending an empty text.
void AddPlacementName(Dictionary& payload, const Placement* placement) {
  const std::string name = placement->EventReportingName();
  if (!name.empty()) payload.Set(C::PlacementName, name);
}

}  // namespace

bool EventReport::EventLogging() { return state().eventLogging.load(); }
void EventReport::EventLogging(bool enabled) { state().eventLogging.store(enabled); }

void EventReport::StartLoad(const Placement* placement) {
  if (!Usable(placement, C::Step_StartLoad)) return;
  FillAndSubmitStepPayload(placement, C::Step_StartLoad, nullptr);
}

void EventReport::LoadSuccess(const Placement* placement, const std::string& network) {
  if (!Usable(placement, C::Step_EndLoadSuccess)) return;
  Dictionary payload;
  if (Known(network)) payload.Set(C::Network, network);
  payload.Set(C::AdUnitId, placement->MediatorKey());
  FillAndSubmitStepPayload(placement, C::Step_EndLoadSuccess, &payload);
}

void EventReport::LoadFailure(const Placement* placement, const std::string& errorMessage) {
  if (!Usable(placement, C::Step_EndLoadFailure)) return;
  Dictionary payload;
  payload.Set(C::FailureReason, errorMessage);
  payload.Set(C::AdUnitId, placement->MediatorKey());
  FillAndSubmitStepPayload(placement, C::Step_EndLoadFailure, &payload);
  // Must follow the submission: the failure still carries the id of the load it ends, and the
  // placement's next step mints a new one.
  ResetRequestIdForPlacement(placement);
}

void EventReport::Unfilled(const Placement* placement, const std::string& network, const std::string& errorMessage) {
  // No single format can be passed here, so the guard covers only the switch and null, and the two
  // accepted formats are tested below. Unlike LoadFailure, this step leaves the request id in
  // place.
  if (!UsableAs(placement, std::nullopt, ExpectingInterstitialOrRewardedVideo)) return;
  if (placement->Format() != AdFormat::Interstitials && placement->Format() != AdFormat::RewardedVideos) {
    RYAdsDebug::LogError(std::string(ErrorTag) + UnexpectedAdFormat + ExpectingInterstitialOrRewardedVideo);
    return;
  }
  Dictionary payload;
  payload.Set(C::FailureReason, errorMessage);
  if (Known(network)) payload.Set(C::Network, network);
  payload.Set(C::AdUnitId, placement->MediatorKey());
  FillAndSubmitStepPayload(placement, C::Step_UnfilledRequest, &payload);
}

void EventReport::AdOpportunity(const Placement* placement) {
  if (!UsableAs(placement, AdFormat::Interstitials, ExpectingInterstitial)) return;
  Dictionary payload;
  AddPlacementName(payload, placement);
  payload.Set(C::AdUnitId, placement->MediatorKey());
  FillAndSubmitStepPayload(placement, C::Step_Opportunity, &payload);
}

void EventReport::RewardedVideosButtonPress(const Placement* placement) {
  if (!UsableAs(placement, AdFormat::RewardedVideos, ExpectingRewardedVideo)) return;
  Dictionary payload;
  AddPlacementName(payload, placement);
  payload.Set(C::AdUnitId, placement->MediatorKey());
  FillAndSubmitStepPayload(placement, C::Step_PressButton, &payload);
}

void EventReport::Show(const Placement* placement, const std::string& network) {
  if (!Usable(placement, C::Step_Show)) return;
  Dictionary payload;
  if (Known(network)) {
    // Fetched before the lock is taken, because GetRequestIdForPlacement locks the same mutex. If
    // this call mints the id, the submission below finds the same one stored.
    const std::string requestId = GetRequestIdForPlacement(placement);
    {
      // The inner block releases the mutex before FillAndSubmitStepPayload, which locks it again;
      // holding it that long would deadlock.
      std::lock_guard lock(state().mutex);
      state().networksBeingShown[requestId] = network;
    }
    payload.Set(C::Network, network);
  }
  payload.Set(C::AdUnitId, placement->MediatorKey());
  AddPlacementName(payload, placement);
  FillAndSubmitStepPayload(placement, C::Step_Show, &payload);
}

void EventReport::ShowFailure(const Placement* placement, const std::string& network, const std::string& errorMessage) {
  if (!Usable(placement, C::Step_ShowFailure)) return;
  Dictionary payload;
  payload.Set(C::FailureReason, errorMessage);
  if (Known(network)) payload.Set(C::Network, network);
  payload.Set(C::AdUnitId, placement->MediatorKey());
  FillAndSubmitStepPayload(placement, C::Step_ShowFailure, &payload);
  // Read before the reset below. Afterwards this call would mint a fresh id, and the entry
  // recorded by Show would stay in the map.
  const std::string requestId = GetRequestIdForPlacement(placement);
  {
    std::lock_guard lock(state().mutex);
    state().networksBeingShown.erase(requestId);
  }
  ResetRequestIdForPlacement(placement);
}

void EventReport::Click(const Placement* placement, const std::string& network) {
  if (!Usable(placement, C::Step_Click)) return;
  Dictionary payload;
  if (Known(network)) payload.Set(C::Network, network);
  payload.Set(C::AdUnitId, placement->MediatorKey());
  FillAndSubmitStepPayload(placement, C::Step_Click, &payload);
}

// Falls back on the network recorded by Show when the SDK names none at the end. Show with
// "Desktop" followed by a dismissal with "UNKNOWN" reports "Desktop (Assumed)". If Show had no
// known network either, there is no entry, the name stays unknown and the key is left out.
void EventReport::Dismiss(const Placement* placement, const std::string& network) {
  if (!Usable(placement, C::Step_Dismiss)) return;
  const std::string requestId = GetRequestIdForPlacement(placement);
  std::string name = network;
  {
    std::lock_guard lock(state().mutex);
    auto recorded = state().networksBeingShown.find(requestId);
    if (recorded != state().networksBeingShown.end()) {
      if (!Known(name)) name = recorded->second + C::Assumed;
      // Erased even when the caller gave a known network, since the request id ends with this step
      // and nothing will look the entry up again.
      state().networksBeingShown.erase(recorded);
    }
  }
  Dictionary payload;
  if (Known(name)) payload.Set(C::Network, name);
  FillAndSubmitStepPayload(placement, C::Step_Dismiss, &payload);
  ResetRequestIdForPlacement(placement);
}

void EventReport::Reward(const Placement* placement, const std::string& network, const std::string&, int32_t) {
  if (!Usable(placement, C::Step_RewardTrigger)) return;
  Dictionary payload;
  if (Known(network)) payload.Set(C::Network, network);
  payload.Set(C::AdUnitId, placement->MediatorKey());
  FillAndSubmitStepPayload(placement, C::Step_RewardTrigger, &payload);
}

void EventReport::RewardedVideosRewardAttribution(const Placement* placement, const std::string& product, int32_t amount) {
  if (!UsableAs(placement, AdFormat::RewardedVideos, ExpectingRewardedVideo)) return;
  Dictionary payload;
  payload.Set(C::RewardProduct, product);
  payload.Set(C::RewardAmount, amount);
  payload.Set(C::AdUnitId, placement->MediatorKey());
  FillAndSubmitStepPayload(placement, C::Step_RewardAttribution, &payload);
}

// Builds "<user id>@<milliseconds>". With user "u9" and the clock pinned at 1700000000123.5 the
// first id is "u9@1700000000124", and a second call at the same pinned time gives
// "u9@1700000000125".
std::string EventReport::GenerateUniqueString() {
  double milliseconds = 0.0;
  {
    std::lock_guard lock(state().mutex);
    if (state().pinnedMilliseconds) milliseconds = *state().pinnedMilliseconds;
  }
  // Zero stands for "nothing pinned", so a clock pinned to exactly 0 also reads the system clock.
  if (milliseconds == 0.0) {
    // Read in microseconds so the fraction survives for the rounding: 1234567 microseconds become
    // 1234.567 and round to 1235, where a cast to milliseconds would cut to 1234.
    const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(
                            std::chrono::system_clock::now().time_since_epoch())
                            .count();
    milliseconds = static_cast<double>(micros) / 1000.0;
  }
  // Nearest whole millisecond, halves to even (the default rounding mode).
  auto rounded = static_cast<int64_t>(std::nearbyint(milliseconds));
  {
    // Adverts started in the same millisecond (a preload of every placement)
    // must not share an id: a later id is never below or equal to the last one.
    std::lock_guard lock(state().mutex);
    // Also covers a clock that steps backwards: with 1000 issued last, a reading of 990 becomes
    // 1001. Test and update share one lock, so two threads cannot take the same number.
    if (state().lastMilliseconds && rounded <= *state().lastMilliseconds) rounded = *state().lastMilliseconds + 1;
    state().lastMilliseconds = rounded;
  }
  return Configurator::GetUserId() + C::At + std::to_string(rounded);
}

// Returns the current id or mints one, so merely asking starts a new id after a reset. The lock is
// dropped in between because GenerateUniqueString takes it too.
std::string EventReport::GetRequestIdForPlacement(const Placement* placement) {
  {
    std::lock_guard lock(state().mutex);
    auto found = state().currentRequestIds.find(placement);
    if (found != state().currentRequestIds.end() && !found->second.empty()) return found->second;
  }
  std::string id = GenerateUniqueString();
  std::lock_guard lock(state().mutex);
  // Another SDK thread may have minted this placement's id meanwhile: the first one stays.
  std::string& stored = state().currentRequestIds[placement];
  // The thread that comes second drops its own id, which only leaves a gap in the numbers.
  if (stored.empty()) stored = id;
  return stored;
}

// Empties the text but keeps the map entry, so RequestIdCount does not fall. A placement without
// an entry is left alone.
void EventReport::ResetRequestIdForPlacement(const Placement* placement) {
  std::lock_guard lock(state().mutex);
  auto found = state().currentRequestIds.find(placement);
  if (found != state().currentRequestIds.end()) found->second.clear();
}

// Sets the common keys first and the step's own keys after them in their given order, which fixes
// the key order of the published payload. A null mutablePayload means the step adds nothing. The
// placement must already have passed a guard, as it is dereferenced unchecked.
void EventReport::FillAndSubmitStepPayload(const Placement* placement, const std::string& step,
                                           const Dictionary* mutablePayload) {
  Dictionary payload;
  payload.Set(C::RequestId, GetRequestIdForPlacement(placement));
  payload.Set(C::Mediator, placement->MediatorName());
  payload.Set(C::Step, step);
  if (mutablePayload != nullptr) {
    for (size_t i = 0; i < mutablePayload->size(); ++i) payload.Set(mutablePayload->keys()[i], mutablePayload->values()[i]);
  }
  SubmitPayload(placement->Format(), std::move(payload));
}

// Rewarded videos go to the video funnel; interstitials go to the shared interstitial and banner
// funnel, where the type key tells them apart. For other formats it logs an error, returns false
// and publishes nothing.
bool EventReport::SubmitPayload(AdFormat format, Dictionary payload) {
  Dictionary record;
  if (format == AdFormat::RewardedVideos) {
    record.Set(C::EventName, C::EventName_VideoAdFunnel);
  } else if (format == AdFormat::Interstitials) {
    record.Set(C::EventName, C::EventName_InterstitialBannerFunnel);
    payload.Set(C::Type, C::Type_Interstitial);
  } else {
    RYAdsDebug::LogError(std::string(ErrorTag) + FailureToSetFunnelName);
    return false;
  }
  payload.Set(C::TechVersion, AssemblyInfo::Version);
  record.Set(C::Payload, std::move(payload));
  // The record travels inside a std::any, so a subscriber has to cast it to exactly this
  // Dictionary type. The step methods hold no lock at this point, so a subscriber may call back
  // into EventReport without deadlock.
  Quillon::Core::EventDispatcher<>::GlobalInstance().Publish(C::AnalyticsEvent,
                                                             Quillon::Core::ParameterArray{std::any(std::move(record))});
  return true;
}

std::string EventReport::FormatErrorMessageForStep(const std::string& step) {
  return std::string(ErrorTag) + NullPlacement + C::At + step;
}

// An empty value returns to the system clock. The last issued number is kept, so pinning an
// earlier time still yields ids above the previous one.
void EventReport::SetClockForTests(std::optional<double> unixMilliseconds) {
  std::lock_guard lock(state().mutex);
  state().pinnedMilliseconds = unixMilliseconds;
}

size_t EventReport::RequestIdCount() {
  std::lock_guard lock(state().mutex);
  return state().currentRequestIds.size();
}

// Switches reporting off before taking the lock, so steps that begin from then on stop at their
// guard. Reporting stays off until it is enabled again. Forgetting the last number lets ids
// restart from whatever the clock says.
void EventReport::Reset() {
  state().eventLogging.store(false);
  std::lock_guard lock(state().mutex);
  state().currentRequestIds.clear();
  state().networksBeingShown.clear();
  state().pinnedMilliseconds.reset();
  state().lastMilliseconds.reset();
}

}  // namespace Ry::Ads
