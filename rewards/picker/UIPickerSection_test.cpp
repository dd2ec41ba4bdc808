/*
 * Builds ball and stat picker sections from packaged templates, drives them as a scroller would,
 * and checks which row objects exist, where they sit and what their cells show. Every section gets
 * a page, which holds the picks, and an inactive pool, where rows out of view wait. A section must
 * be created and then instantiated phase by phase before it can be scrolled. The checks read its
 * two row lists, shown and waiting, and count row objects across the whole scene to catch rows
 * made or left behind. The last test covers the picks counter by itself.
 */
#include "rewards/picker/UIPickerSection.h"

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Template.h"
#include "engine/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "customization/panels/UIGenericItem.h"
#include "rewards/picker/PickerScrollItems.h"
#include "rewards/picker/UIPickerBallSection.h"
#include "rewards/picker/UIPickerCounter.h"
#include "rewards/picker/UIPickerGenericSection.h"
#include "testing/EngineFixture.h"

namespace picker_section_test {

using Page = UIRewardPickerPage;

constexpr float kRow = 270.0f;     // the packaged rows' height
constexpr float kHeader = 60.0f;   // the packaged sections' header

class UIPickerSectionTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    page = engine::GameObject::Create("RewardPickerPage")->AddComponent<Page>();
    pool = engine::GameObject::Create("Pool");
    pool->SetActive(false);
  }

  // Ids run on from first without gaps, so a cell's expected id is first + row * cells per row +
  // slot. The second field is the same for all products, and each one carries its own loaded cell
  // template.
  std::vector<Page::PickerItemData> Products(int32_t count, int32_t first, Page::ProductType type, const char* cell) {
    std::vector<Page::PickerItemData> items;
    for (int32_t i = 0; i < count; ++i) items.push_back({first + i, 5, type, engine::Template::Load(cell)});
    return items;
  }

  // A section from the packaged template, every row made as the scroller would.
  template <typename Section, typename Data>
  Section* Build(const char* name, Data data) {
    // Returns null when the template is missing or lacks the section component, so callers assert
    // on the result before using it.
    engine::GameObject* go = engine::Instantiate(engine::Template::Load(name));
    Section* section = go != nullptr ? go->GetComponent<Section>() : nullptr;
    if (section == nullptr) return nullptr;
    // The data travels as std::any, which gives it back only under its exact type. Data must
    // therefore be deduced as the section's own struct.
    section->OnCreate(std::any(std::move(data)), nullptr, std::string());
    // OnInstantiate is called with rising phases until it reports that it is done. The bound of
    // 100 ends the loop even if a section never does.
    for (int32_t phase = 0; phase < 100; ++phase)
      if (section->OnInstantiate(phase)) break;
    return section;
  }

  UIPickerBallSection* Balls(int32_t count, bool header) {
    return Build<UIPickerBallSection>(
        "ui/picker/PickerBallSection",
        UIPickerBallSection::PickerBallSectionData{Products(count, 5000, Page::ProductType::ball, "ui/picker/PickerBallCell"),
                                                   engine::Ref<Page>(page), 10, engine::Ref<engine::GameObject>(pool), header});
  }

  UIPickerGenericSection* Stats(int32_t count, bool header) {
    return Build<UIPickerGenericSection>(
        "ui/picker/PickerGenericSection",
        UIPickerGenericSection::GenericPickerData{Products(count, 9000, Page::ProductType::skill, "ui/picker/PickerSkillCell"),
                                                  engine::Ref<Page>(page), 5, "picker_stats_header",
                                                  engine::Ref<engine::GameObject>(pool), header});
  }

  // Indices of the rows in view only, sorted so that the expectations do not depend on the order
  // in which the section stores its recycled rows.
  static std::vector<int32_t> Shown(const UIPickerSection& section) {
    std::vector<int32_t> rows;
    for (const auto& row : section.instantiatedRows) rows.push_back(row->index);
    std::sort(rows.begin(), rows.end());
    return rows;
  }

  // Passing true takes in inactive objects too. Without it the rows waiting in the inactive pool
  // would be missed, and a row made while scrolling could go unseen.
  static size_t RowObjects() { return engine::FindObjectsOfType<PickerScrollItems>(true).size(); }

  Page* page = nullptr;
  engine::GameObject* pool = nullptr;
};

