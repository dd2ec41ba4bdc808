// The stats outside the stat cards: the matchmaking comparison (margins,
// fallback ball, server levels cut to the row), the hub's tick widget and the
// single stat panel's texts.

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include <gtest/gtest.h>

#include "config/records/BallJsonData.h"
#include "config/records/OtherProductData.h"
#include "config/records/SkillData.h"
#include "core/TaskExecutorScript.h"
#include "customization/BallsManager.h"
#include "customization/SkillsManager.h"
#include "customization/balls/PlayerStatsIndicatorUI.h"
#include "customization/panels/UIInfoSingleStatPanel.h"
#include "customization/panels/UIStatsCompare.h"
#include "engine/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "persistence/LocalizationManager.h"
#include "protocol/match.pb.h"
#include "testing/EngineFixture.h"

namespace stats_views_test {

using Rerora::SkillTypes;

// These are handed to the comparison in Compare(), but the hub widget test sets no colours and
// still checks against them. The yellow, the green and the clear off colour must therefore also
// equal the widget's own.
const engine::Color kOn{1, 0.92156863f, 0.015686275f, 1};
const engine::Color kShare{0, 1, 0, 1};
const engine::Color kOff{0, 0, 0, 0};

// The seven numbers are the card counts per level that the single panel test counts against.
// QuantityId is kept apart from the id (9003 gets 9503), so the two numbers can't be confused
// unnoticed.
std::shared_ptr<Rerora::Skill> Stat(int32_t id, SkillTypes type) {
  auto product = std::make_shared<OtherProductData>();
  product->priceList = {200, 400, 800, 900, 1000, 1100};
  product->currencyList = {"coins", "coins", "coins", "coins", "coins", "coins"};
  auto data = std::make_shared<Rerora::SkillData>(id, type, "1,4,8,12,16,20,24", "icon", "stat_title", "stat_desc",
                                                  engine::Color{0.2f, 0.4f, 0.6f, 1}, product);
  data->QuantityId = id + 500;
  return std::make_shared<Rerora::Skill>(data, 0, 1);
}

// The stat lists are read by level, first entry for level 1. Tests pass two entries each, fewer
// than the three level values, and the level 77 case leans on the list being short.
std::shared_ptr<BallJsonData> Ball(int32_t id, std::vector<int32_t> power, std::vector<int32_t> accuracy,
                                   std::vector<int32_t> curve) {
  auto ball = std::make_shared<BallJsonData>();
  ball->id = id;
  ball->QuantityId = id + 1000;
  ball->levelValueList = {1, 5, 10};
  ball->PowerLevelString = std::move(power);
  ball->AccuracyLevelString = std::move(accuracy);
  ball->CurveLevelString = std::move(curve);
  return ball;
}

// The ball id is written when it isn't 0, so a plain stat record leaves the field unset, as
// opposed to set to 0.
protocol::stat Record(protocol::stat::st kind, uint32_t level, uint32_t ball = 0) {
  protocol::stat s;
  s.set_t(kind);
  s.set_l(level);
  if (ball != 0) s.set_bid(ball);
  return s;
}

// Every test starts with the four skills known and ball 5000 equipped. Tests then set skill levels
// with Levels() before they call Setup or switch the widget on, as the views are checked right
// after that step.
class StatsViewsTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    Rerora::SkillsManager::Hooks::Reset();
    BallsManager::Hooks::Reset();
    skills().Initialize({Stat(9001, SkillTypes::POWER), Stat(9002, SkillTypes::ACCURACY), Stat(9003, SkillTypes::CURVE),
                         Stat(9004, SkillTypes::GLOVES)});
    balls_ = CreateWith<BallsManager>("balls");
    // The player's ball: power 1, accuracy 2, curve 1 at level 1.
    balls_->initialize({{5000, Ball(5000, {1, 2}, {2, 3}, {1, 1})}, {5001, Ball(5001, {3, 4}, {2, 5}, {1, 2})}});
    // The ball gets its level before it is equipped. The expected player totals all add this
    // ball's shares, so a refused update ends the setup here and doesn't surface as wrong colours
    // later.
    ASSERT_TRUE(balls_->UpdateBallQuantity(5000, 1, 1));
    balls_->onEquipBall(5000);
  }
  void TearDown() override {
    Rerora::SkillsManager::Hooks::Reset();
    EngineFixture::TearDown();
  }
  static Rerora::SkillsManager& skills() { return Rerora::SkillsManager::Instance(); }
  // The middle argument is the card count, left at 0 because these views are checked by level
  // alone. The single panel test passes a real count there.
  void Levels(int32_t power, int32_t accuracy, int32_t curve, int32_t gloves) {
    skills().UpdateSkillQuantity(9001, 0, power);
    skills().UpdateSkillQuantity(9002, 0, accuracy);
    skills().UpdateSkillQuantity(9003, 0, curve);
    skills().UpdateSkillQuantity(9004, 0, gloves);
  }

  // Ten ticks a side and the two margin texts.
  void Row(engine::GameObject* parent, UIStatsCompare::UIStatCompare& row) {
    // Ten matches the length of the list Expected() builds. With another number the colour lists
    // would differ in size and each comparison would fail.
    for (int32_t i = 0; i < 10; ++i) {
      row.playerStats.emplace_back(CreateObject("p", parent)->AddComponent<engine::ui::Image>());
      row.opponentStats.emplace_back(CreateObject("o", parent)->AddComponent<engine::ui::Image>());
    }
    row.playerScoreText = CreateObject("ps", parent)->AddComponent<engine::ui::Text>();
    row.opponentScoreText = CreateObject("os", parent)->AddComponent<engine::ui::Text>();
  }
  // The colours and all four rows are in place before a test calls Setup. The gloves row's ticks
  // hang on the parent and not on statGkGo, so hiding that object doesn't touch them.
  UIStatsCompare* Compare() {
    engine::GameObject* go = CreateObject("Stats");
    auto* compare = go->AddComponent<UIStatsCompare>();
    compare->activeColor = kOn;
    compare->highlightColor = kShare;
    compare->disabledColor = kOff;
    for (auto* row : {&compare->statPower, &compare->statAccuracy, &compare->statCurve, &compare->statGk}) Row(go, *row);
    compare->statGkGo = CreateObject("Gloves", go);
    return compare;
  }
  static std::vector<engine::Color> Colours(const std::vector<engine::Ref<engine::ui::Image>>& ticks) {
    std::vector<engine::Color> out;
    for (const auto& t : ticks) out.push_back(t->color());
    return out;
  }
  // Expected(3, 2, false) gives three yellow, two green and five off. Reversed, the five off ticks
  // come first, because the player's row fills from the end of its list. A sum over ten is cut:
  // Expected(10, 1, false) is ten yellow and no green.
  static std::vector<engine::Color> Expected(int32_t on, int32_t share, bool reversed) {
    std::vector<engine::Color> out;
    for (int32_t j = 0; j < 10; ++j) out.push_back(j < on ? kOn : j < on + share ? kShare : kOff);
    if (reversed) std::reverse(out.begin(), out.end());
    return out;
  }
  // An inactive object reads as "hidden" whatever its text holds, so a margin left from an earlier
  // Setup can't pass for a shown one. activeSelf leaves the parents' state out of it.
  static std::string Margin(const engine::Ref<engine::ui::Text>& text) {
    return text->gameObject()->activeSelf() ? text->text() : "hidden";
  }

  BallsManager* balls_ = nullptr;
};

