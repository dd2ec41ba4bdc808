// The shipped client's leaderboard page against the game server: each
// showing asks once for the four boards, the first showing moves to the
// board with the best prize, the list shows the entries with the player's
// card, and a request left unanswered for 10 s builds nothing.

#include <atomic>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "controller/GameManager.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "persistence/PlayerData.h"
#include "ranks/LeaderboardListAdapter.h"
#include "ranks/UILeaderboardItem.h"
#include "ranks/UILeaderboardLastResults.h"
#include "ranks/UILeaderboardInfoLeagueBox.h"
#include "ranks/UILeaderboardInfoLeaguePanel.h"
#include "ranks/UILeaderboardPage.h"
#include "ranks/UILeaderboardPopup.h"
#include "ranks/UIWeeklyCompetition.h"
#include "lobby/UIMainPage.h"
#include "core/state/AppStateManager.h"
#include "engine/ui/Mask.h"
#include "ui/shell/UI3DManagerBase.h"
#include "ui/shell/UIBackgroundController.h"
#include "testing/ClientFixture.h"
#include "testing/LeaderboardAnswers.h"
#include "testing/PageDriver.h"
#include "ui/UIRoot.h"
#include "ui/shell/UIManager.h"

namespace {

using freekick::testing::ClientFixture;
using freekick::testing::LeaderboardAnswers;
using protocol::req;
using Cat = UILeaderboardPage::LeaderboardCategories;
constexpr const char* kPage = "Interface/Canvas/UIRoot/Pages/LeaderboardPage";

class LeaderboardJourneyTest : public ClientFixture {
 protected:
  // The session and the responder are in place before any client starts, so a test can still
  // change either before it calls StartClient.
  void SetUp() override {
    ClientFixture::SetUp();
    ReturningGuest("u-board", "board-token", 20);
    AnswerBoards();
  }

  // Answers user info and board requests. While holdBoards is set a board request gets no reply,
  // yet the peer still counts it, which lets tests wait for the request itself.
  void AnswerBoards() {
    peer_->SetResponder([this](const req& request, std::vector<req>& replies) {
      if (request.type() == req::UserInfoRequest) {
        replies.push_back(freekick::testing::UserInfoAnswer(request.user_info_request_data(), 20));
      } else if (request.type() == req::GetLeaderboardRequest && !holdBoards.load()) {
        // Second in the gold league (75 cash), twelfth in the country (2,500 coins), unplaced in the world.
        protocol::leaderboard board = LeaderboardAnswers::Board(request.user_info_request_data());
        // Only the league and world ranks are replaced. The country board keeps the rank
        // LeaderboardAnswers gives it, so the tabs can be told apart by the player's rank.
        board.mutable_user_league_leaderboard(0)->set_rank(2);
        board.mutable_user_world_leaderboard(0)->set_rank(600);
        req reply;
        reply.set_type(req::GetLeaderboardResponse);
        *reply.mutable_get_leaderboard_response_data() = board;
        replies.push_back(reply);
      }
    });
  }

  static UILeaderboardPage* Page() { return UILeaderboardPage::Instance(); }

  // Only the tab of the board shown wears its selected look, labelled like the others.
  static void ExpectSelectedTab(const engine::Component& boards, const std::string& chosen) {
    // Both looks must exist even for a tab that is switched off; the state and label checks below
    // are for tabs in use.
    for (const std::string tab : {"League", "Friends", "Country", "World"}) {
      const engine::Transform* selected = boards.transform()->Find("content/Tabs/" + tab + "/selected");
      const engine::Transform* normal = boards.transform()->Find("content/Tabs/" + tab + "/normal");
      ASSERT_NE(selected, nullptr) << tab;
      ASSERT_NE(normal, nullptr) << tab;
      if (!boards.transform()->Find("content/Tabs/" + tab)->gameObject()->activeSelf()) continue;
      EXPECT_EQ(selected->gameObject()->activeInHierarchy(), tab == chosen) << tab;
      EXPECT_EQ(normal->gameObject()->activeInHierarchy(), tab != chosen) << tab;
      const auto* label = selected->Find("tfLabel")->gameObject()->GetComponent<engine::ui::Text>();
      ASSERT_NE(label, nullptr) << tab;
      EXPECT_EQ(label->text(), normal->Find("tfLabel")->gameObject()->GetComponent<engine::ui::Text>()->text()) << tab;
    }
  }

