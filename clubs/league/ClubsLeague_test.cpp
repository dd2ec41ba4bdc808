// The club league tab of the packaged club page against a scripted club
// manager: the board with its dividers, the prize brackets, the countdown,
// the sticky own-club cards and a row's tap.

#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "clubs/ClubInfo.h"
#include "clubs/ClubTestSupport.h"
#include "clubs/league/ClubsLeagueListAdapter.h"
#include "clubs/league/ClubsLeagueScroller.h"
#include "clubs/league/LeagueRankItem.h"
#include "clubs/league/UIClubLeagueIcon.h"
#include "clubs/league/UIClubsLeagueItem.h"
#include "clubs/pages/ClubPageTexts.h"
#include "clubs/pages/ClubPagesHooks.h"
#include "clubs/pages/UIClubPage.h"
#include "clubs/pages/UIClubsLeagueTab.h"
#include "clubs/league/UIClubsLastWeekResultsPopup.h"
#include "controller/GameManager.h"
#include "core/state/AppStateManager.h"
#include "engine/GameObject.h"
#include "engine/Template.h"
#include "engine/Screen.h"
#include "engine/Transform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITestSupport.h"
#include "platform/TimeSpan.h"
#include "testing/config/ConfigSheetsFixture.h"
#include "ui/widgets/Gradient.h"

namespace clubs_league_test {

using Row = RYClubs::ClubLeagueItem;
using Prize = RYClubs::ClubLeaguePrize;

// League 1: three promoted, five relegated of twenty; league 0 has no promotion.
constexpr const char* kLeagues = R"({
  "clubLeaguesList": [
    {"id": 0, "promotionThreshold": 3, "demotionThreshold": 5, "clubsCount": 20, "promotionActive": "false", "demotionActive": "true", "leagueIconID": "icon_club_bronze", "leagueIconText": "1"},
    {"id": 1, "promotionThreshold": 3, "demotionThreshold": 5, "clubsCount": 20, "promotionActive": "true", "demotionActive": "true", "leagueIconID": "icon_club_silver", "leagueIconText": "2"},
    {"id": 2, "promotionThreshold": 3, "demotionThreshold": 17, "clubsCount": 20, "promotionActive": "true", "demotionActive": "true", "leagueIconID": "no_such_icon"}]
})";

// Ranks count from 0 while the rows show the place, so rank 4 reads 5. Winnings fall by 100 a
// place, 10000 for rank 0 and 9300 for rank 7; the subtraction is unsigned, so ranks above 100
// would wrap.
Row Club(uint32_t rank, uint32_t league = 1) {
  Row row;
  row.id = "club-" + std::to_string(rank);
  row.name = "Club " + std::to_string(rank);
  row.rank = rank;
  row.members = 5;
  row.winnings = 10000 - rank * 100;
  row.currentLeague = league;
  return row;
}

std::vector<Row> Board(uint32_t count, uint32_t league = 1) {
  std::vector<Row> rows;
  for (uint32_t i = 0; i < count; ++i) rows.push_back(Club(i, league));
  return rows;
}

class LeagueClubManager : public club_test_support::ScriptedClubManager {
 public:
  // Puts the player into a club by setting it on the manager directly. Its id is also the id of
  // Club(7), so a board row with that id is the player's own; the league picks the entry of
  // kLeagues that the tab works with.
  void Join(uint32_t league) {
    auto club = club_test_support::MakeClub("club-7", "Mine", {{"me", RYClubs::MemberRole::Captain}});
    club->CurrentLeague = league;
    userClub = club;
  }
};

