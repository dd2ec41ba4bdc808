#include "social/friends/UIGiftRequestItem.h"

#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Messages.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "presentation/audio/GameAudioManager.h"
#include "social/pages/UIPlayWithFriendsInboxSection.h"
#include "social/pages/UIPlayWithFriendsPage.h"
#include "ui/shell/LocalizedText.h"

ENGINE_REGISTER_TYPE(UIGiftRequestItem, engine::MonoBehaviour);

void UIGiftRequestItem::Fields(engine::FieldVisitor& v) {
  v.Field("tfName", tfName);
  v.Field("tfAmount", tfAmount);
  v.Field("tfAcceptLabel", tfAcceptLabel);
  v.Field("btAccept", btAccept);
}

const engine::MessageTable& UIGiftRequestItem::Messages() const {
  static const engine::MessageTable table(
      engine::MonoBehaviour::Messages(), {engine::Message("Signal_OnAcceptRelease", &UIGiftRequestItem::Signal_OnAcceptRelease)});
  return table;
}

void UIGiftRequestItem::Setup(const UIGiftData& data) {
  uiGiftData = data;
  successCalls_ = 0;
  exitRunning = false;
  if (tfName) {
    // The sender chose the name: never markup.
    tfName->SetSupportRichText(false);
    tfName->SetText(data.giftData.CoreDetails.DisplayName);
  }
  if (tfAmount) tfAmount->SetText(data.BringsCoins() ? std::to_string(data.giftData.Amount) : std::string());
  if (tfAcceptLabel) {
    const char* key = "gifting_accept";
    if (data.giftType == UIGiftData::GiftType::GIFT_TO_ACCEPT_AND_RETURN) key = "gifting_accept_and_return";
    if (data.giftType == UIGiftData::GiftType::GIFT_TO_SEND) key = "gifting_send";
    tfAcceptLabel->SetText(UIDynamic::LocalizedText(key));
  }
  SetButtonsEnabled(true);
}

void UIGiftRequestItem::SetButtonsEnabled(bool on) {
  if (btAccept) btAccept->SetInteractable(on);
}

bool UIGiftRequestItem::ButtonsEnabled() const { return btAccept && btAccept->interactable(); }

void UIGiftRequestItem::Signal_OnAcceptRelease() {
  if (!ButtonsEnabled()) return;
  UIPlayWithFriendsPage* page = GetComponentInParent<UIPlayWithFriendsPage>(true);
  if (page != nullptr && page->OnAcceptGift(uiGiftData)) SetButtonsEnabled(false);
}

void UIGiftRequestItem::OnRequestSuccess() {
  ++successCalls_;
  const bool sentFirst = uiGiftData.giftData.IsSuggestedGift ||
                         (uiGiftData.giftType == UIGiftData::GiftType::GIFT_TO_ACCEPT_AND_RETURN && successCalls_ == 1);
  if (tfAcceptLabel) tfAcceptLabel->SetText(UIDynamic::LocalizedText(sentFirst ? "friends_button_sent" : "gifting_accepted"));
}

void UIGiftRequestItem::StartExitAnim() {
  if (exitRunning) return;
  exitRunning = true;
  if (GameAudioManager* audio = GameAudioManager::Instance()) audio->PlaySound("menu_player_move", 1.0f, false);
  StartRoutine(ExitRoutine(this));
}

engine::Routine UIGiftRequestItem::ExitRoutine(engine::Ref<UIGiftRequestItem> self) {
  co_await engine::WaitForSeconds{kExitSeconds};
  if (!self) co_return;
  self->exitRunning = false;
  if (UIPlayWithFriendsInboxSection* section = self->GetComponentInParent<UIPlayWithFriendsInboxSection>(true))
    section->OnGiftRequestItemAnimEnded(self.get());
}
