// The club league through the client's start-up against the dev server's
// club league: a member of the dev club opens clubs from the footer, picks
// the league tab and sees the week's board of twenty clubs with the league's
// relegation divider, his club highlighted, the countdown and the prize brackets.

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <google/protobuf/unknown_field_set.h>
#include <gtest/gtest.h>

#include "engine/ui/Mask.h"
#include "ui/shell/UIBackgroundController.h"

#include "clubs/CorvellClubManager.h"
#include "clubs/badge/UIClubNotificationBadge.h"
#include "clubs/league/ClubsLeagueListAdapter.h"
#include "clubs/league/ClubsLeagueScroller.h"
#include "clubs/league/UIClubsLeagueItem.h"
#include "clubs/league/UIClubLeagueWeeklyResultsItem.h"
#include "clubs/league/UIClubLeagueWeeklyResultsPopup.h"
#include "clubs/league/UIClubPrizePopup.h"
#include "clubs/league/UIClubsWeeklyResultsListAdapter.h"
#include "clubs/league/UIClubsLastWeekResultsPopup.h"
#include "clubs/league/UIClubTierPopup.h"
#include "clubs/league/UIClubLeagueIcon.h"
#include "clubs/CorvellClubsLogoData.h"
#include "engine/ui/Selectable.h"
#include "ui/shell/UIDynamicManager.h"
#include "clubs/pages/ClubPageTexts.h"
#include "clubs/pages/UIClubPage.h"
#include "clubs/pages/UIClubsLeagueTab.h"
#include "core/state/AppStateManager.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/Text.h"
#include "lobby/FooterManager.h"
#include "promotions/engine/PromoEventDispatcher.h"
#include "protocol/req.pb.h"
#include "testing/ClientFixture.h"
#include "testing/FeatureTrafficAnswers.h"
#include "testing/LeaderboardAnswers.h"
#include "testing/PageDriver.h"
#include "testing/UserInfoAnswer.h"
#include "testing/devserver/DevServerSession.h"
#include "ui/shell/UIManager.h"

namespace club_league_journey {

using freekick::testing::ClientFixture;
using freekick::testing::FeatureTrafficAnswers;

// Start-up shared by the league tests: a guest who belongs to the dev club, and a peer that
// answers from a traffic table. The flags below change what the peer sends, and each has its own
// latest moment to be set.
class ClubLeagueJourneyTest : public ClientFixture {
 protected:
  void SetUp() override {
    ClientFixture::SetUp();
    freekick::testing::FeatureTrafficTable table = freekick::testing::DevServerFeatureTraffic();
    // The id u-member has to match in three places: this member row, the fallback player of the
    // answers and the returning guest's session. A test that changes one of them must change the
    // others.
    table.clubs[0].members.push_back({"u-member", 1, "Member", "GB", 6000, 12});
    if (withPrize_) {
      // This branch runs once, while the table is being built, so withPrize_ must already be true
      // when SetUp is entered.
      table.award.systemMessageId = "sm-award-1";
      // Last week the club went up from league 1 to the top league.
      table.leagueChange = {"sm-league-1", freekick::testing::kDevServerClubId, 1, 2, {2, 50}, 1800000100};
    }
    answers_ = std::make_unique<FeatureTrafficAnswers>(table);
    answers_->SetFallbackPlayer("u-member");
    ReturningGuest("u-member", "member-token", 12, [](protocol::session_state& s) {
      s.set_club_id(freekick::testing::kDevServerClubId);
      s.set_user_level(12);
      JoinAbTest(s, "clubs", "A");
    });
    // The lambda is called for each request long after SetUp has returned. It reads answers_ and
    // the two later flags through this, so it sees their values at the time of the request.
    peer_->SetResponder([this](const protocol::req& request, std::vector<protocol::req>& replies) {
      if (request.type() == protocol::req::UserInfoRequest)
        replies.push_back(freekick::testing::UserInfoAnswer(request.user_info_request_data(), 12));
      answers_->Answer(request, replies);
      // Runs after answers_ has filled replies, because the extra message is added to a
      // SystemMessageResponse already in that list. With no such reply there, nothing is added.
      if (unlistedLeagueKind_ && request.type() == protocol::req::SystemMessageRequest) {
        for (protocol::req& reply : replies) {
          if (reply.type() != protocol::req::SystemMessageResponse) continue;
          protocol::system_message* m = reply.add_system_message_response_data();
          m->set_id("sm-newer-kind");
          m->set_timestamp(1800000200);
          // A league record of a kind this client does not list, as a newer server writes it.
          protocol::system_message_club_league* league = m->mutable_system_message_club_league_data();
          // Adds field 1 with the raw value 3 through the unknown fields, past the generated
          // setters, so the record can carry a value that the generated type has no name for.
          league->GetReflection()->MutableUnknownFields(league)->AddVarint(1, 3);
        }
      }
      // The player's weekly leaderboards come in while the club board loads.
      if (leaderboardsWithBoard_ && request.type() == protocol::req::ClubLeaguesRequest) {
        // Appended after the replies from answers_, so the leaderboards follow whatever was
        // answered to the board request. The week is not looked at: a request for last week's
        // board brings them too.
        protocol::req reply;
        reply.set_type(protocol::req::GetLeaderboardResponse);
        *reply.mutable_get_leaderboard_response_data() = freekick::testing::LeaderboardAnswers::Board("u-member", 1);
        replies.push_back(reply);
      }
    });
  }