  // Opens the page only after the lobby has settled. A failed ASSERT leaves this helper alone, not
  // the calling test, so tests go on to check what they need themselves.
  void OnTheLeaderboardPage() {
    ASSERT_TRUE(StartClient());
    ASSERT_TRUE(RunUntil([] { return Reached("page MainPage") && Reached("wait panel hidden"); }));
    UIRoot::ShowLeaderboard();
    ASSERT_TRUE(RunUntil([] { return UIManager::ActivePageName() == "LeaderboardPage"; }));
    ASSERT_NE(Page(), nullptr);
  }

  // Read at each board request, so a test may change it midway: requests already passed over stay
  // unanswered, later ones get their boards.
  std::atomic<bool> holdBoards{false};
};

TEST_F(LeaderboardJourneyTest, TheFirstShowingMovesToTheBestPrizeAndListsTheBoard) {
  OnTheLeaderboardPage();
  UILeaderboardPage* page = Page();
  // The world board opens first, then the league's cash prize outweighs the country's coins.
  EXPECT_TRUE(page->changeTabForBestResults || page->leaderboardCategory == Cat::League);
  // The answer and the filled list are two separate moments, so both are awaited before any row is
  // read.
  ASSERT_TRUE(RunUntil([&] { return page->leaderboardsData.has_value() && !page->fillingScroller; }));
  EXPECT_EQ(page->leaderboardCategory, Cat::League);
  EXPECT_EQ(page->savedLeaderboardCategory, Cat::League);
  ASSERT_TRUE(peer_->WaitForCountOf(req::GetLeaderboardRequest, 1));
  // Gives a second request time to show up; the wait above would be satisfied by the first one
  // alone.
  RunSeconds(0.5);
  EXPECT_EQ(peer_->CountOf(req::GetLeaderboardRequest), 1u);

  PageDriver driver(harness());
  ASSERT_TRUE(driver.SetPage(kPage)) << driver.lastError();
  EXPECT_EQ(driver.TextOf("content/Top/tfTitle"), "League ranking");
  EXPECT_EQ(driver.TextOf("content/root/ScrollSection/Prizes/prize2/tfNum"), "2-3");
  ExpectSelectedTab(*page, "League");
  // Seeing the bare key here would mean the countdown text had not been put in its place.
  EXPECT_NE(driver.TextOf("content/Top/tfCompetitionEnd"), "ranking_season_ends_in");

  const LeaderboardListAdapter* list = page->leaderboardScroller.get();
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->GetItemsCount(), LeaderboardAnswers::kEntries);
  // The item count covers the whole board, but views holders stand for the rows in sight only, and
  // their index counts from the first visible one.
  ASSERT_GT(list->VisibleItemsCount(), 2);
  auto* first = dynamic_cast<LeaderboardItemViewsHolder*>(list->GetItemViewsHolder(0));
  ASSERT_NE(first, nullptr);
  ASSERT_NE(first->item.get(), nullptr);
  // The packaged separator is "#".
  EXPECT_EQ(first->item->tfUserName->text(), "Bob_");
  // With rich text off, a name containing markup is shown as it was typed.
  EXPECT_FALSE(first->item->tfUserName->supportRichText());
  EXPECT_EQ(first->item->tfTotalWinning->text(), "10,00M");
  EXPECT_TRUE(first->item->importantRankGo->activeSelf());
  // The player, second, is in sight: the card stays put.
  ASSERT_TRUE(page->GetCurrentUserEntry());
  EXPECT_EQ(page->GetCurrentUserEntry()->rank(), 2u);
  EXPECT_EQ(list->userRank, 2u);

  // The picture is taken only when the environment variable is set; an ordinary run skips it.
  if (const char* pictures = std::getenv("FREEKICK_SNAPSHOTS")) {
    (void)pictures;
    EXPECT_TRUE(driver.Snapshot(PicturePath("LeaderboardPage.png").string()));
  }

