/*
 * Runs a notice through two timers, time on screen and then exit, and reports its end to the
 * queue. StartTimeout starts the first; StepTimers calls Close once it runs out, advances the exit
 * that BeginClose started, and finally calls OnHide so the queue can move on.
 */
#include "services/notifications/Notification.h"

#include "core/TimeManager.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/animation/Animation.h"
#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(ReroraNotification::Notification, engine::Behaviour);

namespace ReroraNotification {

void Notification::Awake() {
  if (NotificationsManager* queue = NotificationsManager::Instance()) queue->Register(this);
}

void Notification::OnDestroy() {
  if (NotificationsManager* queue = NotificationsManager::Instance()) queue->Unregister(this);
}

void Notification::StartTimeout(float seconds) {
  timeout = seconds;
  timeoutTimer = TimeManager::time();
  closeTimer = -1.0f;
}

bool Notification::BeginClose() {
  if (IsClosing()) return false;
  closeTimer = 0.0f;
  return true;
}

void Notification::StepTimers(float closeSeconds) {
  // The timer is cleared before Close, so one timeout asks for the exit once. With a timeout of 3
  // started at 10, the first frame past 13 closes.
  if (timeoutTimer >= 0.0f && TimeManager::time() - timeoutTimer > timeout && !IsClosing()) {
    timeoutTimer = -1.0f;
    Close();
  }
  if (!IsClosing()) return;
  closeTimer += TimeManager::deltaTime();
  if (closeTimer < closeSeconds) return;
  // The reset and the hiding come before OnHide, which may show the next notice in this same view
  // before it returns; done afterwards they would undo that notice's state.
  closeTimer = -1.0f;
  if (engine::GameObject* banner = Content()) banner->SetActive(false);
  OnHide();
}

void Notification::OnChangeTimeOut(float seconds) {
  if (notificationData) notificationData->timeout = seconds;
  // The remaining time on screen; 0 closes at the next check.
  timeout = seconds;
  if (timeoutTimer < 0.0f && !IsClosing()) timeoutTimer = TimeManager::time();
}

void Notification::Refuse(const std::string& why) {
  engine::Debug::LogError(why);
  Content()->SetActive(false);
  OnHide();
}

void Notification::PlayClip(engine::Animation* animation, const std::string& clip) {
  if (animation != nullptr && animation->GetState(clip) != nullptr) {
    animation->Rewind(clip);
    animation->Play(clip);
  }
}

void Notification::OnHide() {
  if (NotificationsManager* queue = NotificationsManager::Instance()) queue->OnNotificationEnd(notificationData);
}

}  // namespace ReroraNotification
