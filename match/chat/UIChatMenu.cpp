/*
 * Runs the reward page's chat around one switch, ChatManager::LOCAL_CHAT_ENABLED. Setup prepares
 * the page, and the first OnChatShowClick builds the phrase balloons from the templates; every
 * later one only refreshes ids, labels and emoticons. ShowChat routes a message to the right
 * balloon: the opponent's passes the derision filter, the player's closes the menu. The scroll
 * limits and dots follow from the number of boxes built.
 */
#include "match/chat/UIChatMenu.h"

#include <algorithm>

#include "core/state/AppStateManager.h"
#include "engine/FieldVisitor.h"
#include "engine/Messages.h"
#include "engine/Template.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "match/chat/ChatManager.h"
#include "match/chat/UIChat.h"
#include "match/chat/UIChatBaloon.h"
#include "presentation/audio/GameAudioManager.h"
#include "ui/UIRoot.h"
#include "ui/shell/UIData.h"

ENGINE_REGISTER_TYPE(UIChatMenu, engine::Component);

namespace {

void Show(const engine::Ref<engine::GameObject>& go, bool on) {
  if (go) go->SetActive(on);
}

void PlaySound(const std::string& name) {
  if (GameAudioManager* audio = GameAudioManager::Instance()) audio->PlaySound(name, false);
}

bool PenaltyKicks() {
  const GameManager* game = GameManager::Instance();
  return game != nullptr && game->CurrentGameplay() == GameManager::GameplayTypes::Penaltykick;
}

// Returns null when the template or parent is missing, so callers must check. The copy is named
// before it is activated, because activation can run its OnEnable.
engine::GameObject* Copy(const engine::Ref<engine::GameObject>& original, engine::Transform* parent,
                         const std::string& name) {
  if (!original || parent == nullptr) return nullptr;
  engine::GameObject* copy = engine::Instantiate(*original, parent->gameObject());
  copy->SetName(name);
  copy->SetActive(true);
  return copy;
}

}  // namespace

void UIChatMenu::Start() {
  // Below a notch both balloons come down.
  if (!UIRoot::HasNotch()) return;
  for (const auto& chat : {playerChat, opponentChat}) {
    if (!chat) continue;
    if (auto* rect = dynamic_cast<engine::ui::RectTransform*>(chat->transform()))
      rect->SetAnchoredPosition(rect->anchoredPosition() - engine::Vector2{0, 40});
  }
}

void UIChatMenu::Setup(bool forceChatDisabled, engine::GameObject* page) {
  rewardPage = page;
  Show(chatRoot, ChatManager::LOCAL_CHAT_ENABLED);
  // With no hook bound the step counts as done, so chat is not held back.
  const bool tutorialDone = !Hooks::tutorialStepDone || Hooks::tutorialStepDone("OpenTimedBagsTutorial");
  if (ChatManager::LOCAL_CHAT_ENABLED && !forceChatDisabled && tutorialDone) {
    for (const auto& chat : {playerChat, opponentChat}) {
      if (!chat) continue;
      chat->gameObject()->SetActive(true);
      chat->Clear();
    }
    // Even with chat allowed the page opens with blank balloons only. The show button waits for
    // SetChatButtonActive.
    Show(menu, false);
    Show(showButton, false);
    return;
  }
  SetActiveChatElements(false);
}

engine::GameObject* UIChatMenu::NewBox() {
  // Counts up even if the copy fails, so box names start at chatBox_1 and the number follows the
  // phrases, not the objects made.
  ++boxCount;
  engine::GameObject* box = Copy(chatBoxTemplate, scrollerContent.get(), "chatBox_" + std::to_string(boxCount));
  if (box != nullptr) {
    if (auto* rect = dynamic_cast<engine::ui::RectTransform*>(box->transform()))
      rect->SetAnchoredPosition(engine::Vector2{0, 0});
    box->transform()->SetLocalScale(engine::Vector3{1, 1, 1});
  }
  return box;
}

// Runs once, from the first OnChatShowClick. It creates balloons without ids; the caller assigns
// them right after.
void UIChatMenu::BuildMenu() {
  const std::vector<std::string> phrases = ChatManager::GetPhrasesList(
      PenaltyKicks() ? ChatManager::ChatCategories::chat_fk : ChatManager::ChatCategories::chat_sr);
  engine::GameObject* box = NewBox();
  for (size_t i = 0; i < phrases.size(); ++i) {
    // A new box starts at every third phrase. Six phrases open boxes at i = 0 and i = 3, and only
    // the second brings a dot, so there is one dot fewer than boxes.
    if (i > 0 && i % kBalloonsPerBox == 0) {
      box = NewBox();
      Copy(dotTemplate, dotsParent.get(), "chatPoint_" + std::to_string(boxCount - 1));
    }
    engine::GameObject* balloon =
        Copy(balloonTemplate, box != nullptr ? box->transform() : nullptr, "ChatBalloon_" + std::to_string(i));
    if (balloon == nullptr) continue;
    if (auto* b = balloon->GetComponent<UIChatBaloon>()) {
      b->menu = this;
      balloons.emplace_back(b);
    }
  }
  // Two boxes or fewer leave nothing to scroll: 2 gives 0, while 5 would give 3. The dots are
  // hidden in the same case.
  scrollMaxIndex = std::max(0, boxCount - 2);
  scrollIndex = 0;
  if (dotsParent) dotsParent->gameObject()->SetActive(boxCount > 2);
  UpdateChatPoints(0);
  chatInitialized = true;
}

