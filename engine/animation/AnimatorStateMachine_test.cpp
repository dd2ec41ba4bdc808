#include "engine/animation/AnimatorStateMachine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/animation/AnimatorHash.h"
#include "engine/animation/AnimatorOverrideController.h"

namespace engine {
namespace {

using Kind = AnimatorNotification::Kind;

// Clips: Idle 1 s looping, Kick 0.5 s, Fall 2 s; parameters of every type.
constexpr const char* kMachine = R"({
  "parameters": [
    {"name": "go", "type": "Bool"},
    {"name": "power", "type": "Float"},
    {"name": "mode", "type": "Int"},
    {"name": "hit", "type": "Trigger"}
  ],
  "clips": [
    {"name": "Idle", "length": 1.0, "loop": true, "events": [{"time": 0.0, "function": "Begin"},
                                                             {"time": 0.5, "function": "Half", "int": 5}]},
    {"name": "Kick", "length": 0.5, "events": [{"time": 0.5, "function": "KickEnd"}]},
    {"name": "Fall", "length": 2.0}
  ],
  "layers": [
    {"name": "Base Layer", "defaultState": "Idle",
     "anyState": [{"to": "Fall", "conditions": [{"parameter": "hit", "mode": "If"}], "duration": 0}],
     "states": [
       {"name": "Idle", "tag": "Calm", "clip": "Idle",
        "transitions": [
          {"to": "Kick", "conditions": [{"parameter": "go", "mode": "If"}], "hasExitTime": true, "exitTime": 0.75,
           "duration": 0.2, "fixedDuration": true},
          {"to": "Kick", "conditions": [{"parameter": "mode", "mode": "Equals", "threshold": 3}]}
        ]},
       {"name": "Kick", "clip": "Kick", "speed": 2,
        "transitions": [{"to": "Exit", "conditions": [{"parameter": "go", "mode": "IfNot"}],
                         "hasExitTime": true, "exitTime": 1.0, "duration": 0.5, "fixedDuration": false}]},
       {"name": "Fall", "clip": "Fall",
        "transitions": [{"to": "Idle", "conditions": [{"parameter": "power", "mode": "Greater", "threshold": 0.5}]}]}
     ]},
    {"name": "Upper", "defaultState": "Wave", "weight": 0.25,
     "states": [{"name": "Wave", "clip": "Kick"}, {"name": "Idle", "clip": "Idle"}]}
  ]
})";

class AnimatorStateMachineTest : public ::testing::Test {
protected:
    void SetUp() override {
        controller = AnimatorController::Parse(kMachine, "machine.json");
        machine.Bind(controller);
    }

    // Steps n times by dt, collecting what was delivered.
    void Run(int n, float dt) {
        for (int i = 0; i < n; ++i) machine.Update(dt, notes);
    }
    bool In(const char* name, int32_t layer = 0) const { return machine.GetCurrentStateInfo(layer).IsName(name); }
    std::vector<std::string> EventNames(int32_t layer = 0) const {
        std::vector<std::string> names;
        for (const auto& n : notes) {
            if (n.kind == Kind::Event && n.layer == layer) names.push_back(n.event.functionName);
        }
        return names;
    }
    std::vector<std::string> Entered() const {
        std::vector<std::string> names;
        for (const auto& n : notes) {
            if (n.kind == Kind::StateEnter) {
                names.push_back(controller->layers[static_cast<size_t>(n.layer)]
                                    .states[static_cast<size_t>(n.state)].name);
            }
        }
        return names;
    }
    // Entries and exits of layer 0 in delivery order: "+Idle", "-Idle".
    std::vector<std::string> Trace() const {
        std::vector<std::string> trace;
        for (const auto& n : notes) {
            if (n.layer != 0 || n.kind == Kind::Event) continue;
            trace.push_back((n.kind == Kind::StateEnter ? "+" : "-") +
                            controller->layers[0].states[static_cast<size_t>(n.state)].name);
        }
        return trace;
    }
    static int32_t H(const char* s) { return StringToHash(s); }

    std::shared_ptr<AnimatorController> controller;
    AnimatorStateMachine machine;
    std::vector<AnimatorNotification> notes;
};

