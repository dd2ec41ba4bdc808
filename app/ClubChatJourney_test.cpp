// The club chat through the client's start-up: the player's club record from
// the loopback game server names a loopback chat room (TLS under the test CA),
// the client enters it with the club's token, reads the history, counts the
// unread lines from the last one seen, sends texts and stickers with their
// echoes, and tells a dead room by its unanswered pings.

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/JourneyLog.h"
#include "clubs/league/UIClubPrizePopup.h"
#include "clubs/CorvellClubChatManager.h"
#include "clubs/CorvellClubManager.h"
#include "clubs/CorvellClubServerModule.h"
#include "clubs/chat/BaseData.h"
#include "clubs/chat/ClubChatListAdapter.h"
#include "clubs/chat/UIChatItem.h"
#include "clubs/chat/UIClubChatStickerItem.h"
#include "core/state/AppStateManager.h"
#include "clubs/chat/UIClubChatStickerSectionDynamic.h"
#include "clubs/chat/UIClubChatStickerTab.h"
#include "clubs/chat/UIClubChatTab.h"
#include "clubs/chat/WSChatConnection.h"
#include "clubs/pages/UIClubPage.h"
#include "customization/stickers/StickersManager.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "lobby/FooterBar.h"
#include "persistence/PlayerPrefWrapper.h"
#include "protocol/club_chat.pb.h"
#include "testing/BundlePacker.h"
#include "testing/ClientFixture.h"
#include "testing/ClubChatRoom.h"
#include "testing/FeatureTrafficAnswers.h"
#include "testing/PageDriver.h"
#include "testing/UserInfoAnswer.h"
#include "ui/UIRoot.h"
#include "ui/shell/UIDynamicManager.h"
#include "ui/shell/UIManager.h"
#include "ui/widgets/KeyboardHeightReporter.h"

namespace club_chat_journey {

using freekick::testing::ClientFixture;
using freekick::testing::ClubChatRoom;
using freekick::testing::ClubChatRoomScript;
using freekick::testing::FeatureTrafficAnswers;
using freekick::testing::FeatureTrafficTable;

class ClubChatJourneyTest : public ClientFixture {
 protected:
  void SetUp() override {
    ClientFixture::SetUp();
    // The chat stickers' pictures, on the content host.
    freekick::testing::BundlePacker::PackCategory(ContentRoot() / "gfx-4", "Linux_Stickers",
                                                  freekick::testing::BundlePacker::PackagedCategory("Linux_Stickers"));
    ClubChatRoomScript script;
    script.token = "chat-secret-club-1";
    script.roomId = "room-club-1";
    for (uint64_t id = 1; id <= 10; ++id)
      script.history.push_back(ClubChatRoom::Dialog(id, id % 2 == 0 ? "u-alba" : "u-bruno", "line " + std::to_string(id)));
    room_ = std::make_unique<ClubChatRoom>(script, certificates_->Good());

    FeatureTrafficTable table = freekick::testing::SampleFeatureTraffic();
    table.clubs[0].members.push_back({"u-club", 1, "Clubber", "GB", 6000, 12});
    table.clubs[0].chatPort = room_->Port();
    answers_ = std::make_unique<FeatureTrafficAnswers>(table);
    answers_->SetFallbackPlayer("u-club");
    ReturningGuest("u-club", "club-token", 12, [](protocol::session_state& s) {
      s.set_club_id("club-1");
      s.set_user_level(12);
      JoinAbTest(s, "clubs", "A");
      JoinAbTest(s, "clubs_chat", "A");
    });
    peer_->SetResponder([this](const protocol::req& request, std::vector<protocol::req>& replies) {
      if (request.type() == protocol::req::UserInfoRequest)
        replies.push_back(freekick::testing::UserInfoAnswer(request.user_info_request_data(), 12));
      answers_->Answer(request, replies);
    });
  }
  void TearDown() override {
    ClientFixture::TearDown();
    room_.reset();
    freekick::testing::WaitForChatSocketsToClose();
  }

