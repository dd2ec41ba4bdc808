/*
 * Drives the packaged end page through real page navigation while the test plays the server. The
 * manager's two request hooks are replaced by counters, so a ranking or an award reaches the page
 * only when a test hands one over. The fixture builds the player, manager and pages first; a test
 * then sets the static flags or feeds a ranking before or after opening, because that order
 * decides whether the page waits. Results are read from the page's public fields, and for sounds
 * from a recording audio manager.
 */
#include "events/UIWCEndRewardPage.h"

#include <string>

#include <gtest/gtest.h>

#include "config/records/SpecialEventDescription.h"
#include "engine/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/Template.h"
#include "engine/Transform.h"
#include "engine/ui/Text.h"
#include "events/SpecialEventsManager.h"
#include "events/WclManager.h"
#include "events/art/SpecialEventExtraDataSO.h"
#include "persistence/PlayerData.h"
#include "presentation/audio/GameAudioManager.h"
#include "core/TimeManager.h"
#include "protocol/events.pb.h"
#include "testing/config/ConfigSheetsFixture.h"
#include "ui/UIRoot.h"
#include "ui/shell/UIManager.h"
#include "ui/shell/UIPage.h"

namespace {

// The sounds as the page asks for them, with the game clock and the volume.
class HeardAudio : public GameAudioManager {
 public:
  // The time is the absolute game clock, so a test must subtract the moment it opened the page.
  struct Heard {
    std::string name;
    float at, volume;
  };
  std::vector<Heard> heard;
  using GameAudioManager::PlaySound;
  // This overload carries no volume and is recorded as 1.0, so an expected volume of 1.0 matches
  // either way of asking.
  engine::AudioSource* PlaySound(const std::string& name, bool /*playInPause*/) override {
    heard.push_back({name, TimeManager::time(), 1.0f});
    return nullptr;
  }
  engine::AudioSource* PlaySound(const std::string& name, float volume) override {
    heard.push_back({name, TimeManager::time(), volume});
    return nullptr;
  }
  // Stops leave no trace: the list holds started sounds only.
  void StopSound(std::string_view /*name*/) override {}
};

// The packaged end page over a manager whose requests go nowhere unless answered here.
class EndRewardPageTest : public config_test::SheetsFixture {
 protected:
  void SetUp() override {
    SheetsFixture::SetUp();
    Load("{}");
    // PT is also the second code in Ranking, which makes the player's country second whenever at
    // least two countries are listed.
    CreateWith<PlayerData>("player")->userData.country_code = "PT";
    wcl = CreateWith<WclManager>("wcl");
    WclManager::hooks().requestLeaderboard = [this] { ++asked151; };
    WclManager::hooks().requestAward = [this] { ++asked155; };
    auto* pages = CreateObject("UIManager")->AddComponent<UIManager>();
    engine::GameObject* made = engine::Instantiate(engine::Template::Load("ui/pages/WCEndRewardPage"), CreateObject("Pages"));
    // Must stay the same string that Open passes to GoToPage and that the back test compares with
    // the active page's name.
    made->SetName("WCEndRewardPage");
    pages->AddPage(made->GetComponent<UIPage>());
    // Gives the tests a page to leave for, under the same parent as the end page.
    engine::GameObject* main = CreateObject("MainPage", made->transform()->parent()->gameObject());
    pages->AddPage(main->AddComponent<UIPage>());
    page = made->GetComponent<UIWCEndRewardPage>();
    Step();
  }
  // Accepts 0 to 3 countries, since only three codes exist. Ranking(2) yields GB at rank 1 with
  // 100 and PT at rank 2 with 99, while the player's own winnings stay 0.
  void Ranking(int32_t countries) {
    protocol::seasonal_leaderboard_response a;
    const char* codes[] = {"GB", "PT", "SE"};
    for (int32_t i = 0; i < countries; ++i) {
      auto* c = a.add_country_leaderboard();
      c->set_country_code(codes[i]);
      c->set_rank(static_cast<uint32_t>(i + 1));
      c->set_winnings(static_cast<uint64_t>(100 - i));
    }
    a.mutable_user_leaderboard()->set_country_code("PT");
    a.mutable_user_leaderboard()->set_winnings(0);
    a.set_secs_to_next_update(600);
    wcl->OnLeaderboardReceived(a);
  }
  void Open() {
    UIManager::GoToPage("WCEndRewardPage");
    Step();
  }

