/*
 * Tests both free shop cells on instances of their templates. The coins cell is checked for the
 * coin count read from a picture's name and for a payment that arrives in the middle of its ready
 * animation. The reward cell is fed ladder records as the server would send them, then set up or
 * stepped frame by frame, and judged by its icon, texts and active objects. The ads object and the
 * icon lists have to exist before a reward cell is set up, since its setup reads both.
 */
#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "ads/ReroraVideoAds.h"
#include "ads/ui/UIShopFreeCoins.h"
#include "ads/ui/UIShopFreeReward.h"
#include "engine/GameObject.h"
#include "engine/Template.h"
#include "engine/Transform.h"
#include "engine/animation/Animation.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "testing/EngineFixture.h"
#include "ui/UIRoot.h"
#include "ui/shell/UIData.h"

namespace shop_free_cells_test {

TEST(ShopFreeCoinsTest, TheCoinPictureSaysHowManyCoinsFly) {
  // The third part counts and 2 is added: "a_b_12_c" gives 12 + 2 = 14, and its fourth part is
  // ignored.
  const std::pair<const char*, int32_t> cases[] = {
      {"icon_coins_3", 5}, {"icon_coins_0", 2}, {"a_b_12_c", 14}, {"icon_coins_7", 9},
  };
  for (const auto& [name, flying] : cases) EXPECT_EQ(UIShopFreeCoins::CoinsToFly(name), flying) << name;
}

class ShopFreeCoinsLogTest : public EngineFixture {};

TEST_F(ShopFreeCoinsLogTest, APictureWithoutACountFliesTwoAndSaysSo) {
  // "icon_coins" has no third part, "x" is no number, "3x" leaves a letter over, and "-1" parses
  // but is negative. They all end at the minimum of 2.
  for (const char* name : {"icon_coins", "icon_coins_x", "icon_coins_3x", "icon_coins_-1", ""}) {
    EXPECT_EQ(UIShopFreeCoins::CoinsToFly(name), 2) << name;
  }
  EXPECT_EQ(log().Count(engine::LogLevel::Warning, "names no coin count"), 5u);
}

TEST_F(ShopFreeCoinsLogTest, CoinsPaidWhileTheCellTurnsReadyLeaveItSoldOut) {
  engine::GameObject* root = engine::Instantiate(*engine::Template::Load("ui/shop/ShopFreeCoins"));
  ASSERT_NE(root, nullptr);
  UIShopFreeCoins* cell = root->GetComponent<UIShopFreeCoins>();
  ASSERT_NE(cell, nullptr);
  // The bonus is not ready in this fixture, so setup takes the sold-out branch that the rest of
  // the test starts from.
  cell->Setup(ProductData{});
  ASSERT_TRUE(cell->soldOutPanel->activeSelf());
  // A request's overlay times out and the cell turns ready; the answer comes during the panel's exit.
  cell->waitingGO->SetActive(true);
  // The overlay is switched on directly, so the timeout still has its initial 5 s; stepping 5.1 s
  // passes it and leaves the exit clip under way.
  StepSeconds(UIShopFreeCoins::timeOutDuration + 0.1);
  ASSERT_TRUE(cell->ReadyAnimationRunning());
  cell->OnFreeCoinsReceived(100);
  // One second is meant to outlast the exit: a ready routine that survived the payment would have
  // hidden the panel and brought the button back by then.
  StepSeconds(1.0);
  EXPECT_TRUE(cell->soldOutPanel->activeSelf());
  EXPECT_FALSE(cell->buttonGo->activeSelf());
  EXPECT_TRUE(cell->collectedText->gameObject()->activeSelf());
}

// Only the name matters to the tests; the 4 by 4 texture just makes the sprite valid.
std::shared_ptr<engine::Sprite> Named(const std::string& name) {
  auto sprite = engine::Sprite::Create(std::make_shared<engine::Texture2D>(4, 4), engine::Rect{0, 0, 4, 4});
  sprite->SetName(name);
  return sprite;
}

// The index is the server's position counted from 1, so for three prizes 1 to 3 are open positions
// and 4 means completed.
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

class ShopFreeRewardTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    ads_ = CreateWith<ReroraVideoAds>("ReroraVideoAds");
    UIData* data = CreateWith<UIData>("UIData");
    // The names carry the list index, so a test can tell from the icon's name which entry the cell
    // picked.
    for (int32_t i = 0; i < 4; ++i) {
      data->softCurrencyIcons.push_back(Named("soft" + std::to_string(i)));
      data->hardCurrencyIcons.push_back(Named("hard" + std::to_string(i)));
    }
    NewCell();
  }
  void NewCell() {
    root_ = engine::Instantiate(*engine::Template::Load("ui/shop/ShopFreeReward"));
    ASSERT_NE(root_, nullptr);
    cell_ = root_->GetComponent<UIShopFreeReward>();
    ASSERT_NE(cell_, nullptr);
  }
  // The default cooldown of 120 s keeps the countdown running; tests of the ended countdown pass
  // 0. The record is taken by value because the cooldown is written into it.
  void Offer(protocol::video_progressive ladder, int32_t cooldown = 120) {
    ladder.set_cooldown(cooldown);
    ads_->VideoAdsConfig().progressivePrizeConfig.OnDataFromSessionStateReceived(&ladder);
  }
  std::string Icon() const {
    auto sprite = cell_->doubleIconImg->sprite();
    return sprite ? sprite->name() : "";
  }
  std::string TextOf(const char* path) const {
    return root_->transform()->Find(path)->gameObject()->GetComponent<engine::ui::Text>()->text();
  }
  bool SoldOut() const { return cell_->soldOutPanel->activeSelf(); }

  ReroraVideoAds* ads_ = nullptr;
  engine::GameObject* root_ = nullptr;
  UIShopFreeReward* cell_ = nullptr;
};

