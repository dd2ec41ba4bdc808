/*
 * Checks the reward picker's rules in two ways. The tests on a bare page fill its filters and
 * limits by hand, tap products by id and read the picks, counters and hook calls. The tests on the
 * packaged page load its template, fill the product lists and step frames, so that the scroller
 * builds real sections and rows. In both, the offer has to be in place before Signal_OnShow. The
 * hooks are shared static state, which the fixture resets around each test.
 */
#include "rewards/picker/UIRewardPickerPage.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Template.h"
#include "engine/ui/RectTransform.h"
#include "customization/panels/UIGenericItem.h"
#include "rewards/picker/PickerScrollItems.h"
#include "rewards/picker/UIPickerCounter.h"
#include "rewards/picker/UIPickerSection.h"
#include "testing/EngineFixture.h"

namespace reward_picker_test {

using Page = UIRewardPickerPage;

// A row of the offer: its kind, its products and how many of them may be picked.
struct Row {
  Page::ProductType type;
  std::vector<int32_t> ids;
  int32_t quantity;
};

class UIRewardPickerPageTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    page = engine::GameObject::Create("RewardPickerPage")->AddComponent<Page>();
    Page::hooks() = {};
  }
  void TearDown() override {
    // The hooks go first: their lambdas capture locals of the test body, which no longer exist
    // here, so a call during the base teardown would reach dead variables.
    Page::hooks() = {};
    EngineFixture::TearDown();
  }

  // Appends to filters and adds to maxPickPerItem without emptying them, so rows of an earlier
  // offer stay in force until the caller clears them. The product lists stay empty: these tests
  // need the limits, not the cells.
  void Offer(int32_t picks, const std::vector<Row>& rows) {
    page->maxPickCount = picks;
    int32_t total = 0;
    for (const Row& row : rows) {
      FilterData filter(row.quantity, 1);
      filter.AddIds(row.ids);
      page->filters.push_back(filter);
      page->maxPickPerItem[static_cast<size_t>(row.type)] += row.quantity;
      total += row.quantity;
    }
    // One shared counter is used once the rows together allow more than the page does: 2 + 2
    // against 3 picks is shared, 1 + 2 against 3 is not.
    page->useGenericCounter = total > picks;
    page->Signal_OnShow(nullptr);
  }

  void Tap(int32_t id, std::optional<std::string> panel = std::nullopt, int32_t item = -1) {
    page->OnItemClicked(id, panel, item);
  }

  Page* page = nullptr;
};

TEST_F(UIRewardPickerPageTest, PicksFollowTheirRowsLimitsAndThePagesOwn) {
  using T = Page::ProductType;
  // The expected picks are listed oldest first. In the fourth case 5001, 10 and 5002 fill both the
  // page (3) and the ball row (2), so 5003 pushes out 5001. In the fifth, 5002 counts against the
  // first row alone, already full with 5001, and replaces it; counted in the second row, both
  // would have stayed.
  struct Case {
    const char* name;
    int32_t picks;
    std::vector<Row> rows;
    std::vector<int32_t> taps;
    std::vector<int32_t> picked;
  } cases[] = {
      {"one row of three balls: a fourth drops the oldest", 3, {{T::ball, {5001, 5002, 5003, 5004}, 3}},
       {5001, 5002, 5003, 5004}, {5002, 5003, 5004}},
      {"a full row replaces its own pick, not another row's", 3,
       {{T::ball, {5001, 5002}, 1}, {T::item, {10, 11}, 2}}, {5001, 10, 5002}, {10, 5002}},
      {"the whole page full: the page's oldest goes", 3, {{T::ball, {5001, 5002}, 2}, {T::item, {10, 11}, 2}},
       {5001, 10, 11, 5002}, {10, 11, 5002}},
      {"the page full and the row full: the row's oldest goes", 3,
       {{T::ball, {5001, 5002, 5003}, 2}, {T::item, {10, 11}, 2}}, {5001, 10, 5002, 5003}, {10, 5002, 5003}},
      {"a product in two rows is governed by the first", 2, {{T::ball, {5001, 5002}, 1}, {T::ball, {5002, 5003}, 1}},
       {5001, 5002}, {5002}},
      {"a tap on a pick unpicks it", 3, {{T::ball, {5001, 5002}, 3}}, {5001, 5002, 5001}, {5002}},
      {"no picks allowed: nothing is picked", 0, {{T::ball, {5001}, 1}}, {5001}, {}},
  };
  // The cases share one page, and no expected list holds a pick left from the case before, so
  // showing the page has to start with no picks.
  for (const Case& c : cases) {
    page->filters.clear();
    page->maxPickPerItem = {};
    Offer(c.picks, c.rows);
    for (int32_t id : c.taps) Tap(id);
    EXPECT_EQ(page->selectedItemsIds, c.picked) << c.name;
    EXPECT_EQ(page->selectedItemWantedPages.size(), c.picked.size()) << c.name;
    // Confirming needs exactly the full number of picks: the second case ends with 2 of 3 and
    // can't. Zero allowed picks must not pass as complete, although 0 equals 0.
    EXPECT_EQ(page->CanConfirm(), c.picks > 0 && static_cast<int32_t>(c.picked.size()) == c.picks) << c.name;
  }
}

