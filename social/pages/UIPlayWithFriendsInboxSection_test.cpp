/*
 * Exercises the inbox section's total label, its count-down arithmetic and the counter behind the
 * proposal to send gifts. The fixture wires just the objects the total needs, and its tests write
 * scrollerEntries by hand, call EvaluateTotalCoins and then step frames to watch the label and the
 * buttons move. The two plain tests need no scene: they call the static helpers with fixed numbers
 * and take over the caller's part of carrying the last value to the next call.
 */
#include "social/pages/UIPlayWithFriendsInboxSection.h"

#include <tuple>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "testing/EngineFixture.h"

namespace inbox_section_test {

using Section = UIPlayWithFriendsInboxSection;

// The id fills both members of CoreDetails, and IsFreeGift is derived from the type, so the two
// cannot disagree in a test.
UIGiftData Gift(const std::string& id, uint32_t amount, UIGiftData::GiftType type) {
  UIGiftData g;
  g.giftData.CoreDetails = {id, id};
  g.giftData.Amount = amount;
  g.giftData.IsFreeGift = type == UIGiftData::GiftType::FREE;
  g.giftType = type;
  return g;
}

// Fields that a test leaves unset, such as the list and the coins effect, stay empty references
// here, so what these tests reach has to cope with that.
class InboxTotalTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    section = CreateWith<Section>("Inbox");
    total = CreateObject("Total");
    section->totalGo = total;
    section->totalRect = total->AddComponent<engine::ui::RectTransform>();
    section->tfTotal = CreateObject("tfAmount")->AddComponent<engine::ui::Text>();
    section->acceptAllBox = CreateObject("AcceptAll")->AddComponent<engine::ui::RectTransform>();
    section->requestBox = CreateObject("Request")->AddComponent<engine::ui::RectTransform>();
  }
  float X(const engine::Ref<engine::ui::RectTransform>& r) const { return r->anchoredPosition().x; }
  Section* section = nullptr;
  engine::GameObject* total = nullptr;
};

// The request has amount 0 and is no gift to accept: the sum is 50 + 30 = 80 and prevGiftCount is
// 2, not 3.
TEST_F(InboxTotalTest, TwoGiftsAndARequestShowTheirSumAtTheStartPositions) {
  section->scrollerEntries = {Gift("a", 50, UIGiftData::GiftType::GIFT_TO_ACCEPT), Gift("b", 30, UIGiftData::GiftType::GIFT_TO_ACCEPT),
                              Gift("c", 0, UIGiftData::GiftType::GIFT_TO_SEND)};
  section->EvaluateTotalCoins();
  EXPECT_TRUE(total->activeSelf());
  EXPECT_EQ(section->tfTotal->text(), "80");
  EXPECT_FLOAT_EQ(X(section->acceptAllBox), 70.0f);
  EXPECT_FLOAT_EQ(X(section->totalRect), -112.0f);
  EXPECT_EQ(section->prevGiftCount, 2);
}

// A lone gift gets no total, and the boxes sit at 0 instead of their start positions of 70 and
// -112.
TEST_F(InboxTotalTest, OneFreeGiftShowsNoTotal) {
  section->scrollerEntries = {Gift("free", 100, UIGiftData::GiftType::FREE)};
  section->EvaluateTotalCoins();
  EXPECT_FALSE(total->activeSelf());
  EXPECT_FLOAT_EQ(X(section->acceptAllBox), 0.0f);
  EXPECT_FLOAT_EQ(X(section->requestBox), 0.0f);
}

TEST_F(InboxTotalTest, AfterAnAcceptTheTotalCountsDownToTheNewSumThenSlidesOut) {
  section->scrollerEntries = {Gift("a", 400, UIGiftData::GiftType::GIFT_TO_ACCEPT), Gift("b", 300, UIGiftData::GiftType::GIFT_TO_ACCEPT),
                              Gift("c", 100, UIGiftData::GiftType::GIFT_TO_ACCEPT)};
  section->EvaluateTotalCoins();
  ASSERT_EQ(section->tfTotal->text(), "800");
  // Removing the 400 leaves 300 + 100, so the label has to travel from 800 to 400.
  section->scrollerEntries.erase(section->scrollerEntries.begin());
  section->EvaluateTotalCoins();
  std::vector<int64_t> shown;
  for (int32_t i = 0; i < 200 && section->shownTotal != 400; ++i) {
    Step();
    shown.push_back(section->shownTotal);
  }
  EXPECT_EQ(section->tfTotal->text(), "400");
  // The step for 400 is 400 / 33 = 12, varied by one, which takes some thirty values. Ten is a
  // loose floor that still catches a jump straight to the end.
  ASSERT_GE(shown.size(), 10u);
  // Two coin gifts remain: the total stays.
  StepSeconds(0.5);
  EXPECT_TRUE(total->activeSelf());

  // The last one accepted: down to 0, then the label slides away.
  section->scrollerEntries.clear();
  section->EvaluateTotalCoins();
  StepSeconds(2.0);
  EXPECT_EQ(section->tfTotal->text(), "0");
  EXPECT_FALSE(total->activeSelf());
  EXPECT_FLOAT_EQ(X(section->acceptAllBox), 0.0f);
}

