// The invite reward panel as its template builds it: its texts follow the
// number of rewards, and its coins reach the wallet exactly once, whichever
// way out the player takes.

#include "social/panels/UIFacebookInviteRewardPanel.h"

#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/TimeManager.h"
#include "engine/GameObject.h"
#include "engine/Template.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITestSupport.h"
#include "persistence/GrantApplier.h"
#include "persistence/PlayerData.h"
#include "protocol/friends.pb.h"
#include "social/PlayWithFriendsManager.h"
#include "testing/EngineFixture.h"

namespace invite_reward_panel_test {

protocol::referral_reward_info Reward(const std::string& id, const std::string& name, int32_t coins) {
  protocol::referral_reward_info reward;
  reward.set_referred_user_id(id);
  reward.set_referred_display_name(name);
  reward.set_coins(coins);
  return reward;
}

// Gives each test a panel built from its template and already shown, a wallet to read, and a
// record of the friends passed to the challenge page.
class InviteRewardPanelTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    player = CreateWith<PlayerData>("PlayerData");
    canvas = engine::ui::testsupport::MakeCanvas(1080, 1920);
    engine::GameObject* go = engine::Instantiate(engine::Template::Load("ui/UIFacebookInviteRewardPanel"), canvas.go);
    ASSERT_NE(go, nullptr);
    panel = go->GetComponent<UIFacebookInviteRewardPanel>();
    ASSERT_NE(panel, nullptr);
    panel->Show();
    Step();
    // Keeps the friend's id together with the return page, so one comparison checks both
    // arguments.
    UIFacebookInviteRewardPanel::hooks().showTiersForFriend = [this](const protocol::friend_info& f, const std::string& from) {
      challenged.push_back(f.user_id() + " from '" + from + "'");
    };
  }
  int64_t Coins() const { return static_cast<int64_t>(player->userData.softCurrency); }
  // Uses the hierarchy's state, as the panel does for its back key.
  static bool Shown(const engine::Ref<engine::ui::Button>& button) {
    return button && button->gameObject()->activeInHierarchy();
  }

  PlayerData* player = nullptr;
  engine::ui::testsupport::TestCanvas canvas;
  UIFacebookInviteRewardPanel* panel = nullptr;
  // The friends the career's challenge page was asked to show.
  std::vector<std::string> challenged;
};

TEST_F(InviteRewardPanelTest, TheTextsFollowTheNumberOfRewards) {
  struct Case {
    std::vector<protocol::referral_reward_info> rewards;
    const char* descr;
    const char* challenge;
    int32_t amount;
  } cases[] = {
      {{Reward("a", "Ana", 100)}, "friends_invite_reward_single_firned", "friends_invite_reward_single_challenge", 100},
      {{Reward("a", "Ana", 100), Reward("b", "Ben", 250)}, "friends_invite_reward_two_friends",
       "friends_invite_reward_multiple_challenge", 350},
      {{Reward("a", "Ana", 1), Reward("b", "Ben", 2), Reward("c", "Cy", 3), Reward("d", "Di", 4)},
       "friends_invite_reward_multiple_friends", "friends_invite_reward_multiple_challenge", 10},
  };
  // The cases share one panel and nothing is collected between them, so the sum must be replaced,
  // not added to: 100, then 350, then 10.
  for (const Case& c : cases) {
    panel->Setup(c.rewards);
    // Localized texts read as their keys here, and these keys hold no placeholders, so the check
    // shows which text was chosen and not the names put into it.
    EXPECT_EQ(panel->tfDescr->text(), c.descr);
    EXPECT_EQ(panel->tfChallenge->text(), c.challenge);
    EXPECT_EQ(panel->amount, c.amount);
    EXPECT_EQ(panel->newFriendsList.size(), c.rewards.size());
    // These amounts stay below 1000, so they have no group separator and plain to_string matches.
    EXPECT_EQ(panel->tfAmount->text(), std::to_string(c.amount) + " menu_coins");
    EXPECT_TRUE(Shown(panel->collectBtn));
    EXPECT_FALSE(Shown(panel->challengeBtn));
    EXPECT_FALSE(Shown(panel->closeBtn));
  }
}

// The amount shown is the sum the wallet gets, also past what 32 bits hold;
// the 32-bit report reads a larger sum as its bound.
TEST_F(InviteRewardPanelTest, TheAmountShownIsWhatTheWalletGets) {
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  struct Case {
    const char* name;
    std::vector<int32_t> coins;
    int64_t sum;
    const char* shown;
    int32_t reported;
  } cases[] = {
      {"grouped", {1500, 250000}, 251500, "251,500 menu_coins", 251500},
      {"just past 32 bits", {kMax, 1}, int64_t{kMax} + 1, "2,147,483,648 menu_coins", kMax},
      {"far past", {kMax, kMax, kMax}, int64_t{kMax} * 3, "6,442,450,941 menu_coins", kMax},
  };
  std::vector<int32_t> reports;
  UIFacebookInviteRewardPanel::hooks().inviteAccepted = [&](int32_t, int32_t amount, const std::string&) {
    reports.push_back(amount);
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<protocol::referral_reward_info> rewards;
    for (int32_t coins : c.coins) rewards.push_back(Reward("f" + std::to_string(rewards.size()), "F", coins));
    // Emptied for each case, so the balance after the collect equals the rewards' sum.
    player->userData.softCurrency = 0;
    reports.clear();
    panel->Setup(rewards);
    EXPECT_EQ(panel->amount, c.sum);
    EXPECT_EQ(panel->tfAmount->text(), c.shown);
    // Comparing the whole list also checks that one Setup reports once.
    EXPECT_EQ(reports, std::vector<int32_t>{c.reported});
    panel->Signal_OnCollectRelease();
    // Read right after the press: the payment does not wait for the coins to fly.
    EXPECT_EQ(Coins(), c.sum);
    // Lets the collect routine finish; still waiting, it would show the close and challenge
    // buttons in the next case.
    StepFrames(60);
  }
}