TEST_F(AnimatorStateMachineTest, StartsInTheDefaultStatesAndReportsThem) {
    machine.Update(0.0f, notes);
    const AnimatorStateInfo base = machine.GetCurrentStateInfo(0);
    EXPECT_EQ(base.fullPathHash, H("Base Layer.Idle"));
    EXPECT_EQ(base.shortNameHash, H("Idle"));
    EXPECT_TRUE(base.IsName("Idle"));
    EXPECT_TRUE(base.IsName("Base Layer.Idle"));
    EXPECT_FALSE(base.IsName("Upper.Idle"));
    EXPECT_TRUE(base.IsTag("Calm"));
    EXPECT_TRUE(base.loop);
    EXPECT_FLOAT_EQ(base.length, 1.0f);
    EXPECT_TRUE(In("Upper.Wave", 1));
    EXPECT_FLOAT_EQ(machine.GetLayerWeight(1), 0.25f);
    EXPECT_EQ(Entered(), (std::vector<std::string>{"Idle", "Wave"}));
    // Nothing is under way, so the next state is empty.
    EXPECT_FALSE(machine.IsInTransition(0));
    EXPECT_EQ(machine.GetNextStateInfo(0).fullPathHash, 0);
    EXPECT_FALSE(machine.GetNextStateInfo(0).IsName(""));
    // Out-of-range layers read as empty.
    EXPECT_EQ(machine.GetCurrentStateInfo(7).fullPathHash, 0);
}

TEST_F(AnimatorStateMachineTest, NormalizedTimeGrowsPastOneAndLengthFollowsTheStateSpeed) {
    ASSERT_TRUE(machine.Play(H("Kick"), 0, 0.0f));
    machine.Update(0.0f, notes);
    // Kick: a 0.5 s clip at speed 2 takes 0.25 s.
    EXPECT_FLOAT_EQ(machine.GetCurrentStateInfo(0).length, 0.25f);
    machine.SetBool(H("go"), true);  // keeps Kick from leaving
    Run(10, 0.05f);
    EXPECT_TRUE(In("Kick"));
    EXPECT_NEAR(machine.GetCurrentStateInfo(0).normalizedTime, 2.0f, 1e-5f);
    EXPECT_FALSE(machine.GetCurrentStateInfo(0).loop);
}

TEST_F(AnimatorStateMachineTest, SpeedZeroFreezesButRequestsStillApply) {
    machine.speed = 0.0f;
    Run(5, 0.1f);
    EXPECT_FLOAT_EQ(machine.GetCurrentStateInfo(0).normalizedTime, 0.0f);
    ASSERT_TRUE(machine.Play(H("Fall"), 0, 0.25f));
    machine.Update(0.1f, notes);
    EXPECT_TRUE(In("Fall"));
    EXPECT_FLOAT_EQ(machine.GetCurrentStateInfo(0).normalizedTime, 0.25f);
    machine.speed = 0.5f;
    machine.Update(0.4f, notes);  // 0.2 s of a 2 s clip
    EXPECT_NEAR(machine.GetCurrentStateInfo(0).normalizedTime, 0.35f, 1e-6f);
}

TEST_F(AnimatorStateMachineTest, PlayWaitsForTheNextUpdate) {
    ASSERT_TRUE(machine.Play(H("Base Layer.Fall"), 0, 0.5f));
    EXPECT_TRUE(In("Idle"));
    machine.Update(0.0f, notes);
    EXPECT_TRUE(In("Fall"));
    EXPECT_FLOAT_EQ(machine.GetCurrentStateInfo(0).normalizedTime, 0.5f);

    // The default time keeps a state that already plays where it is...
    machine.Update(0.2f, notes);
    ASSERT_TRUE(machine.Play(H("Fall"), 0, AnimatorStateMachine::kKeepTime));
    machine.Update(0.0f, notes);
    EXPECT_FLOAT_EQ(machine.GetCurrentStateInfo(0).normalizedTime, 0.6f);
    // ...and starts another from 0.
    ASSERT_TRUE(machine.Play(H("Kick"), 0, AnimatorStateMachine::kKeepTime));
    machine.Update(0.0f, notes);
    EXPECT_TRUE(In("Kick"));
    EXPECT_FLOAT_EQ(machine.GetCurrentStateInfo(0).normalizedTime, 0.0f);
}

