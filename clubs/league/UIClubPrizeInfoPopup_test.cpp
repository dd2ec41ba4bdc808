// The prize info popup of the packaged template: the bracket of the club's
// league place and its share among the members by their place in the club.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "clubs/ClubInfo.h"
#include "clubs/ClubTestSupport.h"
#include "clubs/league/UIClubPrizeInfoPopup.h"
#include "engine/GameObject.h"
#include "engine/Template.h"
#include "engine/ui/UITestSupport.h"
#include "testing/config/ConfigSheetsFixture.h"

namespace club_prize_info_test {

// Place 1 wins 2000, places 2 and 3 share 800 as a club, 4 to 10 get 300.
constexpr const char* kSheets = R"({
  "clubLeaguesList": [{"id": 0, "name": "club_a", "clubsCount": 20}],
  "clubsLeaguePrizes": [{"name": "club_a", "first_bracket": 1, "first_prize_value": 2000, "first_prize_type": "coins",
                         "second_bracket": 3, "second_prize_value": 800, "second_prize_type": "coins",
                         "third_bracket": 10, "third_prize_value": 300, "third_prize_type": "coins"}]
})";

// Builds a live popup from its template before each test, on a league of 20 clubs whose prize
// brackets end at places 1, 3 and 10. Tests vary the club's place and membership through Club and
// then read the popup's public members directly.
class ClubPrizeInfoTest : public config_test::SheetsFixture {
 protected:
  void SetUp() override {
    // The base fixture comes first, as Load and manager belong to it.
    SheetsFixture::SetUp();
    Load(kSheets);
    manager->ParseClubLeagueData();
    manager->ParseClubLeaguePrizes("", false);
    clubs = CreateObject("Clubs")->AddComponent<club_test_support::ScriptedClubManager>();
    auto settings = std::make_shared<RYClubs::ClubConfigurationData>();
    // Weighted sharing is set before the settings reach the club manager; the graded shares
    // expected below belong to this mode.
    settings->WeightedClubLeaguePrize = true;
    clubs->FillClubConfigurationData(settings);
    canvas_ = engine::ui::testsupport::MakeCanvas(1080, 1920);
    engine::GameObject* go = engine::Instantiate(engine::Template::Load("ui/UIClubPrizeInfoPopup"), canvas_.go);
    go->SetActive(true);
    popup = go->GetComponent<UIClubPrizeInfoPopup>();
    // A fatal failure in SetUp makes the framework skip the test body, so the tests can use popup
    // without checking it.
    ASSERT_NE(popup, nullptr);
    Step();
  }
  // Twelve members; the player has the third most coins when in it.
  static std::shared_ptr<RYClubs::ClubInfo> Club(uint32_t place, bool withMe = true) {
    auto club = club_test_support::MakeClub("club-1", "Mine");
    for (int32_t i = 0; i < 12; ++i) {
      RYClubs::MemberDatas member;
      // Without the player the third member becomes "m2", so both variants have twelve members
      // with the same coins.
      member.memberId = (i == 2 && withMe) ? "me" : "m" + std::to_string(i);
      // Coins fall by 100 per member, from 10000 to 8900, so there are no ties here.
      member.totalCoins = static_cast<uint64_t>(10000 - i * 100);
      club->MembersList.push_back(member);
    }
    std::swap(club->MembersList[0], club->MembersList[2]);  // list order is not the coins order
    club->LeagueRank = place;
    club->CurrentLeague = 0;
    return club;
  }

  club_test_support::ScriptedClubManager* clubs = nullptr;
  UIClubPrizeInfoPopup* popup = nullptr;
  engine::ui::testsupport::TestCanvas canvas_;
};

// Place 3 still falls in the second bracket, since a bracket's end place belongs to it, so the
// club has 800 to share.
TEST_F(ClubPrizeInfoTest, EightHundredAmongTwelveMembersIsSharedByEqualShareRows) {
  popup->Setup(Club(3));
  EXPECT_TRUE(popup->hasPrizeGo->activeSelf());
  EXPECT_FALSE(popup->noPrizeGo->activeSelf());
  // A row holds the own-rank mark, the share per member, and the first and last rank counted from
  // 0. The twelve members use up the prize exactly: 150 + 120 + 100 + 3 x 70 + 5 x 40 + 20 = 800.
  // The last row runs to rank 21 although the club ends at rank 11.
  const std::vector<ClubPrizeInfoElementData> expected = {
      {false, 150, 0, 0}, {false, 120, 1, 1}, {true, 100, 2, 2}, {false, 70, 3, 5}, {false, 40, 6, 10}, {false, 20, 11, 21}};
  EXPECT_EQ(popup->newItems, expected);
  EXPECT_EQ(popup->playerRankPosition, 2);
  // The row data is ready right after Setup, while the scroller's count is read after two more
  // steps.
  Step();
  Step();
  EXPECT_EQ(popup->scrollerAdapter->Count(), 6);
}

TEST_F(ClubPrizeInfoTest, APlayerOutsideTheClubMarksNoRowAndOpensAtTheTop) {
  popup->Setup(Club(3));
  ASSERT_EQ(popup->playerRankPosition, 2);
  // The same popup is set up again, so the 2 left by the first Setup has to go back to 0 and not
  // to the -1 that GetRankById gives for an unknown id.
  popup->Setup(Club(3, false));
  for (const ClubPrizeInfoElementData& row : popup->newItems) EXPECT_FALSE(row.isMyRank);
  EXPECT_EQ(popup->playerRankPosition, 0);
}

TEST_F(ClubPrizeInfoTest, APlaceOutsideEveryBracketShowsTheNoPrizeNotice) {
  // Place 15 exists in a league of 20 but lies past the last bracket, which ends at 10.
  popup->Setup(Club(15));
  EXPECT_TRUE(popup->noPrizeGo->activeSelf());
  EXPECT_FALSE(popup->hasPrizeGo->activeSelf());
  EXPECT_TRUE(popup->newItems.empty());
}

TEST_F(ClubPrizeInfoTest, MembersRankByCoinsAndTiesKeepTheListOrder) {
  auto club = club_test_support::MakeClub("club-1", "Mine");
  // The poorest member is listed first, so returning the list index would fail; b and c tie at
  // 2000 and keep their order as ranks 0 and 1.
  for (auto [id, coins] : std::vector<std::pair<std::string, uint64_t>>{{"a", 500}, {"b", 2000}, {"c", 2000}}) {
    RYClubs::MemberDatas member;
    member.memberId = id;
    member.totalCoins = coins;
    club->MembersList.push_back(member);
  }
  EXPECT_EQ(UIClubPrizeInfoPopup::GetRankById("b", *club), 0);
  EXPECT_EQ(UIClubPrizeInfoPopup::GetRankById("c", *club), 1);
  EXPECT_EQ(UIClubPrizeInfoPopup::GetRankById("a", *club), 2);
  EXPECT_EQ(UIClubPrizeInfoPopup::GetRankById("z", *club), -1);
}

}  // namespace club_prize_info_test