// Builds the packaged club page over a scripted manager. The league sheet is parsed and the
// manager filled before the page exists, so the tab finds both from its first frame; a test then
// joins a club, calls Show and raises boards.
class ClubsLeagueTest : public config_test::SheetsFixture {
 protected:
  void SetUp() override {
    SheetsFixture::SetUp();
    Load(kLeagues);
    config()->ParseClubLeagueData();
    clubs = CreateObject("Clubs")->AddComponent<LeagueClubManager>();
    auto settings = std::make_shared<RYClubs::ClubConfigurationData>();
    settings->ClubMaxMemberCount = 20;
    clubs->FillClubConfigurationData(settings);
    canvas_ = engine::ui::testsupport::MakeCanvas(1080, 1920);
    engine::GameObject* root = engine::Instantiate(engine::Template::Load("ui/UIClubPage"), canvas_.go);
    root->SetActive(true);
    page = root->GetComponent<UIClubPage>();
    tab = dynamic_cast<UIClubsLeagueTab*>(page->leagueTab.get());
    // A fatal failure in SetUp keeps the test body from running, so the tests use tab, its
    // scroller and list without null checks.
    ASSERT_NE(tab, nullptr);
    ASSERT_NE(tab->scroller.get(), nullptr);
    list = tab->scroller->leaderboardScroller.get();
    ASSERT_NE(list, nullptr);
    Step();
  }
  void TearDown() override {
    // Both hooks outlive a test, and the lambdas the tests put there capture locals by reference;
    // left in place, a later call would reach variables that are gone.
    ClubPagesHooks::Get().showClubInfo = nullptr;
    RYClubs::ClubManager::unixNow = nullptr;
    SheetsFixture::TearDown();
  }
  ConfigurationManager* config() { return manager; }

  void Show() {
    tab->OnShow();
    Step();
  }
  // Hands the manager a board that ends at Unix second 2000000000. The list fills a slice of rows
  // per frame, so twenty steps pass before a test looks at it.
  void Raise(const std::vector<Row>& rows, std::optional<Row> own, std::vector<Prize> prizes = {}, bool lastWeek = false) {
    clubs->SaveLeaderboardFromServer(rows, own, std::move(prizes), 2000000000u, lastWeek);
    Steps(20);
  }
  void Steps(int32_t n) {
    for (int32_t i = 0; i < n; ++i) Step();
  }
  std::string Label(const std::string& path) const {
    engine::Transform* t = tab->transform()->Find(path);
    auto* text = t != nullptr ? t->gameObject()->GetComponent<engine::ui::Text>() : nullptr;
    return text != nullptr ? text->text() : "<missing " + path + ">";
  }
  bool Active(const std::string& path) const {
    engine::Transform* t = tab->transform()->Find(path);
    return t != nullptr && t->gameObject()->activeSelf();
  }
  std::vector<std::string> Ids() const {
    std::vector<std::string> ids;
    if (list->Data == nullptr) return ids;
    // A divider has an empty id and is listed as a bar with its rank, so |3 is the divider
    // standing before rank 3.
    for (const auto& row : list->Data->List()) ids.push_back(row->id.empty() ? "|" + std::to_string(row->rank) : row->id);
    return ids;
  }
  // Looks through the rows in view only, so a club scrolled away gives null just as an unknown one
  // does. The empty id finds the first divider in view.
  UIClubsLeagueItem* Shown(const std::string& id) const {
    for (int32_t i = 0; i < list->VisibleItemsCount(); ++i) {
      auto* holder = dynamic_cast<ClubsLeagueItemViewsHolder*>(list->GetItemViewsHolder(i));
      if (holder != nullptr && holder->item && holder->item->item.id == id) return holder->item.get();
    }
    return nullptr;
  }

  LeagueClubManager* clubs = nullptr;
  UIClubPage* page = nullptr;
  UIClubsLeagueTab* tab = nullptr;
  ClubsLeagueListAdapter* list = nullptr;
  engine::ui::testsupport::TestCanvas canvas_;
};

