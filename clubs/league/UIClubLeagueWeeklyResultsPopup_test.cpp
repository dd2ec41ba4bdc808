// The club weekly results popup of the packaged template against a scripted
// club manager: the league rows, the scroll position, the rows whose
// highlight fades out and in, the confetti and the description line.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "clubs/ClubInfo.h"
#include "clubs/ClubTestSupport.h"
#include "clubs/league/UIClubLeagueWeeklyResultsItem.h"
#include "clubs/league/UIClubLeagueWeeklyResultsPopup.h"
#include "clubs/league/UIClubsWeeklyResultsListAdapter.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Template.h"
#include "engine/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITestSupport.h"
#include "presentation/audio/GameAudioManager.h"
#include "testing/config/ConfigSheetsFixture.h"

namespace club_weekly_results_test {

// `count` leagues; league L's first prize is 1000 * (L + 1), cash from league 2 up.
std::string Sheets(int32_t count) {
  // Two leagues give club_0 with 1000 coins and club_1 with 2000 coins; the name ties a prize
  // entry to its league. A count of 0 gives two empty arrays, which is still valid JSON.
  std::string leagues, prizes;
  for (int32_t l = 0; l < count; ++l) {
    const std::string name = "club_" + std::to_string(l);
    if (l > 0) leagues += ",", prizes += ",";
    leagues += R"({"id": )" + std::to_string(l) + R"(, "name": ")" + name + R"(", "clubsCount": 20})";
    prizes += R"({"name": ")" + name + R"(", "first_bracket": 1, "first_prize_value": )" + std::to_string(1000 * (l + 1)) +
              R"(, "first_prize_type": ")" + (l >= 2 ? "cash" : "coins") + R"("})";
  }
  return R"({"clubLeaguesList": [)" + leagues + R"(], "clubsLeaguePrizes": [)" + prizes + "]}";
}

// Hears the one-shot sounds with the volume they were asked at.
class HeardAudio : public GameAudioManager {
 public:
  struct Heard {
    std::string name;
    float volume;
  };
  // In call order, across both overloads below.
  std::vector<Heard> heard;
  using GameAudioManager::PlaySound;
  // This overload gets no volume, so it is recorded as 1.0 and can't be mistaken for a cheer at
  // half volume. The source is null because nothing is played.
  engine::AudioSource* PlaySound(const std::string& name, bool /*playInPause*/) override {
    heard.push_back({name, 1.0f});
    return nullptr;
  }
  engine::AudioSource* PlaySound(const std::string& name, float volume) override {
    heard.push_back({name, volume});
    return nullptr;
  }
  // The result has one entry per play, so comparing it with {0.5f} checks for a single play and
  // its volume at once, and comparing it with {} checks for silence.
  std::vector<float> VolumesOf(const std::string& name) const {
    std::vector<float> out;
    for (const Heard& h : heard)
      if (h.name == name) out.push_back(h.volume);
    return out;
  }
};

// Sets the inherited userClub directly, so a test can choose the club and its current league.
class WeeklyClubManager : public club_test_support::ScriptedClubManager {
 public:
  void SetUserClub(std::shared_ptr<RYClubs::ClubInfo> club) { userClub = std::move(club); }
};

class ClubWeeklyResultsTest : public config_test::SheetsFixture {
 protected:
  void SetUp() override {
    SheetsFixture::SetUp();
    // The popup finds its manager through ClubManager::Get(), so this one has to exist before
    // Show.
    clubs = CreateObject("Clubs")->AddComponent<WeeklyClubManager>();
    canvas_ = engine::ui::testsupport::MakeCanvas(1080, 1920);
  }

