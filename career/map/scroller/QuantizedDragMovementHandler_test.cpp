#include "career/map/scroller/QuantizedDragMovementHandler.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "career/map/scroller/QuantizedDragMovementFollower.h"
#include "engine/Screen.h"
#include "engine/Transform.h"
#include "engine/input/Input.h"
#include "testing/EngineFixture.h"

namespace {

using H = QuantizedDragMovementHandler;
using KT = H::KeyPositionType;

H::KeyPositionDefinition Def(int32_t id, float drag, KT type = KT::Primary, int32_t group = 0) {
  H::KeyPositionDefinition d;
  d.id = id;
  d.groupId = group;
  d.dragPosition = drag;
  d.type = type;
  d.countsForAbsolute = type == KT::Primary;
  d.worldPosition = {0, 0, drag};
  return d;
}

// Every event as a line, with positions by their bits, so two runs compare exactly.
struct EventLog {
  std::vector<std::string> lines;
  void Attach(H* h) {
    h->OnMovementBegin.Subscribe([this](H*) { lines.push_back("MovementBegin"); });
    h->OnDragBegin.Subscribe([this](H*) { lines.push_back("DragBegin"); });
    h->OnDragEnded.Subscribe([this](H*) { lines.push_back("DragEnded"); });
    h->OnMovementEnded.Subscribe([this](H*) { lines.push_back("MovementEnded"); });
    h->OnPositionChanged.Subscribe([this](H*, const H::OnPositionChangedEventArgs& e) {
      uint32_t bits = 0;
      std::memcpy(&bits, &e.position.z, sizeof bits);
      lines.push_back("Position " + std::to_string(bits));
    });
    h->OnKeyPositionChanged.Subscribe(
        [this](H*, const H::OnKeyPositionChangedEventArgs& e) { lines.push_back("Key " + std::to_string(e.keyPositionId)); });
    h->OnKeyPositionChangedType.Subscribe([this](H*, const H::OnKeyPositionChangedEventArgs& e) {
      lines.push_back("KeyType " + std::to_string(e.keyPositionId));
    });
    h->OnActiveKeyPositionChanged.Subscribe([this](H*, const H::OnActiveKeyPositionChangedEventArgs& e) {
      lines.push_back("Active " + std::to_string(e.activeKeyPositionId));
    });
    h->OnAnimationEnded.Subscribe([this](H*, const H::OnAnimationEndedEventArgs& e) {
      lines.push_back("AnimationEnded " + std::to_string(e.animationId) + (e.hasFinished ? " done" : " cut"));
    });
  }
  // The plain events only, in order.
  std::vector<std::string> Plain() const {
    std::vector<std::string> out;
    for (const std::string& l : lines)
      if (l == "MovementBegin" || l == "DragBegin" || l == "DragEnded" || l == "MovementEnded" ||
          l.rfind("AnimationEnded", 0) == 0)
        out.push_back(l);
    return out;
  }
};

class QuantizedDragTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    // A power of two, so touch positions scale to the drag axis exactly.
    engine::Screen::SetSize(512, 1024);
  }
  H* Make(const std::vector<H::KeyPositionDefinition>& defs, bool interact = true) {
    H* h = CreateWith<H>("Scroller");
    h->ConfigureViaPositionDefinitions(defs);
    h->Initialize(interact, std::nullopt);
    return h;
  }
  static std::vector<H::KeyPositionDefinition> Five() {
    return {Def(0, 0), Def(1, 10), Def(2, 20), Def(3, 30), Def(4, 40)};
  }
  // A vertical swipe of finger 0 over `frames` frames, `dy` pixels per frame
  // (down the screen is negative y, which moves forward), then the lift.
  void Swipe(float dy, int32_t frames, double dt = kFrame) {
    engine::Vector2 p{100, 600};
    engine::Input::InjectTouchBegin(0, p);
    Step(dt);
    for (int32_t i = 0; i < frames; ++i) {
      p.y += dy;
      engine::Input::InjectTouchMove(0, p);
      Step(dt);
    }
    engine::Input::InjectTouchEnd(0, p);
    Step(dt);
  }
};

