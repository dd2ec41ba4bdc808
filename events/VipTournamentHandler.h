#pragma once
// The VIP passes of special events: the pass records the configuration
// defines, whether the player holds one (owns its product), and the handle
// the latest event status carried for a pass purchase.

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "config/records/SpecialEventReward.h"
#include "config/records/VipPassData.h"

class VipTournamentHandler {
 public:
  using VipPassData = ::VipPassData;

  // A VIP reward of an event, and whether the player has reached it in the active event.
  class SpecialEventVipReward : public SpecialEventReward {
   public:
    SpecialEventVipReward(Type type_, std::string infoTextId_, bool canBeClaimed_, int32_t eventId_, int32_t quantity_,
                          int32_t id_)
        : SpecialEventReward(type_, std::move(infoTextId_), quantity_, id_),
          canBeClaimed(canBeClaimed_),
          eventId(eventId_) {}
    std::string ToString() const {
      return SpecialEventReward::ToString() + " can be claimed:" + (canBeClaimed ? "True" : "False");
    }
    bool canBeClaimed = false;
    int32_t eventId = 0;
  };

  // Reads the pass records from the configuration ("vipPassList").
  void Initialize();
  bool HasVipPass(const std::string& vipPassId) const;
  std::optional<VipPassData> GetVipPassData(const std::string& vipPassId) const;
  // The pass a store product sells; none when no pass is sold by it.
  std::optional<VipPassData> GetVipPassDataByPurchaseId(const std::string& purchaseId) const;

  // The events whose VIP animation the player has seen, kept in the user's store.
  static constexpr const char* ppVipAnimation = "_vip_animation_seen";
  bool HasSeenVipAnimationForEvent(int32_t eventId);
  void SetVipAnimationAsSeenForEvent(int32_t eventId);
  void ParseVipAnimationSeenFromPlayerPref();
  void SaveVipAnimationSeenToPlayerPref();

  // The handle of the latest event status, kept for the pass purchase.
  static inline std::string dHandle;
  static inline bool fromRewardPage = false;

 private:
  std::optional<std::map<std::string, VipPassData>> allVipPassData;
  // Loaded at first use.
  std::optional<std::set<int32_t>> eventWithAnimationSeen;
};