  // A tab pressed later shows the board from memory, without asking again.
  page->Signal_OnCountryTabRelease();
  // No data is awaited this time, since the boards are in memory; only the list has to be filled
  // again.
  ASSERT_TRUE(RunUntil([&] { return !page->fillingScroller; }));
  EXPECT_EQ(page->leaderboardCategory, Cat::Country);
  ExpectSelectedTab(*page, "Country");
  EXPECT_EQ(peer_->CountOf(req::GetLeaderboardRequest), 1u);
  // The entry now comes from the country board, so the rank is no longer the 2 set for the league.
  EXPECT_EQ(page->GetCurrentUserEntry()->rank(), LeaderboardAnswers::kPlayerRank);
}

// Twelfth of thirty on the country board: the card pins the player's row to the edge it is scrolled past.
TEST_F(LeaderboardJourneyTest, ThePlayersCardStandsAtTheEdgeTheirRowIsScrolledPast) {
  OnTheLeaderboardPage();
  UILeaderboardPage* page = Page();
  ASSERT_TRUE(RunUntil([&] { return page->leaderboardsData.has_value() && !page->fillingScroller; }));
  // The league board would not do here: second place is in sight from the start, so no card would
  // be needed.
  page->Signal_OnCountryTabRelease();
  ASSERT_TRUE(RunUntil([&] { return !page->fillingScroller; }));
  LeaderboardListAdapter* list = page->leaderboardScroller.get();
  ASSERT_NE(list, nullptr);
  ASSERT_TRUE(list->PlayerLeaderboardTopCard && list->PlayerLeaderboardBottomCard);
  auto shown = [](const engine::ui::RectTransform* card) { return card->gameObject()->activeSelf(); };
  RunSeconds(0.1);
  const auto* last = dynamic_cast<LeaderboardItemViewsHolder*>(list->GetItemViewsHolder(list->VisibleItemsCount() - 1));
  ASSERT_NE(last, nullptr);
  // A view tall enough to reach the player's row would make the card checks below meaningless, so
  // the test stops here instead.
  ASSERT_LT(last->item->GetRankPosition(), LeaderboardAnswers::kPlayerRank) << "the player starts below the view";
  EXPECT_TRUE(shown(list->PlayerLeaderboardBottomCard.get()));
  EXPECT_FALSE(shown(list->PlayerLeaderboardTopCard.get()));
  EXPECT_EQ(list->playerLeaderboardItemBottom->GetRankPosition(), LeaderboardAnswers::kPlayerRank);

  // Indices start at zero, so the last of thirty entries is 29. This puts the player's row above
  // the view and the card must change edges.
  list->ScrollTo(LeaderboardAnswers::kEntries - 1, 1.0f, 1.0f);
  RunSeconds(0.1);
  const auto* first = dynamic_cast<LeaderboardItemViewsHolder*>(list->GetItemViewsHolder(0));
  ASSERT_NE(first, nullptr);
  ASSERT_GT(first->item->GetRankPosition(), LeaderboardAnswers::kPlayerRank) << "the player is above the view";
  EXPECT_TRUE(shown(list->PlayerLeaderboardTopCard.get()));
  EXPECT_FALSE(shown(list->PlayerLeaderboardBottomCard.get()));

  // Back with the row in the middle of the view: its own row shows it, no card.
  list->ScrollTo(static_cast<int32_t>(LeaderboardAnswers::kPlayerRank) - 1, 0.5f, 0.5f);
  RunSeconds(0.1);
  EXPECT_FALSE(shown(list->PlayerLeaderboardTopCard.get()));
  EXPECT_FALSE(shown(list->PlayerLeaderboardBottomCard.get()));
  // The row was first reached from the end of the list. Going to the top and back reaches it from
  // the other side, where the bottom card has to be withdrawn.
  list->ScrollTo(0);
  RunSeconds(0.1);
  list->ScrollTo(static_cast<int32_t>(LeaderboardAnswers::kPlayerRank) - 1, 0.5f, 0.5f);
  RunSeconds(0.1);
  EXPECT_FALSE(shown(list->PlayerLeaderboardTopCard.get())) << "from above";
  EXPECT_FALSE(shown(list->PlayerLeaderboardBottomCard.get())) << "from above";
}

