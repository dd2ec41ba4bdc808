// The club team results panel of the packaged template: members by total
// coins, the place badges, the own line and the members' roles.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "clubs/ClubInfo.h"
#include "clubs/ClubTestSupport.h"
#include "clubs/pages/MemberElementData.h"
#include "clubs/teamresults/ClubWeeklyMemberLine.h"
#include "clubs/teamresults/UIClubTeamResultPanel.h"
#include "engine/GameObject.h"
#include "engine/Template.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITestSupport.h"
#include "persistence/PlayerData.h"
#include "testing/EngineFixture.h"

namespace club_team_results_test {

using Role = RYClubs::MemberRole;

// Opens up the choice of the player's own club, from which the manager answers role lookups.
class RoleClubManager : public club_test_support::ScriptedClubManager {
 public:
  void SetUserClub(std::shared_ptr<RYClubs::ClubInfo> club) { userClub = std::move(club); }
};

// Coins and role are the inputs under test; country and level are fixed fillers, and the name is
// derived from the id: "m7" gives "Player m7".
RYClubs::MemberDatas Member(std::string id, uint64_t coins, Role role = Role::Member) {
  RYClubs::MemberDatas m;
  m.memberId = id;
  m.displayName = "Player " + id;
  m.countryCode = "FR";
  m.level = 12;
  m.totalCoins = coins;
  m.role = role;
  return m;
}

class ClubTeamResultsTest : public EngineFixture {
 protected:
  // The player id is set before any line is filled, since a line is the own one when its member id
  // is "me". The ASSERT lines stop the set-up on a missing panel or list, before a null pointer is
  // used.
  void SetUp() override {
    EngineFixture::SetUp();
    CreateObject("PlayerData")->AddComponent<PlayerData>();
    PlayerData::Instance()->userData.id = "me";
    clubs = CreateObject("Clubs")->AddComponent<RoleClubManager>();
    canvas_ = engine::ui::testsupport::MakeCanvas(1080, 1920);
    engine::GameObject* root = engine::Instantiate(engine::Template::Load("ui/UIClubTeamResultPanel"), canvas_.go);
    ASSERT_NE(root, nullptr);
    root->SetActive(true);
    panel = root->GetComponent<UIClubTeamResultPanel>();
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->scrollerAdapter.get(), nullptr);
    Step();
  }
  // Gives the same members to the panel and to the player's club, so the role lookup by id can
  // find them. Show fills the list only after the end of a frame, hence the steps before a test
  // looks at the lines.
  void Open(std::vector<RYClubs::MemberDatas> members) {
    panel->clubInfo.MembersList = std::move(members);
    auto club = std::make_shared<RYClubs::ClubInfo>(panel->clubInfo);
    clubs->SetUserClub(club);
    panel->Show();
    Step();
    Step();
  }
  // Searches only the holders now visible, so a member scrolled out of view gives null just like
  // an unknown id.
  ClubWeeklyMemberLine* Line(const std::string& id) const {
    UIClubTeamResultsListAdapter* list = panel->scrollerAdapter.get();
    for (int32_t v = 0; v < list->VisibleItemsCount(); ++v) {
      auto* holder = dynamic_cast<MemberElementViewHolder*>(list->GetItemViewsHolder(v));
      if (holder != nullptr && holder->memberLine && holder->memberLine->playerId == id) return holder->memberLine.get();
    }
    return nullptr;
  }
  // A missing reference counts as inactive, so a false result does not prove that the object
  // exists.
  static bool Active(const engine::Ref<engine::GameObject>& go) { return go && go->activeSelf(); }

  RoleClubManager* clubs = nullptr;
  UIClubTeamResultPanel* panel = nullptr;
  engine::ui::testsupport::TestCanvas canvas_;
};

TEST_F(ClubTeamResultsTest, MembersStandByCoinsAndEqualTotalsKeepTheirListOrder) {
  RYClubs::ClubInfo club;
  // The lowest total stands first in the list, and b before c with equal totals, so both the sort
  // and its stability are needed to get d, b, c, a.
  club.MembersList = {Member("a", 500), Member("b", 2000), Member("c", 2000), Member("d", 5'000'000'000ull)};
  const std::vector<MemberElementData> records = UIClubTeamResultPanel::Records(club);
  ASSERT_EQ(records.size(), 4u);
  const char* order[] = {"d", "b", "c", "a"};
  for (int32_t i = 0; i < 4; ++i) {
    EXPECT_EQ(records[static_cast<size_t>(i)].memberId, order[i]);
    EXPECT_EQ(records[static_cast<size_t>(i)].rank, i);
  }
  // A total past 32 bits stays whole: cut to 32 bits it would show another amount.
  EXPECT_EQ(records[0].totalCoins, 5'000'000'000ull);
}

TEST_F(ClubTeamResultsTest, TheFirstThreeShowTheirBadgesOnTheHighlightAndLaterPlacesTheirNumber) {
  std::vector<RYClubs::MemberDatas> members;
  // Totals fall from 8000 for m0 to 1000 for m7, so the number in an id is also its rank.
  for (int32_t i = 0; i < 8; ++i) members.push_back(Member("m" + std::to_string(i), 8000u - 1000u * i));
  Open(members);
  for (int32_t place = 0; place < 3; ++place) {
    ClubWeeklyMemberLine* line = Line("m" + std::to_string(place));
    ASSERT_NE(line, nullptr) << place;
    EXPECT_TRUE(Active(line->importantBg));
    // Exactly one of the four badges is on; the fourth, index 3, belongs to the places after the
    // third.
    for (int32_t k = 0; k < 4; ++k) EXPECT_EQ(Active(line->badges[static_cast<size_t>(k)]), k == place) << place << " " << k;
  }
  ClubWeeklyMemberLine* eighth = Line("m7");
  ASSERT_NE(eighth, nullptr);
  EXPECT_FALSE(Active(eighth->importantBg));
  EXPECT_TRUE(Active(eighth->badges[3]));
  // Rank 7 is shown counting from one.
  EXPECT_EQ(eighth->positionText->text(), "8");
  EXPECT_EQ(eighth->playerName->text(), "Player m7");
}

TEST_F(ClubTeamResultsTest, TheOwnLineAndTheRolesComeFromThePlayersClub) {
  Open({Member("cap", 900, Role::Captain), Member("me", 800, Role::Member), Member("vice", 700, Role::ViceCaptain)});
  ClubWeeklyMemberLine* own = Line("me");
  ASSERT_NE(own, nullptr);
  EXPECT_TRUE(own->isPlayer);
  EXPECT_TRUE(Active(own->myBg));
  EXPECT_FALSE(Active(Line("cap")->myBg));
  EXPECT_TRUE(Line("cap")->captainImage->gameObject()->activeSelf());
  EXPECT_FALSE(Line("cap")->viceCaptainImage->gameObject()->activeSelf());
  EXPECT_TRUE(Line("vice")->viceCaptainImage->gameObject()->activeSelf());
  EXPECT_FALSE(own->captainImage->gameObject()->activeSelf());
}

TEST_F(ClubTeamResultsTest, WithoutAClubEveryoneIsAMember) {
  RYClubs::ClubInfo club;
  // The data says Captain, but Open is not called, so the test sets no club for the manager to
  // look in and the role falls back to Member.
  club.MembersList = {Member("cap", 900, Role::Captain)};
  EXPECT_EQ(UIClubTeamResultPanel::Records(club)[0].role, Role::Member);
}

}  // namespace club_team_results_test
