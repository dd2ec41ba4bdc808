// The shipped client of a player signed in through the social network, with
// friends' gifts waiting: the session's gift and request fill the inbox once
// the friend list is in, and accepting everything returns, fulfils and
// collects them in that order, the bar ending on the server's total;
// collecting pushed gifts sends one gift action each, waits for every result
// and coin update and sets the balance once to the highest; a gift already
// collected elsewhere ends its flow with the notice and the balance untouched;
// a silent server ends the flow failed after its time-out and signs in again.
// A friend's challenge accepted at a tier whose stadium never comes is
// declined at the server once the wait is over, and never answered. The
// friends invite panel's box shows the referral reward, explains the missing
// messenger with one toast, and opens the social network's selector with the
// server's time-out off until it answers.

#include <algorithm>
#include <atomic>
#include <memory>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "analytics/events/ReroraAnalyticsEvents.h"
#include "core/gameevents/GameEventFunctionToDelegateBuilder.h"
#include "core/gameevents/GameEventsSystem.h"
#include "missions/invite.h"
#include "platform/SocialSignIn.h"
#include "core/state/AppStateManager.h"
#include "economy/CurrencyBarManager.h"
#include "economy/UICurrencyBar.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/PlayerPrefs.h"
#include "persistence/PlayerData.h"
#include "protocol/player.pb.h"
#include "protocol/req.pb.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "services/notifications/NotificationsManager.h"
#include "social/PlayWithFriendsManager.h"
#include "social/ReroraFacebook.h"
#include "config/ConfigurationManager.h"
#include "missions/gift.h"
#include "social/friends/RoreviVozer.h"
#include "social/friends/UISendGiftCouple.h"
#include "social/friends/UISendGiftItem.h"
#include "social/panels/UISendGiftsPanel.h"
#include "ui/shell/UIDynamicManager.h"
#include "ui/widgets/ButtonStateSwapper.h"
#include "ui/widgets/UIToggleObjectSwapper.h"
#include "match_ui/UIMatchMakingPage.h"
#include "controller/GameManager.h"
#include "ui/shell/UIManager.h"
#include "testing/ClientFixture.h"
#include "testing/FriendAnswers.h"
#include "testing/GiftAnswers.h"
#include "testing/PageDriver.h"
#include "ui/UIRoot.h"
#include "ui/panels/UIToastItem.h"
#include "services/PluginsUtils.h"
#include "testing/HeardGameEvents.h"

namespace gifts_journey_test {

using freekick::testing::ClientFixture;
using freekick::testing::FriendAnswers;
using freekick::testing::GiftAnswers;
using protocol::req;

struct FlowRecorder : RoreviVozer::FlowEventsListener {
  void OnGiftFlowBegin(GiftsManager::Flow) override { ++begun; }
  void OnGiftFlowEnd(GiftsManager::Flow flow, bool success) override { ended.emplace_back(flow, success); }
  int32_t begun = 0;
  std::vector<std::pair<GiftsManager::Flow, bool>> ended;
};

class GiftsJourneyTest : public ClientFixture {
 protected:
  void SetUp() override {
    ClientFixture::SetUp();
    ReturningGuest("u-gifted", "gifted-token", 9, [](protocol::session_state& s) { s.set_user_coins(1000); });
    Answering(true);
  }

  // The friend list comes with the table's pushed gifts, or without them.
  void Answering(bool pushGifts) {
    peer_->SetResponder([this, pushGifts](const req& request, std::vector<req>& replies) {
      if (request.type() == req::UserInfoRequest)
        replies.push_back(freekick::testing::UserInfoAnswer(request.user_info_request_data(), 9));
      if (FriendAnswers().Answer(request, replies) && pushGifts) GiftAnswers::PushAll(replies, true);
      gifts_.AnswerKeeping(request, replies);
    });
  }

  std::vector<protocol::gift_action> GiftActionsSent() const {
    std::vector<protocol::gift_action> out;
    for (const req& r : peer_->Received())
      if (r.type() == req::GiftActionRequest) out.push_back(r.gift_action_request_data());
    return out;
  }

  void TearDown() override {
    if (RoreviVozer* gifts = RoreviVozer::Instance()) gifts->FlowEvents().RemoveListener(&flows_);
    ClientFixture::TearDown();
  }

  // In the lobby with the four gifts in the inbox.
  void InTheLobbyWithGifts() {
    engine::PlayerPrefs::SetString("backup_realm", "Facebook");
    ASSERT_TRUE(StartClient());
    ASSERT_TRUE(RunUntil([] { return Reached("page MainPage") && Reached("wait panel hidden"); }));
    ASSERT_TRUE(RunUntil([] { return RoreviVozer::Instance()->GetAllReceivedGifts().size() == 4; }));
    RoreviVozer::Instance()->FlowEvents().AddListener(&flows_);
  }

  std::vector<protocol::gift_action> ConsumesSent() const {
    std::vector<protocol::gift_action> out;
    for (const req& r : peer_->Received())
      if (r.type() == req::GiftActionRequest && r.gift_action_request_data().type() == protocol::ConsumeGift)
        out.push_back(r.gift_action_request_data());
    return out;
  }

  static uint64_t Coins() { return PlayerData::Instance()->userData.softCurrency; }