TEST_F(ShopFreeRewardTest, TheShownPrizeTakesTheIconOfTheCountOfItsTypeOverTheWholeLadder) {
  struct Case {
    const char* what;
    protocol::video_progressive ladder;
    const char* icon;
    const char* value;
    bool soldOut;
  };
  // The second of three coins shows "soft2", not "soft1": the icon follows the last coin prize of
  // the ladder, at occurrence 2. The first position is the exception and takes "soft0". A single
  // cash prize has occurrence 0 and takes the icon one further, "hard1".
  const auto coins = [](int32_t index) { return Ladder(index, {{"coins", 10}, {"coins", 20}, {"coins", 30}}); };
  const Case cases[] = {
      {"first of three coins", coins(1), "soft0", "10", false},
      {"second of three coins", coins(2), "soft2", "20", false},
      {"third of three coins", coins(3), "soft2", "30", false},
      {"completed: the first prize of the next ladder", coins(4), "soft0", "10", true},
      {"one cash prize", Ladder(1, {{"cash", 7}}), "hard1", "7", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new cell for each case keeps the panel and button state of the one before from leaking in.
    NewCell();
    Offer(c.ladder);
    cell_->Setup(ProductData{});
    EXPECT_TRUE(cell_->hasData());
    EXPECT_EQ(Icon(), c.icon);
    EXPECT_EQ(TextOf("Value"), c.value);
    EXPECT_EQ(SoldOut(), c.soldOut);
    EXPECT_EQ(cell_->buttonGo->activeSelf(), !c.soldOut);
    EXPECT_TRUE(cell_->doubleIconGO->activeSelf());
    EXPECT_FALSE(cell_->singleIconGO->activeSelf());
    if (c.soldOut) { EXPECT_EQ(TextOf("SoldOut/ComebackIn"), "freecash_collect_in"); }
  }
}

TEST_F(ShopFreeRewardTest, WithoutALadderTheCellSaysItIsNotAvailable) {
  // A missing record and a record with an empty prize list must look the same to the player.
  for (const bool record : {false, true}) {
    SCOPED_TRACE(record ? "an empty prize list" : "no record");
    if (record) {
      Offer(Ladder(1, {}));
    } else {
      ads_->VideoAdsConfig().progressivePrizeConfig.OnDataFromSessionStateReceived(nullptr);
    }
    cell_->Setup(ProductData{});
    EXPECT_FALSE(cell_->hasData());
    EXPECT_TRUE(SoldOut());
    EXPECT_EQ(TextOf("SoldOut/ComebackIn"), "not_available");
    EXPECT_EQ(TextOf("SoldOut/Timer"), "return_later");
  }
}

TEST_F(ShopFreeRewardTest, AServerPositionBeforeTheFirstPrizeShowsTheFirst) {
  // Position 0 would become index -1; the cell clamps it to 0 and shows the 10 coins.
  Offer(Ladder(0, {{"coins", 10}, {"cash", 3}}));
  cell_->Setup(ProductData{});
  EXPECT_EQ(TextOf("Value"), "10");
}

TEST_F(ShopFreeRewardTest, TheEndedCountdownLetsTheSoldOutPanelLeaveOnce) {
  // Position 4 of three prizes is completed and the cooldown is 0, so the first update already
  // starts the exit.
  Offer(Ladder(4, {{"coins", 10}, {"coins", 20}, {"coins", 30}}), 0);
  cell_->Setup(ProductData{});
  ASSERT_TRUE(SoldOut());
  // The exit clip plays through once: restarted on every frame, it would
  // never get past its first frame.
  const engine::AnimationState* exit = cell_->soldOutPanelAnim->GetState(cell_->exitAnimClip);
  ASSERT_NE(exit, nullptr);
  float furthest = 0.0f;
  bool left = false;
  for (int32_t frame = 0; frame < 60 && !left; ++frame) {
    Step();
    furthest = std::max(furthest, exit->time);
    left = !SoldOut();
  }
  EXPECT_TRUE(left);
  // The furthest clip time tells a clip that played on from one that was restarted and stayed near
  // 0.
  EXPECT_GT(furthest, 0.25f);
}

TEST_F(ShopFreeRewardTest, ALadderResetDuringThePanelsExitLeavesTheCellReadyOnTheNewLadder) {
  Offer(Ladder(3, {{"coins", 10}, {"coins", 20}}), 0);
  cell_->Setup(ProductData{});
  ASSERT_TRUE(SoldOut());
  // One step starts the exit without finishing it, so that the new ladder arrives in between.
  Step();
  ASSERT_TRUE(SoldOut());
  // The server's reset answer lands while the panel's exit plays.
  Offer(Ladder(1, {{"cash", 5}, {"coins", 10}}), 3600);
  for (int32_t frame = 0; frame < 60 && SoldOut(); ++frame) Step();
  ASSERT_FALSE(SoldOut());
  EXPECT_TRUE(cell_->buttonGo->activeSelf());
  EXPECT_FALSE(cell_->collectedText->gameObject()->activeSelf());
  EXPECT_EQ(TextOf("Value"), "5");
}

TEST_F(ShopFreeRewardTest, AZeroCountdownWaitsFourTimesThenLetsTheLadderReset) {
  // Position 2 of 3 is not completed, so no panel is up and the zero cooldown leads to the waiting
  // overlay instead.
  Offer(Ladder(2, {{"coins", 10}, {"coins", 20}, {"coins", 30}}), 0);
  cell_->Setup(ProductData{});
  // The flag is lowered first, so that the cell raising it can be observed and ends the loop.
  ads_->SetCanResetCooldownForProgressiveVideoAds(false);
  int32_t waits = 0;
  bool wasWaiting = false;
  for (int32_t frame = 0; frame < 400 && !ads_->CanResetCooldownForProgressiveVideoAds(); ++frame) {
    Step();
    const bool waiting = cell_->waitingGO->activeSelf();
    // Only the change from hidden to shown counts, so an overlay that stays up for many frames is
    // one wait.
    waits += waiting && !wasWaiting ? 1 : 0;
    wasWaiting = waiting;
  }
  EXPECT_TRUE(ads_->CanResetCooldownForProgressiveVideoAds());
  EXPECT_EQ(waits, 4);
  EXPECT_EQ(cell_->count(), 0);
}

TEST_F(ShopFreeRewardTest, ACellDisabledInTheMiddleOfACollectionGivesTheInputBack) {
  Offer(Ladder(1, {{"coins", 10}, {"coins", 20}}));
  cell_->Setup(ProductData{});
  // A coin prize is used because a bag would open its page and never start the collection routine
  // that holds the input.
  cell_->OnRewardReceived();
  ASSERT_TRUE(cell_->CollectRunning());
  EXPECT_FALSE(UIRoot::InputsEnabled());
  // Disabling the object must clean up at once, as the stopped routine no longer reaches its own
  // release.
  root_->SetActive(false);
  EXPECT_TRUE(UIRoot::InputsEnabled());
  EXPECT_FALSE(cell_->CollectRunning());
}

}  // namespace shop_free_cells_test
