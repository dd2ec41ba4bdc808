// Last week's league board and the weekly league results: which rows the
// saved board keeps and where its zone bars stand, which visible row fades
// the player's marker out and in, and where the list is scrolled to.

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "ranks/LeagueListAdapter.h"
#include "ranks/UILeaderboardLastResults.h"
#include "ranks/UILeagueWeeklyResultsItem.h"
#include "ranks/UILeagueWeeklyResultsPopup.h"
#include "engine/GameObject.h"
#include "presentation/audio/GameAudioManager.h"
#include "testing/EngineFixture.h"

namespace {

using State = LeagueListAdapter::promotionState;

std::vector<PlayerData::LeaderboardEntry> Saved(int32_t count) {
  std::vector<PlayerData::LeaderboardEntry> saved;
  for (int32_t i = 1; i <= count; ++i) {
    PlayerData::LeaderboardEntry e;
    e.user_id = "u" + std::to_string(i);
    e.rank = static_cast<uint32_t>(i);
    saved.push_back(e);
  }
  return saved;
}

std::vector<size_t> Bars(const std::vector<protocol::leaderboard_entry>& rows) {
  std::vector<size_t> at;
  for (size_t i = 0; i < rows.size(); ++i)
    if (!rows[i].has_user_id()) at.push_back(i);
  return at;
}

TEST(LastWeekResults, GroupABarsStandAfterTheTenthAndTheTwentyFifthRows) {
  UILeaderboardLastResults::Zones zones;
  zones.markers = true;
  zones.promotionActive = zones.relegationActive = true;
  zones.promotion = 10;
  zones.demotion = 5;
  zones.total = 30;
  zones.league = 3;
  const auto rows = UILeaderboardLastResults::BuildRows(Saved(30), "u7", zones);
  ASSERT_EQ(rows.size(), 32u);
  // Ten rows, the promotion bar, fifteen rows, the relegation bar.
  EXPECT_EQ(Bars(rows), (std::vector<size_t>{10, 26}));
  EXPECT_EQ(rows[10].rank(), 10u);
  EXPECT_EQ(rows[26].rank(), 25u);
  EXPECT_EQ(rows[26].league(), 3u);
  EXPECT_EQ(rows[27].user_id(), "u26");

  zones.markers = false;  // outside group "A", or another board
  EXPECT_TRUE(Bars(UILeaderboardLastResults::BuildRows(Saved(30), "u7", zones)).empty());
}

TEST(LastWeekResults, RanksOfAHundredAndMoreAreLeftOutButThePlayers) {
  std::vector<PlayerData::LeaderboardEntry> saved = Saved(3);
  for (uint32_t rank : {100u, 150u, 240u}) {
    PlayerData::LeaderboardEntry e;
    e.user_id = rank == 150u ? "me" : "far" + std::to_string(rank);
    e.rank = rank;
    saved.push_back(e);
  }
  const auto rows = UILeaderboardLastResults::BuildRows(saved, "me", {});
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows.back().user_id(), "me");
  EXPECT_EQ(rows.back().rank(), 150u);
  // Without a known player every far entry goes.
  EXPECT_EQ(UILeaderboardLastResults::BuildRows(saved, "", {}).size(), 3u);
}

TEST(WeeklyLeagueResults, MarkerRowsFollowTheMoveBetweenLeagues) {
  struct Case {
    const char* what;
    State state;
    int32_t previous, out, in;
  };
  const Case cases[] = {
      {"promoted from 3 of 10", State::promoted, 3, 1, 0},
      {"promoted from the lowest", State::promoted, 0, 2, 1},
      {"relegated from the best", State::demote, 9, 0, 1},
      {"relegated from the middle", State::demote, 4, 1, 2},
      {"stays in the lowest", State::remain, 0, 2, 2},
      {"stays in the best", State::remain, 9, 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LeagueListAdapter::FadeOutRow(c.previous, 10), c.out) << c.what;
    EXPECT_EQ(LeagueListAdapter::FadeInRow(c.state, c.previous, 10), c.in) << c.what;
  }
}

TEST(WeeklyLeagueResults, TheListScrollsLastWeeksLeagueIntoTheMiddleClamped) {
  EXPECT_EQ(UILeagueWeeklyResultsPopup::ScrollRow(10, 3), 5);  // rows 5, 6 (league 3), 7
  EXPECT_EQ(UILeagueWeeklyResultsPopup::ScrollRow(10, 9), 0);  // the best league on top
  EXPECT_EQ(UILeagueWeeklyResultsPopup::ScrollRow(10, 0), 7);  // the lowest at the bottom
  EXPECT_EQ(UILeagueWeeklyResultsPopup::ScrollRow(2, 0), 0);   // fewer rows than the view
}

// Hears the one-shot sounds with the volume they were asked at.
class HeardAudio : public GameAudioManager {
 public:
  std::vector<std::pair<std::string, float>> heard;
  using GameAudioManager::PlaySound;
  engine::AudioSource* PlaySound(const std::string& name, bool /*playInPause*/) override {
    heard.emplace_back(name, 1.0f);
    return nullptr;
  }
  engine::AudioSource* PlaySound(const std::string& name, float volume) override {
    heard.emplace_back(name, volume);
    return nullptr;
  }
};

class WeeklyLeagueRowTest : public EngineFixture {};

TEST_F(WeeklyLeagueRowTest, APromotionsFadeInCheersAtItsOwnVolume) {
  auto* audio = CreateWith<HeardAudio>("audio");
  for (const bool promoted : {true, false}) {
    audio->heard.clear();
    auto* row = CreateWith<UILeagueWeeklyResultsItem>("row");
    row->hasPromoted = promoted;
    row->BeginFadeIn({});
    using Heard = std::vector<std::pair<std::string, float>>;
    const Heard expected = promoted ? Heard{{"menu_cup_fireworks", 0.6f}} : Heard{};
    EXPECT_EQ(audio->heard, expected) << promoted;
  }
}

TEST(WeeklyLeagueResults, LeagueNamesUseTwoDigits) {
  EXPECT_EQ(LeagueListAdapter::LeagueNameKey(7), "ranking_league_cat_07");
  EXPECT_EQ(LeagueListAdapter::LeagueNameKey(12), "ranking_league_cat_12");
}

}  // namespace