  FlowRecorder flows_;
  GiftAnswers gifts_{1000};
};

TEST_F(GiftsJourneyTest, TheSessionsGiftAndRequestFillTheInboxAndAcceptingAllSendsThemInOrder) {
  ReturningGuest("u-gifted", "gifted-token", 9, [](protocol::session_state& s) {
    s.set_user_coins(1000);
    GiftAnswers::AddToSession(s);
  });
  Answering(false);
  engine::PlayerPrefs::SetString("backup_realm", "Facebook");
  ASSERT_TRUE(StartClient());
  ASSERT_TRUE(RunUntil([] { return Reached("page MainPage") && Reached("wait panel hidden"); }));
  RoreviVozer* gifts = RoreviVozer::Instance();
  ASSERT_TRUE(RunUntil([&] { return gifts->GetInboxCount() == 2; }));
  gifts->FlowEvents().AddListener(&flows_);
  CurrencyBarManager* bars = CurrencyBarManager::GetOrCreate();
  ASSERT_NE(bars, nullptr);
  bars->ShowCurrencyBar(UIRoot::Instance()->MainPage->transform(), true);
  const UICurrencyBar* bar = bars->CurrencyBar();
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->SoftCurrencyText(), "1,000");

  gifts->AcceptAll();
  ASSERT_TRUE(RunUntil([&] { return flows_.ended.size() == 1; }));
  EXPECT_EQ(flows_.ended[0], std::make_pair(GiftsManager::Flow::AcceptAll, true));
  const std::vector<protocol::gift_action> sent = GiftActionsSent();
  // Return the gift, answer the request with a gift, fulfil it, collect the gift.
  const std::vector<std::pair<protocol::gift_action_type, std::string>> expected = {
      {protocol::SendGift, FriendAnswers::kOfflineId},
      {protocol::SendGift, FriendAnswers::kOnlineId},
      {protocol::ConsumeGiftRequest, FriendAnswers::kOnlineId},
      {protocol::ConsumeGift, FriendAnswers::kOfflineId},
  };
  ASSERT_EQ(sent.size(), expected.size());
  for (size_t i = 0; i < sent.size(); ++i) {
    EXPECT_EQ(sent[i].type(), expected[i].first) << i;
    EXPECT_EQ(sent[i].other_party().user_id(), expected[i].second) << i;
  }
  EXPECT_EQ(sent[3].amount(), static_cast<uint32_t>(GiftAnswers::kSessionGiftAmount));
  EXPECT_EQ(Coins(), 1250u);
  ASSERT_TRUE(RunUntil([&] { return bar->SoftCurrencyText() == "1,250"; }));
  EXPECT_EQ(gifts->GetInboxCount(), 0);
  EXPECT_FALSE(gifts->CanInteractWithUser(FriendAnswers::kOnlineId, false));
}

// The lobby's user panel counts the inbox as gifts come in, without waiting
// for the page to set it up again.
TEST_F(GiftsJourneyTest, GiftsArrivingWhileTheLobbyShowsCountOnItsUserPanelAtOnce) {
  InTheLobbyWithGifts();
  PageDriver driver(harness());
  ASSERT_TRUE(driver.SetPage("Interface/Canvas/UIRoot/Pages/MainPage")) << driver.lastError();
  RoreviVozer* gifts = RoreviVozer::Instance();
  auto badgeReads = [&](int32_t n) {
    return PageDriver::IsShown(driver.Find("UserPanel/Gifts/Badge")) &&
           driver.TextOf("UserPanel/Gifts/Badge/tfValue") == std::to_string(n);
  };
  ASSERT_TRUE(RunUntil([&] { return badgeReads(gifts->GetInboxCount()); }, 10)) << gifts->GetInboxCount();
  const int32_t before = gifts->GetInboxCount();
  ASSERT_LT(before, 9);
  GiftAnswers::Gift another{"u-gift-4", "Gus_#1004", 150, 1150};
  ASSERT_TRUE(peer_->Push(peer_->Connections(), GiftAnswers::Pushed(another)));
  ASSERT_TRUE(RunUntil([&] { return gifts->GetInboxCount() == before + 1; }));
  RunSeconds(0.1);
  EXPECT_TRUE(badgeReads(before + 1)) << driver.TextOf("UserPanel/Gifts/Badge/tfValue");
}

TEST_F(GiftsJourneyTest, CollectingEveryGiftSetsTheBalanceOnceToTheHighestFinalAmount) {
  InTheLobbyWithGifts();
  // The one already collected elsewhere goes first, alone.
  RoreviVozer::Instance()->AcceptGift(GiftAnswers::kCollectedElsewhere.userId);
  ASSERT_TRUE(RunUntil([&] { return flows_.ended.size() == 1; }));
  EXPECT_EQ(flows_.ended[0], std::make_pair(GiftsManager::Flow::AcceptGift, false));
  EXPECT_EQ(Coins(), 1000u);
  EXPECT_FALSE(RoreviVozer::Instance()->FlowIsInProgress());
  ASSERT_EQ(RoreviVozer::Instance()->GetAllReceivedGifts().size(), 3u);

  RoreviVozer::Instance()->AcceptAll();
  EXPECT_TRUE(RoreviVozer::Instance()->FlowIsInProgress());
  ASSERT_TRUE(RunUntil([&] { return flows_.ended.size() == 2; }));
  EXPECT_EQ(flows_.ended[1], std::make_pair(GiftsManager::Flow::AcceptAll, true));
  EXPECT_EQ(Coins(), 1500u);
  const std::vector<protocol::gift_action> consumes = ConsumesSent();
  ASSERT_EQ(consumes.size(), 4u);
  EXPECT_EQ(consumes[1].other_party().user_id(), GiftAnswers::kGifts[0].userId);
  EXPECT_EQ(consumes[1].amount(), 200u);
  EXPECT_TRUE(RoreviVozer::Instance()->GetAllReceivedGifts().empty());
  // The three senders were gifted back and wait out their cooldown.
  for (const GiftAnswers::Gift& gift : GiftAnswers::kGifts)
    EXPECT_FALSE(RoreviVozer::Instance()->CanInteractWithUser(gift.userId, false)) << gift.userId;
  EXPECT_TRUE(engine::PlayerPrefs::HasKey("time_records_gifts_cooldowns"));
}