TEST_F(AnimatorStateMachineTest, PlayFindsTheLayerOrRefuses) {
    EXPECT_FALSE(machine.Play(H("Nowhere"), -1, 0.0f));
    EXPECT_FALSE(machine.Play(H("Wave"), 0, 0.0f));  // not on the base layer
    EXPECT_FALSE(machine.Play(H("Wave"), 5, 0.0f));
    // -1 takes the first layer that has the state; a full path picks its layer.
    ASSERT_TRUE(machine.Play(H("Idle"), -1, 0.5f));
    ASSERT_TRUE(machine.Play(H("Upper.Idle"), -1, 0.25f));
    machine.Update(0.0f, notes);
    EXPECT_TRUE(In("Base Layer.Idle", 0));
    EXPECT_FLOAT_EQ(machine.GetCurrentStateInfo(0).normalizedTime, 0.5f);
    EXPECT_TRUE(In("Upper.Idle", 1));
    EXPECT_FLOAT_EQ(machine.GetCurrentStateInfo(1).normalizedTime, 0.25f);
}

TEST_F(AnimatorStateMachineTest, ExitTimeOnALoopIsMetOncePerLoopAtThatPoint) {
    // go turns true past the exit point (0.75) of the first loop: the
    // transition waits for 1.75.
    Run(8, 0.1f);  // 0.8
    machine.SetBool(H("go"), true);
    Run(9, 0.1f);  // 1.7
    EXPECT_TRUE(In("Idle"));
    EXPECT_FALSE(machine.IsInTransition(0));
    machine.Update(0.1f, notes);  // passes 1.75 and goes on to 1.8
    ASSERT_TRUE(machine.IsInTransition(0));
    EXPECT_TRUE(machine.GetNextStateInfo(0).IsName("Kick"));
    // The transition began at 1.75: Kick has played the 0.05 s since, of its 0.25 s.
    EXPECT_NEAR(machine.GetNextStateInfo(0).normalizedTime, 0.2f, 1e-5f);
    // A fixed 0.2 s blend, 0.05 s of it gone; both states play meanwhile.
    machine.Update(0.1f, notes);
    EXPECT_TRUE(machine.IsInTransition(0));
    EXPECT_TRUE(In("Idle"));
    EXPECT_NEAR(machine.GetNextStateInfo(0).normalizedTime, 0.6f, 1e-5f);
    machine.Update(0.1f, notes);
    EXPECT_FALSE(machine.IsInTransition(0));
    EXPECT_TRUE(In("Kick"));
    EXPECT_NEAR(machine.GetCurrentStateInfo(0).normalizedTime, 1.0f, 1e-5f);
}

TEST_F(AnimatorStateMachineTest, ExitTimeWithoutLoopStaysMetAndExitGoesBackToTheDefaultState) {
    ASSERT_TRUE(machine.Play(H("Kick"), 0, 0.0f));
    machine.SetBool(H("go"), true);
    Run(10, 0.05f);  // normalized 2: well past the exit time, held by "go"
    EXPECT_TRUE(In("Kick"));
    machine.SetBool(H("go"), false);
    machine.Update(0.0f, notes);  // no time needed: the exit time is still met
    ASSERT_TRUE(machine.IsInTransition(0));
    EXPECT_TRUE(machine.GetNextStateInfo(0).IsName("Idle"));
    // Duration 0.5 of the source's 0.25 s: 0.125 s.
    machine.Update(0.1f, notes);
    EXPECT_TRUE(machine.IsInTransition(0));
    machine.Update(0.025f, notes);
    EXPECT_FALSE(machine.IsInTransition(0));
    EXPECT_TRUE(In("Idle"));
}