// League 1 relegates its last 5 of 20, so that zone starts at rank 20 - 5 = 15, and the promotion
// divider above pushes its divider to index 16. In league 2 the zone starts at 20 - 17 = 3, the
// promotion threshold itself. With 5 rows the start at rank 15 lies past the end, leaving 6 items.
TEST_F(ClubsLeagueTest, DividersStandWhereTheLeaguesZonesEnd) {
  struct Case {
    uint32_t league;
    uint32_t rows;
    std::vector<size_t> dividerAt;
    std::vector<uint32_t> dividerRank;
  };
  const Case cases[] = {
      // Promotion after the 3rd club, relegation after the 15th.
      {1, 20, {3, 16}, {3, 15}},
      // An inactive promotion leaves its place alone.
      {0, 20, {15}, {15}},
      // Both zones at one place: the promotion divider only.
      {2, 20, {3}, {3}},
      // A short board has no relegation zone in view.
      {1, 5, {3}, {3}},
  };
  for (const Case& c : cases) {
    const std::vector<Row> out = ClubsLeagueListAdapter::WithDividers(Board(c.rows, c.league), c.league);
    EXPECT_EQ(out.size(), c.rows + c.dividerAt.size()) << "league " << c.league;
    std::vector<size_t> at;
    std::vector<uint32_t> rank;
    for (size_t i = 0; i < out.size(); ++i) {
      if (!out[i].id.empty()) continue;
      at.push_back(i);
      // A divider carries the rank of the club after it, which is why index 16 goes with rank 15.
      rank.push_back(out[i].rank);
      EXPECT_EQ(out[i].currentLeague, c.league);
    }
    EXPECT_EQ(at, c.dividerAt) << "league " << c.league;
    EXPECT_EQ(rank, c.dividerRank) << "league " << c.league;
  }
}

// Neighbouring places with one amount form a bracket, its first and last place counted from 1: the
// three 200s at indexes 3 to 5 become places 4 to 6. The currency follows the item id, 8001 giving
// HardCurrency and 8000 SoftCurrency.
TEST_F(ClubsLeagueTest, PrizeBracketsShareOnePlaceRangePerAmount) {
  using Section = UIClubsLeagueTab::LeaguePrizeSection;
  using C = CostData::CurrencyType;
  std::vector<Prize> prizes;
  for (uint64_t amount : {1000u, 500u, 500u, 200u, 200u, 200u, 100u, 50u}) prizes.push_back({amount, 8000});
  prizes[0].itemID = 8001;
  EXPECT_EQ(UIClubsLeagueTab::PrizeSections(prizes),
            (std::vector<Section>{{1, 1, 1000, C::HardCurrency}, {2, 3, 500, C::SoftCurrency}, {4, 6, 200, C::SoftCurrency},
                                  {7, 7, 100, C::SoftCurrency}, {8, 8, 50, C::SoftCurrency}}));
  // Amounts that agree only in their low 32 bits are two brackets.
  EXPECT_EQ(UIClubsLeagueTab::PrizeSections({{(1ull << 32) + 500, 8000}, {500, 8000}}),
            (std::vector<Section>{{1, 1, (1ull << 32) + 500, C::SoftCurrency}, {2, 2, 500, C::SoftCurrency}}));
  EXPECT_TRUE(UIClubsLeagueTab::PrizeSections({}).empty());
}

// Show sends the league request, and the indicator stays on until a board arrives although the
// league's name is already there. Twenty clubs and two dividers then make 22 items.
TEST_F(ClubsLeagueTest, TheTabShowsTheWeeksBoardAndTheFirstFourBrackets) {
  clubs->Join(1);
  Show();
  EXPECT_EQ(clubs->server().sent, std::vector<std::string>{"league"});
  EXPECT_TRUE(tab->scroller->IsLoading());
  EXPECT_EQ(Label("content/root/LeagueInfoSection/LeagueName"), clubs_pages::Text("club_league_cat_1"));
  std::vector<Prize> prizes;
  for (uint64_t amount : {1000u, 500u, 500u, 200u, 200u, 200u, 100u, 50u}) prizes.push_back({amount, 8000});
  prizes[0].itemID = 8001;
  Raise(Board(20), Club(7));
  EXPECT_FALSE(tab->scroller->IsLoading());
  ASSERT_EQ(list->Count(), 22);
  EXPECT_EQ(Ids()[3], "|3");
  EXPECT_EQ(Ids()[16], "|15");

  // The prizes are set directly, as the board above was raised without them. They form five
  // brackets for four lines, so place 8 with its 50 is left out; the first bracket alone has item
  // 8001, hence the cash icon there and the coin on the others.
  tab->SetupPrizesSection(prizes);
  const std::string p = "content/root/LeagueInfoSection/Prizes/prize";
  const std::vector<std::pair<std::string, std::string>> rows = {{"1", "1,000"}, {"2-3", "500"}, {"4-6", "200"}, {"7", "100"}};
  for (size_t i = 0; i < rows.size(); ++i) {
    const std::string r = p + std::to_string(i + 1);
    EXPECT_EQ(Label(r + "/tfNum"), rows[i].first);
    EXPECT_EQ(Label(r + "/layoutGroup/tfLabel"), rows[i].second);
    EXPECT_EQ(Active(r + "/layoutGroup/icons/icon_cash"), i == 0) << r;
    EXPECT_EQ(Active(r + "/layoutGroup/icons/icon_coin"), i != 0) << r;
  }
  // Two brackets: the other rows read 0 with the coin.
  tab->SetupPrizesSection({{5000, 8001}, {2000, 8000}});
  for (const char* r : {"3", "4"}) {
    EXPECT_EQ(Label(p + r + "/tfNum"), "0");
    EXPECT_EQ(Label(p + r + "/layoutGroup/tfLabel"), "0");
    EXPECT_TRUE(Active(p + r + "/layoutGroup/icons/icon_coin"));
    EXPECT_FALSE(Active(p + r + "/layoutGroup/icons/icon_cash"));
  }
}

