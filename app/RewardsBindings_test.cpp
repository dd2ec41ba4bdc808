// The reward page's medal calls as the client binds them: each reaches the
// handler of the reward elements' multiplayer or single-player area.

#include <gtest/gtest.h>

#include "app/RewardsBindings.h"
#include "career/core/CareerManager.h"
#include "engine/Template.h"
#include "match_ui/UIRewardPage.h"
#include "rewards/medals/MedalAnimationHandler.h"
#include "rewards/page/UIRewardElements.h"
#include "testing/EngineFixture.h"

namespace {

using State = MedalAnimationHandler::AnimationState;

// Binds the real hooks, then builds a page whose two areas each hold their own medal handler, so a
// test can tell which one a call reached.
class RewardsBindingsTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    freekick::app::UnwiredList waiting;
    // The hooks are static and receive the page as an argument, so they can be bound before a page
    // exists.
    freekick::app::BindRewards(waiting);
    page_ = CreateWith<UIRewardPage>("RewardPage");
    elements_ = CreateWith<UIRewardElements>("RewardElements");
    for (const char* area : {"Multiplayer", "Singleplayer"}) {
      engine::GameObject* go = CreateObject(area, elements_->gameObject());
      // Both areas get a separate instance of the same template; one shared handler could not show
      // a call going to the wrong area.
      engine::GameObject* medals = engine::Instantiate(engine::Template::Load("ui/widgets/RewardMedals"), go);
      // A fatal failure in SetUp keeps the test body from running, so the tests can use both
      // handlers without checking them.
      ASSERT_NE(medals, nullptr);
      (std::string(area) == "Multiplayer" ? elements_->multiplayerGo : elements_->singleplayerGo) = go;
      (std::string(area) == "Multiplayer" ? multi_ : single_) = medals->GetComponent<MedalAnimationHandler>();
    }
    page_->rewardElements = elements_;
    elements_->gameObject()->SetActive(true);  // the page shows them while it is open
  }
  void TearDown() override {
    // The hooks are static and would outlast this fixture, so they are emptied before the next
    // test.
    UIRewardPage::hooks() = {};
    EngineFixture::TearDown();
  }
  UIRewardPage* page_ = nullptr;
  UIRewardElements* elements_ = nullptr;
  MedalAnimationHandler* multi_ = nullptr;
  MedalAnimationHandler* single_ = nullptr;
};

TEST_F(RewardsBindingsTest, EachMedalCallReachesItsAreasHandler) {
  ASSERT_TRUE(UIRewardPage::hooks().playMultiplayerMedals);
  UIRewardPage::hooks().playMultiplayerMedals(*page_, 1, 2, 1.0f);
  EXPECT_EQ(multi_->State(), State::PlayingMedalsAnimation);
  EXPECT_EQ(multi_->OldMedals(), 1);
  // The second number is the total and not an addition: 1 old medal and 2 passed in give a total
  // of 2, not 3.
  EXPECT_EQ(multi_->TotalMedals(), 2);
  // The single-player handler is untouched so far, which shows that the first call stayed in its
  // own area.
  EXPECT_EQ(single_->State(), State::NotInitialized);

  UIRewardPage::hooks().playSingleplayerMedals(*page_, 0, 3);
  EXPECT_EQ(single_->State(), State::PlayingBackgroundAnimation);
  EXPECT_TRUE(single_->autoPlay);
  // The extra 0.05 s carries the clock past the end of the background animation, so the check does
  // not sit on the boundary.
  StepSeconds(single_->BackgroundAnimationDuration + 0.05);
  EXPECT_EQ(single_->State(), State::PlayingMedalsAnimation);  // plays on by itself

  UIRewardPage::hooks().stopMedals(*page_);
  EXPECT_EQ(multi_->State(), State::Done);
  EXPECT_EQ(single_->State(), State::Done);
  EXPECT_FALSE(single_->MedalBackground->activeSelf());
}

TEST_F(RewardsBindingsTest, APageWithoutRewardElementsPlaysNothing) {
  // Both handlers still exist in the scene; the page has merely lost its link to them, so the
  // hooks find none.
  page_->rewardElements.Reset();
  UIRewardPage::hooks().playMultiplayerMedals(*page_, 0, 3, 1.0f);
  UIRewardPage::hooks().playSingleplayerMedals(*page_, 0, 3);
  UIRewardPage::hooks().stopMedals(*page_);
  // A stop that reached a handler would leave it Done, as the test above shows, so NotInitialized
  // proves that none of the three calls got through.
  EXPECT_EQ(multi_->State(), State::NotInitialized);
  EXPECT_EQ(single_->State(), State::NotInitialized);
}

}  // namespace
