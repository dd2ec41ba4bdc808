/*
 * Checks the constants, tables and helpers of Rerora: plain tests cover the fixed numbers and the
 * protocol conversions, while fixture tests cover what needs the engine's log, objects or
 * components. Expected values are written out by hand, except for the wind draws, which are
 * predicted by replaying the engine's shared random generator from a saved state. That generator
 * and the log carry over from one call to the next, so tests seed, rewind or clear them before
 * relying on them.
 */
#include "match/control/Rerora.h"

#include <set>

#include <gtest/gtest.h>

#include "engine/animation/Animation.h"
#include "engine/math/Bounds.h"
#include "engine/math/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Selectable.h"
#include "minigames/TargetBase.h"
#include "testing/EngineFixture.h"

namespace {

using R = Rerora::Rerora;
using Rerora::Targets::TargetClass;
using Rerora::Targets::TargetPart;
using Rerora::Targets::TargetType;
using Distance = Rerora::Player::PlayerShots::Distance;

// Worked through: 0.126 squared is 0.015876, its inverse is about 62.988, 1 / 0.45 is about
// 2.2222, and 2/5 * 0.45 * 0.015876 is 0.00285768. EXPECT_FLOAT_EQ tolerates the last few bits,
// since the constants are themselves computed in float.
TEST(ReroraConstants, DerivedBallValuesMatchTheirFormulasInSinglePrecision) {
  EXPECT_FLOAT_EQ(R::kBallSqrRadius, 0.015876f);
  EXPECT_FLOAT_EQ(R::kInvSqrBallRadius, 62.988155f);
  EXPECT_FLOAT_EQ(R::kBallInvMass, 2.2222223f);
  EXPECT_FLOAT_EQ(R::kBallInertia, 0.00285768f);
  // Not 1/60: the ball integrator's step is the truncated literal.
  EXPECT_EQ(R::kTimestep, 0.0166666f);
  // The two differ by about 6.7e-8, some 36 float steps at this size, so rounding alone cannot
  // make them equal.
  EXPECT_NE(R::kTimestep, 1.0f / 60.0f);
  EXPECT_EQ(R::kGoalWidth, 7.32f);
  EXPECT_EQ(R::kGoalHeight, 2.44f);
}

TEST(ReroraConstants, FireLevelsAndKickTables) {
  EXPECT_EQ(R::fireModeConfigs[0].decreaseMultiplier, 1.0f);
  EXPECT_EQ(R::fireModeConfigs[4].extraPoints, 4);
  EXPECT_EQ(R::fireModeConfigs[3].startProgress, 33);
  ASSERT_EQ(R::shotAnimations.size(), 3u);
  ASSERT_EQ(R::shotAnimationsPenalty.size(), 6u);
  EXPECT_EQ(R::shotAnimations[2].name, "Shot_Still");
  EXPECT_EQ(R::shotAnimations[2].impactTime, 0.21f);
  // The row number is the id passed to GetShotAnim, not the specialMoves value: row 4 holds
  // panenka (enum 6) and row 5 holds rabona (enum 4). Reordering the rows would change which kick
  // an id plays.
  const auto& panenka = R::shotAnimationsPenalty[4];
  EXPECT_EQ(panenka.specialMove, R::specialMoves::panenka);
  EXPECT_EQ(panenka.name, "Shot");
  EXPECT_EQ(panenka.extraAngle, -9.3f);
  EXPECT_EQ(panenka.extraMaxSpeed, 0.105f);
  EXPECT_TRUE(panenka.lookAtTarget);
  const auto& rabona = R::shotAnimationsPenalty[5];
  EXPECT_EQ(rabona.specialMove, R::specialMoves::rabona);
  EXPECT_FALSE(rabona.lookAtTarget);
  EXPECT_EQ(rabona.animationSpeed, 0.98f);
  for (const auto& row : R::shotAnimationsPenalty) EXPECT_FALSE(row.fakeLook);
  EXPECT_EQ(R::shotPos, "shot_pos");
  // On a circle -210 is the same angle as 150, but the lists are compared as plain numbers, so
  // avoiding 150 would not avoid this entry.
  EXPECT_EQ(R::windDirectionAnglesNoUpwards[3], -210);
}

class ReroraWithEngine : public EngineFixture {};

TEST_F(ReroraWithEngine, OutOfRangeTableIndexesAreRefusedWithAnError) {
  EXPECT_EQ(R::GetFireModeConfig(1).decreaseMultiplier, 0.8f);
  // Covers one below the table, one past its end and far outside. Clearing the log in each round
  // ties the error to that index.
  for (int32_t bad : {-1, 5, 1000}) {
    log().Clear();
    EXPECT_EQ(R::GetFireModeConfig(bad).decreaseMultiplier, 1.0f) << bad;
    EXPECT_EQ(R::GetFireModeConfig(bad).extraPoints, 2) << bad;
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "fire")) << bad;
  }
  // Starts the error count afresh: the two valid lookups below must log no error and the three
  // refused ones exactly one each, which gives 3.
  log().Clear();
  EXPECT_EQ(R::GetShotAnim(5, true)->name, "Shot_Rabona");
  EXPECT_EQ(R::GetShotAnim(1, false)->name, "Shot");
  // Id 3 is refused here because the normal table has three rows; the penalty table's last id is
  // 5.
  EXPECT_FALSE(R::GetShotAnim(3, false).has_value());
  EXPECT_FALSE(R::GetShotAnim(-1, true).has_value());
  EXPECT_FALSE(R::GetShotAnim(6, true).has_value());
  EXPECT_EQ(log().ErrorCount(), 3u);
}