// The pool is sized from the viewport and the 136 row height, so it can be made with no data. An
// unchanged holder count after both boards shows that rows are rebound, and the renamed clubs
// catch a row that keeps old text under an unchanged id.
TEST_F(ClubsLeagueTest, TheRowsTheViewShowsAreMadeWhenTheTabShowsAndEachLaterBoardRebindsThem) {
  clubs->Join(1);
  Show();
  const int32_t made = list->createdHoldersCount();
  // A viewport of rows (136 high), made before any board.
  EXPECT_GT(made, 4);
  EXPECT_EQ(made, list->HoldersToFill(136.0f));
  EXPECT_EQ(list->VisibleItemsCount(), 0);

  // Two boards, the second renaming every club: no row is made, and each shown row holds its own club.
  for (const char* suffix : {"", " (new)"}) {
    std::vector<Row> rows = Board(20);
    for (Row& row : rows) row.name += suffix;
    Raise(rows, Club(7));
    ASSERT_EQ(list->Count(), 22) << suffix;
    EXPECT_EQ(list->createdHoldersCount(), made) << suffix;
    ASSERT_GT(list->VisibleItemsCount(), 4);
    for (int32_t i = 0; i < list->VisibleItemsCount(); ++i) {
      auto* holder = dynamic_cast<ClubsLeagueItemViewsHolder*>(list->GetItemViewsHolder(i));
      ASSERT_NE(holder, nullptr);
      // itemIndex counts dividers as well and so indexes the store directly; the position i in the
      // view differs from it once the list is scrolled.
      const Row& row = *list->Data->List()[static_cast<size_t>(holder->itemIndex)];
      EXPECT_EQ(holder->item->item.id, row.id) << "item " << holder->itemIndex;
      if (!row.id.empty()) { EXPECT_EQ(holder->item->clubNameText->text(), row.name) << "item " << holder->itemIndex; }
    }
  }
}

// A row template of another height changes neither the rows' pitch nor the
// own club's cards.
TEST_F(ClubsLeagueTest, EveryRowAndTheOwnClubsCardsAre136High) {
  // Set before Show, where the rows are made, so that a height read from this value would already
  // show in the layout.
  list->defaultItemSize = 90.0f;
  clubs->Join(1);
  Show();
  Raise(Board(20), Club(7));
  ASSERT_GT(list->VisibleItemsCount(), 2);
  const engine::ui::ViewsHolder* first = list->GetItemViewsHolder(0);
  const engine::ui::ViewsHolder* second = list->GetItemViewsHolder(1);
  ASSERT_TRUE(first != nullptr && second != nullptr && first->root() != nullptr && second->root() != nullptr);
  EXPECT_FLOAT_EQ(std::abs(second->root()->anchoredPosition().y - first->root()->anchoredPosition().y),
                  ClubsLeagueListAdapter::kItemSize + list->spacing);
  ASSERT_TRUE(list->clubLeaderboardTopCard && list->clubLeaderboardBottomCard);
  EXPECT_FLOAT_EQ(list->clubLeaderboardTopCard->size().y, ClubsLeagueListAdapter::kItemSize);
  EXPECT_FLOAT_EQ(list->clubLeaderboardBottomCard->size().y, ClubsLeagueListAdapter::kItemSize);
}

