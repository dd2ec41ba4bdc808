// The shipped client walks the light states of the guided chain: the end of a
// bot match, the main page and the player's "sr_removal" group move it, and
// the pointing overlay follows. The chain is the interface scene's own.

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "controller/GameManager.h"
#include "controller/GameManagerServices.h"
#include "engine/GameObject.h"
#include "engine/animation/Animator.h"
#include "engine/ui/Mask.h"
#include "lobby/UIMainPage.h"
#include "match/chat/UIChatMenu.h"
#include "match/control/GameplayManager.h"
#include "match/control/MatchServices.h"
#include "controller/TutorialManager.h"
#include "net/ServerConnection.h"
#include "social/PlayWithFriendsManager.h"
#include "testing/ClientFixture.h"
#include "ui/UIRoot.h"
#include "ui/shell/UIDynamicManager.h"
#include "ui/shell/UIManager.h"
#include "ui/shell/UIPopup.h"

namespace {

using freekick::testing::ClientFixture;
using protocol::req;

constexpr int32_t kTimedBagsTutorialId = 3;
// One past the chain's largest id: the report that the chain is over.
constexpr int32_t kChainOver = 10;

class TutorialChainStatesJourneyTest : public ClientFixture {
 protected:
  void TearDown() override {
    PlayWithFriendsManager::Instance().ChallengeActive = false;
    UIMainPage::hooks().bagToTap = nullptr;
    ClientFixture::TearDown();
  }

  // A returning player waiting for a second match (id 9) with `done` completed,
  // in `group` of "sr_removal"; the client walks to the main page.
  void StartOnTheMainPage(const std::string& group, const std::vector<int32_t>& done, bool restart) {
    ReturningGuest("u-chain", "chain-guest-token", 3, [&](protocol::session_state& data) {
      data.mutable_tutorial_data()->set_index(9);
      for (int32_t id : done) data.mutable_tutorial_data()->add_completed_states(id);
      JoinAbTest(data, "sr_removal", group);
    });
    ASSERT_TRUE(restart ? RestartClient() : StartClient());
    ASSERT_TRUE(RunUntil([] { return Reached("page MainPage") && Reached("wait panel hidden"); }))
        << ::testing::PrintToString(Journey()->Steps());
    ASSERT_TRUE(TutorialManager::IsInState("WaitForSecondMatchTutorial"));
  }

  // Every id of the chain but those in `open`.
  static std::vector<int32_t> DoneBut(const std::vector<int32_t>& open) {
    std::vector<int32_t> done;
    for (int32_t id = 0; id < kChainOver; ++id)
      if (std::find(open.begin(), open.end(), id) == open.end()) done.push_back(id);
    return done;
  }

  // The connection's report of a finished bot match on the free-kick lesson's tier.
  static void EndBotMatch(bool quit) {
    ServerConnection* connection = ServerConnection::Instance();
    ASSERT_NE(connection, nullptr);
    connection->SendBotMatchEnded(1, 3, 1, 3, 1, quit, 5, -1, false);
  }

  void ShowMainPageAgain() {
    UIManager::GoToPage("HubPage");
    ASSERT_TRUE(RunUntil([] { return UIManager::ActivePageName() == "HubPage"; }));
    UIManager::GoToPage("MainPage");
    ASSERT_TRUE(RunUntil([] { return UIManager::ActivePageName() == "MainPage"; }));
  }

