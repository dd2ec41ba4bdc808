// The two information panels of the leaderboards from their packaged
// templates: the league boxes (order, the player's frame, levels or the
// maximum prize, the prize's currency), the tabs, and the category texts.

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "testing/config/ConfigSheetsFixture.h"
#include "core/TaskExecutorScript.h"
#include "core/state/AppStateManager.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Template.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITestSupport.h"
#include "persistence/LocalizationManager.h"
#include "ranks/LeagueListAdapter.h"
#include "ranks/UILeaderboardInfoLeagueBox.h"
#include "ranks/UILeaderboardInfoLeaguePanel.h"
#include "ranks/UILeaderboardInfoPanel.h"
#include "ranks/UILeaderboardPage.h"
#include "ui/shell/LocalizedText.h"
#include "ranks/UILeaguePromoPanel.h"
#include "ranks/UIWeeklyCompetition.h"
#include "engine/Transform.h"
#include "engine/ui/Selectable.h"
#include "testing/EngineFixture.h"
#include "engine/animation/Animator.h"
#include "ui/widgets/ButtonStateSwapper.h"

namespace {

// Ten leagues, levels 1-5, 6-10, ...; league 6 pays cash first, the others coins.
// The texts are the packaged English ones.
std::string TenLeagues() {
  // Both lists come out of one loop, so a league and its prize share a name, from "l0" to "l9".
  // The bracket is a league's highest level: league 2 gets 15, and as league 1 ends at 10, its
  // range is 11 to 15.
  std::string leagues, prizes;
  for (int i = 0; i < 10; ++i) {
    const std::string name = "l" + std::to_string(i);
    leagues += (i ? "," : "") + std::string(R"({"id": )") + std::to_string(i) + R"(, "name": ")" + name +
               R"(", "leagueBracket": )" + std::to_string(5 * (i + 1)) + "}";
    prizes += (i ? "," : "") + std::string(R"({"name": ")") + name + R"(", "first_prize_value": )" +
              std::to_string(1000 * (i + 1)) + R"(, "first_prize_type": ")" + (i == 6 ? "cash" : "coins") + R"("})";
  }
  return R"({"leaguesList": [)" + leagues + R"(], "leaderboardsPrizesBonus": [)" + prizes + "]}";
}

// Reads the object's own flag, not its parents'. Null counts as hidden, so only a true result also
// proves that the reference is set.
bool Shown(engine::GameObject* go) { return go != nullptr && go->activeSelf(); }

