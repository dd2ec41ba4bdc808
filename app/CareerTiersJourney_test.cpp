// The tiers page in the shipped client: from the packaged configuration and
// the loopback game server's session, the free-kicks page lists that mode's
// cards in table order, a tap on the centred card queues for its tier, a
// player short of coins is sent to the shop's coins, and the back button
// leaves once however often it is pressed.

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "career/tiers/TiersAndStadiumsDownloadsManager.h"
#include "career/tiers/UITierItem.h"
#include "career/tiers/UITiersPage.h"
#include "economy/CurrencyBarManager.h"
#include "economy/UICurrencyBar.h"
#include "ui/shell/UIPage.h"
#include "career/tiers/UITiersScroller.h"
#include "config/ConfigurationManager.h"
#include "controller/GameManager.h"
#include "economy/UIShopScrollerPage.h"
#include "engine/Transform.h"
#include "engine/ui/Text.h"
#include "lobby/UIUserPanel.h"
#include "missions/AchievementsManager.h"
#include "engine/render/Texture.h"
#include "net/ServerConnection.h"
#include "persistence/PlayerData.h"
#include "ui/UIRoot.h"
#include "persistence/UserPlayerPrefsHandler.h"
#include "testing/BundlePacker.h"
#include "testing/ClientFixture.h"
#include "testing/PageDriver.h"
#include "testing/UserInfoAnswer.h"
#include "controller/TutorialManager.h"
#include "ui/shell/UIManager.h"

namespace {

using freekick::testing::BundlePacker;
using freekick::testing::BundleSpec;
using freekick::testing::ClientFixture;
using protocol::req;
using Kind = GameManager::GameplayTypes;

std::string TierLogoPng() {
  engine::Texture2D picture(4, 4);
  const std::vector<uint8_t> bytes = picture.EncodeToPNG();
  return std::string(bytes.begin(), bytes.end());
}

class CareerTiersJourneyTest : public ClientFixture {
 protected:
  void SetUp() override {
    ClientFixture::SetUp();
    peer_->SetAnswerCreateSession(false);
    peer_->SetResponder([this](const req& request, std::vector<req>& replies) {
      req reply;
      if (request.type() == req::CreateSession) {
        reply.set_type(req::SessionState);
        reply.mutable_session_state_data()->set_authentication_token("tiers-journey-token");
        reply.mutable_session_state_data()->set_user_id("u-tiers");
        reply.mutable_session_state_data()->set_user_coins(coins_);
        replies.push_back(reply);
      } else if (request.type() == req::UserInfoRequest) {
        replies.push_back(freekick::testing::UserInfoAnswer(request.user_info_request_data(), 3));
      } else if (request.type() == req::EnterGameQueueRequest) {
        reply.set_type(req::EnterGameQueueResponse);
        reply.mutable_enter_game_queue_response_data()->set_result(protocol::enter_game_queue_result::Success);
        replies.push_back(reply);
      }
    });
    // The tiers' stadium bundles as the content host serves them, each with its pictures.
    std::vector<BundleSpec> bundles;
    for (const char* name : {"stadium_arena_1", "stadium_arena_2", "stadium_arena_4"}) {
      bundles.push_back(BundleSpec{name, {{"logo_arena_1.png", TierLogoPng()}}, {}, {}});
    }
    BundlePacker::PackCategory(ContentRoot() / "gfx-4", "Linux_TiersAndStadiums", bundles);
  }

  // Signed in on the main page with the configuration parsed.
  void ReachMainPage() {
    ASSERT_TRUE(StartClient());
    ASSERT_TRUE(RunUntil([] {
      return UIManager::ActivePageName() == "MainPage" && SessionOpen() && ParsedConfiguration() != nullptr &&
             GameManager::Instance() != nullptr;
    }));
    // A player past the tutorials: a press on a free-kicks card plays the tier.
    if (TutorialManager* tutorial = TutorialManager::Get()) tutorial->EndTutorials();
    // The start-up's walk to the main page has ended.
    RunSeconds(1.0);
    ASSERT_TRUE(RunUntil([] { return UIManager::ActivePageName() == "MainPage" && !UIRoot::WaitConnectionPanelIsEnabled(); }));
  }

