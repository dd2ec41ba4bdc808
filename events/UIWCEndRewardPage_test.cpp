#include "events/UIWCEndRewardPage.h"

#include <string>

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Template.h"
#include "engine/Transform.h"
#include "engine/ui/Text.h"
#include "events/WclManager.h"
#include "persistence/PlayerData.h"
#include "protocol/events.pb.h"
#include "testing/config/ConfigSheetsFixture.h"
#include "ui/UIRoot.h"
#include "ui/shell/UIManager.h"
#include "ui/shell/UIPage.h"

namespace {

// The packaged end page over a manager whose requests go nowhere unless answered here.
class EndRewardPageTest : public config_test::SheetsFixture {
 protected:
  void SetUp() override {
    SheetsFixture::SetUp();
    Load("{}");
    CreateWith<PlayerData>("player")->userData.country_code = "PT";
    wcl = CreateWith<WclManager>("wcl");
    WclManager::hooks().requestLeaderboard = [this] { ++asked151; };
    WclManager::hooks().requestAward = [this] { ++asked155; };
    auto* pages = CreateObject("UIManager")->AddComponent<UIManager>();
    engine::GameObject* made = engine::Instantiate(engine::Template::Load("ui/pages/WCEndRewardPage"), CreateObject("Pages"));
    made->SetName("WCEndRewardPage");
    pages->AddPage(made->GetComponent<UIPage>());
    engine::GameObject* main = CreateObject("MainPage", made->transform()->parent()->gameObject());
    pages->AddPage(main->AddComponent<UIPage>());
    page = made->GetComponent<UIWCEndRewardPage>();
    Step();
  }
  void Ranking(int32_t countries) {
    protocol::seasonal_leaderboard_response a;
    const char* codes[] = {"GB", "PT", "SE"};
    for (int32_t i = 0; i < countries; ++i) {
      auto* c = a.add_country_leaderboard();
      c->set_country_code(codes[i]);
      c->set_rank(static_cast<uint32_t>(i + 1));
      c->set_winnings(static_cast<uint64_t>(100 - i));
    }
    a.mutable_user_leaderboard()->set_country_code("PT");
    a.mutable_user_leaderboard()->set_winnings(0);
    a.set_secs_to_next_update(600);
    wcl->OnLeaderboardReceived(a);
  }
  void Open() {
    UIManager::GoToPage("WCEndRewardPage");
    Step();
  }

  WclManager* wcl = nullptr;
  UIWCEndRewardPage* page = nullptr;
  int32_t asked151 = 0, asked155 = 0;
};

TEST_F(EndRewardPageTest, LeavingBeforeTheRankingKeepsTheAwardRequestForTheNextOpening) {
  UIWCEndRewardPage::SendServerRequest = true;
  Open();
  EXPECT_EQ(asked151, 1);
  EXPECT_TRUE(page->requestAwardPending);
  UIManager::GoToPage("MainPage");
  Step();
  EXPECT_TRUE(UIWCEndRewardPage::SendServerRequest) << "nothing was sent";
  Open();
  Ranking(3);
  Step();
  EXPECT_EQ(asked155, 1);
  EXPECT_FALSE(UIWCEndRewardPage::SendServerRequest);
}

TEST_F(EndRewardPageTest, AnAwardThatNeverComesEndsInThePlainResults) {
  Ranking(3);
  UIWCEndRewardPage::SendServerRequest = true;
  Open();
  EXPECT_EQ(asked155, 1);
  EXPECT_FALSE(page->rootGo->activeSelf()) << "the loader waits for the award";
  page->Signal_OnBackRelease();
  EXPECT_EQ(UIManager::ActivePageName(), "WCEndRewardPage") << "back is held meanwhile";
  StepSeconds(UIWCEndRewardPage::kDefaultAwardTimeout + 1);
  EXPECT_TRUE(page->rootGo->activeSelf());
  EXPECT_FALSE(page->collectLayout);
  EXPECT_TRUE(page->canGoBack);
  // A late answer still pays the award it carries.
  protocol::seasonal_leaderboard_result late;
  late.mutable_award()->set_type(protocol::leaderboard_award::Cash);
  late.mutable_award()->set_amount(40);
  page->OnRewardResponse(late);
  EXPECT_TRUE(page->collectLayout);
  EXPECT_TRUE(page->isCash);
  EXPECT_EQ(page->wonCashCount->text(), "40");
}

TEST_F(EndRewardPageTest, LeadingRowsBeyondTheRankingStayHiddenAndNoPointsShowsTheMarker) {
  Ranking(2);
  Open();
  ASSERT_EQ(page->top3Info.size(), 3u);
  EXPECT_TRUE(page->top3Info[0].row->activeSelf());
  EXPECT_TRUE(page->top3Info[1].row->activeSelf());
  EXPECT_FALSE(page->top3Info[2].row->activeSelf());
  EXPECT_EQ(page->winningCountry, "GB");
  EXPECT_EQ(page->countryRank->text(), "#2");
  EXPECT_TRUE(page->noContribution->activeSelf());
  EXPECT_FALSE(page->yesContribution->activeSelf());
  EXPECT_TRUE(page->canGoBack) << "plain results without a request";
  EXPECT_EQ(asked155, 0);
}

}  // namespace
