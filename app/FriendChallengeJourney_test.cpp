// Challenging a friend from the friends' own screens in the shipped client,
// signed in through the social network against the loopback game server: the
// invite reward panel challenges the one friend who joined, and a friend's row
// in cooldown lets go of the friend the challenge page was opened for.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "career/tiers/UIChallengeTiersPage.h"
#include "config/ConfigurationManager.h"
#include "engine/PlayerPrefs.h"
#include "engine/ui/Selectable.h"
#include "platform/DateTime.h"
#include "platform/TimeSpan.h"
#include "protocol/req.pb.h"
#include "social/PlayWithFriendsManager.h"
#include "social/friends/UIFriendItem.h"
#include "social/pages/UIPlayWithFriendsPage.h"
#include "social/panels/UIFacebookInviteRewardPanel.h"
#include "testing/ClientFixture.h"
#include "testing/FriendAnswers.h"
#include "testing/PageDriver.h"
#include "ui/UIRoot.h"
#include "ui/shell/UIDynamicManager.h"
#include "ui/shell/UIManager.h"
#include "social/friends/FriendsListAdapter.h"

namespace friend_challenge_journey {

using freekick::testing::ClientFixture;
using freekick::testing::FriendAnswers;

// Each test starts from known values in the challenge page's static fields, because statics
// outlive a test and a friend left by one test could satisfy the checks of the next.
class FriendChallengeJourneyTest : public ClientFixture {
 protected:
  void SetUp() override {
    ClientFixture::SetUp();
    UIChallengeTiersPage::ChallengingFriendInfo.reset();
    // A marker no code under test is expected to write: the first test looks for an empty string
    // at the end, so the check passes only if opening the challenge really set the field.
    UIChallengeTiersPage::backTo = "unchanged";
    // Written before either test calls StartClient, so the client finds the realm when it starts.
    engine::PlayerPrefs::SetString("backup_realm", "Facebook");
  }

  // The server answers the friend list.
  static bool Friends(const protocol::req& request, std::vector<protocol::req>& replies) {
    // A new FriendAnswers serves each request, so the object carries nothing over from one request
    // to the next.
    return FriendAnswers().Answer(request, replies);
  }

  // Null covers a missing manager, a missing panel and a panel that exists but is hidden, so
  // RunUntil can poll this before the interface is built.
  static UIFacebookInviteRewardPanel* ShownPanel() {
    UIDynamic::UIDynamicManager* dynamic = UIDynamic::UIDynamicManager::Instance();
    auto* panel = dynamic != nullptr ? dynamic->GetElement<UIFacebookInviteRewardPanel>() : nullptr;
    return panel != nullptr && panel->IsShown() && panel->gameObject()->activeInHierarchy() ? panel : nullptr;
  }

