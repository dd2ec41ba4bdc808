/*
 * Raises the in-app review prompt when the flow allows it and reports its progress to callbacks.
 * The manager's constructor builds the flow, then the listener, then the bindings, which put a new
 * review component into one static slot. A prompt goes from the manager through the bindings to
 * that component. Its end comes back through the listener, which runs the PopUpDidDisappear
 * callback first and InAppReviewFlow::OnRated second.
 */
#include "services/rate/inappreview/InAppReviewManager.h"

#include "engine/Engine.h"
#include "platform/DesktopInAppReview.h"
#include "services/CallbackEvents.h"

namespace Plugins::Services::InAppReview {

namespace Android {

void AndroidInAppReviewListener::OnReviewCompleted() {
  for (const std::function<void()>& callback : callbacks) {
    // An entry can be an empty function, because PopUpDidDisappear need not be in the map; calling
    // an empty std::function would throw.
    if (callback) callback();
  }
}

std::shared_ptr<platform::DesktopInAppReview>& AndroidInAppReviewBindings::inAppReview() {
  static std::shared_ptr<platform::DesktopInAppReview> component;
  // Runs once, on the first call, so the reset hook is in place before a component can be stored.
  // After a reset the slot is null and ComponentReady gives false until new bindings are made.
  static const bool registered = (engine::OnEngineReset([] {
                                    component.reset();
                                    platform::DesktopInAppReview::Reset();
                                  }),
                                  true);
  (void)registered;
  return component;
}

AndroidInAppReviewBindings::AndroidInAppReviewBindings(std::shared_ptr<AndroidInAppReviewListener> heard)
    : listener(std::move(heard)) {
  // The component sits in a static slot and can outlive these bindings, so it holds the listener
  // weakly: a completion that arrives after the listener is gone does nothing.
  std::weak_ptr<AndroidInAppReviewListener> weak = listener;
  inAppReview() = std::make_shared<platform::DesktopInAppReview>([weak] {
    if (const std::shared_ptr<AndroidInAppReviewListener> alive = weak.lock()) alive->OnPerformedReview();
  });
}

bool AndroidInAppReviewBindings::IsInitialized() const { return ComponentReady(); }

bool AndroidInAppReviewBindings::ComponentReady() { return inAppReview() && inAppReview()->isInitialized(); }

void AndroidInAppReviewBindings::ShowInAppReviewPopUp() {
  if (IsInitialized()) inAppReview()->ShowInAppReviewPopUp();
}

}  // namespace Android

namespace {
// The desktop review component's script goes with the engine, whether or not a review was made.
[[maybe_unused]] const bool kDesktopReset = (engine::OnEngineReset([] { platform::DesktopInAppReview::Reset(); }), true);
}  // namespace

Thresholds InAppReviewManager::ThresholdsOf(const Vel_ZoServices::Rate::Settings::RateSettings& s) {
  // The arguments go by position: 0 experiences, 2 sessions, 20 seconds, 3 questions and 7 days
  // become Thresholds(0, 2, 20, 3, 7).
  return Thresholds(static_cast<float>(s.MinimumPositiveExperiences), static_cast<float>(s.MinimumSessionStarts),
                    s.MinimumActiveTimePerSession, static_cast<float>(s.QuestionLimitPerVersion),
                    static_cast<float>(s.AndroidInAppReviewMinimumDaysInterval));
}

InAppReviewManager::InAppReviewManager(const Vel_ZoServices::Rate::Settings::RateSettings& given, Callbacks map,
                                       std::shared_ptr<Vel_ServicesUtils::CallbackEvents> events)
    : settings(given), callbacks(std::move(map)) {
  flow = std::make_unique<InAppReviewFlow>(ThresholdsOf(settings), std::move(events));
  // operator[] adds an empty function when the key is missing; the listener skips it later.
  std::function<void()> didDisappear = callbacks[InAppReviewCallbackEvents::PopUpDidDisappear];
  listener = std::make_shared<Android::AndroidInAppReviewListener>(
      std::vector<std::function<void()>>{didDisappear, [] { InAppReviewFlow::OnRated(); }});
  bindings = std::make_unique<Android::AndroidInAppReviewBindings>(listener);
}

// A component that is not ready cannot prompt.
bool InAppReviewManager::CanShowRatePopup() { return enabled && bindings->IsInitialized() && flow->CanShowRatePopup(); }

bool InAppReviewManager::ShowRatePopup() {
  if (!enabled || !flow->CanShowRatePopup()) return false;
  // A component that is not ready would never end the prompt: nothing is
  // raised, so the popup is not counted and the time-out stays on.
  if (!bindings->IsInitialized()) return false;
  // The end of the prompt is not notified here: PopUpDidDisappear comes from the listener when the
  // component reports the review.
  Run(InAppReviewCallbackEvents::PopUpWillAppear);
  bindings->ShowInAppReviewPopUp();
  Run(InAppReviewCallbackEvents::PopUpDidAppear);
  return true;
}

void InAppReviewManager::SetThresholds(const Vel_ZoServices::Rate::Settings::RateSettings& given) {
  settings = given;
  flow->SetThresholds(ThresholdsOf(settings));
}

void InAppReviewManager::Run(InAppReviewCallbackEvents which) {
  // find adds no entry for a missing key, and a missing or empty callback is skipped.
  if (auto found = callbacks.find(which); found != callbacks.end() && found->second) found->second();
}

}  // namespace Plugins::Services::InAppReview