TEST_F(GiftsJourneyTest, ASilentServerEndsTheFlowWithoutSuccessAfterFiveSecondsAndSignsInAgain) {
  InTheLobbyWithGifts();
  peer_->GoSilent();
  RoreviVozer::Instance()->AcceptGift(GiftAnswers::kGifts[0].userId);
  StepSeconds(4.8);
  EXPECT_TRUE(flows_.ended.empty());
  EXPECT_TRUE(RoreviVozer::Instance()->FlowIsInProgress());
  ASSERT_TRUE(RunUntil([&] { return !flows_.ended.empty(); }, 60));
  EXPECT_EQ(flows_.ended[0], std::make_pair(GiftsManager::Flow::AcceptGift, false));
  EXPECT_FALSE(RoreviVozer::Instance()->FlowIsInProgress());
  EXPECT_EQ(Coins(), 1000u);
  // Not collected: still there to be tried again.
  EXPECT_EQ(RoreviVozer::Instance()->GetAllReceivedGifts().size(), 4u);
  // The session starts again; its state says what the server did.
  ASSERT_TRUE(RunUntil([&] { return CreateSessions().size() >= 2; }));
}

// Only collecting holds the connection's coin updates back: a balance the server
// reports while a gift goes out is the player's at once.
TEST_F(GiftsJourneyTest, ACoinUpdateArrivingWhileAGiftGoesOutIsApplied) {
  InTheLobbyWithGifts();
  peer_->SetResponder([this](const req& request, std::vector<req>& replies) {
    if (request.type() == req::GiftActionRequest && request.gift_action_request_data().type() == protocol::SendGift) {
      req coins;
      coins.set_type(req::UserInfoUpdate);
      protocol::user_info_update* update = coins.mutable_user_info_update_data();
      update->set_type(protocol::user_info_update::Coins);
      update->set_origin(protocol::user_info_update::Purchase);
      update->set_delta_amount(700);
      update->set_final_amount(1700);
      replies.push_back(coins);
    }
    gifts_.AnswerKeeping(request, replies);
  });
  RoreviVozer::Instance()->SendGifts({GiftAnswers::kGifts[0].userId});
  ASSERT_TRUE(RunUntil([&] { return flows_.ended.size() == 1; }));
  EXPECT_EQ(flows_.ended[0], std::make_pair(GiftsManager::Flow::SendGifts, true));
  EXPECT_EQ(Coins(), 1700u);
}

// The send-gifts panel of a social player, opened in the lobby once the friend list is in.
class SendGiftsPanelJourneyTest : public GiftsJourneyTest {
 protected:
  UISendGiftsPanel* OpenPanel(bool requesting) {
    engine::PlayerPrefs::SetString("backup_realm", "Facebook");
    if (!StartClient()) return nullptr;
    if (!RunUntil([] { return Reached("page MainPage") && Reached("wait panel hidden"); })) return nullptr;
    if (!RunUntil([] { return !PlayWithFriendsManager::Instance().IsFriendsRequesting; })) return nullptr;
    RoreviVozer::Instance()->FlowEvents().AddListener(&flows_);
    UISendGiftsPanel* panel = UIDynamic::UIDynamicManager::Instance()->Show<UISendGiftsPanel>();
    if (panel == nullptr) return nullptr;
    panel->Setup(requesting);
    if (!RunUntil([panel] { return !panel->fillingScroller; })) return nullptr;
    return panel;
  }
  // The names the rows show, in order, and whether each is checked.
  static std::vector<std::pair<std::string, bool>> Shown(const UISendGiftsPanel& panel) {
    std::vector<std::pair<std::string, bool>> out(panel.scrollerEntries.size());
    for (const auto& row : panel.Pool()) {
      const UISendGiftCouple* couple = row ? row->GetComponent<UISendGiftCouple>() : nullptr;
      if (couple == nullptr || !row->activeSelf()) continue;
      for (const UISendGiftItem* item : {couple->SendGiftItem1.get(), couple->SendGiftItem2.get()}) {
        if (item == nullptr || !item->gameObject()->activeSelf()) continue;
        for (size_t i = 0; i < panel.scrollerEntries.size(); ++i)
          if (panel.scrollerEntries[i] == item->friendData) out[i] = {item->tfUserName->text(), item->CheckActive()};
      }
    }
    return out;
  }
  static std::string NoResults(const UISendGiftsPanel& panel) {
    return panel.noResultsGo->activeSelf() ? panel.tfNoResults->text() : std::string();
  }
};

