// A friend row as its template builds it: what each kind of row and each
// friend state shows, the winnings' two forms, the cooldown that turns the
// challenge back on, a challenge too old to accept, and avatar retries.

#include "social/friends/UIFriendItem.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "config/ConfigurationManager.h"
#include "engine/GameObject.h"
#include "engine/Template.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITestSupport.h"
#include "platform/DateTime.h"
#include "social/PlayWithFriendsManager.h"
#include "social/friends/PendingChallengesManager.h"
#include "testing/EngineFixture.h"

namespace friend_item_test {

using FriendsData::UIFriendData;

// The record is shared as const, so a row can hold it but not write to it. No picture address is
// set, which is why the avatar test fills in avatarUrl by hand.
std::shared_ptr<const protocol::friend_info> Friend(const std::string& id, const std::string& name, bool online,
                                                    bool challengeable, uint64_t winnings = 0) {
  auto f = std::make_shared<protocol::friend_info>();
  f->set_user_id(id);
  f->set_display_name(name);
  f->set_level(7);
  f->set_total_winnings(winnings);
  f->set_is_online(online);
  f->set_challengeable(challengeable);
  f->set_country_code("ES");
  return f;
}

// Builds the row from its real template and puts both clocks in the test's hands: the cooldown
// test moves now, the challenge test moves serverMs. Frame time from StepSeconds runs apart from
// both.
class FriendItemTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    PlayWithFriendsManager::Hooks& h = PlayWithFriendsManager::hooks();
    h.localNow = [this] { return now; };
    h.serverTimeMs = [this] { return serverMs; };
    canvas = engine::ui::testsupport::MakeCanvas(1080, 1920);
    engine::GameObject* go = engine::Instantiate(engine::Template::Load("ui/friends/FriendItem"), canvas.go);
    ASSERT_NE(go, nullptr);
    row = go->GetComponent<UIFriendItem>();
    ASSERT_NE(row, nullptr);
    // The failure and success counts are static and shared by the rows, so a test that left ten
    // failures behind would affect the next one.
    UIFriendItem::ResetCompromizeCount();
  }
  void TearDown() override {
    // The clock lambdas capture this fixture, and the hooks outlive it; cleared here, they cannot
    // call into a destroyed test.
    PlayWithFriendsManager::hooks() = {};
    EngineFixture::TearDown();
  }
  // Files a pending challenge from one friend. atMs is on the server clock, so the age is serverMs
  // minus atMs: serverMs - 61'000 makes it 61 s old.
  void ChallengeArrived(const std::string& from, double atMs) {
    auto entry = std::make_shared<PlayWithFriendsManager::FriendsChallengesRequestData>();
    protocol::match_request request;
    request.set_opponent_id(from);
    request.set_opponent_name("x");
    request.set_tier_id(1);
    request.set_is_rematch(false);
    request.set_is_all_in(false);
    entry->matchRequestData = request;
    entry->receivedTime = atMs;
    PendingChallengesManager::Instance().OnChallengeReceived(entry);
  }
  // An unbound reference counts as off, so EXPECT_TRUE(On(x)) proves that x is bound and active,
  // while EXPECT_FALSE also passes when x is not bound. Parents that are switched off are not
  // noticed.
  static bool On(const engine::Ref<engine::GameObject>& go) { return go && go->activeSelf(); }
  template <class T>
  static bool On(const engine::Ref<T>& c) { return c && c->gameObject()->activeSelf(); }

  platform::DateTime now{2026, 12, 30, 12, 0, 0};
  double serverMs = 1'000'000'000.0;
  engine::ui::testsupport::TestCanvas canvas;
  UIFriendItem* row = nullptr;
};

TEST_F(FriendItemTest, WinningsAreGroupedUpToNineMillionsAndAbbreviatedFromThere) {
  EXPECT_EQ(UIFriendItem::WinningsText(9999998), "9,999,998");
  EXPECT_EQ(UIFriendItem::WinningsText(9999999), "10,000M");
  row->Setup({Friend("u-1", "Ana", true, true, 9999998), nullptr, false});
  EXPECT_EQ(row->tfTotalWinning->text(), "9,999,998");
}

