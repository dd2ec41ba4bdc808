#pragma once
// Turns confirmed mission progress into notices. During a match they wait,
// one per mission, and go to the notice queue once the game is back in the
// menus.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "missions/MissionsManager.h"
#include "services/notifications/NotificationsManager.h"

namespace ReroraNotification {

// A mission whose confirmed progress went from prevProgress to currProgress.
struct DailyMissionNotifData : NotificationData {
  DailyMissionNotifData(std::shared_ptr<RYMissions::Mission> mission_, uint32_t previous, uint32_t current,
                        int32_t priority_, float timeout_)
      : mission(std::move(mission_)), prevProgress(previous), currProgress(current) {
    priority = priority_;
    timeout = timeout_;
  }
  NotificationType Type() const override { return NotificationType::DailyMission; }
  std::shared_ptr<RYMissions::Mission> mission;
  uint32_t prevProgress = 0;
  uint32_t currProgress = 0;
};

}  // namespace ReroraNotification

class ReroraMissionProgressNotifier : public RYMissions::IMissionProgressNotifier {
 public:
  explicit ReroraMissionProgressNotifier(RYMissions::MissionsManager& manager) : manager_(manager) {}
  ~ReroraMissionProgressNotifier() override;

  void Subscribe() override;
  virtual void OnMissionProgressChanged(RYMissions::Mission& mission, uint32_t previous, uint32_t next);
  virtual void OnNotificationShown(const std::string&) {}
  void TryEnqueueNotification(const std::shared_ptr<ReroraNotification::DailyMissionNotifData>& notice);
  // The trick-shot and lucky-shot entries show notices over their own pages; neither shows one here.
  bool IsInExceptElement() const { return false; }
  // Back in the menus: the held notices go to the queue.
  void OnIsOffGame();

  std::vector<std::shared_ptr<ReroraNotification::DailyMissionNotifData>> waitingForOffgameNotifications;

 private:
  RYMissions::MissionsManager& manager_;
  engine::EventToken token_ = 0;
};