// Gives each test ten parsed leagues, the English texts and a canvas to open panels on. The order
// in SetUp matters: the sheets come before the parsing, and the text file before the manager that
// reads it.
class LeagueInfoTest : public config_test::SheetsFixture {
 protected:
  void SetUp() override {
    SheetsFixture::SetUp();
    Load(TenLeagues());
    manager->ParseLeagueData();
    manager->ParseLeaderboardPrizes("", true);
    canvas_ = engine::ui::testsupport::MakeCanvas(1080, 1920);
    // The packaged English texts where the client keeps its language files;
    // the parsed table comes back through the main-thread queue.
    const std::filesystem::path packaged = std::filesystem::path(engine::Application::streamingAssetsPath()) / "config";
    // copy_file throws when the target already exists, so the persistent path has to be fresh for
    // each test.
    std::filesystem::copy_file(packaged / "en_text.json", std::filesystem::path(persistentPath()) / "en_text.json");
    CreateWith<TaskExecutorScript>("TaskExecutorScript");
    LocalizationManager::hooks().deviceLocale = [] { return std::string("en"); };
    auto* texts = CreateWith<LocalizationManager>("LocalizationManager");
    // The language file is parsed on a thread of its own; bounded wait.
    for (int i = 0; i < 3000 && texts->TextCount() == 0; ++i) {
      Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // A fatal check in SetUp keeps the test body from running, so no test goes on with missing
    // texts or another configuration.
    ASSERT_GT(texts->TextCount(), 0u);
    // Helpers such as LevelRangeText ask for the global instance and not for the fixture's
    // pointer; both have to be the same object.
    ASSERT_EQ(ConfigurationManager::Instance(), manager);
    ASSERT_EQ(manager->GetNumberOfLeagues(), 10);
  }

  // T has to sit on the root object of the named template, as the pointer is used at once.
  // OnInstantiate is called by hand before the test touches the panel.
  template <class T>
  T* Open(const std::string& name) {
    engine::GameObject* go = engine::Instantiate(engine::Template::Load("ui/" + name), canvas_.go);
    T* panel = go->GetComponent<T>();
    panel->OnInstantiate();
    return panel;
  }

  engine::ui::testsupport::TestCanvas canvas_;
};

TEST_F(LeagueInfoTest, BoxesRunFromTheBestLeagueAndFrameOnlyThePlayers) {
  // The player's league is a static value and has to stand before Show. League 6 is also the one
  // paid in cash, so a single box differs in both respects.
  UILeaderboardPage::UserLeagueIdx = 6;
  auto* panel = Open<UILeaderboardInfoLeaguePanel>("UILeaderboardInfoLeaguePanel");
  panel->Show();
  Step();

  ASSERT_EQ(panel->leaderboardInfoLeagueBoxList.size(), 10u);
  for (int32_t i = 0; i < 10; ++i) {
    UILeaderboardInfoLeagueBox* box = panel->leaderboardInfoLeagueBoxList[static_cast<size_t>(i)].get();
    // Box 0 holds league 9 and box 9 holds league 0. League 6 sits in box 3, with levels 31 to 35
    // and a prize of 7,000.
    const int32_t league = 9 - i;
    SCOPED_TRACE(league);
    EXPECT_EQ(Shown(box->stroke.get()), league == 6);
    EXPECT_EQ(box->tfLvls->text(), "Levels " + std::to_string(5 * league + 1) + " - " + std::to_string(5 * league + 5));
    EXPECT_EQ(box->tfPrize->text(), league == 9 ? "10,000" : std::to_string(league + 1) + ",000");
    EXPECT_EQ(Shown(box->iconHardCurrency->gameObject()), league == 6);
    EXPECT_EQ(Shown(box->iconSoftCurrency->gameObject()), league != 6);
  }
  // The name keys carry two digits, and the packaged texts name each of the ten leagues.
  EXPECT_EQ(panel->leaderboardInfoLeagueBoxList[9]->tfLeagueName->text(), "Bronze league");
  EXPECT_EQ(panel->leaderboardInfoLeagueBoxList[2]->tfLeagueName->text(), "Champion league");
  for (int32_t i = 0; i < 10; ++i) {
    const std::string key = LeagueListAdapter::LeagueNameKey(9 - i);
    EXPECT_NE(panel->leaderboardInfoLeagueBoxList[static_cast<size_t>(i)]->tfLeagueName->text(), key);
  }
  EXPECT_TRUE(Shown(panel->leagueContentGo.get()));
  EXPECT_FALSE(Shown(panel->rulesContentGo.get()));
  EXPECT_TRUE(panel->btLeagueTab->IsSelected());
  EXPECT_FALSE(panel->btRulesTab->IsSelected());
}

TEST_F(LeagueInfoTest, NewLeaguesShowTheMaximumPrizeAndTheirOwnRules) {
  Groups({{"new_leagues", "A"}});
  auto* panel = Open<UILeaderboardInfoLeaguePanel>("UILeaderboardInfoLeaguePanel");
  panel->Show();
  Step();
  EXPECT_EQ(panel->leaderboardInfoLeagueBoxList[0]->tfLvls->text(), "Maximum prize");

  panel->Signal_OnRulesTabRelease();
  // The expected text comes from the same lookup, so the check is about the chosen key and holds
  // whatever the wording is.
  EXPECT_EQ(panel->tfRulesDescr->text(), UIDynamic::LocalizedText("ranking_league_info_descr_new"));
  EXPECT_FALSE(Shown(panel->leagueContentGo.get()));
  EXPECT_TRUE(Shown(panel->rulesContentGo.get()));
  EXPECT_TRUE(panel->btRulesTab->IsSelected());
  EXPECT_FALSE(panel->btLeagueTab->IsSelected());
}

TEST_F(LeagueInfoTest, EachShowingStartsOnTheLeaguesTab) {
  auto* panel = Open<UILeaderboardInfoLeaguePanel>("UILeaderboardInfoLeaguePanel");
  panel->Show();
  panel->Signal_OnRulesTabRelease();
  EXPECT_EQ(panel->tfRulesDescr->text(), UIDynamic::LocalizedText("ranking_league_info_descr"));
  EXPECT_EQ(panel->infoState, UILeaderboardInfoLeaguePanel::InfoState::RULES);
  // The same panel is shown twice with the rules tab left open, so the second showing has to bring
  // the state back itself.
  panel->Hide(false);
  panel->Show();
  EXPECT_EQ(panel->infoState, UILeaderboardInfoLeaguePanel::InfoState::LEAGUE);
  EXPECT_TRUE(Shown(panel->leagueContentGo.get()));
  EXPECT_FALSE(Shown(panel->rulesContentGo.get()));
}

TEST_F(LeagueInfoTest, CategoryPanelTextsFollowTheBoard) {
  using Cat = UILeaderboardPage::LeaderboardCategories;
  struct Case {
    Cat category;
    const char *title, *descr;
  };
  const Case cases[] = {
      {Cat::Friends, "ranking_friends_info_title", "ranking_friends_info_descr"},
      {Cat::Country, "ranking_country_info_title", "ranking_info_descr"},
      {Cat::World, "ranking_world_info_title", "ranking_info_descr"},
      // The league board has its own panel: the texts stay as they were.
      {Cat::League, "ranking_world_info_title", "ranking_info_descr"},
  };
  // One panel serves all cases and their order counts: the league case expects the texts that the
  // world case just before it has set.
  auto* panel = Open<UILeaderboardInfoPanel>("UILeaderboardInfoPanel");
  for (const Case& c : cases) {
    panel->Setup(static_cast<int32_t>(c.category));
    EXPECT_EQ(panel->tfTitle->text(), UIDynamic::LocalizedText(c.title));
    EXPECT_EQ(panel->tfDescr->text(), UIDynamic::LocalizedText(c.descr));
  }
}

}  // namespace