  // A member whose server switches the stickers on, in the room, on the chat tab with its sticker button.
  void OpenTheChatTabWithStickers(UIClubPage*& page, UIClubChatTab*& tab) {
    ReturningGuest("u-club", "club-token", 12, [](protocol::session_state& s) {
      s.set_club_id("club-1");
      s.set_user_level(12);
      s.set_server_props(R"({"stickers_enabled":true})");
      JoinAbTest(s, "clubs", "A");
      JoinAbTest(s, "clubs_chat", "A");
    }, [this](const protocol::req& request, std::vector<protocol::req>& replies) {
      answers_->Answer(request, replies);
      return false;
    });
    ASSERT_NE(InTheRoom(), nullptr);
    page = OpenTheChatTab();
    ASSERT_NE(page, nullptr);
    tab = dynamic_cast<UIClubChatTab*>(page->chatTab.get());
    ASSERT_NE(tab, nullptr);
  }
  // Signed in, with the club's history read.
  // The club page opened from the footer, on its chat tab; null when it does not come.
  UIClubPage* OpenTheChatTab() {
    FooterBar* footer = engine::FindObjectOfType<FooterBar>();
    if (footer == nullptr || !RunUntil([] { return UIRoot::InputsEnabled(); }, 600)) return nullptr;
    footer->Signal_OnFriendOrClubsButtonRelease();
    if (!RunUntil([] { return UIClubPage::Active() != nullptr; }, 600)) return nullptr;
    RunSeconds(3.0);
    UIClubPage* page = UIClubPage::Active();
    const bool onChat = RunUntil([page] {
      page->Signal_OnChatPressed();
      return page->currentTab == UIClubPage::ClubTab::Chat;
    }, 600);
    return onChat ? page : nullptr;
  }
  CorvellClubChatManager* InTheRoom() {
    if (!StartClient()) return nullptr;
    if (!RunUntil([] { return Reached("page MainPage") && UIManager::ActivePageName() == "MainPage"; })) return nullptr;
    CorvellClubChatManager* chat = nullptr;
    RunUntil([&chat] {
      chat = CorvellClubChatManager::Get();
      return chat != nullptr && chat->chatHistoryLoaded;
    });
    return chat != nullptr && chat->chatHistoryLoaded ? chat : nullptr;
  }

  template <typename T>
  static size_t CountOf(const CorvellClubChatManager& chat, const std::function<bool(const T&)>& which) {
    const auto& items = const_cast<CorvellClubChatManager&>(chat).GetMessages();
    return static_cast<size_t>(std::count_if(items.begin(), items.end(), [&](const std::shared_ptr<IListItemData>& item) {
      const T* t = dynamic_cast<const T*>(item.get());
      return t != nullptr && which(*t);
    }));
  }

  std::vector<zo::clubs::chat::req> ReceivedOf(bool (zo::clubs::chat::req::*has)() const) const {
    std::vector<zo::clubs::chat::req> out;
    for (const zo::clubs::chat::req& r : room_->Received())
      if ((r.*has)()) out.push_back(r);
    return out;
  }