TEST_F(SendGiftsPanelJourneyTest, SendingToBothFriendsBlocksThePanelUntilTheFlowEndsAndEmptiesTheList) {
  UISendGiftsPanel* panel = OpenPanel(false);
  ASSERT_NE(panel, nullptr);
  // Both listed by name, cut before the tag, and both selected (no limit configured).
  const std::vector<std::pair<std::string, bool>> shown = Shown(*panel);
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].first.rfind("Ana", 0), 0u);
  EXPECT_EQ(shown[1].first.rfind("Bo", 0), 0u);
  for (const auto& [name, checked] : shown) {
    EXPECT_EQ(name.find('#'), std::string::npos) << name;
    EXPECT_TRUE(checked) << name;
  }
  EXPECT_TRUE(panel->btSend->gameObject()->activeSelf());
  EXPECT_TRUE(panel->btSend->interactable());
  EXPECT_FALSE(panel->btRequest->gameObject()->activeSelf());

  // Missions and achievements hear of the gifts sent.
  auto heard = freekick::testing::HeardGameEvents::Listen(typeid(RYGameEvents::gift));
  panel->Signal_OnSendRequestRelease();
  EXPECT_TRUE(panel->blockBtn->activeSelf());
  ASSERT_TRUE(RunUntil([&] { return flows_.ended.size() == 1; }));
  EXPECT_EQ(flows_.ended[0], std::make_pair(GiftsManager::Flow::SendGifts, true));
  const std::vector<protocol::gift_action> sent = GiftActionsSent();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0].type(), protocol::SendGift);
  EXPECT_EQ(sent[0].other_party().user_id(), FriendAnswers::kOnlineId);
  EXPECT_EQ(sent[1].other_party().user_id(), FriendAnswers::kOfflineId);
  ASSERT_EQ(heard->data.size(), 1u);
  EXPECT_NE(heard->data[0].find("count:2"), std::string::npos) << heard->data[0];
  RYGameEvents::GameEventsSystem::RemoveAllGameEventItemsOfRequestor(heard.get());
  EXPECT_FALSE(panel->blockBtn->activeSelf());
  ASSERT_TRUE(RunUntil([&] { return !panel->fillingScroller; }));
  // Both now wait out their cooldown; the panel stays open with nobody to gift.
  EXPECT_TRUE(panel->scrollerEntries.empty());
  EXPECT_EQ(NoResults(*panel), "No friend can get a gift right now.");
  EXPECT_TRUE(panel->btInvite->gameObject()->activeSelf());
  EXPECT_FALSE(panel->btSend->gameObject()->activeSelf());
  EXPECT_TRUE(UIDynamic::UIDynamicManager::Instance()->IsElementActive<UISendGiftsPanel>());
  // Asking is a cooldown of its own: both can still be asked.
  panel->Setup(true);
  ASSERT_TRUE(RunUntil([&] { return !panel->fillingScroller; }));
  EXPECT_EQ(panel->scrollerEntries.size(), 2u);
}

TEST_F(SendGiftsPanelJourneyTest, EachModeNamesItselfLabelsItsControlsAndMarksTheChosenTab) {
  UISendGiftsPanel* panel = OpenPanel(true);
  ASSERT_NE(panel, nullptr);
  StateManagement::AppStateManager* states = StateManagement::AppStateManager::Get();
  ASSERT_NE(states, nullptr);
  EXPECT_EQ(states->CurrentMinor(), std::optional<std::string>("UISendGiftsPanel"));
  const auto label = [](const engine::Ref<engine::GameObject>& tab, const char* look) {
    return tab->transform()->Find(look)->gameObject()->GetComponent<engine::ui::Text>()->text();
  };
  for (const char* look : {"normal/tfLabel", "over/tfLabel", "selected/tfLabel"}) {
    EXPECT_EQ(label(panel->btFriendsTab, look), "Friends") << look;
    EXPECT_EQ(label(panel->btAllFriendsTab, look), "All friends") << look;
  }
  const std::vector<std::pair<const engine::ui::Text*, std::string>> texts = {
      {panel->tfTitle.get(), "Ask for gifts"},          {panel->tfSelectAll.get(), "Select all"},
      {panel->tfSendBtnLabel.get(), "Send"},            {panel->tfRequestBtnLabel.get(), "Ask"},
      {panel->tfInviteFriendsBtnLabel.get(), "Invite friends"}, {panel->tfSearch.get(), "Search"},
  };
  for (const auto& [text, expected] : texts) EXPECT_EQ(text->text(), expected);
  EXPECT_FALSE(panel->focusOnSearchGo->activeSelf());
  EXPECT_TRUE(panel->btGiveFocusToInputSearch->activeSelf());
  RunSeconds(0.05);
  EXPECT_FALSE(panel->loadingFillScroller->activeSelf());
  // The tab of every opening is all friends; a press moves the mark, empties the search and lists the same.
  const auto selected = [](const engine::Ref<engine::GameObject>& tab) { return tab->GetComponent<ButtonStateSwapper>()->IsSelected(); };
  EXPECT_TRUE(selected(panel->btAllFriendsTab));
  EXPECT_FALSE(selected(panel->btFriendsTab));
  const size_t listed = panel->scrollerEntries.size();
  panel->searchInputField->SetText("zz");
  RunSeconds(0.1);
  ASSERT_TRUE(RunUntil([&] { return !panel->fillingScroller; }));
  EXPECT_TRUE(panel->scrollerEntries.empty());
  panel->Signal_OnFriendsTabRelease();
  EXPECT_TRUE(selected(panel->btFriendsTab));
  EXPECT_FALSE(selected(panel->btAllFriendsTab));
  EXPECT_TRUE(panel->searchStr.empty());
  EXPECT_TRUE(panel->searchInputField->text().empty());
  ASSERT_TRUE(RunUntil([&] { return !panel->fillingScroller; }));
  EXPECT_EQ(panel->scrollerEntries.size(), listed);

  UIDynamic::UIDynamicManager::Instance()->Hide<UISendGiftsPanel>(true);
  EXPECT_NE(states->CurrentMinor(), std::optional<std::string>("UISendGiftsPanel"));
  ASSERT_TRUE(RunUntil([] { return !UIDynamic::UIDynamicManager::Instance()->IsElementActive<UISendGiftsPanel>(); }));
  // Send mode on the next opening, the tab mark back on all friends.
  panel = UIDynamic::UIDynamicManager::Instance()->Show<UISendGiftsPanel>();
  ASSERT_NE(panel, nullptr);
  panel->Setup(false);
  EXPECT_EQ(panel->tfTitle->text(), "Send gifts");
  EXPECT_TRUE(selected(panel->btAllFriendsTab));
}