TEST_F(LeaderboardJourneyTest, NoAnswerInTenSecondsBuildsNothing) {
  // Must be set before the page opens, because the showing itself sends the request.
  holdBoards = true;
  OnTheLeaderboardPage();
  UILeaderboardPage* page = Page();
  ASSERT_TRUE(peer_->WaitForCountOf(req::GetLeaderboardRequest, 1));
  // The two waits stand on either side of the limit: still waiting after about 9.5 s, given up by
  // about 10.5 s.
  RunSeconds(9.5);
  EXPECT_TRUE(page->waitingLeaderboardDataResponse);
  RunSeconds(1.0);
  EXPECT_FALSE(page->waitingLeaderboardDataResponse);
  EXPECT_TRUE(page->fillFailed);
  EXPECT_TRUE(page->GetList().empty());
  EXPECT_FALSE(page->leaderboardScroller->gameObject()->activeSelf());
  // The move to the best prize needs the boards, so without them the page stays on the one it
  // opened with.
  EXPECT_EQ(page->leaderboardCategory, Cat::World);
}

TEST_F(LeaderboardJourneyTest, AnAnswerThatComesAfterThePageWasLeftIsNotTheNextVisitsBoards) {
  // A running competition: the page fetches rather than showing the saved boards.
  ReturningGuest("u-board", "board-token", 20,
                 [](protocol::session_state& data) { data.set_seconds_to_competition_end(3 * 24 * 3600); });
  AnswerBoards();
  holdBoards = true;
  OnTheLeaderboardPage();
  // The request has to be on its way before the page is left; otherwise the late answer would
  // belong to no visit.
  ASSERT_TRUE(peer_->WaitForCountOf(req::GetLeaderboardRequest, 1));
  UIManager::GoToPage("MainPage");
  ASSERT_TRUE(RunUntil([] { return UIManager::ActivePageName() == "MainPage"; }));

  req late;
  late.set_type(req::GetLeaderboardResponse);
  *late.mutable_get_leaderboard_response_data() = LeaderboardAnswers::Board(PlayerData::Instance()->userData.id);
  // Pushed by hand, because the responder has already passed over the held request and will not
  // return to it.
  ASSERT_TRUE(peer_->Push(peer_->Connections(), late));
  RunSeconds(0.5);
  // The saved copy proves the answer was received. Without this check the empty page below could
  // just mean that nothing had come yet.
  ASSERT_TRUE(GameManager::Instance()->GetSavedLeaderboardData()) << "the answer arrived";
  EXPECT_FALSE(Page()->leaderboardsData.has_value());

  // Released before the second visit, so that its own request is answered; the count of two then
  // shows that the late boards were not reused.
  holdBoards = false;
  UIRoot::ShowLeaderboard();
  ASSERT_TRUE(RunUntil([] { return UIManager::ActivePageName() == "LeaderboardPage"; }));
  EXPECT_TRUE(peer_->WaitForCountOf(req::GetLeaderboardRequest, 2)) << "the new visit asks again";
  EXPECT_TRUE(RunUntil([] { return Page()->leaderboardsData.has_value() && !Page()->fillingScroller; }));
}

TEST_F(LeaderboardJourneyTest, TheLeagueInfoButtonOpensTheTenLeaguesAndLeavingThePageClosesThem) {
  OnTheLeaderboardPage();
  UILeaderboardPage* page = Page();
  // Waits for the move to the league board as well as for the fill, so the info button is pressed
  // on a page that has stopped changing.
  ASSERT_TRUE(RunUntil([&] { return page->leaderboardCategory == Cat::League && !page->fillingScroller; }));
  page->Signal_OnInfoRelease();
  UILeaderboardInfoLeaguePanel* info = nullptr;
  ASSERT_TRUE(RunUntil([&] {
    info = engine::FindObjectOfType<UILeaderboardInfoLeaguePanel>();
    return info != nullptr && info->gameObject()->activeInHierarchy();
  }));
  ASSERT_EQ(info->leaderboardInfoLeagueBoxList.size(), 10u);
  // The boxes run from league 9 down; the frame marks the player's league only.
  const size_t own = 9 - UILeaderboardPage::UserLeagueIdx;
  // Box i stands for league 9 - i: a player in league 0 has the frame on box 9, the last one, and
  // a player in league 3 on box 6.
  for (size_t i = 0; i < info->leaderboardInfoLeagueBoxList.size(); ++i)
    EXPECT_EQ(info->leaderboardInfoLeagueBoxList[i]->stroke->activeSelf(), i == own) << i;
  EXPECT_EQ(info->leaderboardInfoLeagueBoxList[9]->tfLeagueName->text(), "Bronze league");

  UIManager::GoToPage("MainPage");
  ASSERT_TRUE(RunUntil([] { return UIManager::ActivePageName() == "MainPage"; }));
  ASSERT_TRUE(RunUntil([&] { return !info->IsShown(); }));
}

