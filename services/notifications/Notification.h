#pragma once
// Base of a notice view: the queue hands it the notice to show, and the view
// says when it has ended so the queue can show the next one. A view registers
// itself with the queue when created, for the one notice type it shows.

#include <memory>
#include <string>

#include "engine/Behaviour.h"
#include "services/notifications/NotificationsManager.h"

namespace engine {
class Animation;
}

namespace ReroraNotification {

class Notification : public engine::MonoBehaviour {
 public:
  virtual NotificationType Type() const = 0;
  // Keeps the data; views show their banner on top.
  virtual void OnShow(std::shared_ptr<NotificationData> data) { notificationData = std::move(data); }
  // The notice ended: the queue shows the next one.
  void OnHide();
  virtual void OnChangeTimeOut(float seconds);
  // The banner object that is shown while a notice is up (the view's own object when unset).
  virtual engine::GameObject* Content() { return gameObject(); }

  void Awake() override;
  void OnDestroy() override;

  std::shared_ptr<NotificationData> notificationData;
  // Game-clock timers: the time on screen, then the exit; -1 when not running.
  float closeTimer = -1.0f;
  float timeout = 0.0f;
  float timeoutTimer = -1.0f;
  bool IsClosing() const { return closeTimer >= 0.0f; }

 protected:
  void StartTimeout(float seconds);
  // Starts the exit; false when it runs already.
  bool BeginClose();
  // Once per frame: closes when the time is up, and after the exit hides the banner and ends the notice.
  void StepTimers(float closeSeconds);
  // Plays the view's exit; called once the time is up.
  virtual void Close() = 0;
  // A notice this view cannot show: logged, the banner hidden, and the queue goes on with the next one.
  void Refuse(const std::string& why);
  // Plays a banner clip from its start; a missing animation or clip plays nothing.
  static void PlayClip(engine::Animation* animation, const std::string& clip);
};

}  // namespace ReroraNotification
