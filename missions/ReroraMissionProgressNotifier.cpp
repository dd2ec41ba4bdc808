#include "missions/ReroraMissionProgressNotifier.h"

#include "config/ReroraABTests.h"
#include "controller/GameManager.h"

namespace {

// Below the invitation and achievement notices; the notice decides how long it stays.
constexpr int32_t kNoticePriority = 2;

bool OffGame() {
  const GameManager* game = GameManager::Instance();
  return game == nullptr || game->IsOffgame;
}

}  // namespace

ReroraMissionProgressNotifier::~ReroraMissionProgressNotifier() {
  if (token_ != 0) manager_.OnMissionsProgressChangedAction.Unsubscribe(token_);
}

void ReroraMissionProgressNotifier::Subscribe() {
  if (token_ != 0) return;
  token_ = manager_.OnMissionsProgressChangedAction.Subscribe(
      [this](RYMissions::Mission& mission, uint32_t previous, uint32_t next) {
        OnMissionProgressChanged(mission, previous, next);
      });
}

void ReroraMissionProgressNotifier::OnMissionProgressChanged(RYMissions::Mission& mission, uint32_t previous,
                                                             uint32_t next) {
  if (previous >= next) return;
  const ReroraABTests* tests = ReroraABTests::Instance();
  if (tests == nullptr || !tests->IsInGroupsForAbTest("daily_missions", {"A"})) return;
  // The notice keeps the mission alive even if a later status drops it.
  std::shared_ptr<RYMissions::Mission> shared;
  if (const auto* missions = manager_.GetMissions())
    for (const auto& m : *missions)
      if (m.get() == &mission) shared = m;
  if (!shared) return;
  TryEnqueueNotification(
      std::make_shared<ReroraNotification::DailyMissionNotifData>(shared, previous, next, kNoticePriority, -1.0f));
}

void ReroraMissionProgressNotifier::TryEnqueueNotification(
    const std::shared_ptr<ReroraNotification::DailyMissionNotifData>& notice) {
  if (OffGame() || IsInExceptElement()) {
    if (ReroraNotification::NotificationsManager* queue = ReroraNotification::NotificationsManager::Instance())
      queue->EnqueueNotification(notice);
    return;
  }
  for (const auto& held : waitingForOffgameNotifications) {
    if (held->mission->Id == notice->mission->Id) {
      // One notice shows the whole advance of the match.
      held->currProgress = notice->currProgress;
      return;
    }
  }
  waitingForOffgameNotifications.push_back(notice);
}

void ReroraMissionProgressNotifier::OnIsOffGame() {
  // Notices that still cannot go (a match runs again) stay held instead of being lost.
  std::vector<std::shared_ptr<ReroraNotification::DailyMissionNotifData>> held;
  held.swap(waitingForOffgameNotifications);
  for (const auto& notice : held) TryEnqueueNotification(notice);
}