TEST_F(QuantizedDragTest, LimitsFollowTheNumberOfKeyPositions) {
  struct Case {
    std::vector<float> drags;
    float minD, minExp, absMin, absMax, maxExp, maxD;
  };
  const std::vector<Case> cases = {
      {{5}, 5, 5, 5, 5, 5, 5},
      {{8, 2}, 2, 2, 2, 8, 8, 8},
      {{0, 10, 20}, 0, 10, 10, 10, 10, 20},
      {{30, 0, 10, 20}, 0, 10, 10, 20, 20, 30},
  };
  for (const Case& c : cases) {
    std::vector<H::KeyPositionDefinition> defs;
    for (size_t i = 0; i < c.drags.size(); ++i) defs.push_back(Def(static_cast<int32_t>(i), c.drags[i]));
    H* h = Make(defs);
    EXPECT_EQ(h->minDrag, c.minD);
    EXPECT_EQ(h->minExpDrag, c.minExp);
    EXPECT_EQ(h->absoluteMinDrag, c.absMin);
    EXPECT_EQ(h->absoluteMaxDrag, c.absMax);
    EXPECT_EQ(h->maxExpDrag, c.maxExp);
    EXPECT_EQ(h->maxDrag, c.maxD);
  }
  // Recomputing from the enabled ones and from those that count for the absolute range.
  H* h = Make(Five());
  h->SetKeyPositionEnable(4, false);
  h->RecomputeMinAndMaxDrags(true);
  EXPECT_EQ(h->maxDrag, 30);
  EXPECT_EQ(h->maxExpDrag, 20);
  EXPECT_EQ(h->absoluteMaxDrag, 40);
  EXPECT_EQ(h->absoluteMinDrag, 0);
}

TEST_F(QuantizedDragTest, SearchesAndThresholds) {
  H* h = Make({Def(0, 0), Def(1, 10, KT::Secondary), Def(2, 20), Def(3, 30, KT::Animation), Def(4, 40)});
  EXPECT_EQ(h->GetClosestPosition(15, KT::Primary, true), 2);  // equal distance to 10 and 20: Secondary filtered
  EXPECT_EQ(h->GetClosestPosition(15, KT::Animation, true), 1);  // the earlier of two at equal distance
  EXPECT_EQ(h->GetClosestPositionOfType(0, KT::Primary, true), 2);  // never the first key position
  EXPECT_EQ(h->GetClosestPositionOfType(0, KT::Secondary, true), 1);
  EXPECT_EQ(h->GetNextPosition(20, KT::Secondary, true), 4);
  EXPECT_EQ(h->GetPreviousPosition(20, KT::Animation, true), 1);
  EXPECT_EQ(h->GetNextPositionOfType(40, KT::Primary, true), -1);
  // Snaps between Primary 20 and 40: a quarter of the gap forward, three quarters back.
  EXPECT_EQ(h->GetThresholdedPosition(25, KT::Primary, 0.25f), 4);
  EXPECT_EQ(h->GetThresholdedPosition(24.9f, KT::Primary, 0.25f), 2);
  EXPECT_EQ(h->GetThresholdedPosition(35, KT::Primary, 0.75f), 4);
  EXPECT_EQ(h->GetThresholdedPosition(34.9f, KT::Primary, 0.75f), 2);
  EXPECT_EQ(h->GetThresholdedPosition(50, KT::Primary, 0.25f), 4);  // nothing ahead
  h->SetKeyPositionEnable(4, false);
  EXPECT_EQ(h->GetThresholdedPosition(35, KT::Primary, 0.25f), 2);  // disabled ones never qualify
}

