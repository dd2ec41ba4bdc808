#pragma once
// The player's A/B test groups as the game server assigns them each session,
// the bag price groups, and the previous session's groups (kept in the shared
// preferences for the What's New notice).

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/Manager.h"
#include "engine/Event.h"

class ReroraABTests : public Manager<ReroraABTests> {
 public:
  static constexpr const char* CONTROL_GROUP = "default";
  static constexpr const char* SEGMENT_AMOUNT = "segment_amount";
  static constexpr const char* OLD_AB_PP = "what_new_ab_test";

  // One abtest_registration of a session: (test_id, test_group).
  using Registration = std::pair<std::string, std::string>;

  static ReroraABTests* Instance() { return Get(); }

  engine::Event<> OnABTestDataReceived;

  static std::string ControlGroupName() { return CONTROL_GROUP; }
  bool ABTestDataReceived() const { return currentAbTests_.has_value(); }
  bool IsAbTestActive(const std::string& testId) const;
  std::string GetGroupForAbTest(const std::string& testId) const;
  bool IsInGroupsForAbTest(const std::string& testId, const std::vector<std::string>& groups) const;
  // A copy of the assignments in the order they first arrived.
  std::vector<Registration> GetCurrentAbTests() const;

  // Takes in a session's assignments. With no list, only empties them.
  void TreatABTestData(const std::optional<std::vector<Registration>>& abTestRegistrations);

  // The purchase segment taken from the "segment_amount" group ("mp15" gives
  // 15), 0 otherwise; the purchase facade reads it.
  int32_t Dlp() const { return dlp_; }

  void SetBagPriceGroup(const std::string& bagCategory, const std::string& bagsPriceGroup);
  void ResetBagPriceGroup();
  std::string GetGroupBagIncrementalPrices(const std::string& category) const;
  std::string GetGroupBagIncrementalPrices(int32_t productId) const;
  bool IsBagIncrementalPricesABTestActive() const;
  bool ArePromoBagsAvailable(const std::string& category) const;
  bool ArePromoBagsAvailable(int32_t productId) const;
  bool UseBagIncrementalPrices(const std::string& category) const;
  bool UseBagIncrementalPrices(int32_t productId) const;
  bool IsBagABTested(const std::string&) const { return false; }
  bool VideoAds_GetAreEnabled() const { return true; }
  bool UseTierSelectionModeDefault() const { return true; }
  // Whether the wheel shows the gold spin's price: the configuration's answer, false without one.
  bool ShowGoldSpinPrice() const;
  // The configuration's answers for the promotion pack; inactive and a day without a configuration.
  bool IsPromoActive(const std::string& packName) const;
  int32_t GetPromoDuration(const std::string& packName) const;
  void Log(const std::string&) const {}

  // The bag category of a bag product (3000..3005), empty for other ids.
  static std::string BagCategoryOf(int32_t productId);

 private:
  void SetDlp();
  const std::string* FindGroup(const std::string& testId) const;

  // Insertion-ordered: the What's New list follows the session's order.
  std::optional<std::vector<Registration>> currentAbTests_;
  std::optional<std::map<std::string, std::string>> bagsIncrementalPrice_;
  int32_t dlp_ = 0;
};
