/*
 * Checks the tag lookup against two registered records, "cup" and "wc", and a running event whose
 * own tag, "halloween", has no record. The fixture fills the scene list before the component
 * wakes, and Running sets the fallback tag a test needs. Together the tests cover a direct hit,
 * the fallback with its dead ends, and a repeated tag.
 */
#include "events/CustomViewManager.h"

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "events/SpecialEventsManager.h"
#include "testing/EngineFixture.h"

namespace {

class CustomViewManagerTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    // Built from the list when the component is created, as in the scene.
    engine::GameObject* go = CreateObject("views");
    // Held inactive so that Awake waits until the list below is filled; otherwise the lookup would
    // be built from an empty list.
    go->SetActive(false);
    views = go->AddComponent<CustomViewManager>();
    CustomViewManager::SpecialEventUI cup;
    cup.tag = "cup";
    cup.enterBadge = "ui/events/CupBadge";
    cup.progressPage = CreateObject("CupProgress");
    cup.enterPage = CreateObject("CupEnter");
    cup.endRewardPage = CreateObject("CupEnd");
    // Left empty on purpose, as are cup's popups, to exercise the defaults and the empty results.
    cup.pageToGoAfterGoldCup = "";
    CustomViewManager::SpecialEventUI wc;
    wc.tag = "wc";
    wc.enterPopup = CreateObject("WcEnterPopup");
    wc.startPopup = CreateObject("WcStartPopup");
    wc.pageToGoAfterGoldCup = "WcPage";
    wc.vipPassBoughtPopup = "WcVipPopup";
    views->specialEventsUI = {cup, wc};
    go->SetActive(true);
  }
  // A running event whose fallback tag is `fallback`.
  static void Running(const std::string& fallback) {
    // Can be called repeatedly within a test: it describes event 5 anew with the given fallback
    // and makes it the active one.
    SpecialEventsManager* events = SpecialEventsManager::GetOrCreate();
    auto description = std::make_shared<CustomSpecialEventDescription>();
    description->id = 5;
    description->customEventTag = "halloween";
    description->customEventTagFallback = fallback;
    events->Initialize({{5, description}}, {});
    events->SetActiveEvent(5, {}, EventCountdowns{-1, -1, 3600, 3600, 3600, 3600}, false);
  }
  CustomViewManager* views = nullptr;
};

TEST_F(CustomViewManagerTest, ARegisteredTagNamesItsViewsInTheirOrder) {
  Running("wc");
  EXPECT_EQ(CustomViewManager::GetSpecialEventBadge("cup"), "ui/events/CupBadge");
  EXPECT_EQ(CustomViewManager::GetSpecialEventProgressPageName("cup"), "CupProgress") << "its own, not the fallback's";
  // "wc" does have an enter popup, so an empty name here shows that a found record is not filled
  // in from the fallback's.
  EXPECT_EQ(CustomViewManager::GetSpecialEventEnterPopupName("cup"), "");
  EXPECT_EQ(CustomViewManager::GetAllPagesNames("cup"), (std::vector<std::string>{"CupEnd", "CupEnter", "CupProgress"}));
  EXPECT_EQ(CustomViewManager::GetAllPopupNames("cup"), std::vector<std::string>{}) << "empty, not none";
  EXPECT_EQ(CustomViewManager::GetPageToGoAfterGoldCup("cup"), "MainPage");
  EXPECT_EQ(CustomViewManager::GetVipPassBoughtPopup("cup"), "VipPassBoughtPopup");
  EXPECT_EQ(CustomViewManager::GetAllPopupNames("wc"), (std::vector<std::string>{"WcEnterPopup", "WcStartPopup"}));
  EXPECT_EQ(CustomViewManager::GetPageToGoAfterGoldCup("wc"), "WcPage");
  EXPECT_EQ(CustomViewManager::GetVipPassBoughtPopup("wc"), "WcVipPopup");
}

// Only the first two cases reach a record: "" and "halloween" both miss and lead to "wc". The
// others stop at an empty fallback, at a fallback without a record, and at no running event.
TEST_F(CustomViewManagerTest, AnEmptyOrUnknownTagFallsBackToTheRunningEventsFallback) {
  struct Case {
    const char* fallback;  // null: no running event
    const char* tag;
    const char* enterPopup;
  };
  for (const Case c : {Case{"wc", "", "WcEnterPopup"}, Case{"wc", "halloween", "WcEnterPopup"},
                       Case{"", "halloween", ""}, Case{"unknown", "", ""}, Case{nullptr, "halloween", ""}}) {
    if (c.fallback != nullptr) {
      Running(c.fallback);
    } else if (SpecialEventsManager* events = SpecialEventsManager::Get()) {
      // The earlier cases leave event 5 running, so it has to be unset for the last one.
      events->UnsetActiveEvent();
    }
    EXPECT_EQ(CustomViewManager::GetSpecialEventEnterPopupName(c.tag), c.enterPopup)
        << (c.fallback ? c.fallback : "none") << " / " << c.tag;
    // An expected popup name doubles as the sign that a record is found, which works because "wc"
    // has an enter popup. "wc" has no pages, so its page list is present but empty, and has_value
    // is what tells it from none.
    const bool found = *c.enterPopup != '\0';
    EXPECT_EQ(CustomViewManager::GetAllPagesNames(c.tag).has_value(), found);
    if (!found) {
      EXPECT_EQ(CustomViewManager::GetSpecialEventBadge(c.tag), "");
      EXPECT_EQ(CustomViewManager::GetPageToGoAfterGoldCup(c.tag), "MainPage");
      EXPECT_EQ(CustomViewManager::GetVipPassBoughtPopup(c.tag), "VipPassBoughtPopup");
    }
  }
}

TEST_F(CustomViewManagerTest, ARepeatedTagIsSkippedAndLogged) {
  CustomViewManager::SpecialEventUI again;
  again.tag = "cup";
  again.progressPage = CreateObject("Other");
  views->specialEventsUI.push_back(again);
  // Builds a second time over the longer list: cup, wc, cup. The first "cup" keeps its place and
  // the last is the one reported.
  views->BuildDictionary();
  EXPECT_EQ(CustomViewManager::GetSpecialEventProgressPageName("cup"), "CupProgress");
  EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "repeated view tag"));
}

}  // namespace