// The records are given in an order unlike that of the rows (ball, accuracy, power, curve), so the
// test also holds Setup to finding each one by its kind and not by its place.
TEST_F(StatsViewsTest, TheLeadingSideShowsItsMarginAndEqualTotalsHideBoth) {
  Levels(1, 3, 2, 4);
  UIStatsCompare* compare = Compare();
  // Opponent's ball 5001 at level 1: power share 3, accuracy 2, curve 1.
  compare->Setup({Record(protocol::stat::Bb, 1, 5001), Record(protocol::stat::Sa, 2), Record(protocol::stat::Sp, 4),
                  Record(protocol::stat::Sc, 2)});
  // Accuracy: 3 + 2 against 2 + 2.
  EXPECT_EQ(Margin(compare->statAccuracy.playerScoreText), "+1");
  // The side behind gets no "-1": its text is switched off.
  EXPECT_EQ(Margin(compare->statAccuracy.opponentScoreText), "hidden");
  // Power: 1 + 1 against 4 + 3.
  EXPECT_EQ(Margin(compare->statPower.playerScoreText), "hidden");
  // The totals are 2 and 7, and the difference goes to the opponent's text.
  EXPECT_EQ(Margin(compare->statPower.opponentScoreText), "+5");
  // Curve: 2 + 1 against 2 + 1.
  EXPECT_EQ(Margin(compare->statCurve.playerScoreText), "hidden");
  EXPECT_EQ(Margin(compare->statCurve.opponentScoreText), "hidden");
  // Level 3 and the ball's 2 leave five ticks off. They stand first here, since the player's side
  // is mirrored.
  EXPECT_EQ(Colours(compare->statAccuracy.playerStats), Expected(3, 2, true));
  EXPECT_EQ(Colours(compare->statAccuracy.opponentStats), Expected(2, 2, false));
  // Not a penalty-kick game: the gloves row hides, its ticks are coloured all the same.
  EXPECT_FALSE(compare->statGkGo->activeSelf());
  // Gloves take nothing from the ball, so level 4 gives four yellow ticks and no green one.
  EXPECT_EQ(Colours(compare->statGk.playerStats), Expected(4, 0, true));
}

