#pragma once
// Running boosts: owned boost products are spent on the game server, which
// runs them; this keeps each running kind's remaining time, tells the views
// when a kind starts or ends, and answers what a boost product is.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/OrderedMap.h"
#include "core/Manager.h"
#include "engine/Event.h"

// Named only by reference here: the generated header stays with the sources.
namespace google::protobuf {
template <typename T>
class RepeatedPtrField;
}
namespace protocol {
class boost;
class booster_response;
class booster_update;
class user_timed_bag;
}  // namespace protocol

class BoostsHandler : public Manager<BoostsHandler> {
 public:
  enum class Boosts : int32_t { BagAcceleration = 0, SeasonBoost = 1 };

  struct BoostData {
    // The server's name of the kind: "bag_boost" or "season_boost".
    std::string Type;
    float Duration = 0;
  };

  static constexpr const char* SHEET_CONFIGURATION = "boosts";
  static constexpr const char* kBagBoost = "bag_boost";
  static constexpr const char* kSeasonBoost = "season_boost";

  engine::Event<Boosts> OnBoostStart;
  engine::Event<Boosts> OnBoostEnds;

  static BoostsHandler* Instance() { return Get(); }

  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void OnConfigFileReady();
  void OnSessionStateReceived(const std::vector<protocol::boost>& data);
  void OnBoostResponseReceived(const protocol::booster_response& data);
  void OnBoostUpdateReceived(const protocol::booster_update& data);
  void SetActiveBoosts(const std::vector<protocol::boost>& allBoosts);
  void ClearBoosts() { currentBoosts.clear(); }
  void AddBoost(Boosts boostType, float time);
  void RemoveBoost(Boosts boostType) { currentBoosts.erase(static_cast<int32_t>(boostType)); }
  void ConsumeBoost(int32_t productID);
  void CheckBoosts();

  bool HasBoostActive(Boosts ofType) const { return currentBoosts.count(static_cast<int32_t>(ofType)) > 0; }
  float GetBoostRemainingTime(Boosts ofType) const;
  float GetDuration(const std::string& type) const;
  bool ProductIsBoost(int32_t productID) const { return boostsHandlerById.Contains(productID); }
  std::optional<std::string> GetBoostNameFromID(int32_t productID) const;

  const OrderedMap<int32_t, BoostData>& Products() const { return boostsHandlerById; }

 private:
  void RebuildTimedBags(const google::protobuf::RepeatedPtrField<protocol::user_timed_bag>& list);

  OrderedMap<int32_t, BoostData> boostsHandlerById;
  std::map<int32_t, float> currentBoosts;
  const std::vector<Boosts> toCheck = {Boosts::BagAcceleration, Boosts::SeasonBoost};
  bool subscribed_ = false;
};
