#pragma once
// The banner of a special event's notice: its title and text by localisation
// id over the event's picture. It stays 3.5 s (or the time it is given), then
// leaves in 0.6 s; a tap or the back key sends it off early.

#include <memory>
#include <optional>
#include <string>

#include "engine/Ref.h"
#include "services/notifications/Notification.h"

namespace engine {
class Animation;
class Sprite;
namespace ui {
class Image;
class RectTransform;
}  // namespace ui
}  // namespace engine
class LocalizedText;

class UISpecialEventNotice : public ReroraNotification::Notification {
 public:
  static constexpr float kShowSeconds = 3.5f;
  static constexpr float kCloseSeconds = 0.6f;

  engine::Ref<LocalizedText> titleText, descText;
  engine::Ref<engine::ui::Image> eventImage;
  engine::Ref<engine::Animation> Anim;
  // The banner shown while the notice is up; the view's own object when unset.
  engine::Ref<engine::ui::RectTransform> ContentRectTransform;
  std::optional<std::string> titleId, descId;
  std::shared_ptr<engine::Sprite> texture;

  ReroraNotification::NotificationType Type() const override {
    return ReroraNotification::NotificationType::SpecialEvent;
  }
  engine::GameObject* Content() override;
  void Fields(engine::FieldVisitor& v) override;
  const engine::MessageTable& Messages() const override;
  void OnShow(std::shared_ptr<ReroraNotification::NotificationData> data) override;
  void Update() override;
  void Close() override;
  void Signal_OnDismissRelease();
  void OnBackButtonAction() { Signal_OnDismissRelease(); }

 private:
  bool showing_ = false;
};