TEST_F(StatsViewsTest, ServerLevelsAreCutToTheRowAndAnUnknownBallFallsBackToTheCommonOne) {
  Levels(1, 1, 1, 1);
  UIStatsCompare* compare = Compare();
  // No ball record: ball 6000 (unknown, so 5000) at index 0; a level of 4e9 is cut to the row's ten ticks.
  compare->Setup({Record(protocol::stat::Sp, 4000000000u), Record(protocol::stat::Sc, 0), Record(protocol::stat::Sg, 7)});
  // The level is cut to ten before it fills the row, which leaves no room for the ball's share of
  // 1.
  EXPECT_EQ(Colours(compare->statPower.opponentStats), Expected(10, 1, false));
  // The margin still counts the share that found no tick: 10 + 1 against 1 + 1 makes 9. Had the
  // level not been cut first, the text would hold a number in the billions.
  EXPECT_EQ(Margin(compare->statPower.opponentScoreText), "+9");
  // Level 0 is valid and leaves just the ball's one green tick. The player leads 1 + 1 to 0 + 1.
  EXPECT_EQ(Colours(compare->statCurve.opponentStats), Expected(0, 1, false));
  EXPECT_EQ(Margin(compare->statCurve.playerScoreText), "+1");
  // Gloves outside a penalty-kick game: ticks coloured, margin not computed.
  EXPECT_EQ(Colours(compare->statGk.opponentStats), Expected(7, 0, false));
  // Read from the text itself and not through Margin(), because the point is that nothing was
  // written, whether or not the object is active.
  EXPECT_EQ(compare->statGk.opponentScoreText->text(), "");
  // A ball level far past its table takes the table's last entry.
  compare->Setup({Record(protocol::stat::Bb, 77, 5001), Record(protocol::stat::Sa, 1)});
  // Level 77 lies far beyond the two accuracy entries {2, 5}, so the share is 5. The same widget
  // is set up a second time, so this also shows that old ticks are repainted.
  EXPECT_EQ(Colours(compare->statAccuracy.opponentStats), Expected(1, 5, false));
}

TEST_F(StatsViewsTest, TheHubWidgetDrawsTheLevelInYellowThenTheBallsShareInGreen) {
  Levels(2, 4, 1, 3);
  ASSERT_TRUE(balls_->UpdateBallQuantity(5001, 2, 5));
  // Equipping comes after the ball's level is set and before the widget is switched on, because
  // the widget draws what is equipped at that moment.
  balls_->onEquipBall(5001);  // power 4, accuracy 5, curve 2
  engine::GameObject* go = CreateObject("StatsIndicator");
  // The object stays inactive while the component is added and its rows are built. Switching it on
  // further down is what makes it draw, and by then all four rows are assigned.
  go->SetActive(false);
  auto* widget = go->AddComponent<PlayerStatsIndicatorUI>();
  auto row = [&](const char* name) {
    engine::GameObject* r = CreateObject(name, go);
    CreateObject("name", r)->AddComponent<engine::ui::Text>();
    engine::GameObject* ticks = CreateObject("stat_tick_active", r);
    for (int32_t i = 0; i < 10; ++i) CreateObject("t", ticks)->AddComponent<engine::ui::Image>();
    CreateObject("spacer", ticks);  // no image: not a tick
    return r->transform();
  };
  widget->power = row("power");
  widget->accuracy = row("accuracy");
  widget->curve = row("curve");
  widget->goalkeep = row("goalkeep");
  go->SetActive(true);
  // Children without an image are passed over, so the spacer adds no eleventh colour and the list
  // can be compared with Expected().
  auto colours = [](engine::Transform* r) {
    std::vector<engine::Color> out;
    engine::Transform* ticks = r->Find("stat_tick_active");
    for (int32_t i = 0; i < ticks->childCount(); ++i)
      if (auto* image = ticks->GetChild(i)->GetComponent<engine::ui::Image>()) out.push_back(image->color());
    return out;
  };
  // Level 4 and the ball's 5 fill nine of ten ticks. This row runs from the first child on,
  // without the mirroring of the comparison's player side.
  EXPECT_EQ(colours(widget->accuracy.get()), Expected(4, 5, false));
  EXPECT_EQ(colours(widget->power.get()), Expected(2, 4, false));
  EXPECT_EQ(colours(widget->goalkeep.get()), Expected(3, 0, false));
  // Child 3 is the last of the four yellow ticks of the accuracy row.
  EXPECT_EQ(widget->GetLastFreeItem(widget->accuracy.get(), 1)->gameObject(),
            widget->accuracy->Find("stat_tick_active")->GetChild(3)->gameObject());
}