TEST_F(ClubsLeagueTest, RowsShowPlaceClubAndDividerTextsAndTheOwnClubsHighlight) {
  clubs->Join(1);
  Show();
  std::vector<Row> rows = Board(5);
  // The two values lie on either side of the limit for full digits: 9999998 is written out,
  // 9999999 already takes the other form.
  rows[4].winnings = 9999998;
  rows[1].winnings = 9999999;
  // Giving the third row the joined club's id makes it the own row; a board of five holds club-0
  // to club-4 and would not contain it otherwise.
  rows[2].id = "club-7";
  Raise(rows, rows[2]);
  UIClubsLeagueItem* first = Shown("club-0");
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->leagueRankItem->firstRank->activeSelf());
  EXPECT_FALSE(first->leagueRankItem->standardRank->activeSelf());
  EXPECT_FALSE(first->bgOverlay->activeSelf());
  EXPECT_EQ(first->clubMembersText->text(), clubs_pages::Text("clubs_members_count", "5", "20"));
  EXPECT_TRUE(Shown("club-7")->bgOverlay->activeSelf());
  UIClubsLeagueItem* fifth = Shown("club-4");
  ASSERT_NE(fifth, nullptr);
  EXPECT_TRUE(fifth->leagueRankItem->standardRank->activeSelf());
  EXPECT_EQ(fifth->leagueRankItem->standardRankText->text(), "5");
  EXPECT_EQ(fifth->clubCoinsText->text(), "9,999,998");
  EXPECT_EQ(Shown("club-1")->clubCoinsText->text(), UIClubsLeagueItem::FormatWinnings(9999999));
  EXPECT_NE(Shown("club-1")->clubCoinsText->text(), "9,999,999");
  // The divider before the 4th club, and a recycled divider row back as a club.
  UIClubsLeagueItem* divider = Shown("");
  ASSERT_NE(divider, nullptr);
  EXPECT_TRUE(divider->isPromotionZone);
  EXPECT_TRUE(divider->leagueZoneHolder->activeSelf());
  EXPECT_FALSE(divider->leagueItemHolder->activeSelf());
  EXPECT_EQ(divider->zoneText->text(), clubs_pages::Text("leaderboard_promotion_zone"));
  // Rows are recycled, so Setup must undo what a divider left: both zone flags and the swap of the
  // two holders.
  divider->Setup(Club(9));
  EXPECT_FALSE(divider->IsPromotionZone());
  EXPECT_FALSE(divider->IsRelegationZone());
  EXPECT_TRUE(divider->leagueItemHolder->activeSelf());
  EXPECT_FALSE(divider->leagueZoneHolder->activeSelf());
}

// Four clubs and one divider make 5. Twenty clubs would make 22, so a tab that took last week's
// board would give itself away in the count.
TEST_F(ClubsLeagueTest, LastWeeksBoardLeavesTheTabAsItWas) {
  clubs->Join(1);
  Show();
  Raise(Board(4), std::nullopt);
  ASSERT_EQ(list->Count(), 5);
  Raise(Board(20), std::nullopt, {}, true);
  EXPECT_EQ(list->Count(), 5);
  // Hidden, the tab hears no more boards.
  tab->OnHide();
  EXPECT_FALSE(tab->Subscribed());
}

// Without Join there is no league to ask for and no answer to wait for, so showing the tab must
// itself turn the indicator off and the no results line on.
TEST_F(ClubsLeagueTest, WithoutAClubTheTabShowsAnEmptyBoardAndAsksNothing) {
  Show();
  EXPECT_TRUE(clubs->server().sent.empty());
  EXPECT_FALSE(tab->scroller->IsLoading());
  EXPECT_TRUE(tab->scroller->noResultsGo->activeSelf());
  EXPECT_EQ(list->Count(), 0);
}