  static TutorialManager& Tutorial() { return *TutorialManager::Get(); }
  static bool OverlayShown() {
    const engine::GameObject* overlay = Tutorial().tutorialUIItems.get();
    return overlay != nullptr && overlay->activeSelf();
  }
  static bool OverlayPlays(const char* animation) {
    const engine::Animator* animator = Tutorial().tutorialUIAnimations.get();
    return OverlayShown() && animator != nullptr && animator->GetCurrentAnimatorStateInfo(0).IsName(animation);
  }
};

// A bot match's end, by the state it finds, the group, the timed bags and how the match ended.
TEST_F(TutorialChainStatesJourneyTest, ABotMatchsEndMovesTheChainByStateGroupAndTimedBags) {
  struct Case {
    const char* name;
    const char* state;
    std::string group;
    bool timedBagsDone;
    bool quit;
    bool challenge;
    const char* next;  // empty: the chain is over
    int32_t step;
  };
  const std::vector<Case> cases = {
      {"group A waits for a second match", "MatchWithBotFreeKicks", "A", false, false, false, "WaitForSecondMatchTutorial", 0},
      {"group B goes to the timed bags", "MatchWithBotFreeKicks", "B", false, false, false, "BeforeTimedBagsTutorial", -1},
      {"group C past the timed bags ends", "MatchWithBotFreeKicks", "C", true, false, false, "", -1},
      {"no group goes to the timed bags", "MatchWithBotFreeKicks", "", false, false, false, "BeforeTimedBagsTutorial", -1},
      {"a quit match steps nothing", "MatchWithBotFreeKicks", "", false, true, false, "MatchWithBotFreeKicks", 0},
      {"a friend challenge steps nothing", "MatchWithBotFreeKicks", "A", false, false, true, "MatchWithBotFreeKicks", 0},
      {"the first bot match opens the free kicks", "MatchWithBotShootingRace", "", false, false, false, "FreeKicksUnlocked", -1},
      {"any other state goes to the timed bags", "FreeKicksTutorialMain", "B", false, false, false, "BeforeTimedBagsTutorial", -1},
      {"any other state past the timed bags stays", "FreeKicksTutorialMain", "", true, false, false, "FreeKicksTutorialMain", -1},
  };
  bool started = false;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<int32_t> open = c.timedBagsDone ? std::vector<int32_t>{1, 7, 8, 9}
                                                      : std::vector<int32_t>{1, kTimedBagsTutorialId, 7, 8, 9};
    StartOnTheMainPage(c.group, DoneBut(open), started);
    started = true;
    // As the keeping lesson or the first lesson's continue button enters them.
    ASSERT_TRUE(TutorialManager::GoToState(c.state));
    PlayWithFriendsManager::Instance().ChallengeActive = c.challenge;
    const size_t reportsBefore = TutorialReports().size();

    EndBotMatch(c.quit);
    EXPECT_EQ(TutorialManager::GetTutorialStateType(), c.next);
    if (*c.next != '\0') {
      EXPECT_EQ(TutorialManager::GetTutorialStep(), c.step);
    } else {
      EXPECT_FALSE(TutorialManager::IsInTutorial());
      // Reports of the states entered before may still be on their way: wait for the closing one.
      ASSERT_TRUE(RunUntil([&] {
        const auto reports = TutorialReports();
        return reports.size() > reportsBefore && reports.back().index() == kChainOver;
      }));
      EXPECT_EQ(TutorialReports().back().completed_states_size(), kChainOver);
    }
    PlayWithFriendsManager::Instance().ChallengeActive = false;
  }
}

// Group A: after the free-kick match the overlay stays hidden; the next match
// points at the main page, which, shown again, fades the pointer out and
// offers the shooting race.
TEST_F(TutorialChainStatesJourneyTest, GroupAWaitsForASecondMatchThenPointsAndOffersTheShootingRace) {
  StartOnTheMainPage("A", DoneBut({1, kTimedBagsTutorialId, 7, 8, 9}), false);
  UIManager* pages = UIManager::Instance();
  ASSERT_NE(pages, nullptr);
  // The offer's popup is another area's page; a plain one stands in until it is in the scene.
  UIPopup* offer = pages->GetPopup("ShootingRaceUnlockedPopup");
  if (offer == nullptr) {
    engine::GameObject* go = engine::GameObject::Create("ShootingRaceUnlockedPopup");
    go->SetActive(false);
    offer = go->AddComponent<UIPopup>();
    pages->AddPopup(offer);
  }

  ASSERT_TRUE(TutorialManager::GoToState("MatchWithBotFreeKicks"));
  EndBotMatch(false);
  ASSERT_TRUE(TutorialManager::IsInState("WaitForSecondMatchTutorial"));
  EXPECT_EQ(TutorialManager::GetTutorialStep(), 0);
  ASSERT_TRUE(RunUntil([&] { return !TutorialReports().empty() && TutorialReports().back().index() == 9; }));
  RunSeconds(0.5);
  EXPECT_FALSE(OverlayShown());
  EXPECT_TRUE(TutorialManager::IsInStep(0));  // the main page leaves step 0 alone

  EndBotMatch(false);
  EXPECT_EQ(TutorialManager::GetTutorialStep(), 1);
  Step();
  EXPECT_TRUE(OverlayPlays("PointMain"));
  EXPECT_EQ(Tutorial().DesiredUiAlpha(), 1.0f);
  EXPECT_FALSE(pages->IsPopupInStack(offer));

  ShowMainPageAgain();
  EXPECT_EQ(TutorialManager::GetTutorialStep(), 2);
  EXPECT_TRUE(pages->IsPopupInStack(offer));
  EXPECT_EQ(Tutorial().DesiredUiAlpha(), 0.0f);
  // The popup holds the game clock, which the fade runs on; closed, the fade ends.
  ASSERT_TRUE(pages->PopPopup());
  RunSeconds(0.5);
  const engine::ui::CanvasGroup* fader = Tutorial().tutorialUIItems->GetComponent<engine::ui::CanvasGroup>();
  ASSERT_NE(fader, nullptr);
  EXPECT_EQ(fader->alpha(), 0.0f);

  // The wait ends at the match after; the timed bags come next.
  EndBotMatch(false);
  EXPECT_TRUE(TutorialManager::IsInState("BeforeTimedBagsTutorial"));
}

