/*
 * Runs a rate popup from the first check to its dismissal. Awake adds one bridge component and
 * loads the stored counters, at once or when the shared preferences arrive; Initialize then starts
 * the bridge with this object as its delegate. ShowPopupOnConditions leads to the game's
 * intermediate popup or to TriggerRatePopup, and the bridge reports back through the Behaviour
 * methods, which keep isShowingPopup and the counters up to date. Subclasses supply the
 * conditions, the version text and the reactions.
 */
#include "services/rate/RateManager.h"

#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/TypeRegistry.h"
#include "persistence/PlayerPrefWrapper.h"
#include "services/PluginsUtils.h"
#include "services/rate/AndroidInAppReviewImplementation.h"
#include "services/rate/CApiRateImplementation.h"
#include "services/rate/ReroraInAppReviewPersistenceImpl.h"
#include "services/rate/inappreview/InAppReviewPersistence.h"

namespace Vel_ZoServices::Rate {

namespace {

using Prefs = RYPlayerPref::PlayerPrefWrapper;

engine::Ref<RateManager>& Instance() {
  static engine::Ref<RateManager> live;
  static const bool registered = (engine::OnEngineReset([] { live.Reset(); }), true);
  (void)registered;
  return live;
}

}  // namespace

RateManager* RateManager::instance() { return Instance().get(); }

// Level 20 gives the native library, 21 the in-app review. Awake, Initialize and
// PopupDidDisappearBehaviour each ask again, so the answer must not change during a run.
bool RateManager::WillUseAndroidInAppReview() { return PluginsUtils::GetAndroidApiLevel() > 20; }

void RateManager::Awake() {
  Instance() = this;
  engine::SceneManager::DontDestroyOnLoad(gameObject());
  isShowingPopup = false;
  if (WillUseAndroidInAppReview()) {
    implementation = gameObject()->AddComponent<Implementations::AndroidInAppReviewImplementation>();
  } else {
    implementation = gameObject()->AddComponent<Implementations::CApiRateImplementation>();
  }
  SetNativeLogsEnabled(true);
  if (Prefs::IsInitialized()) {
    LoadCounters();
  } else {
    numPopupsShownInCurrentVersion = 0;
    hasEverSeenOnePopup = false;
    // A one-time subscription: the handler removes itself and clears the token before loading. It
    // captures this object, so OnDestroy has to remove it if the data has not arrived by then.
    sharedLoadedToken_ = Prefs::OnSharedDataLoaded().Subscribe([this] {
      Prefs::OnSharedDataLoaded().Unsubscribe(sharedLoadedToken_);
      sharedLoadedToken_ = 0;
      LoadCounters();
    });
  }
  uiFlowLocksRate = false;
}

void RateManager::OnDestroy() {
  if (sharedLoadedToken_ != 0) Prefs::OnSharedDataLoaded().Unsubscribe(sharedLoadedToken_);
  sharedLoadedToken_ = 0;
  // The last manager to wake holds the slot, so an older one being destroyed must not clear it.
  if (Instance().get() == this) Instance().Reset();
}

void RateManager::LoadCounters() {
  // The count is stored per version: 1.2 reads rate_num_shown_version_1.2, so a new version starts
  // again from 0, while the ever-seen flag carries over.
  numPopupsShownInCurrentVersion = Prefs::GetSharedInt(keyNumShownInVersion + GetVersionString(), 0);
  hasEverSeenOnePopup = Prefs::GetSharedInt(keyHasEverSeenOne, 0) > 0;
}

void RateManager::Initialize() {
  if (initialized) return;
  initialized = true;
  if (WillUseAndroidInAppReview()) {
    // Installed before StartWithDelegate, so the store is in place when the bridge builds its
    // review library.
    Plugins::Services::InAppReview::InAppReviewPersistence::Init(
        std::make_shared<Services::InAppReview::ReroraInAppReviewPersistenceImpl>());
  }
  if (implementation != nullptr) implementation->StartWithDelegate(this);
}

void RateManager::ShowPopupOnConditions() {
  // Both questions are asked before either answer is tested, so RateIsEnabled runs even when the
  // conditions fail.
  const bool conditions = ConditionsAreMet();
  const bool enabled = RateIsEnabled();
  if (!conditions || !enabled || uiFlowLocksRate) return;
  if (implementation == nullptr || !implementation->CanShowRatePopup() || isShowingPopup) return;
  if (ShouldTriggerIntermediatePopup()) {
    TriggerIntermediatePopup();
  } else {
    TriggerRatePopup();
  }
}

void RateManager::TriggerRatePopup() {
  if (implementation == nullptr) return;
  // Raised before the popup reports itself, because that notice waits in the bridge's queue; until
  // then the flag stops ShowPopupOnConditions from asking again.
  isShowingPopup = implementation->CanShowRatePopup();
  // A prompt that did not start sends no notice to end it: nothing is showing.
  if (!implementation->ShowRatePopup()) isShowingPopup = false;
}

void RateManager::SetPopupWasSeenFlag() {
  // The store is written for the first popup; later calls return here.
  if (hasEverSeenOnePopup) return;
  hasEverSeenOnePopup = true;
  Prefs::SaveSharedInt(keyHasEverSeenOne, 1);
  Prefs::SaveSharedData();
}

void RateManager::SetNativeLogsEnabled(bool isEnabled) {
  if (implementation != nullptr) implementation->SetLogsEnabled(isEnabled);
}

void RateManager::PopupWillAppearBehaviour() {
  isShowingPopup = true;
  // Counted and saved before OnPopupShown, so a subclass reading the count there sees the new
  // value: after two popups, the third reads 3.
  ++numPopupsShownInCurrentVersion;
  Prefs::SaveSharedInt(keyNumShownInVersion + GetVersionString(), numPopupsShownInCurrentVersion);
  Prefs::SaveSharedData();
  SetPopupWasSeenFlag();
  OnPopupShown();
}

void RateManager::PopupWillDisappearBehaviour() {
  isShowingPopup = false;
  OnPopupDismissed();
}

// With the native library, the will-disappear notice has already called OnPopupDismissed; a call
// here for that bridge too would report one popup twice.
void RateManager::PopupDidDisappearBehaviour() {
  isShowingPopup = false;
  // The in-app review sends no will-disappear notice.
  if (WillUseAndroidInAppReview()) OnPopupDismissed();
}

void RateManager::ShowRatePopupBehaviour(std::function<void()> rateBehaviour, std::function<void()> cancelBehaviour) {
  CustomRatePopupBehaviour(std::move(rateBehaviour), std::move(cancelBehaviour));
}

}  // namespace Vel_ZoServices::Rate

ENGINE_REGISTER_TYPE(Vel_ZoServices::Rate::RateManager, engine::Component);