// Adds loaded texts to the skills and balls, since the panel's lines are looked up by key and
// filled with numbers.
class SingleStatPanelTest : public StatsViewsTest {
 protected:
  void SetUp() override {
    StatsViewsTest::SetUp();
    CreateWith<TaskExecutorScript>("TaskExecutorScript");
    LocalizationManager::hooks().deviceLocale = [] { return std::string("en"); };
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before the LocalizationManager below looks for it. Each "$" is a place for a number, and the
    // plural line has two of them.
    std::ofstream(std::filesystem::path(persistentPath()) / "en_text.json", std::ios::binary) << R"json({
      "stat_title": "Curve", "current_level": "Level $", "current_level_max": "Top level $",
      "stat_levelup_description": "$ cards to go ($)", "stat_levelup_description_single": "One card to go",
      "stats_levelup_description_curve": "Curve up!"})json";
    auto* texts = CreateWith<LocalizationManager>("LocalizationManager");
    // The texts arrive some frames later, so the loop steps the engine until there are some. After
    // 3000 rounds of at least a millisecond each it gives up, and the assertion below reports it.
    for (int i = 0; i < 3000 && texts->TextCount() == 0; ++i) {
      Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_GT(texts->TextCount(), 0u);
  }
  void TearDown() override {
    // The locale hook is dropped so that it can't reach into the next test.
    LocalizationManager::hooks() = {};
    StatsViewsTest::TearDown();
  }
};

// One panel goes through all three cases, so each Setup must replace the line of the one before. 5
// cards miss 3 of 8, 7 miss one and take the singular line without a number, and 9 are enough and
// take the curve's own line.
TEST_F(SingleStatPanelTest, TheNextLevelTextFollowsTheMissingCards) {
  engine::GameObject* go = CreateObject("Panel");
  auto* panel = go->AddComponent<UIInfoSingleStatPanel>();
  panel->tfTitle = CreateObject("t", go)->AddComponent<engine::ui::Text>();
  panel->tfLevel = CreateObject("l", go)->AddComponent<engine::ui::Text>();
  panel->tfLevelUpDescr = CreateObject("u", go)->AddComponent<engine::ui::Text>();
  panel->bgTitle = CreateObject("b", go)->AddComponent<engine::ui::Image>();
  struct Case {
    int32_t quantity, level;
    const char* levelText;
    const char* next;
  };
  // Cards per level 1,4,8,...: at level 2 the next level comes at 8 cards.
  for (const Case& c : {Case{5, 2, "Level 2", "3 cards to go (3)"}, Case{7, 2, "Level 2", "One card to go"},
                        Case{9, 2, "Level 2", "Curve up!"}}) {
    skills().UpdateSkillQuantity(9003, c.quantity, c.level);
    panel->Setup(static_cast<int32_t>(SkillTypes::CURVE));
    EXPECT_EQ(panel->tfTitle->text(), "Curve");
    EXPECT_EQ(panel->tfLevel->text(), c.levelText) << c.quantity;
    EXPECT_EQ(panel->tfLevelUpDescr->text(), c.next) << c.quantity;
    EXPECT_TRUE(panel->tfLevelUpDescr->gameObject()->activeSelf());
  }
  // The title's background takes the skill's own colour, the one given in Stat().
  EXPECT_EQ(panel->bgTitle->color(), (engine::Color{0.2f, 0.4f, 0.6f, 1}));
}

}  // namespace stats_views_test