TEST_F(AnimatorStateMachineTest, ConditionsOfEveryMode) {
    // Fall -> Idle needs power > 0.5: equal is not enough.
    struct Case {
        float power;
        bool leaves;
    };
    for (const Case c : {Case{0.5f, false}, Case{0.51f, true}, Case{-1.0f, false}}) {
        machine.Bind(controller);
        ASSERT_TRUE(machine.Play(H("Fall"), 0, 0.0f));
        machine.Update(0.0f, notes);
        machine.SetFloat(H("power"), c.power);
        machine.Update(0.01f, notes);
        EXPECT_EQ(In("Idle"), c.leaves) << c.power;
    }
    // Idle -> Kick needs mode == 3, at any time.
    machine.Bind(controller);
    machine.SetInteger(H("mode"), 2);
    machine.Update(0.01f, notes);
    EXPECT_TRUE(In("Idle"));
    machine.SetInteger(H("mode"), 3);
    machine.Update(0.01f, notes);
    EXPECT_TRUE(In("Kick"));
}

TEST_F(AnimatorStateMachineTest, TriggersFireAnyStateTransitionsOnceAndAreConsumed) {
    machine.Update(0.1f, notes);
    machine.SetTrigger(H("hit"), true);
    machine.Update(0.1f, notes);
    EXPECT_TRUE(In("Fall"));
    bool hit = true;
    EXPECT_EQ(machine.GetBool(H("hit"), hit), AnimatorStateMachine::ParameterResult::Ok);
    EXPECT_FALSE(hit);
    // Not again into itself (canTransitionToSelf is off), not while the trigger is down.
    const float t = machine.GetCurrentStateInfo(0).normalizedTime;
    machine.Update(0.1f, notes);
    EXPECT_TRUE(In("Fall"));
    EXPECT_GT(machine.GetCurrentStateInfo(0).normalizedTime, t);
    // A trigger set while in the target stays set until some transition uses it.
    machine.SetTrigger(H("hit"), true);
    machine.Update(0.1f, notes);
    EXPECT_EQ(machine.GetBool(H("hit"), hit), AnimatorStateMachine::ParameterResult::Ok);
    EXPECT_TRUE(hit);
}

TEST_F(AnimatorStateMachineTest, CrossFadeDurationsInSecondsOrAsAFractionOfTheSource) {
    // Fraction: 0.5 of Idle's 1 s.
    ASSERT_TRUE(machine.CrossFade(H("Fall"), 0.5f, false, 0, 0.25f));
    machine.Update(0.0f, notes);
    ASSERT_TRUE(machine.IsInTransition(0));
    EXPECT_FLOAT_EQ(machine.GetNextStateInfo(0).normalizedTime, 0.25f);
    machine.Update(0.4f, notes);
    EXPECT_TRUE(machine.IsInTransition(0));
    machine.Update(0.1f, notes);
    EXPECT_FALSE(machine.IsInTransition(0));
    EXPECT_TRUE(In("Fall"));
    EXPECT_NEAR(machine.GetCurrentStateInfo(0).normalizedTime, 0.5f, 1e-6f);  // 0.25 + 0.5 s of 2 s

    // Seconds, and a cross-fade of 0 switches at once.
    ASSERT_TRUE(machine.CrossFade(H("Idle"), 0.3f, true, 0, 0.0f));
    machine.Update(0.29f, notes);
    EXPECT_TRUE(machine.IsInTransition(0));
    machine.Update(0.01f, notes);
    EXPECT_TRUE(In("Idle"));
    ASSERT_TRUE(machine.CrossFade(H("Fall"), 0.0f, true, 0, 0.0f));
    machine.Update(0.0f, notes);
    EXPECT_TRUE(In("Fall"));
    EXPECT_FALSE(machine.IsInTransition(0));
}

TEST_F(AnimatorStateMachineTest, PlayCancelsATransitionAndCrossFadeReplacesItsTarget) {
    ASSERT_TRUE(machine.CrossFade(H("Fall"), 1.0f, true, 0, 0.0f));
    machine.Update(0.1f, notes);
    ASSERT_TRUE(machine.IsInTransition(0));
    ASSERT_TRUE(machine.CrossFade(H("Kick"), 1.0f, true, 0, 0.0f));
    machine.Update(0.1f, notes);
    EXPECT_TRUE(In("Idle"));
    EXPECT_TRUE(machine.GetNextStateInfo(0).IsName("Kick"));
    ASSERT_TRUE(machine.Play(H("Fall"), 0, 0.0f));
    machine.Update(0.0f, notes);
    EXPECT_FALSE(machine.IsInTransition(0));
    EXPECT_TRUE(In("Fall"));
}