  WclManager* wcl = nullptr;
  UIWCEndRewardPage* page = nullptr;
  // Leaderboard requests and award requests sent so far.
  int32_t asked151 = 0, asked155 = 0;
};

TEST_F(EndRewardPageTest, LeavingBeforeTheRankingKeepsTheAwardRequestForTheNextOpening) {
  UIWCEndRewardPage::SendServerRequest = true;
  Open();
  // With no ranking yet, opening asks for the leaderboard and holds the award request back as
  // pending.
  EXPECT_EQ(asked151, 1);
  EXPECT_TRUE(page->requestAwardPending);
  UIManager::GoToPage("MainPage");
  Step();
  EXPECT_TRUE(UIWCEndRewardPage::SendServerRequest) << "nothing was sent";
  Open();
  // The ranking's arrival releases the held request. A count of 1 also shows that the first,
  // abandoned opening sent none.
  Ranking(3);
  Step();
  EXPECT_EQ(asked155, 1);
  EXPECT_FALSE(UIWCEndRewardPage::SendServerRequest);
}

TEST_F(EndRewardPageTest, AnAwardThatNeverComesEndsInThePlainResults) {
  // Having the ranking before the page opens lets the award request go out during the opening
  // itself.
  Ranking(3);
  UIWCEndRewardPage::SendServerRequest = true;
  Open();
  EXPECT_EQ(asked155, 1);
  EXPECT_FALSE(page->rootGo->activeSelf()) << "the loader waits for the award";
  page->Signal_OnBackRelease();
  EXPECT_EQ(UIManager::ActivePageName(), "WCEndRewardPage") << "back is held meanwhile";
  // 20 + 1 = 21 seconds, one past the default limit.
  StepSeconds(UIWCEndRewardPage::kDefaultAwardTimeout + 1);
  EXPECT_TRUE(page->rootGo->activeSelf());
  EXPECT_FALSE(page->collectLayout);
  EXPECT_TRUE(page->canGoBack);
  // A late answer still pays the award it carries.
  protocol::seasonal_leaderboard_result late;
  late.mutable_award()->set_type(protocol::leaderboard_award::Cash);
  late.mutable_award()->set_amount(40);
  page->OnRewardResponse(late);
  EXPECT_TRUE(page->collectLayout);
  EXPECT_TRUE(page->isCash);
  EXPECT_EQ(page->wonCashCount->text(), "40");
}

TEST_F(EndRewardPageTest, LeadingRowsBeyondTheRankingStayHiddenAndNoPointsShowsTheMarker) {
  // Two countries for three rows, so the last row has nothing to show.
  Ranking(2);
  Open();
  ASSERT_EQ(page->top3Info.size(), 3u);
  EXPECT_TRUE(page->top3Info[0].row->activeSelf());
  EXPECT_TRUE(page->top3Info[1].row->activeSelf());
  EXPECT_FALSE(page->top3Info[2].row->activeSelf());
  EXPECT_EQ(page->winningCountry, "GB");
  EXPECT_EQ(page->countryRank->text(), "#2");
  EXPECT_TRUE(page->noContribution->activeSelf());
  EXPECT_FALSE(page->yesContribution->activeSelf());
  EXPECT_TRUE(page->canGoBack) << "plain results without a request";
  EXPECT_EQ(asked155, 0);
}

// The rain of colours is the winning country's, or the first entry's for a country without its own.
TEST_F(EndRewardPageTest, TheDownfallTakesTheWinningCountrysColoursOrTheFirstEntrys) {
  auto* events = CreateWith<SpecialEventsManager>("events");
  auto edition = std::make_shared<SpecialEventDescription>();
  edition->id = 7;
  // Both colour keys hold the same colour, so sampling the gradient anywhere, such as at 0.5
  // below, gives exactly that colour.
  auto colours = [](const char* code, engine::Color c) {
    UIWCEndRewardPage::CountryColors entry;
    entry.countryCode = code;
    entry.colors.SetKeys({{c, 0.0f}, {c, 1.0f}}, {{1.0f, 0.0f}, {1.0f, 1.0f}});
    return entry;
  };
  const engine::Color first{1, 1, 1, 1}, british{0, 0, 1, 1};
  struct Case {
    const char* listed;
    engine::Color expected;
  };
  Ranking(3);  // GB leads
  // GB leads in both passes. Listing SE leaves GB without an entry, so the first entry's white is
  // expected; listing GB selects the blue.
  for (const Case& c : {Case{"SE", first}, Case{"GB", british}}) {
    SCOPED_TRACE(c.listed);
    page->countryColors = {colours("", first), colours(c.listed, british)};
    // A package of its own each time, so that every opening waits for it.
    const std::string package = std::string("wc_end_art_") + c.listed;
    edition->extraDataPackageName = package;
    page->SetVisibleEvent(edition);
    Open();
    EXPECT_EQ(page->downfallRef.get(), nullptr) << "no downfall before the art package";
    auto extra = std::make_shared<SpecialEventExtraDataSO>();
    extra->endPageDownfallEffect = "effects/Fx_chapterCompleted";
    // No Step follows, so the downfall has to be created within this call.
    events->OnEventExtraDataLoaded(package, extra);
    ASSERT_NE(page->downfallRef.get(), nullptr);
    auto* rain = page->downfallRef->GetComponent<engine::ParticleSystem>();
    ASSERT_NE(rain, nullptr);
    EXPECT_EQ(rain->startColorValue().gradient.Evaluate(0.5f), c.expected);
    UIManager::GoToPage("MainPage");
    // Clearing the old effect makes the next pass's null check speak for the new opening alone.
    engine::DestroyImmediate(page->downfallRef.get());
    page->downfallRef.Reset();
    Step();
  }
}

// A crowd, a first burst after 0.6 s, a burst every 2.7 s with the last one softer, and the
// crowd again once the effect's 6 s have run after the first wait.
TEST_F(EndRewardPageTest, TheFireworksSoundFollowsTheEffectsDuration) {
  auto* audio = CreateWith<HeardAudio>("audio");
  auto* events = CreateWith<SpecialEventsManager>("events");
  auto edition = std::make_shared<SpecialEventDescription>();
  edition->id = 9;
  const std::string package = "wc_end_art_fireworks";
  edition->extraDataPackageName = package;
  // Delivered before the opening, unlike in the downfall test, so the sounds can start with the
  // page and be timed from there.
  events->OnEventExtraDataLoaded(package, std::make_shared<SpecialEventExtraDataSO>());
  // The expected times below are worked out from 6 seconds; a changed value in the packaged page
  // stops the test here.
  ASSERT_FLOAT_EQ(page->fireworksDuration, 6.0f);
  Ranking(3);
  page->SetVisibleEvent(edition);
  const float opened = TimeManager::time();
  Open();
  // Runs past the closing crowd at 6.6 seconds, leaving room for a surplus burst to be caught.
  StepSeconds(8.0);
  std::vector<HeardAudio::Heard> fireworks;
  for (const auto& h : audio->heard) {
    // Other sounds the page may play are dropped, so they cannot upset the count.
    if (h.name.find("fireworks") != std::string::npos || h.name == "menu_career_crowd") fireworks.push_back(h);
  }
  struct Expected {
    const char* name;
    float at, volume;
  };
  // Bursts fall at 0.6, 0.6 + 2.7 = 3.3 and 3.3 + 2.7 = 6.0. Another would come at 8.7, after the
  // end at 0.6 + 6.0 = 6.6, so the one at 6.0 is the last and softer one.
  const std::vector<Expected> expected = {{"menu_career_crowd", 0.0f, 1.0f},
                                          {"menu_cup_fireworks", 0.6f, 0.6f},
                                          {"menu_career_fireworks", 3.3f, 1.0f},
                                          {"menu_career_fireworks", 6.0f, 0.4f},
                                          {"menu_career_crowd", 6.6f, 1.0f}};
  // Stops on a missing or extra sound before the loop indexes both lists together.
  ASSERT_EQ(fireworks.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(fireworks[i].name, expected[i].name);
    // The tolerance absorbs frame steps, as sounds start on a frame and not at the exact second.
    EXPECT_NEAR(fireworks[i].at - opened, expected[i].at, 0.1f);
    EXPECT_FLOAT_EQ(fireworks[i].volume, expected[i].volume);
  }
}

}  // namespace