TEST_F(SendGiftsPanelJourneyTest, TenFriendsWithALimitOfThreeAndASearchThatMatchesNobody) {
  peer_->SetResponder([this](const req& request, std::vector<req>& replies) {
    if (request.type() == req::UserInfoRequest)
      replies.push_back(freekick::testing::UserInfoAnswer(request.user_info_request_data(), 9));
    if (request.type() == req::GetFriendRequest) {
      req list;
      list.set_type(req::GetFriendResponse);
      // Nine players, and one contact without a game account who sorts last.
      for (int i = 0; i < 10; ++i) {
        protocol::friend_info* f = list.add_get_friend_response_data();
        f->set_user_id(i == 0 ? "" : "u-f" + std::to_string(i));
        f->set_facebook_id("fb-" + std::to_string(i));
        f->set_display_name(std::string(1, static_cast<char>('A' + i)) + "_#" + std::to_string(100 + i));
        f->set_level(1);
        f->set_total_winnings(0);
        f->set_country_code("ES");
      }
      replies.push_back(list);
    }
    gifts_.AnswerKeeping(request, replies);
  });
  UISendGiftsPanel::Hooks saved = UISendGiftsPanel::hooks();
  UISendGiftsPanel* panel = OpenPanel(false);
  ASSERT_NE(panel, nullptr);
  UISendGiftsPanel::hooks().selectAllLimit = [] { return 3; };
  panel->Setup(false);
  ASSERT_TRUE(RunUntil([&] { return !panel->fillingScroller; }));
  ASSERT_EQ(panel->scrollerEntries.size(), 10u);
  EXPECT_EQ(panel->Rows(), 5);
  std::vector<std::pair<std::string, bool>> shown = Shown(*panel);
  EXPECT_EQ(shown.front().first.rfind("B", 0), 0u);
  EXPECT_TRUE(shown.front().second);
  EXPECT_EQ(shown[3].first.rfind("E", 0), 0u);
  EXPECT_FALSE(shown[3].second);
  // The contact without an account comes last, greyed and never selectable.
  EXPECT_EQ(shown.back().first.rfind("A", 0), 0u);
  EXPECT_EQ(panel->friendInviteDictionary.size(), 9u);
  EXPECT_EQ(panel->SelectedCount(), 3);
  EXPECT_TRUE(panel->selectAllCheck->IsOn());

  panel->Signal_OnSelectAllSwitch(false);
  EXPECT_EQ(panel->SelectedCount(), 0);
  EXPECT_FALSE(panel->btSend->interactable());
  panel->Signal_OnSelectAllSwitch(true);
  EXPECT_EQ(panel->SelectedCount(), 3);
  // By hand past the limit.
  panel->OnFriendCheckChanged(panel->friendInviteDictionary[5].first, true);
  EXPECT_EQ(panel->SelectedCount(), 4);

  panel->searchInputField->SetText("  zz ");
  RunSeconds(0.1);
  ASSERT_TRUE(RunUntil([&] { return !panel->fillingScroller; }));
  EXPECT_EQ(panel->Rows(), 0);
  EXPECT_EQ(NoResults(*panel), "No friends found");
  // The remembered choices went with the empty list: every friend comes back selected.
  panel->Signal_OnClearInputSearch();
  RunSeconds(0.1);
  ASSERT_TRUE(RunUntil([&] { return !panel->fillingScroller; }));
  EXPECT_EQ(panel->SelectedCount(), 9);
  UISendGiftsPanel::hooks() = saved;
}

TEST_F(SendGiftsPanelJourneyTest, AnOddCountLeavesTheLastRowHalfEmptyAndOnceAllAreGiftedNoneComesBack) {
  peer_->SetResponder([this](const req& request, std::vector<req>& replies) {
    if (request.type() == req::UserInfoRequest)
      replies.push_back(freekick::testing::UserInfoAnswer(request.user_info_request_data(), 9));
    if (request.type() == req::GetFriendRequest) {
      req list;
      list.set_type(req::GetFriendResponse);
      // A name with markup in it is shown as it was typed.
      for (const char* name : {"Ana", "Bo", "<b>Cy</b>"}) {
        protocol::friend_info* f = list.add_get_friend_response_data();
        f->set_user_id(std::string("u-") + std::to_string(list.get_friend_response_data_size()));
        f->set_facebook_id(std::string("fb-") + std::to_string(list.get_friend_response_data_size()));
        f->set_display_name(name);
        f->set_level(1);
        f->set_total_winnings(0);
        f->set_country_code("ES");
      }
      replies.push_back(list);
    }
    gifts_.AnswerKeeping(request, replies);
  });
  UISendGiftsPanel* panel = OpenPanel(false);
  ASSERT_NE(panel, nullptr);
  const std::vector<std::pair<std::string, bool>> shown = Shown(*panel);
  ASSERT_EQ(shown.size(), 3u);
  for (const auto& [name, checked] : shown) EXPECT_TRUE(checked) << name;
  EXPECT_TRUE(std::any_of(shown.begin(), shown.end(), [](const auto& row) { return row.first == "<b>Cy</b>"; }));
  // Two rows on screen, the second holding one friend alone, every name without rich text.
  std::vector<int32_t> itemsPerRow;
  for (const auto& row : panel->Pool()) {
    const UISendGiftCouple* couple = row ? row->GetComponent<UISendGiftCouple>() : nullptr;
    if (couple == nullptr || !row->activeSelf()) continue;
    int32_t items = 0;
    for (const UISendGiftItem* item : {couple->SendGiftItem1.get(), couple->SendGiftItem2.get()}) {
      if (item == nullptr || !item->gameObject()->activeSelf()) continue;
      ++items;
      EXPECT_FALSE(item->tfUserName->supportRichText());
    }
    itemsPerRow.push_back(items);
  }
  EXPECT_EQ(itemsPerRow, (std::vector<int32_t>{2, 1}));

  panel->Signal_OnSendRequestRelease();
  ASSERT_TRUE(RunUntil([&] { return flows_.ended.size() == 1; }));
  EXPECT_EQ(flows_.ended[0], std::make_pair(GiftsManager::Flow::SendGifts, true));
  EXPECT_EQ(GiftActionsSent().size(), 3u);
  // Every friend now waits out the cooldown: a fresh list has nobody to gift.
  panel->Setup(false);
  ASSERT_TRUE(RunUntil([&] { return !panel->fillingScroller; }));
  EXPECT_TRUE(panel->scrollerEntries.empty());
  EXPECT_EQ(NoResults(*panel), "No friend can get a gift right now.");
  EXPECT_FALSE(panel->btSend->gameObject()->activeSelf());
  EXPECT_TRUE(panel->btInvite->gameObject()->activeSelf());
}

