/*
 * Checks the pacing, the limit and the expiry of gift suggestions against a clock that the tests
 * move by hand. The fixture points the gifts manager at gNow, binds the sign-in hooks and draws
 * the cooldown; the tests then feed friends, move time and look at the list and the creation
 * records. The random seed is fixed, yet where chance decides, the checks hold bounds and not
 * particular draws.
 */
#include "social/gifts/GiftSuggestions.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/math/Random.h"
#include "protocol/friends.pb.h"
#include "social/PlayWithFriendsManager.h"
#include "testing/EngineFixture.h"

namespace gift_suggestions_test {

int64_t gNow = 1'700'000'000;
int64_t ClockNow() { return gNow; }

// Supplies a cooldown of one day and leaves the manager's reactions empty, as no test here looks
// at them.
class QuietGifts : public GiftsManager {
 public:
  int32_t CooldownSeconds() override { return 86400; }
  void RequestUiRefresh() override {}
  void OnFlowBegin(Flow) override {}
  void OnFlowEnd(Flow, bool) override {}
  void OnGiftAlreadyConsumed() override {}
};

protocol::friend_info Friend(int32_t n) {
  protocol::friend_info f;
  f.set_user_id("u-" + std::to_string(n));
  f.set_display_name("Friend_" + std::to_string(n));
  f.set_level(1);
  f.set_total_winnings(0);
  f.set_country_code("ES");
  return f;
}

class GiftSuggestionsTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    gNow = 1'700'000'000;
    GiftsManager::nowSeconds = ClockNow;
    engine::Random::InitState(102);
    GiftsManager::hooks().suggestionsSetting = [] { return true; };
    GiftSuggestions::hooks().socialLoggedIn = [] { return true; };
    GiftSuggestions::hooks().playerId = [] { return std::string("u-me"); };
    gifts.SetServerPropertyGiftSuggestionsState(true);
    // Draws after the seed is set. No setting hook is bound here, which leaves the default ends
    // 2760 and 2880.
    LastGiftSuggestionsGenerationDateUtil::OnConfigDataParsed();
  }
  void TearDown() override {
    // The clock is a static of the manager and would otherwise stay bound after the test.
    GiftsManager::nowSeconds = nullptr;
    EngineFixture::TearDown();
  }
  static void Friends(int32_t count) {
    std::vector<protocol::friend_info> list;
    for (int32_t n = 1; n <= count; ++n) list.push_back(Friend(n));
    PlayWithFriendsManager::Instance().FriendsResponseReceived(list);
  }
  static void PassMinutes(int64_t minutes) { gNow += minutes * 60; }

  // Built with the fixture object, before SetUp binds the clock and the hooks, and new for each
  // test.
  QuietGifts gifts;
};

TEST_F(GiftSuggestionsTest, NothingComesBeforeTheFirstDayAndTheCooldownAfterTheFirstSocialSignIn) {
  const int32_t cooldown = LastGiftSuggestionsGenerationDateUtil::SuggestionsGenerationCooldownMinutes;
  ASSERT_GE(cooldown, 2760);
  ASSERT_LE(cooldown, 2880);
  Friends(6);
  GiftSuggestions& s = gifts.Suggestions();
  s.StartGiftSuggestions();  // the first social sign-in stores both dates
  EXPECT_TRUE(s.FbLoginDate().HasRecord());
  EXPECT_TRUE(s.Suggested().empty());
  // Exactly 1440 is not more than 1440, so the first-day wait still holds, and so does the
  // cooldown.
  PassMinutes(1440);
  s.StartGiftSuggestions();
  EXPECT_TRUE(s.Suggested().empty());
  PassMinutes(cooldown - 1440);  // exactly the cooldown: still waiting
  s.StartGiftSuggestions();
  EXPECT_TRUE(s.Suggested().empty());
  PassMinutes(1);
  s.StartGiftSuggestions();
  // The default settings ask for one to three friends, and six are there to choose from.
  const size_t picked = s.Suggested().size();
  EXPECT_GE(picked, 1u);
  EXPECT_LE(picked, 3u);
  EXPECT_EQ(s.CreationRecords().Records().size(), picked);
  // The pick pushes the next one two weeks ahead; gifting a suggested friend brings it back to now.
  EXPECT_TRUE(s.LastGenerationDate().IsInTheFuture());
  s.EvaluateNextGenerationDate();
  EXPECT_FALSE(s.LastGenerationDate().IsInTheFuture());
  EXPECT_TRUE(s.LastGenerationDate().HasToWaitForCooldownEnd());
}

