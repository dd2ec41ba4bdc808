/*
 * These tests check what a player profile shows, from single texts up to a whole panel. The plain
 * cases call static helpers with fixed inputs. The two fixtures replace the static hooks of
 * UIUserDataHeader and ProfileClubs with lambdas, so no real catalogue or club service takes part.
 * The club lambdas read fixture members at call time: a test changes a member such as inClub or
 * status, calls FillData again and reads the panel. A club that is not known at FillData comes in
 * later through the callback that the watch hook kept.
 */
#include "social/profile/UIUserDataContent.h"

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Template.h"
#include "engine/render/Material.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITestSupport.h"
#include "persistence/PlayerData.h"
#include "social/profile/ProfileClub.h"
#include "social/profile/UIUserDataHeader.h"
#include "testing/EngineFixture.h"

namespace profile_content_test {

using Role = UIUserDataContent::MemberRole;
using Buttons = UIUserDataContent::ClubButtons;

// 1 of 8 is 12.5% and 5 of 8 is 62.5%. Both lie halfway and go down to the even number, where
// plain rounding up would give 13 and 63, so these inputs tell the two rules apart. 0 of 0 checks
// that no division takes place.
TEST(ProfileContentTest, WinRatesRoundHalvesToEvenAndRanksShowADashForNone) {
  EXPECT_EQ(UIUserDataContent::WinRate(1, 8), "12%");
  EXPECT_EQ(UIUserDataContent::WinRate(5, 8), "62%");
  EXPECT_EQ(UIUserDataContent::WinRate(0, 0), "0%");
  EXPECT_EQ(UIUserDataContent::Rank(-1), "-");
  EXPECT_EQ(UIUserDataContent::Rank(0), "-") << "a rank left out of the answer is no rank";
  EXPECT_EQ(UIUserDataContent::Rank(1), "#1");
  EXPECT_EQ(UIUserDataContent::Rank(7), "#7");
  EXPECT_EQ(UIUserDataContent::Grouped(9999998), "9,999,998");
  EXPECT_EQ(UIUserDataContent::Grouped(999), "999");
}

// Counts are whole units, cut and not rounded: 20 days are 2 weeks and 6 days, so 2, and 1000 days
// are two years of 365 days and a rest, so 2. The singular texts carry 0 as their number: 90
// minutes give the hour text, 40 days the month text and 500 days the year text.
TEST(ProfileContentTest, LastOnlineTextsByElapsedTime) {
  const int64_t minute = 60, day = 86400;
  const std::pair<int64_t, std::pair<std::string, int64_t>> cases[] = {
      {90 * minute, {"user_club_last_online_hour", 0}},
      {20 * day, {"user_club_last_online_weeks", 2}},
      {40 * day, {"user_club_last_online_month", 0}},
      {500 * day, {"user_club_last_online_year", 0}},
      {30 * minute, {"user_club_last_online_minutes", 30}},
      {1000 * day, {"user_club_last_online_years", 2}},
  };
  for (const auto& [elapsed, expected] : cases) EXPECT_EQ(UIUserDataContent::LastOnline(elapsed), expected) << elapsed;
}

// A viewer can act only on a lower role: a vice-captain may kick a member but not another
// vice-captain. Promotion and demotion belong to the captain. The compared struct has a defaulted
// equality, so a flag left out of a row is checked to be false.
TEST(ProfileContentTest, ClubButtonsByTheViewersAndThePlayersRoles) {
  const struct {
    Role viewer, player;
    Buttons shown;
  } cases[] = {
      {Role::ViceCaptain, Role::Member, {.kick = true, .scrolling = true}},
      {Role::ViceCaptain, Role::ViceCaptain, {.scrolling = true}},
      {Role::Captain, Role::ViceCaptain, {.kick = true, .promoteToCaptain = true, .demoteToMember = true, .scrolling = true}},
      {Role::Captain, Role::Member, {.kick = true, .promoteToViceCaptain = true, .scrolling = true}},
      {Role::Member, Role::Member, {}},
  };
  // An enum class has no stream output of its own, so the roles are cast to numbers to name the
  // failing pair.
  for (const auto& c : cases)
    EXPECT_EQ(UIUserDataContent::ClubButtonsFor(c.viewer, c.player), c.shown)
        << static_cast<int>(c.viewer) << " viewing " << static_cast<int>(c.player);
}

// Gives the header a catalogue of three event cups and two season badges, so ordering can be
// worked out by hand. Ids outside these two sets are unknown to both lookups.
class ProfileStripTest : public EngineFixture {
 protected:
  static protocol::product_info Product(int32_t id, int32_t quantity) {
    protocol::product_info p;
    p.set_id(id);
    p.set_quantity(quantity);
    return p;
  }
  void SetUp() override {
    // An engine reset puts the header's hooks back to their defaults, so they are set after the
    // base set-up has run.
    EngineFixture::SetUp();
    // Cups 1..3 are events dated 100, 200, 300; badges 50 and 60 are dated 400 and 10.
    UIUserDataHeader::hooks().eventOfCup = [](int32_t id) -> std::optional<UIUserDataHeader::Known> {
      if (id < 1 || id > 3) return std::nullopt;
      // The last value says that the event is no knockout, so OrderStrip keeps the product's
      // quantity as the cup's value.
      return UIUserDataHeader::Known{id, id * 100, false};
    };
    UIUserDataHeader::hooks().seasonBadge = [](int32_t id) -> std::optional<UIUserDataHeader::Known> {
      if (id == 50) return UIUserDataHeader::Known{50, 400, false};
      if (id == 60) return UIUserDataHeader::Known{60, 10, false};
      return std::nullopt;
    };
  }
  static std::vector<int32_t> Ids(const std::vector<UIUserDataHeader::BadgeSliderData>& items) {
    std::vector<int32_t> out;
    for (const auto& i : items) out.push_back(i.id);
    return out;
  }
};

// Cup 99 is unknown and drops out. Cups 1 and 3 both have value 3 and the newer one leads, then
// cup 2 with value 1. Badge 50, dated 400, is newer than cup 3 and goes first. Badge 60, dated 10,
// is older than each cup, yet stops before cup 2, because that cup's value is below the highest
// value, 3.
TEST_F(ProfileStripTest, CupsRunHighToLowNewerFirstAndBadgesGoByDateBeforeLowerCups) {
  const std::vector<protocol::product_info> cups = {Product(1, 3), Product(2, 1), Product(3, 3), Product(99, 5)};
  EXPECT_EQ(Ids(UIUserDataHeader::OrderStrip(cups, {})), (std::vector<int32_t>{3, 1, 2}));
  EXPECT_EQ(Ids(UIUserDataHeader::OrderStrip(cups, {Product(50, 1)})), (std::vector<int32_t>{50, 3, 1, 2}));
  EXPECT_EQ(Ids(UIUserDataHeader::OrderStrip(cups, {Product(60, 1)})), (std::vector<int32_t>{3, 1, 60, 2}));
}

TEST_F(ProfileStripTest, AProductBuildsAnEventCupABadgeOrNothing) {
  using Type = UIUserDataHeader::ProfileBadgeType;
  const struct {
    int32_t product;
    std::optional<Type> type;
    int64_t date;
  } cases[] = {{2, Type::SpecialEvent, 200}, {50, Type::Season, 400}, {99, std::nullopt, 0}};
  for (const auto& c : cases) {
    const auto item = UIUserDataHeader::BadgeSliderData::BuildFromProduct(Product(c.product, 3));
    // Ends the test when one side has a value and the other has none, so the dereferences below
    // are reached only with both present.
    ASSERT_EQ(item.has_value(), c.type.has_value()) << c.product;
    if (!item) continue;
    EXPECT_EQ(item->type, *c.type);
    EXPECT_EQ(item->value, 3);
    EXPECT_EQ(item->referenceDate, c.date);
  }
}

// A name that starts with its underscore stays whole, as cutting there would leave nothing. Names
// starting with "Player" keep their number even when hiding is asked for.
TEST(ProfileHeaderTest, NamesLoseTheirNumberWhenAskedAndNeverOpenATag) {
  EXPECT_EQ(UIUserDataHeader::ShownName("Striker_5521", true), "Striker");
  EXPECT_EQ(UIUserDataHeader::ShownName("Striker_5521", false), "Striker_5521");
  EXPECT_EQ(UIUserDataHeader::ShownName("_5521", true), "_5521");
  EXPECT_EQ(UIUserDataHeader::ShownName("Player_77", true), "Player_77");
  EXPECT_EQ(UIUserDataHeader::ShownName("<color=red>X", false), "<\u200Bcolor=red>X");
}

// The content as the popup's template builds it, with the clubs answering
// through their hooks: the viewer "u-me" and the players of two clubs.
class ProfileContentClubTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    // The viewer's id must be in place before a profile is filled, since own-profile checks
    // compare the shown user's id with it.
    CreateWith<PlayerData>("PlayerData")->userData.id = "u-me";
    canvas = engine::ui::testsupport::MakeCanvas(1080, 1920);
    engine::GameObject* go = engine::Instantiate(engine::Template::Load("ui/profile/UIUserDataPanel"), canvas.go);
    ASSERT_NE(go, nullptr);
    content = go->GetComponentInChildren<UIUserDataContent>(true);
    ASSERT_NE(content, nullptr);
    // Five members of "club-mine", the viewer fourth by coins.
    mine.id = "club-mine";
    mine.name = "Mine";
    mine.invites = true;
    // Each entry is id, coins and role, richest first, the order from which a member's place is
    // taken. The viewer sits at index 3, and the role test below changes members[3] by that index.
    mine.members = {{"u-a", 900, 4}, {"u-b", 800, 3}, {"u-c", 700, 1}, {"u-me", 600, 1}, {"u-d", 500, 1}};
    other.id = "club-other";
    other.name = "Other";
    other.countryCode = "es";
    other.invites = true;
    // An invite-only club makes the panel offer the request button in place of the join button.
    other.inviteType = ProfileClub::InviteType::InviteOnly;
    other.requirementIds = {5000};
    ProfileClubs::Hooks& h = ProfileClubs::hooks();
    // The lambdas hold the fixture and return its present members, so changing status, mine or
    // other takes effect at the next FillData without setting the hooks again.
    h.status = [this] { return status; };
    h.unlockLevel = [] { return 10; };
    h.maxMembers = [] { return 30; };
    h.userClub = [this]() -> std::optional<ProfileClub> {
      if (!inClub) return std::nullopt;
      return mine;
    };
    h.knownClub = [this](const std::string& id) -> std::optional<ProfileClub> {
      // Records each lookup, so a test can see which club was asked for and how often.
      asked.push_back(id);
      if (id == mine.id) return mine;
      if (id == other.id && otherKnown) return other;
      return std::nullopt;
    };
    // Keeps the content's callback and hands back the function that stops watching. Stopping
    // empties the callback, so an empty onClubArrives means that the content no longer listens.
    h.watch = [this](const std::function<void(const ProfileClub&)>& onClub, const std::function<void(int32_t)>&) {
      onClubArrives = onClub;
      return std::function<void()>([this] { onClubArrives = nullptr; });
    };
    h.checksRequirements = [] { return true; };
    h.meetsRequirement = [this](int32_t) { return meets; };
  }
  // Level 20 is above the unlock level of 10 set in the hooks, so the club section is open unless
  // a case passes a lower level. The ball text is no number, which keeps the ball section out of
  // the club tests.
  static protocol::user_data User(const std::string& id, const std::string& club, int32_t level = 20) {
    protocol::user_data u;
    u.set_user_id(id);
    u.set_display_name(id);
    u.set_level(level);
    u.set_club_id(club);
    u.set_equipped_ball("not a ball");
    return u;
  }
  // Looks at the whole parent chain, so a button that is on but sits under a hidden parent counts
  // as off.
  static bool On(const engine::Ref<engine::GameObject>& go) { return go && go->activeInHierarchy(); }
  static bool On(const engine::Ref<engine::ui::Button>& bt) { return bt && bt->gameObject()->activeInHierarchy(); }
  // Which looks show: locked, not in a club, another club, the viewer's club.
  std::vector<bool> Looks() const {
    return {On(content->lockedGO), On(content->notInAClubGO), On(content->inAClubGO), On(content->inMyClubGO)};
  }
  std::vector<bool> Buttons() const {
    return {On(content->joinClubBt), On(content->requestJoinClubBt), On(content->inviteToClubBt)};
  }
  // The material's effect amount is 0 for the normal look and 1 for the grey one.
  static float Grey(const engine::Ref<engine::ui::Image>& image) { return image->material()->GetFloat("_EffectAmount"); }

  engine::ui::testsupport::TestCanvas canvas;
  UIUserDataContent* content = nullptr;
  ProfileClub mine, other;
  ProfileClubs::Status status = ProfileClubs::Status::Unlocked;
  bool inClub = true, otherKnown = true, meets = true;
  std::vector<std::string> asked;
  std::function<void(const ProfileClub&)> onClubArrives;
};