TEST_F(QuantizedDragTest, SetAndAnimateRefusalsChangeNothing) {
  H* h = Make(Five());
  EXPECT_FALSE(h->SetKeyPosition(99, false));
  EXPECT_FALSE(h->SetNormalizedPosition(1.01f, false));
  EXPECT_FALSE(h->SetAbsoluteNormalizedPosition(-0.1f, false, false));
  EXPECT_FALSE(h->AnimateToKeyPosition(1, 99, false, std::nullopt, H::Ease::Linear));
  EXPECT_FALSE(h->AnimateToNextKeyPositionOfType(1, KT::Secondary, true, false, std::nullopt, H::Ease::Linear));
  EXPECT_EQ(h->GetState(), H::State::Still);
  EXPECT_EQ(h->GetDragPosition(), 0);

  // While dragging only forced calls act.
  h->OnBeginDrag();
  ASSERT_EQ(h->GetState(), H::State::Dragging);
  EXPECT_FALSE(h->SetKeyPosition(2, false));
  EXPECT_FALSE(h->AnimateToKeyPosition(1, 2, false, std::nullopt, H::Ease::Linear));
  EXPECT_EQ(h->GetState(), H::State::Dragging);
  EventLog log;
  log.Attach(h);
  EXPECT_TRUE(h->SetKeyPosition(2, true));
  EXPECT_EQ(log.Plain(), (std::vector<std::string>{"DragEnded", "MovementEnded"}));
  EXPECT_EQ(h->GetDragPosition(), 20);

  // Absolute positions: blocked ones are clamped into the soft limits.
  EXPECT_TRUE(h->SetAbsoluteNormalizedPosition(1, false, true));
  EXPECT_EQ(h->GetDragPosition(), 30);
  EXPECT_FLOAT_EQ(h->GetAbsoluteNormalizedDragPosition(2), 0.5f);  // 10 to 30: the inner key positions
  EXPECT_EQ(h->GetAbsoluteNormalizedDragPosition(77), 0.0f);
}

TEST_F(QuantizedDragTest, InitializeNeedsKeyPositionsAndFallsBackToTheFirstPrimary) {
  H* h = CreateWith<H>("Scroller");
  EXPECT_THROW(h->Initialize(true, 1), std::logic_error);
  h->ConfigureViaPositionDefinitions({Def(0, 3, KT::Secondary), Def(1, 7), Def(2, 9)});
  EventLog log;
  log.Attach(h);
  h->Initialize(true, 42);
  EXPECT_EQ(h->GetDragPosition(), 7);
  EXPECT_EQ(log.lines, (std::vector<std::string>{"Position 1088421888", "Key 1", "Active 1"}));
  h->ConfigureViaPositionDefinitions({Def(0, 3, KT::Secondary)});
  h->Initialize(true, std::nullopt);
  EXPECT_EQ(h->GetDragPosition(), 0);
}

TEST_F(QuantizedDragTest, AnimationCutShortIsReportedUnderItsOwnId) {
  H* h = Make(Five());
  EventLog log;
  log.Attach(h);
  ASSERT_TRUE(h->AnimateToKeyPosition(7, 2, false, 0.5f, H::Ease::Linear));
  StepFrames(3);
  ASSERT_TRUE(h->AnimateToKeyPosition(8, 4, false, 0.5f, H::Ease::InOutSin));
  EXPECT_EQ(h->GetAnimationId(), 8);
  StepSeconds(0.6);
  EXPECT_EQ(h->GetState(), H::State::Still);
  EXPECT_EQ(h->GetDragPosition(), 40);
  EXPECT_EQ(log.Plain(),
            (std::vector<std::string>{"MovementBegin", "AnimationEnded 7 cut", "AnimationEnded 8 done", "MovementEnded"}));
  // The last frame's position and key events come before the end.
  auto end = std::find(log.lines.begin(), log.lines.end(), "AnimationEnded 8 done");
  EXPECT_EQ((end - 1)->rfind("Position", 0), 0u);
}

TEST_F(QuantizedDragTest, EasesTable) {
  using E = H::Ease;
  struct Case {
    E ease;
    float e, expected;
  };
  for (const Case& c : std::vector<Case>{{E::Linear, 0.5f, 5}, {E::Linear, 2, 10}, {E::OutSin, 1, 10},
                                         {E::InSin, 0, 0}, {E::InOutSin, 0.5f, 5}, {E::Bounce, 1, 10},
                                         {static_cast<E>(9), 0.25f, 2.5f}})
    EXPECT_NEAR(H::EaseValue(c.ease, c.e, 0, 10, 1), c.expected, 1e-5f) << static_cast<int>(c.ease);
  // The overshooting one passes the target before it lands.
  EXPECT_GT(H::EaseValue(E::Bounce, 0.7f, 0, 10, 1), 10.0f);
}