  // Starts the client, waits for the main page and for the club membership, then taps through to
  // the clubs page. It returns null when the start or one of those waits fails, so a caller
  // asserts on the result before using it. As it starts the client itself, a test calls it in
  // place of StartClient, not after it.
  UIClubPage* OpenClubsFromTheFooter() {
    if (!StartClient()) return nullptr;
    if (!RunUntil([] { return Reached("page MainPage") && UIManager::ActivePageName() == "MainPage"; })) return nullptr;
    CorvellClubManager* manager = CorvellClubManager::Get();
    if (manager == nullptr || !RunUntil([&] { return manager->UserIsInAClub(); })) return nullptr;
    RunSeconds(2.0);
    // BtnFriend is the footer's friends button, which turns into the clubs button once the
    // player's club is known. That is why the membership is waited for before this tap.
    PageDriver driver(harness());
    EXPECT_TRUE(driver.Tap("BtnFriend")) << driver.lastError() << driver.DumpVisible();
    UIClubPage* page = nullptr;
    RunUntil([&] {
      page = UIClubPage::Active();
      return page != nullptr && page->IsShown();
    }, 600);
    return page;
  }

  // Reads the text at a path below the tab. A wrong path or an object without a Text gives a
  // marker with the path in it, so a failed comparison prints what was not found instead of ending
  // in a null access.
  static std::string Label(const UIClubsLeagueTab& tab, const std::string& path) {
    engine::Transform* t = tab.transform()->Find(path);
    auto* text = t != nullptr ? t->gameObject()->GetComponent<engine::ui::Text>() : nullptr;
    return text != nullptr ? text->text() : "<missing " + path + ">";
  }

  // Counts the board requests for one week over all that the peer has received since the start.
  // The count never goes down, so a second fetch of the same week shows as 2.
  size_t BoardsAsked(protocol::club_leagues_week week) const {
    size_t n = 0;
    for (const protocol::req& r : peer_->Received())
      n += r.type() == protocol::req::ClubLeaguesRequest && r.club_leagues_request_data().week() == week ? 1 : 0;
    return n;
  }

