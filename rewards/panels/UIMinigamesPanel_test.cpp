/*
 * Runs the mini-games panel from its packaged template through overlays, spin line, lost
 * connection, bag badge and back button. Before each case the fixture instantiates the template,
 * activates it and calls OnShow. Overlay and button events are sent by message name, while frames
 * are made by calling Tick with a hand-built status, so a case picks its own time, connection and
 * owned spins. The bag count is a static function and gets its bags and amounts from lambdas.
 */
#include "rewards/panels/UIMinigamesPanel.h"

#include <map>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Messages.h"
#include "engine/Template.h"
#include "engine/ui/Text.h"
#include "testing/EngineFixture.h"

namespace minigames_panel_test {

using Status = UIMinigamesPanel::Status;

class UIMinigamesPanelTest : public EngineFixture {
 protected:
  // The panel component must sit on the template's root, because GetComponent is asked of that
  // object. A fatal failure here makes gtest skip the test body, so the cases use panel without
  // checking it again.
  void SetUp() override {
    EngineFixture::SetUp();
    go = engine::Instantiate(engine::Template::Load("ui/rewards/MinigamesPanel"));
    ASSERT_NE(go, nullptr);
    go->SetActive(true);
    panel = go->GetComponent<UIMinigamesPanel>();
    ASSERT_NE(panel, nullptr);
    panel->OnShow();
  }

  void Send(const char* message) { go->SendMessage(message, {}, engine::SendMessageOptions::RequireReceiver); }

  // An empty list counts as shown and as hidden alike, which is why the overlay case first checks
  // that there are three elements. With some shown and some not, this and ElementsHidden are both
  // false, so a half-done change fails either check.
  bool ElementsShown() const {
    bool all = true;
    for (const auto& element : panel->disactivablesElements) all = all && element->activeSelf();
    return all;
  }
  bool ElementsHidden() const {
    bool none = true;
    for (const auto& element : panel->disactivablesElements) none = none && !element->activeSelf();
    return none;
  }

  std::string Line() const { return panel->tfSpinAndWinDescr->text(); }

  static Status Online(int32_t spins, bool freeDue, float secondsLeft, float time) {
    Status s;
    s.online = true;
    s.ownedSpins = spins;
    s.freeSpinAvailable = freeDue;
    s.secondsToFreeSpin = secondsLeft;
    s.gameTime = time;
    return s;
  }

