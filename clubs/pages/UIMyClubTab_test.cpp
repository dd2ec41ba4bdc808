// The my-club tab from its template against a scripted club manager: the
// eleven best members on the pitch, the rest in the list beside it with its
// "+N" marker, the waiting applications and the prize share's place.

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "clubs/ClubInfo.h"
#include "clubs/ClubTestSupport.h"
#include "clubs/pages/FieldPlayerElement.h"
#include "clubs/pages/UIMyClubTab.h"
#include "clubs/pages/UIPlayerFieldListAdapter.h"
#include "engine/GameObject.h"
#include "engine/Template.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITestSupport.h"
#include "persistence/LocalizationManager.h"
#include "persistence/PlayerData.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "ui/shell/UIData.h"
#include "testing/EngineFixture.h"

namespace my_club_tab_test {

using Role = RYClubs::MemberRole;

// Writes the manager's stored club and applications directly, so a test decides what the tab finds
// there.
class MyClubManager : public club_test_support::ScriptedClubManager {
 public:
  void SetUserClub(std::shared_ptr<RYClubs::ClubInfo> club) { userClub = std::move(club); }
  void SetApplications(std::vector<RYClubs::UserApplicationData> list) { clubApplicationsReceived = std::move(list); }
};

// A club of `count` members, the player first; totals fall with the index.
std::shared_ptr<RYClubs::ClubInfo> ClubOf(int32_t count, Role playerRole = Role::Captain) {
  auto club = club_test_support::MakeClub("club-1", "Mine", {{"me", playerRole}});
  // Far above the other totals, which start at 999, so the player holds place 0 unless a test
  // changes the numbers.
  club->MembersList[0].totalCoins = 1'000'000;
  for (int32_t i = 1; i < count; ++i) {
    RYClubs::MemberDatas m;
    m.memberId = "m" + std::to_string(i);
    m.displayName = m.memberId;
    // m1 gets 999, m2 gets 998 and m11 gets 989, so the number in an id is also its zero-based
    // place.
    m.totalCoins = static_cast<uint64_t>(1000 - i);
    club->MembersList.push_back(m);
  }
  return club;
}

// Builds the tab from its template around a player with the id "me". Tests that need a club choose
// one through Show.
class MyClubTabTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    CreateObject("PlayerData")->AddComponent<PlayerData>();
    // Has to be set before the tab is shown, since Setup looks up the role by this id.
    PlayerData::Instance()->userData.id = "me";
    manager = CreateObject("Clubs")->AddComponent<MyClubManager>();
    auto config = std::make_shared<RYClubs::ClubConfigurationData>();
    config->ClubMaxMemberCount = 30;
    manager->FillClubConfigurationData(config);
    canvas_ = engine::ui::testsupport::MakeCanvas(1080, 1920);
    engine::GameObject* root = engine::Instantiate(engine::Template::Load("ui/UIMyClubTab"), canvas_.go);
    ASSERT_NE(root, nullptr);
    tab = root->GetComponent<UIMyClubTab>();
    ASSERT_NE(tab, nullptr);
    // The tests index into this vector, so a template with another number of elements stops here
    // and not in a bad access.
    ASSERT_EQ(tab->fieldPlayers.size(), 11u);
  }
  void Show(std::shared_ptr<RYClubs::ClubInfo> club) {
    // The club goes in before OnShow, because Setup(nullptr) takes it from the manager.
    manager->SetUserClub(std::move(club));
    tab->OnShow();
    // SetupScroller fills the list only at the end of a frame, so frames have to pass before the
    // list can be checked.
    StepFrames(3);
  }
  int32_t OnPitch() const {
    int32_t shown = 0;
    // Counts only elements still in the vector, so a test that shrinks it gets the count of the
    // smaller pitch.
    for (const auto& p : tab->fieldPlayers) shown += p->gameObject()->activeSelf() ? 1 : 0;
    return shown;
  }
  engine::GameObject* ListObject() const { return tab->scrollerAdapter->gameObject(); }

  MyClubManager* manager = nullptr;
  UIMyClubTab* tab = nullptr;
  engine::ui::testsupport::TestCanvas canvas_;
};

// Checks both sides of the limit: 11 members leave the list off and the big invite button on, and
// one more swaps them. The second Show reuses the tab without OnHide, so it covers a repeated
// Setup as well.
TEST_F(MyClubTabTest, ElevenMembersFillThePitchAndATwelfthGoesToTheListWithItsPlace) {
  Show(ClubOf(11));
  EXPECT_EQ(OnPitch(), 11);
  EXPECT_FALSE(ListObject()->activeSelf());
  EXPECT_TRUE(tab->bigInviteButtonGo->activeSelf());
  EXPECT_EQ(tab->fieldPlayers[0]->playerId, "me");
  EXPECT_TRUE(tab->fieldPlayers[0]->isPlayer);
  EXPECT_TRUE(tab->fieldPlayers[0]->badges[0]->activeSelf());
  EXPECT_FALSE(tab->fieldPlayers[0]->badges[3]->activeSelf());
  // Ranks are passed from zero and displayed from one, so index 4 reads 5.
  EXPECT_EQ(tab->fieldPlayers[4]->positionText->text(), "5");

  Show(ClubOf(12));
  EXPECT_EQ(OnPitch(), 11);
  EXPECT_TRUE(ListObject()->activeSelf());
  EXPECT_FALSE(tab->bigInviteButtonGo->activeSelf());
  const std::vector<FieldPlayerElementData> listed = tab->scrollerAdapter->Entries();
  ASSERT_EQ(listed.size(), 1u);
  EXPECT_EQ(listed[0].memberId, "m11");
  // The twelfth member keeps the zero-based place within the whole club, not its position in the
  // list.
  EXPECT_EQ(listed[0].rank, 11);
}

