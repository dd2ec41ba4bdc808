// An achievements row drawn from the achievement's stored levels: which
// layout and text it shows, the bar and status, and the finished state.

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "core/gameevents/GameEventsSystem.h"
#include "core/scene/UIBar.h"
#include "engine/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITestSupport.h"
#include "missions/Achievement.h"
#include "missions/AchievementsManager.h"
#include "missions/UIAchievementItem.h"
#include "missions/UIAchievementsMenu.h"
#include "persistence/PlayerPrefWrapper.h"
#include "testing/persistence/PreferenceStoreFixture.h"

namespace achievement_row_test {

namespace ts = engine::ui::testsupport;
using Live = RYAchievements::Achievement;
using Prefs = RYPlayerPref::PlayerPrefWrapper;

// Each test starts with one achievement of three levels, with objectives 1, 5 and 20 and rewards
// of 10 soft, 3 hard and 50 soft. The row gets only part of its references, so the tests also lean
// on Refresh skipping null ones. Progress is changed by writing preferences and then calling Setup
// or Refresh.
class AchievementRowTest : public PreferenceStoreFixture {
 protected:
  void SetUp() override {
    PreferenceStoreFixture::SetUp();
    StartShared();
    Prefs::InitializeUser("u-rows");
    // The user's stored data must be ready before the achievements are built and read, so the
    // fixture pumps until it is.
    ASSERT_TRUE(Pump([] { return Prefs::AreCurrentUserDataReady(); }));
    RYGameEvents::GameEventsSystem::Initialize();
    ::Achievement a;
    a.ID = 21;
    a.ActionType = "shot";
    a.ActionData = "UPDATE(1)";
    a.progressBar = true;
    a.TagTitle = "Goals";
    // The dollar sign marks where the objective goes, so an objective of 5 reads "Score 5 goals".
    a.TagDesc = "Score $ goals";
    a.LevelIds = {210, 211, 212};
    // Objectives, rewards and level ids run in parallel, so entry 1 of each describes the second
    // level.
    a.LevelObjectives = {1, 5, 20};
    a.AchiRewards = {{10, false}, {3, true}, {50, false}};
    AchievementsManager::Instance().Initialize(0, std::vector<::Achievement>{a});
    // The row is bound to this same shared object, which lets a test change stored values and see
    // them in the row without a new Setup. An empty list would throw at this call.
    achievement = AchievementsManager::Instance().GetAchievementsListCopy(false).at(0);

    ts::TestCanvas canvas = ts::MakeCanvas();
    engine::GameObject* root = ts::MakeBox("Row", canvas.go, 0, 0, 800, 150)->gameObject();
    row = root->AddComponent<UIAchievementItem>();
    auto box = [&](const char* name) { return ts::MakeBox(name, root, 0, 0, 100, 40)->gameObject(); };
    row->WithProgress = box("WithProgress");
    row->Single = box("Single");
    row->Completed = box("Completed");
    row->NotCompleted = box("NotCompleted");
    row->DescText = ts::MakeWith<engine::ui::Text>("Desc", row->WithProgress.get(), 0, 0, 100, 40);
    row->DescSingleText = ts::MakeWith<engine::ui::Text>("DescSingle", row->Single.get(), 0, 0, 100, 40);
    row->StatusText = ts::MakeWith<engine::ui::Text>("Status", row->WithProgress.get(), 0, 0, 100, 40);
    row->tfRewardAmount = ts::MakeWith<engine::ui::Text>("Reward", row->NotCompleted.get(), 0, 0, 100, 40);
    // The bar hangs from the row's root and not from WithProgress, so its active flag shows what
    // Refresh decided for the bar alone.
    row->StatusBar = box("Bar")->AddComponent<UIBar>();
    row->collectButton = ts::MakeWith<engine::ui::Button>("Collect", row->NotCompleted.get(), 0, 0, 100, 40);
  }

