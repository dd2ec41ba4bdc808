/*
 * Plays the part of a page with three tabs and checks that switching leaves just the chosen one
 * active.
 */
#include "ui/widgets/UITab.h"

#include <gtest/gtest.h>

#include <vector>

#include "testing/EngineFixture.h"

namespace {

// A page's tab that counts how it was switched, as the club tabs refresh on show.
class CountingTab : public UITab {
 public:
  // The base call does the activating; without it the counter would rise while the object stayed
  // hidden.
  void OnShow() override {
    UITab::OnShow();
    ++shown;
  }
  int shown = 0;
};

class UITabTest : public EngineFixture {};

TEST_F(UITabTest, SwitchingShowsOneTabAndHidesTheOthers) {
  std::vector<CountingTab*> tabs;
  for (const char* name : {"Chat", "Search", "Requests"}) tabs.push_back(CreateObject(name)->AddComponent<CountingTab>());
  // Each switch calls OnHide on the unchosen tabs too, even those already hidden.
  auto select = [&](size_t index) {
    for (size_t i = 0; i < tabs.size(); ++i) {
      if (i == index) {
        tabs[i]->OnShow();
      } else {
        tabs[i]->OnHide();
      }
    }
  };
  select(1);
  EXPECT_FALSE(tabs[0]->gameObject()->activeSelf());
  EXPECT_TRUE(tabs[1]->gameObject()->activeSelf());
  EXPECT_FALSE(tabs[2]->gameObject()->activeSelf());
  select(2);
  EXPECT_FALSE(tabs[1]->gameObject()->activeSelf());
  EXPECT_TRUE(tabs[2]->gameObject()->activeSelf());
  // The second switch hid this tab, so its count stays at the 1 from the first.
  EXPECT_EQ(tabs[1]->shown, 1);
  EXPECT_EQ(tabs[2]->shown, 1);
}

}  // namespace