  UITiersScroller* OpenFreeKicks() {
    UITiersPage::ShowForMode(static_cast<int32_t>(Kind::Penaltykick));
    EXPECT_TRUE(RunUntil([] { return UIManager::ActivePageName() == "TiersPage"; }));
    UITiersScroller* scroller = engine::FindObjectOfType<UITiersScroller>();
    EXPECT_NE(scroller, nullptr);
    return scroller;
  }

  std::string WhatIsShown() {
    const UITiersScroller* scroller = engine::FindObjectOfType<UITiersScroller>();
    const UITierItem* card = scroller != nullptr ? scroller->CurrentCard() : nullptr;
    if (card == nullptr || card->GetTierData() == nullptr) {
      std::string out = "no card; page " + UIManager::ActivePageName() + " wait " +
                        std::to_string(UIRoot::WaitConnectionPanelIsEnabled());
      for (const auto& e : log().entries())
        if (e.level == engine::LogLevel::Error || e.level == engine::LogLevel::Exception) out += "\n" + e.message;
      return out;
    }
    return "ready " + std::to_string(card->GetTierData()->IsTierRedyOnDevice()) + " alpha " +
           std::to_string(card->Alpha()) + " wait " + std::to_string(UIRoot::WaitConnectionPanelIsEnabled()) +
           " tutorial " + std::to_string(TutorialManager::IsInTutorial()) + " page " + UIManager::ActivePageName();
  }

  // The card's tier is on the device, the card shows it and nothing covers the page.
  static bool Playable(const UITierItem* card) {
    return card->GetTierData()->IsTierRedyOnDevice() && card->Alpha() == 1.0f &&
           !UIRoot::WaitConnectionPanelIsEnabled();
  }

  static engine::GameObject* PlayButtonOf(const UITierItem* card) {
    engine::Transform* t = card != nullptr ? card->transform()->Find("Inner/PlayButton") : nullptr;
    return t != nullptr ? t->gameObject() : nullptr;
  }