TEST_F(FriendItemTest, EachKindOfRowShowsItsOwnLayout) {
  struct Case {
    const char* what;
    UIFriendData data;
    bool friendGo, contactGo, spamGo, invite, rowButton;
    std::string userId;
  };
  const auto contact = std::make_shared<const Vel_Facebook::Utils::FacebookUser>("fb-9", "Carla Ruiz", "http://pics/c.png");
  const std::vector<Case> cases = {
      {"friend", {Friend("u-1", "Ana", false, true), nullptr, false}, true, false, false, false, true, "u-1"},
      {"not challengeable friend", {Friend("u-2", "Bo", false, false), nullptr, false}, true, false, false, false, false, "u-2"},
      {"contact", {nullptr, contact, false}, false, true, false, true, false, "fb-9"},
      {"invite row", {nullptr, nullptr, true}, false, false, true, true, false, ""},
  };
  // One row takes the cases in turn, so each Setup must also hide what the previous one showed:
  // the contact case fails if friendGo is still on after the friend cases.
  for (const Case& c : cases) {
    row->Setup(c.data);
    EXPECT_EQ(On(row->friendGo), c.friendGo) << c.what;
    EXPECT_EQ(On(row->fbUserGo), c.contactGo) << c.what;
    EXPECT_EQ(On(row->fbSpamGo), c.spamGo) << c.what;
    EXPECT_EQ(On(row->btInvite), c.invite) << c.what;
    EXPECT_EQ(On(row->bt), c.rowButton) << c.what;
    EXPECT_EQ(row->userId, c.userId) << c.what;
  }
  // A contact's picture address that is not https is never fetched.
  row->Setup({nullptr, contact, false});
  EXPECT_TRUE(row->avatarUrl.empty());
  EXPECT_EQ(row->tfFbUserName->text(), "Carla Ruiz");
  EXPECT_FALSE(row->tfFbUserName->supportRichText());
}

TEST_F(FriendItemTest, OnlineStateSetsTheColoursAndTheStatusLine) {
  row->Setup({Friend("u-1", "Ana", true, true), nullptr, false});
  // Green alone tells the states apart: 135/255 online against 23/255 offline for the background,
  // and 171/255 against 1.0 for the stroke.
  EXPECT_EQ(row->bgImage->color().g, UIFriendItem::friendOnlineBgColor.g);
  EXPECT_EQ(row->avatarStroke->color().g, UIFriendItem::avatarStrokeOnlineColor.g);
  EXPECT_TRUE(On(row->onlineStatusObj));
  EXPECT_EQ(row->tfOnlineStatus->text(), "friend_online");
  EXPECT_FALSE(On(row->recentlyOnlineStatusObj));

  row->Setup({Friend("u-1", "Ana", false, true), nullptr, false});
  EXPECT_EQ(row->bgImage->color().g, UIFriendItem::friendBgColor.g);
  EXPECT_EQ(row->avatarStroke->color().g, 1.0f);
  EXPECT_FALSE(On(row->onlineStatusObj));
  EXPECT_FALSE(On(row->recentlyOnlineStatusObj));
}

TEST_F(FriendItemTest, TheShownNameIsACutCopyAndTheRecordKeepsItsName) {
  // The configured separator ("_#" stands for the underscore): the name is cut
  // before its last one, then its first word shown; guests and default names stay whole.
  auto* config = CreateWith<ConfigurationManager>("configuration");
  config->usernameLimitCharacters = "_#";
  Step();
  ASSERT_EQ(ConfigurationManager::Instance(), config);
  struct Case {
    const char* name;
    const char* shown;
  };
  // "Ana Maria_1234" loses "_1234" and then the word after the space. "Ana_Maria_1234" is the case
  // that catches a second cut: cut once it gives "Ana_Maria", cut again it would give "Ana".
  for (const Case& c : {Case{"Ana Maria_1234", "Ana"}, Case{"Ana_1234", "Ana"}, Case{"Ana_Maria_1234", "Ana_Maria"},
                        Case{"Guest_1234", "Guest_1234"}, Case{"Player_77", "Player_77"}, Case{"Ana", "Ana"}}) {
    SCOPED_TRACE(c.name);
    const auto info = Friend("u-1", c.name, false, true);
    row->Setup({info, nullptr, false});
    EXPECT_EQ(row->tfUserName->text(), c.shown);
    // Shown again (a status change sets the row up anew): the name is not cut a second time.
    row->UpdateStatus(*info);
    EXPECT_EQ(row->tfUserName->text(), c.shown);
    // Both the caller's record and the one the row holds after UpdateStatus must keep the full
    // name; a shortened name written back would be cut again at the next setup.
    EXPECT_EQ(info->display_name(), c.name);
    EXPECT_EQ(row->GetUIFriendData().friendInfo->display_name(), c.name);
  }
}

TEST_F(FriendItemTest, AChallengeCooldownShowsSentUntilASecondAfterItEnds) {
  PlayWithFriendsManager::Instance().SetFriendCooldown("u-1", now.AddSeconds(60));
  row->Setup({Friend("u-1", "Ana", true, true), nullptr, false});
  EXPECT_TRUE(On(row->btChallenge));
  EXPECT_FALSE(row->btChallenge->interactable());
  EXPECT_EQ(row->tfChallenge->text(), "friends_button_sent");

  // Two seconds of frames pass but now stays at 12:00:00, and the cooldown ends at 12:01:00.
  // Frames only give the row a chance to look again; the local clock decides what it finds.
  StepSeconds(2.0);
  EXPECT_EQ(row->tfChallenge->text(), "friends_button_sent") << "the cooldown still runs";
  // This makes it 12:01:01, one second past the end. The frames stepped next are needed because
  // the button must come back from the row's own update, without a new Setup.
  now = now.AddSeconds(61);
  StepSeconds(1.1);
  EXPECT_TRUE(row->btChallenge->interactable());
  EXPECT_EQ(row->tfChallenge->text(), "friends_challenge");
  EXPECT_LT(row->updateCanInteractWithFriendTimer, 0.0f) << "the check ends once the button is back";
}