  engine::GameObject* go = nullptr;
  UIMinigamesPanel* panel = nullptr;
};

// The counter runs 1, 2, 1, 0 here: the elements hide on the first cover and return only when it
// is back at 0, whichever overlay leaves first.
TEST_F(UIMinigamesPanelTest, TwoOverlaysHideTheElementsOnceAndOnlyTheLastToGoBringsThemBack) {
  ASSERT_EQ(panel->disactivablesElements.size(), 3u);
  ASSERT_TRUE(ElementsShown());
  Send("OnWheelPanelAppeared");
  EXPECT_TRUE(ElementsHidden());
  Send("OnShopPopupAppeared");
  EXPECT_EQ(panel->disableElementsCounter, 2);
  Send("OnStartRemoveWheelPanel");
  EXPECT_TRUE(ElementsHidden()) << "the shop popup still covers the panel";
  Send("OnStartRemoveShopPopup");
  EXPECT_TRUE(ElementsShown());
  EXPECT_EQ(panel->disableElementsCounter, 0);
  // A removal never announced as shown does not drive the count below 0.
  Send("OnStartRemoveShopPopup");
  EXPECT_EQ(panel->disableElementsCounter, 0);
  EXPECT_TRUE(ElementsShown());
}

TEST_F(UIMinigamesPanelTest, OwnedSpinsShowTheirLineThenTheCountdownRefreshesOnceASecond) {
  EXPECT_EQ(Line(), "") << "emptied on showing";
  // Owned spins win over the countdown: with 2 spins the 300 seconds left are not mentioned. The
  // expected strings are localization keys, the description on the first line and the state on the
  // second.
  panel->Tick(Online(2, false, 300.0f, 5.0f));
  EXPECT_EQ(Line(), "minigames_spin_descr\nspin_minigames_gold_spin_available");
  EXPECT_TRUE(panel->isGoldSpinAvailable);
  // Both spins used, the free one not due.
  panel->Tick(Online(0, false, 65.0f, 10.0f));
  EXPECT_EQ(Line(), "minigames_spin_descr\nspin_minigames_free_spin_not_available");
  // The timer holds the game time of the last countdown text. Written at 10.0, it stays at 10.5
  // because only 0.5 seconds have passed, and moves at 11.1, which is 1.1 seconds later.
  EXPECT_FLOAT_EQ(panel->freeSpinUpdateTextTimer, 10.0f);
  panel->Tick(Online(0, false, 64.5f, 10.5f));
  EXPECT_FLOAT_EQ(panel->freeSpinUpdateTextTimer, 10.0f) << "not within the second";
  panel->Tick(Online(0, false, 63.9f, 11.1f));
  EXPECT_FLOAT_EQ(panel->freeSpinUpdateTextTimer, 11.1f);
  // The free spin comes due.
  panel->Tick(Online(0, true, 0.0f, 12.0f));
  EXPECT_EQ(Line(), "minigames_spin_descr\nspin_minigames_free_spin_available");
  EXPECT_TRUE(panel->isFreeSpinAvailable);
}

TEST_F(UIMinigamesPanelTest, WhileConnectingNothingUpdatesAndOfflineEmptiesTheLineOnce) {
  Status connecting = Online(2, false, 0.0f, 5.0f);
  // The status is online with 2 spins as well, so only the connecting flag can be what holds the
  // frame back.
  connecting.connecting = true;
  panel->Tick(connecting);
  EXPECT_EQ(Line(), "");
  EXPECT_FALSE(panel->isGoldSpinAvailable);
  EXPECT_TRUE(panel->checkIfEnterFinished) << "the enter check waits too";
  panel->Tick(Online(2, false, 0.0f, 6.0f));
  EXPECT_TRUE(panel->isGoldSpinAvailable);
  // Puts the flag in its connected state whatever the earlier frames left, so that the next frame
  // is the first offline one.
  panel->isMinigamesConnected = true;
  Status offline;
  offline.gameTime = 7.0f;
  panel->Tick(offline);
  EXPECT_EQ(Line(), "minigames_spin_descr\n");
  EXPECT_FALSE(panel->isMinigamesConnected);
  // A marker text: a second write by the offline branch would replace it.
  panel->tfSpinAndWinDescr->SetText("kept");
  panel->Tick(offline);
  EXPECT_EQ(Line(), "kept") << "only the first offline frame writes";
}

TEST_F(UIMinigamesPanelTest, TheBagBadgeCountsSixCategoriesAndSkipsOnesWithoutABag) {
  using C = BagData::BagCategory;
  // Common gives 2, vip 1 and premiumPromo 4, which makes 7. Counting the 5 legendary bags too
  // would give 12, so a wrongly added category shows in the sum.
  std::map<C, int32_t> configured = {{C::common, 3001}, {C::vip, 3003}, {C::legendary, 3004}, {C::premiumPromo, 3006}};
  std::map<int32_t, int32_t> owned = {{3001, 2}, {3003, 1}, {3004, 5}, {3006, 4}};
  const auto bagOf = [&](C category) -> std::shared_ptr<BagData> {
    auto it = configured.find(category);
    if (it == configured.end()) return nullptr;
    auto bag = std::make_shared<BagData>();
    bag->id = it->second;
    return bag;
  };
  const auto ownedOf = [&](int32_t id) {
    auto it = owned.find(id);
    return it != owned.end() ? it->second : 0;
  };
  EXPECT_EQ(UIMinigamesPanel::CountOwnedBags(bagOf, ownedOf), 7) << "premium, commonPromo, vipPromo have no bag; legendary is left out";
  owned.clear();
  EXPECT_EQ(UIMinigamesPanel::CountOwnedBags(bagOf, ownedOf), 0);
  // A lookup function that is itself empty must give 0; calling an empty std::function would
  // throw.
  EXPECT_EQ(UIMinigamesPanel::CountOwnedBags(nullptr, ownedOf), 0);
}

TEST_F(UIMinigamesPanelTest, BackClosesOnceAndTheExitAsksForTheRemoval) {
  Send("OnBackButtonAction");
  EXPECT_TRUE(panel->exiting);
  EXPECT_TRUE(panel->startRemoveMsgSent);
  panel->startRemoveMsgSent = false;  // so that a second closing would show
  Send("Signal_OnBackRelease");
  Send("OnBackButtonAction");
  EXPECT_FALSE(panel->startRemoveMsgSent) << "a second back closes nothing again";
  EXPECT_TRUE(panel->exiting);
}

}  // namespace minigames_panel_test