// Row counts round up: 16 balls at three a row need 6 rows, and 49 stats at two a row need 25, of
// which only 8 become objects. The height still covers every row, made or not: 25 * 270 + 60 =
// 6810 for the stats, and the header's 60 alone for no product.
TEST_F(UIPickerSectionTest, SectionsMakeAtMostEightRowsFiveInViewAndSizeThemselves) {
  struct Case {
    const char* name;
    bool balls;
    int32_t products;
    int32_t rows;
    size_t made;
  } cases[] = {
      {"16 balls, three a row", true, 16, 6, 6},
      {"49 stats, two a row", false, 49, 25, 8},
      {"one ball", true, 1, 1, 1},
      {"no product", false, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UIPickerSection* section = c.balls ? static_cast<UIPickerSection*>(Balls(c.products, true)) : Stats(c.products, true);
    ASSERT_NE(section, nullptr);
    EXPECT_EQ(section->rowCount, c.rows);
    EXPECT_EQ(section->instantiatedRows.size() + section->waitingRows.size(), c.made);
    EXPECT_EQ(RowObjects(), c.made);
    // Up to five of the made rows start in view and the others wait: 6 made gives 5 and 1, 8 made
    // gives 5 and 3.
    EXPECT_EQ(section->instantiatedRows.size(), std::min<size_t>(c.made, 5));
    for (const auto& row : section->waitingRows) {
      EXPECT_FALSE(row->gameObject()->activeSelf());
      EXPECT_EQ(row->transform()->parent(), pool->transform()) << "waiting rows wait in the pool";
    }
    EXPECT_FLOAT_EQ(section->GetComponent<engine::ui::RectTransform>()->sizeDelta().y, kRow * static_cast<float>(c.rows) + kHeader);
    // As the scroller takes a section down: its rows first, waiting ones too.
    section->OnDestroy();
    engine::Object::DestroyImmediate(section->gameObject());
    StepFrames(1);
    // The next case counts rows over the whole scene again, so anything left from this one would
    // spoil its figures.
    EXPECT_EQ(RowObjects(), 0u);
  }
}

// Sixteen balls fill five rows of three and leave one for row 5. The scroll runs from 1134 to
// 1566, so the row that was made waiting has to come into view.
TEST_F(UIPickerSectionTest, TheSixthRowOfSixteenBallsHoldsOneCellAndKeepsItsEmptySlotsEmptyInView) {
  UIPickerBallSection* section = Balls(16, false);
  ASSERT_NE(section, nullptr);
  ASSERT_EQ(section->waitingRows.size(), 1u);
  PickerScrollItems* sixth = section->waitingRows.front().get();
  EXPECT_EQ(sixth->index, 5) << "a row made waiting keeps its index";
  // Rows 4 and 5 in view: the window is rows 4 to 7, of which 6 and 7 do not exist.
  section->OnScroll(4.2f * kRow, 5.8f * kRow);
  EXPECT_EQ(Shown(*section), (std::vector<int32_t>{4, 5}));
  PickerScrollItems* row5 = nullptr;
  for (const auto& row : section->instantiatedRows)
    if (row->index == 5) row5 = row.get();
  ASSERT_NE(row5, nullptr);
  ASSERT_NE(row5->GetGenericItemAt(0), nullptr);
  // Row 5 starts at product 5 * 3 = 15, which is id 5015 and the last of the sixteen. Slots 1 and
  // 2 would be products 16 and 17, so no cell was ever made for them and they stay null.
  EXPECT_EQ(row5->GetGenericItemAt(0)->ItemId(), 5015);
  EXPECT_EQ(row5->GetGenericItemAt(1), nullptr);
  EXPECT_EQ(row5->GetGenericItemAt(2), nullptr);
  EXPECT_FLOAT_EQ(row5->GetComponent<engine::ui::RectTransform>()->anchoredPosition().y, -5.0f * kRow)
      << "without a header the rows start at the top";
}

// The 49 stats have ids 9000 to 9048 in 25 rows, and the view ends exactly at the bottom of the
// last one, 25 * 270 = 6750.
TEST_F(UIPickerSectionTest, ScrollingToTheEndRefillsRecycledRowsAndHidesTheCellPastTheList) {
  UIPickerGenericSection* section = Stats(49, false);
  ASSERT_NE(section, nullptr);
  section->OnScroll(22.5f * kRow, 25.0f * kRow);
  EXPECT_EQ(Shown(*section), (std::vector<int32_t>{22, 23, 24}));
  EXPECT_EQ(RowObjects(), 8u) << "no row is made while scrolling";
  for (const auto& row : section->instantiatedRows) {
    EXPECT_TRUE(row->gameObject()->activeSelf());
    EXPECT_EQ(row->transform()->parent(), section->transform());
    UIGenericItem* first = row->GetGenericItemAt(0);
    ASSERT_NE(first, nullptr);
    // Two cells a row: row 22 starts at 9044 and row 24 at 9048.
    EXPECT_EQ(first->ItemId(), 9000 + row->index * 2) << "row " << row->index;
    EXPECT_TRUE(first->gameObject()->activeSelf());
    UIGenericItem* second = row->GetGenericItemAt(1);
    ASSERT_NE(second, nullptr) << "recycled rows come with both cells";
    // Unlike a row first made short, a recycled row already has its second cell. For row 24 that
    // cell would be id 9049, past the list, so it must be hidden and not merely left showing its
    // former product.
    if (row->index == 24) {
      EXPECT_FALSE(second->gameObject()->activeSelf()) << "product 50 does not exist";
    } else {
      EXPECT_EQ(second->ItemId(), 9001 + row->index * 2);
      EXPECT_TRUE(second->gameObject()->activeSelf());
    }
  }
  for (const auto& row : section->waitingRows) EXPECT_EQ(row->index, -1) << "rows taken out of view wait unnumbered";
  // And back to the top.
  section->OnScroll(0.0f, 2.0f * kRow);
  EXPECT_EQ(Shown(*section), (std::vector<int32_t>{0, 1, 2, 3}));
  EXPECT_EQ(RowObjects(), 8u);
}

TEST_F(UIPickerSectionTest, AnUnchangedWindowOnlyPutsTheRowsBackInListOrder) {
  UIPickerGenericSection* section = Stats(20, false);
  ASSERT_NE(section, nullptr);
  section->OnScroll(2.5f * kRow, 4.5f * kRow);
  const std::vector<int32_t> before = Shown(*section);
  // Someone shuffled the drawing order.
  section->instantiatedRows.back()->transform()->SetAsFirstSibling();
  // The view's edges still fall in rows 2 and 4, as before, so no row enters or leaves. The
  // shuffled sibling order has to be put right all the same.
  section->OnScroll(2.6f * kRow, 4.4f * kRow);
  EXPECT_EQ(Shown(*section), before);
  int32_t last = -1;
  for (int32_t i = 0; i < section->transform()->childCount(); ++i) {
    auto* row = section->transform()->GetChild(i)->gameObject()->GetComponent<PickerScrollItems>();
    // Children that are not rows, such as the header, take no part in the order.
    if (row == nullptr) continue;
    EXPECT_GT(row->index, last) << "rows draw in list order";
    last = row->index;
  }
}

// Forty stats make 20 rows, more than the view asks for, so it is the number of row objects that
// limits what is shown. The rows nearest the top win and none is left waiting.
TEST_F(UIPickerSectionTest, AViewNeedingMoreThanEightRowsLeavesTheRestOutOfView) {
  UIPickerGenericSection* section = Stats(40, false);
  ASSERT_NE(section, nullptr);
  // Rows 0 to 10 would be in the window: only eight objects exist.
  section->OnScroll(0.0f, 9.5f * kRow);
  EXPECT_EQ(Shown(*section), (std::vector<int32_t>{0, 1, 2, 3, 4, 5, 6, 7}));
  EXPECT_TRUE(section->waitingRows.empty());
}

// With a header the first row starts 60 down; without one it starts at 0 and the section is just
// its two rows high, 540.
TEST_F(UIPickerSectionTest, TheHeaderNamesTheCardsPerPickOrHidesAndRowsMoveUp) {
  UIPickerBallSection* with = Balls(4, true);
  ASSERT_NE(with, nullptr);
  EXPECT_TRUE(with->headerTransform->gameObject()->activeSelf());
  EXPECT_EQ(with->headerTf->text(), "picker_ball_header:") << "no language loaded: the key";
  EXPECT_FLOAT_EQ(with->instantiatedRows.front()->GetComponent<engine::ui::RectTransform>()->anchoredPosition().y, -kHeader);
  UIPickerGenericSection* without = Stats(4, false);
  ASSERT_NE(without, nullptr);
  EXPECT_FALSE(without->headerTransform->gameObject()->activeSelf());
  EXPECT_EQ(without->headerTf->text(), "picker_stats_header:") << "set also when hidden";
  EXPECT_FLOAT_EQ(without->instantiatedRows.front()->GetComponent<engine::ui::RectTransform>()->anchoredPosition().y, 0.0f);
  EXPECT_FLOAT_EQ(without->GetComponent<engine::ui::RectTransform>()->sizeDelta().y, 2.0f * kRow);
}

TEST_F(UIPickerSectionTest, ATapPicksThroughThePageAndEveryVisibleCellShowsItsMark) {
  // The page is set up by hand in place of parsing a table: one pick in all, and one filter that
  // holds the ids of all twenty stats.
  page->maxPickCount = 1;
  FilterData filter(1, 1);
  for (int32_t id = 9000; id < 9020; ++id) filter.AddId(id);
  page->filters.push_back(filter);
  UIPickerGenericSection* section = Stats(20, false);
  ASSERT_NE(section, nullptr);
  UIGenericItem* first = section->instantiatedRows.front()->GetGenericItemAt(0);
  UIGenericItem* second = section->instantiatedRows.front()->GetGenericItemAt(1);
  // The page asks its scroller's sections to refresh; here there is only this one.
  first->TriggerItemClicked();
  section->OnUpdateData();
  EXPECT_EQ(page->selectedItemsIds, (std::vector<int32_t>{9000}));
  EXPECT_TRUE(first->IsSelected());
  second->TriggerItemClicked();
  section->OnUpdateData();
  // The second tap exceeds the single pick, so 9000 is dropped and 9001 takes its place.
  EXPECT_EQ(page->selectedItemsIds, (std::vector<int32_t>{9001}));
  EXPECT_FALSE(first->IsSelected()) << "the page's only pick moved on";
  EXPECT_TRUE(second->IsSelected());
  // The wanted page is kept in step with the ids: after the swap the front entry belongs to 9001.
  EXPECT_EQ(page->selectedItemWantedPages.front(), std::optional<std::string>("skills"));
  // The pick scrolls away and back in on a recycled row: still marked.
  section->OnScroll(7.0f * kRow, 9.0f * kRow);
  section->OnScroll(0.0f, 1.0f * kRow);
  // Whatever row object now shows row 0, its mark must follow the product id and not the cell that
  // was tapped.
  for (const auto& row : section->instantiatedRows)
    for (const auto& cell : row->GetGenericItems())
      if (cell) { EXPECT_EQ(cell->IsSelected(), cell->ItemId() == 9001) << cell->ItemId(); }
}

// Thirty stats give both shown and waiting rows, so both lists must be emptied. The second call
// then finds nothing to destroy.
TEST_F(UIPickerSectionTest, DestroyingASectionDestroysEveryRowOnceAndBearsASecondCall) {
  UIPickerGenericSection* section = Stats(30, true);
  ASSERT_NE(section, nullptr);
  section->OnDestroy();
  section->OnDestroy();
  StepFrames(1);
  EXPECT_EQ(RowObjects(), 0u);
  EXPECT_TRUE(section->instantiatedRows.empty());
  EXPECT_TRUE(section->waitingRows.empty());
}

TEST_F(UIPickerSectionTest, TheCounterShowsPicksAgainstTheMaximumInItsColours) {
  engine::GameObject* go = engine::Instantiate(engine::Template::Load("ui/picker/PickerCounter"));
  ASSERT_NE(go, nullptr);
  auto* counter = go->GetComponent<UIPickerCounter>();
  ASSERT_NE(counter, nullptr);
  counter->SetUp("shop_balls", 3);
  EXPECT_EQ(counter->headerTf->text(), "shop_balls:");
  // The expected markup: the current amount in one colour and the maximum in another, at the same
  // size.
  const auto shows = [](int32_t current, int32_t max) {
    return "<size=32><color=#FFDF00FF>" + std::to_string(current) + "</color></size>/<size=32><color=#FFFFFFFF>" +
           std::to_string(max) + "</color></size>";
  };
  EXPECT_EQ(counter->counterText->text(), shows(0, 3));
  // The steps run in order on one counter, so each expected amount builds on the step before it.
  struct Step {
    const char* name;
    void (UIPickerCounter::*op)();
    int32_t after;
  } steps[] = {{"below 0 stays 0", &UIPickerCounter::MinusOne, 0}, {"one", &UIPickerCounter::PlusOne, 1},
               {"two", &UIPickerCounter::PlusOne, 2},             {"three", &UIPickerCounter::PlusOne, 3},
               {"past the maximum stays", &UIPickerCounter::PlusOne, 3}, {"down", &UIPickerCounter::MinusOne, 2}};
  for (const Step& s : steps) {
    (counter->*s.op)();
    EXPECT_EQ(counter->counterText->text(), shows(s.after, 3)) << s.name;
  }
  counter->SetUp("shop_balls", 1);
  // The limits at 0 and at the maximum apply to the single steps only; a directly set amount is
  // shown as given, here 2 of 1.
  counter->SetCurrentAmount(2);
  EXPECT_EQ(counter->counterText->text(), shows(2, 1)) << "a set amount is not clamped";
}

}  // namespace picker_section_test