TEST_F(AnimatorStateMachineTest, AStateIsLeftWhenItStopsPlayingNotWhenABlendAwayStarts) {
    machine.Update(0.0f, notes);
    notes.clear();
    // A blend: the source plays on until the blend ends.
    ASSERT_TRUE(machine.CrossFade(H("Fall"), 0.5f, true, 0, 0.0f));
    machine.Update(0.25f, notes);
    EXPECT_EQ(Trace(), (std::vector<std::string>{"+Fall"}));
    machine.Update(0.3f, notes);
    EXPECT_EQ(Trace(), (std::vector<std::string>{"+Fall", "-Idle"}));
    // Without a blend the old state is left before the new one is entered.
    notes.clear();
    ASSERT_TRUE(machine.Play(H("Kick"), 0, 0.0f));
    machine.Update(0.0f, notes);
    EXPECT_EQ(Trace(), (std::vector<std::string>{"-Fall", "+Kick"}));
    // A blend cut short by another: its target is left; Play then leaves both.
    notes.clear();
    ASSERT_TRUE(machine.CrossFade(H("Idle"), 1.0f, true, 0, 0.0f));
    machine.Update(0.1f, notes);
    ASSERT_TRUE(machine.CrossFade(H("Fall"), 1.0f, true, 0, 0.0f));
    machine.Update(0.1f, notes);
    ASSERT_TRUE(machine.Play(H("Idle"), 0, 0.0f));
    machine.Update(0.0f, notes);
    EXPECT_EQ(Trace(), (std::vector<std::string>{"+Idle", "-Idle", "+Fall", "-Fall", "-Kick", "+Idle"}));
    // Playing the state that already plays, without a time, leaves nothing.
    notes.clear();
    ASSERT_TRUE(machine.Play(H("Idle"), 0, AnimatorStateMachine::kKeepTime));
    machine.Update(0.0f, notes);
    EXPECT_TRUE(Trace().empty());
}

TEST_F(AnimatorStateMachineTest, EventsFireAtTheirClipTimesOncePerPass) {
    machine.Update(0.0f, notes);
    EXPECT_EQ(EventNames(), (std::vector<std::string>{"Begin"}));  // time 0 counts on entering
    notes.clear();
    Run(10, 0.1f);  // through 1.0: Half at 0.5, Begin again at 1.0
    EXPECT_EQ(EventNames(), (std::vector<std::string>{"Half", "Begin"}));
    notes.clear();
    machine.Update(3.0f, notes);  // a long step reports each event once
    EXPECT_EQ(EventNames(), (std::vector<std::string>{"Begin", "Half"}));
    for (const auto& n : notes) {
        if (n.kind == Kind::Event && n.event.functionName == "Half") {
            EXPECT_EQ(n.event.intParameter, 5);
            EXPECT_EQ(n.clip->name, "Idle");
        }
    }
    // A clip that does not loop reports its events only on its one pass.
    notes.clear();
    machine.SetBool(H("go"), true);
    ASSERT_TRUE(machine.Play(H("Kick"), 0, 0.0f));
    Run(20, 0.05f);
    EXPECT_EQ(EventNames(), (std::vector<std::string>{"KickEnd"}));
}