// A friend's challenge at a tier whose stadium the content host does not have.
class ChallengeStadiumJourneyTest : public GiftsJourneyTest {
 protected:
  void SetUp() override {
    GiftsJourneyTest::SetUp();
    peer_->SetResponder([this](const req& request, std::vector<req>& replies) {
      if (request.type() == req::UserInfoRequest)
        replies.push_back(freekick::testing::UserInfoAnswer(request.user_info_request_data(), 9));
      FriendAnswers().Answer(request, replies);
      if (challengeNext_.exchange(false)) {
        req challenge;
        challenge.set_type(req::MatchRequest);
        protocol::match_request* data = challenge.mutable_match_request_data();
        data->set_opponent_id(FriendAnswers::kOnlineId);
        data->set_opponent_name(FriendAnswers::kOnlineName);
        data->set_tier_id(tier_);
        data->set_is_rematch(false);
        data->set_is_all_in(false);
        replies.push_back(challenge);
      }
    });
  }
  // Accepts the friend's challenge from its notice, in the lobby.
  void AcceptChallenge() {
    engine::PlayerPrefs::SetString("backup_realm", "Facebook");
    ASSERT_TRUE(StartClient());
    ASSERT_TRUE(RunUntil([] { return Reached("page MainPage") && Reached("wait panel hidden"); }));
    ASSERT_TRUE(RunUntil([] { return PlayWithFriendsManager::Instance().GetFriendsOnlineNumber() == 1; }));
    challengeNext_ = true;
    ASSERT_TRUE(RunUntil([] {
      const auto* queue = ReroraNotification::NotificationsManager::Instance();
      return queue != nullptr && queue->IsShowingNotificationOfType(ReroraNotification::NotificationType::FriendChallange);
    }));
    PageDriver driver(harness());
    ASSERT_TRUE(driver.SetPage("Interface/Canvas/UIRoot/UIFriendChallengeNotice")) << driver.lastError();
    ASSERT_TRUE(driver.Tap("Content/btAccept")) << driver.lastError();
  }
  // Tier 2's stadium is a downloaded package; tier 1's is in the game.
  static constexpr int32_t kExternalTier = 2;
  static constexpr int32_t kLocalTier = 1;
  int32_t tier_ = kExternalTier;
  std::atomic<bool> challengeNext_{false};
};

TEST_F(ChallengeStadiumJourneyTest, AnAcceptedChallengeWhoseStadiumNeverComesIsDeclinedNotAnswered) {
  AcceptChallenge();
  PlayWithFriendsManager& friends = PlayWithFriendsManager::Instance();
  ASSERT_TRUE(RunUntil([&] { return friends.WaitingForStadium(); }, 120));
  // The wait is the matchmaking's ("maxWatingMatchTime", 60 s) when no setting of its own says.
  RunSeconds(50.0);
  EXPECT_TRUE(friends.WaitingForStadium());
  EXPECT_EQ(peer_->CountOf(req::DeclineMatchRequest), 0u);
  ASSERT_TRUE(RunUntil([&] { return !friends.WaitingForStadium(); }, 20 * 60));
  ASSERT_TRUE(peer_->WaitForCountOf(req::DeclineMatchRequest, 1));
  for (const req& r : peer_->Received()) {
    if (r.type() != req::DeclineMatchRequest) continue;
    EXPECT_EQ(r.decline_match_request_data().opponent_id(), FriendAnswers::kOnlineId);
    EXPECT_FALSE(r.decline_match_request_data().is_rematch());
  }
  EXPECT_EQ(peer_->CountOf(req::MatchRequest), 0u);
  EXPECT_EQ(peer_->CountOf(req::EnterGameQueueRequest), 0u);
  EXPECT_FALSE(friends.ChallengeActive);
}

TEST_F(ChallengeStadiumJourneyTest, AChallengeWhoseStadiumTheHostHasIsAnsweredOnceItIsLoaded) {
  freekick::testing::BundlePacker::PackCategory(
      ContentRoot() / "gfx-4", "Linux_TiersAndStadiums",
      {freekick::testing::BundleSpec{"stadium_arena_2", {{"notes.txt", "arena"}}, {}, {}}});
  AcceptChallenge();
  PlayWithFriendsManager& friends = PlayWithFriendsManager::Instance();
  ASSERT_TRUE(RunUntil([&] { return !friends.WaitingForStadium(); }, 70 * 60));
  ASSERT_TRUE(peer_->WaitForCountOf(req::MatchRequest, 1));
  EXPECT_EQ(peer_->CountOf(req::DeclineMatchRequest), 0u);
  EXPECT_TRUE(friends.ChallengeActive);
}

TEST_F(ChallengeStadiumJourneyTest, AChallengeWhoseStadiumFailsToDownloadIsDeclinedWithoutWaitingOutTheLimit) {
  const std::filesystem::path category = ContentRoot() / "gfx-4";
  freekick::testing::BundlePacker::PackCategory(
      category, "Linux_TiersAndStadiums",
      {freekick::testing::BundleSpec{"stadium_arena_2", {{"notes.txt", "arena"}}, {}, {}}});
  // Listed by the host's manifest, but the bundle itself is not there.
  std::filesystem::remove(category / "Linux_TiersAndStadiums" / "stadium_arena_2");
  AcceptChallenge();
  PlayWithFriendsManager& friends = PlayWithFriendsManager::Instance();
  ASSERT_TRUE(RunUntil([&] { return !friends.WaitingForStadium(); }, 70 * 60));
  ASSERT_TRUE(peer_->WaitForCountOf(req::DeclineMatchRequest, 1));
  EXPECT_EQ(peer_->CountOf(req::MatchRequest), 0u);
  EXPECT_FALSE(log().Contains(engine::LogLevel::Warning, "did not come in time")) << "declined on the failure itself";
}

