/*
 * Checks clip replacement by name, look-ups through chained controllers, the behaviour without a
 * base, and that ClipPointer agrees with clip(). The cases with a base build it with TwoClips,
 * whose clips take slots 0 and 1 in the order written, and the slot numbers in the checks rest on
 * that order.
 */
#include "engine/animation/AnimatorOverrideController.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace engine {
namespace {

// Reordering the clips here would break the checks by slot. The JSON gives the controller no name
// of its own; the first test expects "emote", the stem of the file name passed along.
std::shared_ptr<AnimatorController> TwoClips() {
    return AnimatorController::Parse(R"({
      "clips": [{"name": "Victory_Camera", "length": 2}, {"name": "Defeat_Camera", "length": 3}],
      "layers": [{"name": "Base Layer", "defaultState": "VictoryEmote",
                  "states": [{"name": "VictoryEmote", "clip": "Victory_Camera"},
                             {"name": "DefeatEmote", "clip": "Defeat_Camera"}]}]
    })", "emote.json");
}

TEST(AnimatorOverrideController, ReplacesNamedClipsAndReadsThePairsBack) {
    auto base = TwoClips();
    AnimatorOverrideController o(base);
    EXPECT_EQ(o.name(), "emote");
    EXPECT_EQ(o.overridesCount(), 2);
    // Compares addresses: definition() must hand back the root itself, not a copy.
    EXPECT_EQ(&o.definition(), base.get());

    auto trick = std::make_shared<AnimationClip>("Trick_Camera", 4.0f, false);
    EXPECT_TRUE(o.Set("Defeat_Camera", trick));
    EXPECT_FALSE(o.Set("Nope", trick));
    EXPECT_EQ(o.Get("Defeat_Camera"), trick);
    // Null means no override here, although clip(0) would still give the base's clip.
    EXPECT_EQ(o.Get("Victory_Camera"), nullptr);

    auto clips = o.animationClips();
    ASSERT_EQ(clips.size(), 2u);
    EXPECT_EQ(clips[0]->name, "Victory_Camera");
    EXPECT_EQ(clips[1]->name, "Trick_Camera");

    // Read, change one pair, write back: the usual way game code swaps a clip.
    auto pairs = o.GetOverrides();
    // Stops the test on a wrong count, since the lines below index both pairs.
    ASSERT_EQ(pairs.size(), 2u);
    EXPECT_EQ(pairs[0].first->name, "Victory_Camera");
    EXPECT_EQ(pairs[0].second, nullptr);
    EXPECT_EQ(pairs[1].second, trick);
    pairs[0].second = trick;
    // Null clears the override, so slot 1 returns to Defeat_Camera.
    pairs[1].second = nullptr;
    o.ApplyOverrides(pairs);
    EXPECT_EQ(o.clip(0), trick);
    EXPECT_EQ(o.clip(1)->name, "Defeat_Camera");
    // The base is untouched.
    EXPECT_EQ(base->clip(0)->name, "Victory_Camera");
}

TEST(AnimatorOverrideController, ChainsResolveThroughEveryLevel) {
    auto base = TwoClips();
    auto inner = std::make_shared<AnimatorOverrideController>(base);
    auto a = std::make_shared<AnimationClip>("A", 1.0f, false);
    auto b = std::make_shared<AnimationClip>("B", 1.0f, false);
    inner->Set("Victory_Camera", a);
    AnimatorOverrideController outer(inner);
    // outer has no entry for slot 0, so the look-up goes down a level and finds A in inner.
    EXPECT_EQ(outer.clip(0), a);
    outer.Set("Defeat_Camera", b);
    EXPECT_EQ(outer.clip(1), b);
    // Setting slot 1 on outer must leave inner's table alone.
    EXPECT_EQ(inner->clip(1)->name, "Defeat_Camera");
    // Changing the base drops this level's overrides.
    outer.SetRuntimeAnimatorController(base);
    // outer now sits directly on base, so slot 0 no longer passes through inner's A and slot 1 has
    // lost B.
    EXPECT_EQ(outer.clip(0)->name, "Victory_Camera");
    EXPECT_EQ(outer.clip(1)->name, "Defeat_Camera");
}

TEST(AnimatorOverrideController, WithoutABaseItIsEmpty) {
    AnimatorOverrideController o;
    EXPECT_EQ(o.overridesCount(), 0);
    EXPECT_TRUE(o.GetOverrides().empty());
    EXPECT_EQ(o.clip(0), nullptr);
    // An empty definition has no clip to match, so Set fails whatever the name.
    EXPECT_FALSE(o.Set("X", nullptr));
}

// The share-free reading gives what clip() gives, on every kind of controller
// and for slots out of range.
TEST(AnimatorOverrideController, ClipPointerAgreesWithClipOnEveryController) {
    auto base = TwoClips();
    auto inner = std::make_shared<AnimatorOverrideController>(base);
    inner->Set("Victory_Camera", std::make_shared<AnimationClip>("A", 1.0f, false));
    auto outer = std::make_shared<AnimatorOverrideController>(inner);
    outer->Set("Defeat_Camera", std::make_shared<AnimationClip>("B", 1.0f, false));
    const auto empty = std::make_shared<AnimatorOverrideController>();
    const std::pair<const char*, std::shared_ptr<const RuntimeAnimatorController>> controllers[] = {
        {"plain", base}, {"override", inner}, {"override of an override", outer}, {"without a base", empty}};
    for (const auto& [name, controller] : controllers) {
        // One slot below the range, the two real ones, and the first past the end.
        for (int32_t slot : {-1, 0, 1, 2}) {
            SCOPED_TRACE(std::string(name) + " slot " + std::to_string(slot));
            EXPECT_EQ(ClipPointer(*controller, slot), controller->clip(slot).get());
        }
    }
    EXPECT_EQ(ClipPointer(*outer, 0)->name, "A");
    EXPECT_EQ(ClipPointer(*outer, 1)->name, "B");
}

}  // namespace
}  // namespace engine
