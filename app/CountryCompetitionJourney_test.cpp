// The shipped client at the end of a country competition edition: a
// returning player's session either announces the award, which the end page
// offers without a request once the main page is up, or the waiting page's
// alarm leads to the end page, which asks for the award once.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "config/records/SpecialEventDescription.h"
#include "controller/GameManager.h"
#include "core/MinutesCounter.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/Text.h"
#include "events/CustomViewManager.h"
#include "events/SpecialEventsManager.h"
#include "economy/CurrencyBarManager.h"
#include "economy/UICurrencyBar.h"
#include "events/UIWCBufferRewardPage.h"
#include "events/UIWCEndRewardPage.h"
#include "events/UIWCInfoPopup.h"
#include "events/WclCountryRankItem.h"
#include "events/WclCountryRankPanel.h"
#include "events/WclManager.h"
#include "events/WclTopContributorsPopup.h"
#include "events/panels/UISpecialEventEnterPage.h"
#include "net/FeatureServices.h"
#include "net/ServerConnection.h"
#include "persistence/PlayerData.h"
#include "persistence/PlayerPrefWrapper.h"
#include "testing/ClientFixture.h"
#include "testing/FeatureTrafficAnswers.h"
#include "testing/PageDriver.h"
#include "testing/SpecialEventAnswers.h"
#include "testing/SpecialEventsTestSupport.h"
#include "ui/UIRoot.h"
#include "ui/widgets/UICustomVerticalGroup.h"
#include "ui/shell/UIBackgroundController.h"
#include "ui/shell/UIManager.h"
#include "ui/shell/UIDynamicManager.h"
#include "ui/shell/UIPage.h"
#include "ui/shell/UIPopup.h"
#include "ui/widgets/AnimatedTextUpdater.h"
#include "ui/widgets/UIElasticInAndOut.h"

namespace {

// The end page's shown blocks stand top to bottom inside its content, none
// over another, whichever layout is up.
void ExpectBlocksStacked(const UIWCEndRewardPage& page, const char* layout) {
  SCOPED_TRACE(layout);
  UICustomVerticalGroup* group = page.verticalGroup.get();
  ASSERT_NE(group, nullptr) << "the shipped page stacks its blocks";
  ASSERT_NE(group->groupRectTransform.get(), nullptr);
  const auto area = group->groupRectTransform->worldCorners();
  float above = area[1].y;
  int32_t shown = 0;
  for (const auto& element : group->elements) {
    if (!element || !element->gameObject()->activeInHierarchy()) continue;
    const auto corners = element->Rt()->worldCorners();
    EXPECT_LE(corners[1].y, above + 0.01f) << element->gameObject()->name() << " overlaps the block above it";
    EXPECT_GT(corners[1].y, corners[0].y) << element->gameObject()->name() << " kept a height";
    above = corners[0].y;
    ++shown;
  }
  EXPECT_GE(above, area[0].y - 0.01f) << "the last block ends inside the page";
  EXPECT_GE(shown, 6);
}

using freekick::testing::ClientFixture;
using protocol::req;

constexpr const char* kUser = "u-wc";
constexpr uint64_t kServerCoins = 9000;  // the announced award included
constexpr uint32_t kAnnounced = 700;

class CountryCompetitionJourneyTest : public ClientFixture {
 protected:
  freekick::testing::FeatureTrafficTable Table() {
    freekick::testing::FeatureTrafficTable t = freekick::testing::SampleFeatureTraffic();
    t.leaderboard = {{"u-alba", "Alba", 21, 1, 52000, "GB", 2},
                     {kUser, "You", 20, 2, 51000, "PT", 2},
                     {"u-emil", "Emil", 25, 3, 40000, "SE", 2}};
    t.leaderboardCountry = "PT";
    t.seasonalAwardCoins = 1000;
    return t;
  }