TEST_F(UIRewardPickerPageTest, CountersCountByKindOrAllTogether) {
  using T = Page::ProductType;
  Offer(3, {{T::ball, {5001, 5002}, 1}, {T::item, {10, 11}, 2}});
  EXPECT_FALSE(page->useGenericCounter);
  Tap(5001);
  Tap(10);
  // Without the shared counter a pick counts in the slot of its kind's enum value: 0 for balls, 2
  // for items.
  EXPECT_EQ(page->counterAmounts[0], 1);
  EXPECT_EQ(page->counterAmounts[2], 1);
  page->filters.clear();
  page->maxPickPerItem = {};
  Offer(3, {{T::ball, {5001, 5002}, 2}, {T::item, {10, 11}, 2}});
  EXPECT_TRUE(page->useGenericCounter) << "4 allowed by the rows, 3 by the promotion";
  Tap(5001);
  Tap(10);
  EXPECT_EQ(page->counterAmounts[Page::kGenericSlot], 2);
}

TEST_F(UIRewardPickerPageTest, OneKindOpensTheHubOnItsPanelAndTwoKindsOnTheHubAlone) {
  using T = Page::ProductType;
  std::vector<std::pair<std::string, int32_t>> hub;
  Page::hooks().openHubOn = [&](const std::string& panel, int32_t item) { hub.emplace_back(panel, item); };
  Offer(2, {{T::ball, {5001, 5002}, 2}, {T::item, {10}, 1}});
  Tap(5001, "balls", 5001);
  Tap(5002, "balls", 5002);
  page->Signal_OnConfirmReleased();
  EXPECT_TRUE(hub.empty()) << "the hub is told once the prize is answered";
  page->OnBagDataResponse();
  ASSERT_EQ(hub.size(), 1u);
  // Both picks ask for the same panel, so one call is expected, with the item of the later pick.
  EXPECT_EQ(hub[0], (std::pair<std::string, int32_t>{"balls", 5002}));
  EXPECT_EQ(page->nextPage, "HubPage");

  hub.clear();
  page->Signal_OnHide(nullptr);
  Offer(2, {});
  // Offer only appends, so the first half's ball and item rows have to go before the same ids are
  // offered with new limits.
  page->filters.clear();
  Offer(2, {{T::ball, {5001}, 1}, {T::item, {10}, 1}});
  Tap(5001, "balls", 5001);
  Tap(10, "kits", 10);
  page->Signal_OnConfirmReleased();
  page->OnBagDataResponse();
  EXPECT_TRUE(hub.empty()) << "two panels asked for: the hub decides";
  EXPECT_EQ(page->nextPage, "HubPage");
}

TEST_F(UIRewardPickerPageTest, AConfirmWaitingFreezesThePicksAndTimesOutWithAnError) {
  using T = Page::ProductType;
  std::vector<std::string> errors;
  Page::hooks().showError = [&](const std::string& title, const std::string&) { errors.push_back(title); };
  std::vector<std::string> pages;
  Page::hooks().goToPage = [&](const std::string& p) { pages.push_back(p); };
  std::vector<std::string> hub;
  Page::hooks().openHubOn = [&](const std::string& panel, int32_t) { hub.push_back(panel); };
  Offer(2, {{T::ball, {5001, 5002, 5003}, 2}});
  Tap(5001, "balls", 5001);
  Tap(5002, "balls", 5002);
  page->Signal_OnConfirmReleased();
  ASSERT_TRUE(page->WaitingForAnswer());
  // Either tap alone would change the picks outside a wait: 5003 would push out 5001, and 5001
  // would unpick itself.
  Tap(5003);
  Tap(5001);
  EXPECT_EQ(page->selectedItemsIds, (std::vector<int32_t>{5001, 5002})) << "what was sent stays as sent";
  EXPECT_FALSE(page->CanConfirm()) << "a second confirm sends nothing";
  StepSeconds(page->answerTimeoutSeconds - 1.0);
  EXPECT_TRUE(page->WaitingForAnswer());
  StepSeconds(2.0);
  EXPECT_FALSE(page->WaitingForAnswer());
  EXPECT_EQ(errors, (std::vector<std::string>{"feedback_error"}));
  EXPECT_TRUE(page->CanConfirm()) << "the page is free again, picks kept";
  // The prize was paid all the same: a late answer ends the claim as sent.
  Tap(5003);
  // By now the tap on 5003, which names no panel, has pushed out 5001. The hub still hears
  // "balls", since the panel was fixed when the claim was sent, not when its answer came.
  page->OnBagDataResponse();
  EXPECT_EQ(pages, (std::vector<std::string>{"HubPage"}));
  EXPECT_EQ(hub, (std::vector<std::string>{"balls"}));
  // A further answer has no claim left to end.
  page->OnBagDataResponse();
  EXPECT_EQ(pages.size(), 1u);
  EXPECT_EQ(hub.size(), 1u);
  EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "no claim sent"));
}