TEST_F(ChallengeStadiumJourneyTest, AnAnsweredChallengeThatFindsNoMatchInTimeIsDeclinedQuitAndReported) {
  tier_ = kLocalTier;
  AcceptChallenge();
  ASSERT_TRUE(peer_->WaitForCountOf(req::MatchRequest, 1));
  PlayWithFriendsManager& friends = PlayWithFriendsManager::Instance();
  ASSERT_TRUE(friends.ChallengeActive);
  // The server never pairs them: "maxWatingMatchTime" (60 s) later the client gives up.
  ASSERT_TRUE(RunUntil([&] { return !friends.ChallengeActive; }, 70 * 60));
  ASSERT_TRUE(peer_->WaitForCountOf(req::LeaveGameQueue, 1));
  std::vector<std::string> after;
  bool replied = false;
  for (const req& r : peer_->Received()) {
    if (r.type() == req::MatchRequest) replied = true;
    if (replied && (r.type() == req::DeclineMatchRequest || r.type() == req::QuitGame || r.type() == req::LeaveGameQueue))
      after.push_back(req::type_enum_Name(r.type()));
  }
  EXPECT_EQ(after, (std::vector<std::string>{"DeclineMatchRequest", "QuitGame", "LeaveGameQueue"}));
  const ReroraAnalyticsEvents* hub = ReroraAnalyticsEvents::Instance();
  ASSERT_NE(hub, nullptr);
  EXPECT_EQ(hub->matchmaking.result, "time_out");
}

// A friend's challenge accepted in the lobby waits for its stadium; the
// player meanwhile enters a career queue. When the stadium is there the
// challenge starts over the match-making page already shown, and keeps its
// way back: backing out of it lands on the career, not on the main page.
TEST_F(ChallengeStadiumJourneyTest, AChallengeThatStartsOverACareerQueueBacksOutToTheCareer) {
  AcceptChallenge();
  PlayWithFriendsManager& friends = PlayWithFriendsManager::Instance();
  ASSERT_TRUE(RunUntil([&] { return friends.WaitingForStadium(); }, 120));
  GameManager::isInCareerMode = true;
  UIManager::GoToPage("MatchMakingPage");
  ASSERT_TRUE(RunUntil([] { return UIManager::ActivePageName() == "MatchMakingPage"; }, 120));
  RunSeconds(0.5);
  // The stadium is there: the reply goes and the challenge starts.
  friends.SendReply();
  ASSERT_TRUE(peer_->WaitForCountOf(req::MatchRequest, 1));
  RunSeconds(0.5);
  ASSERT_EQ(UIManager::ActivePageName(), "MatchMakingPage");
  EXPECT_FALSE(GameManager::isInCareerMode) << "the challenge left the career";
  EXPECT_TRUE(UIMatchMakingPage::BackToCareer);
  UIMatchMakingPage* page = UIMatchMakingPage::Instance();
  ASSERT_NE(page, nullptr);
  page->Signal_OnBackRelease();
  EXPECT_TRUE(RunUntil([] { return UIManager::ActivePageName() == "Career3DPage"; }, 600)) << UIManager::ActivePageName();
}

TEST_F(ChallengeStadiumJourneyTest, TheLikePanelGivesUpItsMarkUnderAPanelOnlyWhileAFriendsChallengeShows) {
  engine::PlayerPrefs::SetString("backup_realm", "Facebook");
  ASSERT_TRUE(StartClient());
  ASSERT_TRUE(RunUntil([] { return Reached("page MainPage") && Reached("wait panel hidden"); }));
  ASSERT_TRUE(RunUntil([] { return PlayWithFriendsManager::Instance().GetFriendsOnlineNumber() == 1; }));
  ReroraFacebook* facebook = ReroraFacebook::Instance();
  ASSERT_NE(facebook, nullptr);
  engine::Transform* panels = UIRoot::Instance()->transform()->Find("Panels");
  ASSERT_NE(panels, nullptr);
  engine::Transform* likeAt = panels->Find("LikeFbPanel");
  engine::Transform* aboveAt = panels->Find("BecomeVipPanel");
  ASSERT_TRUE(likeAt != nullptr && aboveAt != nullptr);
  engine::GameObject* like = likeAt->gameObject();
  engine::GameObject* above = aboveAt->gameObject();
  const size_t timeoutsBefore = peer_->CountOf(req::GameTimeoutEvent);

  like->SetActive(true);
  EXPECT_EQ(PageDriver::TextOf(likeAt->Find("Content/tfTitle")->gameObject()), "Like us!");
  ASSERT_TRUE(RunUntil([&] { return facebook->LikeIsVisible; }, 5 * 60));
  // A panel drawn over it: the mark stays while no challenge shows.
  above->SetActive(true);
  RunSeconds(0.5);
  EXPECT_TRUE(facebook->LikeIsVisible);
  challengeNext_ = true;
  ASSERT_TRUE(RunUntil([] {
    const auto* queue = ReroraNotification::NotificationsManager::Instance();
    return queue != nullptr && queue->IsShowingNotificationOfType(ReroraNotification::NotificationType::FriendChallange);
  }));
  ASSERT_TRUE(RunUntil([&] { return !facebook->LikeIsVisible; }, 10));
  above->SetActive(false);
  ASSERT_TRUE(RunUntil([&] { return facebook->LikeIsVisible; }, 3));

  // The mark switched the server's time-out off, on for the challenge, and off again.
  ASSERT_TRUE(peer_->WaitForCountOf(req::GameTimeoutEvent, timeoutsBefore + 3));
  std::vector<protocol::game_timeout_state::time_enum> states;
  for (const req& r : peer_->Received())
    if (r.type() == req::GameTimeoutEvent) states.push_back(r.game_timeout_data().timer_state());
  using T = protocol::game_timeout_state;
  EXPECT_EQ(std::vector<T::time_enum>(states.begin() + static_cast<std::ptrdiff_t>(timeoutsBefore), states.end()),
            (std::vector<T::time_enum>{T::Off, T::On, T::Off}));
}