// Replays the engine generator to predict the draw: list chosen by criteria,
// one index per draw, at most ten draws while the value to avoid repeats.
int32_t Predict(R::WindDirectionCriteria criteria, std::optional<int32_t> avoid) {
  // Must use up the generator exactly as the real function does: one Range call per draw. The
  // upper bound is exclusive, so each literal has to equal its list's size.
  for (int32_t draw = 1;; ++draw) {
    int32_t angle;
    if (criteria == R::WindDirectionCriteria::NoUpwards)
      angle = R::windDirectionAnglesNoUpwards[engine::Random::Range(0, 4)];
    else if (criteria == R::WindDirectionCriteria::NoDiagonals)
      angle = R::windDirectionAnglesNoDiagonals[engine::Random::Range(0, 2)];
    else
      angle = R::windDirectionAngles[engine::Random::Range(0, 6)];
    // With nothing to avoid, the first draw is final. The tenth is returned even if it is the
    // avoided value, which keeps the loop finite.
    if (!avoid || angle != *avoid || draw == 10) return angle;
  }
}

TEST_F(ReroraWithEngine, WindDrawsFollowTheirListsAndRetryRule) {
  engine::Random::InitState(7);
  std::set<int32_t> noUpwards, noDiagonals;
  // Enough draws for each list entry to turn up; the fixed seed makes the outcome the same on each
  // run.
  for (int i = 0; i < 400; ++i) {
    noUpwards.insert(R::GetRandomWindDirection(R::WindDirectionCriteria::NoUpwards, std::nullopt));
    noDiagonals.insert(R::GetRandomWindDirection(R::WindDirectionCriteria::NoDiagonals, std::nullopt));
  }
  EXPECT_EQ(noUpwards, (std::set<int32_t>{-210, 0, 30, 180}));
  EXPECT_EQ(noDiagonals, (std::set<int32_t>{0, 180}));

  for (int i = 0; i < 300; ++i) {
    // The remainders 0, 1 and 2 are the three criteria, and odd rounds avoid 180, so any six
    // rounds in a row cover each pairing. 180 is in all three lists, so a retry can happen under
    // each of them.
    const auto criteria = static_cast<R::WindDirectionCriteria>(i % 3);
    const std::optional<int32_t> avoid = i % 2 ? std::optional<int32_t>(180) : std::nullopt;
    const auto before = engine::Random::state();
    const int32_t expected = Predict(criteria, avoid);
    const auto after = engine::Random::state();
    // Rewinds to where the prediction began, so that both sides draw from the same sequence.
    engine::Random::setState(before);
    EXPECT_EQ(R::GetRandomWindDirection(criteria, avoid), expected) << i;
    // Equal end states show that the retries stopped at the same draw, which the returned angle
    // alone would not prove.
    EXPECT_EQ(engine::Random::state(), after) << "same number of draws, " << i;
  }
}

TEST_F(ReroraWithEngine, AvoidedValueComesBackOnlyAfterTenDraws) {
  // NoDiagonals draws 180 or 0; find a state whose next ten indices all pick 180.
  for (int seed = 0; seed < 200000; ++seed) {
    engine::Random::InitState(seed);
    bool allSame = true;
    // Index 0 is the entry 180. With two equally likely entries, ten in a row come up about once
    // in 1024 seeds, so the search normally ends early.
    for (int d = 0; d < 10 && allSame; ++d) allSame = engine::Random::Range(0, 2) == 0;
    if (!allSame) continue;
    // The search used up ten draws, so the seed is set again to let the function meet the same
    // run.
    engine::Random::InitState(seed);
    EXPECT_EQ(R::GetRandomWindDirection(R::WindDirectionCriteria::NoDiagonals, 180), 180);
    return;
  }
  GTEST_SKIP() << "no seed with ten equal draws in range";
}