TEST_F(MyClubTabTest, APitchWithFewerPlacesFillsOnlyThose) {
  // Shrunk before Show, so the smallest limit is 9 and the last member on the pitch is the one at
  // index 8.
  tab->fieldPlayers.resize(9);
  Show(ClubOf(11));
  EXPECT_EQ(OnPitch(), 9);
  EXPECT_EQ(tab->fieldPlayers[8]->playerId, "m8");
}

TEST_F(MyClubTabTest, TheListShowsHowManyMoreFromSixRecords) {
  // 18 members less the 11 on the pitch leave 7 records, and the expected marker is 7 less 5. The
  // 16 members below leave 5 records and no marker.
  Show(ClubOf(18));
  StepFrames(2);
  ASSERT_EQ(tab->scrollerAdapter->elements, 7);
  EXPECT_TRUE(tab->scrollerAdapter->hiddenElementText->gameObject()->activeSelf());
  EXPECT_EQ(tab->scrollerAdapter->hiddenElementText->text(), "+2");

  Show(ClubOf(16));
  StepFrames(2);
  EXPECT_EQ(tab->scrollerAdapter->elements, 5);
  EXPECT_FALSE(tab->scrollerAdapter->hiddenElementText->gameObject()->activeSelf());
}

TEST_F(MyClubTabTest, TotalsBeyondThirtyTwoBitsAndEqualTotalsKeepTheirOrder) {
  auto club = ClubOf(3);
  // Above 4,294,967,295, the largest 32-bit value. Cut to 32 bits it would be 705,032,704, still
  // more than the player's 1,000,000, so the order alone would not reveal the loss; the text check
  // does.
  club->MembersList[1].totalCoins = 5'000'000'000ull;
  club->MembersList[2].totalCoins = 5'000'000'000ull;
  Show(club);
  EXPECT_EQ(tab->fieldPlayers[0]->playerId, "m1");
  EXPECT_EQ(tab->fieldPlayers[1]->playerId, "m2");
  EXPECT_EQ(tab->fieldPlayers[0]->totalCoinText->text(), "5,000,000,000");
  // m1 and m2 have equal totals, so m2 comes second only because it stands later in the member
  // list.
  EXPECT_EQ(UIMyClubTab::GetRankById("m2", *club), 1);
  EXPECT_EQ(UIMyClubTab::GetRankById("me", *club), 2);
  // Someone the list does not hold has no place, and so no share.
  EXPECT_EQ(UIMyClubTab::GetRankById("u-gone", *club), -1);
}

TEST_F(MyClubTabTest, WaitingApplicationsShowTheirCountToCaptainsOnly) {
  manager->SetApplications({{"u-a", "A", 5}, {"u-b", "B", 6}});
  // A vice-captain is enough, as the tab tests only that the role is not Member.
  Show(ClubOf(4, Role::ViceCaptain));
  EXPECT_TRUE(tab->notificationGo->activeSelf());
  EXPECT_EQ(tab->notificationText->text(), "2");
  tab->OnHide();
  Show(ClubOf(4, Role::Member));
  // The two applications are still set in the manager; Setup hides the marker and skips the stored
  // list for a Member.
  EXPECT_FALSE(tab->notificationGo->activeSelf());
}

// A club of the region "system" takes the device language's flag, and the
// English one when the device language has no language file.
TEST_F(MyClubTabTest, TheSystemRegionShowsTheDeviceLanguagesFlagOrEnglishWithoutItsFile) {
  const auto sprite = [] { return engine::Sprite::Create(std::make_shared<engine::Texture2D>(4, 4), engine::Rect{0, 0, 4, 4}); };
  auto* images = CreateObject("UIData")->AddComponent<UIData>();
  // Two separate objects, because the checks below compare pointers.
  const auto english = sprite(), french = sprite();
  images->countryFlagDictionary = {{"UK", english}, {"FR", french}};
  LocalizationManager::hooks().deviceLocale = [] { return std::string("fr-FR"); };
  CreateObject("Texts")->AddComponent<LocalizationManager>();
  // There is no language file for fr-FR yet, so the tab asks for EN and expects the sprite stored
  // under UK.
  EXPECT_EQ(UIMyClubTab::GetFlagSprite("system"), english);
  // Once the file exists the language counts as defined, and both ways of shortening fr-FR end in
  // FR.
  std::ofstream(LocalizationManager::GetLanguagePath("fr-FR")) << "{}";
  EXPECT_EQ(UIMyClubTab::GetFlagSprite("system"), french);
  EXPECT_EQ(UIMyClubTab::GetFlagSprite("FR"), french);
  // The hooks are reached through a static call and would carry the French locale into later
  // tests.
  LocalizationManager::hooks().deviceLocale = nullptr;
}

}  // namespace my_club_tab_test