TEST_F(ClubsLeagueTest, TheCountdownReadsTheManagersEndTime) {
  clubs->Join(1);
  // This is 1 hour, 1 minute and 1 second before the end time Raise passes. The clock lambda reads
  // now by reference, so changing it moves the time; zero seconds left already counts as ended,
  // like 100 seconds past.
  int64_t now = 2000000000 - 3661;
  RYClubs::ClubManager::unixNow = [&] { return now; };
  Show();
  Raise(Board(3), std::nullopt);
  EXPECT_EQ(Label("content/root/LeagueInfoSection/Countdown"),
            clubs_pages::Text("clubs_reset_after", GameManager::GetTimeString(platform::TimeSpan::FromSeconds(3661), true)));
  for (int64_t at : {int64_t{2000000000}, int64_t{2000000100}}) {
    now = at;
    Step();
    EXPECT_EQ(Label("content/root/LeagueInfoSection/Countdown"), clubs_pages::Text("clubs_league_ended"));
  }
}

// Offset 0 is the top of the list and 1 its end. Rank 18 stands at item 20 of 22, behind both
// dividers, so it is under the view at the start; rank 0 is item 0 and above the view at the end.
TEST_F(ClubsLeagueTest, TheOwnClubsCardsFollowItsRowOutOfView) {
  clubs->Join(1);
  Show();
  // No own row: no card, even scrolled.
  Raise(Board(20), std::nullopt);
  list->SetNormalizedOffset(1.0f);
  Steps(2);
  EXPECT_FALSE(list->TopCardShown());
  EXPECT_FALSE(list->BottomCardShown());

  // The own club near the end: below the view at the start, above it at the end.
  Raise(Board(20), Club(18));
  list->SetNormalizedOffset(0.0f);
  Steps(2);
  EXPECT_FALSE(list->TopCardShown());
  EXPECT_TRUE(list->BottomCardShown());
  Raise(Board(20), Club(0));
  list->SetNormalizedOffset(1.0f);
  Steps(2);
  EXPECT_TRUE(list->TopCardShown());
  EXPECT_FALSE(list->BottomCardShown());
  EXPECT_EQ(list->clubLeaderboardItemTop->item.id, "club-0");
}

// The bottom card takes over when the own club's row reaches it, also for the
// first relegated club, whose row follows a divider of the same rank.
TEST_F(ClubsLeagueTest, TheBottomCardTakesOverWhenTheOwnRowReachesItBesideADivider) {
  clubs->Join(1);
  Show();
  const struct {
    uint32_t rank;
    int32_t item;  // after the promotion divider, and the relegation divider for 15
  } cases[] = {{12, 13}, {15, 17}};
  for (const auto& c : cases) {
    Raise(Board(20), Club(c.rank));
    // At 0.75 the row keeps clear of the bottom and needs no card; at 1.0 it lies at the bottom
    // edge and the card stands in for it. For rank 15 the divider at item 16 has rank 15 as well,
    // so matching by rank alone would pick the item before the club.
    list->ScrollTo(c.item, 0.75f, 0.5f);
    Steps(2);
    ASSERT_NE(Shown(Club(c.rank).id), nullptr) << c.rank;
    EXPECT_FALSE(list->BottomCardShown()) << c.rank;
    list->ScrollTo(c.item, 1.0f, 0.5f);
    Steps(2);
    EXPECT_TRUE(list->BottomCardShown()) << c.rank;
    EXPECT_FALSE(list->TopCardShown()) << c.rank;
  }
}

// The board ends at rank 19 and has no row with this id, so no scroll offset can bring the own
// club into view. The card must therefore hold at the start, the middle and the end.
TEST_F(ClubsLeagueTest, AnOwnClubBelowTheLastListedRowIsPinnedAtTheBottom) {
  clubs->Join(1);
  Show();
  Row own = Club(30);
  own.id = "club-mine";
  Raise(Board(20), own);
  EXPECT_TRUE(list->forcedBottom);
  for (float at : {0.0f, 0.5f, 1.0f}) {
    list->SetNormalizedOffset(at);
    Steps(2);
    EXPECT_TRUE(list->BottomCardShown()) << at;
    EXPECT_FALSE(list->TopCardShown()) << at;
  }
  EXPECT_EQ(list->clubLeaderboardItemBottom->item.id, "club-mine");
}