  // The popup over `count` leagues, shown for a move from `previous` to `next`
  // (no move record when `previous` is negative: the club stays in `next`).
  void Open(int32_t count, int32_t previous, int32_t next) {
    // Leagues and prizes have to be parsed before Show, which fills the list at once.
    Load(Sheets(count));
    manager->ParseClubLeagueData();
    manager->ParseClubLeaguePrizes("", false);
    auto club = club_test_support::MakeClub("club-7", "Mine", {{"me", RYClubs::MemberRole::Captain}});
    club->CurrentLeague = static_cast<uint32_t>(next);
    clubs->SetUserClub(club);
    // CurrentLeague is already the new league, so the record alone tells which league the club
    // left.
    if (previous >= 0) clubs->OnLeagueChangeReceived({"club-7", previous, next, {}, 0});
    engine::GameObject* go = engine::Instantiate(engine::Template::Load("ui/UIClubLeagueWeeklyResultsPopup"), canvas_.go);
    go->SetActive(true);
    popup = go->GetComponent<UIClubLeagueWeeklyResultsPopup>();
    ASSERT_NE(popup, nullptr);
    list = popup->listAdapter.get();
    ASSERT_NE(list, nullptr);
    // One step passes between activation and Show, and another before a test reads the rows.
    Step();
    popup->Show();
    Step();
  }
  void Run(float seconds) {
    // Moves in steps of 0.1 seconds, so Run(1.5f) takes the animation through about fifteen
    // frames, not one long one.
    StepSeconds(seconds, 0.1);
  }
  // The row in view showing `league`, null when none does.
  UIClubLeagueWeeklyResultsItem* Row(int32_t league) const {
    // Searches by the data each row holds, since the position of a league's row shifts with the
    // scroll.
    for (int32_t v = 0; v < list->VisibleItemsCount(); ++v) {
      auto* holder = dynamic_cast<ClubLeagueItemViewsHolder*>(list->GetItemViewsHolder(v));
      if (holder != nullptr && holder->leagueItem && holder->leagueItem->data().leagueIndex == league)
        return holder->leagueItem.get();
    }
    return nullptr;
  }
  // Counts from the top row in view, not from the top of the list: with five leagues scrolled to
  // index 1, league 3 has list index 1 but visible row 0. Gives -1 when no row in view holds the
  // league.
  int32_t VisibleRowOf(int32_t league) const {
    for (int32_t v = 0; v < list->VisibleItemsCount(); ++v) {
      auto* holder = dynamic_cast<ClubLeagueItemViewsHolder*>(list->GetItemViewsHolder(v));
      if (holder != nullptr && holder->leagueItem && holder->leagueItem->data().leagueIndex == league) return v;
    }
    return -1;
  }
  std::vector<int32_t> Leagues() const {
    std::vector<int32_t> out;
    for (const ClubWeeklyLeagueData& row : list->Data->List()) out.push_back(row.leagueIndex);
    return out;
  }
  // Goes by the object being switched on, not by live particles.
  bool Confetti() const { return list->confettiPS && list->confettiPS->gameObject()->activeSelf(); }
  float ConfettiHeight() const { return list->confettiHolder->transform()->localPosition().y; }