// Having z() selects the ToVector2 overload that returns a Vector3 with z set to zero.
struct FakeVector {
  double x_, y_, z_;
  double x() const { return x_; }
  double y() const { return y_; }
  double z() const { return z_; }
};
// Without z(), ToVector2 resolves to the overload that returns a two-component vector.
struct FakePosition {
  double x_, y_;
  double x() const { return x_; }
  double y() const { return y_; }
};

TEST(ReroraConverters, VectorsNarrowToSinglePrecision) {
  const FakeVector v{1.1, -2.5, 3.000000001};
  const engine::Vector3 v3 = R::ToVector3(v);
  EXPECT_EQ(v3.x, 1.1f);
  // Floats near 3 are about 2.4e-7 apart, so the extra 1e-9 is lost in the narrowing.
  EXPECT_EQ(v3.z, 3.0f);
  const engine::Vector3 flat = R::ToVector2(v);
  EXPECT_EQ(flat.x, 1.1f);
  EXPECT_EQ(flat.y, -2.5f);
  EXPECT_EQ(flat.z, 0.0f);
  const engine::Vector2 p = R::ToVector2(FakePosition{0.25, 7.0});
  EXPECT_EQ(p.x, 0.25f);
  EXPECT_EQ(p.y, 7.0f);
}

TEST(ReroraConverters, EnumerationTables) {
  struct Case {
    int32_t wire;
    TargetType fromTarget;
    TargetType fromOutcome;
  };
  // The two wire enumerations are offset by one: outcome values 0 and 1 both give Bullseye, and
  // from there outcome n matches target n - 1. Wire 4 is thus TopRightAngle as a target but
  // TopLeftAngle as an outcome. Values outside either table fall back to Bullseye.
  const Case cases[] = {
      {0, TargetType::Bullseye, TargetType::Bullseye},         {1, TargetType::HalfBullseyeTop, TargetType::Bullseye},
      {2, TargetType::HalfBullseyeBottom, TargetType::HalfBullseyeTop},
      {3, TargetType::TopLeftAngle, TargetType::HalfBullseyeBottom},
      {4, TargetType::TopRightAngle, TargetType::TopLeftAngle}, {5, TargetType::Bullseye, TargetType::TopRightAngle},
      {6, TargetType::Bullseye, TargetType::Bullseye},         {-3, TargetType::Bullseye, TargetType::Bullseye},
      {99, TargetType::Bullseye, TargetType::Bullseye},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(R::ConvertTargetType(c.wire), c.fromTarget) << c.wire;
    EXPECT_EQ(R::ConvertOutcomeTargetType(c.wire), c.fromOutcome) << c.wire;
  }
  EXPECT_EQ(R::ConvertTargetPart(0), TargetPart::Inner);
  EXPECT_EQ(R::ConvertTargetPart(1), TargetPart::Inner);
  EXPECT_EQ(R::ConvertTargetPart(2), TargetPart::Outer);
  EXPECT_EQ(R::ConvertTargetPart(17), TargetPart::Inner);

  EXPECT_EQ(R::ConvertServerTargetType(TargetType::Bullseye), 0);
  EXPECT_EQ(R::ConvertServerTargetType(TargetType::TopRightAngle), 4);
  // The animated and movable bullseyes share wire value 0 with the plain one, so converting back
  // yields Bullseye and the variant is lost.
  EXPECT_EQ(R::ConvertServerTargetType(TargetType::AnimatedBullseye), 0);
  EXPECT_EQ(R::ConvertServerTargetType(TargetType::MovableBullseye), 0);

  EXPECT_EQ(R::ConvertDistance(2), Distance::Far);
  EXPECT_EQ(R::ConvertDistance(1), Distance::Mid);
  EXPECT_EQ(R::ConvertDistance(0), Distance::Near);
  // An unknown wire distance reads as Near, and Count, which is not a real distance, is sent as
  // Near's 0.
  EXPECT_EQ(R::ConvertDistance(9), Distance::Near);
  EXPECT_EQ(R::ConvertServerDistance(Distance::Far), 2);
  EXPECT_EQ(R::ConvertServerDistance(Distance::Mid), 1);
  EXPECT_EQ(R::ConvertServerDistance(Distance::Count), 0);
}

// A target that can report whether it moves, through a flag the test sets directly.
class MovingTarget : public Rerora::Targets::TargetBase, public Rerora::Targets::IPlaceableTarget {
 public:
  bool moving = false;
  bool isMoving() const override { return moving; }
};

