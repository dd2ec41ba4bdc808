/*
 * Runs the sent-challenge banner inside a real notification queue, with real localization, app
 * state and sprite cache. Notices enter through the queue and time is advanced by stepping the
 * engine, so showing, timeout, exit and hand-over to the next notice follow the normal path.
 * Picture downloads are held back in a list, which lets a test choose when and in what order they
 * arrive. Most checks look at three things together: the content's active flag, the closing flag
 * and the extra app state.
 */
#include "social/friends/UIChallengeSentNotice.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "core/TaskExecutorScript.h"
#include "core/state/AppStateManager.h"
#include "downloads/SpriteCacheManager.h"
#include "engine/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "persistence/LocalizationManager.h"
#include "persistence/PlayerData.h"
#include "services/notifications/NotificationsManager.h"
#include "social/friends/FriendNotices.h"
#include "testing/EngineFixture.h"

namespace challenge_sent_notice_test {

using ReroraNotification::ChallangeSentNotifData;
using ReroraNotification::NotificationsManager;
using ReroraNotification::NotificationType;
using StateManagement::AppStateManager;
using StateManagement::ExtraState;

// Reports the banner's type without being a ChallangeSentNotifData, so the queue picks the banner
// but the cast in OnShow fails.
struct OtherNotice : ReroraNotification::NotificationData {
  NotificationType Type() const override { return NotificationType::ChallangeSent; }
};

// An urgent notice of a kind whose view only shows it.
struct Urgent : ReroraNotification::NotificationData {
  // The priority is what lets it push aside a banner that is already up.
  Urgent() { priority = 5; }
  NotificationType Type() const override { return NotificationType::FriendChallange; }
};
class UrgentView : public ReroraNotification::Notification {
 public:
  NotificationType Type() const override { return NotificationType::FriendChallange; }
  // Does nothing, so the urgent notice stays up until the test calls End.
  void Close() override {}
  void End() { OnHide(); }
};

class UIChallengeSentNoticeTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    CreateWith<TaskExecutorScript>("TaskExecutorScript");
    // The locale and the text file are in place before the manager is created, since it loads its
    // texts from them.
    LocalizationManager::hooks().deviceLocale = [] { return std::string("en"); };
    std::ofstream(std::filesystem::path(persistentPath()) / "en_text.json", std::ios::binary)
        << R"({"challenge_sent_notice": "Challenge sent to $"})";
    auto* texts = CreateWith<LocalizationManager>("LocalizationManager");
    // The language file is parsed on a thread of its own; bounded wait.
    for (int i = 0; i < 3000 && texts->TextCount() == 0; ++i) {
      // Each round steps the engine and sleeps 1 ms; after 3000 rounds without texts the wait
      // gives up and the assertion below fails instead of the test hanging.
      Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_GT(texts->TextCount(), 0u);
    states = CreateWith<AppStateManager>("States");
    queue = CreateWith<NotificationsManager>("Notices");
    cache = CreateWith<SpriteCacheManager>("Sprites");
    // Stores the request instead of answering it: asked and pending grow together, so pending[i]
    // delivers the picture for asked[i].
    SpriteCacheManager::SetImageRequest([this](const std::string& url, int32_t, auto onTexture, auto) {
      asked.push_back(url);
      pending.push_back([onTexture] { onTexture(std::make_shared<engine::Texture2D>(16, 16)); });
    });
    PlayerData::avatarUrl = [](const std::string& id, int32_t& size, PlayerData::AvatarUrlSizeTier) {
      size = 320;
      return "https://pictures.test/" + id;
    };
    PlayerData::defaultAvatarUrl = [] { return std::string("https://pictures.test/default.png"); };
    engine::GameObject* go = CreateObject("UIChallengeSentNotice");
    engine::GameObject* content = CreateObject("Content", go);
    name = CreateObject("UserName", content)->AddComponent<engine::ui::Text>();
    avatar = CreateObject("Avatar", content)->AddComponent<engine::ui::Image>();
    // Starts hidden, so an active content proves that the banner was shown. The component itself
    // sits on the parent, which stays active.
    content->SetActive(false);
    notice = go->AddComponent<UIChallengeSentNotice>();
    notice->content = content;
    notice->tfUserName = name;
    notice->avatarImage = avatar;
    UIChallengeSentNotice::hooks().showSeconds = [] { return 3.0f; };
  }
  void TearDown() override {
    // The image callback captures this fixture, so it has to be gone before the fixture is
    // destroyed; the static avatar hooks are emptied for the next test.
    SpriteCacheManager::SetImageRequest(nullptr);
    PlayerData::avatarUrl = nullptr;
    PlayerData::defaultAvatarUrl = nullptr;
    EngineFixture::TearDown();
  }

  static protocol::friend_info Friend(const std::string& name) {
    protocol::friend_info f;
    f.set_user_id("u-" + name);
    f.set_display_name(name);
    f.set_level(3);
    f.set_total_winnings(0);
    f.set_is_online(true);
    f.set_country_code("ES");
    return f;
  }
  void Show(const protocol::friend_info& f) {
    // The notice is shown on the step after it is queued. A failed assertion in this helper
    // returns from the helper alone, and the calling test goes on.
    queue->EnqueueNotification(std::make_shared<ChallangeSentNotifData>(f, 0, 2.0f));
    Step();
    ASSERT_TRUE(queue->IsShowingNotificationOfType(NotificationType::ChallangeSent));
  }
  bool StateUp() const { return states->GetExtraStateOfType(ExtraState::ChallengeSentNotice) != nullptr; }

