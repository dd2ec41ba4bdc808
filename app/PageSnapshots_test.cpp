// Pictures of what is shown, through the app's own start-up: a popup opened
// under another one gets its picture once it is in front, not while the one
// over it fills its picture, and an in-game notice sliding over the screen
// holds the others' pictures until it has gone.

#include "app/PageSnapshots.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "lobby/UICredits.h"
#include "protocol/friends.pb.h"
#include "services/notifications/NotificationsManager.h"
#include "social/friends/FriendNotices.h"
#include "lobby/UIOptionsPopup.h"
#include "testing/ClientFixture.h"
#include "ui/shell/UIDynamicManager.h"

namespace {

namespace fs = std::filesystem;
using freekick::app::PageSnapshots;
using freekick::testing::ClientFixture;

// Reads the whole file unaltered. A file that cannot be opened gives an empty vector, so the test
// asserts that the pictures exist before comparing them.
std::vector<char> Bytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::vector<char>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class PageSnapshotsTest : public ClientFixture {
 protected:
  void SetUp() override {
    ClientFixture::SetUp();
    ReturningGuest("u-pictures", "pictures-guest-token", 4);
    // A sibling of the persistent folder named after it: "x/abc" gives "x/abc-pictures".
    folder_ = fs::path(persistentPath()).parent_path() / (fs::path(persistentPath()).filename().string() + "-pictures");
    fs::create_directories(folder_);
  }
  void TearDown() override {
    ClientFixture::TearDown();
    std::error_code ec;
    // The error code overload reports a failed removal instead of throwing out of the teardown.
    fs::remove_all(folder_, ec);
  }
  // Steps at 60 frames a second and calls AfterFrame after each one, as PageSnapshots expects. It
  // looks at the screen only in here, not during RunUntil.
  void Seconds(PageSnapshots& pictures, double seconds) {
    for (double t = 0; t < seconds; t += 1.0 / 60) {
      Step(1.0 / 60);
      pictures.AfterFrame();
    }
  }
  fs::path folder_;
};

TEST_F(PageSnapshotsTest, APopupUnderAnotherIsPicturedOnceItIsInFront) {
  ASSERT_TRUE(StartClient());
  ASSERT_TRUE(RunUntil([] { return Reached("page MainPage") && Reached("wait panel hidden"); }));
  PageSnapshots pictures(folder_);
  Seconds(pictures, 1.0);
  UIDynamic::UIDynamicManager* dynamic = UIDynamic::UIDynamicManager::Instance();
  dynamic->Show<UIOptionsPopup>();
  // Shown second, so the credits stand over the options popup and hold its picture back.
  dynamic->Show<UICredits>();
  Seconds(pictures, 2.0);
  ASSERT_TRUE(fs::exists(pictures.FileOf("UICredits")));
  EXPECT_FALSE(fs::exists(pictures.FileOf("UIOptionsPopup"))) << "pictured under the credits";
  dynamic->Hide<UICredits>(true);
  Seconds(pictures, 2.0);
  ASSERT_TRUE(fs::exists(pictures.FileOf("UIOptionsPopup")));
  // Differing bytes show that the second picture is not just the credits again under another name.
  EXPECT_NE(Bytes(pictures.FileOf("UIOptionsPopup")), Bytes(pictures.FileOf("UICredits")));
  // The main page was pictured with what stood over it.
  EXPECT_TRUE(fs::exists(pictures.FileOf("MainPage")));
}

TEST_F(PageSnapshotsTest, WhatANoticeSlidesOverIsPicturedOnceItHasGone) {
  ASSERT_TRUE(StartClient());
  ASSERT_TRUE(RunUntil([] { return Reached("page MainPage") && Reached("wait panel hidden"); }));
  PageSnapshots pictures(folder_);
  Seconds(pictures, 1.0);
  auto* queue = ReroraNotification::NotificationsManager::Instance();
  ASSERT_NE(queue, nullptr);
  protocol::friend_info rival;
  rival.set_user_id("u-rival");
  rival.set_display_name("Rival");
  rival.set_level(3);
  rival.set_is_online(true);
  queue->EnqueueNotification(std::make_shared<ReroraNotification::FirendOnlineNotifData>(rival, 0, 3.0f));
  UIDynamic::UIDynamicManager::Instance()->Show<UICredits>();
  // No AfterFrame runs in this wait, so the credits cannot be pictured before the notice is up.
  ASSERT_TRUE(RunUntil([queue] { return queue->ShowingView() != nullptr; }, 120));
  // Three times the 0.5 seconds of settling, so time alone no longer explains a missing picture.
  // The next check makes sure the notice was there throughout; otherwise the absence would say
  // nothing about it.
  Seconds(pictures, 1.5);
  ASSERT_NE(queue->ShowingView(), nullptr) << "the notice is still up";
  EXPECT_FALSE(fs::exists(pictures.FileOf("UICredits"))) << "pictured under the notice";
  // Long enough for the notice to leave and the credits to be pictured after it.
  Seconds(pictures, 5.0);
  EXPECT_EQ(queue->ShowingView(), nullptr);
  EXPECT_TRUE(fs::exists(pictures.FileOf("UICredits")));
}

}  // namespace