// The club id "unavailable" of a bot counts as no club, so such a player can be invited. Level 3
// is under the unlock level of 10 and shows the locked look. The invite button needs a viewer in a
// club and another player without one.
TEST_F(ProfileContentClubTest, TheLookFollowsTheViewersAndThePlayersClubs) {
  struct Case {
    const char* name;
    bool viewerInClub;
    protocol::user_data user;
    std::vector<bool> looks, buttons;
  } cases[] = {
      {"own profile in a club", true, User("u-me", "club-mine"), {false, false, true, false}, {false, false, false}},
      {"own profile without a club", false, User("u-me", ""), {false, true, false, false}, {false, false, false}},
      {"clubless player, viewer in a club", true, User("u-x", ""), {false, true, false, false}, {false, false, true}},
      {"clubless player, clubless viewer", false, User("u-x", ""), {false, true, false, false}, {false, false, false}},
      {"made-up bot profile", true, User("u-bot", "unavailable"), {false, true, false, false}, {false, false, true}},
      {"clubless player below the unlock level", true, User("u-x", "", 3), {true, false, false, false}, {false, false, false}},
      {"a clubmate", true, User("u-c", "club-mine"), {false, false, false, true}, {false, false, false}},
      {"another club, clubless viewer", false, User("u-y", "club-other"), {false, false, true, false}, {false, true, false}},
      {"another club, viewer in a club", true, User("u-y", "club-other"), {false, false, true, false}, {false, false, false}},
  };
  // The same panel goes through the cases in a row, so a look or button left on by one case would
  // fail the next.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    inClub = c.viewerInClub;
    content->FillData(c.user, false);
    EXPECT_TRUE(On(content->clubsRoot));
    EXPECT_EQ(Looks(), c.looks);
    EXPECT_EQ(Buttons(), c.buttons);
  }
  // The viewer is fourth of five: mark 3 with the number 4.
  content->FillData(User("u-me", "club-mine"), false);
  EXPECT_TRUE(On(content->badgeHolder));
  EXPECT_EQ(content->positionText->text(), "4");
  EXPECT_TRUE(content->badges[3]->activeSelf());
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(content->badges[i]->activeSelf()) << i;

  status = ProfileClubs::Status::Disabled;
  content->FillData(User("u-y", "club-other"), false);
  EXPECT_FALSE(On(content->clubsRoot));
}

