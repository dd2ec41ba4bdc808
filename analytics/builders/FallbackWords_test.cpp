// The builders whose records or arguments map to other words on the way out.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "analytics/builders/EconomyEvents.h"
#include "analytics/builders/SocialEvents.h"
#include "analytics/records/ProgressionRecords.h"

namespace fallback_words_test {

namespace E = Services::Analytics::Events;
using ReroraAnalytics::EventsData::SpinWinData;
using ReroraAnalytics::EventsData::SportBagData;
using Placement = ReroraAnalyticsEvents::VipPassPlacement;

// Each case fills the record with the same 250 coins, then checks the words that go out. An
// unskipped spin reports them as they are; a skipped one reports amount 0 and id "none". The type
// follows the gold flag in both cases, so a skipped gold spin is still "Gold".
TEST(FallbackWordsTest, ASkippedSpinReportsNoPrizeWhateverTheRecordHolds) {
  struct Case {
    bool skipped;
    bool gold;
    std::string json;
  };
  const std::vector<Case> cases = {
      {false, false,
       "\"counter_previous_free_spin\":2,\"counter_previous_gold_spin\":1,\"placement\":\"MainPage\","
       "\"prize_amount\":250,\"prize_id\":\"coins\",\"skipped\":false,\"type\":\"Free\""},
      {true, false,
       "\"counter_previous_free_spin\":2,\"counter_previous_gold_spin\":1,\"placement\":\"MainPage\","
       "\"prize_amount\":0,\"prize_id\":\"none\",\"skipped\":true,\"type\":\"Free\""},
      {true, true,
       "\"counter_previous_free_spin\":2,\"counter_previous_gold_spin\":1,\"placement\":\"MainPage\","
       "\"prize_amount\":0,\"prize_id\":\"none\",\"skipped\":true,\"type\":\"Gold\""},
  };
  for (const Case& c : cases) {
    SpinWinData spin;
    spin.SetPlacement("MainPage");
    spin.previousFreeSpin = 2;
    spin.previousGoldSpin = 1;
    // The prize is stored before the skip flag is set, so the record holds both at once. The
    // builder has to let the flag win over the 250 coins.
    spin.OnSpinAndWinReceived(c.gold, "coins", 250);
    // A record that still holds a prize although the spin was skipped.
    if (c.skipped) spin.spinSkipped = true;
    // The two flags print as digits on failure: "10" is the skipped free spin, "11" the skipped
    // gold one.
    EXPECT_EQ(E::SpinWinEvent::Build(spin).Serialize(), c.json) << c.skipped << c.gold;
  }
}

// The match on "common" is exact and case-sensitive: "Common" and an empty category pass through
// unchanged.
TEST(FallbackWordsTest, TheCommonBagGoesOutAsStandardAndOtherCategoriesAsTheyAre) {
  struct Case {
    std::string category;
    std::string bagType;
  };
  const std::vector<Case> cases = {{"common", "standard"}, {"Common", "Common"}, {"gold", "gold"}, {"", ""}};
  for (const Case& c : cases) {
    SportBagData bag;
    bag.category = c.category;
    bag.placement = "TimedBags";
    // Only the first argument of each item reaches the event: items 7 and 12 give [[7,12]], with
    // the counts 1 and 3 and the type names left out.
    bag.AddSportBagItem(7, 1, "Character");
    bag.AddSportBagItem(12, 3, "Coins");
    EXPECT_EQ(E::SportBagsEvent::Build(bag).Serialize(),
              "\"bag_items\":[[7,12]],\"bag_type\":\"" + c.bagType + "\",\"placement\":\"TimedBags\"")
        << c.category;
  }
  // A bag without items still sends the outer list with one empty list inside, [[]], and a
  // placement nobody set goes out as an empty string.
  SportBagData empty;
  empty.category = "common";
  EXPECT_EQ(E::SportBagsEvent::Build(empty).Serialize(), "\"bag_items\":[[]],\"bag_type\":\"standard\",\"placement\":\"\"");
}

// The purchase id is the largest unsigned 64-bit value and is expected as quoted text, which keeps
// all its digits; a JSON reader that uses doubles would round the bare number. The cast value 9
// must fall back to the empty placement, just as Undefined does.
TEST(FallbackWordsTest, AVipPassPurchaseNamesItsPlacementAndAnUndefinedOneIsSentEmpty) {
  struct Case {
    Placement placement;
    std::string sent;
  };
  const std::vector<Case> cases = {
      {Placement::Undefined, ""},
      {Placement::TournamentTeaser, "tournament_teaser_popup"},
      {Placement::TournamentTutorial, "tournament_tutorial_popup"},
      {Placement::TournamentTrack, "tournament_track"},
      {Placement::TournamentInfo, "tournament_info_popup"},
      {Placement::GetAdditionalAttempts, "additional_attempts_button"},
      {static_cast<Placement>(9), ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(E::VipPassPurchaseEvent::Build("vip_pass", 18446744073709551615ull, c.placement).Serialize(),
              "\"in_app_purchase_event_id\":\"18446744073709551615\",\"placement\":\"" + c.sent +
                  "\",\"product_id\":\"vip_pass\"")
        << static_cast<int>(c.placement);
  }
}

// A missing club shows as an absent "club_id" key, not as an empty string. The id goes out only
// when the feature is on and the id is not empty.
TEST(FallbackWordsTest, AClosedClubFeatureNeverNamesAClubNorDoesAnEmptyId) {
  struct Case {
    bool enabled;
    std::string id;
    std::string json;
  };
  const std::vector<Case> cases = {
      {true, "club-4", "\"club_enabled\":true,\"club_id\":\"club-4\""},
      {true, "", "\"club_enabled\":true"},
      {false, "club-4", "\"club_enabled\":false"},
      {false, "", "\"club_enabled\":false"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(E::ClubsEnabledEvent::Build(c.enabled, c.id).Serialize(), c.json) << c.enabled << c.id;
  }
}

// The channel decides whether "friends_count" exists, not the number: facebook with 0 friends
// still sends 0, while whatsapp drops both -1 and 5.
TEST(FallbackWordsTest, OnlyAFacebookInvitationCountsItsFriends) {
  struct Case {
    std::string channel;
    int32_t friends;
    std::string json;
  };
  const std::vector<Case> cases = {
      {"facebook", 3, "\"friends_count\":3,\"placement\":\"MainPage\",\"type\":\"facebook\""},
      {"facebook", 0, "\"friends_count\":0,\"placement\":\"MainPage\",\"type\":\"facebook\""},
      {"whatsapp", -1, "\"placement\":\"MainPage\",\"type\":\"whatsapp\""},
      {"whatsapp", 5, "\"placement\":\"MainPage\",\"type\":\"whatsapp\""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(E::InviteSentEvent::Build(c.channel, "MainPage", c.friends).Serialize(), c.json) << c.channel << c.friends;
  }
}

}  // namespace fallback_words_test
