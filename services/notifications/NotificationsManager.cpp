/*
 * Keeps waiting notices sorted by priority and puts the last one on screen through a registered
 * view of its type. Enqueueing, the end of a notice and the frame update all lead to
 * ShowNextNotification, and a set showing_ holds it back. Views report back through
 * OnNotificationEnd, which may show the next notice before it returns, so callers must finish
 * their own changes first.
 */
#include "services/notifications/NotificationsManager.h"

#include <algorithm>
#include <string>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "services/notifications/Notification.h"

ENGINE_REGISTER_TYPE(ReroraNotification::NotificationsManager, engine::Behaviour);

namespace ReroraNotification {

void NotificationsManager::AddNotificationToQueue(std::shared_ptr<NotificationData> notice) {
  // Behind every queued notice of the same or a lower priority.
  const auto higher = std::find_if(queue_.begin(), queue_.end(), [&](const std::shared_ptr<NotificationData>& queued) {
    // The strict comparison places a new notice after its equals, nearer the end that shows first:
    // adding a 3 to 1, 3, 5 gives 1, 3, new 3, 5.
    return queued->priority > notice->priority;
  });
  queue_.insert(higher, std::move(notice));
}

void NotificationsManager::EnqueueNotification(std::shared_ptr<NotificationData> notice) {
  if (notice == nullptr) {
    engine::Debug::LogWarning("[NotificationsManager] an empty notice was queued; ignored");
    return;
  }
  // Read before the move, which leaves notice null.
  const int32_t priority = notice->priority;
  AddNotificationToQueue(std::move(notice));
  if (priority > kImmediatePriority && showing_) {
    // An urgent notice does not interrupt another: a 5 replaces a shown 4 but waits behind a shown
    // 5.
    if (showing_->priority > kImmediatePriority) return;
    // Pushed aside for good: the view's end shows the urgent one.
    if (Notification* view = showingView_.get()) {
      if (engine::GameObject* content = view->Content()) content->SetActive(false);
      // Both timers stop before OnHide, since the same view may take the urgent notice during that
      // call and start them anew.
      view->timeoutTimer = -1.0f;
      view->closeTimer = -1.0f;
      view->OnHide();
    } else {
      OnNotificationEnd(showing_);
    }
    return;
  }
  if (!showing_ && MayShow()) ShowNextNotification();
}

// Views created before the queue register here instead.
void NotificationsManager::Awake() {
  Manager<NotificationsManager>::Awake();
  for (Notification* view : engine::FindObjectsOfType<Notification>()) Register(view);
}

void NotificationsManager::Register(Notification* view) {
  if (view == nullptr) return;
  // A view can arrive twice, from its own Awake and from the scan in the queue's Awake; it is kept
  // once.
  if (std::none_of(views_.begin(), views_.end(), [&](const auto& v) { return v.get() == view; })) views_.emplace_back(view);
}

void NotificationsManager::Unregister(Notification* view) {
  views_.erase(std::remove_if(views_.begin(), views_.end(), [&](const auto& v) { return v.get() == nullptr || v.get() == view; }),
               views_.end());
  // Losing the showing view drops its notice without requeueing it; the next one waits for a later
  // Update or enqueue.
  if (showingView_.get() == view) {
    showing_.reset();
    showingView_.Reset();
  }
}

Notification* NotificationsManager::ViewFor(NotificationType type) const {
  for (const auto& view : views_)
    if (Notification* v = view.get(); v != nullptr && v->Type() == type) return v;
  return nullptr;
}

void NotificationsManager::OnNotificationEnd(const std::shared_ptr<NotificationData>& data) {
  // A late end from a notice already replaced must not close the current one. data may refer to
  // showing_ itself, so it is not read after the reset below.
  if (showing_ && data != showing_) return;
  showing_.reset();
  showingView_.Reset();
  if (MayShow()) ShowNextNotification();
}

void NotificationsManager::RemoveNotificationsOfType(NotificationType type) {
  // The queue is purged first, so ending the shown notice cannot bring up another of the same
  // type.
  std::erase_if(queue_, [type](const std::shared_ptr<NotificationData>& n) { return n->Type() == type; });
  if (!showing_ || showing_->Type() != type) return;
  if (Notification* view = showingView_.get()) {
    view->OnChangeTimeOut(0.0f);
  } else {
    OnNotificationEnd(showing_);
  }
}

void NotificationsManager::OnStateChanged() {
  if (!showing_) return;
  const NotificationType type = showing_->Type();
  if (type == NotificationType::FriendOnline && isOffgame && !isOffgame()) {
    RemoveNotificationsOfType(NotificationType::FriendOnline);
  } else if (type == NotificationType::FriendChallange && miniGameChallengeRunning && miniGameChallengeRunning()) {
    RemoveNotificationsOfType(NotificationType::FriendChallange);
  }
}

bool NotificationsManager::CanShowChallengeRequest(double receivedTimeMs, bool onlyOffgame, Reason& reason) const {
  reason = Reason::None;
  const double now = serverTimeMs ? serverTimeMs() : 0.0;
  // Exactly 60 seconds still passes: received at 1000 ms, a challenge is accepted at 61000 and
  // times out at 61001.
  if ((now - receivedTimeMs) / 1000.0 > kChallengeValidSeconds) {
    reason = Reason::Timeout;
    return false;
  }
  const bool offgame = !isOffgame || isOffgame();
  const bool luckyShot = !luckyShotManagerExists || luckyShotManagerExists();
  if ((!offgame && onlyOffgame) || !luckyShot || (miniGameChallengeRunning && miniGameChallengeRunning())) {
    reason = Reason::MissingConditions;
    return false;
  }
  return true;
}

bool NotificationsManager::CanShowFriendOnline(Reason& reason) const {
  reason = Reason::None;
  if (!isOffgame || isOffgame()) return true;
  reason = Reason::MissingConditions;
  return false;
}

void NotificationsManager::Update() {
  // A view destroyed while showing frees the queue.
  if (showing_ && showingView_.get() == nullptr) showing_.reset();
  if (showing_ || queue_.empty() || !MayShow()) return;
  ShowNextNotification();
}

void NotificationsManager::ShowNextNotification() {
  // Before the interface brings its views nothing can show: the notices wait.
  if (std::none_of(views_.begin(), views_.end(), [](const auto& v) { return v.get() != nullptr; })) return;
  // showing_ is tested again each round because a view may refuse its notice inside OnShow, and
  // that nested end may already have shown another.
  while (!queue_.empty() && !showing_) {
    std::shared_ptr<NotificationData> next = std::move(queue_.back());
    queue_.pop_back();
    Notification* view = ViewFor(next->Type());
    if (view == nullptr) {
      // Nothing could ever show it: dropped rather than blocking the queue.
      engine::Debug::LogWarning("[NotificationsManager] no view shows notices of type " +
                                std::to_string(static_cast<int32_t>(next->Type())) + "; the notice is dropped");
      continue;
    }
    for (const auto& other : views_) {
      Notification* v = other.get();
      if (v == nullptr || v == view) continue;
      if (engine::GameObject* content = v->Content()) content->SetActive(false);
    }
    // The notice is recorded and the banner activated before OnShow, so a refusal there matches
    // showing_ and its hiding of the banner is not undone.
    showing_ = std::move(next);
    showingView_ = view;
    if (engine::GameObject* content = view->Content()) content->SetActive(true);
    view->OnShow(showing_);
  }
}

}  // namespace ReroraNotification