TEST_F(FriendItemTest, AChallengeShowsAcceptForSixtySecondsThenTheChallengeButton) {
  ChallengeArrived("u-1", serverMs - 61'000);
  row->Setup({Friend("u-1", "Ana", true, true), nullptr, false});
  EXPECT_TRUE(On(row->btChallenge)) << "61 s old: no longer acceptable";
  EXPECT_FALSE(On(row->btAcceptChallenge));

  ChallengeArrived("u-1", serverMs - 59'000);
  row->Setup({Friend("u-1", "Ana", true, true), nullptr, false});
  EXPECT_TRUE(On(row->btAcceptChallenge));
  EXPECT_FALSE(On(row->btChallenge));
  EXPECT_EQ(row->tfAcceptChallenge->text(), "accept_challenge");

  // Pressed after 61 s: the row drops the accept button.
  serverMs += 2'000;
  // 59 s plus 2 s makes 61 s. The row was neither set up again nor stepped since, so it still
  // offers accept, and the press itself has to check the age.
  row->Signal_OnAcceptChallengeRelease();
  EXPECT_FALSE(On(row->btAcceptChallenge));
  EXPECT_TRUE(On(row->btChallenge));
}

TEST_F(FriendItemTest, AFailedAvatarIsRetriedTwiceThenTheDefaultStays) {
  row->Setup({Friend("u-1", "Ana", false, true), nullptr, false});
  row->avatarUrl = "https://avatars/u-1.png";
  row->OnAvatarFailedReceived(row->avatarUrl);
  EXPECT_FLOAT_EQ(row->retryAvatarTimer, 0.5f);
  // Clearing the timer by hand takes the place of the retry firing. Otherwise a delay left from
  // the previous failure could be mistaken for a newly scheduled one.
  row->retryAvatarTimer = -1.0f;
  row->OnAvatarFailedReceived(row->avatarUrl);
  EXPECT_FLOAT_EQ(row->retryAvatarTimer, 2.0f);
  row->retryAvatarTimer = -1.0f;
  row->OnAvatarFailedReceived(row->avatarUrl);
  EXPECT_LT(row->retryAvatarTimer, 0.0f) << "the third failure schedules nothing";
  // A late failure for another address is not this row's.
  row->OnAvatarFailedReceived("https://avatars/other.png");
  EXPECT_EQ(row->avatarFailReceivedAttempts, 3);
}

TEST_F(FriendItemTest, TenFailuresWithoutASuccessStopAvatarRequestsUntilReset) {
  // None of these addresses belongs to the row, yet each failure raises the shared count: nine
  // stay below kCompromizedFailures, the tenth reaches it.
  for (int i = 0; i < 9; ++i) row->OnAvatarFailedReceived("https://elsewhere/" + std::to_string(i));
  EXPECT_FALSE(UIFriendItem::RequestsAreCompromized());
  row->OnAvatarFailedReceived("https://elsewhere/9");
  EXPECT_TRUE(UIFriendItem::RequestsAreCompromized());
  // The null sprite and the foreign address do not matter here: the answer still counts as a
  // success, and one is enough to turn the check off.
  row->OnAvatarReceived(nullptr, "https://elsewhere/ok");
  EXPECT_FALSE(UIFriendItem::RequestsAreCompromized()) << "one success clears the suspicion";
  UIFriendItem::ResetCompromizeCount();
  EXPECT_EQ(UIFriendItem::failedRequests, 0);
}

TEST_F(FriendItemTest, TheGiftButtonDimsWhenAGiftCannotGo) {
  // No Setup comes first, so the switch has to work on the bare template. The backgrounds swap and
  // the icon is tinted to half brightness, then back.
  row->SetGiftButtonInteractable(false);
  EXPECT_FALSE(row->giftButtonGo->interactable());
  EXPECT_TRUE(On(row->giftInactiveBg));
  EXPECT_FALSE(On(row->giftActiveBg));
  EXPECT_FLOAT_EQ(row->giftIcon->color().r, 0.5f);
  row->SetGiftButtonInteractable(true);
  EXPECT_TRUE(row->giftButtonGo->interactable());
  EXPECT_TRUE(On(row->giftActiveBg));
  EXPECT_FLOAT_EQ(row->giftIcon->color().r, 1.0f);
}

}  // namespace friend_item_test
