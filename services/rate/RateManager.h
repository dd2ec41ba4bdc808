#pragma once
// Decides whether a rate request may be made now, starts the game's question
// or the rate popup, counts the popups per application version and follows a
// popup's life through the callbacks of one bridge: the native rate library,
// or on Android from interface level 21 the platform's in-app review.

#include <cstdint>
#include <functional>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "services/rate/RateImplementation.h"

namespace Vel_ZoServices::Rate {

class RateManager : public engine::MonoBehaviour, public ManagerDelegate::RateManagerDeleagate {
 public:
  static constexpr const char* keyNumShownInVersion = "rate_num_shown_version_";
  static constexpr const char* keyHasEverSeenOne = "rate_ever_seen_one";
  static constexpr bool LOGS_ARE_ENABLED = true;

  static RateManager* instance();

  bool IsShowingPopup() const { return isShowingPopup; }
  void UiFlowLocksRate(bool value) { uiFlowLocksRate = value; }
  bool UiFlowLocked() const { return uiFlowLocksRate; }
  void Initialize();
  bool Initialized() const { return initialized; }
  void ShowPopupOnConditions();
  void TriggerRatePopup();
  void SetPopupWasSeenFlag();
  void SetNativeLogsEnabled(bool isEnabled);
  static bool WillUseAndroidInAppReview();
  int32_t NumPopupsShownInCurrentVersion() const { return numPopupsShownInCurrentVersion; }
  bool HasEverSeenOnePopup() const { return hasEverSeenOnePopup; }
  Implementations::RateImplementation* Implementation() const { return implementation; }

  // ---- what the bridges call, on the main thread ----
  void PopupWillAppearBehaviour() override;
  void PopupDidAppearBehaviour() override {}
  void PopupWillDisappearBehaviour() override;
  void PopupDidDisappearBehaviour() override;
  void ShowRatePopupBehaviour(std::function<void()> rateBehaviour, std::function<void()> cancelBehaviour) override;

  void Awake() override;
  void OnDestroy() override;

 protected:
  virtual void CustomRatePopupBehaviour(std::function<void()> rateBehaviour, std::function<void()> cancelBehaviour) = 0;
  virtual bool RateIsEnabled() = 0;
  virtual bool ConditionsAreMet() = 0;
  virtual std::string GetVersionString() = 0;
  virtual bool ShouldTriggerIntermediatePopup() = 0;
  virtual void TriggerIntermediatePopup() = 0;
  virtual void OnPopupShown() = 0;
  virtual void OnPopupDismissed() = 0;

  bool uiFlowLocksRate = false;
  int32_t numPopupsShownInCurrentVersion = 0;
  bool hasEverSeenOnePopup = false;
  bool isShowingPopup = false;
  bool initialized = false;

 protected:
  // The stored counters, once the shared store is loaded.
  virtual void LoadCounters();

 private:
  Implementations::RateImplementation* implementation = nullptr;
  engine::EventToken sharedLoadedToken_ = 0;
};

}  // namespace Vel_ZoServices::Rate
