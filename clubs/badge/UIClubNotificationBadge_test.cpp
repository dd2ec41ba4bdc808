// The footer's club badge and the club invitation notice, from their
// packaged templates, against a scripted club manager.

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "clubs/ClubInfo.h"
#include "clubs/ClubTestSupport.h"
#include "clubs/badge/UIClubNotificationBadge.h"
#include "clubs/notice/ClubsInvitationNotifData.h"
#include "clubs/notice/UIClubsInvitationNotification.h"
#include "clubs/pages/ClubPageTexts.h"
#include "clubs/pages/ClubPagesHooks.h"
#include "engine/GameObject.h"
#include "engine/Template.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITestSupport.h"
#include "services/notifications/NotificationsManager.h"
#include "testing/EngineFixture.h"

namespace club_badge_test {

using RYClubs::ClubSearchItemInvite;
using RYClubs::ServerEventType;

// Runs the footer's badge against a scripted club manager whose clubs unlock at level 5. The chat
// hooks read `historyLoaded` and `unread`, so a test sets the scene by writing those fields and
// then calls Shows().
class ClubNoticesTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    clubs = CreateObject("Clubs")->AddComponent<club_test_support::ScriptedClubManager>();
    auto config = std::make_shared<RYClubs::ClubConfigurationData>();
    config->UnlockLevel = 5;
    clubs->FillClubConfigurationData(config);
    clubs->OnSessionStateReceived("", false);
    canvas_ = engine::ui::testsupport::MakeCanvas(1080, 1920);
    footer = engine::Instantiate(engine::Template::Load("ui/FooterBar"), canvas_.go);
    footer->SetActive(true);
    badge = footer->GetComponentInChildren<UIClubNotificationBadge>(true);
    // A fatal failure in SetUp makes gtest skip the test body, so the tests use `badge` without
    // checking it again.
    ASSERT_NE(badge, nullptr);
    // The bar hides until a page borrows it.
    Step();
    // Undoes the hiding that took place during the step; without it the badge would sit under an
    // inactive parent.
    footer->SetActive(true);
    ClubPagesHooks& chat = ClubPagesHooks::Get();
    chat.chatHistoryLoaded = [this] { return historyLoaded; };
    chat.unreadChatMessages = [this] { return unread; };
    chat.unreadChatMessageText = [](int32_t n) { return std::to_string(n); };
  }
  void TearDown() override {
    // Two of the hooks hold `this`, and they are reached through a static accessor. They are
    // emptied before the fixture goes, or a later call would read a destroyed object.
    ClubPagesHooks& chat = ClubPagesHooks::Get();
    chat.chatHistoryLoaded = nullptr;
    chat.unreadChatMessages = nullptr;
    chat.unreadChatMessageText = nullptr;
    UIClubsInvitationNotification::showClubPage = nullptr;
    EngineFixture::TearDown();
  }
  // The club id also serves as the name and, behind "u-", as the sender, so calls with different
  // ids give separate invitations from separate users.
  void Invite(const std::string& clubId) {
    ClubSearchItemInvite invite;
    invite.id = clubId;
    invite.name = clubId;
    invite.userFromId = "u-" + clubId;
    invite.userFromName = "Sam";
    clubs->OnInviteReceived(invite, club_test_support::MakeClub(clubId, clubId));
  }
  // Runs Setup first, so the answer reflects the state at the call and the badge's own flags may
  // change. A test of a refresh that comes from an event has to read Value() and Shown() directly.
  std::string Shows() {
    badge->Setup(false, false);
    return badge->Shown() ? badge->Value() : "hidden";
  }

  club_test_support::ScriptedClubManager* clubs = nullptr;
  engine::GameObject* footer = nullptr;
  UIClubNotificationBadge* badge = nullptr;
  bool historyLoaded = true;
  int32_t unread = 0;
  engine::ui::testsupport::TestCanvas canvas_;
};

// Kinds replace one another and are not summed: with 3 unread lines and 2 invitations the badge
// reads "2", not "5".
TEST_F(ClubNoticesTest, TheBadgeShowsTheFirstPendingKindOnly) {
  EXPECT_EQ(Shows(), "hidden");
  unread = 3;
  EXPECT_EQ(Shows(), "3");
  Invite("club-2");
  Invite("club-3");
  EXPECT_EQ(Shows(), "2");
  // A league prize to collect goes before invitations.
  clubs->OnMessageIdsReceived({"sm-award-1"});
  EXPECT_EQ(Shows(), "!");
  // Clubs locked by level hide whatever waits; the footer of the reward page hides it too.
  clubs->level = 4;
  EXPECT_EQ(Shows(), "hidden");
  // Back above the unlock level with everything still pending, so the hidden badge below can come
  // only from the forced hide.
  clubs->level = 10;
  badge->Setup(true, false);
  EXPECT_FALSE(badge->Shown());
}