  std::unique_ptr<ClubChatRoom> room_;
  std::unique_ptr<FeatureTrafficAnswers> answers_;
};

TEST_F(ClubChatJourneyTest, TheClubRecordsRoomIsEnteredWithItsTokenAndUnreadCountsFromTheLastSeen) {
  CorvellClubChatManager* chat = InTheRoom();
  ASSERT_NE(chat, nullptr);
  const auto sessions = ReceivedOf(&zo::clubs::chat::req::has_session_request_data);
  ASSERT_EQ(sessions.size(), 1u);
  EXPECT_EQ(sessions[0].session_request_data().token(), "chat-secret-club-1");
  EXPECT_EQ(sessions[0].session_request_data().room_id(), "room-club-1");
  EXPECT_EQ(sessions[0].session_request_data().user_id(), "u-club");
  EXPECT_EQ(sessions[0].session_request_data().last_msg_timestamp(), 0u);
  // The chat server is reached as the game server is: over TLS.
  EXPECT_EQ(chat->CurrentConnection()->ServerUri().rfind("wss://127.0.0.1:", 0), 0u);

  // The first visit reads everything: nothing unread, the newest line seen.
  EXPECT_EQ(chat->CachedHistory().size(), 10u);
  EXPECT_EQ(chat->unreadChatMessages, 0);
  EXPECT_EQ(RYPlayerPref::PlayerPrefWrapper::GetInt(CorvellClubChatManager::LAST_SEEN_KEY, 0), 10);

  // Seen up to the 7th: the next visit has the last three unread.
  RYPlayerPref::PlayerPrefWrapper::SaveInt(CorvellClubChatManager::LAST_SEEN_KEY, 7);
  const protocol::chat_info info = chat->ChatInfo();
  chat->DisconnectFromChat();
  ASSERT_TRUE(RunUntil([&] { return room_->FinishedConnections() >= 1; }));
  chat->TryConnectToChat(info);
  ASSERT_TRUE(RunUntil([&] { return chat->chatHistoryLoaded; }));
  EXPECT_EQ(room_->Sessions(), 2);
  EXPECT_EQ(chat->unreadChatMessages, 3);
  EXPECT_EQ(chat->GetUnreadChatMessageString(chat->unreadChatMessages), "3");
}

TEST_F(ClubChatJourneyTest, ATextShowsOnceAndAStickerAndALongLineTravel) {
  CorvellClubChatManager* chat = InTheRoom();
  ASSERT_NE(chat, nullptr);
  chat->TrySendMessage("see you on the pitch");
  const auto sameText = [](const ChatData& d) { return d.MessageContent == "see you on the pitch"; };
  EXPECT_EQ(CountOf<ChatData>(*chat, sameText), 1u);
  ASSERT_TRUE(RunUntil([&] { return chat->mostRecentMessageID == 1000; }));
  // The room's echo is the player's own line: the echo already shows it.
  EXPECT_EQ(CountOf<ChatData>(*chat, sameText), 1u);
  EXPECT_EQ(chat->unreadChatMessages, 0);
  EXPECT_TRUE(chat->UnsentEchoes().empty());
  ASSERT_EQ(ReceivedOf(&zo::clubs::chat::req::has_user_input_data).size(), 1u);

  chat->TrySendSticker(25001);
  ASSERT_TRUE(RunUntil([&] { return chat->mostRecentMessageID == 1001; }));
  const auto stickers = ReceivedOf(&zo::clubs::chat::req::has_sticker_input_data);
  ASSERT_EQ(stickers.size(), 1u);
  EXPECT_EQ(stickers[0].sticker_input_data().content(), "25001");
  EXPECT_EQ(CountOf<ChatStickerData>(*chat, [](const ChatStickerData& s) { return s.stickerId == 25001; }), 1u);

  // Another member's long line: the room deflates frames over 80 bytes. It
  // counts as unread.
  const std::string longText(200, 'k');
  room_->Push(ClubChatRoom::Dialog(2000, "u-alba", longText));
  chat->TrySendMessage("over to you");  // the room sends pushed lines after the next request it reads
  ASSERT_TRUE(RunUntil([&] { return chat->unreadChatMessages == 1; }));
  EXPECT_EQ(CountOf<ChatData>(*chat, [&](const ChatData& d) { return d.MessageContent == longText; }), 1u);
}

// A line that comes in while the chat tab is open is seen: the next history
// counts nothing before it as unread.
TEST_F(ClubChatJourneyTest, ALineArrivingOnTheOpenChatTabIsStoredAsSeenForTheNextHistory) {
  CorvellClubChatManager* chat = InTheRoom();
  ASSERT_NE(chat, nullptr);
  UIClubPage* page = OpenTheChatTab();
  ASSERT_NE(page, nullptr);
  ASSERT_EQ(RYPlayerPref::PlayerPrefWrapper::GetInt(CorvellClubChatManager::LAST_SEEN_KEY, 0), 10);

  room_->Push(ClubChatRoom::Dialog(2000, "u-alba", "who plays tonight?"));
  chat->TrySendMessage("me");  // the room sends pushed lines after the next request it reads
  ASSERT_TRUE(RunUntil([&] {
    return CountOf<ChatData>(*chat, [](const ChatData& d) { return d.MessageContent == "who plays tonight?"; }) == 1u;
  }));
  EXPECT_EQ(chat->unreadChatMessages, 0);
  EXPECT_GE(RYPlayerPref::PlayerPrefWrapper::GetInt(CorvellClubChatManager::LAST_SEEN_KEY, 0), 2000);

  // The room's history now ends with the line read on the tab: nothing is unread.
  const protocol::chat_info info = chat->ChatInfo();
  chat->DisconnectFromChat();
  ASSERT_TRUE(RunUntil([&] { return room_->FinishedConnections() >= 1; }));
  chat->TryConnectToChat(info);
  ASSERT_TRUE(RunUntil([&] { return chat->chatHistoryLoaded; }));
  EXPECT_EQ(chat->unreadChatMessages, 0);
}

TEST_F(ClubChatJourneyTest, UnansweredPingsLoseTheRoomAndTheNextClubRecordConnectsAnew) {
  CorvellClubChatManager* chat = InTheRoom();
  ASSERT_NE(chat, nullptr);
  ASSERT_TRUE(RunUntil([&] { return room_->Pings() >= 1; }));
  room_->SetAnswerPings(false);
  ASSERT_TRUE(RunUntil([&] { return chat->CurrentConnection() == nullptr || !chat->ChatAvailable(); }, 20000));
  EXPECT_GE(room_->Pings(), 2);

  room_->SetAnswerPings(true);
  CorvellClubManager* clubs = CorvellClubManager::Get();
  ASSERT_NE(clubs, nullptr);
  clubs->GameServerModule()->RequestUserClubData("u-club");
  ASSERT_TRUE(RunUntil([&] { return room_->Sessions() == 2 && chat->chatHistoryLoaded; }));
  EXPECT_TRUE(chat->ChatAvailable());
  EXPECT_NE(chat->CurrentConnection(), nullptr);
}

// The chat tab on the club page: with 3 of 10 lines unread the divider sits
// above the 8th at the top of the list; a sticker sent from the section
// pauses every button for half a second, then they fade back.
TEST_F(ClubChatJourneyTest, TheChatTabShowsTheDividerAndASentStickerPausesTheButtons) {
  CorvellClubChatManager* chat = InTheRoom();
  ASSERT_NE(chat, nullptr);
  RYPlayerPref::PlayerPrefWrapper::SaveInt(CorvellClubChatManager::LAST_SEEN_KEY, 7);
  const protocol::chat_info info = chat->ChatInfo();
  chat->DisconnectFromChat();
  ASSERT_TRUE(RunUntil([&] { return room_->FinishedConnections() >= 1; }));
  chat->TryConnectToChat(info);
  ASSERT_TRUE(RunUntil([&] { return chat->chatHistoryLoaded && chat->unreadChatMessages == 3; }));

  UIClubPage* page = OpenTheChatTab();
  ASSERT_NE(page, nullptr);
  auto* tab = dynamic_cast<UIClubChatTab*>(page->chatTab.get());
  ASSERT_NE(tab, nullptr) << "the page's chat tab is the chat area's";
  const auto& items = chat->GetMessages();
  ASSERT_TRUE(RunUntil([&] { return items.size() == 11; }));
  EXPECT_EQ(items[7]->CachedType(), typeid(ChatDataDivider));
  auto* list = tab->gameObject()->GetComponentInChildren<ClubChatListAdapter>();
  ASSERT_NE(list, nullptr);
  RunSeconds(0.2);
  const std::vector<int32_t> shown = list->visibleItemIndices();
  EXPECT_TRUE(std::find(shown.begin(), shown.end(), 7) != shown.end()) << "the divider is in view";
  EXPECT_EQ(chat->unreadChatMessages, 0);
  EXPECT_EQ(RYPlayerPref::PlayerPrefWrapper::GetInt(CorvellClubChatManager::LAST_SEEN_KEY, 0), 10);

  tab->OpenStickerSection();
  auto* dynamic = UIDynamic::UIDynamicManager::Instance();
  UIClubChatStickerSectionDynamic* section = dynamic->GetElement<UIClubChatStickerSectionDynamic>();
  ASSERT_NE(section, nullptr);
  StickersManager* stickers = StickersManager::Get();
  ASSERT_NE(stickers, nullptr);
  // The collection's bundle comes from the content host; a tap on its tab, once
  // the bar is there, shows it.
  ASSERT_TRUE(RunUntil([section] {
    for (UIClubChatStickerTab* t : section->GetComponentsInChildren<UIClubChatStickerTab>())
      if (t->gameObject()->activeInHierarchy()) t->Signal_OnTabPressed();
    return !section->scrollerEntries.empty();
  }));
  RunSeconds(0.1);
  std::vector<UIClubChatStickerItem*> buttons;
  for (UIClubChatStickerItem* b : section->GetComponentsInChildren<UIClubChatStickerItem>())
    if (b->gameObject()->activeInHierarchy()) buttons.push_back(b);
  ASSERT_GE(buttons.size(), 2u);
  const size_t before = items.size();
  buttons[0]->Signal_OnStickerPressed();
  EXPECT_EQ(items.size(), before + 1);
  for (UIClubChatStickerItem* b : buttons) EXPECT_FALSE(b->canInteract);
  buttons[1]->Signal_OnStickerPressed();
  EXPECT_EQ(items.size(), before + 1) << "a tap while paused sends nothing";
  RunSeconds(0.55);
  for (UIClubChatStickerItem* b : buttons) EXPECT_TRUE(b->canInteract);
  RunSeconds(0.2);
  for (UIClubChatStickerItem* b : buttons) EXPECT_EQ(b->stickerImage->color(), engine::Color::white());
  ASSERT_TRUE(RunUntil([&] { return ReceivedOf(&zo::clubs::chat::req::has_sticker_input_data).size() == 1; }));
}


// The keyboard's height reaches the chat tab from its text field: on the
// desktop, which shows no on-screen keyboard, focusing the field reports 0 and
// the input bar stays at rest; a phone's 600-pixel keyboard lifts the bar and
// shortens the list until the keyboard is done.
TEST_F(ClubChatJourneyTest, TheFocusedFieldReportsTheKeyboardsHeightToTheChatTab) {
  ASSERT_NE(InTheRoom(), nullptr);
  UIClubPage* page = OpenTheChatTab();
  ASSERT_NE(page, nullptr);
  auto* tab = dynamic_cast<UIClubChatTab*>(page->chatTab.get());
  ASSERT_NE(tab, nullptr);
  RunSeconds(0.5);
  engine::ui::InputField* field = tab->messageText.get();
  ASSERT_NE(field, nullptr);
  const engine::Vector2 restList = tab->chatScrollerRT->sizeDelta();
  const engine::Vector2 restAnchor = tab->inputFieldRT->anchorMin();
  engine::GameObject* tabObject = tab->gameObject();
  ASSERT_NE(tabObject->GetComponent<KeyboardHeightReporter>(), nullptr) << "the tab's template carries the reporter";

  // A tap on the input bar (its handler, bound in the tab's template) selects the field.
  auto focus = [this, tab] {
    RunSeconds(0.05);
    tab->Signal_OnGiveFocusToInputField();
  };
  focus();
  ASSERT_TRUE(RunUntil([field] { return field->isFocused(); }, 10));
  RunSeconds(0.1);
  EXPECT_EQ(tab->keyboardHeight, 0);
  EXPECT_EQ(tab->inputFieldRT->anchorMin(), restAnchor);
  EXPECT_EQ(tab->chatScrollerRT->sizeDelta(), restList);
  field->DeactivateInputField();
  RunSeconds(0.1);

  engine::ui::TouchScreenKeyboard::SetSupported(true);
  engine::ui::TouchScreenKeyboard::SetDeviceKeyboardHeight(600);
  focus();
  ASSERT_TRUE(RunUntil([tab] { return tab->keyboardHeight == 600; }, 10));
  EXPECT_NE(tab->inputFieldRT->anchorMin(), restAnchor) << "the bar sits on the keyboard";
  EXPECT_LT(tab->chatScrollerRT->sizeDelta().y, restList.y) << "the list makes room";
  EXPECT_EQ(engine::PlayerPrefs::GetInt("keyboard_height", 0), 600);

  engine::ui::TouchScreenKeyboard::current()->Done();
  ASSERT_TRUE(RunUntil([tab] { return tab->keyboardHeight == 0; }, 10));
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(tab->inputFieldRT->anchorMin(), restAnchor);
  EXPECT_EQ(tab->chatScrollerRT->sizeDelta(), restList);
  engine::ui::TouchScreenKeyboard::SetSupported(false);
}

// The sticker button opens the section, closes it and opens it again; the
// back key and leaving the tab close it with the tab's knowledge, and every
// close takes the application state back exactly to where the open found it.
TEST_F(ClubChatJourneyTest, TheStickerSectionOpensClosesAndOpensAgain) {
  // The server switches the stickers on, so the tab has its sticker button.
  UIClubPage* page = nullptr;
  UIClubChatTab* tab = nullptr;
  ASSERT_NO_FATAL_FAILURE(OpenTheChatTabWithStickers(page, tab));
  ASSERT_TRUE(StickersManager::Get() != nullptr && StickersManager::Get()->stickersEnabled);
  EXPECT_TRUE(tab->stickerBtRT->gameObject()->activeInHierarchy());
  auto* dynamic = UIDynamic::UIDynamicManager::Instance();
  auto* states = StateManagement::AppStateManager::GetOrCreate();
  ASSERT_TRUE(dynamic != nullptr && states != nullptr);
  auto sectionUp = [dynamic] {
    const auto* section = dynamic->GetElement<UIClubChatStickerSectionDynamic>();
    return section != nullptr && section->IsShown() && dynamic->IsElementActive<UIClubChatStickerSectionDynamic>();
  };
  auto sectionAway = [dynamic] {
    const auto* section = dynamic->GetElement<UIClubChatStickerSectionDynamic>();
    return section != nullptr && !section->IsShown() && !dynamic->IsElementActive<UIClubChatStickerSectionDynamic>();
  };
  auto press = [this, tab] {
    RunSeconds(0.1);  // one tap a frame
    tab->Signal_OnOpenStickerSection();
  };
  const std::string before = states->CurrentState().ToString();
  for (int32_t round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    press();
    ASSERT_TRUE(RunUntil(sectionUp, 120));
    EXPECT_TRUE(tab->isStickerSectionOpen);
    EXPECT_TRUE(tab->stickerSectionCloseAreaGO->activeSelf());
    press();
    ASSERT_TRUE(RunUntil(sectionAway, 120));
    EXPECT_FALSE(tab->isStickerSectionOpen);
    EXPECT_FALSE(tab->stickerSectionCloseAreaGO->activeSelf());
    EXPECT_EQ(states->CurrentState().ToString(), before);
  }

  // The back key closes it through the tab.
  press();
  ASSERT_TRUE(RunUntil(sectionUp, 120));
  PageDriver driver(harness());
  driver.PressBack();
  ASSERT_TRUE(RunUntil(sectionAway, 120));
  EXPECT_FALSE(tab->isStickerSectionOpen);
  EXPECT_FALSE(tab->stickerSectionCloseAreaGO->activeSelf());
  EXPECT_EQ(states->CurrentState().ToString(), before);

  // Leaving the tab with the section open takes it away; back on the chat it opens again.
  press();
  ASSERT_TRUE(RunUntil(sectionUp, 120));
  ASSERT_TRUE(RunUntil([page] {
    page->Signal_OnMyClubPressed();
    return page->currentTab == UIClubPage::ClubTab::MyClub;
  }, 600));
  ASSERT_TRUE(RunUntil(sectionAway, 120));
  EXPECT_FALSE(tab->isStickerSectionOpen);
  ASSERT_TRUE(RunUntil([page] {
    page->Signal_OnChatPressed();
    return page->currentTab == UIClubPage::ClubTab::Chat;
  }, 600));
  RunSeconds(0.5);
  press();
  EXPECT_TRUE(RunUntil(sectionUp, 120));
}

// The sticker section opened as soon as the chat tab shows, before the
// collection's pictures have come from the content host: a tap on the
// collection's tab once they are there fills the grid.
TEST_F(ClubChatJourneyTest, TheStickerSectionOpenedBeforeItsPicturesShowsThemAtATapOnTheirTab) {
  UIClubPage* page = nullptr;
  UIClubChatTab* tab = nullptr;
  ASSERT_NO_FATAL_FAILURE(OpenTheChatTabWithStickers(page, tab));
  ASSERT_TRUE(RunUntil([tab] {
    tab->Signal_OnOpenStickerSection();
    return tab->isStickerSectionOpen;
  }, 60));
  auto* dynamic = UIDynamic::UIDynamicManager::Instance();
  UIClubChatStickerSectionDynamic* section = dynamic->GetElement<UIClubChatStickerSectionDynamic>();
  ASSERT_NE(section, nullptr);
  ASSERT_TRUE(section->scrollerEntries.empty()) << "the pictures came before the section opened";
  ASSERT_TRUE(RunUntil([section] { return !section->tabItems.empty(); })) << "the tab bar comes with its icon";
  RunSeconds(0.1);
  for (const engine::Ref<engine::GameObject>& made : section->tabItems)
    if (UIClubChatStickerTab* t = made ? made->GetComponent<UIClubChatStickerTab>() : nullptr) t->Signal_OnTabPressed();
  EXPECT_FALSE(section->scrollerEntries.empty());
  RunSeconds(0.1);
  size_t buttons = 0;
  for (UIClubChatStickerItem* b : section->GetComponentsInChildren<UIClubChatStickerItem>())
    if (b->gameObject()->activeInHierarchy()) ++buttons;
  EXPECT_GT(buttons, 0u);
}

// A line written while the room is away is not lost: it stays in the list
// marked unsent, also once the room's history is read again, and a tap on
// its mark sends it.
TEST_F(ClubChatJourneyTest, ALineWrittenWithoutTheRoomShowsUnsentAndATapSendsItAgain) {
  CorvellClubChatManager* chat = InTheRoom();
  ASSERT_NE(chat, nullptr);
  const protocol::chat_info info = chat->ChatInfo();
  chat->DisconnectFromChat();
  ASSERT_TRUE(RunUntil([&] { return room_->FinishedConnections() >= 1; }));
  chat->TrySendMessage("are you there");
  ASSERT_EQ(chat->UnsentEchoes().size(), 1u);
  const std::shared_ptr<IListItemData> echo = chat->UnsentEchoes()[0];
  EXPECT_TRUE(dynamic_cast<BaseData&>(*echo).unsent);
  EXPECT_FALSE(chat->ResendUnsent(echo)) << "no room to send it to";
  EXPECT_TRUE(dynamic_cast<BaseData&>(*echo).unsent);

  chat->TryConnectToChat(info);
  ASSERT_TRUE(RunUntil([&] { return chat->chatHistoryLoaded; }));
  const auto& items = chat->GetMessages();
  ASSERT_FALSE(items.empty());
  EXPECT_EQ(items.back(), echo) << "the unsent line stays below the history";

  UIClubPage* page = OpenTheChatTab();
  ASSERT_NE(page, nullptr);
  UIChatItem* shown = nullptr;
  ASSERT_TRUE(RunUntil([&] {
    for (UIChatItem* view : page->chatTab->gameObject()->GetComponentsInChildren<UIChatItem>())
      if (view->gameObject()->activeInHierarchy() && view->data == echo) shown = view;
    return shown != nullptr;
  }, 600));
  ASSERT_TRUE(shown->unsentMark);
  EXPECT_TRUE(shown->unsentMark->activeInHierarchy());
  RunSeconds(0.5);
  PageDriver driver(harness());
  // The club's league prize and the weekly results it leads to may open over the
  // page first: the player collects the prize and closes the rest by back.
  bool tapped = false;
  for (int i = 0; i < 6 && !tapped; ++i) {
    tapped = driver.Tap(shown->unsentMark.get());
    if (tapped) break;
    ASSERT_NE(driver.lastError().find("is covered by"), std::string::npos) << driver.lastError();
    auto* prize = UIDynamic::UIDynamicManager::Instance()->GetElement<UIClubPrizePopup>();
    if (prize != nullptr && prize->IsShown()) {
      ASSERT_TRUE(driver.Tap("Collect")) << driver.lastError();
    } else {
      driver.PressBack();
    }
    RunSeconds(1.5);
  }
  ASSERT_TRUE(tapped) << driver.lastError();
  ASSERT_TRUE(RunUntil([&] { return ReceivedOf(&zo::clubs::chat::req::has_user_input_data).size() == 1; }));
  EXPECT_EQ(ReceivedOf(&zo::clubs::chat::req::has_user_input_data)[0].user_input_data().content(), "are you there");
  EXPECT_FALSE(dynamic_cast<BaseData&>(*echo).unsent);
  EXPECT_TRUE(chat->UnsentEchoes().empty());
  EXPECT_FALSE(shown->unsentMark->activeSelf());
  const auto sameText = [](const ChatData& d) { return d.MessageContent == "are you there"; };
  ASSERT_TRUE(RunUntil([&] { return chat->mostRecentMessageID == 1000; }));
  EXPECT_EQ(CountOf<ChatData>(*chat, sameText), 1u);
}
}  // namespace club_chat_journey
