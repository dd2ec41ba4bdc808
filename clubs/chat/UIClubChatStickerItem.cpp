/*
 * Runs one sticker button: it fetches the picture, sends the sticker on a tap and pauses the
 * button after a send. The chat manager's OnChatStickerSent event reaches the buttons that are
 * subscribed, and each dims itself, clears canInteract and starts its wait. When the wait ends,
 * EnableStickerInteraction accepts taps again and starts the fade back to white.
 */
#include "clubs/chat/UIClubChatStickerItem.h"

#include "clubs/CorvellClubChatManager.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Messages.h"
#include "engine/Time.h"
#include "engine/TypeRegistry.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

ENGINE_REGISTER_TYPE(UIClubChatStickerItem, engine::Component);

void UIClubChatStickerItem::Setup(int32_t id) {
  // Stored before the request, because OnStickerReady looks the picture up by this id and not by
  // the bundle's name.
  stickerId = id;
  if (StickersManager* stickers = StickersManager::Get()) {
    if (std::shared_ptr<engine::Sprite> picture = stickers->GetStickerFromID(id, this)) Show(picture);
  }
  EnableStickerInteraction();
}

void UIClubChatStickerItem::Show(const std::shared_ptr<engine::Sprite>& picture) {
  sprite = picture;
  if (engine::ui::Image* image = stickerImage.get()) image->SetSprite(picture);
}

void UIClubChatStickerItem::OnStickerReady(const std::string& bundleName) {
  StickersManager* stickers = StickersManager::Get();
  if (stickers == nullptr) return;
  if (std::shared_ptr<engine::Sprite> picture = stickers->GetStickerFromID(stickerId, nullptr)) Show(picture);
  stickers->DeregisterListener(bundleName, this);
}

void UIClubChatStickerItem::Signal_OnStickerPressed() {
  if (!canInteract) return;
  // The tap itself doesn't dim the button; that comes with the event, so a send that raises none
  // leaves the button usable.
  if (CorvellClubChatManager* chat = CorvellClubChatManager::Instance()) chat->TrySendSticker(stickerId);
}

void UIClubChatStickerItem::OnEnable() {
  // A token of 0 means not subscribed, which keeps a second OnEnable from subscribing twice.
  if (CorvellClubChatManager* chat = CorvellClubChatManager::Instance(); chat != nullptr && sentToken_ == 0)
    sentToken_ = chat->OnChatStickerSent.Subscribe([this] { OnChatStickerSent(); });
  // Put away during a wait, whose routine stopped with the object.
  if (!canInteract) EnableStickerInteraction();
}

void UIClubChatStickerItem::OnDisable() {
  // The callback holds a bare this, so the subscription must not outlive the button's enabled
  // time.
  if (CorvellClubChatManager* chat = CorvellClubChatManager::Instance(); chat != nullptr && sentToken_ != 0)
    chat->OnChatStickerSent.Unsubscribe(sentToken_);
  sentToken_ = 0;
}

void UIClubChatStickerItem::OnChatStickerSent() {
  // A fade still running would paint the paused button white again.
  StopRoutine(fade_);
  if (engine::ui::Image* image = stickerImage.get()) image->SetColor(disabledColor);
  canInteract = false;
  // Another send during a wait starts it afresh, so the button comes back one full wait after the
  // last sticker.
  StopRoutine(wait_);
  wait_ = StartRoutine(EnableAfter(CorvellClubChatManager::WaitTimeBetweenStickers));
}

engine::Routine UIClubChatStickerItem::EnableAfter(float seconds) {
  co_await engine::WaitForSeconds{seconds};
  EnableStickerInteraction();
}

void UIClubChatStickerItem::EnableStickerInteraction() {
  // canInteract is tested before it is set: only a paused button fades, so calling Setup on a
  // usable one starts no routine.
  if (!canInteract && gameObject()->activeInHierarchy()) fade_ = StartRoutine(LerpColor());
  canInteract = true;
}

// Blends by elapsed time. With the default 0.1 seconds and a dimmed alpha of 0.4, the alpha at
// 0.05 seconds is 0.7. An inTime of 0 skips the loop and its division.
engine::Routine UIClubChatStickerItem::LerpColor() {
  float t = 0.0f;
  while (t < inTime) {
    if (engine::ui::Image* image = stickerImage.get())
      image->SetColor(engine::Color::Lerp(disabledColor, engine::Color::white(), t / inTime));
    co_await engine::NextFrame{};
    t += engine::Time::deltaTime();
  }
  // The loop ends without drawing the full blend, so the exact white is set here.
  if (engine::ui::Image* image = stickerImage.get()) image->SetColor(engine::Color::white());
}

void UIClubChatStickerItem::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("stickerImage", stickerImage);
  v.Field("rectTransform", rectTransform);
  v.Field("disabledColor", disabledColor);
  v.Field("inTime", inTime);
}

const engine::MessageTable& UIClubChatStickerItem::Messages() const {
  static const engine::MessageTable table(
      engine::MonoBehaviour::Messages(),
      {engine::Message("Signal_OnStickerPressed", &UIClubChatStickerItem::Signal_OnStickerPressed),
       engine::Message("EnableStickerInteraction", &UIClubChatStickerItem::EnableStickerInteraction)});
  return table;
}
