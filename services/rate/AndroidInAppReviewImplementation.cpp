/*
 * Connects a rate manager to the in-app review library through process-wide state: the manager
 * pointer, an event queue and the library object. StartWithDelegate builds the library with four
 * popup callbacks. When one fires, Queue puts the matching manager method on the event queue, and
 * Update runs it on a later frame. The show, enable and counting calls go straight to the library;
 * until it is started they do nothing or answer false.
 */
#include "services/rate/AndroidInAppReviewImplementation.h"

#include "engine/Engine.h"
#include "engine/TypeRegistry.h"
#include "services/CallbackEvents.h"
#include "services/rate/inappreview/InAppReviewManager.h"

namespace Vel_ZoServices::Rate::Implementations {

namespace {

using Plugins::Services::InAppReview::InAppReviewCallbackEvents;
using Plugins::Services::InAppReview::InAppReviewManager;

// Kept outside the component, so destroying the component loses neither the library nor the record
// that it was started.
struct Shared {
  ManagerDelegate::RateManagerDeleagate* rateManager = nullptr;
  std::shared_ptr<Vel_ServicesUtils::CallbackEvents> events = std::make_shared<Vel_ServicesUtils::CallbackEvents>();
  bool startedWithDelegate = false;
  // Started once per process, so it outlives the component that started it.
  std::unique_ptr<InAppReviewManager> iarDelegate;
};

Shared& State() {
  static Shared shared;
  // Registered on the first call to State. An engine reset puts back a fresh Shared, so the next
  // StartWithDelegate builds a new library.
  static const bool registered = (engine::OnEngineReset([] { shared = Shared{}; }), true);
  (void)registered;
  return shared;
}

}  // namespace

void AndroidInAppReviewImplementation::Queue(void (ManagerDelegate::RateManagerDeleagate::*operation)()) {
  const std::shared_ptr<Vel_ServicesUtils::CallbackEvents> events = State().events;
  if (!events || State().rateManager == nullptr) return;
  events->AddEvent([operation] {
    // The manager is read again when the event runs, not when it is queued: if OnDestroy came in
    // between, the call is dropped instead of reaching a dead object.
    if (ManagerDelegate::RateManagerDeleagate* target = State().rateManager) (target->*operation)();
  });
}

void AndroidInAppReviewImplementation::StartWithDelegate(ManagerDelegate::RateManagerDeleagate* managerDelegate) {
  Shared& s = State();
  if (s.startedWithDelegate) {
    if (s.iarDelegate && s.rateManager != nullptr) s.iarDelegate->SetThresholds(s.rateManager->GetSettings());
    return;
  }
  s.rateManager = managerDelegate;
  using D = ManagerDelegate::RateManagerDeleagate;
  InAppReviewManager::Callbacks callbacks{
      {InAppReviewCallbackEvents::PopUpDidAppear, [] { Queue(&D::PopupDidAppearBehaviour); }},
      {InAppReviewCallbackEvents::PopUpDidDisappear, [] { Queue(&D::PopupDidDisappearBehaviour); }},
      {InAppReviewCallbackEvents::PopUpWillAppear, [] { Queue(&D::PopupWillAppearBehaviour); }},
      {InAppReviewCallbackEvents::PopUpWillDisappear, [] { Queue(&D::PopupWillDisappearBehaviour); }},
  };
  // The manager is used here without a null test, so the first start needs a live one.
  const Settings::RateSettings settings = s.rateManager->GetSettings();
  // The library is handed the same queue that Queue fills and Update runs.
  s.iarDelegate = std::make_unique<InAppReviewManager>(settings, std::move(callbacks), s.events);
  s.startedWithDelegate = true;
}

bool AndroidInAppReviewImplementation::CanShowRatePopup() {
  return State().iarDelegate != nullptr && State().iarDelegate->CanShowRatePopup();
}

bool AndroidInAppReviewImplementation::ShowRatePopup() {
  return State().iarDelegate != nullptr && State().iarDelegate->ShowRatePopup();
}

void AndroidInAppReviewImplementation::Disable() {
  if (State().iarDelegate) State().iarDelegate->Disable();
}

void AndroidInAppReviewImplementation::Enable() {
  if (State().iarDelegate) State().iarDelegate->Enable();
}

void AndroidInAppReviewImplementation::ExperienceCompleted() {
  if (State().iarDelegate) State().iarDelegate->ExperienceCompleted();
}

void AndroidInAppReviewImplementation::Update() {
  // The local copy keeps the queue alive while its events run, even if one of them resets the
  // shared state.
  if (const std::shared_ptr<Vel_ServicesUtils::CallbackEvents> events = State().events) events->TryInvokeEvents();
}

void AndroidInAppReviewImplementation::OnApplicationPause(bool paused) {
  // A return from the background is a new session.
  if (paused || !State().iarDelegate) return;
  // Pausing returns early, so one trip to the background and back adds one session start, not two.
  State().iarDelegate->IncreaseSessionStarts();
  State().iarDelegate->ResetActiveTime();
}

void AndroidInAppReviewImplementation::OnDestroy() { State().rateManager = nullptr; }

}  // namespace Vel_ZoServices::Rate::Implementations

ENGINE_REGISTER_TYPE(Vel_ZoServices::Rate::Implementations::AndroidInAppReviewImplementation, engine::Component);