  void Player(bool announced, bool eventRunning = false) {
    answers_ = std::make_unique<freekick::testing::FeatureTrafficAnswers>(Table());
    answers_->SetFallbackPlayer(kUser);
    ReturningGuest(
        kUser, "wc-token", 20,
        [announced, eventRunning](protocol::session_state& data) {
          data.set_user_coins(kServerCoins);
          if (eventRunning) {
            protocol::cup_event_wrapped_data* entry = data.add_cup_event_status_list();
            entry->set_cup_event_type("current");
            *entry->mutable_cup_event_status() = freekick::testing::SpecialEventAnswers::Status(true);
          }
          if (!announced) return;
          protocol::seasonal_leaderboard_result* result = data.mutable_seasonal_leaderboard_result_data();
          result->mutable_user_leaderboard()->set_user_id(kUser);
          result->mutable_award()->set_type(protocol::leaderboard_award::Coins);
          result->mutable_award()->set_amount(kAnnounced);
        },
        [this](const req& request, std::vector<req>& replies) {
          const bool seasonal = request.type() == req::SeasonalLeaderboardRequest ||
                                request.type() == req::SeasonalLeaderboardCountryRequest ||
                                request.type() == req::SeasonalLeaderboardAwardRequest;
          if (!seasonal || !answers_->Answer(request, replies)) return false;
          // A copy of the award's answer, as a server that sends it twice would.
          if (awardTwice_ && request.type() == req::SeasonalLeaderboardAwardRequest && !replies.empty()) {
            replies.push_back(replies.back());
          }
          return true;
        });
  }

  // The configured edition, shown as ended, with the interface's end and waiting pages.
  std::shared_ptr<SpecialEventDescription> ShowEdition() {
    SpecialEventsManager* events = SpecialEventsManager::Instance();
    EXPECT_NE(events, nullptr);
    if (events == nullptr || events->GetAllEvents().empty()) return nullptr;
    const auto& [id, event] = *events->GetAllEvents().begin();
    freekick::testing::SetTestViews(event->customEventTag.value_or(""), {.endRewardPage = "WCEndRewardPage"});
    net::FeatureServices::setVisibleEvent(id, 60.0f);
    return event;
  }

  static UIWCEndRewardPage* EndPage() {
    UIPage* page = UIManager::Instance() != nullptr ? UIManager::Instance()->GetPage("WCEndRewardPage") : nullptr;
    return page != nullptr ? page->GetComponent<UIWCEndRewardPage>() : nullptr;
  }
  static uint64_t Coins() { return PlayerData::Instance()->userData.softCurrency; }