namespace {

TEST_F(LeagueInfoTest, PromotionPanelShowsTheReachedLeagueOnly) {
  engine::GameObject* go = engine::Instantiate(engine::Template::Load("ui/UILeaguePromoPanel"), canvas_.go);
  auto* panel = go->GetComponent<UILeaguePromoPanel>();
  panel->OnShow(2);
  EXPECT_EQ(panel->tfLeagueName->text(), "Gold league");
  EXPECT_EQ(panel->tfLeagueLevels->text(), "Levels 11 - 15");
  ASSERT_EQ(panel->leagues.size(), 10u);
  // The objects are indexed by league, 0 being the lowest, whereas the info panel's boxes start at
  // the best one.
  for (size_t i = 0; i < panel->leagues.size(); ++i) EXPECT_EQ(Shown(panel->leagues[i].get()), i == 2) << i;
  EXPECT_FALSE(panel->exiting);

  // No frame is stepped between leaving and the next OnShow, so the panel is shown again straight
  // after its exit has begun.
  panel->OnBackButtonAction();
  EXPECT_TRUE(panel->exiting);
  EXPECT_FALSE(panel->anim->GetBool("entering"));
  // Showing it again, say for a later league, starts afresh.
  panel->OnShow(0);
  EXPECT_FALSE(panel->exiting);
  EXPECT_TRUE(Shown(panel->leagues[0].get()));
  EXPECT_FALSE(Shown(panel->leagues[2].get()));
}

}  // namespace

namespace {

class RankingButtonTest : public EngineFixture {};

TEST_F(RankingButtonTest, WithoutTheServerTheButtonGoesDeadWithItsLabelLoweredAndNoTimer) {
  engine::GameObject* root = CreateObject("ranking");
  // The object stays inactive until label, timer and button are wired, so the component first
  // becomes active with its references complete.
  root->SetActive(false);
  engine::GameObject* label = CreateObject("tfLabel", root);
  label->transform()->SetLocalPosition({0.0f, 20.0f, 0.0f});
  engine::GameObject* timer = CreateObject("tfTimer", root);
  auto* ranking = root->AddComponent<UIWeeklyCompetition>();
  ranking->tfLabel = label->AddComponent<engine::ui::Text>();
  ranking->tfTimer = timer->AddComponent<engine::ui::Text>();
  ranking->button = root->AddComponent<engine::ui::Button>();
  root->SetActive(true);
  ranking->Setup();
  // This fixture loads no texts, so the label shows the bare key.
  EXPECT_EQ(ranking->tfLabel->text(), "ranking_btn_label");
  Step();

  EXPECT_FALSE(ranking->isOn);
  EXPECT_FALSE(ranking->button->IsInteractable());
  // The label drops by 16, from 20 to 4, while labelPos goes on holding the original 20.
  EXPECT_EQ(label->transform()->localPosition(), (engine::Vector3{0.0f, 4.0f, 0.0f}));
  EXPECT_FALSE(timer->activeSelf());
  EXPECT_EQ(ranking->labelPos, (engine::Vector3{0.0f, 20.0f, 0.0f}));
}

}  // namespace
