// The bag a match won, through the client's own start-up: the reward
// sequence reveals it and flies it into the lobby footer's home button,
// which the reward step learns of only through the composition root.

#include <gtest/gtest.h>

#include "app/HeadlessPlayer.h"
#include "app/RewardJourneySupport.h"
#include "core/behaviourtree/BehaviourTree.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"
#include "lobby/FooterBar.h"
#include "lobby/FooterManager.h"
#include "rewards/TimedBagManager.h"
#include "rewards/UIRewardPage.h"
#include "rewards/steps/ShowBag.h"
#include "ui/shell/UIManager.h"

namespace bag_flight_journey {

using freekick::app::HeadlessPlayer;
using freekick::app::journey::kMatchFrames;
using freekick::app::journey::ShownRewardPage;
using protocol::req;

constexpr uint32_t kWonBag = 3100;

class BagFlightJourneyTest : public freekick::app::journey::RewardJourneyFixture {
 protected:
  BagFlightJourneyTest() : RewardJourneyFixture("bag-flight") {}
  void SetUp() override {
    RewardJourneyFixture::SetUp();
    // The shared answers get the first look at each request. What they decline goes unanswered
    // here, except CreateSession, which gets the session state built for this test.
    peer_->SetResponder([this](const req& request, std::vector<req>& replies) {
      if (answers_.Answer(request, replies)) {
        // The shared answers may accept a request without replying, so the emptiness check must
        // come before back(). Only a match reward in last place is changed: bag 3100 is put in its
        // slot before the reply leaves.
        if (!replies.empty() && replies.back().type() == req::BotMatchReward)
          freekick::app::journey::PutWonBagInSlot(replies.back(), kWonBag);
        return;
      }
      if (request.type() != req::CreateSession) return;
      replies.push_back(freekick::app::journey::SessionStateFor(request, "bag-flight-token", 5000, true));
    });
    TimedBagManager::AreTimedBagsEnabled = true;
  }
};

TEST_F(BagFlightJourneyTest, TheWonBagFliesIntoTheFootersHomeButton) {
  ASSERT_TRUE(Start());
  HeadlessPlayer* player = HeadlessPlayer::Create(HeadlessPlayer::Mode::Duel, 3);
  // The checks below start after the match has ended, so the player must neither quit nor leave
  // the reward page by itself.
  player->quitWhenDone = false;
  player->leaveReward = false;
  ASSERT_TRUE(Frames([player] { return player->Done(); }, kMatchFrames));
  ASSERT_TRUE(Frames([] { return ShownRewardPage() != nullptr; }, 1200)) << UIManager::ActivePageName();
  UIRewardPage* page = ShownRewardPage();
  ShowBag* step = nullptr;
  // The step is looked up again on each poll until it is revealing. It is captured by reference,
  // so the pointer found last serves the checks below.
  ASSERT_TRUE(Frames([&] {
    step = engine::FindObjectOfType<ShowBag>(true);
    return step != nullptr && step->Revealing();
  }, 1200));

  const FooterManager* footer = FooterManager::Instance();
  ASSERT_NE(footer, nullptr);
  ASSERT_TRUE(footer->Footer);
  engine::GameObject* home = footer->Footer->HomeIcon.get();
  engine::GameObject* glow = footer->Footer->HomeGlow.get();
  ASSERT_NE(home, nullptr);
  ASSERT_NE(glow, nullptr);
  // These compare addresses: the step must hold the footer's own objects, not lookalikes. Position
  // and icon come from the home icon's object, the fade group from the separate glow object.
  EXPECT_EQ(step->timedBagFinalPositionPlaceholder.get(), home->transform());
  EXPECT_EQ(step->timedBagFinalIcon.get(), home->GetComponent<engine::ui::Image>());
  EXPECT_EQ(step->timedBagFinalGlow.get(), glow->GetComponent<engine::ui::CanvasGroup>());
  ASSERT_TRUE(Frames([page] {
    // The property may not hold a bool yet. get_if then gives null, which counts as not done, and
    // polling goes on. The value is kept in a local because the flag points into it.
    const Quillon::BehaviourTree::Value done = page->Blackboard()->ReadProperty("showBagDone");
    const bool* flag = std::get_if<bool>(&done);
    return flag != nullptr && *flag;
  }, 1200));
}

}  // namespace bag_flight_journey
