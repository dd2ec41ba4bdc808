#include "rewards/picker/UIRewardPickerPage.h"

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/GameObject.h"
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
    Page::hooks() = {};
    EngineFixture::TearDown();
  }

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
  for (const Case& c : cases) {
    page->filters.clear();
    page->maxPickPerItem = {};
    Offer(c.picks, c.rows);
    for (int32_t id : c.taps) Tap(id);
    EXPECT_EQ(page->selectedItemsIds, c.picked) << c.name;
    EXPECT_EQ(page->selectedItemWantedPages.size(), c.picked.size()) << c.name;
    EXPECT_EQ(page->CanConfirm(), c.picks > 0 && static_cast<int32_t>(c.picked.size()) == c.picks) << c.name;
  }
}

TEST_F(UIRewardPickerPageTest, CountersCountByKindOrAllTogether) {
  using T = Page::ProductType;
  Offer(3, {{T::ball, {5001, 5002}, 1}, {T::item, {10, 11}, 2}});
  EXPECT_FALSE(page->useGenericCounter);
  Tap(5001);
  Tap(10);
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
  ASSERT_EQ(hub.size(), 1u);
  EXPECT_EQ(hub[0], (std::pair<std::string, int32_t>{"balls", 5002}));
  EXPECT_EQ(page->nextPage, "HubPage");

  hub.clear();
  page->Signal_OnHide(nullptr);
  Offer(2, {});
  page->filters.clear();
  Offer(2, {{T::ball, {5001}, 1}, {T::item, {10}, 1}});
  Tap(5001, "balls", 5001);
  Tap(10, "kits", 10);
  page->Signal_OnConfirmReleased();
  EXPECT_TRUE(hub.empty()) << "two panels asked for: the hub decides";
  EXPECT_EQ(page->nextPage, "HubPage");
}

TEST_F(UIRewardPickerPageTest, AConfirmWaitingFreezesThePicksAndTimesOutWithAnError) {
  using T = Page::ProductType;
  std::vector<std::string> errors;
  Page::hooks().showError = [&](const std::string& title, const std::string&) { errors.push_back(title); };
  std::vector<std::string> pages;
  Page::hooks().goToPage = [&](const std::string& p) { pages.push_back(p); };
  Offer(2, {{T::ball, {5001, 5002, 5003}, 2}});
  Tap(5001);
  Tap(5002);
  page->Signal_OnConfirmReleased();
  ASSERT_TRUE(page->WaitingForAnswer());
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
  page->OnBagDataResponse();
  EXPECT_TRUE(pages.empty()) << "a late answer no longer moves the page";
  EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "no confirm waiting"));
}

}  // namespace reward_picker_test