// Follows the back key through a showing: it collects, does nothing while the coins fly, then
// closes. The balance goes from 1000 to 1350 and must stay there.
TEST_F(InviteRewardPanelTest, BackCollectsOnceThenClosesAndAForcedRemovalAddsNothingMore) {
  player->userData.softCurrency = 1000;
  panel->Setup({Reward("a", "Ana", 100), Reward("b", "Ben", 250)});
  panel->OnBackButtonAction();
  EXPECT_EQ(Coins(), 1350);
  EXPECT_FALSE(Shown(panel->collectBtn));
  Step();
  // A direct call reaches the handler although the button is hidden, so this tests the paid-once
  // flag and not the button's state.
  panel->Signal_OnCollectRelease();
  panel->OnBackButtonAction();
  EXPECT_EQ(Coins(), 1350) << "paid once";
  EXPECT_FALSE(Shown(panel->closeBtn)) << "the buttons wait for the coins to fly";

  // Long enough for the 0.8 second wait before the buttons.
  StepFrames(60);
  ASSERT_TRUE(Shown(panel->closeBtn));
  EXPECT_TRUE(Shown(panel->challengeBtn));
  EXPECT_TRUE(panel->challengeBtn->interactable());
  // A removal after the collect finds the rewards paid and leaves the balance alone.
  panel->OnForcedRemove();
  EXPECT_EQ(Coins(), 1350);
  Step();
  panel->OnBackButtonAction();
  EXPECT_TRUE(panel->exiting) << "back now closes";
  // Closing went through Hide, which drops the paid rewards.
  EXPECT_TRUE(panel->friendsInviteRewardList.empty());
  EXPECT_EQ(Coins(), 1350);
}

TEST_F(InviteRewardPanelTest, AForcedRemovalBeforeTheCollectPaysOnce) {
  std::vector<std::pair<std::string, int64_t>> paid;
  // Records each invite payment with its source and coins, so a second payment would show even if
  // it added nothing.
  GrantApplier::OnGranted().Subscribe([&paid](const Payout& payout, const GrantReport& report) {
    if (payout.kind == "invite_reward") paid.emplace_back(payout.source, report.coins);
  });
  player->userData.softCurrency = 0;
  panel->Setup({Reward("a", "Ana", 100), Reward("b", "Ben", 250)});
  panel->OnForcedRemove();
  // A repeated removal must not pay again: 100 and 250 give 350, not 700.
  panel->OnForcedRemove();
  EXPECT_EQ(Coins(), 350);
  Step();
  // The collect button was not hidden by the removal, so a press is still possible and must be
  // refused by the flag.
  panel->Signal_OnCollectRelease();
  EXPECT_EQ(Coins(), 350);
  // One pay-out through the grant applier for the referrals shown.
  EXPECT_EQ(paid, (std::vector<std::pair<std::string, int64_t>>{{"a,b", 350}}));
}

// Runs a single-friend challenge twice, first with an empty friend list and then with Ana on it.
// Both runs must end with the panel closing; the second one alone reaches the challenge page.
TEST_F(InviteRewardPanelTest, TheChallengeWaitsForTheFriendListAndClosesEvenWhenTheFriendHasLeftIt) {
  protocol::friend_info ana;
  ana.set_user_id("a");
  ana.set_display_name("Ana");
  ana.set_challengeable(true);
  struct Case {
    std::vector<protocol::friend_info> friends;
    bool challenged;
  } cases[] = {{{}, false}, {{ana}, true}};
  for (const Case& c : cases) {
    challenged.clear();
    PlayWithFriendsManager& manager = PlayWithFriendsManager::Instance();
    // Stands for a friend request still under way, which keeps the challenge routine waiting.
    manager.IsFriendsRequesting = true;
    // The first case ends with the panel closed, so each case shows it again.
    panel->Show();
    panel->Setup({Reward("a", "Ana", 100)});
    StepFrames(2);
    panel->Signal_OnCollectRelease();
    StepFrames(60);
    Step();
    panel->Signal_OnChallengeRelease();
    // The button goes dead at the press, before the list has arrived.
    EXPECT_FALSE(panel->challengeBtn->interactable());
    StepFrames(10);
    EXPECT_TRUE(challenged.empty()) << "waits for the list";
    // Delivers the list and ends the request, so the routine goes on within the next frames.
    manager.FriendsResponseReceived(c.friends);
    StepFrames(2);
    EXPECT_EQ(challenged, c.challenged ? std::vector<std::string>{"a from ''"} : std::vector<std::string>{});
    // The label changes to "sent" when the friend was found, and stays as it was otherwise.
    EXPECT_EQ(panel->tfChallenge->text() == "friends_button_sent", c.challenged);
    // The panel is still open, inside the delay before its exit.
    EXPECT_FALSE(panel->exiting);
    StepFrames(95);  // 1.5 s later
    EXPECT_TRUE(panel->exiting);
    panel->OnExitAnimationEnded();
    EXPECT_TRUE(panel->newFriendsList.empty());
  }
}

}  // namespace invite_reward_panel_test
