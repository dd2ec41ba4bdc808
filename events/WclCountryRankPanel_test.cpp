/*
 * Runs the panel against a real WclManager and checks its heights, row texts, pinned row and the
 * count that moves the own row. Each test sends a ranking through Ranking() first, so the manager
 * holds data when the panel wakes; all but the height test then call Open(). Points scored between
 * those two calls are held by the manager and counted up by the panel, so that order matters. The
 * point tests advance time in measured steps, which lets them check the delays as numbers.
 */
#include "events/WclCountryRankPanel.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Template.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITestSupport.h"
#include "events/WclCountryRankItem.h"
#include "events/WclManager.h"
#include "persistence/PlayerData.h"
#include "protocol/events.pb.h"
#include "testing/EngineFixture.h"
#include "testing/PackagedTexts.h"
#include "ui/widgets/AnimatedTextUpdater.h"
#include "ui/widgets/MaxContainingItems.h"

namespace {

struct Country {
  const char* code;
  uint64_t winnings;
};

using Move = std::tuple<int32_t, int32_t, float, float>;

class CountryRankPanelTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    player = CreateWith<PlayerData>("player");
    // The manager's ProfileCountry() reads this value, so it has to agree with the PT that
    // Ranking() sends as the player's country.
    player->userData.country_code = "PT";
    wcl = CreateWith<WclManager>("wcl");
    // The manager sends nothing while this hook is unset, so the counter needs it installed.
    WclManager::hooks().requestLeaderboard = [this] { ++sent151; };
    Step();
  }
  void TearDown() override {
    // The hooks are static and the lambda captures this fixture, so they are emptied before the
    // fixture goes away.
    WclManager::hooks() = {};
    EngineFixture::TearDown();
  }
  // The server's ranking, in rank order; the player's own country is PT.
  void Ranking(const std::vector<Country>& countries) {
    // Ranks come from the list position, but the manager sorts again by winnings, so the countries
    // have to be passed in falling order to keep their places.
    protocol::seasonal_leaderboard_response answer;
    uint32_t rank = 0;
    for (const Country& c : countries) {
      auto* entry = answer.add_country_leaderboard();
      entry->set_country_code(c.code);
      entry->set_winnings(c.winnings);
      entry->set_rank(++rank);
    }
    answer.mutable_user_leaderboard()->set_user_id("me");
    answer.mutable_user_leaderboard()->set_country_code("PT");
    answer.set_secs_to_next_update(0);
    wcl->OnLeaderboardReceived(answer);
  }
  WclCountryRankPanel* Open() {
    // Sized before it wakes, as on its page.
    engine::GameObject* page = CreateObject("Page");
    // The inactive page keeps OnEnable from running inside Instantiate, so the size and the move
    // listener below are in place before the panel sets itself up.
    page->SetActive(false);
    engine::GameObject* made = engine::Instantiate(engine::Template::Load("ui/events/WclCountryRankPanel"), page);
    auto* rect = engine::ui::RectTransform::Of(made);
    rect->SetAnchorMin({0.5f, 0.5f});
    rect->SetAnchorMax({0.5f, 0.5f});
    rect->SetSizeDelta({600, 400});
    auto* panel = made->GetComponent<WclCountryRankPanel>();
    // Reports flagged as finished are dropped, so one move leaves one entry, with the duration and
    // delay it was started with.
    panel->controller->OnMoveItem.Subscribe([this](int32_t i, int32_t to, float d, float delay, bool finished) {
      if (!finished) moves.emplace_back(i, to, d, delay);
    });
    page->SetActive(true);
    Step();
    return panel;
  }
  // The cast gives null for an item of another type, which is why the row tests assert before they
  // read its fields.
  WclCountryRankItem* Row(WclCountryRankPanel* panel, int32_t index) {
    return dynamic_cast<WclCountryRankItem*>(panel->controller->GetItemAt(index));
  }

  PlayerData* player = nullptr;
  WclManager* wcl = nullptr;
  int32_t sent151 = 0;
  std::vector<Move> moves;
};