TEST_F(AnimatorStateMachineTest, ParametersByTypeAndReset) {
    using R = AnimatorStateMachine::ParameterResult;
    EXPECT_EQ(machine.SetBool(H("nothing"), true), R::Missing);
    EXPECT_EQ(machine.SetBool(H("power"), true), R::WrongType);
    EXPECT_EQ(machine.SetFloat(H("mode"), 1.0f), R::WrongType);
    EXPECT_EQ(machine.SetTrigger(H("go"), true), R::WrongType);
    float f = -1.0f;
    EXPECT_EQ(machine.GetFloat(H("nothing"), f), R::Missing);
    EXPECT_EQ(f, 0.0f);
    EXPECT_EQ(machine.SetFloat(H("power"), 0.25f), R::Ok);
    machine.Update(0.3f, notes);
    machine.Reset();
    EXPECT_EQ(machine.GetFloat(H("power"), f), R::Ok);
    EXPECT_EQ(f, 0.0f);
    EXPECT_FLOAT_EQ(machine.GetCurrentStateInfo(0).normalizedTime, 0.0f);
    notes.clear();
    machine.Update(0.0f, notes);
    EXPECT_EQ(Entered(), (std::vector<std::string>{"Idle", "Wave"}));  // entered again
}

TEST_F(AnimatorStateMachineTest, OverriddenClipsChangeTimingAndEventsInPlace) {
    auto overrides = std::make_shared<AnimatorOverrideController>(controller);
    machine.Bind(overrides);
    auto slowKick = std::make_shared<AnimationClip>("SlowKick", 1.0f, false);
    slowKick->events.push_back(AnimationEvent{0.25f, "SlowStep", AnimationEvent::Argument::None, 0, 0.0f, ""});
    machine.SetBool(H("go"), true);
    ASSERT_TRUE(machine.Play(H("Kick"), 0, 0.0f));
    machine.Update(0.05f, notes);
    EXPECT_FLOAT_EQ(machine.GetCurrentStateInfo(0).length, 0.25f);
    EXPECT_NEAR(machine.GetCurrentStateInfo(0).normalizedTime, 0.2f, 1e-6f);

    ASSERT_TRUE(overrides->Set("Kick", slowKick));
    machine.Update(0.05f, notes);  // the normalized time carries over; the pace follows the new clip
    EXPECT_FLOAT_EQ(machine.GetCurrentStateInfo(0).length, 0.5f);
    EXPECT_NEAR(machine.GetCurrentStateInfo(0).normalizedTime, 0.3f, 1e-6f);
    EXPECT_EQ(EventNames(), (std::vector<std::string>{"SlowStep"}));  // passed 0.25 s of the new clip
}

TEST_F(AnimatorStateMachineTest, ANewBaseDownTheOverrideChainIsReadAtOnce) {
    std::string text(kMachine);
    const auto swap = [&](const std::string& from, const std::string& to) {
        text.replace(text.find(from), from.size(), to);
    };
    swap(R"({"name": "Idle", "tag")", R"({"name": "Rest", "tag")");
    swap(R"("to": "Idle")", R"("to": "Rest")");
    swap(R"("defaultState": "Idle")", R"("defaultState": "Rest")");
    swap(R"({"name": "Idle", "length": 1.0)", R"({"name": "Idle", "length": 4.0)");
    swap(R"("threshold": 3)", R"("threshold": 0)");  // Rest -> Kick at once, mode being 0
    auto other = AnimatorController::Parse(text, "other.json");
    auto inner = std::make_shared<AnimatorOverrideController>(controller);
    auto outer = std::make_shared<AnimatorOverrideController>(inner);
    machine.Bind(outer);
    machine.Update(0.5f, notes);
    ASSERT_TRUE(In("Idle"));
    EXPECT_FLOAT_EQ(machine.GetCurrentStateInfo(0).length, 1.0f);

    machine.Update(0.5f, notes);  // no transition could fire here

    inner->SetRuntimeAnimatorController(other);
    EXPECT_TRUE(In("Rest"));
    EXPECT_FLOAT_EQ(machine.GetCurrentStateInfo(0).length, 4.0f);
    EXPECT_FLOAT_EQ(machine.GetCurrentStateInfo(0).normalizedTime, 1.0f);
    // The new base's transitions are the ones checked.
    machine.Update(0.1f, notes);
    EXPECT_TRUE(In("Kick"));

    // Bound straight to a controller, and back to the chain.
    machine.Bind(controller);
    EXPECT_TRUE(In("Idle"));
    machine.Bind(outer);
    EXPECT_TRUE(In("Rest"));
    machine.Update(0.0f, notes);
    EXPECT_TRUE(In("Kick"));
}