  // Reads the object's own flag, so an inactive parent doesn't change the answer. The reference
  // must be set.
  static bool On(const engine::Ref<engine::GameObject>& go) { return go->activeSelf(); }

  std::shared_ptr<Live> achievement;
  UIAchievementItem* row = nullptr;
};

TEST_F(AchievementRowTest, AOneStepNextLevelUsesTheSingleTextThenTheBarShowsTheNextObjective) {
  row->Setup(achievement, false, true);
  EXPECT_TRUE(On(row->Single));
  EXPECT_FALSE(On(row->WithProgress));
  // The key comes back as its own text here. The dollar sign stays because the single text is not
  // passed through WithGoal.
  EXPECT_EQ(row->DescSingleText->text(), "Score $ goals_single");
  EXPECT_EQ(row->tfRewardAmount->text(), "10");

  Prefs::SaveInt(Live::StepKey(21), 3);
  // Completed and collected hold level indexes, not counts: 0 in both means the first level is
  // done and paid. The next level is then the second, with objective 5 and a reward of 3.
  Prefs::SaveInt(Live::CompletedKey(21), 0);
  Prefs::SaveInt(Live::CollectedKey(21), 0);
  row->Refresh(false, false);
  EXPECT_TRUE(On(row->WithProgress));
  EXPECT_EQ(row->DescText->text(), "Score 5 goals");
  EXPECT_EQ(row->StatusText->text(), "3/5");
  EXPECT_FLOAT_EQ(row->StatusText->color().a, 1.0f);
  EXPECT_EQ(row->tfRewardAmount->text(), "3");
}

TEST_F(AchievementRowTest, AStepOfZeroIsDrawnAtHalfOpacityAndACollectableLevelShowsTheButton) {
  row->Setup(achievement, false, true);
  EXPECT_FLOAT_EQ(row->StatusText->color().a, 0.5f);
  EXPECT_FALSE(row->collectButton->gameObject()->activeSelf());
  // Completed index 1 against collected index 0 leaves one finished level waiting for its reward,
  // which is what brings up the button.
  Prefs::SaveInt(Live::CompletedKey(21), 1);
  Prefs::SaveInt(Live::CollectedKey(21), 0);
  row->Refresh(false, false);
  EXPECT_TRUE(row->collectButton->gameObject()->activeSelf());
}

TEST_F(AchievementRowTest, EveryRewardCollectedShowsTheFinishedStateWithoutStatus) {
  // Index 2 is the last of the three levels, so nothing remains to collect. The step of 25 is past
  // the final objective of 20, yet no status is drawn.
  Prefs::SaveInt(Live::StepKey(21), 25);
  Prefs::SaveInt(Live::CompletedKey(21), 2);
  Prefs::SaveInt(Live::CollectedKey(21), 2);
  row->Setup(achievement, false, true);
  EXPECT_TRUE(On(row->Completed));
  EXPECT_FALSE(On(row->NotCompleted));
  EXPECT_EQ(row->StatusText->text(), "");
  EXPECT_FALSE(row->StatusBar->gameObject()->activeSelf());
}

TEST_F(AchievementRowTest, TheCupTakesTheNextStagesLookAndTheRewardIconItsCurrency) {
  const engine::Color bronze{0.8f, 0.5f, 0.25f, 1}, silver{0.8f, 0.8f, 0.9f, 1}, gold{1, 0.8f, 0.2f, 1};
  // The sets carry no sprite or effect, so the cup's colour alone tells which one was chosen.
  row->cupIconColorSets = {{nullptr, bronze, {}}, {nullptr, silver, {}}, {nullptr, gold, {}}};
  row->CupIcon = ts::MakeWith<engine::ui::Image>("Cup", row->gameObject(), 0, 0, 40, 40);
  row->RewardIcon = ts::MakeWith<engine::ui::Image>("RewardIcon", row->NotCompleted.get(), 0, 0, 40, 40);
  row->Setup(achievement, false, true);
  // Nothing collected: the first stage; the next reward is 10 coins.
  EXPECT_EQ(row->CupIcon->color(), bronze);
  EXPECT_FLOAT_EQ(row->RewardIcon->rectTransform()->sizeDelta().x, UIAchievementItem::kSoftIconWidth);
  Prefs::SaveInt(Live::CompletedKey(21), 0);
  Prefs::SaveInt(Live::CollectedKey(21), 0);
  row->Refresh(false, false);
  // Level 0 collected: the second stage; the next reward is 3 cash.
  EXPECT_EQ(row->CupIcon->color(), silver);
  EXPECT_FLOAT_EQ(row->RewardIcon->rectTransform()->sizeDelta().x, UIAchievementItem::kHardIconWidth);
}

TEST(AchievementCupSet, TheSetFollowsTheCollectedLevelAndASingleLevelUsesItsOwnStages) {
  struct Case {
    bool withProgress;
    int32_t collected, sets, expected;
  };
  // Besides the plain stages, the cases cover a collected index beyond the last set, a single set
  // shared by both looks, and an empty list.
  for (const Case& c : {Case{true, -1, 4, 0}, Case{true, 1, 4, 2}, Case{true, 5, 4, 3}, Case{false, -1, 4, 0},
                        Case{false, 0, 4, 1}, Case{false, 0, 2, 1}, Case{false, 0, 1, 0}, Case{true, 0, 0, -1}}) {
    SCOPED_TRACE(::testing::Message() << c.withProgress << " " << c.collected << " " << c.sets);
    EXPECT_EQ(UIAchievementItem::CupSetIndex(c.withProgress, c.collected, c.sets), c.expected);
  }
}

// The developer's shortcut fills the step to the next level's objective, from
// wherever the step stands, and the row hides the button whatever the scene says.
TEST_F(AchievementRowTest, TheDeveloperShortcutFillsTheStepToTheNextObjectiveAndStaysHidden) {
  row->btCheat = ts::MakeBox("Cheat", row->gameObject(), 0, 0, 10, 10)->gameObject();
  Prefs::SaveInt(Live::StepKey(21), 2);
  Prefs::SaveInt(Live::CompletedKey(21), 0);
  Prefs::SaveInt(Live::CollectedKey(21), 0);
  row->Setup(achievement, false, true);
  EXPECT_FALSE(On(row->btCheat));
  // The message goes by name through the row's table, so this also checks that the handler is
  // registered. It adds 5 - 2 = 3 to the stored step, and the hidden button doesn't stop it.
  row->gameObject()->SendMessage("Signal_OnCheatClicked");
  EXPECT_EQ(achievement->GetStep(), 5);
}

TEST(AchievementFlyingIcons, CashFliesOneIconPerUnitUpToSixAndCoinsAlwaysSix) {
  struct Case {
    int32_t amount;
    bool cash;
    int32_t icons;
  };
  // The cash cases cover both sides of the limit and the limit itself: 3 stays 3, 6 stays 6, 50 is
  // cut to 6, and 0 sends none. A single coin still sends six.
  for (const Case& c : {Case{50, true, 6}, Case{3, true, 3}, Case{6, true, 6}, Case{0, true, 0}, Case{1, false, 6},
                        Case{500, false, 6}}) {
    EXPECT_EQ(UIAchievementItem::FlyingIcons(c.amount, c.cash), c.icons) << c.amount << " " << c.cash;
  }
}

TEST_F(AchievementRowTest, TheHeaderShowsCollectedOverTotalInItsTwoColours) {
  // HeaderText is called on the menu class directly and uses nothing of the row. The collected
  // count comes first in its own colour, and the slash stays outside both colour tags.
  EXPECT_EQ(UIAchievementsMenu::HeaderText(7, 30), "<color=#FEFE01>7</color> / <color=#FFFFFF>30</color>");
}

}  // namespace achievement_row_test