TEST_F(QuantizedDragTest, ASwipeDragsThenFlingsToTheNextPrimaryInOrder) {
  H* h = Make(Five());
  EventLog log;
  log.Attach(h);
  Swipe(-40, 3);  // fast, down the screen: forward
  EXPECT_EQ(h->GetState(), H::State::Centering);
  StepSeconds(1.0);
  EXPECT_EQ(h->GetState(), H::State::Still);
  EXPECT_EQ(log.Plain(), (std::vector<std::string>{"MovementBegin", "DragBegin", "DragEnded", "MovementEnded"}));
  const float rest = h->GetDragPosition();
  EXPECT_TRUE(rest == 10 || rest == 20 || rest == 30 || rest == 40);
  EXPECT_GT(rest, 0);
}

TEST_F(QuantizedDragTest, TheSameTouchesGiveTheSameEventsBitForBit) {
  auto run = [this] {
    H* h = Make(Five());
    EventLog log;
    log.Attach(h);
    Swipe(-12, 4);
    StepSeconds(0.2);
    Swipe(-30, 2);  // a second fling soon after the first
    StepSeconds(1.5);
    Swipe(6, 5, 1.0 / 30);  // slow and back: a snap
    StepSeconds(1.5);
    return log.lines;
  };
  const std::vector<std::string> first = run();
  Restart();
  engine::Screen::SetSize(512, 1024);
  const std::vector<std::string> second = run();
  EXPECT_EQ(first, second);
  EXPECT_GT(first.size(), 20u);
}

TEST_F(QuantizedDragTest, ReleaseAtExactlyFlingSpeedFlingsWithSeventyPercentOfTheDuration) {
  H* h = Make(Five());
  h->scrollSpeed = 1024;  // one pixel a second is one drag unit a second
  h->flingSpeed = 4;
  h->centeringBaseDuration = 1;
  ASSERT_TRUE(h->SetKeyPosition(1, false));  // off the hard limit, where a drag cannot move
  Step(0.25);
  EventLog log;
  log.Attach(h);
  // Two samples a quarter second apart, one pixel down: speed exactly 4.
  engine::Input::InjectTouchBegin(0, {100, 600});
  Step(0.25);
  engine::Input::InjectTouchMove(0, {100, 560});  // past the start threshold: the drag begins
  Step(0.25);
  engine::Input::InjectTouchMove(0, {100, 559});
  Step(0.25);
  const float before = h->GetDragPosition();
  engine::Input::InjectTouchEnd(0, {100, 559});
  Step(0.25);  // the end check of this frame sees the release
  ASSERT_EQ(h->GetState(), H::State::Centering);
  EXPECT_EQ(before, 11);
  // 0.7 s of OutSin: still moving at 0.5 s, there by 0.75 s.
  StepFrames(1, 0.25);
  EXPECT_EQ(h->GetState(), H::State::Centering);
  StepFrames(2, 0.25);
  EXPECT_EQ(h->GetState(), H::State::Still);
  EXPECT_EQ(h->GetDragPosition(), 20);
}

TEST_F(QuantizedDragTest, ADragBegunTheFrameBeforeItsReleaseTakesItsSpeedFromTheLiftingFrame) {
  H* h = Make(Five());
  ASSERT_TRUE(h->SetKeyPosition(2, false));
  Step();
  EventLog log;
  log.Attach(h);
  engine::Input::InjectTouchBegin(0, {100, 600});
  Step();
  engine::Input::InjectTouchMove(0, {100, 500});  // the drag begins: one sample, no speed
  Step();
  engine::Input::InjectTouchEnd(0, {100, 440});
  Step();  // the end check sees an unmoved drag: the drag goes on, and the lifting sample moves it
  EXPECT_EQ(h->GetState(), H::State::Dragging);
  EXPECT_EQ(log.Plain(), (std::vector<std::string>{"MovementBegin", "DragBegin", "DragEnded"}));
  EXPECT_GT(h->GetDragPosition(), 20.0f);
  Step();  // the finger has gone: this release flings
  EXPECT_EQ(h->GetState(), H::State::Centering);
  StepSeconds(1.0);
  EXPECT_GT(h->GetDragPosition(), 20.0f);  // on to a primary key position ahead
  EXPECT_EQ(log.Plain(), (std::vector<std::string>{"MovementBegin", "DragBegin", "DragEnded", "DragEnded", "MovementEnded"}));
}

