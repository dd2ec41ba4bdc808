/*
 * Drives the banner through a NotificationsManager: a notice is queued, a step shows it, and then
 * a button, a page change or time ends it. The checks cover the label text, the reports sent, the
 * online notices left waiting and the extra state held. The fixture builds the banner by hand with
 * just a content object and a name label. After a closing, the 0.6 s exit has to be stepped
 * through before the queue is expected to show nothing.
 */
#include "social/friends/UIFriendOnlineNotice.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/state/AppStateManager.h"
#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "services/notifications/NotificationsManager.h"
#include "social/PlayWithFriendsManager.h"
#include "social/friends/FriendNotices.h"
#include "testing/EngineFixture.h"

namespace friend_online_notice_test {

using ReroraNotification::FirendOnlineNotifData;
using ReroraNotification::NotificationsManager;
using ReroraNotification::NotificationType;

// Its type leads the queue to this banner, but it is not the class OnShow casts to, so the cast
// gives null.
struct OtherNotice : ReroraNotification::NotificationData {
  NotificationType Type() const override { return NotificationType::FriendOnline; }
};

class UIFriendOnlineNoticeTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    queue = CreateWith<NotificationsManager>("Notices");
    engine::GameObject* go = CreateObject("UIFriendOnlineNotice");
    engine::GameObject* content = CreateObject("Content", go);
    name = CreateObject("UserName", content)->AddComponent<engine::ui::Text>();
    // Rich text is on so that the label would read tags; the escaping of the name is what must
    // stop it.
    name->SetSupportRichText(true);
    notice = go->AddComponent<UIFriendOnlineNotice>();
    notice->content = content;
    notice->tfUserName = name;
    PlayWithFriendsManager::hooks().activePage = [this] { return page; };
    UIFriendOnlineNotice::hooks().report = [this](const std::string& e) { reports.push_back(e); };
  }

  static protocol::friend_info Friend(const std::string& name, bool online) {
    protocol::friend_info f;
    f.set_user_id("u-" + name);
    f.set_display_name(name);
    f.set_level(3);
    f.set_total_winnings(0);
    f.set_is_online(online);
    f.set_country_code("ES");
    return f;
  }
  void Show(const protocol::friend_info& f) {
    queue->EnqueueNotification(std::make_shared<FirendOnlineNotifData>(f, 0, 2.0f));
    Step();
    ASSERT_TRUE(queue->IsShowingNotificationOfType(NotificationType::FriendOnline));
  }

  NotificationsManager* queue = nullptr;
  UIFriendOnlineNotice* notice = nullptr;
  engine::ui::Text* name = nullptr;
  std::string page = "MainPage";
  std::vector<std::string> reports;
};

TEST_F(UIFriendOnlineNoticeTest, NamesAreShownAsPlainTextInTheRichLabel) {
  struct Case {
    const char* name;
    bool online;
    std::string expected;
  };
  // The literal is split after \x8B because a hex escape takes in every hex digit that follows,
  // and "b" is one; before "/b" no split is needed.
  const Case cases[] = {
      {"Ana", true, "Ana friend_online_notice_descr"},
      {"<b>Bo</b>", true, "<\xE2\x80\x8B" "b>Bo<\xE2\x80\x8B/b> friend_online_notice_descr"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Show(Friend(c.name, c.online));
    EXPECT_EQ(name->text(), c.expected);
    notice->Signal_OnLaterRelease();
    StepSeconds(0.7);
    EXPECT_FALSE(queue->Showing());
  }
}

TEST_F(UIFriendOnlineNoticeTest, NoticeDataOfAnotherKindIsLoggedAndEnded) {
  queue->EnqueueNotification(std::make_shared<OtherNotice>());
  Step();
  EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "holds no friend"));
  EXPECT_FALSE(queue->Showing());
  EXPECT_FALSE(notice->content->activeSelf());
}

TEST_F(UIFriendOnlineNoticeTest, TheRewardPageSendsItOffWithoutAnExpiryAndCloseEmptiesTheQueue) {
  Show(Friend("Ana", true));
  page = "RewardPage";
  // 0.7 s covers the 0.6 s exit but not the 2 s time-out, so the page is what sent the banner off,
  // and no "expire" is reported.
  StepSeconds(0.7);
  EXPECT_FALSE(queue->Showing());
  EXPECT_TRUE(reports.empty());

  page = "MainPage";
  PlayWithFriendsManager& friends = PlayWithFriendsManager::Instance();
  friends.ClearFriendsList();
  friends.PostponeFriendOnlineNotice(protocol::friend_online());
  Show(Friend("Ana", true));
  notice->Signal_OnLaterRelease();
  // Later leaves the one waiting notice in place; the close button below removes it.
  EXPECT_EQ(friends.FriendsOnlineToNotify().size(), 1u);
  StepSeconds(0.7);
  Show(Friend("Ana", true));
  notice->Signal_OnCloseRelease();
  notice->Signal_OnCloseRelease();
  EXPECT_TRUE(friends.FriendsOnlineToNotify().empty());
  StepSeconds(0.7);
  EXPECT_FALSE(queue->Showing());
}

// While it is up the state machine knows a friend's notice is shown; the state
// goes when it starts closing, by a button or by its time running out.
TEST_F(UIFriendOnlineNoticeTest, ItHoldsItsExtraStateFromShowingUntilItStartsClosing) {
  auto* states = CreateWith<StateManagement::AppStateManager>("States");
  const auto held = [states] {
    for (const auto& s : states->GetAllExtraStates())
      if (s->extraState == StateManagement::ExtraState::FriendOnlineNotice) return true;
    return false;
  };
  Show(Friend("Ana", true));
  EXPECT_TRUE(held());
  notice->Signal_OnLaterRelease();
  // Checked before a frame is stepped: the state goes as the exit begins, not when it ends.
  EXPECT_FALSE(held());
  StepSeconds(0.7);

  Show(Friend("Ana", true));
  EXPECT_TRUE(held());
  // showSeconds is not bound here, so the time-out is the 2 s fallback; with the 0.6 s exit that
  // makes 2.6 s, inside the 3 s stepped. The single "expire" also shows that Later reported
  // nothing.
  StepSeconds(3.0);
  EXPECT_FALSE(held()) << "expired";
  EXPECT_EQ(reports, std::vector<std::string>{"expire"});
}

}  // namespace friend_online_notice_test
