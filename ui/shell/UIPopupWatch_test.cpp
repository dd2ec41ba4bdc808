/*
 * Checks that a watch reports a popup's shows and hides from Follow until Release.
 */
#include "ui/shell/UIPopupWatch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testing/EngineFixture.h"

namespace {

class UIPopupWatchTest : public EngineFixture {};

TEST_F(UIPopupWatchTest, HearsTheShowBeforeItWokeThenEachHideAndShowUntilReleased) {
  engine::GameObject* go = CreateObject("Popup");
  go->AddComponent<UIPopup>();
  std::vector<std::string> heard;
  UIPopupWatch watch;
  // The object is already active, so Follow itself reports the first "show"; switching off and on
  // adds the other two entries.
  watch.Follow(go, [&](UIPopup*) { heard.push_back("show"); }, [&](UIPopup*) { heard.push_back("hide"); });
  go->SetActive(false);
  go->SetActive(true);
  EXPECT_EQ(heard, (std::vector<std::string>{"show", "hide", "show"}));
  EXPECT_NE(watch.popup(), nullptr);
  watch.Release();
  go->SetActive(false);
  go->SetActive(true);
  // The last off and on came after Release, so the count stays at three.
  EXPECT_EQ(heard.size(), 3u);
  EXPECT_EQ(watch.popup(), nullptr);
}

TEST_F(UIPopupWatchTest, AnObjectWithoutPopupOrHiddenIsNotShown) {
  engine::GameObject* plain = CreateObject("Plain");
  int shows = 0;
  UIPopupWatch none;
  none.Follow(plain, [&](UIPopup*) { ++shows; });
  EXPECT_EQ(none.popup(), nullptr);
  engine::GameObject* hidden = CreateObject("Hidden");
  hidden->AddComponent<UIPopup>();
  hidden->SetActive(false);
  UIPopupWatch watch;
  watch.Follow(hidden, [&](UIPopup*) { ++shows; });
  // Following a hidden popup reports nothing yet, but the subscription stands, and activating the
  // object brings the count to 1.
  EXPECT_EQ(shows, 0);
  hidden->SetActive(true);
  EXPECT_EQ(shows, 1);
}

}  // namespace