// The page stands on the plain background, and last week's results opened
// from it do not stay over the page that follows.
TEST_F(LeaderboardJourneyTest, ThePageStandsOnThePlainBackgroundAndLeavingClosesLastWeeksResults) {
  // The start is written out instead of calling OnTheLeaderboardPage, because the lobby's
  // background has to be arranged between the main page and the leaderboard.
  ASSERT_TRUE(StartClient());
  ASSERT_TRUE(RunUntil([] { return Reached("page MainPage") && Reached("wait panel hidden"); }));
  // The lobby left its logo up and its 3D menu scene showing.
  UIBackgroundController* background = UIBackgroundController::Instance();
  ASSERT_NE(background, nullptr);
  ASSERT_TRUE(background->logoCanvasGroup);
  background->logoCanvasGroup->gameObject()->SetActive(true);
  UI3DManagerBase* scene = engine::FindObjectOfType<UI3DManagerBase>();
  ASSERT_NE(scene, nullptr);
  ASSERT_FALSE(scene->allScenes.empty());
  // A scene is put up only if none is showing. Without one, the later check that the scene has
  // gone would pass with nothing tested.
  if (!scene->GetActualScene()) scene->ShowScene(scene->allScenes.front().SceneName, true, true);
  ASSERT_TRUE(RunUntil([&] { return scene->GetActualScene().has_value(); }));
  UIRoot::ShowLeaderboard();
  ASSERT_TRUE(RunUntil([] { return UIManager::ActivePageName() == "LeaderboardPage"; }));
  UILeaderboardPage* page = Page();
  ASSERT_NE(page, nullptr);
  // Checked as soon as the page is active, so the logo and the scene must be gone by then, not
  // once the boards have arrived.
  EXPECT_FALSE(background->logoCanvasGroup->gameObject()->activeSelf());
  EXPECT_FALSE(scene->GetActualScene().has_value());

  ASSERT_TRUE(RunUntil([&] { return page->leaderboardsData.has_value() && !page->fillingScroller; }));
  // The results are opened from the page and left open, so that changing page is what has to close
  // them.
  page->Signal_OnLastWeekResultsRelease();
  UILeaderboardLastResults* last = nullptr;
  ASSERT_TRUE(RunUntil([&] {
    last = engine::FindObjectOfType<UILeaderboardLastResults>();
    return last != nullptr && last->IsShown();
  }));
  UIManager::GoToPage("MainPage");
  ASSERT_TRUE(RunUntil([] { return UIManager::ActivePageName() == "MainPage"; }));
  ASSERT_TRUE(RunUntil([&] { return !last->IsShown(); }));
}

