#pragma once
// Follows the player's journey through the running client and logs each step
// once, as "[journey] ...": the configuration, the sign-in, the connection's
// states, the session, the page reached, the connection screens. It only
// watches (after every frame, and the connection as it changes); it changes
// nothing.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "net/ClientState.h"
#include "net/IConnectionStateListener.h"

namespace ReroraNotification {
struct NotificationData;
}

namespace freekick::app {

class JourneyLog : public engine::MonoBehaviour, public IConnectionStateListener {
 public:
  static constexpr const char* kPrefix = "[journey] ";

  // The steps so far, oldest first, without the prefix.
  const std::vector<std::string>& Steps() const { return steps_; }
  bool Reached(const std::string& step) const;

  void Record(const std::string& step);

  void LateUpdate() override;
  void OnDestroy() override;
  // A frame can hold several states (connecting, then signing in); each is a step.
  void OnClientStateChanged(ClientState state) override;
  void OnConnectionAcquired() override {}
  void OnConnectionLost(bool /*requested*/) override {}
  // The last step: where the player was left.
  void OnApplicationQuit() override;

 private:
  bool configReady_ = false;
  bool signingIn_ = false;
  void ConnectionState(ClientState state);

  std::optional<ClientState> state_;
  bool sessionOpen_ = false;
  std::string page_;
  std::string networkError_;
  // The visible active event and its phase, as last logged.
  int32_t eventId_ = 0;
  int32_t eventPhase_ = 0;
  std::optional<std::string> waitPanel_;
  std::vector<std::string> steps_;

  // The missions' news: each status answer and each confirmed step.
  void WatchMissions();
  void UnwatchMissions();
  engine::Ref<engine::Object> missions_;
  uint64_t missionsStatusToken_ = 0;
  uint64_t missionsProgressToken_ = 0;
  uint64_t missionsClaimToken_ = 0;
  float missionsBaseTime_ = -1.0f;
  // Each achievement level the server confirms.
  void WatchAchievements();
  uint64_t achievementsToken_ = 0;
  // Each real-money purchase paid out after the server validated it.
  void WatchPurchases();
  uint64_t purchasesToken_ = 0;
  // The club chat's history and unread count.
  void WatchClubChat();
  engine::Ref<engine::Object> clubChat_;
  uint64_t clubChatToken_ = 0;
  // Held here, since a shown notice leaves the queue.
  std::vector<std::shared_ptr<ReroraNotification::NotificationData>> missionNoticesSeen_;
};

}  // namespace freekick::app
