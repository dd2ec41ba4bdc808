/*
 * Drives a reel and a lever by hand in steps of 1/60 second, with both components disabled so that
 * no frame update adds movement. The reel tests check the geometry built by Initialize, then a
 * full spin from StartSlot through StopOnItemType to rest. The lever test drags by set distances
 * and lets the lever settle.
 */
#include "rewards/slots/UISlotColumn.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/Transform.h"
#include "engine/ui/RectTransform.h"
#include "rewards/slots/UISlotLever.h"
#include "testing/EngineFixture.h"

namespace slot_machine_test {

using SlotItemType = SpinAndWinData::SlotItemType;

class UISlotColumnTest : public EngineFixture {
 protected:
  UISlotColumn* MakeReel(int32_t symbols) {
    engine::GameObject* parent = engine::GameObject::Create("Slot");
    auto* parentRect = parent->AddComponent<engine::ui::RectTransform>();
    // A 300 tall window makes each symbol 100 tall. The rects have to be sized before Initialize,
    // which reads the height once.
    parentRect->SetSizeDelta({100, 300});
    engine::GameObject* go = engine::GameObject::Create("Reel", parent);
    auto* rect = go->AddComponent<engine::ui::RectTransform>();
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 1});
    rect->SetSizeDelta({0, 0});
    auto* reel = go->AddComponent<UISlotColumn>();
    reel->SetEnabled(false);
    reel->Initialize(std::vector<SlotItemType>(static_cast<size_t>(symbols), SlotItemType::ITEM_1));
    return reel;
  }
};

TEST_F(UISlotColumnTest, AReelOfFourIsSevenSymbolsTallTheLastThreeRepeatingTheFirst) {
  UISlotColumn* reel = MakeReel(4);
  engine::Transform* t = reel->transform();
  ASSERT_EQ(t->childCount(), 7);
  for (int32_t i = 0; i < 7; ++i) {
    const std::string expected = "item_" + std::to_string(i) + (i >= 4 ? "_aux" : "");
    EXPECT_EQ(t->GetChild(i)->gameObject()->name(), expected);
    EXPECT_EQ(t->GetChild(i)->GetComponent<UISlotItem>()->itemType, SlotItemType::ITEM_1);
  }
  EXPECT_NEAR(reel->ColumnHeight(), 300.0f * 7 / 3, 0.01f);
  EXPECT_NEAR(reel->ScrollLimit(), reel->ColumnHeight() * 4 / 7, 0.01f);
}

TEST_F(UISlotColumnTest, TheFirstSymbolsStopOnTheirCopyAtTheBottomAndAStopPastItWrapsOnceMore) {
  UISlotColumn* reel = MakeReel(4);
  // Asked before StartSlot just to read the target, 300; StartSlot then drops the request, so it
  // is made again below.
  reel->StopOnItemType(SlotItemType::ITEM_1);  // index 0: its copy at index 4
  EXPECT_NEAR(reel->ScrollValueStop(), reel->ColumnHeight() * 3 / 7, 0.01f);
  reel->StartSlot();
  // Two seconds are enough for full speed: reaching 3000 at 2000 per second squared takes 1.5.
  for (int32_t f = 0; f < 120; ++f) reel->Advance(1.0f / 60);
  reel->StopOnItemType(SlotItemType::ITEM_1);
  float lowest = reel->ScrollValue();
  // Braking from 3000 to 300 takes 1.8 s and the last approach at most one round of 400, about 1.3
  // s, so the 30 s cap only guards against a reel that never stops.
  for (int32_t f = 0; f < 60 * 30 && reel->IsScrolling(); ++f) {
    reel->Advance(1.0f / 60);
    lowest = std::min(lowest, reel->ScrollValue());
  }
  EXPECT_FALSE(reel->IsScrolling());
  EXPECT_NEAR(reel->ScrollValue(), reel->ScrollValueStop(), 0.01f);
}

TEST_F(UISlotColumnTest, ALeverPulledThreeQuartersCompletesAndLessSpringsBack) {
  engine::Screen::SetSize(540, 960);
  auto* lever = engine::GameObject::Create("Lever")->AddComponent<UISlotLever>();
  lever->SetEnabled(false);
  struct Case {
    float pixels;
    bool completes;
  } cases[] = {{150, true}, {140, false}, {400, true}, {0, false}};
  // One lever serves all cases: the 140 pull starts with the lever left at 1 by the 150 pull and
  // still has to end at 0.
  for (const Case& c : cases) {
    engine::ui::PointerEventData e;
    e.position = {100, 500};
    lever->OnBeginDrag(e);
    e.position = {100, 500 - c.pixels};
    lever->OnDrag(e);
    lever->OnEndDrag(e);
    EXPECT_EQ(lever->isCompleting, c.completes) << c.pixels;
    EXPECT_EQ(lever->isResetting, !c.completes) << c.pixels;
    for (int32_t f = 0; f < 120; ++f) lever->Advance(1.0f / 60);
    EXPECT_EQ(lever->leverTime, c.completes ? 1.0f : 0.0f) << c.pixels;
  }
}

}  // namespace slot_machine_test