TEST_F(QuantizedDragTest, AFlingWithNothingAheadSnapsBackWithTheShortenedDuration) {
  H* h = Make(Five());
  ASSERT_TRUE(h->SetKeyPosition(3, false));
  h->SetKeyPositionEnable(4, false);  // nothing enabled ahead of 30
  Step();
  Swipe(-40, 3);
  ASSERT_EQ(h->GetState(), H::State::Centering);
  StepSeconds(0.75);  // 0.7 s, not the full second
  EXPECT_EQ(h->GetState(), H::State::Still);
  EXPECT_EQ(h->GetDragPosition(), 30.0f);
}

TEST_F(QuantizedDragTest, OneKeyPositionHoldsTheDragAndEveryReleaseEndsWithoutTarget) {
  H* h = Make({Def(0, 5)});
  EventLog log;
  log.Attach(h);
  Swipe(-40, 3);
  EXPECT_EQ(h->GetState(), H::State::Dragging);
  EXPECT_EQ(h->GetDragPosition(), 5);
  Step();
  EXPECT_EQ(h->GetState(), H::State::Dragging);
  EXPECT_GE(std::count(log.lines.begin(), log.lines.end(), "DragEnded"), 2);
  // A forced animation ends it.
  EXPECT_TRUE(h->AnimateToKeyPosition(3, 0, true, 0.1f, H::Ease::Linear));
  StepSeconds(0.2);
  EXPECT_EQ(h->GetState(), H::State::Still);
}

TEST_F(QuantizedDragTest, ADoubleFlingAfterARebuildMeasuresFromTheDragPosition) {
  H* h = Make({Def(0, 0), Def(1, 10), Def(2, 20), Def(3, 30), Def(4, 40), Def(5, 50), Def(6, 60)});
  Swipe(-40, 3);
  ASSERT_EQ(h->GetState(), H::State::Centering);
  // The map is rebuilt with fewer key positions while the fling runs.
  h->ConfigureViaPositionDefinitions({Def(0, 0), Def(1, 10), Def(2, 20)});
  Swipe(-40, 3);  // the same direction within 0.3 s of its drag's start
  StepSeconds(1.0);
  EXPECT_EQ(h->GetState(), H::State::Still);
  EXPECT_LE(h->GetDragPosition(), 20);
}

TEST_F(QuantizedDragTest, TypeChangeOfTheCurrentKeyPositionIsReportedNextFrame) {
  H* h = Make(Five());
  EventLog log;
  log.Attach(h);
  EXPECT_TRUE(h->SetKeyPositionType(0, KT::Secondary));
  EXPECT_FALSE(h->SetKeyPositionType(42, KT::Secondary));
  Step();
  EXPECT_EQ(log.lines, (std::vector<std::string>{"KeyType 0"}));
  Step();
  EXPECT_EQ(log.lines.size(), 1u);
}

TEST_F(QuantizedDragTest, FollowerRidesOnTheWorldPoint) {
  H* h = Make({Def(0, 0), Def(1, 10)});
  auto* follower = CreateWith<QuantizedDragMovementFollower>("Camera");
  ASSERT_TRUE(h->SetDragPosition(4, false));
  Step();
  follower->SetHandler(h);
  EXPECT_FLOAT_EQ(follower->transform()->localPosition().z, 4);
  h->SetDragPosition(7, false);
  Step();
  EXPECT_FLOAT_EQ(follower->transform()->localPosition().z, 7);
  follower->SetHandler(nullptr);
  h->SetDragPosition(1, false);
  Step();
  EXPECT_FLOAT_EQ(follower->transform()->localPosition().z, 7);
}

TEST_F(QuantizedDragTest, BezierSegmentsBendBetweenKeyPositions) {
  H* h = CreateWith<H>("Scroller");
  H::KeyPositionDefinition a = Def(0, 0), b = Def(1, 10);
  b.worldPosition = {0, 0, 10};
  a.nextHandle = {H::HandleComputeType::Manual, {5, 0, 0}};
  b.previousHandle = {H::HandleComputeType::Manual, {5, 0, 0}};
  h->ConfigureViaPositionDefinitions({a, b});
  h->Initialize(true, 0);
  h->SetDragPosition(5, false);
  Step();
  EXPECT_GT(h->GetAbsolutePosition().x, 1.0f);  // off the straight line
  EXPECT_NEAR(h->GetAbsolutePosition().z, 5.0f, 1e-4f);
}

}  // namespace
