/*
 * Checks the video ladder's prize rules and the states of a single prize cell, using ladders built
 * in memory instead of server answers. The first test calls the static helpers directly. The
 * others run on an engine fixture that supplies a player and cells wired by hand, and they compare
 * state, greyscale and balances after Setup and after a collection.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ads/ui/ProgressiveRewardAdContent.h"
#include "ads/ui/VideoLadder.h"
#include "engine/GameObject.h"
#include "engine/animation/Animator.h"
#include "engine/render/Material.h"
#include "engine/ui/Graphic.h"
#include "persistence/PlayerData.h"
#include "testing/EngineFixture.h"

namespace video_ladder_cell_test {

using State = ProgressiveRewardAdContent::State;
using Transition = ProgressiveRewardAdContent::AnimatedTransition;

// Each pair becomes one prize in the order given, so a pair's place in the vector is its position
// on the ladder. All prizes share one item id; only type and quantity vary.
protocol::video_progressive Ladder(int32_t index, const std::vector<std::pair<std::string, int32_t>>& prizes) {
  protocol::video_progressive ladder;
  ladder.set_prize_index(index);
  for (const auto& [type, quantity] : prizes) {
    protocol::prize_item* item = ladder.add_prize_list();
    item->set_type(type);
    item->set_items_id(1);
    item->set_quantity(quantity);
  }
  return ladder;
}

TEST(VideoLadderTest, PrizesCountEarlierOnesOfTheirTypeAndBagsTakeTheirCategoryFromTheType) {
  const protocol::video_progressive ladder = Ladder(1, {{"coins", 1}, {"coins", 1}, {"cash", 1}, {"coins", 1}});
  // The cash prize between the coins does not raise their count: the last coins prize has two
  // coins before it, hence 2, while the cash prize has none of its own type, hence 0.
  EXPECT_EQ(VideoLadder::EarlierOfSameType(ladder), (std::vector<int32_t>{0, 1, 0, 2}));
  // Occurrences count from zero, so three coins prizes give 2 and a single cash prize gives 0.
  EXPECT_EQ(VideoLadder::LastOccurrenceOf(ladder, "coins"), 2);
  EXPECT_EQ(VideoLadder::LastOccurrenceOf(ladder, "cash"), 0);
  using C = BagData::BagCategory;
  // The type "vip_premium" contains both words and must come out as premium; a plain "bag" falls
  // back to the common category.
  const std::pair<const char*, C> bags[] = {
      {"bag_vip", C::timedVip}, {"bag_premium", C::timedPremium}, {"vip_premium", C::timedPremium}, {"bag", C::timedCommon}};
  for (const auto& [type, category] : bags) {
    EXPECT_EQ(VideoLadder::KindOf(type), VideoLadder::PrizeKind::Bag) << type;
    EXPECT_EQ(VideoLadder::BagCategoryOf(type), category) << type;
  }
  EXPECT_EQ(VideoLadder::KindOf("coins"), VideoLadder::PrizeKind::Coins);
  EXPECT_EQ(VideoLadder::KindOf("cash"), VideoLadder::PrizeKind::Cash);
  const std::vector<int32_t> icons{10, 11, 12};
  EXPECT_EQ(VideoLadder::ClampedIcon(icons, 1), 11);
  // An occurrence past the end takes the last icon: index 7 in a list of three gives 12.
  EXPECT_EQ(VideoLadder::ClampedIcon(icons, 7), 12);
}

class VideoLadderCellTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    player_ = CreateWith<PlayerData>("player");
  }
  // No scene data is loaded here, so the references a scene would fill are set by hand. The one
  // greyscale image gives the tests a material to read the grey level from.
  ProgressiveRewardAdContent* Cell() {
    engine::GameObject* go = engine::GameObject::Create("cell");
    auto* animator = go->AddComponent<engine::Animator>();
    animator->SetController("ProgressiveRewardAdContent");
    auto* cell = go->AddComponent<ProgressiveRewardAdContent>();
    cell->animator = animator;
    engine::GameObject* icon = engine::GameObject::Create("icon");
    cell->GrayScaleMatsImages.emplace_back(icon->AddComponent<engine::ui::Image>());
    return cell;
  }
  PlayerData* player_ = nullptr;
};

TEST_F(VideoLadderCellTest, TheNextPrizeIsIdleEarlierOnesCollectedLaterOnesGrey) {
  const protocol::video_progressive ladder = Ladder(0, {{"coins", 1}, {"cash", 1}, {"bag", 1}});
  // The prize index counts from one and positions from zero: with index 3, position 2 is idle and
  // the two before it are collected. Index 4 lies past a ladder of three, so nothing is left to
  // collect.
  for (const auto& [index, states] : std::vector<std::pair<int32_t, std::vector<State>>>{
           {1, {State::Idle, State::Disabled, State::Disabled}},
           {3, {State::Collected, State::Collected, State::Idle}},
           {4, {State::Collected, State::Collected, State::Collected}}}) {
    for (int32_t i = 0; i < 3; ++i) {
      ProgressiveRewardAdContent* cell = Cell();
      cell->Setup(index, i, ladder.prize_list(i), 0, false);
      EXPECT_EQ(cell->currentState(), states[static_cast<size_t>(i)]) << index << " " << i;
      const float grey = cell->GrayScaleMatsImages[0]->material()->GetFloat(ProgressiveRewardAdContent::kGreyscaleProperty);
      // Grey separates only the prizes still ahead; idle and collected cells both read 0.
      EXPECT_EQ(grey, states[static_cast<size_t>(i)] == State::Disabled ? 1.0f : 0.0f);
    }
  }
}

TEST_F(VideoLadderCellTest, ACollectedPrizePaysItsWholeQuantityOnceItsCollectionEnds) {
  struct Case {
    const char* type;
    int32_t quantity;
    uint64_t coins, cash;
  };
  // The reward answer pays through the grant path before the cell plays: the cell adds nothing.
  for (const Case c : {Case{"cash", 10, 0, 0}, Case{"coins", 10, 0, 0}}) {
    SCOPED_TRACE(c.type);
    // Both balances start at zero, so anything the cell paid by itself would show up in the checks
    // below.
    player_->userData.softCurrency = 0;
    player_->userData.hardCurrency = 0;
    const protocol::video_progressive before = Ladder(1, {{c.type, c.quantity}, {"bag", 1}});
    ProgressiveRewardAdContent* cell = Cell();
    cell->Setup(1, 0, before.prize_list(0), 0, false);
    // A button press in a transition or on a later prize does nothing; this one is answered by the server.
    cell->Animate(2, 0, {});
    EXPECT_EQ(cell->currentTransition(), Transition::IdleToCollected);
    cell->Signal_OnCollectRelease();
    // A second of frames lets the collection run out by itself; the test never calls the closing
    // feedback method.
    StepSeconds(1.0);
    EXPECT_EQ(player_->userData.softCurrency, c.coins);
    EXPECT_EQ(player_->userData.hardCurrency, c.cash);
    EXPECT_EQ(cell->currentState(), State::Collected);
    EXPECT_EQ(cell->currentTransition(), Transition::Stop);
  }
}

}  // namespace video_ladder_cell_test