// The page's layout counts the 64-pixel rows that fit its room; the list and
// the panel take one of three heights for that count, and follow a new count.
TEST_F(CountryRankPanelTest, ThePageLayoutsRowCountGivesTheListAndThePanelTheirHeights) {
  Ranking({{"BR", 2000}, {"PT", 1500}});
  auto canvas = engine::ui::testsupport::MakeCanvas(1080, 1920, false);
  engine::ui::RectTransform* room = engine::ui::testsupport::MakeRect("Room", canvas.go);
  auto* layout = room->gameObject()->AddComponent<MaxContainingItems>();
  layout->itemSize = {0, 64};
  engine::GameObject* made = engine::Instantiate(engine::Template::Load("ui/events/WclCountryRankPanel"), room->gameObject());
  auto* panel = made->GetComponent<WclCountryRankPanel>();
  auto height = [](engine::Component* c) { return engine::ui::RectTransform::Of(c->gameObject())->rect().height; };
  // 448 is exactly 7 rows of 64 and 576 exactly 9, while 575 is one pixel short of 9 and still
  // counts 8. The last case shrinks the room from 1200 to 384, so the heights must come back down
  // too.
  struct Case {
    float room;
    float list;
  };
  // 6 rows, 7 and 8 rows, 9 rows and more.
  for (const Case& c : {Case{400, 357}, Case{448, 415}, Case{575, 415}, Case{576, 473}, Case{1200, 473}, Case{384, 357}}) {
    SCOPED_TRACE(c.room);
    room->SetSizeDelta({600, c.room});
    Step();
    EXPECT_FLOAT_EQ(height(panel->controller.get()), c.list);
    EXPECT_FLOAT_EQ(height(panel), c.list + 13.0f);
  }
  // Shown again, the panel keeps following the layout that counted meanwhile.
  made->SetActive(false);
  room->SetSizeDelta({600, 1200});
  Step();
  made->SetActive(true);
  // No Step() runs between waking and this check, so the height has to be taken up during
  // activation itself: 473 + 13 = 486.
  EXPECT_FLOAT_EQ(height(panel), 486.0f);
}

TEST_F(CountryRankPanelTest, RowsShowTheRankingAndOnlyTheOwnCountryFollowsItsPoints) {
  Ranking({{"BR", 2000}, {"PT", 1500}, {"AR", 900}});
  WclCountryRankPanel* panel = Open();
  EXPECT_TRUE(panel->inited);
  EXPECT_EQ(panel->controller->ItemsCount(), 3);
  struct Expected {
    const char* rank;
    const char* points;
    bool own;
  };
  const std::vector<Expected> rows = {{"#1", "2000", false}, {"#2", "1500", true}, {"#3", "900", false}};
  for (size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(i);
    WclCountryRankItem* row = Row(panel, static_cast<int32_t>(i));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->rank->text(), rows[i].rank);
    EXPECT_EQ(row->points->TextBox->text(), rows[i].points);
    EXPECT_EQ(row->bg2->gameObject()->activeSelf(), rows[i].own);
    EXPECT_EQ(row->FollowsScoredPoints(), rows[i].own);
  }
}

// Each row names its country in the player's language, whatever the case of the code it came with.
TEST_F(CountryRankPanelTest, RowsNameTheirCountriesNotTheirCodes) {
  ASSERT_NE(LoadPackagedEnglishTexts(harness()), nullptr);
  Ranking({{"GB", 3000}, {"SE", 2000}, {"de", 900}, {"pt", 0}});
  WclCountryRankPanel* panel = Open();
  const std::vector<std::string> names = {"United Kingdom", "Sweden", "Germany", "Portugal"};
  for (size_t i = 0; i < names.size(); ++i) {
    WclCountryRankItem* row = Row(panel, static_cast<int32_t>(i));
    ASSERT_NE(row, nullptr) << i;
    EXPECT_EQ(row->title->text(), names[i]) << i;
  }
}