  std::unique_ptr<freekick::testing::FeatureTrafficAnswers> answers_;
  bool awardTwice_ = false;
};

TEST_F(CountryCompetitionJourneyTest, AnAnnouncedAwardOpensTheEndPageAndIsCollectedWithoutARequest) {
  Player(true);
  ASSERT_TRUE(StartClient());
  ASSERT_TRUE(RunUntil([] { return SessionOpen() && UIManager::ActivePageName() == "MainPage"; }));
  WclManager* wcl = WclManager::Instance();
  ASSERT_NE(wcl, nullptr);
  EXPECT_TRUE(wcl->WillShowRewardPage());
  EXPECT_EQ(Coins(), kServerCoins) << "the sign-in's holdings carry the award";
  RunSeconds(0.5);
  EXPECT_NE(UIManager::ActivePageName(), "WCEndRewardPage") << "no edition to show yet";

  ASSERT_NE(ShowEdition(), nullptr);
  ASSERT_TRUE(RunUntil([] { return UIManager::ActivePageName() == "WCEndRewardPage"; }));
  EXPECT_FALSE(wcl->WillShowRewardPage());
  UIWCEndRewardPage* page = EndPage();
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(RunUntil([page] { return page->collectLayout; }));
  ExpectBlocksStacked(*page, "collect");
  // The ranking is shown: the player's country second, the leading one first.
  EXPECT_EQ(page->countryRank->text(), "#2");
  EXPECT_EQ(page->winningCountry, "GB");
  EXPECT_EQ(page->userPoints->text(), "51000");
  EXPECT_EQ(page->wonCashCount->text(), std::to_string(kAnnounced));
  EXPECT_TRUE(UIWCEndRewardPage::AwardConsumed);
  EXPECT_EQ(peer_->CountOf(req::SeasonalLeaderboardAwardRequest), 0u);

  page->Signal_OnBackRelease();  // back collects while the award is due
  EXPECT_EQ(Coins(), kServerCoins);
  page->Signal_OnCollectRelease();
  EXPECT_EQ(Coins(), kServerCoins) << "paid once";
  // The panel moves out and comes back in with the results.
  ASSERT_TRUE(RunUntil([page] { return !page->collectLayout; }));
  ExpectBlocksStacked(*page, "results");
  page->Signal_OnBackRelease();
  RunSeconds(0.3);
  EXPECT_EQ(UIManager::ActivePageName(), "MainPage");
  net::FeatureServices::unsetVisibleEvent();
}

TEST_F(CountryCompetitionJourneyTest, TheWaitingPagesAlarmLeadsToTheEndPageWhichAsksForTheAwardOnce) {
  Player(false);
  ASSERT_TRUE(StartClient());
  ASSERT_TRUE(RunUntil([] { return SessionOpen() && UIManager::ActivePageName() == "MainPage"; }));
  const uint64_t signedIn = Coins();
  ASSERT_NE(ShowEdition(), nullptr);
  UIPage* waitingPage = UIManager::Instance()->GetPage("WCBufferRewardPage");
  ASSERT_NE(waitingPage, nullptr);
  auto* waiting = waitingPage->GetComponent<UIWCBufferRewardPage>();
  ASSERT_NE(waiting, nullptr);
  UIManager::GoToPage("WCBufferRewardPage");
  ASSERT_TRUE(RunUntil([] { return UIManager::ActivePageName() == "WCBufferRewardPage"; }));
  // No ranking yet: it is asked for at once.
  ASSERT_TRUE(RunUntil([waiting] { return waiting->userPoints->text() == "51000"; }));
  EXPECT_EQ(peer_->CountOf(req::SeasonalLeaderboardRequest), 1u);
  RunSeconds(1.0);  // the panel is in
  // The wallet shows over each of the two pages, without its shop buttons.
  auto barParent = [] {
    CurrencyBarManager* bars = CurrencyBarManager::Instance();
    UICurrencyBar* bar = bars != nullptr ? bars->CurrencyBar() : nullptr;
    return bar != nullptr ? bar->transform()->parent() : nullptr;
  };
  ASSERT_NE(waiting->currencyBarPlaceholder.get(), nullptr);
  EXPECT_EQ(barParent(), waiting->currencyBarPlaceholder.get());

  // No running event here: the alarm is the page's own.
  waiting->MinutesCounter_Driiin();
  ASSERT_TRUE(RunUntil([] { return UIManager::ActivePageName() == "WCEndRewardPage"; }));
  UIWCEndRewardPage* page = EndPage();
  ASSERT_TRUE(RunUntil([page] { return page->collectLayout; }));
  EXPECT_EQ(peer_->CountOf(req::SeasonalLeaderboardAwardRequest), 1u);
  EXPECT_FALSE(RYPlayerPref::PlayerPrefWrapper::IsUserDataInitialized() &&
               RYPlayerPref::PlayerPrefWrapper::GetInt(UIWCBufferRewardPage::RANDOM_TIMER_PREF_NAME, 0) > 0)
      << "the end page drops the drawn wait";
  EXPECT_EQ(page->wonCashCount->text(), "1000");
  ASSERT_NE(page->currencyBarPlaceholder.get(), nullptr);
  EXPECT_EQ(barParent(), page->currencyBarPlaceholder.get());
  EXPECT_FALSE(UIWCEndRewardPage::SendServerRequest);
  EXPECT_EQ(Coins(), signedIn + 1000) << "the award's answer paid it";
  page->Signal_OnCollectRelease();
  EXPECT_EQ(Coins(), signedIn + 1000) << "the collect only shows it";
  RunSeconds(2.0);
  page->Signal_OnBackRelease();
  ASSERT_TRUE(RunUntil([] { return UIManager::ActivePageName() == "MainPage"; }));

  // A second opening in the same connection shows the results without asking.
  UIManager::GoToPage("WCEndRewardPage");
  ASSERT_TRUE(RunUntil([page] { return page->canGoBack && !page->collectLayout && !page->updateRequested; }));
  RunSeconds(0.5);
  EXPECT_EQ(peer_->CountOf(req::SeasonalLeaderboardAwardRequest), 1u);
  net::FeatureServices::unsetVisibleEvent();
}

// The loopback server keeps one board id over editions: each ask's award is
// paid once, however often its answer comes, and the next edition's ask is paid again.
TEST_F(CountryCompetitionJourneyTest, EachAskedAwardIsPaidOnceAndTheNextEditionsOnTheSameBoardToo) {
  Player(false);
  awardTwice_ = true;
  ASSERT_TRUE(StartClient());
  ASSERT_TRUE(RunUntil([] { return SessionOpen() && UIManager::ActivePageName() == "MainPage"; }));
  const uint64_t signedIn = Coins();
  ASSERT_NE(ShowEdition(), nullptr);
  UIWCEndRewardPage::SendServerRequest = true;  // as the waiting page's alarm sets it
  UIManager::GoToPage("WCEndRewardPage");
  UIWCEndRewardPage* page = EndPage();
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(RunUntil([page] { return page->collectLayout; }));
  RunSeconds(0.5);
  EXPECT_EQ(peer_->CountOf(req::SeasonalLeaderboardAwardRequest), 1u);
  EXPECT_EQ(Coins(), signedIn + 1000) << "the copy of the answer pays nothing more";
  page->Signal_OnCollectRelease();
  RunSeconds(2.0);
  page->Signal_OnBackRelease();
  ASSERT_TRUE(RunUntil([] { return UIManager::ActivePageName() == "MainPage"; }));

  // A later session, and the next edition on the same board ends.
  ServerConnection::Instance()->ForceReconnection();
  ASSERT_TRUE(RunUntil([] { return SessionOpen() && !UIWCEndRewardPage::AwardConsumed; }));
  RunSeconds(0.5);
  const uint64_t before = Coins();
  ASSERT_NE(ShowEdition(), nullptr);
  UIWCEndRewardPage::SendServerRequest = true;
  UIManager::GoToPage("WCEndRewardPage");
  ASSERT_TRUE(RunUntil([page] { return page->collectLayout && page->shouldCollectReward; }));
  RunSeconds(0.5);
  EXPECT_EQ(peer_->CountOf(req::SeasonalLeaderboardAwardRequest), 2u);
  EXPECT_EQ(Coins(), before + 1000) << "the next edition's award is paid";
  net::FeatureServices::unsetVisibleEvent();
}

// A change the page's data sends by name: the panel runs its movement as set
// once the seconds given are over, and its end out leads to the end page.
TEST_F(CountryCompetitionJourneyTest, AChangeSentByNameMovesThePanelAfterItsSecondsAndOpensTheEndPage) {
  Player(false);
  ASSERT_TRUE(StartClient());
  ASSERT_TRUE(RunUntil([] { return SessionOpen() && UIManager::ActivePageName() == "MainPage"; }));
  ASSERT_NE(ShowEdition(), nullptr);
  UIManager::GoToPage("WCBufferRewardPage");
  ASSERT_TRUE(RunUntil([] { return UIManager::ActivePageName() == "WCBufferRewardPage"; }));
  RunSeconds(1.0);  // the panel is in
  auto* waiting = UIManager::Instance()->GetPage("WCBufferRewardPage")->GetComponent<UIWCBufferRewardPage>();
  ASSERT_NE(waiting->inAndOutAnimation.get(), nullptr);

  // As set after the opening (the panel moved in), the movement ends in: no switch.
  waiting->gameObject()->SendMessage("SignalChange", 0.5f);
  RunSeconds(1.5);
  EXPECT_EQ(UIManager::ActivePageName(), "WCBufferRewardPage");

  waiting->inAndOutAnimation->movementOut = true;
  waiting->gameObject()->SendMessage("SignalChange", 2.0f);
  RunSeconds(1.5);
  EXPECT_EQ(UIManager::ActivePageName(), "WCBufferRewardPage") << "the seconds are not over yet";
  ASSERT_TRUE(RunUntil([] { return UIManager::ActivePageName() == "WCEndRewardPage"; }));
  // The request is on its way over the loopback: wait for the server to have it.
  EXPECT_TRUE(RunUntil([this] { return peer_->CountOf(req::SeasonalLeaderboardAwardRequest) == 1u; }))
      << "the end page asks for the award";
  net::FeatureServices::unsetVisibleEvent();
}

// The back key reaches both pages by their scene names: the waiting page and
// the end page (which first collects the due award) each leave for the main
// page, and each takes the other-page background on the way in.
TEST_F(CountryCompetitionJourneyTest, TheBackKeyLeavesTheWaitingAndTheEndPagesForTheMainPage) {
  Player(false);
  ASSERT_TRUE(StartClient());
  ASSERT_TRUE(RunUntil([] { return SessionOpen() && UIManager::ActivePageName() == "MainPage"; }));
  const uint64_t signedIn = Coins();
  ASSERT_NE(ShowEdition(), nullptr);
  UIBackgroundController* background = UIBackgroundController::Instance();
  ASSERT_NE(background, nullptr);
  PageDriver driver(harness());
  const auto enter = [&](const char* name) {
    UIManager::GoToPage(name);
    GameManager::Instance()->OnChangingToPage(name, false);
    return RunUntil([name] { return UIManager::ActivePageName() == name && UIRoot::InputsEnabled(); });
  };

  ASSERT_TRUE(enter("WCBufferRewardPage"));
  RunSeconds(1.0);  // the panel is in
  EXPECT_EQ(background->State(), UIBackgroundController::States::Offgame_OtherPage);
  driver.PressBack();
  ASSERT_TRUE(RunUntil([] { return UIManager::ActivePageName() == "MainPage"; }, 600));

  UIWCEndRewardPage::SendServerRequest = true;
  ASSERT_TRUE(enter("WCEndRewardPage"));
  UIWCEndRewardPage* page = EndPage();
  ASSERT_TRUE(RunUntil([page] { return page->collectLayout; }));
  EXPECT_EQ(background->State(), UIBackgroundController::States::Offgame_OtherPage);
  EXPECT_EQ(Coins(), signedIn + 1000) << "the award's answer paid it";
  driver.PressBack();  // the due award first
  EXPECT_EQ(Coins(), signedIn + 1000);
  ASSERT_TRUE(RunUntil([page] { return page->canGoBack && !page->collectLayout && UIRoot::InputsEnabled(); }));
  driver.PressBack();
  ASSERT_TRUE(RunUntil([] { return UIManager::ActivePageName() == "MainPage"; }, 600));
  net::FeatureServices::unsetVisibleEvent();
}

// The running competition's enter page holds the ranking: it is asked for, points won count up on the
// player's country, and a tap on a country lists the player's own country's top contributors.
TEST_F(CountryCompetitionJourneyTest, TheRankingPanelAsksCountsThePlayersPointsAndOpensTheContributors) {
  Player(false, true);
  ASSERT_TRUE(StartClient());
  ASSERT_TRUE(RunUntil([] { return SessionOpen() && UIManager::ActivePageName() == "MainPage"; }));
  ASSERT_TRUE(RunUntil([] { return SpecialEventsManager::Instance()->HasActiveEvent() && UIRoot::InputsEnabled(); }));
  // The running event's tag names the competition's enter page, as the country cup's views do.
  freekick::testing::UseTheEnterPage("summer_cup");
  const size_t askedBefore = peer_->CountOf(req::SeasonalLeaderboardRequest);
  UIDynamic::UIDynamicManager::Instance()->ShowElement("UISpecialEventEnterPage");
  auto* panel = engine::FindObjectOfType<WclCountryRankPanel>();
  ASSERT_NE(panel, nullptr);
  // The answer's three countries lead; the configured ones without points follow.
  ASSERT_TRUE(RunUntil([panel] {
    const auto& countries = WclManager::Instance()->GetLeaderboardCountries();
    return panel->inited && countries && countries->size() >= 3 &&
           panel->controller->ItemsCount() == static_cast<int32_t>(countries->size());
  }));
  EXPECT_GT(peer_->CountOf(req::SeasonalLeaderboardRequest), askedBefore) << "the panel asks for the ranking";
  WclManager* wcl = WclManager::Instance();
  EXPECT_EQ(wcl->userCountry().country_code, "PT");
  EXPECT_EQ(wcl->userCountry().rank, 2u);
  auto row = [panel](int32_t i) { return dynamic_cast<WclCountryRankItem*>(panel->controller->GetItemAt(i)); };
  ASSERT_NE(row(1), nullptr);
  EXPECT_EQ(row(1)->points->TextBox->text(), "51000");

  // A won stage's points, once the panel lets them in: PT counts up to 51,003 and stays behind GB.
  RunSeconds(1.5);
  wcl->OnPlayerPointsScored(3);
  EXPECT_EQ(wcl->userCountry().winnings, 51003u);
  EXPECT_EQ(wcl->userCountry().rank, 2u);
  EXPECT_TRUE(RunUntil([&row] { return row(1)->points->TextBox->text() == "51003"; }));
  EXPECT_TRUE(panel->ScrollingEnabled());

  // A tap on any country lists the player's own country's contributors.
  ASSERT_TRUE(RunUntil([] { return UIRoot::InputsEnabled(); }));
  RunSeconds(0.1);  // one input a frame
  row(1)->OnItemClick();
  ASSERT_TRUE(RunUntil([this] { return peer_->CountOf(req::SeasonalLeaderboardCountryRequest) == 1; }))
      << "front " << (UIManager::Instance()->FrontPopup() ? UIManager::Instance()->FrontPopup()->gameObject()->name() : "none")
      << ", popup " << (UIManager::Instance()->GetPopup(WclTopContributorsPopup::kPopupName) != nullptr);
  auto* contributors = engine::FindObjectOfType<WclTopContributorsPopup>();
  ASSERT_NE(contributors, nullptr);
  ASSERT_TRUE(RunUntil([contributors] { return contributors->controller->ItemsCount() == 3; }));
  EXPECT_EQ(contributors->GetPlayerIndex(), 1);
  EXPECT_TRUE(contributors->footer->gameObject()->activeSelf());
  EXPECT_FALSE(panel->balloon) << "a tap puts the tip away";
  contributors->OnBackButtonAction();
  ASSERT_TRUE(RunUntil([] { return !UIManager::Instance()->IsPopupInStack(WclTopContributorsPopup::kPopupName); }));

  // The enter page's information button opens the competition's information popup.
  auto* enter = UIDynamic::UIDynamicManager::Instance()->GetElement<UISpecialEventEnterPage>();
  ASSERT_NE(enter, nullptr);
  RunSeconds(0.1);
  enter->Signal_OnInfoRelease();
  ASSERT_TRUE(RunUntil([] {
    UIPopup* front = UIManager::Instance()->FrontPopup();
    return front != nullptr && front->gameObject()->name() == UIWCInfoPopup::kPopupName;
  }));
  UIWCInfoPopup* info = engine::FindObjectOfType<UIWCInfoPopup>();
  ASSERT_NE(info, nullptr);
  EXPECT_TRUE(info->tabsList[0]->activeSelf());
  info->Signal_OnCloseRelease();
  ASSERT_TRUE(RunUntil([] { return !UIManager::Instance()->IsPopupInStack(UIWCInfoPopup::kPopupName); }));
}

}  // namespace
