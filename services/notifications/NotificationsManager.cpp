#include "services/notifications/NotificationsManager.h"

#include "engine/Debug.h"
#include "engine/TypeRegistry.h"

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
  } else {
    queue_.push_back(std::move(notice));
  }
}

}  // namespace ReroraNotification