void UIChatMenu::OnChatShowClick() {
  if (!ChatManager::LOCAL_CHAT_ENABLED) return;
  if (auto* states = StateManagement::AppStateManager::Get()) states->ChangeMinorState("ChatOpen");
  PlaySound("click");
  if (!chatInitialized) BuildMenu();
  const std::vector<std::string> phrases = ChatManager::GetPhrasesList(
      PenaltyKicks() ? ChatManager::ChatCategories::chat_fk : ChatManager::ChatCategories::chat_sr);
  // Done on every opening, not just the first, so ids and labels follow the current gameplay. The
  // shorter of the two lists sets the end.
  for (size_t i = 0; i < balloons.size() && i < phrases.size(); ++i) {
    if (!balloons[i]) continue;
    // The ids follow the list: the kind's first phrase is 1 or 51.
    const int32_t first = PenaltyKicks() ? 1 : 51;
    // The third balloon (i = 2) gets 3 in penalty kicks and 53 otherwise.
    balloons[i]->ChatID = first + static_cast<int32_t>(i);
    balloons[i]->SetText();
  }
  const UIData* data = UIData::Get();
  // Emoticon names count from 1, so image 0 takes emoticon_1.
  for (size_t i = 0; i < emoticonImages.size(); ++i)
    if (emoticonImages[i] && data != nullptr)
      emoticonImages[i]->SetSprite(data->GetEmoticon("emoticon_" + std::to_string(i + 1)));
  // Switched off and on again, so that the entries' OnEnable runs even if the menu was already
  // open.
  Show(menu, false);
  Show(menu, true);
  Show(showButton, false);
}

void UIChatMenu::OnChatHideClick() {
  if (!ChatManager::LOCAL_CHAT_ENABLED) return;
  // Leaves the ChatOpen state that OnChatShowClick entered.
  if (auto* states = StateManagement::AppStateManager::Get()) states->Back(false, false, false);
  PlaySound("click");
  Show(menu, false);
  Show(showButton, true);
}

void UIChatMenu::ShowChat(GameManager::PlayerRole ePlayer, int32_t eChat) {
  if (!ChatManager::LOCAL_CHAT_ENABLED) return;
  if (ePlayer == GameManager::PlayerRole::Opponent) {
    PlaySound("baloon_rematch_yes");
    const ChatManager* chat = ChatManager::Get();
    // The filter returns -1 for a hidden message, and Chat then leaves the balloon as it is.
    // Without a manager the id goes through unfiltered.
    if (opponentChat) opponentChat->Chat(chat != nullptr ? chat->GetFilteredChatId(eChat) : eChat);
    if (Hooks::hideRematchBalloon) Hooks::hideRematchBalloon(true);
    return;
  }
  PlaySound("baloon_want_to_play");
  if (playerChat) playerChat->Chat(eChat);
  OnChatHideClick();
  if (Hooks::hideRematchBalloon) Hooks::hideRematchBalloon(false);
}

void UIChatMenu::SetChatButtonActive(bool active) { Show(showButton, ChatManager::LOCAL_CHAT_ENABLED && active); }

// Sets menu, button and both balloons alike and does not look at LOCAL_CHAT_ENABLED. Setup uses it
// to switch everything off.
void UIChatMenu::SetActiveChatElements(bool active) {
  Show(menu, active);
  Show(showButton, active);
  for (const auto& chat : {playerChat, opponentChat})
    if (chat) chat->gameObject()->SetActive(active);
}

void UIChatMenu::ClearPlayerChat() {
  if (playerChat) playerChat->Clear();
}

void UIChatMenu::ClearOpponentChat() {
  if (opponentChat) opponentChat->Clear();
}

// Works in two passes: first every active dot is set to off, then the one at idx is lit. An idx
// past the last dot leaves them all off.
void UIChatMenu::UpdateChatPoints(int32_t idx) {
  scrollIndex = idx;
  if (!dotsParent) return;
  for (int32_t i = 0; i < static_cast<int32_t>(dotsParent->childCount()); ++i) {
    engine::Transform* dot = dotsParent->GetChild(i);
    if (!dot->gameObject()->activeSelf()) continue;  // the inactive original
    if (engine::Transform* on = dot->Find("on")) on->gameObject()->SetActive(false);
    if (engine::Transform* off = dot->Find("off")) off->gameObject()->SetActive(true);
  }
  int32_t k = 0;
  for (int32_t i = 0; i < static_cast<int32_t>(dotsParent->childCount()); ++i) {
    engine::Transform* dot = dotsParent->GetChild(i);
    if (!dot->gameObject()->activeSelf()) continue;
    // k counts active dots only. If the inactive template is child 0, idx 0 lights child 1.
    if (k++ != idx) continue;
    if (engine::Transform* on = dot->Find("on")) on->gameObject()->SetActive(true);
    if (engine::Transform* off = dot->Find("off")) off->gameObject()->SetActive(false);
  }
}

// Only what the page data supplies is listed. The balloons and counters come from BuildMenu, and
// rewardPage from Setup.
void UIChatMenu::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("chatRoot", chatRoot);
  v.Field("chatBoxTemplate", chatBoxTemplate);
  v.Field("balloonTemplate", balloonTemplate);
  v.Field("dotTemplate", dotTemplate);
  v.Field("dotsParent", dotsParent);
  v.Field("scrollerContent", scrollerContent);
  v.Field("emoticonImages", emoticonImages);
  v.Field("playerChat", playerChat);
  v.Field("opponentChat", opponentChat);
  v.Field("menu", menu);
  v.Field("showButton", showButton);
}

const engine::MessageTable& UIChatMenu::Messages() const {
  static const engine::MessageTable table(engine::MonoBehaviour::Messages(),
                                          {engine::Message("OnChatShowClick", &UIChatMenu::OnChatShowClick),
                                           engine::Message("OnChatHideClick", &UIChatMenu::OnChatHideClick)});
  return table;
}