TEST_F(GiftsJourneyTest, TheInviteBoxExplainsTheMissingMessengerOnceAndTheSelectorSuspendsTheTimeOut) {
  PluginsUtils::SetInstalledApps({});
  InTheLobbyWithGifts();
  UIRoot::ShowFriendsInvitePanel("gifts");
  RunSeconds(0.5);
  PageDriver driver(harness());
  ASSERT_TRUE(driver.SetPage("Interface/Canvas/UIRoot/Panels/FriendsInvitePanel/InviteBox/InvitePanelBox")) << driver.lastError();
  // No referral reward configured: the amount reads 0 between the text's two parts.
  EXPECT_EQ(driver.TextOf("Description/tfFirst"), "Get ");
  EXPECT_EQ(driver.TextOf("Description/tfValue"), "0");
  EXPECT_EQ(driver.TextOf("Description/tfSecond"), " coins for each friend who joins!");

  const UIToastItem* toasts = UIRoot::Instance()->toastItem->GetComponent<UIToastItem>();
  ASSERT_NE(toasts, nullptr);
  ASSERT_TRUE(driver.Tap("Buttons/btWhatsapp")) << driver.lastError();
  RunSeconds(0.1);
  ASSERT_TRUE(driver.Tap("Buttons/btWhatsapp")) << driver.lastError();
  EXPECT_TRUE(toasts->HasScheduledToast("friends_invite_whatsapp_install"));
  EXPECT_EQ(toasts->QueuedCount(), 1u);

  const size_t before = peer_->CountOf(req::GameTimeoutEvent);
  RunSeconds(0.1);
  ASSERT_TRUE(driver.Tap("Buttons/btFacebook")) << driver.lastError();
  ASSERT_TRUE(peer_->WaitForCountOf(req::GameTimeoutEvent, before + 2));
  std::vector<protocol::game_timeout_state::time_enum> states;
  for (const req& r : peer_->Received())
    if (r.type() == req::GameTimeoutEvent) states.push_back(r.game_timeout_data().timer_state());
  ASSERT_GE(states.size(), 2u);
  // The player closed the picker without a choice; the time-out is on again either way.
  EXPECT_EQ(states[states.size() - 2], protocol::game_timeout_state::Off);
  EXPECT_EQ(states.back(), protocol::game_timeout_state::On);

  // Picking two rows, one the network could not name: one friend counts as invited.
  auto* device = dynamic_cast<platform::DesktopSocialSignIn*>(ReroraFacebook::Instance()->SignIn());
  ASSERT_NE(device, nullptr);
  device->SetPickedInvitees({"10001", ""});
  RYGameEvents::GameEventsSystem::Initialize();
  auto heard = freekick::testing::HeardGameEvents::Listen(typeid(RYGameEvents::invite));
  RunSeconds(0.1);
  ASSERT_TRUE(driver.Tap("Buttons/btFacebook")) << driver.lastError();
  ASSERT_TRUE(RunUntil([&] { return !heard->data.empty(); }, 60));
  EXPECT_EQ(heard->data, std::vector<std::string>{"friendsCount:1"});
  const std::vector<std::string> invitations = device->Invitations();
  ASSERT_EQ(invitations.size(), 2u);
  EXPECT_EQ(invitations.back(), "Play Freekick with me | Join me in Freekick and challenge me to a free kick! | [app_non_users]");
  RYGameEvents::GameEventsSystem::RemoveAllGameEventItemsOfRequestor(heard.get());
}

// The suggestions run only while both halves of their switch are on: the
// session's server properties and the configuration's social section.
TEST_F(GiftsJourneyTest, TheSessionsServerSwitchAndTheConfigurationTurnTheGiftSuggestionsOn) {
  const struct {
    const char* props;
    bool configured;
    bool enabled;
  } rows[] = {
      {R"({"gift_suggestions":"true"})", true, true},
      {R"({"gift_suggestions":"true"})", false, false},
      {"{}", true, false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.props);
    const std::string props = row.props;
    ReturningGuest("u-gifted", "gifted-token", 9, [&props](protocol::session_state& s) {
      s.set_user_coins(1000);
      s.set_server_props(props);
    });
    Answering(false);
    // The friends' session steps run for a player signed in with the social network.
    engine::PlayerPrefs::SetString("backup_realm", "Facebook");
    ASSERT_TRUE(StartClient());
    ASSERT_TRUE(RunUntil([] { return Reached("page MainPage"); }));
    ConfigurationManager* config = ConfigurationManager::Instance();
    ASSERT_NE(config, nullptr);
    ASSERT_TRUE(config->socialDictionary.has_value());
    config->socialDictionary->Set(
        "fkGiftEnable", QRT::JSON::Json::Deserialize(row.configured ? R"({"_value": "true"})" : R"({"_value": "false"})"));
    EXPECT_EQ(RoreviVozer::Instance()->IsGiftSuggestionEnabled(), row.enabled);
    Restart();
  }
}

}  // namespace gifts_journey_test
