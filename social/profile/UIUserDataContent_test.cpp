#include "social/profile/UIUserDataContent.h"

#include <gtest/gtest.h>

#include "social/profile/UIUserDataHeader.h"
#include "testing/EngineFixture.h"

namespace profile_content_test {

using Role = UIUserDataContent::MemberRole;
using Buttons = UIUserDataContent::ClubButtons;

TEST(ProfileContentTest, WinRatesRoundHalvesToEvenAndRanksShowADashForNone) {
  EXPECT_EQ(UIUserDataContent::WinRate(1, 8), "12%");
  EXPECT_EQ(UIUserDataContent::WinRate(5, 8), "62%");
  EXPECT_EQ(UIUserDataContent::WinRate(0, 0), "0%");
  EXPECT_EQ(UIUserDataContent::Rank(-1), "-");
  EXPECT_EQ(UIUserDataContent::Rank(7), "#7");
  EXPECT_EQ(UIUserDataContent::Grouped(9999998), "9,999,998");
  EXPECT_EQ(UIUserDataContent::Grouped(999), "999");
}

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
  for (const auto& c : cases)
    EXPECT_EQ(UIUserDataContent::ClubButtonsFor(c.viewer, c.player), c.shown)
        << static_cast<int>(c.viewer) << " viewing " << static_cast<int>(c.player);
}

class ProfileStripTest : public EngineFixture {
 protected:
  static protocol::product_info Product(int32_t id, int32_t quantity) {
    protocol::product_info p;
    p.set_id(id);
    p.set_quantity(quantity);
    return p;
  }
  void SetUp() override {
    EngineFixture::SetUp();
    // Cups 1..3 are events dated 100, 200, 300; badges 50 and 60 are dated 400 and 10.
    UIUserDataHeader::hooks().eventOfCup = [](int32_t id) -> std::optional<UIUserDataHeader::Known> {
      if (id < 1 || id > 3) return std::nullopt;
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

TEST_F(ProfileStripTest, CupsRunHighToLowNewerFirstAndBadgesGoByDateBeforeLowerCups) {
  const std::vector<protocol::product_info> cups = {Product(1, 3), Product(2, 1), Product(3, 3), Product(99, 5)};
  EXPECT_EQ(Ids(UIUserDataHeader::OrderStrip(cups, {})), (std::vector<int32_t>{3, 1, 2}));
  EXPECT_EQ(Ids(UIUserDataHeader::OrderStrip(cups, {Product(50, 1)})), (std::vector<int32_t>{50, 3, 1, 2}));
  EXPECT_EQ(Ids(UIUserDataHeader::OrderStrip(cups, {Product(60, 1)})), (std::vector<int32_t>{3, 1, 60, 2}));
}

TEST(ProfileHeaderTest, NamesLoseTheirNumberWhenAskedAndNeverOpenATag) {
  EXPECT_EQ(UIUserDataHeader::ShownName("Striker_5521", true), "Striker");
  EXPECT_EQ(UIUserDataHeader::ShownName("Striker_5521", false), "Striker_5521");
  EXPECT_EQ(UIUserDataHeader::ShownName("_5521", true), "_5521");
  EXPECT_EQ(UIUserDataHeader::ShownName("Player_77", true), "Player_77");
  EXPECT_EQ(UIUserDataHeader::ShownName("<color=red>X", false), "<\u200Bcolor=red>X");
}

}  // namespace profile_content_test
