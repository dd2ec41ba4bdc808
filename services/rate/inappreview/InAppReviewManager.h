/*
 * Declares the abstract delegate, listener and bindings, and the concrete classes that join them
 * to the review component. The manager owns the flow and the bindings and shares the listener with
 * the bindings. Thresholds, sessions and experiences pass straight to the flow, while a prompt
 * must also get past the enabled flag and the component's readiness.
 */
#pragma once
// The in-app review's switch: it applies the flow's rule, runs the bridge's
// four notifications and talks to the platform's review component.

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "services/rate/RateSettings.h"
#include "services/rate/inappreview/InAppReviewFlow.h"

namespace platform {
// A forward declaration is enough, since a shared_ptr to an incomplete type can be declared here;
// the source file includes the full type.
class DesktopInAppReview;
}

namespace Plugins::Services::InAppReview {

// These values are the keys of the manager's callback map; a key may be left out.
enum class InAppReviewCallbackEvents : int32_t { PopUpWillAppear = 0, PopUpDidAppear = 1, PopUpWillDisappear = 2, PopUpDidDisappear = 3 };

class InAppReviewDelegate {
 public:
  virtual ~InAppReviewDelegate() = default;
  virtual bool CanShowRatePopup() = 0;
  // In the manager, true means that the prompt was handed to the component, not that the user has
  // finished with it.
  virtual bool ShowRatePopup() = 0;
  virtual void Disable() = 0;
  virtual void Enable() = 0;
  virtual void ExperienceCompleted() = 0;
  virtual void ResetActiveTime() = 0;
  virtual void IncreaseSessionStarts() = 0;
  virtual void SetThresholds(const Vel_ZoServices::Rate::Settings::RateSettings& settings) = 0;
};

class InAppReviewListener {
 public:
  virtual ~InAppReviewListener() = default;
  virtual void OnReviewCompleted() = 0;
};

class InAppReviewBindings {
 public:
  virtual ~InAppReviewBindings() = default;
  virtual void ShowInAppReviewPopUp() = 0;
};

namespace Android {

// Hears the review component's "OnPerformedReview" (any thread).
class AndroidInAppReviewListener : public InAppReviewListener {
 public:
  // The list is moved in and no method changes it afterwards; the entries run in the order given
  // here.
  explicit AndroidInAppReviewListener(std::vector<std::function<void()>> callbacks) : callbacks(std::move(callbacks)) {}
  void OnReviewCompleted() override;
  void OnPerformedReview() { OnReviewCompleted(); }

 private:
  std::vector<std::function<void()>> callbacks;
};

class AndroidInAppReviewBindings : public InAppReviewBindings {
 public:
  // Replaces the component that earlier bindings stored, because the slot is shared by all
  // instances.
  explicit AndroidInAppReviewBindings(std::shared_ptr<AndroidInAppReviewListener> listener);
  // Prompts only when the review component says it is ready.
  void ShowInAppReviewPopUp() override;
  // Asks the shared component, so the answer is the same for every instance.
  bool IsInitialized() const;
  // The review component exists and says it is ready.
  static bool ComponentReady();

 private:
  static std::shared_ptr<platform::DesktopInAppReview>& inAppReview();
  // Keeps the listener alive as long as the bindings; the component's own callback holds just a
  // weak reference.
  std::shared_ptr<AndroidInAppReviewListener> listener;
};

}  // namespace Android

class InAppReviewManager : public InAppReviewDelegate {
 public:
  using Callbacks = std::map<InAppReviewCallbackEvents, std::function<void()>>;

  InAppReviewManager(const Vel_ZoServices::Rate::Settings::RateSettings& settings, Callbacks callbacks,
                     std::shared_ptr<Vel_ServicesUtils::CallbackEvents> events);

  bool CanShowRatePopup() override;
  bool ShowRatePopup() override;
  // Clears the flag and nothing else: experiences, sessions and active time still reach the flow
  // while prompts are off.
  void Disable() override { enabled = false; }
  void Enable() override { enabled = true; }
  void ExperienceCompleted() override { flow->ExperienceCompleted(); }
  void ResetActiveTime() override { flow->ResetActiveTime(); }
  void IncreaseSessionStarts() override { flow->IncreaseSessionStarts(); }
  void SetThresholds(const Vel_ZoServices::Rate::Settings::RateSettings& settings) override;

  static Thresholds ThresholdsOf(const Vel_ZoServices::Rate::Settings::RateSettings& settings);
  // The reference is valid as long as the manager lives, because the flow is created once and not
  // replaced.
  const InAppReviewFlow& Flow() const { return *flow; }

 private:
  void Run(InAppReviewCallbackEvents which);

  bool enabled = true;
  Vel_ZoServices::Rate::Settings::RateSettings settings;
  // Read again at each notification, except PopUpDidDisappear, which the constructor copies into
  // the listener.
  Callbacks callbacks;
  std::unique_ptr<InAppReviewFlow> flow;
  std::shared_ptr<Android::AndroidInAppReviewListener> listener;
  // Declared last and so destroyed first, before the listener and the flow.
  std::unique_ptr<Android::AndroidInAppReviewBindings> bindings;
};

}  // namespace Plugins::Services::InAppReview
