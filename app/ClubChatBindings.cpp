// The club chat bound to the player's test groups and the footer's club
// badge (a sent sticker's analytics are bound with the social ones). The chat's websocket is its own
// (WSChatConnection); it trusts the CA the game server connection trusts.
// The club page's unread badge reads the chat manager, and its chat tab is
// the chat tab template made on the page's chat tab object.

#include <memory>
#include <string>
#include <vector>

#include "app/OnlineMatchBindings.h"
#include "app/Subsystems.h"
#include "clubs/CorvellClubChatManager.h"
#include "clubs/chat/BaseData.h"
#include "clubs/chat/UIClubChatTab.h"
#include "clubs/pages/ClubPagesHooks.h"
#include "clubs/pages/UIClubPage.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Template.h"
#include "engine/ui/RectTransform.h"
#include "config/ReroraABTests.h"
#include "engine/Debug.h"
#include "lobby/FooterManager.h"

namespace freekick::app {

namespace {

CorvellClubChatManager* Chat() { return CorvellClubChatManager::Instance(); }

void BindUnreadBadge() {
  ClubPagesHooks& page = ClubPagesHooks::Get();
  page.chatEnabled = [] { return Chat() != nullptr && Chat()->ChatEnabled(); };
  page.chatAvailable = [] { return Chat() != nullptr && Chat()->ChatAvailable(); };
  page.unreadChatMessages = [] { return Chat() != nullptr ? Chat()->unreadChatMessages : 0; };
  page.chatHistoryLoaded = [] { return Chat() != nullptr && Chat()->chatHistoryLoaded; };
  page.unreadChatMessageText = [](int32_t count) {
    return Chat() != nullptr ? Chat()->GetUnreadChatMessageString(count) : std::to_string(count);
  };
  page.setUnreadMessageCount = [](int32_t count) {
    if (CorvellClubChatManager* chat = Chat()) chat->SetUnreadMessageCount(count);
  };
}

// The page follows the chat manager's four events while it lives.
void FollowChatEvents(UIClubPage& page, UIClubChatTab& tab) {
  CorvellClubChatManager* chat = Chat();
  if (chat == nullptr) return;
  engine::Ref<UIClubPage> self(&page);
  const engine::EventToken message = chat->OnNewMessage.Subscribe([self](const std::shared_ptr<IListItemData>& item) {
    const auto* record = dynamic_cast<const BaseData*>(item.get());
    if (self && record != nullptr) self->OnNewMessage(record->MessageId);
  });
  const engine::EventToken history = chat->OnChatHistoryRecieved.Subscribe([self] {
    if (self) self->UpdateUnreadMessagesAfterJoin();
  });
  const engine::EventToken unread = chat->OnUnreadMessageCountChanged.Subscribe([self] {
    if (self) self->SetUnreadMessages();
  });
  const engine::EventToken cleared = chat->OnChatMessagesCleared.Subscribe([self] {
    if (self) self->RemoveUnreadMessagesAfterLeave();
  });
  tab.AddTeardown([message, history, unread, cleared] {
    CorvellClubChatManager* chat = Chat();
    if (chat == nullptr) return;
    chat->OnNewMessage.Unsubscribe(message);
    chat->OnChatHistoryRecieved.Unsubscribe(history);
    chat->OnUnreadMessageCountChanged.Unsubscribe(unread);
    chat->OnChatMessagesCleared.Unsubscribe(cleared);
  });
}

UITab* MakeChatTab(engine::GameObject& holder) {
  const std::shared_ptr<engine::Template> original = engine::Template::Load("UIClubChatTab");
  engine::GameObject* made = original != nullptr ? engine::Instantiate(original, &holder) : nullptr;
  if (made == nullptr) return nullptr;
  auto* tab = made->GetComponent<UIClubChatTab>();
  if (tab == nullptr) {
    engine::Debug::LogError("club chat: the chat tab template has no UIClubChatTab");
    engine::Object::Destroy(made);
    return nullptr;
  }
  // The holder stays up; the made tab shows and hides itself.
  holder.SetActive(true);
  tab->root = engine::ui::RectTransform::Of(made);
  if (UIClubPage* page = holder.GetComponentInParent<UIClubPage>(true)) {
    tab->pageRect = engine::ui::RectTransform::Of(page->gameObject());
    FollowChatEvents(*page, *tab);
  }
  return tab;
}

void BindChatTab() {
  ClubPagesHooks& page = ClubPagesHooks::Get();
  page.makeChatTab = MakeChatTab;
  page.chatStickerSectionOpen = [](UITab& tab) {
    const auto* chat = dynamic_cast<const UIClubChatTab*>(&tab);
    return chat != nullptr && chat->isStickerSectionOpen;
  };
  page.chatDropInputFocus = [](UITab& tab) {
    if (auto* chat = dynamic_cast<UIClubChatTab*>(&tab)) chat->DisableFocusOfInputField();
  };
}

}  // namespace

void BindClubChat(UnwiredList& /*waiting*/) {
  CorvellClubChatManager::Hooks& chat = CorvellClubChatManager::hooks();
  chat.chatEnabled = [] {
    const ReroraABTests* tests = ReroraABTests::Instance();
    return tests != nullptr && tests->IsInGroupsForAbTest(CorvellClubChatManager::CHAT_AB_TEST, {"A"});
  };
  chat.refreshFooterBadge = [] {
    if (FooterManager* footer = FooterManager::Instance()) footer->RefreshClubBadge();
  };
  BindUnreadBadge();
  BindChatTab();
}

}  // namespace freekick::app