  // Finds the page's component whether or not the page is on screen; the UI root must already
  // exist, so call it only after the client has started.
  static UIPlayWithFriendsPage* FriendsPage() {
    engine::GameObject* go = UIRoot::Instance()->PlayWithFriendsPage.get();
    return go != nullptr ? go->GetComponent<UIPlayWithFriendsPage>() : nullptr;
  }
};

TEST_F(FriendChallengeJourneyTest, TheInviteRewardPanelChallengesTheOneFriendWhoJoined) {
  // The session state carries one referral reward, and its user id is also in the friend list the
  // server answers with, so the panel's friend and the listed friend are the same.
  ReturningGuest("u-inviter", "inviter-token", 9, [](protocol::session_state& s) {
    auto* reward = s.add_facebook_referral_rewards();
    reward->set_referred_user_id(FriendAnswers::kOnlineId);
    reward->set_referred_display_name(FriendAnswers::kOnlineName);
    reward->set_coins(100);
  }, Friends);
  ASSERT_TRUE(StartClient());
  // The switch is off in the packaged configuration: on before the session state comes.
  ASSERT_TRUE(RunUntil([] { return ParsedConfiguration() != nullptr; }));
  // Proves the wait above did not run past the session's opening; otherwise the switch would be
  // set too late and the panel wait would fail for an unrelated reason.
  ASSERT_FALSE(SessionOpen());
  ASSERT_NO_FATAL_FAILURE(SetGeneralCell("facebookInvitePrizePopupIsEnable", "true"));
  ASSERT_TRUE(RunUntil([] { return ShownPanel() != nullptr; }));

  PageDriver driver(harness());
  ASSERT_TRUE(driver.SetPage("UIFacebookInviteRewardPanel")) << driver.lastError();
  ASSERT_TRUE(driver.Tap("Panel/CollectButton")) << driver.lastError();
  // The challenge button is waited for after the collect tap, since it need not be on screen in
  // the same frame.
  ASSERT_TRUE(driver.StepUntilShown("Panel/ChallengeButton")) << driver.lastError();
  ASSERT_TRUE(driver.Tap("Panel/ChallengeButton")) << driver.lastError();
  ASSERT_TRUE(RunUntil([] { return UIManager::ActivePageName() == "ChallengeTiersPage"; }));
  // Must be a fatal check: the next line reads through the optional, which is undefined when it is
  // empty.
  ASSERT_TRUE(UIChallengeTiersPage::ChallengingFriendInfo.has_value());
  EXPECT_EQ(UIChallengeTiersPage::ChallengingFriendInfo->user_id(), FriendAnswers::kOnlineId);
  EXPECT_EQ(UIChallengeTiersPage::backTo, "") << "back to where the career or the main page is";
}

TEST_F(FriendChallengeJourneyTest, AFriendsRowInCooldownLetsGoOfTheFriendBeingChallenged) {
  ReturningGuest("u-friendly", "friendly-token", 9, {}, Friends);
  ASSERT_TRUE(StartClient());
  // Both marks are needed: the main page can be reached while the wait panel still covers it.
  ASSERT_TRUE(RunUntil([] { return Reached("page MainPage") && Reached("wait panel hidden"); }));
  // A challenge to Ana went out a moment ago: she cools down, the page still names her.
  PlayWithFriendsManager& friends = PlayWithFriendsManager::Instance();
  // Taken from the manager's own clock, five minutes ahead, so the cooldown is still running when
  // the rows are filled.
  const platform::DateTime later = friends.LocalNow() + platform::TimeSpan::FromMinutes(5);
  friends.SetFriendCooldown(FriendAnswers::kOnlineId, later);
  for (const protocol::friend_info& f : FriendAnswers::Friends())
    if (f.user_id() == FriendAnswers::kOnlineId) UIChallengeTiersPage::ChallengingFriendInfo = f;
  // Another friend's cooldown changes nothing.
  friends.SetFriendCooldown(FriendAnswers::kOfflineId, later);

  // Set before GoToPage, so the request is in place when the page opens.
  UIPlayWithFriendsPage::requestedSection = UIPlayWithFriendsPage::Sections::playSection;
  UIManager::GoToPage("PlayWithFriendsPage");
  UIPlayWithFriendsPage* page = FriendsPage();
  ASSERT_NE(page, nullptr);
  // Rows are read only after a fill has finished, none is running and at least one row is visible;
  // row pointers taken earlier could belong to an unfinished list.
  ASSERT_TRUE(RunUntil([page] { return page->scrollerFilled && !page->fillingScroller && !page->friendsList->VisibleRows().empty(); }));
  UIFriendItem* ana = nullptr;
  for (UIFriendItem* row : page->friendsList->VisibleRows())
    if (row->UserId() == FriendAnswers::kOnlineId) ana = row;
  ASSERT_NE(ana, nullptr);
  EXPECT_FALSE(ana->btChallenge->interactable()) << "in cooldown";
  // The friend was set by hand above and nothing here clears it directly, so an empty value shows
  // that filling the rows let go of it.
  EXPECT_FALSE(UIChallengeTiersPage::ChallengingFriendInfo.has_value());
  EXPECT_TRUE(ana->bt->gameObject()->activeSelf()) << "the leaderboard's rows are tappable, so are the friends'";
}

}  // namespace friend_challenge_journey