// With the club unknown, the content asks once, shows no look and waits. A record with another id
// changes nothing and keeps it waiting. The record with the wanted id fills the section and ends
// the watch.
TEST_F(ProfileContentClubTest, AClubThatIsNotKnownYetIsAskedForAndShownOnItsArrival) {
  inClub = false;
  otherKnown = false;
  content->FillData(User("u-y", "club-other"), false);
  EXPECT_EQ(asked, std::vector<std::string>{"club-other"});
  EXPECT_EQ(Looks(), (std::vector<bool>{false, false, false, false})) << "nothing is offered before the club is known";
  EXPECT_EQ(Buttons(), (std::vector<bool>{false, false, false}));
  // Calling an empty function object would throw, so the test stops here if the content is not
  // listening.
  ASSERT_TRUE(onClubArrives);
  ProfileClub unrelated = mine;
  unrelated.id = "club-else";
  onClubArrives(unrelated);
  EXPECT_FALSE(On(content->inAClubGO)) << "another club's record is not this one";
  otherKnown = true;
  onClubArrives(other);
  EXPECT_EQ(Looks(), (std::vector<bool>{false, false, true, false}));
  EXPECT_EQ(Buttons(), (std::vector<bool>{false, true, false}));
  EXPECT_EQ(content->tfClubName->text(), "Other");
  // The club has no members listed and the hook allows 30, which gives 0/30.
  EXPECT_EQ(content->tfClubMembers->text().find("0/30") != std::string::npos, true) << content->tfClubMembers->text();
  EXPECT_FALSE(onClubArrives) << "it stops listening once answered";
}