  std::unique_ptr<FeatureTrafficAnswers> answers_;
  // Read once by SetUp, so a test body is too late to set it; a derived fixture sets it before
  // calling the base SetUp.
  bool withPrize_ = false;
  // This flag and the next are read at each request, so a test may set them in its body, as long
  // as it does so before the client starts.
  bool leaderboardsWithBoard_ = false;
  bool unlistedLeagueKind_ = false;
};

// The shown board keeps the player's weekly leaderboards that arrive and stops
// waiting for them.
TEST_F(ClubLeagueJourneyTest, TheShownBoardKeepsThePlayersLeaderboardsThatArrive) {
  leaderboardsWithBoard_ = true;
  UIClubPage* page = OpenClubsFromTheFooter();
  ASSERT_NE(page, nullptr);
  auto* tab = dynamic_cast<UIClubsLeagueTab*>(page->leagueTab.get());
  ASSERT_NE(tab, nullptr);
  ASSERT_TRUE(tab->scroller);
  // The starting point for the wait below: the scroller holds no leaderboards before the tab is
  // opened, so a value found later came in with the board.
  EXPECT_FALSE(tab->scroller->leaderboardsData.has_value());
  PageDriver driver(harness());
  ASSERT_TRUE(driver.Tap("LeagueTabBt")) << driver.lastError() << driver.DumpVisible();
  ASSERT_TRUE(RunUntil([&] { return tab->scroller->leaderboardsData.has_value(); }, 1200));
  ASSERT_GT(tab->scroller->leaderboardsData->user_league_leaderboard_size(), 0);
  // The responder builds the leaderboards with Board("u-member", 1), and the league of the first
  // entry reads 1 here.
  EXPECT_EQ(tab->scroller->leaderboardsData->user_league_leaderboard(0).league(), 1u);
  EXPECT_FALSE(tab->scroller->waitingLeaderboardDataResponse);
}

class ClubLeaguePrizeJourneyTest : public ClubLeagueJourneyTest {
 protected:
  void SetUp() override {
    // Comes before the base SetUp, which decides there whether the award and the league change go
    // into the table. Set afterwards, the flag would have no effect.
    withPrize_ = true;
    ClubLeagueJourneyTest::SetUp();
  }
};

// Each entry into the league tab is a leaderboard visit for the promotions.
TEST_F(ClubLeagueJourneyTest, EachEntryIntoTheLeagueTabTellsThePromotionsOnce) {
  // Counts the matching names in the dispatcher's queue. The tests compare with a count taken
  // earlier, so events queued on the way to the clubs page do not matter.
  const auto visits = [] {
    const std::vector<std::string> queued = Quillon::PromoSystem::PromoEventDispatcher::QueuedEvents();
    return std::count(queued.begin(), queued.end(), "ENTER_LEADERBOARDS");
  };
  UIClubPage* page = OpenClubsFromTheFooter();
  ASSERT_NE(page, nullptr);
  const auto before = visits();
  PageDriver driver(harness());
  ASSERT_TRUE(driver.Tap("LeagueTabBt")) << driver.lastError() << driver.DumpVisible();
  ASSERT_TRUE(RunUntil([&] { return page->currentTab == UIClubPage::ClubTab::League; }, 300));
  // The extra second gives a repeated event time to arrive. One entry must leave the count at
  // before + 1, and a double report would make it before + 2.
  RunSeconds(1.0);
  EXPECT_EQ(visits(), before + 1);

  ASSERT_TRUE(driver.Tap("MyClubTabBt")) << driver.lastError();
  RunSeconds(0.5);
  EXPECT_EQ(visits(), before + 1) << "leaving the tab is no visit";
  ASSERT_TRUE(driver.Tap("LeagueTabBt")) << driver.lastError();
  RunSeconds(1.0);
  // The second entry counts again although the page stayed open, so the event belongs to entering
  // the tab and not to opening the page.
  EXPECT_EQ(visits(), before + 2);
}

// Walks through the tab in one session: the board, its two popups, then away and back. The steps
// build on each other, as the request count at the end covers everything before it.
TEST_F(ClubLeagueJourneyTest, TheLeagueTabShowsTheWeeksBoardOfThePlayersClub) {
  UIClubPage* page = OpenClubsFromTheFooter();
  ASSERT_NE(page, nullptr);
  // A page before may have left the background's logo on.
  const UIBackgroundController* background = UIBackgroundController::Instance();
  ASSERT_NE(background, nullptr);
  ASSERT_TRUE(background->logoCanvasGroup);
  // Turned on by hand so that the later check means something: a logo that was off all along would
  // pass it without the tab having done anything.
  background->logoCanvasGroup->gameObject()->SetActive(true);
  PageDriver driver(harness());
  ASSERT_TRUE(driver.Tap("LeagueTabBt")) << driver.lastError() << driver.DumpVisible();
  ASSERT_TRUE(RunUntil([&] { return page->currentTab == UIClubPage::ClubTab::League; }, 300));
  auto* tab = dynamic_cast<UIClubsLeagueTab*>(page->leagueTab.get());
  ASSERT_NE(tab, nullptr);
  ClubsLeagueListAdapter* list = tab->scroller->leaderboardScroller.get();
  ASSERT_NE(list, nullptr);
  // Twenty clubs of the gold league and its relegation divider (the top league promotes no one).
  ASSERT_TRUE(RunUntil([&] { return list->Count() == 21 && !tab->scroller->IsLoading(); }, 1200)) << list->Count();
  // The board stands on the plain background, without its logo.
  EXPECT_FALSE(background->logoCanvasGroup->gameObject()->activeSelf());
  ASSERT_NE(list->Data, nullptr);
  // The entry at index 2 has no club id, so code that walks this list must not take each entry for
  // a club.
  EXPECT_TRUE(list->Data->List()[2]->id.empty());
  EXPECT_EQ(BoardsAsked(protocol::ThisWeek), 1u);
  EXPECT_EQ(Label(*tab, "content/root/LeagueInfoSection/LeagueName"), clubs_pages::Text("club_league_cat_2"));
  // The remaining time depends on the clock, so no exact text is expected, just some text that is
  // not the one for an ended league.
  const std::string countdown = Label(*tab, "content/root/LeagueInfoSection/Countdown");
  EXPECT_FALSE(countdown.empty());
  EXPECT_NE(countdown, clubs_pages::Text("clubs_league_ended"));

  // The dev club, 5th, highlighted in its row.
  bool ownShown = false;
  // Goes through the rows on screen and finds the club by its id. A holder can be null or of
  // another type, so the cast and the item are checked before the id is read.
  for (int32_t i = 0; i < list->VisibleItemsCount(); ++i) {
    auto* holder = dynamic_cast<ClubsLeagueItemViewsHolder*>(list->GetItemViewsHolder(i));
    if (holder == nullptr || !holder->item || holder->item->item.id != freekick::testing::kDevServerClubId) continue;
    ownShown = true;
    EXPECT_TRUE(holder->item->bgOverlay->activeSelf());
    // The rank counts from zero, so 5th place is rank 4.
    EXPECT_EQ(holder->item->item.rank, 4u);
  }
  // Needed because the checks inside the loop run only when the club's row is found. Without this
  // line a board lacking the club would pass.
  EXPECT_TRUE(ownShown);

  // Prizes 1000, 500 x2, 200 x3, 100 x4: four brackets.
  const std::string p = "content/root/LeagueInfoSection/Prizes/prize";
  // Equal prizes share a bracket, and each bracket starts one place after the last one ended: one
  // prize of 1000 gives "1", two of 500 give "2-3", three of 200 give "4-6" and four of 100 give
  // "7-10".
  EXPECT_EQ(Label(*tab, p + "1/tfNum"), "1");
  EXPECT_EQ(Label(*tab, p + "1/layoutGroup/tfLabel"), "1,000");
  EXPECT_EQ(Label(*tab, p + "2/tfNum"), "2-3");
  EXPECT_EQ(Label(*tab, p + "3/tfNum"), "4-6");
  EXPECT_EQ(Label(*tab, p + "4/tfNum"), "7-10");
  EXPECT_EQ(Label(*tab, p + "4/layoutGroup/tfLabel"), "100");

  // The info button: the leagues with their thresholds, the club's own marked.
  ASSERT_TRUE(driver.Tap("InfoBt")) << driver.lastError();
  UIClubTierPopup* tiers = nullptr;
  ASSERT_TRUE(RunUntil([&] {
    tiers = UIDynamic::UIDynamicManager::Instance()->GetElement<UIClubTierPopup>();
    return tiers != nullptr && tiers->IsShown();
  }, 600));
  ASSERT_EQ(tiers->leagues.size(), 3u);
  EXPECT_TRUE(tiers->infoTab->activeSelf());
  // The popup's leagues run from the lowest to the top one, so index 2 is the gold league of the
  // player's club and index 1 must stay unmarked.
  EXPECT_TRUE(tiers->leagues[2].currentLeagueGo->activeSelf());
  EXPECT_FALSE(tiers->leagues[1].currentLeagueGo->activeSelf());
  EXPECT_EQ(tiers->leagues[0].promotionText->text(), "Top 3 go up");
  EXPECT_EQ(tiers->leagues[2].prizeText->text(), "90");
  EXPECT_EQ(tiers->tier2DemoText->text(), clubs_pages::Text("club_league_relegated", "8"));
  EXPECT_EQ(tiers->tier0PromoText->text(), clubs_pages::Text("club_league_promoted", "3"));
  RunSeconds(0.5);
  ASSERT_TRUE(driver.Tap("RulesTabBt")) << driver.lastError();
  EXPECT_TRUE(tiers->rulesTab->activeSelf());
  EXPECT_FALSE(tiers->infoTab->activeSelf());
  tiers->Signal_OnButtonClose();
  // The next button is on the tab beneath, so the popup has to be gone before the test taps again.
  ASSERT_TRUE(RunUntil([&] { return !tiers->IsShown(); }, 600));
  RunSeconds(1.0);

  // The last-week button opens last week's board outside the weekly flow.
  ASSERT_TRUE(driver.Tap("LastWeekBt")) << driver.lastError();
  UIClubsLastWeekResultsPopup* lastWeek = nullptr;
  ASSERT_TRUE(RunUntil([&] {
    lastWeek = UIDynamic::UIDynamicManager::Instance()->GetElement<UIClubsLastWeekResultsPopup>();
    return lastWeek != nullptr && lastWeek->IsShown();
  }, 600));
  ASSERT_TRUE(RunUntil([&] { return lastWeek->scroller->leaderboardScroller->Count() == 21; }, 1200));
  // A hidden continue button and a visible top icon mark the board opened from the tab, whose hook
  // passes false as the second argument of Open. The weekly flow passes true and shows the
  // reverse.
  EXPECT_FALSE(lastWeek->continueBtn->activeSelf());
  EXPECT_TRUE(lastWeek->leagueIconTop->gameObject()->activeSelf());
  // This week's board stays on the tab.
  EXPECT_EQ(list->Count(), 21);
  lastWeek->Signal_OnButtonClose();
  ASSERT_TRUE(RunUntil([&] { return !lastWeek->IsShown(); }, 600));
  RunSeconds(1.0);

  // Back on the tab later, the board comes from the manager's cache.
  ASSERT_TRUE(driver.Tap("MyClubTabBt")) << driver.lastError();
  RunSeconds(0.5);
  ASSERT_TRUE(driver.Tap("LeagueTabBt")) << driver.lastError();
  RunSeconds(1.0);
  // Still the one request from the first entry. Had the tab fetched its board again on return,
  // this would read 2.
  EXPECT_EQ(BoardsAsked(protocol::ThisWeek), 1u);
  EXPECT_EQ(list->Count(), 21);
}

// A system message whose league record is of a kind the client does not list
// is no prize: nothing waits to be claimed and no claim goes out for it.
TEST_F(ClubLeagueJourneyTest, ALeagueMessageOfAnUnlistedKindIsNotClaimed) {
  // Set before StartClient, as the system messages are asked for during start-up and the responder
  // reads the flag at that moment.
  unlistedLeagueKind_ = true;
  ASSERT_TRUE(StartClient());
  ASSERT_TRUE(RunUntil([] { return Reached("page MainPage") && UIManager::ActivePageName() == "MainPage"; }));
  CorvellClubManager* manager = CorvellClubManager::Get();
  ASSERT_NE(manager, nullptr);
  ASSERT_TRUE(RunUntil([&] { return manager->UserIsInAClub(); }, 1200));
  ASSERT_TRUE(RunUntil([&] { return peer_->CountOf(protocol::req::SystemMessageRequest) >= 1; }, 1200));
  // Leaves time for the answer to arrive and be handled. Checked straight after the request,
  // HasPrizeToClaim could be false just because the message was not in yet.
  RunSeconds(2.0);
  EXPECT_FALSE(manager->HasPrizeToClaim());
  // Calls the claim directly, so the zero below shows that even an explicit attempt sends nothing,
  // not merely that nobody tried.
  manager->TryClaimPrizes();
  RunSeconds(1.0);
  EXPECT_EQ(peer_->CountOf(protocol::req::ClubLeaguesClaimRequest), 0u);
}

// A league prize waiting to be claimed marks the footer's clubs button.
TEST_F(ClubLeaguePrizeJourneyTest, TheFootersClubBadgeShowsAnExclamationWhileAPrizeWaits) {
  ASSERT_TRUE(StartClient());
  ASSERT_TRUE(RunUntil([] { return Reached("page MainPage") && UIManager::ActivePageName() == "MainPage"; }));
  CorvellClubManager* manager = CorvellClubManager::Get();
  ASSERT_NE(manager, nullptr);
  // Waits for both conditions, since being in the club does not yet mean that the prize is known.
  ASSERT_TRUE(RunUntil([&] { return manager->UserIsInAClub() && manager->HasPrizeToClaim(); }, 1200));
  FooterManager* footer = FooterManager::Instance();
  ASSERT_NE(footer, nullptr);
  UIClubNotificationBadge* badge = footer->gameObject()->GetComponentInChildren<UIClubNotificationBadge>(true);
  ASSERT_NE(badge, nullptr);
  // Refreshes the badge directly, so the check does not depend on which event would otherwise set
  // it up.
  footer->RefreshClubBadge();
  EXPECT_TRUE(badge->Shown());
  // A waiting prize shows as a mark and not as a number, unlike pending invitations, which the
  // badge counts.
  EXPECT_EQ(badge->Value(), "!");
}

// The my-club tab claims the waiting prize; the claim's answer opens the prize
// popup, collected once however often the button is pressed, which then leaves
// for last week's board in the weekly flow.
TEST_F(ClubLeaguePrizeJourneyTest, ThePrizePopupCollectsOnceAndLeadsToLastWeeksBoard) {
  UIClubPage* page = OpenClubsFromTheFooter();
  ASSERT_NE(page, nullptr);
  UIClubPrizePopup* popup = nullptr;
  // Nothing is tapped here: opening the clubs page is enough for the claim to go out and the popup
  // to appear.
  ASSERT_TRUE(RunUntil([&] {
    popup = UIDynamic::UIDynamicManager::Instance()->GetElement<UIClubPrizePopup>();
    return popup != nullptr && popup->IsShown();
  }, 600)) << "the claim's answer opens the prize popup";
  EXPECT_GE(peer_->CountOf(protocol::req::ClubLeaguesClaimRequest), 1u);
  // Fills the open popup again with fixed values, so the checks do not hang on the award in the
  // traffic table. Here 5000 is shown as "5,000", position 5 lights badges[3] and not badges[0],
  // and league 2 picks the text club_league_cat_2.
  popup->Setup(std::make_shared<CorvellClubsLogoData>(0x10220861), 5000, 8000, 5, 2);
  EXPECT_TRUE(popup->badges[3]->activeSelf());
  EXPECT_FALSE(popup->badges[0]->activeSelf());
  EXPECT_EQ(popup->positionText->text(), "5");
  EXPECT_EQ(popup->prizeText->text(), "5,000");
  EXPECT_FALSE(popup->isCash);
  EXPECT_EQ(popup->leagueText->text(), clubs_pages::Text("club_league_cat_2"));
  RunSeconds(1.0);

  PageDriver driver(harness());
  ASSERT_TRUE(driver.Tap("Collect")) << driver.lastError() << driver.DumpVisible();
  RunSeconds(0.1);
  // After the tap come two more ways to collect, the release signal and the back button. All three
  // together must leave collects at 1.
  popup->Signal_OnCollectRelease();
  popup->ManageBackButton();
  EXPECT_EQ(popup->collects, 1);
  EXPECT_FALSE(popup->collectButton->interactable());
  ASSERT_TRUE(RunUntil([&] { return !popup->IsShown(); }, 600));
  // Checked again once the popup is gone, so that a collect made while closing would also be
  // noticed.
  EXPECT_EQ(popup->collects, 1);

  // Last week's board follows, asked for as last week's, with the continue button.
  UIClubsLastWeekResultsPopup* lastWeek = nullptr;
  // The board opens without a tap, through the prize popup's afterClose slot.
  ASSERT_TRUE(RunUntil([&] {
    lastWeek = UIDynamic::UIDynamicManager::Instance()->GetElement<UIClubsLastWeekResultsPopup>();
    return lastWeek != nullptr && lastWeek->IsShown();
  }, 600));
  ClubsLeagueListAdapter* list = lastWeek->scroller->leaderboardScroller.get();
  ASSERT_TRUE(RunUntil([&] { return list->Count() == 21; }, 1200)) << list->Count();
  EXPECT_TRUE(lastWeek->inClubWeeklyFlow);
  EXPECT_TRUE(lastWeek->continueBtn->activeSelf());
  EXPECT_FALSE(lastWeek->leagueIconTop->gameObject()->activeSelf());
  EXPECT_EQ(lastWeek->leagueName->text(), clubs_pages::Text("club_league_cat_2"));
  // Last week's requests are counted apart from this week's, so the board loaded by the tab does
  // not add to this number.
  EXPECT_EQ(BoardsAsked(protocol::LastWeek), 1u);
  ASSERT_TRUE(driver.Tap("Continue")) << driver.lastError();
  ASSERT_TRUE(RunUntil([&] { return !lastWeek->IsShown(); }, 600));
  // A closed board must have given up its subscription, or it would go on reacting to club news
  // while hidden.
  EXPECT_FALSE(lastWeek->Subscribed());

  // The weekly results close the flow: the club's logo leaves league 1 for the top league.
  UIClubLeagueWeeklyResultsPopup* weekly = nullptr;
  ASSERT_TRUE(RunUntil([&] {
    weekly = UIDynamic::UIDynamicManager::Instance()->GetElement<UIClubLeagueWeeklyResultsPopup>();
    return weekly != nullptr && weekly->IsShown();
  }, 600));
  // These are the 1 and 2 of the leagueChange record that SetUp puts into the table when
  // withPrize_ is set.
  EXPECT_EQ(weekly->previousLeagueIndex, 1);
  EXPECT_EQ(weekly->newLeagueIndex, 2);
  EXPECT_TRUE(weekly->descriptionTwoLine->activeSelf());
  EXPECT_FALSE(weekly->descriptionOneLineHolder->activeSelf());
  UIClubsWeeklyResultsListAdapter* leagues = weekly->listAdapter.get();
  ASSERT_EQ(leagues->Count(), 3);
  // The rows run from the top league down: row 0 is league 2 and row 1 is league 1. The holders
  // fetched below are therefore the new league first and the previous one second.
  EXPECT_EQ(leagues->Data->List()[0].leagueIndex, 2);
  // The logo moves from one row to the other during the animation, so where it ends up can be
  // checked only after that.
  ASSERT_TRUE(RunUntil([&] { return !leagues->Animating(); }, 600));
  auto* top = dynamic_cast<ClubLeagueItemViewsHolder*>(leagues->GetItemViewsHolderIfVisible(0));
  auto* previous = dynamic_cast<ClubLeagueItemViewsHolder*>(leagues->GetItemViewsHolderIfVisible(1));
  // A row that is not on screen gives no holder, and the cast then yields null, so both are
  // asserted before use.
  ASSERT_TRUE(top != nullptr && previous != nullptr);
  EXPECT_TRUE(top->leagueItem->Highlighted());
  EXPECT_TRUE(top->leagueItem->logoHolder->activeSelf());
  EXPECT_FALSE(previous->leagueItem->logoHolder->activeSelf());
  RunSeconds(0.5);
  // The path includes the parent because last week's board has a button called Continue as well.
  ASSERT_TRUE(driver.Tap("Panel/Continue")) << driver.lastError() << driver.DumpVisible();
  ASSERT_TRUE(RunUntil([&] { return !weekly->IsShown(); }, 600));
  // The flow began on the clubs page but ends with the client in the main page state.
  EXPECT_EQ(StateManagement::AppStateManager::Get()->CurrentState().MajorState(), StateManagement::State::MainPage);
}

}  // namespace club_league_journey
