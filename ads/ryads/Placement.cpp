/*
 * Moves one placement between its states. Preload and Show claim the next state under the lock,
 * then call PreloadImpl or ShowImpl outside it and restore a state if that call refuses. The load,
 * show and dismiss callbacks confirm or cancel the step, and events go on to PlacementListenerAux
 * with the lock released, so a listener may call back into the placement. The callbacks use
 * shared_from_this, so a shared_ptr must own the object before events arrive.
 */
#include "ads/ryads/Placement.h"

#include "ads/ryads/EventReport.h"
#include "ads/ryads/PlacementListenerAux.h"
#include "ads/ryads/RYAdsDebug.h"

namespace Ry::Ads {

namespace {
// Stands for no automatic show: a load that ends under this predicate just leaves the placement
// Ready.
bool NeverPlay() { return false; }
}  // namespace

const char* ToString(PlacementState state) {
  switch (state) {
    case PlacementState::None: return "None";
    case PlacementState::Loading: return "Loading";
    case PlacementState::Ready: return "Ready";
    case PlacementState::RequestingShow: return "RequestingShow";
    case PlacementState::Showing: return "Showing";
  }
  return "None";
}

Placement::Placement(AdFormat adFormat, std::string mediatorName, std::string mediatorKey)
    : playOnSuccessPredicate_(&NeverPlay),
      mediatorKey_(std::move(mediatorKey)),
      mediatorName_(std::move(mediatorName)),
      adFormat_(adFormat) {}

std::optional<Placement::CustomParamsMap> Placement::CustomParams() const {
  std::lock_guard lock(mutex_);
  return customParams_;
}

void Placement::CustomParams(std::optional<CustomParamsMap> params) {
  std::lock_guard lock(mutex_);
  customParams_ = std::move(params);
}

std::string Placement::EventReportingName() const {
  std::lock_guard lock(mutex_);
  return eventReportingName_;
}

void Placement::EventReportingName(const std::string& name) {
  std::lock_guard lock(mutex_);
  eventReportingName_ = name;
}

PlacementState Placement::State() const {
  std::lock_guard lock(mutex_);
  return state_;
}

// State() locks mutex_, which is not recursive, so callers must have released it first.
void Placement::LogWrongAction(const std::string& action) const {
  RYAdsDebug::Log("Trying to " + action + " in a placement in state " + ToString(State()));
}

bool Placement::Preload() {
  PlacementState previous;
  {
    std::lock_guard lock(mutex_);
    previous = state_;
    // Loading is set before PreloadImpl runs, so a load event raised during that call is not
    // dropped by OnPlacementLoaded. RequestingShow may load again too, which is the way out of a
    // show that is never confirmed.
    if (previous == PlacementState::None || previous == PlacementState::RequestingShow) state_ = PlacementState::Loading;
  }
  if (previous == PlacementState::Loading || previous == PlacementState::Ready) {
    LogWrongAction("Preload");
    return true;
  }
  if (previous == PlacementState::Showing) {
    LogWrongAction("Preload");
    return false;
  }
  if (PreloadImpl()) {
    EventReport::StartLoad(this);
    return true;
  }
  RYAdsDebug::Log("Failed to Preload placement");
  std::lock_guard lock(mutex_);
  state_ = previous;
  return false;
}

bool Placement::Show() {
  PlacementState previous;
  {
    std::lock_guard lock(mutex_);
    previous = state_;
    if (previous == PlacementState::Ready) state_ = PlacementState::RequestingShow;
  }
  // Asking again while a show is under way succeeds without reaching ShowImpl twice.
  if (previous == PlacementState::RequestingShow || previous == PlacementState::Showing) return true;
  if (previous != PlacementState::Ready) {
    LogWrongAction("Show");
    return false;
  }
  if (ShowImpl()) return true;
  std::lock_guard lock(mutex_);
  state_ = PlacementState::Ready;
  return false;
}

bool Placement::ShowAsync(std::function<bool()> playOnSuccessPredicate) {
  return ShowAsyncImpl(std::move(playOnSuccessPredicate));
}

// A ready placement shows at once and the predicate is not asked. Otherwise it is stored before
// Preload, so that a load already in progress consults it too; an empty one becomes always true.
bool Placement::ShowAsyncImpl(std::function<bool()> playOnSuccessPredicate) {
  if (IsReady()) return Show();
  {
    std::lock_guard lock(mutex_);
    playOnSuccessPredicate_ = playOnSuccessPredicate ? std::move(playOnSuccessPredicate) : [] { return true; };
  }
  return Preload();
}

void Placement::OnPlacementLoaded(const std::string& network, bool success, const std::string& message) {
  {
    std::lock_guard lock(mutex_);
    // A late answer is ignored, for example one that arrives while the placement is Showing.
    if (state_ != PlacementState::Loading && state_ != PlacementState::Ready) return;
    state_ = success ? PlacementState::Ready : PlacementState::None;
  }
  PlacementListenerAux::OnPlacementLoaded(shared_from_this(), network, success, message);
  if (!success) return;
  std::function<bool()> predicate;
  {
    std::lock_guard lock(mutex_);
    // The predicate is caller code and Show locks the mutex itself, so both run on a copy outside
    // the lock.
    predicate = playOnSuccessPredicate_;
  }
  if (predicate && predicate()) {
    Show();
    std::lock_guard lock(mutex_);
    // Only a predicate that returned true is used up; one that returned false is asked again after
    // the next successful load.
    playOnSuccessPredicate_ = &NeverPlay;
  }
}

void Placement::OnPlacementShown(const std::string& network, bool success, const std::string& message) {
  {
    std::lock_guard lock(mutex_);
    if (state_ != PlacementState::Ready && state_ != PlacementState::RequestingShow) return;
    state_ = success ? PlacementState::Showing : PlacementState::None;
  }
  PlacementListenerAux::OnPlacementShown(shared_from_this(), network, success, message);
}

// A dismissal before the show was confirmed is relayed as a failed show and leaves the state at
// RequestingShow. In None, Loading or Ready it is dropped.
void Placement::OnPlacementDismissed(const std::string& network) {
  PlacementState state;
  {
    std::lock_guard lock(mutex_);
    state = state_;
    if (state == PlacementState::Showing) state_ = PlacementState::None;
  }
  if (state == PlacementState::Showing) {
    PlacementListenerAux::OnPlacementDismissed(shared_from_this(), network);
  } else if (state == PlacementState::RequestingShow) {
    PlacementListenerAux::OnPlacementShown(shared_from_this(), network, false,
                                           "Received Dismiss event while placement is Requesting Show");
  }
}

void Placement::OnPlacementClicked(const std::string& network) {
  if (State() != PlacementState::Showing) return;
  PlacementListenerAux::OnPlacementClicked(shared_from_this(), network);
}

// Rewards are not tied to a state, so one that arrives after the dismissal still reaches the
// listener.
void Placement::OnPlacementRewarded(const std::string& network, const std::string& currency, int32_t amount) {
  PlacementListenerAux::OnPlacementRewarded(shared_from_this(), network, currency, amount);
}

void Placement::OnPlacementImpressionRegistered(const std::string& network, const ImpressionData& impressionData) {
  PlacementListenerAux::OnPlacementImpressionRegistered(shared_from_this(), network, impressionData);
}

}  // namespace Ry::Ads