// Either reason alone is enough for the grey look. The grey is only a look: the button still takes
// taps in each case.
TEST_F(ProfileContentClubTest, AJoinButtonGreysOutForAnUnmetRequirementOrAFullClub) {
  inClub = false;
  const struct {
    const char* name;
    bool meetsRequirement, room;
    float grey;
  } cases[] = {{"joinable", true, true, 0.0f}, {"requirement unmet", false, true, 1.0f}, {"full", true, false, 1.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    meets = c.meetsRequirement;
    other.invites = c.room;
    content->FillData(User("u-y", "club-other"), false);
    EXPECT_FLOAT_EQ(Grey(content->requestJoinClubBtImage), c.grey);
    EXPECT_TRUE(content->requestJoinClubBt->interactable());
  }
  // Greying one button leaves every other graphic's material alone.
  EXPECT_NE(content->requestJoinClubBtImage->material(), engine::ui::Graphic::defaultGraphicMaterial());
  // The default material is shared between graphics, so the grey must go into a material of the
  // button's own.
  EXPECT_FLOAT_EQ(engine::ui::Graphic::defaultGraphicMaterial()->GetFloat("_EffectAmount"), 0.0f);
}

// The viewer's role is changed between the rows and the panel filled again. A vice-captain gets no
// button on the captain, "u-a". A captain can raise the member "u-c" only to vice-captain, while
// the vice-captain "u-b" can be made captain or set back to member.
TEST_F(ProfileContentClubTest, MemberManagementFollowsTheViewersRole) {
  auto shown = [this] {
    return std::vector<bool>{On(content->kickBt), On(content->promoteToCaptainBt), On(content->promoteToViceCaptainBt),
                             On(content->demoteToMemberBt)};
  };
  const struct {
    int32_t viewerRole;
    const char* player;
    std::vector<bool> buttons;
  } cases[] = {
      {1, "u-c", {false, false, false, false}},
      {3, "u-c", {true, false, false, false}},
      {3, "u-a", {false, false, false, false}},
      {4, "u-b", {true, true, false, true}},
      {4, "u-c", {true, false, true, false}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.viewerRole) + " viewing " + c.player);
    mine.members[3].role = c.viewerRole;
    content->FillData(User(c.player, "club-mine"), false);
    EXPECT_EQ(shown(), c.buttons);
  }
  EXPECT_TRUE(On(content->captainGo) == false && On(content->viceCaptainGo) == false) << "u-c is a plain member";
  content->FillData(User("u-b", "club-mine"), false);
  EXPECT_TRUE(On(content->viceCaptainGo));
  EXPECT_EQ(content->tfTotalCoinsMember->text(), "800");
}