// Outside group A the second match's main page offers nothing.
TEST_F(TutorialChainStatesJourneyTest, OtherGroupsGetNoShootingRaceOffer) {
  StartOnTheMainPage("B", DoneBut({1, kTimedBagsTutorialId, 7, 8, 9}), false);
  Tutorial().Step();
  EndBotMatch(false);
  ASSERT_EQ(TutorialManager::GetTutorialStep(), 1);
  log().Clear();
  ShowMainPageAgain();
  EXPECT_EQ(TutorialManager::GetTutorialStep(), 2);
  EXPECT_FALSE(log().Contains(engine::LogLevel::Warning, "shooting-race popup"));
  EXPECT_FALSE(UIManager::Instance()->IsPopupInStack("ShootingRaceUnlockedPopup"));
}

// The main page steps the free-kicks state every frame: the popup is asked
// for at step 9 only, and the state then hands over to the timed bags.
TEST_F(TutorialChainStatesJourneyTest, FreeKicksUnlockedAsksForItsPopupAtStepNineOnly) {
  StartOnTheMainPage("", DoneBut({1, kTimedBagsTutorialId, 5, 7, 8, 9}), false);
  ASSERT_TRUE(TutorialManager::GoToState("MatchWithBotShootingRace"));
  EndBotMatch(false);
  ASSERT_TRUE(TutorialManager::IsInState("FreeKicksUnlocked"));
  Step();
  EXPECT_TRUE(OverlayPlays("PointMain"));
  UIDynamic::UIDynamicManager* dynamic = UIDynamic::UIDynamicManager::Instance();
  ASSERT_NE(dynamic, nullptr);
  // Asked for: shown when its template is in the scene, else the warning.
  const auto asked = [&] {
    return dynamic->IsElementInitialised("UIFreeKicksUnlockedPopup") ||
           log().Contains(engine::LogLevel::Warning, "free-kicks popup could not be shown");
  };
  log().Clear();
  ASSERT_TRUE(RunUntil([] { return TutorialManager::GetTutorialStep() >= 8; }, 20));
  ASSERT_EQ(TutorialManager::GetTutorialStep(), 8);
  EXPECT_FALSE(asked());
  ASSERT_TRUE(RunUntil([] { return TutorialManager::GetTutorialStep() == 9; }, 2));
  EXPECT_TRUE(asked());
  ASSERT_TRUE(RunUntil([] { return !TutorialManager::IsInState("FreeKicksUnlocked"); }, 2));
  EXPECT_TRUE(TutorialManager::IsInState(2));
  EXPECT_TRUE(TutorialManager::GetStateDone("FreeKicksUnlocked"));
}

// A lost connection interrupts the free-kicks state: the overlay goes at once.
TEST_F(TutorialChainStatesJourneyTest, InterruptingFreeKicksUnlockedRemovesTheOverlayAtOnce) {
  StartOnTheMainPage("", DoneBut({1, kTimedBagsTutorialId, 5, 7, 8, 9}), false);
  UIManager::GoToPage("HubPage");  // away from the main page, which would step it on
  ASSERT_TRUE(RunUntil([] { return UIManager::ActivePageName() == "HubPage"; }));
  ASSERT_TRUE(TutorialManager::GoToState("FreeKicksUnlocked"));
  RunSeconds(0.5);
  ASSERT_TRUE(OverlayPlays("PointMain"));
  Tutorial().OnConnectionLost(false);
  EXPECT_FALSE(OverlayShown());
  EXPECT_FALSE(TutorialManager::GetStateDone("FreeKicksUnlocked"));
}