// The flag stands in for the animation: it starts true, the first shown line clears it, and a rise
// from 1 to 2 leaves it cleared.
TEST_F(ClubNoticesTest, TheChatCountsGrowOnlyOnTheFirstUnreadLine) {
  unread = 1;
  EXPECT_EQ(Shows(), "1");
  EXPECT_FALSE(badge->canPlayEnterAnim);
  unread = 2;
  EXPECT_EQ(Shows(), "2");
  EXPECT_FALSE(badge->canPlayEnterAnim);
  // Once the count fell to 0 and the badge hid, the next first line grows again.
  unread = 0;
  EXPECT_EQ(Shows(), "hidden");
  EXPECT_TRUE(badge->canPlayEnterAnim);
  // Before the history arrived nothing of the chat counts.
  historyLoaded = false;
  unread = 4;
  EXPECT_EQ(Shows(), "hidden");
}

TEST_F(ClubNoticesTest, AnInvitationFromTheManagerRefreshesTheShownBadge) {
  unread = 1;
  EXPECT_EQ(Shows(), "1");
  Step();
  Invite("club-2");
  // One unread line and one invitation both read "1". Only the "2" after the next invitation shows
  // that the badge now counts invitations and was refreshed without a Setup call from the test.
  EXPECT_EQ(badge->Value(), "1");
  EXPECT_TRUE(badge->Shown());
  Invite("club-3");
  EXPECT_EQ(badge->Value(), "2");
}

// Pairs a real notification queue with the packaged notice. Nothing calls the notice directly to
// show a record; it has to take it from the queue.
class InvitationNoticeTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    queue = CreateObject("Notices")->AddComponent<ReroraNotification::NotificationsManager>();
    canvas_ = engine::ui::testsupport::MakeCanvas(1080, 1920);
    engine::GameObject* go = engine::Instantiate(engine::Template::Load("ui/notices/UIClubsInvitationNotification"), canvas_.go);
    notice = go->GetComponent<UIClubsInvitationNotification>();
    ASSERT_NE(notice, nullptr);
    Step();
  }
  void TearDown() override {
    UIClubsInvitationNotification::showClubPage = nullptr;
    EngineFixture::TearDown();
  }
  // Steps one frame after queueing, so the notice has had its chance to take the record when this
  // returns.
  void Enqueue(const std::string& from, const std::string& club) {
    auto data = std::make_shared<ReroraNotification::ClubsInvitationNotifData>(from, club, 0x10220861);
    data->timeout = UIClubsInvitationNotification::kShowSeconds;
    queue->EnqueueNotification(data);
    Step();
  }

  ReroraNotification::NotificationsManager* queue = nullptr;
  UIClubsInvitationNotification* notice = nullptr;
  engine::ui::testsupport::TestCanvas canvas_;
};

TEST_F(InvitationNoticeTest, TheNoticeNamesBothEscapedAndLeavesAfterFiveSecondsAndItsExit) {
  Enqueue("Sam<b>", "Top <i>Corner");
  ASSERT_TRUE(notice->Content()->activeSelf());
  EXPECT_EQ(notice->invitationText->text(),
            clubs_pages::Text("clubs_invitation_notif", clubs_pages::Shown("Sam<b>"), clubs_pages::Shown("Top <i>Corner")));
  // The expected text above is built with the same helpers as the notice, so this line checks
  // separately that the raw tag is gone.
  EXPECT_EQ(notice->invitationText->text().find("<b>"), std::string::npos);
  // 4.9 seconds stay inside the five, 0.2 more make 5.1 and start the exit, and a further 0.7 let
  // the exit finish.
  StepSeconds(4.9f);
  EXPECT_FALSE(notice->IsClosing());
  StepSeconds(0.2f);
  EXPECT_TRUE(notice->IsClosing());
  // Show-me during the exit does nothing.
  int32_t opened = 0;
  UIClubsInvitationNotification::showClubPage = [&] { ++opened; };
  notice->OnShowMeReleased();
  EXPECT_EQ(opened, 0);
  StepSeconds(0.7f);
  EXPECT_FALSE(notice->Content()->activeSelf());
  EXPECT_EQ(queue->Showing(), nullptr);
}

TEST_F(InvitationNoticeTest, AnotherRecordIsSkippedAndTheQueueGoesOn) {
  // Carries the ClubInvitation type without being a ClubsInvitationNotifData, so the type value
  // alone must not be enough for the notice to show it.
  struct Other : ReroraNotification::NotificationData {
    ReroraNotification::NotificationType Type() const override { return ReroraNotification::NotificationType::ClubInvitation; }
  };
  queue->EnqueueNotification(std::make_shared<Other>());
  Step();
  EXPECT_FALSE(notice->Content()->activeSelf());
  // The refused record must also leave the queue, or the valid one queued next would never be
  // shown.
  EXPECT_EQ(queue->Showing(), nullptr);
  Enqueue("Sam", "Top Corner");
  EXPECT_TRUE(notice->Content()->activeSelf());
}

}  // namespace club_badge_test