TEST_F(AnimatorStateMachineTest, ClipInfoNamesTheClipsAndSharesTheWeightInABlend) {
    machine.Update(0.0f, notes);
    auto current = machine.GetCurrentClipInfo(0);
    ASSERT_EQ(current.size(), 1u);
    EXPECT_EQ(current[0].clip->name, "Idle");
    EXPECT_FLOAT_EQ(current[0].clip->length, 1.0f);
    EXPECT_FLOAT_EQ(current[0].weight, 1.0f);
    EXPECT_TRUE(machine.GetNextClipInfo(0).empty());

    ASSERT_TRUE(machine.CrossFade(H("Fall"), 0.4f, true, 0, 0.0f));
    machine.Update(0.0f, notes);
    machine.Update(0.1f, notes);
    current = machine.GetCurrentClipInfo(0);
    const auto next = machine.GetNextClipInfo(0);
    ASSERT_EQ(current.size(), 1u);
    ASSERT_EQ(next.size(), 1u);
    EXPECT_EQ(next[0].clip->name, "Fall");
    EXPECT_FLOAT_EQ(next[0].clip->length, 2.0f);
    EXPECT_NEAR(current[0].weight, 0.75f, 1e-6f);
    EXPECT_NEAR(next[0].weight, 0.25f, 1e-6f);
    machine.Update(0.3f, notes);
    current = machine.GetCurrentClipInfo(0);
    ASSERT_EQ(current.size(), 1u);
    EXPECT_EQ(current[0].clip->name, "Fall");
    EXPECT_FLOAT_EQ(current[0].weight, 1.0f);
    EXPECT_TRUE(machine.GetNextClipInfo(0).empty());
    // Out of range, or a state without a clip: nothing.
    EXPECT_TRUE(machine.GetCurrentClipInfo(5).empty());
    auto bare = AnimatorController::Parse(R"({"layers": [{"name": "L", "defaultState": "A", "states": [{"name": "A"}]}]})",
                                          "bare.json");
    AnimatorStateMachine empty;
    empty.Bind(bare);
    EXPECT_TRUE(empty.GetCurrentClipInfo(0).empty());
}

// Run: a 1 s clip, then on its end a 1 s Follow; Follow goes on to Next when
// "go" holds; Spin's pace follows the "pace" parameter.
constexpr const char* kChain = R"({
  "parameters": [{"name": "go", "type": "Bool"}, {"name": "pace", "type": "Float", "default": 1.0}],
  "clips": [
    {"name": "Run", "length": 1.0},
    {"name": "Follow", "length": 1.0, "events": [{"time": 0.05, "function": "FollowEarly"}]},
    {"name": "Next", "length": 1.0},
    {"name": "Spin", "length": 2.0, "loop": true}
  ],
  "layers": [{"name": "L", "defaultState": "Run", "states": [
    {"name": "Run", "clip": "Run",
     "transitions": [{"to": "Follow", "hasExitTime": true, "exitTime": 1.0, "duration": 0}]},
    {"name": "Follow", "clip": "Follow",
     "transitions": [{"to": "Next", "conditions": [{"parameter": "go", "mode": "If"}]}]},
    {"name": "Next", "clip": "Next",
     "transitions": [{"to": "Follow", "conditions": [{"parameter": "go", "mode": "If"}]}]},
    {"name": "Spin", "clip": "Spin", "speed": 0.5, "speedParameter": "pace"},
    {"name": "Blend", "clip": "Run",
     "transitions": [{"to": "Follow", "hasExitTime": true, "exitTime": 0.5, "duration": 0.1}]}
  ]}]
})";

class AnimatorChainTest : public ::testing::Test {
protected:
    void SetUp() override { machine.Bind(AnimatorController::Parse(kChain, "chain.json")); }
    bool In(const char* name) const { return machine.GetCurrentStateInfo(0).IsName(name); }
    float Time() const { return machine.GetCurrentStateInfo(0).normalizedTime; }
    AnimatorStateMachine machine;
    std::vector<AnimatorNotification> notes;
};