  uint64_t coins_ = 5000;
};

TEST_F(CareerTiersJourneyTest, TheFreeKicksPageListsItsTiersAndTheCentredCardQueuesForItsTier) {
  ReachMainPage();
  UITiersScroller* scroller = OpenFreeKicks();
  ASSERT_NE(scroller, nullptr);
  std::vector<int32_t> ids;
  for (const auto& tier : scroller->scrollerEntries) ids.push_back(tier->id);
  // The first arena is keyed 5, the free-kick lesson's tier (key 1 is the first shooting race).
  EXPECT_EQ(ids, (std::vector<int32_t>{5, 2, 3, 4}));

  // The first tier's stadium comes from the content host; the card waits for it.
  UITierItem* card = scroller->CurrentCard();
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(card->GetTierData()->id, 5);
  ASSERT_TRUE(RunUntil([card] { return Playable(card); })) << WhatIsShown();
  // The shared currency bar stands on the page.
  const UITiersPage* page = UIManager::Instance()->GetPage("TiersPage")->GetComponent<UITiersPage>();
  ASSERT_NE(page, nullptr);
  const CurrencyBarManager* bars = CurrencyBarManager::Instance();
  ASSERT_NE(bars, nullptr);
  ASSERT_TRUE(bars->currencyBar);
  ASSERT_TRUE(page->currencyBarPlaceholder);
  EXPECT_EQ(bars->currencyBar->transform()->parent(), page->currencyBarPlaceholder->transform());

  // The page as the player sees it (FREEKICK_SNAPSHOTS names a folder to keep it in).
  PageDriver driver(harness());
  const std::filesystem::path picture = PicturePath("TiersPage.png");
  EXPECT_TRUE(driver.Snapshot(picture.string())) << driver.lastError();
  EXPECT_TRUE(std::filesystem::exists(picture));

  ASSERT_TRUE(driver.Tap(PlayButtonOf(card))) << driver.lastError();
  ASSERT_TRUE(RunUntil([this] { return peer_->CountOf(req::EnterGameQueueRequest) >= 1; })) << WhatIsShown();
  std::vector<req> queued;
  for (const req& r : peer_->Received())
    if (r.type() == req::EnterGameQueueRequest) queued.push_back(r);
  ASSERT_EQ(queued.size(), 1u);
  EXPECT_EQ(queued[0].enter_game_queue_request_data().tier_id(), 5);
  EXPECT_TRUE(UITiersPage::GoneInPlaying);
}

TEST_F(CareerTiersJourneyTest, APlayerShortOfCoinsIsSentToTheShopsCoins) {
  coins_ = 10;
  ReachMainPage();
  UITiersScroller* scroller = OpenFreeKicks();
  ASSERT_NE(scroller, nullptr);
  UITierItem* card = scroller->CurrentCard();
  ASSERT_NE(card, nullptr);
  ASSERT_TRUE(RunUntil([card] { return Playable(card); })) << WhatIsShown();
  PageDriver driver(harness());
  ASSERT_TRUE(driver.Tap(PlayButtonOf(card))) << driver.lastError();
  RunSeconds(0.5);
  // The shop opened on its coins (the start area serves one opening).
  EXPECT_EQ(log().Count(engine::LogLevel::Log, "[journey] shop opened on Coins"), 1u);
  EXPECT_TRUE(UIManager::Instance()->IsPopupInStack("ShopScrollerPage"));
  EXPECT_EQ(peer_->CountOf(req::EnterGameQueueRequest), 0u);
}

TEST_F(CareerTiersJourneyTest, TheBackButtonPressedTwiceLeavesOnceAndKeepsThePosition) {
  ReachMainPage();
  UITiersScroller* scroller = OpenFreeKicks();
  ASSERT_NE(scroller, nullptr);
  PageDriver driver(harness());
  ASSERT_TRUE(RunUntil([] { return !UIRoot::WaitConnectionPanelIsEnabled(); }));
  ASSERT_TRUE(driver.Tap("Right")) << driver.lastError() << WhatIsShown();
  RunSeconds(1.0);
  std::vector<std::string> changes;
  UIManager::Instance()->OnChangingPage.Subscribe(
      [&changes](UIManager*, const UIManager::OnChangingPageEventArgs& e) { changes.push_back(e.newPageName); });
  ASSERT_TRUE(driver.Tap("TopBar/Back")) << driver.lastError();
  driver.Tap("TopBar/Back");
  ASSERT_TRUE(RunUntil([] { return UIManager::ActivePageName() == "MainPage"; }));
  RunSeconds(1.0);
  EXPECT_EQ(changes, (std::vector<std::string>{"MainPage"}));
  EXPECT_EQ(UserPlayerPrefsHandler::Get()->GetLastTierId(static_cast<int32_t>(Kind::Penaltykick)), 1);
}

// The back key on a card turned to its information turns the card back and
// keeps the page; the next press leaves it.
TEST_F(CareerTiersJourneyTest, TheBackKeyTurnsAnInformationCardBackBeforeLeaving) {
  ReachMainPage();
  UITiersScroller* scroller = OpenFreeKicks();
  ASSERT_NE(scroller, nullptr);
  UITierItem* card = scroller->CurrentCard();
  ASSERT_NE(card, nullptr);
  ASSERT_TRUE(RunUntil([card] { return Playable(card); })) << WhatIsShown();
  PageDriver driver(harness());
  engine::Transform* info = card->transform()->Find("Inner/Front/InfoButton");
  ASSERT_NE(info, nullptr);
  ASSERT_TRUE(driver.Tap(info->gameObject())) << driver.lastError();
  ASSERT_TRUE(RunUntil([card] { return card->tierRotState == UITierItem::TierRotState::Infoes; }));

  driver.PressBack();
  ASSERT_TRUE(RunUntil([card] { return card->tierRotState == UITierItem::TierRotState::Normal; }))
      << "page " << UIManager::ActivePageName();
  RunSeconds(1.0);
  EXPECT_EQ(UIManager::ActivePageName(), "TiersPage");

  driver.PressBack();
  EXPECT_TRUE(RunUntil([] { return UIManager::ActivePageName() == "MainPage"; })) << UIManager::ActivePageName();
}

// An achievement level reached while the page is up refreshes the player
// panel on it.
TEST_F(CareerTiersJourneyTest, AnAchievementLevelUpRefreshesThePlayerPanelOnThePage) {
  ReachMainPage();
  ASSERT_NE(OpenFreeKicks(), nullptr);
  UIUserPanel* panel = UIRoot::Instance()->TiersPage->GetComponentInChildren<UIUserPanel>(true);
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(panel->tfUserName);
  PlayerData::Instance()->userData.diplay_name = "Renamed Player";
  AchievementsManager::Instance().OnAchievementLeveledUp.Invoke(AchievementEventArgs{});
  EXPECT_EQ(panel->tfUserName->text(), "Renamed Player");
}

}  // namespace