// Three points lift a 1,000-point country past 1,002 (a move after 0.8 s + 3 x 0.4 s) but not past 1,003,
// where scrolling comes back 1.2 s later.
TEST_F(CountryRankPanelTest, WonPointsMoveTheOwnRowOnlyWhenTheyPassTheCountryAhead) {
  struct Case {
    uint64_t ahead;
    bool moves;
  };
  for (const Case& c : {Case{1002, true}, Case{1003, false}}) {
    SCOPED_TRACE(c.ahead);
    moves.clear();
    Ranking({{"BR", 3000}, {"FR", 2000}, {"AR", c.ahead}, {"PT", 1000}});
    wcl->OnPlayerPointsScored(3);  // won off screen: held for the panel
    WclCountryRankPanel* panel = Open();
    EXPECT_TRUE(panel->animatingItems);
    EXPECT_FALSE(panel->ScrollingEnabled()) << "scrolling waits for the count";
    // The steps of 0.9 s and 0.2 s straddle the one-second mark: nothing may move by 0.9 s, and by
    // 1.1 s the move must have been announced.
    StepSeconds(0.9);
    EXPECT_TRUE(moves.empty()) << "the points land a second after opening";
    StepSeconds(0.2);
    if (c.moves) {
      ASSERT_EQ(moves.size(), 1u);
      // Positions are zero-based: rank 4 is index 3, and the new rank 3 is index 2.
      EXPECT_EQ(std::get<0>(moves[0]), 3);
      EXPECT_EQ(std::get<1>(moves[0]), 2);
      EXPECT_FLOAT_EQ(std::get<2>(moves[0]), 0.08f);
      EXPECT_FLOAT_EQ(std::get<3>(moves[0]), 2.0f);
      StepSeconds(3.0);
      EXPECT_EQ(wcl->userCountry().rank, 3u);
      EXPECT_EQ(Row(panel, 2)->countryData->country_code, "PT");
      EXPECT_EQ(Row(panel, 3)->countryData->country_code, "AR");
    } else {
      EXPECT_TRUE(moves.empty());
      EXPECT_EQ(wcl->userCountry().rank, 4u);
      // The points land near 1.0 s and scrolling returns near 2.2 s: at 1.1 + 1.0 = 2.1 s it is
      // still off, and at 2.4 s it is on.
      StepSeconds(1.0);
      EXPECT_FALSE(panel->ScrollingEnabled());
      StepSeconds(0.3);
    }
    EXPECT_TRUE(panel->ScrollingEnabled());
    EXPECT_EQ(wcl->userCountry().winnings, 1003u);
    panel->gameObject()->SetActive(false);
    engine::DestroyImmediate(panel->gameObject());
  }
}

TEST_F(CountryRankPanelTest, ThePinnedRowShowsOneRowNearTheTopAndThreeFurtherDown) {
  for (const auto& [rank, visible] : {std::pair{2, 1}, std::pair{5, 3}}) {
    SCOPED_TRACE(rank);
    std::vector<Country> list = {{"BR", 900}, {"FR", 800}, {"AR", 700}, {"DE", 600}, {"ES", 500}, {"IT", 400},
                                 {"GB", 300}, {"NL", 200}, {"BE", 100}, {"SE", 50}};
    // The score falls between its new neighbours, so the manager's sort keeps the place: rank 2
    // gives 850, between 900 and 800, and rank 5 gives 550, between 600 and 500.
    list.insert(list.begin() + (rank - 1), Country{"PT", static_cast<uint64_t>(1000 - rank * 100 + 50)});
    Ranking(list);
    WclCountryRankPanel* panel = Open();
    EXPECT_EQ(panel->footer->focusIndex, rank - 1);
    EXPECT_EQ(panel->footer->visibleAmount, visible);
    engine::DestroyImmediate(panel->gameObject());
  }
}

TEST_F(CountryRankPanelTest, ClosingMidCountAppliesThePointsReranksAndAsksForARefresh) {
  Ranking({{"BR", 3000}, {"AR", 1002}, {"PT", 1000}});
  wcl->OnPlayerPointsScored(3);
  WclCountryRankPanel* panel = Open();
  // Read after opening, so a request sent by the opening itself is not taken for the closing one.
  const int32_t asked = sent151;
  panel->gameObject()->SetActive(false);
  // No step runs before these checks, so closing has to finish its work inside the deactivation.
  // Adding points in the manager does not reorder the ranking; rank 2 takes a separate re-rank,
  // with 1003 passing 1002.
  EXPECT_EQ(wcl->userCountry().winnings, 1003u) << "applied at once";
  EXPECT_EQ(wcl->userCountry().rank, 2u);
  EXPECT_FALSE(wcl->HasToUpdatePlayerScore());
  EXPECT_FALSE(wcl->canUpdateGraphic);
  EXPECT_EQ(sent151, asked + 1);
  EXPECT_FALSE(panel->inited);
}

}  // namespace
