/*
 * Offers one class per economy event, each with a Send for the game and a Build that returns the
 * record unsent. Send builds and queues only when AnalyticsOn answers yes, so a disabled run does
 * no building and reads no balance. Since the classes hold no state, the calls need no set order
 * and each record stands on its own.
 */
#pragma once
// The economy events: rewarded-video offers, free coins granted and the
// piggy bank's progress and claims.

#include <cstdint>
#include <string>

#include "analytics/builders/EventsSwitch.h"
#include "analytics/events/HalvardCustom.h"
#include "analytics/events/ReroraAnalyticsEvents.h"

namespace Services::Analytics::Events {

class VideoAdsEvent {
 public:
  // video_ads_response::placement_id.
  enum class Placement : int32_t {
    // Raw ids are cast to this enum, so the numbers are fixed: renumbering would report a
    // placement under another's name.
    progressiveReward = 1,
    openTimedBag = 2,
    // Has no case in GetPlacementForHalvard, so 3 is reported as "unknown", just like an id
    // outside the list.
    Unknown = 3,
    Cupevent = 4,
    bagcommoncard = 5,
    timedBagReduceTime = 6
  };
  // The progressive step is the hub's, sent only for the progressive placement.
  static void Send(int32_t placement, const std::string& action, const std::string& result, int32_t progressiveStep) {
    if (AnalyticsOn()) Build(placement, action, result, progressiveStep).Queue();
  }
  // Pass the step for any placement; Build uses it for id 1 and ignores it otherwise.
  static Quillon::HalvardCustom::VideoAds Build(int32_t placement, const std::string& action, const std::string& result,
                                               int32_t progressiveStep);
  // The names are written out by hand and need not match the enumerators: Cupevent becomes
  // "cupevent". A new placement needs a case there as well, or it is reported as "unknown".
  static std::string GetPlacementForHalvard(int32_t placement);
};

// One step of the free-coins funnel.
class FreeCoinsEvent {
 public:
  // Step and origin are both strings, so swapping them compiles and mislabels the funnel.
  static void Send(const std::string& step, const std::string& origin, int32_t rewardAmount) {
    if (AnalyticsOn()) Build(step, origin, rewardAmount).Queue();
  }
  static Quillon::HalvardCustom::FreeCoins Build(const std::string& step, const std::string& origin,
                                                int32_t rewardAmount);
};

// The amount comes first here but last in FreeCoinsEvent.
class FreeCoinsCollectedEvent {
 public:
  static void Send(int32_t coinsAmount, const std::string& placement) {
    if (AnalyticsOn()) Build(coinsAmount, placement).Queue();
  }
  static Quillon::HalvardCustom::FreeCoinsCollected Build(int32_t coinsAmount, const std::string& placement);
};

// The level is sent as given, with no range check.
class PiggyBankFillEvent {
 public:
  static void Send(int32_t piggyBankLevel) {
    if (AnalyticsOn()) Build(piggyBankLevel).Queue();
  }
  static Quillon::HalvardCustom::PiggyBankFill Build(int32_t piggyBankLevel);
};

// Unlike the fill and show events, this one also says where it happened.
class PiggyBankOpenEvent {
 public:
  static void Send(int32_t piggyBankLevel, const std::string& placement) {
    if (AnalyticsOn()) Build(piggyBankLevel, placement).Queue();
  }
  static Quillon::HalvardCustom::PiggyBankOpen Build(int32_t piggyBankLevel, const std::string& placement);
};

// Carries the same single value as the fill event but in a record type of its own, so the two are
// not interchangeable.
class PiggyBankShowEvent {
 public:
  static void Send(int32_t piggyBankLevel) {
    if (AnalyticsOn()) Build(piggyBankLevel).Queue();
  }
  static Quillon::HalvardCustom::PiggyBankShow Build(int32_t piggyBankLevel);
};

// The record's isHardCurrency flag decides the currency word; the amount is sent without a sign or
// range check.
class UpgradeEvent {
 public:
  static void Send(const ReroraAnalytics::EventsData::UpgradeData& data) {
    if (AnalyticsOn()) Build(data).Queue();
  }
  static Quillon::HalvardCustom::Upgrade Build(const ReroraAnalytics::EventsData::UpgradeData& data);
};

// A prize-wheel spin; a skipped one reports no prize whatever the record holds.
class SpinWinEvent {
 public:
  static void Send(const ReroraAnalytics::EventsData::SpinWinData& spinwin) {
    if (AnalyticsOn()) Build(spinwin).Queue();
  }
  // Type, placement and both counters are filled for skipped spins as well; only the prize fields
  // are blanked.
  static Quillon::HalvardCustom::SpinWin Build(const ReroraAnalytics::EventsData::SpinWinData& spinwin);
};

// An opened bag; the collector calls the common bag "standard".
class SportBagsEvent {
 public:
  static void Send(const ReroraAnalytics::EventsData::SportBagData& data) {
    if (AnalyticsOn()) Build(data).Queue();
  }
  // The item ids come from the record's GetItemIds and are sent as a list inside a list.
  static Quillon::HalvardCustom::SportBags Build(const ReroraAnalytics::EventsData::SportBagData& data);
};

// The purchase event's id is taken as a number but sent as text, and the placement as a fixed
// word.
class VipPassPurchaseEvent {
 public:
  static void Send(const std::string& productId, uint64_t inAppPurchaseEventId,
                   ReroraAnalyticsEvents::VipPassPlacement vipPassPurchasePlacement) {
    if (AnalyticsOn()) Build(productId, inAppPurchaseEventId, vipPassPurchasePlacement).Queue();
  }
  static Quillon::HalvardCustom::VipPassPurchase Build(const std::string& productId, uint64_t inAppPurchaseEventId,
                                                      ReroraAnalyticsEvents::VipPassPlacement vipPassPurchasePlacement);
  // The empty text for Undefined and any value outside the list.
  static std::string GetVipPassPlacementString(ReroraAnalyticsEvents::VipPassPlacement placement);
};

}  // namespace Services::Analytics::Events