TEST_F(ClubsLeagueTest, ARowOpensThePanelOfItsOwnClubOnly) {
  clubs->Join(1);
  std::vector<std::string> opened;
  ClubPagesHooks::Get().showClubInfo = [&](const RYClubs::ClubInfo& club, const std::string&) { opened.push_back(club.Id); };
  Show();
  Raise(Board(5), std::nullopt);
  UIClubsLeagueItem* row = Shown("club-1");
  ASSERT_NE(row, nullptr);
  clubs->server().sent.clear();
  Step();
  row->Signal_OnClubProfileRelease();
  EXPECT_EQ(clubs->server().sent, std::vector<std::string>{"club club-1"});
  RYClubs::ClubInfo other, asked;
  other.Id = "club-7";
  asked.Id = "club-1";
  // The player's own club record arriving first is not the answer.
  clubs->onClubInfoReceived(other);
  clubs->onClubInfoReceived(asked);
  // The first answer ends the wait, so the same record again must not open a second panel.
  clubs->onClubInfoReceived(asked);
  EXPECT_EQ(opened, std::vector<std::string>{"club-1"});
  // A failed request ends the wait too: a later record opens nothing.
  Step();
  row->Signal_OnClubProfileRelease();
  clubs->onRequestError(9);
  clubs->onClubInfoReceived(asked);
  EXPECT_EQ(opened, std::vector<std::string>{"club-1"});
  EXPECT_TRUE(row->RequestedClubId().empty());
}

TEST_F(ClubsLeagueTest, TheBadgeTakesItsLeaguesIconAndKeepsItWithoutOne) {
  UIClubLeagueIcon* icon = tab->leagueIcon.get();
  ASSERT_NE(icon, nullptr);
  icon->Setup(1);
  // The text 2 belongs to league id 1: its entry in kLeagues pairs icon_club_silver with that
  // text.
  EXPECT_EQ(icon->leagueText->text(), "2");
  EXPECT_EQ(icon->textGradient->StartColor, engine::Color32(icon->GetRelevantIconData("icon_club_silver")->gradientTop));
  // League 2's icon id has no entry, league 9 no row: the badge stays as it was.
  icon->Setup(2);
  icon->Setup(9);
  EXPECT_EQ(icon->leagueText->text(), "2");
}

// Closing last week's board first hands back the minor state of the step
// before the club page's tab (listeners hear it), then the base hide steps back.
TEST_F(ClubsLeagueTest, LastWeeksBoardHandsBackThePreviousStepsMinorStateOnHiding) {
  auto* states = StateManagement::AppStateManager::GetOrCreate();
  states->ChangeState(StateManagement::State::MyClub_Tab, std::string("Alpha"));
  // Two steps are needed: the league tab's own step has no minor state, so Alpha can only come
  // from the one before it.
  states->ChangeState(StateManagement::State::ClubLeague_Tab, std::nullopt);
  auto* popup = engine::Instantiate(engine::Template::Load("ui/UIClubsLastWeekResultsPopup"), canvas_.go)
                    ->GetComponent<UIClubsLastWeekResultsPopup>();
  ASSERT_NE(popup, nullptr);
  popup->Show();
  Step();
  club_test_support::MinorRecorder recorder;
  // Subscribed after Show so that opening the popup is not recorded; the first entry then comes
  // from Hide.
  states->Subscribe(&recorder);
  popup->Hide(false);
  // Taken off before the assertions, because a failed ASSERT leaves the test at once and the
  // manager would still know a recorder that is gone.
  states->Unsubscribe(&recorder);
  ASSERT_FALSE(recorder.heard.empty());
  EXPECT_EQ(recorder.heard.front(), "Alpha");
}

}  // namespace clubs_league_test
