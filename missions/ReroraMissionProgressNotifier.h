#pragma once
// Turns confirmed mission progress into notices. During a match they wait,
// one per mission, and go to the notice queue once the game is back in the
// menus.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/Hook.h"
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
  struct Hooks {
    FK_HOOKS_OF("ReroraMissionProgressNotifier::Hooks", Quillon::Core::Area::kMissions);
    // A page that shows notices while a match counts as running: the trick-shot
    // entry coming up after its game, or the lucky-shot entry.
    FK_STATIC_HOOK(inExceptElement, bool());
  };
  bool IsInExceptElement() const { return Hooks::inExceptElement && Hooks::inExceptElement(); }
  // Back in the menus: the held notices go to the queue.
  void OnIsOffGame();

  std::vector<std::shared_ptr<ReroraNotification::DailyMissionNotifData>> waitingForOffgameNotifications;

 private:
  RYMissions::MissionsManager& manager_;
  engine::EventToken token_ = 0;
};
