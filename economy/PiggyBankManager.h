#pragma once
// The piggy bank: the server fills the player's current piggy bank with
// points as the player plays; once full it may be bought to open it, and the
// server hands out the next one. This keeps the current status and the two
// configuration tables, decides whether the feature is unlocked and whether
// the full-piggy popup may show now; the game's manager derives from it and
// connects it to the server and the preference store.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Manager.h"
#include "engine/Event.h"
#include "platform/DateTime.h"

namespace PiggyBank {

struct PiggyBankStatus {
  std::string id;  // also its level, as decimal text
  uint32_t current_progression = 0;
  uint32_t max_progression = 0;
  bool IsComplete() const { return current_progression >= max_progression; }
};

struct PiggyBankReward {
  uint32_t productID = 0;
  uint32_t quantity = 0;
};

struct PiggyBankConfigData {
  std::string id;
  std::string productId;
  std::string currency;  // "cash" is the hard currency, anything else coins
  uint32_t cost = 0;
  std::vector<PiggyBankReward> rewards;
};

class PiggyBankDataHolder {
 public:
  using Map = std::map<std::string, PiggyBankConfigData>;
  void SetupData(Map map) { piggyBankConfigurationData = std::move(map); }
  const PiggyBankConfigData* GetPiggyBankConfigData(const std::string& id) const;
  Map piggyBankConfigurationData;
};

struct PiggyBankPointsConfigData {
  uint32_t id = 0;  // a bag's product id
  uint32_t points = 0;
};

class PiggyBankPointsDataHolder {
 public:
  using Map = std::map<std::string, PiggyBankPointsConfigData>;
  void SetupData(Map map) { piggyBankPointsConfigurationData = std::move(map); }
  // Every row, by points ascending.
  std::vector<PiggyBankPointsConfigData> GetPiggyBankBagIdsListContainedOrderedByPoints() const;
  Map piggyBankPointsConfigurationData;
};

class PiggyBankManager : public Manager<PiggyBankManager> {
 public:
  static constexpr const char* LAST_TIME_PIGGY_BANK_COMPLETED = "_last_time_piggy_bank_completed";
  static constexpr const char* LAST_TIME_PIGGY_BANK_POPUP_SHOWN = "_last_time_piggy_bank_popup_shown";
  // The date-time form of the two stored dates.
  static constexpr const char* kDateFormat = "MM/dd/yyyy HH:mm:ss";

  // The device's local wall clock; tests set it.
  static inline std::function<platform::DateTime()> now;
  static platform::DateTime Now();

  void Awake() override;

  bool IsPiggyBankCompleted() const { return status && status->IsComplete(); }
  const std::optional<PiggyBankStatus>& GetStatus() const { return status; }
  PiggyBankDataHolder* GetPiggyBankDataHolder() const { return piggyBankDataHolder.get(); }
  PiggyBankPointsDataHolder* GetPiggyBankPointsDataHolder() const { return piggyBankPointsDataHolder.get(); }
  void SetupPiggyBankData(PiggyBankDataHolder::Map map);
  void SetupPiggyBankPointsData(PiggyBankPointsDataHolder::Map map);
  // The purchase id of the current piggy bank; empty (and logged) without a status or its entry.
  std::string PIGGY_BANK_PRODUCT_ID() const;
  bool IsJustCompleted() const { return isJustCompleted; }
  void SetIsJustCompleted(bool value) { isJustCompleted = value; }
  void SetMinLevelForFeature(int32_t level) { minLevelForFeature = level; }
  bool IsPiggyBankVisible() { return status.has_value() && IsFeatureUnlocked(); }
  bool CanPiggyBankEarnedPopupBeShown() { return status.has_value() && IsFeatureUnlocked() && canShowEarnedPopup; }
  void SetPiggyBankEarnedPopupShown() { canShowEarnedPopup = false; }
  bool CanPiggyBankPopupBeShown();
  void TryBuyPiggyBankRequest() { SendPiggyBankBuyRequest(); }
  void OnPiggyBankStatusReceived(std::optional<PiggyBankStatus> value);
  void InvokeOnStatusChanged() { OnPiggyBankStatusChangedAction.Invoke(); }
  void InvokeOnPiggyBankStatusUpdated(uint32_t prev, uint32_t next) { OnPiggyBankStatusUpdatedAction.Invoke(prev, next); }
  void OnLevelChanged(int32_t level);

  engine::Event<> OnPiggyBankStatusChangedAction;
  engine::Event<uint32_t, uint32_t> OnPiggyBankStatusUpdatedAction;

  // 1, 2, 3, 5, 8, 13, ...: the days after completion on which the popup may come back.
  static bool IsPopupDay(int32_t days);

 protected:
  virtual bool IsFeatureUnlocked() = 0;
  virtual bool IsPiggyBankProductOwned() = 0;
  virtual void SetPiggyBankPopupShown() = 0;
  virtual void SendPiggyBankStatusRequest() = 0;
  virtual void SendPiggyBankBuyRequest() = 0;
  virtual void InitializePiggyBankDataHolder() = 0;
  virtual void InitializePiggyBankPointsDataHolder() = 0;
  virtual std::string GetCompletedDataFromPersistence() = 0;
  virtual std::string GetShowedDataFromPersistence() = 0;

  std::optional<PiggyBankStatus> status;
  std::unique_ptr<PiggyBankDataHolder> piggyBankDataHolder;
  std::unique_ptr<PiggyBankPointsDataHolder> piggyBankPointsDataHolder;
  int32_t minLevelForFeature = 3;
  bool isJustCompleted = false;
  bool canShowEarnedPopup = false;
};

}  // namespace PiggyBank
