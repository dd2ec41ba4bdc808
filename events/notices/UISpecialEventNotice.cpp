/*
 * Fills a banner from a queued special-event notice, plays its entrance and leaves the timing to
 * the base class. OnShow starts the time-out, Update steps the timers, and a tap or the back key
 * goes through Signal_OnDismissRelease to Close, which plays the exit clip. showing_ records
 * whether the last OnShow accepted its notice; taps are ignored when it did not.
 */
#include "events/notices/UISpecialEventNotice.h"

#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Messages.h"
#include "engine/TypeRegistry.h"
#include "engine/animation/Animation.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "persistence/LocalizedText.h"
#include "presentation/audio/GameAudioManager.h"

ENGINE_REGISTER_TYPE(UISpecialEventNotice, ReroraNotification::Notification);

namespace {

void Sound(const char* name) {
  if (GameAudioManager* audio = GameAudioManager::Instance()) audio->PlaySound(name, false);
}

}  // namespace

void UISpecialEventNotice::Fields(engine::FieldVisitor& v) {
  ReroraNotification::Notification::Fields(v);
  v.Field("titleText", titleText);
  v.Field("descText", descText);
  v.Field("eventImage", eventImage);
  v.Field("Anim", Anim);
  v.Field("ContentRectTransform", ContentRectTransform);
}

const engine::MessageTable& UISpecialEventNotice::Messages() const {
  static const engine::MessageTable table(
      ReroraNotification::Notification::Messages(),
      {engine::Message("Signal_OnDismissRelease", &UISpecialEventNotice::Signal_OnDismissRelease),
       engine::Message("OnBackButtonAction", &UISpecialEventNotice::OnBackButtonAction)});
  return table;
}

engine::GameObject* UISpecialEventNotice::Content() {
  return ContentRectTransform.get() != nullptr ? ContentRectTransform->gameObject() : gameObject();
}

void UISpecialEventNotice::OnShow(std::shared_ptr<ReroraNotification::NotificationData> data) {
  ReroraNotification::Notification::OnShow(data);
  const auto notice = std::dynamic_pointer_cast<ReroraNotification::SpecialEventNotifData>(data);
  // The cast gives null for a null notice as well. showing_ has to be cleared because an earlier
  // notice may have left it true, and a tap would then start an exit for a notice that was
  // refused.
  if (notice == nullptr) {
    // Another kind of notice cannot be shown here; the queue goes on with the next one.
    showing_ = false;
    Refuse("[UISpecialEventNotice] the notice holds no special event; it is skipped");
    return;
  }
  showing_ = true;
  titleId = notice->titleId;
  descId = notice->descId;
  texture = notice->texture;
  if (LocalizedText* title = titleText.get()) title->SetLocalizationId(titleId.value_or(""), true, true);
  if (LocalizedText* desc = descText.get()) desc->SetLocalizationId(descId.value_or(""), true, true);
  if (engine::ui::Image* image = eventImage.get()) image->SetSprite(texture);
  Sound("menu_panel");
  PlayClip(Anim.get(), "NotificationEnter@");
  StartTimeout(kShowSeconds);
}

void UISpecialEventNotice::Update() { StepTimers(kCloseSeconds); }

void UISpecialEventNotice::Close() {
  // BeginClose decides whether an exit starts, so the clip plays only for a close that it
  // accepted.
  if (BeginClose()) PlayClip(Anim.get(), "NotificationExit@");
}

void UISpecialEventNotice::Signal_OnDismissRelease() {
  // During the exit a second tap does nothing, not even the click sound.
  if (IsClosing() || !showing_) return;
  Sound("click");
  Close();
}