// The packaged page: which sections, counters and header its offer gets.
TEST_F(UIRewardPickerPageTest, TheOfferDecidesTheSectionsTheirHeadersTheCountersAndTheHeader) {
  using T = Page::ProductType;
  struct Kind {
    T type;
    int32_t products;
    int32_t quantity;
  };
  // The limits decide the expectations. A kind's own counter shows that kind's limit and gives its
  // section a gap of 50; the shared counter of the last case, 2 + 2 allowed against 3 picks, shows
  // 3 and leaves the sections without gaps. A single pick gets no counter, so the other header is
  // shown.
  struct Case {
    const char* name;
    int32_t picks;
    std::vector<Kind> kinds;
    std::vector<std::string> sections;
    std::vector<float> spacings;
    std::array<int32_t, Page::kSlots> counterMax;  // -1: no counter there
    bool withCounters;
  } cases[] = {
      {"one row of three balls: a counter, no section header", 3, {{T::ball, 30, 3}}, {"Balls"}, {50.0f},
       {3, -1, -1, -1}, true},
      {"one ball to pick: no counter, the list takes the header's room", 1, {{T::ball, 10, 1}}, {"Balls"}, {0.0f},
       {-1, -1, -1, -1}, false},
      {"a ball and two items: a counter per kind", 3, {{T::ball, 5, 1}, {T::item, 8, 2}}, {"Balls", "Items"},
       {50.0f, 50.0f}, {1, -1, 2, -1}, true},
      {"more allowed by the rows than by the promotion: one counter for all", 3,
       {{T::ball, 5, 2}, {T::skill, 4, 2}}, {"Balls", "Stats"}, {0.0f, 0.0f}, {-1, -1, -1, 3}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::GameObject* go = engine::Instantiate(engine::Template::Load("ui/pages/RewardPickerPage"));
    ASSERT_NE(go, nullptr);
    // No screen above it here: give the page one.
    go->GetComponent<engine::ui::RectTransform>()->SetSizeDelta({1080.0f, 1920.0f});
    go->SetActive(true);
    Page* shown = go->GetComponent<Page>();
    ASSERT_NE(shown, nullptr);
    ASSERT_NE(shown->pickerScroller.get(), nullptr);
    shown->maxPickCount = c.picks;
    int32_t total = 0;
    for (const Kind& k : c.kinds) {
      auto& list = k.type == T::ball ? shown->ballList : k.type == T::skill ? shown->skillList : shown->itemList;
      const char* cell = k.type == T::ball    ? "ui/picker/PickerBallCell"
                         : k.type == T::skill ? "ui/picker/PickerSkillCell"
                                              : "ui/picker/PickerItemCell";
      // Ids start at 100 for balls, 200 for stats and 300 for items, so kinds share no id as long
      // as a case has at most 100 products of each.
      for (int32_t i = 0; i < k.products; ++i)
        list.push_back({100 * (static_cast<int32_t>(k.type) + 1) + i, 1, k.type, engine::Template::Load(cell)});
      shown->maxPickPerItem[static_cast<size_t>(k.type)] += k.quantity;
      total += k.quantity;
    }
    shown->useGenericCounter = total > c.picks;
    if (shown->useGenericCounter) shown->maxPickPerItem[Page::kGenericSlot] = c.picks;
    // Taken before the page is shown, so the later comparison is with the scene's own value and
    // not with one the page may have changed.
    const engine::Vector2 roomWithout = shown->withoutCountersStartPosition->sizeDelta();
    shown->Signal_OnShow(nullptr);
    std::vector<std::string> names;
    std::vector<float> spacings;
    StepFrames(3);
    for (const auto& area : shown->pickerScroller->CreatedScrollableAreas()) {
      names.push_back(area.name);
      spacings.push_back(area.spacingTransform ? area.spacingTransform->rect().height : 0.0f);
    }
    EXPECT_EQ(names, c.sections);
    EXPECT_EQ(spacings, c.spacings) << "a section with a counter keeps a gap below it";
    EXPECT_EQ(log().ErrorCount(), 0u);
    for (size_t slot = 0; slot < Page::kSlots; ++slot) {
      UIPickerCounter* counter = shown->pickerCounters[slot].get();
      if (c.counterMax[slot] < 0) {
        EXPECT_EQ(counter, nullptr) << "slot " << slot;
      } else if (counter == nullptr) {
        ADD_FAILURE() << "no counter in slot " << slot;
      } else {
        EXPECT_EQ(counter->maxAmount, c.counterMax[slot]) << "slot " << slot;
        EXPECT_EQ(counter->currentAmount, 0);
      }
    }
    EXPECT_EQ(shown->headerWithCounters->activeSelf(), c.withCounters);
    EXPECT_EQ(shown->headerWithoutCounters->activeSelf(), !c.withCounters);
    if (!c.withCounters) { EXPECT_EQ(shown->viewportRectTransform->sizeDelta().y, roomWithout.y); }
    // Hiding comes before destruction because the counter references are read from the page, which
    // has to be alive for that.
    shown->Signal_OnHide(nullptr);
    for (const auto& counter : shown->pickerCounters) EXPECT_EQ(counter.get(), nullptr) << "hiding frees the counters";
    engine::Object::DestroyImmediate(go);
    StepFrames(1);
  }
}

// A long offer on the packaged page: the scroller's own scrolling recycles
// the section's rows, never more than eight.
TEST_F(UIRewardPickerPageTest, ScrollingTheListRecyclesEightRowsOverALongOffer) {
  using T = Page::ProductType;
  engine::GameObject* go = engine::Instantiate(engine::Template::Load("ui/pages/RewardPickerPage"));
  ASSERT_NE(go, nullptr);
  go->GetComponent<engine::ui::RectTransform>()->SetSizeDelta({1080.0f, 1920.0f});
  go->SetActive(true);
  Page* shown = go->GetComponent<Page>();
  shown->maxPickCount = 1;
  shown->maxPickPerItem[0] = 1;
  // Sixty balls make 20 rows of three, well over the eight row objects expected.
  for (int32_t id = 5000; id < 5060; ++id) shown->ballList.push_back({id, 1, T::ball, engine::Template::Load("ui/picker/PickerBallCell")});
  shown->Signal_OnShow(nullptr);
  StepFrames(20);
  ASSERT_EQ(shown->pickerScroller->CreatedScrollableAreas().size(), 1u);
  auto* section = dynamic_cast<UIPickerSection*>(shown->pickerScroller->CreatedScrollableAreas().front().createdScrollableArea.get());
  ASSERT_NE(section, nullptr);
  EXPECT_EQ(section->rowCount, 20);
  EXPECT_EQ(engine::FindObjectsOfType<PickerScrollItems>(true).size(), 8u);
  EXPECT_TRUE(shown->set) << "the scroll decision is made once the list has a height";

  // Down by 3000: rows 11 to 16 are on screen.
  engine::ui::RectTransform* content = shown->pickerScroller->myScrollerContentLayout.get();
  content->SetAnchoredPosition({content->anchoredPosition().x, 3000.0f});
  StepFrames(2);
  EXPECT_EQ(engine::FindObjectsOfType<PickerScrollItems>(true).size(), 8u) << "no row is made while scrolling";
  PickerScrollItems* row13 = nullptr;
  for (const auto& row : section->instantiatedRows) {
    // Nine indices are allowed for eight row objects, so the window may sit one step up or down:
    // 10 to 17 and 11 to 18 both pass.
    EXPECT_GE(row->index, 10);
    EXPECT_LE(row->index, 18);
    if (row->index == 13) row13 = row.get();
  }
  ASSERT_NE(row13, nullptr);
  ASSERT_NE(row13->GetGenericItemAt(0), nullptr);
  // Row 13 starts at product 13 * 3 = 39. Ids run down from 5059, so its first cell shows 5020; a
  // stale id would mean the reused row kept its old content.
  EXPECT_EQ(row13->GetGenericItemAt(0)->ItemId(), 5059 - 39) << "balls by descending id, refilled on reuse";
  EXPECT_TRUE(row13->gameObject()->activeInHierarchy());
  // A pick made without a tap's refresh shows once a bundle arrives: the page refreshes every section.
  shown->filters.push_back(FilterData(1, 1));
  // The product list was filled without filters, so this adds a row that allows one pick of 5020,
  // the product in row 13's first cell.
  shown->filters.back().AddId(5020);
  shown->OnItemClicked(5020, std::string("balls"), 5020);
  EXPECT_FALSE(row13->GetGenericItemAt(0)->IsSelected());
  shown->OnManagedContentBundleLoaded("customization_items", {});
  EXPECT_TRUE(row13->GetGenericItemAt(0)->IsSelected());
  shown->Signal_OnHide(nullptr);
  StepFrames(1);
  EXPECT_TRUE(engine::FindObjectsOfType<PickerScrollItems>(true).empty()) << "hiding deletes the sections and their rows";
}

}  // namespace reward_picker_test