// The popup form over the main page keeps its own boards: the list reads
// the popup, the answer reaches it, and back returns to the main page.
TEST_F(LeaderboardJourneyTest, ThePopupShowsItsOwnBoardsAndBackReturnsToTheMainPage) {
  ASSERT_TRUE(StartClient());
  ASSERT_TRUE(RunUntil([] { return Reached("page MainPage") && Reached("wait panel hidden"); }));
  UIManager::Instance()->PushPopup("LeaderboardPopup");
  UILeaderboardPopup* popup = nullptr;
  // The condition also stores the popup it finds, and the pointer is used for the rest of the
  // test.
  ASSERT_TRUE(RunUntil([&] { return (popup = UILeaderboardPopup::Shown()) != nullptr; }));
  EXPECT_EQ(StateManagement::AppStateManager::Get()->CurrentState().MajorState(), StateManagement::State::Leaderboard);
  // The first fill turns the spinner while it waits.
  bool spun = false;
  ASSERT_TRUE(popup->loadingFillScroller);
  ASSERT_TRUE(RunUntil([&] {
    // Sampled every frame and kept once true, since the spinner is gone again by the time the wait
    // ends.
    spun = spun || (popup->fillingScroller && popup->loadingFillScroller->activeInHierarchy());
    return popup->leaderboardsData.has_value() && !popup->fillingScroller;
  }));
  EXPECT_TRUE(spun);
  RunSeconds(0.1);
  EXPECT_FALSE(popup->loadingFillScroller->activeInHierarchy()) << "filled, the spinner goes";
  EXPECT_EQ(popup->leaderboardCategory, Cat::League);
  EXPECT_EQ(popup->tfPopupTitle->text(), "Rankings");
  ExpectSelectedTab(*popup, "League");
  const LeaderboardListAdapter* list = popup->leaderboardScroller.get();
  ASSERT_NE(list, nullptr);
  // The list must read from the popup, not from the page, or it would show boards that belong to
  // the other form.
  EXPECT_EQ(list->leaderboardPage.get(), popup);
  EXPECT_EQ(list->GetItemsCount(), LeaderboardAnswers::kEntries);
  ASSERT_TRUE(popup->GetCurrentUserEntry());
  EXPECT_EQ(popup->GetCurrentUserEntry()->rank(), 2u);
  EXPECT_EQ(peer_->CountOf(req::GetLeaderboardRequest), 1u);

  popup->Signal_OnBackRelease();
  // The exit is flagged at once, but the popup counts as shown until it has finished, hence the
  // wait before the stack and the state are checked.
  EXPECT_TRUE(popup->exiting);
  ASSERT_TRUE(RunUntil([&] { return UILeaderboardPopup::Shown() == nullptr; }));
  EXPECT_FALSE(UIManager::Instance()->IsPopupInStack("LeaderboardPopup"));
  EXPECT_EQ(StateManagement::AppStateManager::Get()->CurrentState().MajorState(), StateManagement::State::MainPage);
  EXPECT_EQ(UIManager::ActivePageName(), "MainPage");

  // Again, straight to the end of its enter: the tab left last time, no move by prize.
  UILeaderboardPopup::NoEnterAnim = true;
  // The flag is set before the push because the popup uses it while entering. The pointer from the
  // first showing serves again, which relies on the popup object being kept.
  UIManager::Instance()->PushPopup("LeaderboardPopup");
  ASSERT_TRUE(RunUntil([&] { return UILeaderboardPopup::Shown() != nullptr; }));
  EXPECT_FALSE(popup->checkIfEnterFinished);
  // Read before the boards are awaited; the category is checked again after the fill, so a late
  // move by prize would be caught too.
  EXPECT_FALSE(popup->changeTabForBestResults);
  EXPECT_EQ(popup->leaderboardCategory, Cat::League);
  ASSERT_TRUE(RunUntil([&] { return popup->leaderboardsData.has_value() && !popup->fillingScroller; }));
  EXPECT_EQ(popup->leaderboardCategory, Cat::League);
  // Leaves by the other way back, the back button's action, where the first showing used the
  // popup's own signal.
  popup->OnBackButtonAction();
  ASSERT_TRUE(RunUntil([&] { return UILeaderboardPopup::Shown() == nullptr; }));
  // The flag serves one showing: it has to be down again, or the next popup would also skip its
  // entrance.
  EXPECT_FALSE(UILeaderboardPopup::NoEnterAnim);
}

// This session names no running competition: the lobby's ranking button says it has ended.
TEST_F(LeaderboardJourneyTest, TheRankingButtonReadsEndedWithoutARunningCompetition) {
  ASSERT_TRUE(StartClient());
  ASSERT_TRUE(RunUntil([] { return Reached("page MainPage") && Reached("wait panel hidden"); }));
  const UIMainPage* page = engine::FindObjectOfType<UIMainPage>();
  ASSERT_NE(page, nullptr);
  const UIWeeklyCompetition* ranking = page->weeklyCompetition.get();
  ASSERT_NE(ranking, nullptr);
  // The ended state may come some frames after the main page is reached, so it is awaited before
  // the texts are read.
  ASSERT_TRUE(RunUntil([&] { return ranking->competitionEnded; }));
  // An ended competition changes the timer's text but leaves the button on.
  EXPECT_TRUE(ranking->isOn);
  EXPECT_EQ(ranking->tfTimer->text(), "Competition ended");
  EXPECT_EQ(ranking->tfLabel->text(), "Ranking");
}

}  // namespace