// The total and the buttons beside it leave together: each frame of the slide
// has both at the same share of their way to 0.
TEST_F(InboxTotalTest, TheTotalSlidesToZeroInStepWithTheButtons) {
  section->scrollerEntries = {Gift("a", 40, UIGiftData::GiftType::GIFT_TO_ACCEPT), Gift("b", 30, UIGiftData::GiftType::GIFT_TO_ACCEPT)};
  section->EvaluateTotalCoins();
  ASSERT_FLOAT_EQ(X(section->totalRect), -112.0f);
  // One gift of 40 remains, which is enough to make the total leave: it is shown for two gifts or
  // more.
  section->scrollerEntries.pop_back();
  section->EvaluateTotalCoins();
  std::vector<std::pair<float, float>> shares;
  for (int32_t i = 0; i < 600 && total->activeSelf(); ++i) {
    Step();
    const float box = X(section->acceptAllBox), label = X(section->totalRect);
    // Values at either end are left out, so the shares come from frames in mid-slide. Halfway, for
    // example, the box is at 35 and the label at -56, both a share of 0.5.
    if (box > 0.0f && box < 70.0f) shares.emplace_back(box / 70.0f, label / -112.0f);
  }
  EXPECT_FALSE(total->activeSelf());
  ASSERT_GE(shares.size(), 2u) << "the buttons slid over several frames";
  for (const auto& [box, label] : shares) EXPECT_NEAR(label, box, 1e-4f);
  EXPECT_FLOAT_EQ(X(section->totalRect), 0.0f);
}

TEST(InboxCountDownTest, StepsAreAThirtyThirdClampedVariedByOneAndLandOnTheTotal) {
  // 400 / 33 gives 12, 30 / 33 gives 0 and is raised to 2, and 100000 / 33 gives 3030 and is cut
  // to 100.
  EXPECT_EQ(Section::CountDownStep(800, 400), 12);
  EXPECT_EQ(Section::CountDownStep(30, 0), 2);
  EXPECT_EQ(Section::CountDownStep(100000, 0), 100);
  // The upper bound is exclusive, so lo and hi - 1 are the two extremes the random source can
  // return.
  for (auto range : {+[](int32_t lo, int32_t) { return lo; }, +[](int32_t, int32_t hi) { return hi - 1; }}) {
    const int64_t step = Section::CountDownStep(800, 400);
    int64_t v = 800;
    while (v > 400) {
      const int64_t next = Section::CountDownNext(v, 400, step, range);
      // The landing step is exempt, since it may be shorter than step - 1 to stop exactly on 400.
      if (next != 400) {
        EXPECT_GE(v - next, step - 1);
        EXPECT_LE(v - next, step + 1);
      }
      v = next;
    }
    EXPECT_EQ(v, 400);
  }
}

TEST(GiftPopupCounterTest, CountsOncePerDayAndProposesAtTheThirdThenRestarts) {
  const int64_t day = 86400, start = 1'800'000'000;
  int64_t last = 0;
  int32_t stored = 0;
  std::vector<std::tuple<int64_t, bool, int32_t, bool>> seen;
  // The second time is one second short of a day. As it does not count, last stays at start, and
  // the third time is a full day later and counts.
  for (const int64_t at : {start, start + day - 1, start + day, start + 2 * day, start + 3 * day}) {
    const Section::CounterStep step = Section::GiftPopupCounterStep(86400, 3, at, last, stored);
    seen.emplace_back(at - start, step.counts, step.counter, step.propose);
    if (step.counts) {
      stored = step.counter;
      last = at;
    }
  }
  const std::vector<std::tuple<int64_t, bool, int32_t, bool>> expected = {
      {0, true, 1, false}, {day - 1, false, 0, false}, {day, true, 2, false}, {2 * day, true, 0, true}, {3 * day, true, 1, false}};
  EXPECT_EQ(seen, expected);
  // Not configured: nothing counts.
  EXPECT_FALSE(Section::GiftPopupCounterStep(-1, 3, start, 0, 0).counts);
  // No limit: it counts but never proposes.
  EXPECT_FALSE(Section::GiftPopupCounterStep(0, -1, start, 0, 7).propose);
}

}  // namespace inbox_section_test
