// The main page's season button by its table: the claim badge, the bar and
// the ended warning by state, claimable prizes and completion, and the bar's
// texts and fill.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Template.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITestSupport.h"
#include "seasonpass/CorvellSeasonPassManager.h"
#include "events/SeasonBundleData.h"
#include "seasonpass/UISeasonBar.h"
#include "seasonpass/UISeasonBarSwitcher.h"
#include "seasonpass/UISeasonMainButton.h"
#include "testing/EngineFixture.h"
#include "ui/shell/UIManager.h"

namespace {

using SM = RYSeasonPass::SeasonManager;

// Builds a ten-rank season with its art and puts the real button template on a canvas. The tests
// then push server statuses through the manager and read which parts of the button are active.
class SeasonMainButtonTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    season = CreateWith<CorvellSeasonPassManager>("Season");
    auto data = std::make_shared<RYSeasonPass::SeasonConfigData>();
    data->ID = "s1";
    data->Package = "season_s1";
    // Row points are cumulative: row 0 ends at 100, row 6 at 700 and row 9, the maximum, at 1000.
    // Each row has one free and one premium prize.
    for (int32_t rank = 0; rank < 10; ++rank) {
      RYSeasonPass::SeasonProgressionConfigData row;
      row.rank = rank;
      row.points = 100 * (rank + 1);
      row.freePrizeId = 8000;
      row.premiumPrizeId = 8001;
      row.isMaxRank = rank == 9;
      data->progression.Add(rank, row);
    }
    season->configurationHolder->seasonConfigurationData.emplace();
    season->configurationHolder->seasonConfigurationData->Add("s1", data);
    auto art = std::make_shared<CorvellSeasonBundleData>();
    art->localizationIds.push_back({"battle_pass_title", "battle_pass_title_s1"});
    // The art is in the holder before the button exists, so Setup finds a bundle at once.
    // Otherwise the root would stay hidden until a load callback.
    season->bundleHolder->OnBundleLoaded("season_s1", "s1", art);
    canvas = engine::ui::testsupport::MakeCanvas(1080, 1920);
    button = engine::Instantiate(engine::Template::Load("ui/season/SeasonMainButton"), canvas.go)
                 ->GetComponent<UISeasonMainButton>();
    ASSERT_NE(button, nullptr);
  }

  // Goes through the manager's own status entry point, so the button is updated by its
  // subscription and not by a direct call to Setup. The points decide how many ranks count as
  // reached.
  void Apply(SM::SeasonState state, int32_t points, bool premium, std::vector<SM::ClaimedPrize> claimed = {}) {
    SM::SeasonStatusServerData status;
    status.ID = "s1";
    status.state = state;
    status.points = points;
    status.secsToEnd = 3600;
    status.secsToStart = 600;
    status.isPremiumUser = premium;
    status.claimedPrizes = std::move(claimed);
    season->OnSeasonStatusReceived(status, true);
  }

  // Looks at the object's own flag, so a part counts as shown even if a parent is hidden.
  static bool Shown(const engine::Ref<engine::GameObject>& go) { return go && go->activeSelf(); }
  const UISeasonBar& Bar() const { return *button->barSwitcher->seasonBar; }

  CorvellSeasonPassManager* season = nullptr;
  engine::ui::testsupport::TestCanvas canvas;
  UISeasonMainButton* button = nullptr;
};

TEST_F(SeasonMainButtonTest, TheBadgeTheBarAndTheWarningFollowTheTable) {
  // Every reached rank claimed but those listed.
  auto allClaimedBelow = [](int32_t rank) {
    std::vector<SM::ClaimedPrize> claimed;
    // For rank 2 this gives four entries, the free and premium prizes of ranks 0 and 1. That is
    // everything 250 points unlock for a premium player, so nothing is left to claim.
    for (int32_t r = 0; r < rank; ++r) {
      claimed.push_back({r, SM::PrizeType::FREE});
      claimed.push_back({r, SM::PrizeType::PREMIUM1});
    }
    return claimed;
  };
  struct Case {
    const char* what;
    SM::SeasonState state;
    int32_t points;
    std::vector<SM::ClaimedPrize> claimed;
    bool claim, bar, ended;
  };
  // Starts from all 20 prizes of the ten ranks and drops the last entry, the premium prize of rank
  // 9. With 1200 points the season is complete and one prize waits.
  std::vector<SM::ClaimedPrize> oneLeft = allClaimedBelow(10);
  oneLeft.pop_back();
  // In the first case 250 points reach ranks 0 and 1, which hold four prizes; one is claimed, so
  // three remain.
  const Case cases[] = {
      {"active, 3 claimable", SM::SeasonState::ACTIVE, 250, {{0, SM::PrizeType::FREE}}, true, false, false},
      {"active, nothing claimable", SM::SeasonState::ACTIVE, 250, allClaimedBelow(2), false, true, false},
      {"extended, nothing claimable", SM::SeasonState::EXTENDED, 250, allClaimedBelow(2), false, false, true},
      {"active and completed, one claimable", SM::SeasonState::ACTIVE, 1200, oneLeft, true, false, false},
  };
  // The cases share one button, so each also checks that the parts left on by the case before are
  // switched off.
  for (const Case& c : cases) {
    Apply(c.state, c.points, true, c.claimed);
    EXPECT_TRUE(Shown(button->rootGo)) << c.what;
    EXPECT_EQ(Shown(button->claimGO), c.claim) << c.what;
    EXPECT_EQ(Shown(button->barGO), c.bar) << c.what;
    EXPECT_EQ(Shown(button->endedGO), c.ended) << c.what;
    EXPECT_FALSE(Shown(button->comingSoonGO)) << c.what;
  }
}

TEST_F(SeasonMainButtonTest, ComingSoonShowsItsCountdownAndAPressDoesNothing) {
  Apply(SM::SeasonState::COMINGSOON, 0, false);
  EXPECT_TRUE(Shown(button->comingSoonGO));
  EXPECT_FALSE(Shown(button->claimGO));
  // The press is dropped by the state check, since the season is neither active nor extended.
  button->Signal_OnButtonRelease();
  EXPECT_NE(UIManager::ActivePageName(), "UISeasonMenu");
  // The season goes: the button leaves.
  Apply(SM::SeasonState::INACTIVE, 0, false);
  EXPECT_FALSE(Shown(button->rootGo));
}

TEST_F(SeasonMainButtonTest, TheBarShowsTheRankAndTheStepThenTheCompletedText) {
  // 740 points pass the 700 of row 6 and stand 40 into the 100 points that lead to 800, hence a
  // fill of 0.4.
  Apply(SM::SeasonState::ACTIVE, 740, false);  // rank 7, 40 of 100
  EXPECT_EQ(Bar().barTextRank->text(), "7");
  EXPECT_EQ(Bar().barTextPercentage->text(), "40/100");
  EXPECT_FLOAT_EQ(Bar().Fill(), 0.4f);
  // At 1000 points there is no row 10, so the rank stays at 9 and the step text gives way to the
  // completed text.
  Apply(SM::SeasonState::ACTIVE, 1000, false);  // the last rank completed
  EXPECT_EQ(Bar().barTextRank->text(), "9");
  EXPECT_EQ(Bar().barTextPercentage->text(), "battle_pass_progress_completed");
  EXPECT_FLOAT_EQ(Bar().Fill(), 1.0f);
}

}  // namespace
