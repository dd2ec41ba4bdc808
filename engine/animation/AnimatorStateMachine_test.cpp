#include "engine/animation/AnimatorStateMachine.h"

#include <gtest/gtest.h>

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
    machine.Update(0.1f, notes);  // passes 1.75
    ASSERT_TRUE(machine.IsInTransition(0));
    EXPECT_TRUE(machine.GetNextStateInfo(0).IsName("Kick"));
    EXPECT_FLOAT_EQ(machine.GetNextStateInfo(0).normalizedTime, 0.0f);
    // A fixed 0.2 s blend; both states play meanwhile.
    machine.Update(0.1f, notes);
    EXPECT_TRUE(machine.IsInTransition(0));
    EXPECT_TRUE(In("Idle"));
    EXPECT_NEAR(machine.GetNextStateInfo(0).normalizedTime, 0.4f, 1e-5f);  // 0.1 s of a 0.25 s state
    machine.Update(0.1f, notes);
    EXPECT_FALSE(machine.IsInTransition(0));
    EXPECT_TRUE(In("Kick"));
    EXPECT_NEAR(machine.GetCurrentStateInfo(0).normalizedTime, 0.8f, 1e-5f);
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

}  // namespace
}  // namespace engine
