#pragma once
// One running promotion: the live state of an offer configuration, moved
// through its five states by the promotion clock and its triggers, and
// stored after every change.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/TimeSpan.h"

namespace platform {
class XmlNode;
}

namespace Quillon::PromoSystem {

class OfferConfig;
class Trigger;
class TriggerOnEvent;
class XmlOut;
class PromoSystem;

enum class OfferState : int32_t { NotStarted = 0, WaitStartTrigger = 1, Active = 2, WaitWakeUpTrigger = 3, Killed = 4 };

struct ActionInfo {
  int32_t Count = 0;
  std::string ActionId;
};

// One display of the offer and whether it has been shown.
struct PromotionDisplay {
  int32_t displayType = 0;
  std::string layoutName;
  bool shown = false;
};

class Offer {
 public:
  static constexpr const char* DISMISS_TRIGGER_NAME = "DismissTrigger";
  static constexpr const char* DISMISS_DISPLAYS_EVENT = "DismissDisplays";
  static constexpr const char* DISPLAY_GOT_DISMISSED_EVENT = "DisplayGotDismissed";

  explicit Offer(const OfferConfig* config);
  ~Offer();
  Offer(const Offer&) = delete;
  Offer& operator=(const Offer&) = delete;

  // The stored document of an offer of this configuration; throws
  // StoredRecordError for one that is malformed or names an unknown kind.
  static std::unique_ptr<Offer> FromStored(const OfferConfig* config, const std::string& document);
  // Re-reads auto and visibility through their bindings first (a visibility change shows or hides the offer).
  std::string ToStored();

  const OfferConfig& Config() const { return *config_; }
  const std::string& OfferName() const;
  OfferState State() const { return state_; }

  void SetCurrentTimestamp(int64_t timestamp);
  void SetOfferState(OfferState newState, int64_t timestamp, bool changedVisibility = false);
  bool UpdateIsEnabled(int64_t timestamp);
  bool UpdateIsVisible();
  void UpdateIsAuto();
  void UpdateOfferPriority();
  void Reset();
  void OverrideTimestamps(int64_t start, int64_t end, int64_t endOfActivation);

  bool IsOfferActive() const { return IsEnabled && !InterruptPromotion && state_ == OfferState::Active; }
  bool IsOfferKilled() const { return state_ == OfferState::Killed; }
  bool IsReady() const { return isReady_; }
  bool Visible() { UpdateIsVisible(); return IsVisible; }
  void SetIsReady(bool isReady);
  // Puts this offer's store changes in the core's list, or takes them out, once each way: an
  // interrupted offer that then ends must not take out another offer's equal change.
  void ApplyStoreChanges(bool applied, PromoSystem* system = nullptr);
  // The core emptied its list by itself.
  void ForgetStoreChanges() { storeChangesApplied_ = false; }

  // Displays.
  const PromotionDisplay* GetDisplay(int32_t displayType) const;
  const std::vector<PromotionDisplay>& Displays() const { return displays_; }
  void InitializeDisplays();
  // The display bindings applied, then the displays of `displayType` (all of them without one) refreshed.
  void UpdateDisplayConfigs(std::optional<int32_t> displayType);
  void LoadPromotionDisplayStates(std::optional<int32_t> displayType);
  // The sets data of the first display configuration of the type; none without one.
  std::optional<std::string> GetDisplaySetsInformation(int32_t displayType) const;
  void UnloadOfferLayoutForDisplay(int32_t displayType, bool blockLayoutUnloading);
  void ResetPromotionDisplays();
  bool IsAutoDisplay(int32_t displayType);
  void MarkDisplayShown(int32_t displayType);
  // Triggers waiting for this offer's display to close hear it: by offer, and by offer and display.
  void SendGotDismissedEvents(const std::string& displayTypeName);

  // Actions.
  int32_t GetActionCount(const std::string& actionId) const;
  void IncreaseActionCount(const std::string& actionId);
  void OnActionSuccess(bool dismiss, bool deactivate, bool kill);
  // The events that kill the offer; none when its kill trigger is not an event trigger.
  std::optional<std::vector<std::string>> GetKillEvent() const;

  // Time queries.
  double GetEndTimestamp() const;
  int64_t GetBadgeRemainingTime() const;
  platform::TimeSpan GetRemainingActiveTime(double offerEndTimestamp = -1) const;
  double GetTimeUntilTimeBasedActivation() const;

  // Trigger callbacks.
  void StartTriggerActivated();
  void WakeUpTriggerActivated();
  void BadgeEndTriggerActivated();
  void InterruptTriggerActivated();
  void ResumeTriggerActivated();
  void KillTriggerActivated();
  void ResetTriggerActivated();
  void PopUpTriggerActivated();
  void PopUpDismissedTriggerActivated();

  void EnableDismissTrigger();
  void ResetDismissTrigger();
  void EnablePopUpTrigger();

  bool InterruptPromotion = false;
  bool IsAuto = false;
  bool IsVisible = true;
  bool IsEnabled = true;
  int64_t StartTimestamp = -1;
  int64_t EndTimestamp = -1;
  int64_t EndOfActivationTimestamp = -1;
  int64_t LastActivationTimestamp = -1;
  int64_t CurrentTimestamp = -1;
  int32_t OfferPriority = 0;

  std::unique_ptr<Trigger> StartTrigger;
  std::unique_ptr<Trigger> WakeUpTrigger;
  std::unique_ptr<Trigger> BadgeEndTrigger;
  std::unique_ptr<Trigger> InterruptTrigger;
  std::unique_ptr<Trigger> ResumeTrigger;
  std::unique_ptr<Trigger> KillTrigger;
  std::unique_ptr<Trigger> ResetTrigger;
  std::unique_ptr<Trigger> PopupTrigger;
  std::unique_ptr<TriggerOnEvent> DismissTrigger;

 private:
  void ProcessTime(int64_t timestamp);
  void DeactivateOffer();
  void DeactivateOfferIfNotInFocus(std::function<void()> callback);
  void SetPopupDismissedTrigger();
  void Arm(Trigger* trigger, int64_t time);
  void DisableAndResetAllButReset(bool reset);
  void HideOfferDisplay();
  void ShowOfferDisplay();
  void Store();

  const OfferConfig* config_;
  OfferState state_ = OfferState::NotStarted;
  bool isReady_ = false;
  bool storeChangesApplied_ = false;
  // Left active while a component keeps it in focus; the component's release finishes it.
  bool deactivationPending_ = false;
  std::vector<PromotionDisplay> displays_;
  std::vector<ActionInfo> actionInfos_;
};

}  // namespace Quillon::PromoSystem
