/*
 * Drives a badge handler step by step in an engine fixture and checks which slot a badge gets,
 * which state it is in and how its slides run. A test builds a handler with two positioning sets,
 * announces badges with an id, a priority and a ready flag, and then steps time. Slots are given
 * out during a step and not in the announcing call, so checks come after a step unless they are
 * about the call itself. Results are read straight from the handler's own lists, mostly through
 * the fixture's lookup helpers.
 */
#include "lobby/SideBadgesHandler.h"

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "lobby/MainPageTopBadgesHandler.h"
#include "lobby/SideBadgeItem.h"
#include "testing/EngineFixture.h"

namespace {

using engine::Vector2;
using engine::ui::RectTransform;

// Runs a call inside a frame's Update, before the handlers' late step.
class FrameCall : public engine::MonoBehaviour {
 public:
  // Work for one Update only. A test assigns it after creating the object and then steps.
  std::function<void()> call;
  void Update() override {
    // The member is emptied before the function runs, so it runs once, and a function that assigns
    // a new call keeps that one for the next frame.
    if (call) std::exchange(call, nullptr)();
  }
};
ENGINE_REGISTER_TYPE(FrameCall, engine::Component);

class SideBadgesTest : public EngineFixture {
 protected:
  // A handler with a 2-slot and a 4-slot set (in that order), badges 100 x 50.
  template <class Handler = SideBadgesHandler>
  Handler* MakeHandler() {
    engine::GameObject* go = CreateObject("Badges");
    go->AddComponent<RectTransform>()->SetSizeDelta({400, 400});
    auto* handler = go->AddComponent<Handler>();
    // Stagger between badges that enter together: the second of a pair is expected with a delay of
    // 0.1 s.
    handler->DelayedEnteringAnimationAmount = 0.1f;
    // The order decides the numbers used below: index 0 is the 2-slot set and index 1 the 4-slot
    // set, while ForcePositioningSetAndIndex counts them as 1 and 2.
    for (int32_t count : {2, 4}) {
      SideBadgePositioningSet set;
      for (int32_t i = 0; i < count; ++i) {
        engine::GameObject* slot = CreateObject("Set" + std::to_string(count) + "Slot" + std::to_string(i), go);
        auto* rect = slot->AddComponent<RectTransform>();
        // Slots run downwards in steps of 60, so slot 3 sits at y = -180 and badges 50 high do not
        // overlap.
        rect->SetAnchoredPosition({0.0f, -60.0f * static_cast<float>(i)});
        set.Placeholders.emplace_back(rect);
      }
      handler->PositioningSets.push_back(set);
    }
    return handler;
  }

  SideBadgeItem* Badge(const std::string& name) {
    engine::GameObject* go = CreateObject(name);
    // The width matters to the entrance test: a badge starts its own width to the left, at x =
    // -100.
    go->AddComponent<RectTransform>()->SetSizeDelta({100, 50});
    auto* item = go->AddComponent<SideBadgeItem>();
    item->InteractiveCanvasGroup = go->AddComponent<engine::ui::CanvasGroup>();
    return item;
  }