  AppStateManager* states = nullptr;
  NotificationsManager* queue = nullptr;
  SpriteCacheManager* cache = nullptr;
  UIChallengeSentNotice* notice = nullptr;
  engine::ui::Text* name = nullptr;
  engine::ui::Image* avatar = nullptr;
  std::vector<std::string> asked;
  std::vector<std::function<void()>> pending;
};

TEST_F(UIChallengeSentNoticeTest, ItNamesTheFriendStaysHalfTheConfiguredTimeAndHoldsItsStateWhileUp) {
  Show(Friend("<i>Ana</i>"));
  // The three escaped bytes are a zero-width space in UTF-8. Put after each "<", it breaks the
  // tags, so the name reads as typed.
  EXPECT_EQ(name->text(), "Challenge sent to <\xE2\x80\x8Bi>Ana<\xE2\x80\x8B/i>");
  EXPECT_TRUE(notice->content->activeSelf());
  EXPECT_TRUE(StateUp());

  // Half of three seconds on screen, then the 0.6 s exit.
  StepSeconds(1.4);
  // At 1.4 s the 1.5 s timeout is still running; the next 0.2 s take it to 1.6 s and past the
  // limit.
  EXPECT_FALSE(notice->IsClosing());
  StepSeconds(0.2);
  EXPECT_TRUE(notice->IsClosing());
  EXPECT_FALSE(StateUp()) << "the state goes as the exit starts";
  // Longer than the 0.6 s exit, so the queue has ended the notice by now.
  StepSeconds(0.7);
  EXPECT_FALSE(queue->Showing());
  EXPECT_FALSE(notice->content->activeSelf());
}

TEST_F(UIChallengeSentNoticeTest, ATapDismissesItOnceAndTheNextNoticeFollows) {
  Show(Friend("Ana"));
  queue->EnqueueNotification(std::make_shared<ChallangeSentNotifData>(Friend("Bo"), 0, 2.0f));
  notice->Signal_OnDismissRelease();
  EXPECT_TRUE(notice->IsClosing());
  StepSeconds(0.3);
  const float exitRan = notice->closeTimer;
  // Goes in through the back button this time, which shares the handler of the tap.
  notice->OnBackButtonAction();
  EXPECT_EQ(notice->closeTimer, exitRan) << "a second dismissal does not restart the exit";
  // Together with the 0.3 s above this makes 0.7 s of exit, more than the 0.6 s needed; the extra
  // step lets the queue bring up Bo.
  StepSeconds(0.4);
  Step();
  ASSERT_TRUE(queue->IsShowingNotificationOfType(NotificationType::ChallangeSent));
  EXPECT_EQ(name->text(), "Challenge sent to Bo");
  EXPECT_TRUE(StateUp());
}

TEST_F(UIChallengeSentNoticeTest, AGuestGetsTheDefaultPictureAndALateAnswerForAnotherFriendIsDropped) {
  struct Case {
    const char* name;
    std::string url;
  };
  const Case cases[] = {
      {"Guest_4711", "https://pictures.test/default.png"},
      {"Ana", "https://pictures.test/u-Ana"},
      {"Bo", "https://pictures.test/u-Bo"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Show(Friend(c.name));
    // The guest also has a user id, for which the avatar hook would give an address; the default
    // picture must win over it.
    EXPECT_EQ(notice->avatar.url(), c.url);
    EXPECT_EQ(asked.back(), c.url);
    // The banner is dismissed and its exit run out in each round, so the next friend meets an
    // empty queue.
    notice->Signal_OnDismissRelease();
    StepSeconds(0.7);
    ASSERT_FALSE(queue->Showing());
  }
  ASSERT_EQ(asked.size(), 3u);
  // Ana's picture arrives while Bo is named: it is not shown; Bo's is.
  const std::shared_ptr<engine::Sprite> before = avatar->sprite();
  // The callbacks are in the order of the cases: 0 is the guest, 1 is Ana, 2 is Bo.
  pending[1]();
  EXPECT_EQ(avatar->sprite(), before);
  pending[2]();
  EXPECT_NE(avatar->sprite(), before);
  ASSERT_TRUE(avatar->sprite());
}

// A notice pushed aside is dropped: it does not come back after the urgent one.
TEST_F(UIChallengeSentNoticeTest, PushedAsideByAnUrgentNoticeItLetsGoOfItsStateForGood) {
  UrgentView* urgent = CreateObject("Urgent")->AddComponent<UrgentView>();
  Show(Friend("Ana"));
  queue->EnqueueNotification(std::make_shared<Urgent>());
  Step();
  EXPECT_TRUE(queue->IsShowingNotificationOfType(NotificationType::FriendChallange));
  EXPECT_FALSE(StateUp());
  // Longer than the 1.5 s timeout and the 0.6 s exit together, so a timeout left running would
  // show up as a closing banner.
  StepSeconds(3.0);
  EXPECT_FALSE(notice->IsClosing());
  urgent->End();
  Step();
  EXPECT_EQ(queue->Showing(), nullptr);
  // An empty queue shows that the banner was not put back to wait for another turn.
  EXPECT_TRUE(queue->Queued().empty());
  EXPECT_FALSE(notice->content->activeSelf());
  EXPECT_FALSE(StateUp());
}

TEST_F(UIChallengeSentNoticeTest, NoticeDataOfAnotherKindIsLoggedAndEnded) {
  queue->EnqueueNotification(std::make_shared<OtherNotice>());
  Step();
  // Refusing must leave a trace in the log and still free the queue, or the notices behind it
  // would be stuck.
  EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "holds no friend"));
  EXPECT_FALSE(queue->Showing());
  EXPECT_FALSE(notice->content->activeSelf());
  EXPECT_FALSE(StateUp());
}

}  // namespace challenge_sent_notice_test