  WeeklyClubManager* clubs = nullptr;
  UIClubLeagueWeeklyResultsPopup* popup = nullptr;
  UIClubsWeeklyResultsListAdapter* list = nullptr;
  engine::ui::testsupport::TestCanvas canvas_;
};

// A move from 1 to 2 among three leagues puts leagues 2, 1, 0 at list indexes 0, 1, 2. League 2
// pays 1000 * 3 in cash, printed with a thousands separator, and the rays are expected on the top
// league but not on the one below it.
TEST_F(ClubWeeklyResultsTest, LeaguesAreListedTopFirstWithTheirFirstPrize) {
  Open(3, 1, 2);
  EXPECT_EQ(Leagues(), (std::vector<int32_t>{2, 1, 0}));
  const auto& rows = list->Data->List();
  EXPECT_TRUE(rows[0].isMaxLeague);
  EXPECT_FALSE(rows[1].isMaxLeague);
  EXPECT_TRUE(rows[0].isNewLeague && !rows[0].isPreviousLeague);
  EXPECT_TRUE(rows[1].isPreviousLeague && rows[1].hasPromoted);
  EXPECT_EQ(rows[0].reward, 3000);
  EXPECT_EQ(rows[0].prizeType, CostData::CurrencyType::HardCurrency);
  EXPECT_EQ(rows[2].prizeType, CostData::CurrencyType::SoftCurrency);
  UIClubLeagueWeeklyResultsItem* top = Row(2);
  ASSERT_NE(top, nullptr);
  EXPECT_EQ(top->gameObject()->name(), "item_" + rows[0].leagueName);
  EXPECT_EQ(top->prizeAmountText->text(), "3,000");
  EXPECT_TRUE(top->leagueRays->activeSelf());
  EXPECT_FALSE(Row(1)->leagueRays->activeSelf());
}

TEST_F(ClubWeeklyResultsTest, TheScrollKeepsLastWeeksLeagueSecondInView) {
  // Last week's league has list index count - 1 - previous, and scrolling to one less puts it
  // second: 5 leagues and previous 2 give 2 - 1 = 1. Both ends are held: {5, 0} would give 3 but
  // stops at 2, which leaves three rows from there to the end, and {5, 4} would give -1 but stops
  // at 0. Lists of three or fewer stay at 0.
  struct Case {
    int32_t count, previous, index;
  } cases[] = {{3, 1, 0}, {3, 2, 0}, {3, 0, 0}, {5, 2, 1}, {5, 0, 2}, {5, 4, 0}, {2, 0, 0}, {1, 0, 0}, {0, 0, 0}};
  for (const Case& c : cases)
    EXPECT_EQ(UIClubsWeeklyResultsListAdapter::ScrollIndex(c.count, c.previous), c.index)
        << c.count << " leagues, last week " << c.previous;
}

// Where the highlight leaves and lands, the confetti and the line below the title.
struct Move {
  int32_t count, previous, next;
  // Visible rows, counted from the top of the view: the first is read right after opening, the
  // second once the animation is over.
  int32_t fadeOutRow, fadeInRow;
  bool confetti;
  // Compared only when confetti is expected; in the cases below it is 140 for a landing in visible
  // row 0 and 0 for one in row 1.
  float confettiHeight;
  const char* text;  // null: the two-line promotion description
};

class ClubWeeklyResultsMoveTest : public ClubWeeklyResultsTest, public ::testing::WithParamInterface<Move> {};

TEST_P(ClubWeeklyResultsMoveTest, TheHighlightMovesFromLastWeeksLeagueToTheNewOne) {
  const Move m = GetParam();
  Open(m.count, m.previous, m.next);
  EXPECT_EQ(VisibleRowOf(m.previous), m.fadeOutRow);
  // The list is disabled while the highlight moves and has to be enabled again at the end.
  EXPECT_FALSE(list->enabled());
  EXPECT_TRUE(Row(m.previous)->Highlighted());
  // The new league may have no row yet, as in a move from 0 to 3 of five leagues, where the view
  // starts below it; hence the null check.
  if (m.previous != m.next) { EXPECT_FALSE(Row(m.next) != nullptr && Row(m.next)->Highlighted()); }

  Run(1.5f);  // the fade-out hold and its rest are over; the fade-in runs
  EXPECT_EQ(Confetti(), m.confetti);
  if (m.confetti) { EXPECT_FLOAT_EQ(ConfettiHeight(), m.confettiHeight); }
  // Makes 3.5 seconds in total, past the end of the fade-in, by which time the confetti has to be
  // off again too.
  Run(2.0f);
  EXPECT_TRUE(list->enabled());
  EXPECT_FALSE(list->Animating());
  EXPECT_FALSE(Confetti());
  EXPECT_EQ(VisibleRowOf(m.next), m.fadeInRow);
  ASSERT_NE(Row(m.next), nullptr);
  EXPECT_TRUE(Row(m.next)->Highlighted());
  EXPECT_TRUE(Row(m.next)->logoHolder->activeSelf());
  // The league left behind may have scrolled away: in the move from 0 to 3 of five leagues the top
  // of the view goes from list index 2 to 0, while league 0 sits at index 4.
  if (m.previous != m.next && Row(m.previous) != nullptr) {
    EXPECT_FALSE(Row(m.previous)->Highlighted());
    EXPECT_FALSE(Row(m.previous)->logoHolder->activeSelf());
  }

  EXPECT_EQ(popup->descriptionTwoLine->activeSelf(), m.text == nullptr);
  EXPECT_EQ(popup->descriptionOneLineHolder->activeSelf(), m.text != nullptr);
  if (m.text != nullptr) { EXPECT_EQ(popup->descriptionOneLine->text(), m.text); }
}

INSTANTIATE_TEST_SUITE_P(
    Moves, ClubWeeklyResultsMoveTest,
    ::testing::Values(Move{3, 1, 2, 1, 0, true, 140.0f, nullptr}, Move{3, 0, 1, 2, 1, true, 0.0f, nullptr},
                      Move{3, 2, 2, 0, 0, false, 0.0f, "leaderboard_weekly_results_remain"},
                      Move{3, 2, 1, 0, 1, false, 0.0f, "leaderboard_weekly_results_demoted"},
                      Move{5, 2, 3, 1, 0, true, 140.0f, nullptr},
                      // Two leagues, and moves of two leagues: the rows are found by league.
                      Move{2, 0, 1, 1, 0, true, 140.0f, nullptr}, Move{2, 1, 0, 0, 1, false, 0.0f, "leaderboard_weekly_results_demoted"},
                      Move{3, 0, 2, 2, 0, true, 140.0f, nullptr}, Move{5, 4, 2, 0, 2, false, 0.0f, "leaderboard_weekly_results_demoted"},
                      Move{5, 0, 3, 2, 1, true, 0.0f, nullptr}));

TEST_F(ClubWeeklyResultsTest, OnlyAPromotionCheersAndAtHalfVolume) {
  struct Case {
    int32_t previous, next;
    std::vector<float> volumes;
  } cases[] = {{1, 2, {0.5f}}, {2, 2, {}}, {2, 1, {}}};
  for (const Case& c : cases) {
    // Each case gets its own audio manager, made before the popup opens, so sounds heard in one
    // case don't count in the next.
    auto* audio = CreateWith<HeardAudio>("audio");
    Open(3, c.previous, c.next);
    Run(4.0f);
    EXPECT_EQ(audio->VolumesOf("menu_cup_fireworks"), c.volumes) << c.previous << " to " << c.next;
    // Both objects go at once, before the next case opens another popup with other leagues.
    engine::DestroyImmediate(popup->gameObject());
    engine::DestroyImmediate(audio->gameObject());
  }
}

TEST_F(ClubWeeklyResultsTest, WithoutAMoveRecordTheClubStaysInItsLeague) {
  // The -1 makes Open leave out the move record, so Show falls back on CurrentLeague for both
  // indexes.
  Open(3, -1, 1);
  EXPECT_EQ(popup->previousLeagueIndex, 1);
  EXPECT_EQ(popup->newLeagueIndex, 1);
  EXPECT_EQ(list->currentState, UIClubsWeeklyResultsListAdapter::promotionState::remain);
  EXPECT_EQ(popup->descriptionOneLine->text(), "leaderboard_weekly_results_remain");
  Run(4.0f);
  EXPECT_TRUE(Row(1)->Highlighted());
  EXPECT_FALSE(Row(0)->Highlighted());
  EXPECT_FALSE(Row(2)->Highlighted());
}

TEST_F(ClubWeeklyResultsTest, TheMoveRecordIsReadNotCleared) {
  Open(3, 0, 1);
  // Show has already run inside Open, so a record still present here was not used up by it.
  ASSERT_TRUE(clubs->GetLeagueChange().has_value());
  EXPECT_EQ(clubs->GetLeagueChange()->nextLeague, 1);
}

TEST_F(ClubWeeklyResultsTest, NoLeaguesLeaveAnEmptyListThatStillEndsItsAnimation) {
  // With no row to fade, the animation has to finish by itself, or the list would stay disabled.
  // No Run follows, so the steps inside Open are all the time it gets.
  Open(0, 0, 0);
  EXPECT_EQ(list->Count(), 0);
  EXPECT_TRUE(list->enabled());
  EXPECT_FALSE(list->Animating());
}

}  // namespace club_weekly_results_test
