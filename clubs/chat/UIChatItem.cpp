/*
 * Fills the rows of the club chat list: messages from users and news lines. Each Setup runs the
 * base setup, casts the shared item to the data type it needs and stops if the cast fails. A
 * message row then passes its data to the content handler, the online circle and the unsent mark,
 * while a news row builds its text from user names. Both choose the enter animation by the item's
 * first-time flag.
 */
#include "clubs/chat/UIChatItem.h"

#include <string>
#include <vector>

#include "clubs/CorvellClubChatManager.h"
#include "clubs/CorvellClubManager.h"
#include "clubs/chat/BaseData.h"
#include "clubs/chat/ClubChatListAdapter.h"
#include "clubs/chat/UIChatItemContentHandler.h"
#include "clubs/chat/UIUserOnlineCircle.h"
#include "clubs/pages/ClubPageTexts.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Messages.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/Text.h"

ENGINE_REGISTER_TYPE(UIChatItem, UIBaseItem);
ENGINE_REGISTER_TYPE(UIChatItemSent, UIChatItem);
ENGINE_REGISTER_TYPE(UIChatItemReceive, UIChatItem);
ENGINE_REGISTER_TYPE(UIChatItemNews, UIBaseItem);
ENGINE_REGISTER_TYPE(UIChatItemDivider, UIBaseItem);

void UIChatItem::Setup(const std::shared_ptr<IListItemData>& item, int32_t idx) {
  UIBaseItem::Setup(item, idx);
  // The cast shares ownership with the list's item, so later calls such as a resend read the same
  // object; an item of another kind gives null.
  data = std::dynamic_pointer_cast<ChatData>(item);
  index = idx;
  if (!data) return;
  if (UIChatItemContentHandler* content = itemContentHandler.get()) {
    content->SetIsSameSender(data->isSameSender);
    content->SetSenderName(data->SenderId);
    content->SetDescription(data->MessageContent);
    content->SetSenderPic(data->SenderId);
  }
  messageId = data->MessageId;
  isShowingFirstTime = data->firstTimeShowingMessage;
  if (isShowingFirstTime) {
    ShowEnterAnim();
  } else {
    DoNotShowEnterAnim();
  }
  // Filling a row sets the circle without animation; other callers can ask for one through the
  // argument.
  UpdateOnlineStatus(false);
  if (unsentMark) unsentMark->SetActive(data->unsent);
}

void UIChatItem::Signal_OnResend() {
  // Requires a message still marked unsent, so a press on one already sent does nothing, not even
  // the click sound.
  if (!data || !data->unsent || !clubs_pages::InputAccepted()) return;
  clubs_pages::PlayClick();
  CorvellClubChatManager* chat = CorvellClubChatManager::Instance();
  if (chat != nullptr) chat->ResendUnsent(data);
  // Reads the flag again after the resend, so the mark follows whatever the chat manager left in
  // the shared data.
  if (unsentMark) unsentMark->SetActive(data->unsent);
}

void UIChatItem::UpdateOnlineStatus(bool playAnim) {
  UIUserOnlineCircle* circle = onlineCircle.get();
  if (circle == nullptr || !data) return;
  const CorvellClubChatManager* chat = CorvellClubChatManager::Instance();
  // With no chat manager the sender counts as offline.
  circle->Setup(chat != nullptr && chat->IsUserOnline(data->SenderId), playAnim);
}

void UIChatItem::SetAdapterReference(ClubChatListAdapter* adapter) { listAdapter = adapter; }

void UIChatItem::Fields(engine::FieldVisitor& v) {
  UIBaseItem::Fields(v);
  v.Field("itemContentHandler", itemContentHandler);
  v.Field("onlineCircle", onlineCircle);
  v.Field("unsentMark", unsentMark);
}

const engine::MessageTable& UIChatItem::Messages() const {
  // Built once, on the first call, and chained to the base table; the handler is found by its
  // string, so that must match the name used by whoever sends the message.
  static const engine::MessageTable table(UIBaseItem::Messages(),
                                          {engine::Message("Signal_OnResend", &UIChatItem::Signal_OnResend)});
  return table;
}

void UIChatItemNews::Setup(const std::shared_ptr<IListItemData>& item, int32_t idx) {
  UIBaseItem::Setup(item, idx);
  data = std::dynamic_pointer_cast<ChatNewsData>(item);
  if (!data) return;
  GenerateMessage();
  if (data->firstTimeShowingMessage) {
    ShowEnterAnim();
  } else {
    DoNotShowEnterAnim();
  }
}

void UIChatItemNews::GenerateMessage() {
  if (!data) return;
  const CorvellClubManager* clubs = CorvellClubManager::Get();
  std::vector<std::string> names;
  for (const std::string& id : data->names) {
    std::string known = clubs != nullptr ? clubs->GetUserDisplayName(id) : std::string();
    // Unknown users are left out, which shortens the list and serves as the signal for the test
    // below.
    if (!known.empty()) names.push_back(std::move(known));
  }
  std::string text;
  // One missing name is enough for the generic text: two ids with one known gives 1 < 2. The real
  // message is used only when all names are known, so their positions still match the
  // placeholders. An item with no ids also takes the real message, with nothing to fill in.
  if (names.size() < data->names.size()) {
    text = clubs_pages::Text(data->genericMessageLocalisationID);
  } else {
    text = FillNames(clubs_pages::Text(data->realMessageLocalisationID), names);
  }
  if (engine::ui::Text* label = message.get()) label->SetText(text);
}

std::string UIChatItemNews::FillNames(std::string text, const std::vector<std::string>& names) {
  for (size_t k = 0; k < names.size(); ++k) {
    // Placeholders count from 1 while names count from 0, so names[0] replaces "$1".
    const std::string placeholder = "$" + std::to_string(k + 1);
    const std::string shown = std::string("<color=") + kNameColour + ">" + clubs_pages::Shown(names[k]) + "</color>";
    // Replaces repeated placeholders too. The search resumes behind the inserted text, so a name
    // that itself contains "$1" is not expanded again in this pass, which would otherwise never
    // end.
    for (size_t at = text.find(placeholder); at != std::string::npos; at = text.find(placeholder, at + shown.size()))
      text.replace(at, placeholder.size(), shown);
  }
  return text;
}

void UIChatItemNews::Fields(engine::FieldVisitor& v) {
  UIBaseItem::Fields(v);
  v.Field("message", message);
}
