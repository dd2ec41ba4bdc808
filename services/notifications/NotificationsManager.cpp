#include "services/notifications/NotificationsManager.h"

#include <algorithm>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "services/notifications/Notification.h"

ENGINE_REGISTER_TYPE(ReroraNotification::NotificationsManager, engine::Behaviour);

namespace ReroraNotification {

namespace {
constexpr int32_t kImmediatePriority = 4;
}

void NotificationsManager::EnqueueNotification(std::shared_ptr<NotificationData> notice) {
  if (notice == nullptr) {
    engine::Debug::LogWarning("[NotificationsManager] an empty notice was queued; ignored");
    return;
  }
  if (notice->priority > kImmediatePriority) {
    queue_.insert(queue_.begin(), std::move(notice));
    if (showing_ && showing_->priority <= kImmediatePriority && ViewFor(queue_.front()->Type()) != nullptr) PushAside();
  } else {
    queue_.push_back(std::move(notice));
  }
}

// The shown one waits again right after the urgent one.
void NotificationsManager::PushAside() {
  if (Notification* view = showingView_.get()) {
    if (engine::GameObject* content = view->Content()) content->SetActive(false);
  }
  queue_.insert(queue_.begin() + 1, std::move(showing_));
  showing_.reset();
  showingView_.Reset();
}

// Views created before the queue register here instead.
void NotificationsManager::Awake() {
  Manager<NotificationsManager>::Awake();
  for (Notification* view : engine::FindObjectsOfType<Notification>()) Register(view);
}

void NotificationsManager::Register(Notification* view) {
  if (view == nullptr) return;
  if (std::none_of(views_.begin(), views_.end(), [&](const auto& v) { return v.get() == view; })) views_.emplace_back(view);
}

void NotificationsManager::Unregister(Notification* view) {
  views_.erase(std::remove_if(views_.begin(), views_.end(), [&](const auto& v) { return v.get() == nullptr || v.get() == view; }),
               views_.end());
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

void NotificationsManager::OnNotificationEnded(Notification* view) {
  if (view == nullptr || showingView_.get() != view) return;
  showing_.reset();
  showingView_.Reset();
}

void NotificationsManager::RemoveNotificationsOfType(NotificationType type) {
  std::erase_if(queue_, [type](const std::shared_ptr<NotificationData>& n) { return n->Type() == type; });
  if (!showing_ || showing_->Type() != type) return;
  if (Notification* view = showingView_.get()) {
    if (engine::GameObject* content = view->Content()) content->SetActive(false);
  }
  showing_.reset();
  showingView_.Reset();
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

void NotificationsManager::Update() {
  // A view destroyed while showing frees the queue.
  if (showing_ && showingView_.get() == nullptr) showing_.reset();
  if (showing_ || queue_.empty()) return;
  if (canShow && !canShow()) return;
  ShowNext();
}

void NotificationsManager::ShowNext() {
  // Notices whose type has no view wait; the first one that has a view shows.
  for (auto it = queue_.begin(); it != queue_.end(); ++it) {
    Notification* view = ViewFor((*it)->Type());
    if (view == nullptr) continue;
    showing_ = *it;
    showingView_ = view;
    queue_.erase(it);
    if (engine::GameObject* content = view->Content()) content->SetActive(true);
    view->OnShow(showing_);
    return;
  }
}

}  // namespace ReroraNotification
