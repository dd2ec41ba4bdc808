/*
 * Tests which page a tap on the badge opens, and for which edition. The fixture builds one edition
 * tagged "wc", two bare reward pages and a main page, then each test sets an active or a visible
 * edition on the manager and taps. The results are read back from the name of the active page and
 * from the fields the tap leaves on the reward pages.
 */
#include "events/badges/UIWclBadge.h"

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "config/records/SpecialEventDescription.h"
#include "engine/GameObject.h"
#include "events/SpecialEventsManager.h"
#include "events/UIWCBufferRewardPage.h"
#include "events/UIWCEndRewardPage.h"
#include "testing/SpecialEventsTestSupport.h"
#include "testing/config/ConfigSheetsFixture.h"
#include "ui/shell/UIManager.h"
#include "ui/shell/UIPage.h"

namespace {

// The badge's tap once play has ended, with bare waiting and end pages registered for the tag.
class WclBadgeTest : public config_test::SheetsFixture {
 protected:
  void SetUp() override {
    SheetsFixture::SetUp();
    Load("{}");
    events = CreateWith<SpecialEventsManager>("events");
    description = std::make_shared<CustomSpecialEventDescription>();
    description->id = 5;
    description->customEventTag = "wc";
    description->hasFixedLength = true;
    events->Initialize({{5, description}}, {});
    auto* pages = CreateObject("UIManager")->AddComponent<UIManager>();
    waiting = AddPage(pages, "Waiting")->AddComponent<UIWCBufferRewardPage>();
    end = AddPage(pages, "End")->AddComponent<UIWCEndRewardPage>();
    AddPage(pages, "MainPage");
    UIManager::GoToPage("MainPage");
    // Ties the tag "wc" to the pages by name, so "End" and "Waiting" must match the names given to
    // AddPage above, and the tag must match customEventTag.
    freekick::testing::SetTestViews("wc", {.endRewardPage = "End", .bufferRewardPage = "Waiting"});
    badge = CreateWith<UIWclBadge>("badge");
    Step();
  }
  // Hands back the object rather than the page, so the caller can attach the reward page component
  // beside UIPage. The object is switched off before any component is added.
  engine::GameObject* AddPage(UIManager* pages, const std::string& name) {
    engine::GameObject* go = CreateObject(name);
    go->SetActive(false);
    pages->AddPage(go->AddComponent<UIPage>());
    return go;
  }

  SpecialEventsManager* events = nullptr;
  // Kept by the fixture because the tests compare visibleEvent with this very pointer, not with an
  // equal copy.
  std::shared_ptr<CustomSpecialEventDescription> description;
  UIWCBufferRewardPage* waiting = nullptr;
  UIWCEndRewardPage* end = nullptr;
  UIWclBadge* badge = nullptr;
};

TEST_F(WclBadgeTest, OnceThePlayEndsTheTapWaitsForTheResultsAndAnAnnouncedEditionShowsThem) {
  // Play over while the session still runs: the waiting page, for this edition.
  events->SetActiveEvent(5, EventProgressData{}, EventCountdowns{-1, -1, 3600, 3600, 0, 3600}, false);
  ASSERT_TRUE(events->GetActiveEvent(false)->IsInUIEndedState());
  badge->Signal_OnEventTap(true);
  EXPECT_EQ(UIManager::ActivePageName(), "Waiting");
  EXPECT_EQ(waiting->visibleEvent, description);

  // Only announced: the end page, without the collect.
  events->UnsetActiveEvent();
  events->SetVisibleEvent(5, 60);
  // Set to true beforehand so that the EXPECT_FALSE below can only pass if the tap itself cleared
  // it.
  end->ShowCollect = true;
  badge->Signal_OnEventTap(true);
  EXPECT_EQ(UIManager::ActivePageName(), "End");
  EXPECT_FALSE(end->ShowCollect);
  EXPECT_EQ(end->visibleEvent, description);
}

// The next edition only coming soon: the last edition's results while they are shown, its own start otherwise.
TEST_F(WclBadgeTest, AComingSoonEditionLeavesTheTapToTheResultsOfTheOneStillShown) {
  auto next = std::make_shared<CustomSpecialEventDescription>();
  next->id = 6;
  next->customEventTag = "wc";
  // Both editions carry the tag "wc" and differ by id, so the checks on visibleEvent prove which
  // of the two was picked.
  events->Initialize({{5, description}, {6, next}}, {});
  events->SetActiveEvent(6, EventProgressData{}, EventCountdowns{-1, 600, 3600, 3600, 3600, 3600}, false);
  ASSERT_TRUE(events->GetActiveEvent(false)->IsInComingSoonState());
  events->SetVisibleEvent(5, 60);
  end->ShowCollect = true;
  badge->Signal_OnEventTap(true);
  EXPECT_EQ(UIManager::ActivePageName(), "End");
  EXPECT_FALSE(end->ShowCollect);
  EXPECT_EQ(end->visibleEvent, description);

  // Returns to the main page and empties the end page, or the values left by the first tap would
  // hide what the second one does. Edition 6 is now both the active and the visible one.
  UIManager::GoToPage("MainPage");
  end->SetVisibleEvent(nullptr);
  events->SetVisibleEvent(6, 60);
  badge->Signal_OnEventTap(true);
  EXPECT_EQ(UIManager::ActivePageName(), "MainPage") << "its own coming soon is the start popup's";
  EXPECT_EQ(end->visibleEvent, nullptr);
}

}  // namespace
