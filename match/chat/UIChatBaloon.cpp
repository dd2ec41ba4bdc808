/*
 * Gives a menu entry its category and label, and passes a click on. OnEnable derives the category
 * from the id's name or, for phrases, from the current gameplay. A click sends the id through
 * ChatManager and then has the menu show it in the player's own balloon.
 */
#include "match/chat/UIChatBaloon.h"

#include "controller/GameManager.h"
#include "engine/FieldVisitor.h"
#include "engine/Messages.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/Text.h"
#include "match/chat/UIChatMenu.h"
#include "persistence/LocalizationManager.h"

ENGINE_REGISTER_TYPE(UIChatBaloon, engine::Component);

namespace {

bool PenaltyKicks() {
  const GameManager* game = GameManager::Instance();
  return game != nullptr && game->CurrentGameplay() == GameManager::GameplayTypes::Penaltykick;
}

}  // namespace

// A phrase balloon copied by the menu is first enabled while its id is still -1. It takes the
// phrase category here, SetText does nothing, and the menu sets the id and label afterwards.
void UIChatBaloon::OnEnable() {
  const std::optional<std::string> name = ChatManager::ChatIdName(ChatID);
  if (name && name->rfind("emoticon", 0) == 0) {
    ChatCategory = ChatManager::ChatCategories::emoticon;
    return;
  }
  ChatCategory = PenaltyKicks() ? ChatManager::ChatCategories::chat_fk : ChatManager::ChatCategories::chat_sr;
  SetText();
}

void UIChatBaloon::SetText() {
  const std::optional<std::string> name = ChatManager::ChatIdName(ChatID);
  if (!name || !text) return;
  const LocalizationManager* localization = LocalizationManager::Instance();
  text->SetText(localization != nullptr ? localization->GetLocaleString(*name) : *name);
}

void UIChatBaloon::OnBalloonClick() {
  if (ChatManager* chat = ChatManager::Instance()) chat->SendChat(ChatID, static_cast<int32_t>(ChatCategory));
  // ShowChat also closes the menu, so one click sends one phrase.
  if (menu) menu->ShowChat(GameManager::PlayerRole::Player, ChatID);
}

void UIChatBaloon::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("text", text);
  // The emoticons sit in the page with their ids; phrases get theirs from the menu.
  v.Field("ChatID", ChatID);
  v.Field("menu", menu);
}

const engine::MessageTable& UIChatBaloon::Messages() const {
  static const engine::MessageTable table(engine::MonoBehaviour::Messages(),
                                          {engine::Message("OnBalloonClick", &UIChatBaloon::OnBalloonClick)});
  return table;
}