TEST_F(GiftSuggestionsTest, TheFirstSignInWaitIsStrictlyMoreThanItsMinutesAndPerPlayer) {
  FirstFacebookLoginDateUtil date;
  EXPECT_FALSE(date.WaitTimeHasElapsed()) << "no record";
  date.SetRecordForUser();
  // 86400 and 86459 seconds are both 1440 whole minutes and keep waiting; 86460 make 1441.
  struct Case {
    int64_t seconds;
    bool elapsed;
  } cases[] = {{1440 * 60, false}, {1440 * 60 + 59, false}, {1441 * 60, true}};
  const int64_t start = gNow;
  for (const Case& c : cases) {
    gNow = start + c.seconds;
    EXPECT_EQ(date.WaitTimeHasElapsed(), c.elapsed) << c.seconds;
  }
  // Another player on the same device has no record of their own.
  GiftSuggestions::hooks().playerId = [] { return std::string("u-other"); };
  EXPECT_FALSE(date.HasRecord());
  EXPECT_FALSE(date.WaitTimeHasElapsed());
}

TEST_F(GiftSuggestionsTest, FifteenHeldIsTheLimit) {
  Friends(20);
  GiftSuggestions& s = gifts.Suggestions();
  EXPECT_TRUE(s.Generate(15));
  EXPECT_EQ(s.Suggested().size(), 15u);
  // Five friends are left, but the full list stops the first pass before a draw and keeps the
  // second from running.
  EXPECT_FALSE(s.Generate(3));
  EXPECT_EQ(s.Suggested().size(), 15u);
}

TEST_F(GiftSuggestionsTest, ARecordExpiresAfterTenThousandAndEightyMinutesAndIsReplaced) {
  Friends(2);
  GiftSuggestions& s = gifts.Suggestions();
  s.CreationRecords().UpdateRecord("u-1", gNow);
  // At exactly 10080 minutes the record still holds.
  PassMinutes(10080);
  s.LoadSuggestions();
  ASSERT_EQ(s.Suggested().size(), 1u);
  EXPECT_EQ(s.Suggested()[0].CoreDetails.Id, "u-1");
  EXPECT_TRUE(s.Suggested()[0].IsSuggestedGift);
  gNow += 1;  // a second past: expired now
  // The load asks for one replacement while u-1 still has the old record, which leaves u-2 as the
  // only choice; the old record goes afterwards.
  s.LoadSuggestions();
  ASSERT_EQ(s.Suggested().size(), 1u);
  EXPECT_EQ(s.Suggested()[0].CoreDetails.Id, "u-2");  // the expired friend is not picked again at once
  EXPECT_FALSE(s.CreationRecords().HasRecordForKey("u-1"));
  EXPECT_TRUE(s.CreationRecords().HasRecordForKey("u-2"));
}

TEST_F(GiftSuggestionsTest, AFriendInCooldownGetsARecordInTheSecondPassAndShowsOnceItEnds) {
  Friends(1);
  gifts.SetGiftCooldown("u-1", gNow + 3600);
  GiftSuggestions& s = gifts.Suggestions();
  // True with an empty list: the pick made a record, but only a friend who can be gifted now is
  // listed.
  EXPECT_TRUE(s.Generate(1));
  EXPECT_TRUE(s.Suggested().empty());
  EXPECT_TRUE(s.CreationRecords().HasRecordForKey("u-1"));
  s.LoadSuggestions();
  EXPECT_TRUE(s.Suggested().empty());
  // The 3600 seconds of the cooldown are over exactly here, and the end itself already counts as
  // giftable.
  PassMinutes(60);
  s.LoadSuggestions();
  ASSERT_EQ(s.Suggested().size(), 1u);
  EXPECT_EQ(gifts.GetAllFulfillableGiftSuggestedRequests().size(), 1u);
  // Accepting all deletes only the records of suggestions in the list.
  s.CreationRecords().UpdateRecord("u-elsewhere", gNow);
  // Takes its ids from the list, where u-elsewhere never was.
  s.DeleteAllSuggestionsData();
  EXPECT_FALSE(s.CreationRecords().HasRecordForKey("u-1"));
  EXPECT_TRUE(s.CreationRecords().HasRecordForKey("u-elsewhere"));
}

TEST_F(GiftSuggestionsTest, ThreeWaitingPostponeTheGenerationByAFullCooldown) {
  Friends(8);
  GiftSuggestions& s = gifts.Suggestions();
  s.FbLoginDate().SetRecordForUser();
  ASSERT_TRUE(s.Generate(3));
  // Far beyond the first-day wait. The three creation records are past their expiry too, but no
  // load runs here, so the suggestions stay listed.
  PassMinutes(20000);
  // 3000 minutes exceed the longest cooldown that can be drawn, 2880, so only the inbox limit can
  // stop the pick.
  s.LastGenerationDate().SaveAtDate(gNow - 3000 * 60);
  s.TryToGenerateNewSuggestions();
  EXPECT_EQ(s.Suggested().size(), 3u);
  // A pick would have pushed the date ahead and made this negative.
  EXPECT_EQ(s.LastGenerationDate().GetElapsedMinutesFromLastGenerationUntilNow(), 0);
}

}  // namespace gift_suggestions_test