// Sent back to the free kicks, the player goes to the main page unless a bag is being opened.
TEST_F(TutorialChainStatesJourneyTest, FreeKicksTutorialMainLeavesTheOpenBagPageAlone) {
  StartOnTheMainPage("", DoneBut({7, 8, 9}), false);
  for (const char* page : {"OpenBagPage", "HubPage"}) {
    SCOPED_TRACE(page);
    UIManager::GoToPage(page);
    ASSERT_TRUE(RunUntil([page] { return UIManager::ActivePageName() == page; }));
    ASSERT_TRUE(TutorialManager::GoToState("FreeKicksTutorialMain"));
    RunSeconds(0.5);
    EXPECT_EQ(UIManager::ActivePageName(), std::string(page) == "OpenBagPage" ? "OpenBagPage" : "MainPage");
  }
}

// Shown in the hard tutorial before the timed bags, the lobby goes to the bag
// tutorial when a bag waits in a timed slot (and the page shows it to tap),
// and ends the chain otherwise.
TEST_F(TutorialChainStatesJourneyTest, TheLobbyBeforeTheTimedBagsGoesToTheBagOrEndsTheChain) {
  // Stands in for the timed-bags bar.
  UIMainPage::hooks().bagToTap = [] { return true; };
  for (const bool bagInSlot : {true, false}) {
    SCOPED_TRACE(bagInSlot);
    ReturningGuest("u-chain", "chain-guest-token", 3, [bagInSlot](protocol::session_state& data) {
      data.mutable_tutorial_data()->set_index(2);
      for (int32_t id : {0, 1, 5, 6, 7}) data.mutable_tutorial_data()->add_completed_states(id);
      if (bagInSlot) {
        protocol::user_timed_bag* bag = data.add_user_timed_bags();
        bag->set_slot(1);
        bag->set_status(protocol::user_timed_bag::Collected);
        bag->set_id(3100);
      }
    });
    ASSERT_TRUE(bagInSlot ? StartClient() : RestartClient());
    ASSERT_TRUE(RunUntil([] { return Reached("page MainPage") && Reached("wait panel hidden"); }))
        << ::testing::PrintToString(Journey()->Steps());
    // The state before the timed bags is hard: the lobby's first show moves the chain on.
    if (bagInSlot) {
      EXPECT_TRUE(TutorialManager::IsInState("TimedBagsTutorial"));
    } else {
      EXPECT_FALSE(TutorialManager::IsInTutorial());
      ASSERT_TRUE(
          RunUntil([&] { return !TutorialReports().empty() && TutorialReports().back().index() == kChainOver; }));
    }
  }
}

// The controller, the match and the chat ask the manager: a state counts as
// done only once played, and the lessons keep the duel's shot spots plain.
TEST_F(TutorialChainStatesJourneyTest, TheControllerMatchAndChatAskTheManager) {
  StartOnTheMainPage("", DoneBut({kTimedBagsTutorialId, 4, 6, 7, 8, 9}), false);
  EXPECT_TRUE(GameManager::Services().TutorialStateDone("ShootingRaceTutorial"));
  EXPECT_FALSE(GameManager::Services().TutorialStateDone("OpenTimedBagsTutorial"));
  ASSERT_TRUE(UIChatMenu::Hooks::tutorialStepDone);
  EXPECT_FALSE(UIChatMenu::Hooks::tutorialStepDone("OpenTimedBagsTutorial"));
  EXPECT_FALSE(Rerora::GameplayManager::Services().InKeeperOrShootingTutorial());
  ASSERT_TRUE(TutorialManager::GoToState("GoalkeepingTutorial"));
  EXPECT_TRUE(Rerora::GameplayManager::Services().InKeeperOrShootingTutorial());
  ASSERT_TRUE(TutorialManager::GoToState("MatchWithBotFreeKicks"));
  EXPECT_FALSE(Rerora::GameplayManager::Services().InKeeperOrShootingTutorial());
}

}  // namespace