// Zero stars is a real count and shows as 0, while -1 means no count: the icon goes and the text
// is emptied. A ball text that is no number and a number without a ball end the same way, with no
// ball section and no spinner.
TEST_F(ProfileContentClubTest, StatisticsRowsAndABallThatIsNoNumber) {
  protocol::user_data u = User("u-x", "");
  u.set_career_stars(0);
  u.set_games_won(1);
  u.set_games_played(8);
  content->FillData(u, false);
  EXPECT_TRUE(content->StarsIcon->activeSelf());
  EXPECT_NE(content->tfCareerStars->text().find(">0<"), std::string::npos);
  EXPECT_NE(content->tfWinRate->text().find("12%"), std::string::npos);
  EXPECT_FALSE(content->BallRoot->activeSelf()) << "no ball number: no ball section";
  EXPECT_FALSE(content->loadingBall->activeSelf()) << "nothing more comes: no spinner";
  u.set_equipped_ball("424242");  // a number no ball has
  content->FillData(u, false);
  EXPECT_FALSE(content->BallRoot->activeSelf());
  EXPECT_FALSE(content->loadingBall->activeSelf());
  EXPECT_FALSE(content->loadingInfo->activeSelf());
  u.set_career_stars(-1);
  content->FillData(u, false);
  EXPECT_FALSE(content->StarsIcon->activeSelf());
  EXPECT_EQ(content->tfCareerStars->text(), "");
}

}  // namespace profile_content_test