// However the frames fall, the state after an exit-time transition is where
// the time since the exit point puts it: it does not lag by a part of a frame.
TEST_F(AnimatorChainTest, AnExitTimeTransitionStartsAtTheExitPoint) {
    for (double frame : {1.0 / 60.0, 0.1, 0.3, 0.7}) {
        SCOPED_TRACE(frame);
        machine.Bind(AnimatorController::Parse(kChain, "chain.json"));
        notes.clear();
        double played = 0.0;
        while (played + frame <= 1.5 + 1e-9) {
            machine.Update(static_cast<float>(frame), notes);
            played += frame;
        }
        ASSERT_TRUE(In("Follow"));
        EXPECT_NEAR(Time(), played - 1.0, 1e-4);
        // Follow's event 0.05 s in fired once, in the update that crossed it.
        EXPECT_EQ(std::count_if(notes.begin(), notes.end(),
                                [](const auto& n) { return n.kind == AnimatorNotification::Kind::Event; }),
                  1);
    }
}

TEST_F(AnimatorChainTest, AStateReachedWithinAnUpdateChecksItsTransitionsThen) {
    machine.SetBool(StringToHash("go"), true);
    machine.Update(0.9f, notes);
    notes.clear();
    // Run ends, Follow takes over and at once leaves for Next, which would go
    // back to Follow: each state is entered once per update, so it stops there
    // and goes on at the next.
    machine.Update(0.2f, notes);
    auto entered = [&] {
        std::vector<int32_t> states;
        for (const auto& n : notes) {
            if (n.kind == AnimatorNotification::Kind::StateEnter) states.push_back(n.state);
        }
        notes.clear();
        return states;
    };
    EXPECT_EQ(entered(), (std::vector<int32_t>{1, 2}));
    EXPECT_TRUE(In("Next"));
    machine.Update(0.0f, notes);
    EXPECT_EQ(entered(), (std::vector<int32_t>{1, 2}));
    EXPECT_TRUE(In("Next"));
    // A blend that ends within the update hands the rest of it to the target.
    ASSERT_TRUE(machine.Play(StringToHash("Blend"), 0, 0.0f));
    machine.SetBool(StringToHash("go"), false);
    machine.Update(0.0f, notes);
    machine.Update(0.65f, notes);  // the exit point at 0.5, the 0.1 s blend over by 0.6
    EXPECT_FALSE(machine.IsInTransition(0));
    EXPECT_TRUE(In("Follow"));
    EXPECT_NEAR(Time(), 0.15f, 1e-5f);
}

TEST_F(AnimatorChainTest, TheSpeedParameterMultipliesTheStateSpeed) {
    const int32_t pace = StringToHash("pace");
    for (float value : {1.0f, 2.0f, 0.5f, 0.0f, -1.0f}) {
        SCOPED_TRACE(value);
        ASSERT_TRUE(machine.Play(StringToHash("Spin"), 0, 0.5f));
        ASSERT_EQ(machine.SetFloat(pace, value), AnimatorStateMachine::ParameterResult::Ok);
        machine.Update(0.0f, notes);
        machine.Update(0.4f, notes);  // a 2 s clip at 0.5 x value
        const AnimatorStateInfo info = machine.GetCurrentStateInfo(0);
        EXPECT_NEAR(info.normalizedTime, 0.5f + 0.4f * 0.5f * value / 2.0f, 1e-6f);
        EXPECT_FLOAT_EQ(info.speed, 0.5f);
        EXPECT_FLOAT_EQ(info.speedMultiplier, value);
        if (value != 0.0f) {
            EXPECT_FLOAT_EQ(info.length, 2.0f / (0.5f * std::fabs(value)));
        }
    }
    // States without a speed parameter report a multiplier of 1.
    ASSERT_TRUE(machine.Play(StringToHash("Run"), 0, 0.0f));
    machine.Update(0.0f, notes);
    EXPECT_FLOAT_EQ(machine.GetCurrentStateInfo(0).speedMultiplier, 1.0f);
}

}  // namespace
}  // namespace engine