  // Three outcomes are kept apart: the slot's object name, an empty string for a defined badge
  // without a slot, and "gone" for an id the handler no longer defines.
  static std::string SlotOf(const SideBadgesHandler& handler, const std::string& id) {
    for (const auto& badge : handler.definedBadges) {
      if (badge->id == id) return badge->currentAssignedPlaceholder ? badge->currentAssignedPlaceholder->gameObject()->name() : "";
    }
    return "gone";
  }
  // An unknown id reads as None, the same as a badge really in that state; use SlotOf to prove a
  // removal.
  static SideBadgeState StateOf(const SideBadgesHandler& handler, const std::string& id) {
    for (const auto& badge : handler.definedBadges) {
      if (badge->id == id) return badge->state;
    }
    return SideBadgeState::None;
  }
  static std::vector<std::string> VisibleIds(const SideBadgesHandler& handler) {
    std::vector<std::string> ids;
    for (const auto& badge : handler.visibleBadges) ids.push_back(badge->id);
    return ids;
  }
};

TEST_F(SideBadgesTest, ABadgeStillLoadingHoldsTheBaseGroupBackButNotTheTopBadges) {
  struct Case {
    const char* name;
    bool top;
  };
  // Both handler types get the same two badges. After three frames the base handler still holds
  // "ready" in Ready, while the top one already shows it.
  for (const Case& c : {Case{"base", false}, Case{"top", true}}) {
    SCOPED_TRACE(c.name);
    SideBadgesHandler* handler = c.top ? MakeHandler<MainPageTopBadgesHandler>() : MakeHandler();
    SideBadgeItem* ready = Badge("Ready");
    SideBadgeItem* loading = Badge("Loading");
    handler->AddBadgeWithInstance("ready", 20, true, ready);
    handler->AddBadgeWithInstance("loading", 10, false, loading);
    StepFrames(3);
    EXPECT_EQ(StateOf(*handler, "ready"), c.top ? SideBadgeState::Showing : SideBadgeState::Ready);
    // The loading one is kept out of sight meanwhile.
    EXPECT_EQ(loading->InteractiveCanvasGroup->alpha(), 0.0f);
    EXPECT_FALSE(loading->InteractiveCanvasGroup->interactable());

    handler->SetBadgeAsReady("loading");
    Step();
    EXPECT_EQ(StateOf(*handler, "loading"), SideBadgeState::Showing);
    EXPECT_EQ(loading->InteractiveCanvasGroup->alpha(), 1.0f);
    // In the top case "ready" set off frames earlier, so the pair of animations with its stagger
    // is checked for the base group alone.
    if (!c.top) {
      // Both entered together, the second one staggered.
      ASSERT_EQ(handler->ongoingAnimations.size(), 2u);
      EXPECT_FLOAT_EQ(handler->ongoingAnimations[1].delay, 0.1f);
    }
    // One second outlasts the 0.5 s slide plus the 0.1 s stagger.
    StepSeconds(1.0);
    EXPECT_EQ(StateOf(*handler, "ready"), SideBadgeState::Visible);
    EXPECT_EQ(StateOf(*handler, "loading"), SideBadgeState::Visible);
    EXPECT_EQ(ready->Rect()->anchoredPosition(), Vector2{});
  }
}

TEST_F(SideBadgesTest, AReadyBadgeEntersTheFrameAfterItsAnnouncementFromItsOwnSideAlongTheCurve) {
  SideBadgesHandler* handler = MakeHandler();
  SideBadgeItem* badge = Badge("Badge");
  // Announcing from Update puts the call ahead of the handler's late step in the same frame. That
  // frame therefore ends in Ready, and the slide begins in the next one.
  CreateWith<FrameCall>("Caller")->call = [&] { handler->AddBadgeWithInstance("b", 1, true, badge); };
  Step();
  EXPECT_EQ(StateOf(*handler, "b"), SideBadgeState::Ready);
  Step();
  EXPECT_EQ(StateOf(*handler, "b"), SideBadgeState::Showing);
  EXPECT_EQ(SlotOf(*handler, "b"), "Set2Slot0");
  // Left of its slot by its own width, then halfway after half the 0.5 s.
  EXPECT_EQ(badge->Rect()->anchoredPosition(), (Vector2{-100, 0}));
  StepSeconds(0.25);
  EXPECT_NEAR(badge->Rect()->anchoredPosition().x, -50.0f, 4.0f);
  // 0.25 s and 0.3 s make 0.55 s, just past the end of the 0.5 s slide.
  StepSeconds(0.3);
  EXPECT_EQ(badge->Rect()->anchoredPosition(), Vector2{});
  EXPECT_EQ(StateOf(*handler, "b"), SideBadgeState::Visible);
}

TEST_F(SideBadgesTest, EqualPrioritiesKeepTheirArrivalOrderAndTheSetFitsTheCount) {
  struct Case {
    std::vector<int32_t> priorities;
    std::vector<std::string> order;
    std::vector<std::string> slots;
  };
  // Slots are listed by arrival, not by rank. With {20, 10, 20} b0 and b2 tie and keep their
  // order, so b1 comes last in slot 2; three badges do not fit two slots and take the 4-slot set.
  // Of five badges the lowest gets no slot but still counts as visible.
  const std::vector<Case> cases = {
      {{20, 10, 20}, {"b0", "b2", "b1"}, {"Set4Slot0", "Set4Slot2", "Set4Slot1"}},
      {{5, 4, 3, 2, 1}, {"b0", "b1", "b2", "b3", "b4"}, {"Set4Slot0", "Set4Slot1", "Set4Slot2", "Set4Slot3", ""}},
      {{7, 9}, {"b1", "b0"}, {"Set2Slot1", "Set2Slot0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.priorities.size());
    SideBadgesHandler* handler = MakeHandler();
    for (size_t i = 0; i < c.priorities.size(); ++i) {
      handler->AddBadgeWithInstance("b" + std::to_string(i), c.priorities[i], true, Badge("B" + std::to_string(i)));
    }
    Step();
    EXPECT_EQ(VisibleIds(*handler), c.order);
    for (size_t i = 0; i < c.slots.size(); ++i) EXPECT_EQ(SlotOf(*handler, "b" + std::to_string(i)), c.slots[i]) << i;
  }
}

TEST_F(SideBadgesTest, AnAnimatedRemovalSlidesOutThenTheRestCloseTheGapInTheSmallerSet) {
  SideBadgesHandler* handler = MakeHandler();
  SideBadgeItem* middle = Badge("Middle");
  handler->AddBadgeWithInstance("first", 3, true, Badge("First"));
  handler->AddBadgeWithInstance("middle", 2, true, middle);
  handler->AddBadgeWithInstance("last", 1, true, Badge("Last"));
  Step();
  StepSeconds(1.0);
  // Three badges need the 4-slot set, where the lowest priority takes the third slot.
  ASSERT_EQ(SlotOf(*handler, "last"), "Set4Slot2");

  // The call itself switches the badge to Hiding and blocks its input, before any step has run.
  handler->RemoveBadge("middle", false, true);
  EXPECT_EQ(StateOf(*handler, "middle"), SideBadgeState::Hiding);
  EXPECT_FALSE(middle->InteractiveCanvasGroup->interactable());
  StepSeconds(0.25);
  // Sliding out while the others stay.
  EXPECT_LT(middle->Rect()->anchoredPosition().x, -10.0f);
  EXPECT_EQ(SlotOf(*handler, "last"), "Set4Slot2");
  // At 0.55 s in total the slide out is over, and only now is the layout made anew.
  StepSeconds(0.3);
  // Gone; two badges take the 2-slot set and both move there.
  EXPECT_EQ(SlotOf(*handler, "middle"), "gone");
  EXPECT_EQ(middle->InteractiveCanvasGroup->alpha(), 0.0f);
  // Index 0 is the 2-slot set, as MakeHandler adds it first.
  EXPECT_EQ(handler->currentPositioningSet, 0);
  EXPECT_EQ(SlotOf(*handler, "first"), "Set2Slot0");
  EXPECT_EQ(SlotOf(*handler, "last"), "Set2Slot1");
  // "first" moves as well: it keeps its rank, but its slot now belongs to the other set.
  ASSERT_EQ(handler->ongoingAnimations.size(), 2u);
  EXPECT_FLOAT_EQ(handler->ongoingAnimations[0].duration, 0.3f);
  StepSeconds(0.35);
  EXPECT_TRUE(handler->ongoingAnimations.empty());
  EXPECT_EQ(StateOf(*handler, "last"), SideBadgeState::Visible);
}

TEST_F(SideBadgesTest, ReannouncingAnIdFollowsTheReactivateLogic) {
  for (auto logic : {SideBadgesHandler::ReactivateLogic::Ignore, SideBadgesHandler::ReactivateLogic::HideAndRecreate}) {
    SideBadgesHandler* handler = MakeHandler();
    handler->DoubleDefineReactivateLogic = logic;
    SideBadgeItem* old = Badge("Old");
    SideBadgeItem* fresh = Badge("Fresh");
    handler->AddBadgeWithInstance("x", 1, true, old);
    handler->AddBadgeWithInstance("y", 2, true, Badge("Other"));
    Step();
    StepSeconds(1.0);
    handler->AddBadgeWithInstance("x", 1, true, fresh);
    if (logic == SideBadgesHandler::ReactivateLogic::Ignore) {
      // Ignore keeps the instance announced first, and the new one is not taken up.
      EXPECT_EQ(handler->GetInstantiatedBadge("x"), old);
      continue;
    }
    // The old one went at once, without a re-layout of the other.
    EXPECT_EQ(handler->GetInstantiatedBadge("x"), fresh);
    EXPECT_EQ(old->InteractiveCanvasGroup->alpha(), 0.0f);
    // The first entrances ended within the second stepped above, and the replacement does not
    // start its own before the next step.
    EXPECT_TRUE(handler->ongoingAnimations.empty());
    Step();
    EXPECT_EQ(StateOf(*handler, "x"), SideBadgeState::Showing);
    // Priority 1 ranks below the other badge's 2, so the replacement gets the second slot.
    EXPECT_EQ(SlotOf(*handler, "x"), "Set2Slot1");
  }
}

TEST_F(SideBadgesTest, TemplatesAreInstantiatedOnPlacementAndDestroyedOnRemoval) {
  SideBadgesHandler* handler = MakeHandler();
  SideBadgeItem* original = Badge("Template");
  original->gameObject()->SetActive(false);
  handler->AddBadgeWithTemplate("t", 1, true, original);
  // Announcing a template makes no copy yet; the copy appears with the placement in the next step.
  EXPECT_EQ(handler->GetInstantiatedBadge("t"), nullptr);
  Step();
  SideBadgeItem* made = handler->GetInstantiatedBadge("t");
  ASSERT_NE(made, nullptr);
  EXPECT_NE(made, original);
  // A Ref turns false once its object is destroyed, so it can be tested after the removal, when
  // the raw pointer must not be used.
  engine::Ref<engine::GameObject> copy = made->gameObject();
  handler->RemoveBadge("t", true, false);
  Step();
  EXPECT_FALSE(copy);
  EXPECT_FALSE(handler->IsBadgePresent("t"));
}

TEST_F(SideBadgesTest, AnInactiveHandlerStartsTheEntranceWhenItBecomesActive) {
  SideBadgesHandler* handler = MakeHandler();
  SideBadgeItem* badge = Badge("Badge");
  handler->AddBadgeWithInstance("b", 1, true, badge);
  Step();
  handler->gameObject()->SetActive(false);
  handler->AddBadgeWithInstance("c", 0, true, Badge("C"));
  // Placed by hand while inactive: the entrance waits for the first step.
  StepFrames(2);
  // Index 1 is "c", announced while the handler was off. An inactive handler is not stepped, so
  // the test hands the badge to the placement itself.
  std::vector<SideBadgesHandler::Definition> late = {handler->definedBadges[1]};
  handler->SetupNewPositioningSet(late);
  ASSERT_FALSE(handler->ongoingAnimations.empty());
  // -1 marks an animation that has been set up but has not begun.
  EXPECT_EQ(handler->ongoingAnimations.back().startTime, -1.0f);
  StepSeconds(2.0);
  EXPECT_EQ(handler->ongoingAnimations.back().startTime, -1.0f);
  handler->gameObject()->SetActive(true);
  Step();
  // The 2 s spent inactive are not counted as part of the slide: the start time is taken on the
  // first active step.
  EXPECT_GE(handler->ongoingAnimations.back().startTime, 2.0f);
}

TEST_F(SideBadgesTest, PositioningDataOutsideTheSetsPlacesNothingAndSaysSo) {
  struct Case {
    const char* name;
    bool clearSets;
    int32_t forcedSet;
    int32_t forcedIndex;
  };
  // Forced numbers count from 1, so 0 is as invalid as a number past the end.
  for (const Case& c : {Case{"no sets", true, -1, -1}, Case{"set 3 of 2", false, 3, -1}, Case{"set 0", false, 0, -1},
                        Case{"slot 5 of 4", false, 2, 5}}) {
    SCOPED_TRACE(c.name);
    // Cleared for each case, so that an error logged by an earlier one cannot satisfy the check at
    // the end.
    log().Clear();
    SideBadgesHandler* handler = MakeHandler();
    if (c.clearSets) handler->PositioningSets.clear();
    handler->ForcePositioningSetAndIndex(c.forcedSet, c.forcedIndex);
    handler->AddBadgeWithInstance("b", 1, true, Badge("B"));
    Step();
    EXPECT_EQ(SlotOf(*handler, "b"), "");
    EXPECT_TRUE(handler->ongoingAnimations.empty());
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "SideBadgesHandler"));
  }
  // Inside the data a forced slot takes every badge.
  SideBadgesHandler* handler = MakeHandler();
  // Set 2, slot 3 counted from 1 is index 2 of the 4-slot set. Both badges share it whatever their
  // priorities.
  handler->ForcePositioningSetAndIndex(2, 3);
  handler->AddBadgeWithInstance("a", 2, true, Badge("A"));
  handler->AddBadgeWithInstance("b", 1, true, Badge("B"));
  Step();
  EXPECT_EQ(SlotOf(*handler, "a"), "Set4Slot2");
  EXPECT_EQ(SlotOf(*handler, "b"), "Set4Slot2");
}

}  // namespace
