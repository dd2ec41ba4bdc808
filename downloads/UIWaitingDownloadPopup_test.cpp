/*
 * Drives the popup through engine steps and reads its texts, its bar and whether its object is
 * still active. The shared percentage is set directly, so no download is involved.
 */
#include "downloads/UIWaitingDownloadPopup.h"

#include <gtest/gtest.h>

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "testing/EngineFixture.h"

namespace {

class UIWaitingDownloadPopupTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    root_ = CreateObject("UIWaitingDownloadPopup");
    popup_ = root_->AddComponent<UIWaitingDownloadPopup>();
    // The references are in place before the first Step, in which Start writes the title.
    popup_->DownloadingText = CreateObject("Title", root_)->AddComponent<engine::ui::Text>();
    popup_->DownloadingProgressText = CreateObject("Percent", root_)->AddComponent<engine::ui::Text>();
    popup_->DownloadingBar = CreateObject("Bar", root_)->AddComponent<UIBar>();
  }
  std::string Percent() const { return popup_->DownloadingProgressText->text(); }
  engine::GameObject* root_ = nullptr;
  UIWaitingDownloadPopup* popup_ = nullptr;
};

TEST_F(UIWaitingDownloadPopupTest, ShowsTheProgressAndHidesAfterCompletion) {
  UIWaitingDownloadPopup::SetDownloadProgress(42.2f);
  Step();
  // The expected texts are the localization keys themselves, and 42.2 is rounded up to 43.
  EXPECT_EQ(popup_->DownloadingText->text(), "menu_updating ...");
  EXPECT_EQ(Percent(), "43%");
  EXPECT_EQ(popup_->DownloadingBar->MaxValue(), 100.0f);

  // Shown again, it starts from nothing.
  root_->SetActive(false);
  root_->SetActive(true);
  // No step has run since the object was shown, so "0%" comes from OnEnable although the shared
  // progress is still 42.2.
  EXPECT_EQ(Percent(), "0%");

  UIWaitingDownloadPopup::SetDownloadProgress(100.0f);
  Step();
  EXPECT_EQ(Percent(), "tutorial_completed");
  StepSeconds(0.9);
  EXPECT_TRUE(root_->activeSelf());
  StepSeconds(0.2);
  EXPECT_FALSE(root_->activeSelf());
  // The time is not reset: the next completion holds its message for two seconds.
  root_->SetActive(true);
  // Counting from -1, 1.9 seconds reach about 0.9, still short of 1; the next 0.2 pass it.
  StepSeconds(1.9);
  EXPECT_TRUE(root_->activeSelf());
  StepSeconds(0.2);
  EXPECT_FALSE(root_->activeSelf());
}

TEST_F(UIWaitingDownloadPopupTest, HidesWhenTheDeviceGoesOffline) {
  UIWaitingDownloadPopup::SetDownloadProgress(10.0f);
  Step();
  EXPECT_TRUE(root_->activeSelf());
  // Progress is at 10, so hiding can only come from the lost connection.
  engine::Application::SetInternetReachability(engine::NetworkReachability::NotReachable);
  Step();
  EXPECT_FALSE(root_->activeSelf());
}

}  // namespace