TEST_F(ReroraWithEngine, ServerTargetClass) {
  auto* fixed = CreateWith<Rerora::Targets::TargetBase>("Fixed");
  EXPECT_EQ(R::ConvertServerTargetClass(*fixed), 0);
  // The wire has no animated class, so such a target is sent as fixed.
  fixed->targetTypeData.classType = TargetClass::Animated;
  EXPECT_EQ(R::ConvertServerTargetClass(*fixed), 0);
  fixed->targetTypeData.classType = TargetClass::Placeable;
  EXPECT_EQ(R::ConvertServerTargetClass(*fixed), 1);

  auto* mover = CreateWith<MovingTarget>("Mover");
  mover->targetTypeData.classType = TargetClass::Movable;
  // The Movable class alone is not enough: the target goes out as placed (1) until it reports that
  // it is moving, then as 2.
  EXPECT_EQ(R::ConvertServerTargetClass(*mover), 1);
  mover->moving = true;
  EXPECT_EQ(R::ConvertServerTargetClass(*mover), 2);

  // A movable target that cannot say whether it moves counts as placed.
  fixed->targetTypeData.classType = TargetClass::Movable;
  EXPECT_EQ(R::ConvertServerTargetClass(*fixed), 1);
  EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "movable"));
}

// Its local box never changes, so the object's position alone decides where the world bounds lie.
class BoxRenderer : public engine::Renderer {
 public:
  engine::Bounds localBounds() const override { return engine::Bounds({0, 0, 0}, {1, 1, 1}); }
};

TEST_F(ReroraWithEngine, VisibilityIsTheBoundsAgainstTheFrustum) {
  auto* camera = CreateWith<engine::Camera>("Camera");
  auto* box = CreateWith<BoxRenderer>("Box");
  // In front of the default camera, then behind it, then at the same depth but far off to the
  // side.
  box->transform()->SetPosition({0, 0, 10});
  EXPECT_TRUE(R::IsVisibleFrom(*box, *camera));
  box->transform()->SetPosition({0, 0, -10});
  EXPECT_FALSE(R::IsVisibleFrom(*box, *camera));
  box->transform()->SetPosition({200, 0, 10});
  EXPECT_FALSE(R::IsVisibleFrom(*box, *camera));
}

TEST_F(ReroraWithEngine, ToggleAllChildrenAnimWalksTheTree) {
  auto* root = CreateObject("Root");
  auto* child = CreateObject("Child", root);
  auto* grandChild = CreateObject("GrandChild", child);
  auto* a = root->AddComponent<engine::Animation>();
  auto* c = grandChild->AddComponent<engine::Animation>();
  // The two start in opposite states, so one has to change while the other is already as asked.
  // The child between them has no animation, which shows that the walk passes through such nodes.
  a->SetEnabled(false);
  c->SetEnabled(true);
  R::ToggleAllChildrenAnim(root->transform(), true);
  EXPECT_TRUE(a->enabled());
  EXPECT_TRUE(c->enabled());
  R::ToggleAllChildrenAnim(root->transform(), false);
  EXPECT_FALSE(a->enabled());
  EXPECT_FALSE(c->enabled());
  R::ToggleAllChildrenAnim(nullptr, true);  // no node, nothing happens
}

// Opacity, taps and animations change only when the group is not already as
// asked (visible meaning an opacity of exactly 1) or on force; touch blocking
// always follows.
TEST_F(ReroraWithEngine, ToggleCanvasGroupChangesOnlyWhatIsNotAlreadySo) {
  struct Case {
    const char* name;
    float alpha;
    bool active, force, button;
    float wantAlpha;
    bool wantInteractable, wantAnimation;
  };
  // Taps and the child's animation start the other way from what is asked; touches are not blocked.
  const Case cases[] = {
      {"already shown", 1.0f, true, false, true, 1.0f, false, false},
      {"hidden, shown", 0.0f, true, false, true, 1.0f, true, true},
      {"half shown counts as hidden", 0.5f, true, false, false, 1.0f, false, true},
      {"half shown, hidden: already so", 0.5f, false, false, true, 0.5f, true, true},
      {"shown, hidden", 1.0f, false, false, true, 0.0f, false, false},
      {"already shown, forced", 1.0f, true, true, true, 1.0f, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* root = CreateObject("Group");
    auto* child = CreateObject("Child", root);
    auto* group = root->AddComponent<engine::ui::CanvasGroup>();
    // Taps change only on a button, which is why the row without one expects them to stay false
    // although the group is shown.
    if (c.button) root->AddComponent<engine::ui::Button>();
    auto* animation = child->AddComponent<engine::Animation>();
    group->SetAlpha(c.alpha);
    group->SetInteractable(!c.active);
    group->SetBlocksRaycasts(false);
    animation->SetEnabled(!c.active);
    R::ToggleCanvasGroup(group, c.active, c.force);
    EXPECT_FLOAT_EQ(group->alpha(), c.wantAlpha);
    EXPECT_EQ(group->interactable(), c.wantInteractable);
    EXPECT_EQ(animation->enabled(), c.wantAnimation);
    // Holds in each row, even where the group was already as asked and nothing else changed.
    EXPECT_EQ(group->blocksRaycasts(), c.active);
  }
  R::ToggleCanvasGroup(nullptr, true, true);  // no group, nothing happens
}

}  // namespace
