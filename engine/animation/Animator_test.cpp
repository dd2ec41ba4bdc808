/*
 * Drives Animator components through engine frames and through manual Update calls, then compares
 * their state info, logged messages and callback records with worked-out values. Controllers come
 * from inline JSON such as kWalker or are loaded by asset name, and the JSON refers to the probe
 * behaviours by type name, so those types are registered before the tests use them. Callbacks
 * leave their traces in two places: state behaviours write to the shared EnterLog, animation
 * events and the IK pass to the receiver component beside the animator. A Play or a parameter
 * change shows in the state info after the next evaluation, which is why the tests step or call
 * Update before they check.
 */
#include "engine/animation/Animator.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/FieldsJson.h"
#include "engine/ObjectLoader.h"
#include "engine/Time.h"
#include "engine/TypeRegistry.h"
#include "engine/animation/AnimatorOverrideController.h"
#include "testing/EngineFixture.h"

namespace engine {
namespace {

// Counts OnStateEnter calls of every instance, with what they were given.
struct EnterRecord {
    Animator* animator;
    // As reported for an entry, negated for an exit, so one list can hold both kinds in the order
    // they happened.
    int32_t shortNameHash;
    int32_t layer;
};
// The animator creates the behaviour instances itself from type names, so a test holds no pointer
// to them and reads this shared list instead. Being a function static, it outlives a single test
// and has to be cleared in SetUp.
std::vector<EnterRecord>& EnterLog() {
    static std::vector<EnterRecord> log;
    return log;
}

class AnimatorTestEnterProbe : public StateMachineBehaviour {
public:
    void OnStateEnter(Animator& animator, const AnimatorStateInfo& info, int32_t layer) override {
        EnterLog().push_back({&animator, info.shortNameHash, layer});
    }
};

// Writes which state it left into the animator's "left" bool, as an exit hook does.
class AnimatorTestExitProbe : public StateMachineBehaviour {
public:
    // Also sets a parameter on the animator that is calling it, which checks that a callback may
    // change the animator in the middle of an evaluation.
    void OnStateExit(Animator& animator, const AnimatorStateInfo& info, int32_t layer) override {
        EnterLog().push_back({&animator, -info.shortNameHash, layer});
        animator.SetBool("left", true);
    }
};

// Throws from state entry to show the two ways out for a failure: during a frame it is logged,
// from a manual Update it reaches the caller.
class AnimatorTestThrowingProbe : public StateMachineBehaviour {
public:
    void OnStateEnter(Animator&, const AnimatorStateInfo&, int32_t) override { throw std::runtime_error("probe failed"); }
};

// Receives animation events and the IK pass.
class AnimatorTestReceiver : public Behaviour {
public:
    std::vector<std::string> calls;
    // Read by OnSay: when set, the string event destroys the object that owns this component.
    bool destroyOnStep = false;
    // Animator whose look-at the IK callback sets; null leaves the look-at alone.
    Animator* lookFrom = nullptr;

    void OnStep(int32_t foot) { calls.push_back("OnStep " + std::to_string(foot)); }
    // The call is recorded before the destruction, because DestroyImmediate takes this component
    // and its calls vector with it. Nothing of the component may be touched after that line.
    void OnSay(std::string text) {
        calls.push_back("OnSay " + text);
        if (destroyOnStep) Object::DestroyImmediate(gameObject());
    }
    void OnAnimatorIK(int32_t layer) {
        calls.push_back("IK " + std::to_string(layer));
        if (lookFrom != nullptr) {
            lookFrom->SetLookAtPosition(Vector3(1.0f, 2.0f, 3.0f));
            lookFrom->SetLookAtWeight(0.5f);
        }
    }
    // Maps the function names used in the controller's events, and the IK callback, to methods.
    // The table is built on the first call and shared by the instances of the class.
    const MessageTable& Messages() const override {
        static const MessageTable table({
            Message("OnStep", &AnimatorTestReceiver::OnStep),
            Message("OnSay", &AnimatorTestReceiver::OnSay),
            Message("OnAnimatorIK", &AnimatorTestReceiver::OnAnimatorIK),
        });
        return table;
    }
};

// Activates objects from an animation event, mid-pass.
class AnimatorTestWaker : public Behaviour {
public:
    // Non-owning, so the objects must still exist when the step event arrives.
    std::vector<GameObject*> targets;
    // Clearing the list makes this a one-time action: later step events activate nothing, and an
    // empty list tells the test that the handler has run.
    void OnStep(int32_t) {
        for (GameObject* go : targets) go->SetActive(true);
        targets.clear();
    }
    const MessageTable& Messages() const override {
        static const MessageTable table({Message("OnStep", &AnimatorTestWaker::OnStep)});
        return table;
    }
};

// Plays a state in Update and reads the layer in LateUpdate.
class AnimatorTestDriver : public Behaviour {
public:
    // Must be set before the first frame, since LateUpdate reads through it whether or not play is
    // set.
    Animator* animator = nullptr;
    bool play = false;
    bool sawInLateUpdate = false;
    // The flag is dropped after one use; otherwise Walk would restart at 0 in each frame and its
    // time could never build up.
    void Update() override {
        if (play) animator->Play("Walk", 0, 0.0f);
        play = false;
    }
    void LateUpdate() override {
        sawInLateUpdate = animator->GetCurrentAnimatorStateInfo(0).IsName("Walk");
    }
};

}  // namespace
}  // namespace engine

// The macro gets the fully qualified names at global scope, so the namespace is closed here and
// reopened below. The controller JSON uses the bare class names.
ENGINE_REGISTER_TYPE(engine::AnimatorTestEnterProbe, engine::StateMachineBehaviour);
ENGINE_REGISTER_TYPE(engine::AnimatorTestThrowingProbe, engine::StateMachineBehaviour);
ENGINE_REGISTER_TYPE(engine::AnimatorTestExitProbe, engine::StateMachineBehaviour);

namespace engine {
namespace {

// Two states that switch on one bool without a blend, plus a second layer that asks for the IK
// pass, so IK calls report layer 1. Event times are in seconds, not fractions of the clip: 0.35 s
// into Walk passes the events at 0.1 and 0.3 but not the one at 0.4, although 0.35 of 0.5 s is
// already 0.7 of the clip. The unknown behaviour type is there on purpose, to check that it is
// reported and does not stop the rest from working.
constexpr const char* kWalker = R"({
  "parameters": [{"name": "moving", "type": "Bool"}],
  "clips": [
    {"name": "Idle", "length": 1.0, "loop": true},
    {"name": "Walk", "length": 0.5, "loop": true,
     "events": [{"time": 0.1, "function": "OnStep", "int": 1}, {"time": 0.3, "function": "OnStep", "int": 2},
                {"time": 0.4, "function": "OnSay", "string": "hi"}]}
  ],
  "layers": [
    {"name": "Base Layer", "defaultState": "Idle", "states": [
      {"name": "Idle", "clip": "Idle", "behaviours": ["AnimatorTestEnterProbe"],
       "transitions": [{"to": "Walk", "conditions": [{"parameter": "moving", "mode": "If"}]}]},
      {"name": "Walk", "clip": "Walk", "behaviours": ["AnimatorTestEnterProbe", "NoSuchBehaviourType"],
       "transitions": [{"to": "Idle", "conditions": [{"parameter": "moving", "mode": "IfNot"}]}]}
    ]},
    {"name": "Head", "defaultState": "Look", "ikPass": true, "states": [{"name": "Look"}]}
  ]
})";

class AnimatorTest : public EngineFixture {
protected:
    // The base fixture goes first so that the engine is up before a controller is parsed. Clearing
    // the log keeps entries of an earlier test out of the size checks.
    void SetUp() override {
        EngineFixture::SetUp();
        EnterLog().clear();
        walker = AnimatorController::Parse(kWalker, "walker.json");
    }

    // Puts the receiver and the animator on the same object, where events look for their handlers.
    // A second call overwrites `receiver`, so with several animators it belongs to the last one
    // made.
    Animator* MakeAnimator(std::shared_ptr<const RuntimeAnimatorController> controller) {
        GameObject* go = CreateObject("Model");
        receiver = go->AddComponent<AnimatorTestReceiver>();
        Animator* a = go->AddComponent<Animator>();
        a->SetRuntimeAnimatorController(std::move(controller));
        return a;
    }

    std::shared_ptr<AnimatorController> walker;
    AnimatorTestReceiver* receiver = nullptr;
};

TEST_F(AnimatorTest, APageWalksFromItsEnterStateBackToRestThroughTheBoolParameter) {
    Animator* a = CreateWith<Animator>("Popup");
    ASSERT_TRUE(a->SetController("Popup"));
    Step();
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Base Layer.PopupStart"));

    // Show: the entrance from 0.1, as the popup shell does it.
    a->SetBool("entering", true);
    // Starts a tenth of the way into the state. The bool is set first so that the entrance is not
    // left again at once.
    a->Play("PopupEnter", 0, 0.1f);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Base Layer.PopupStart"));  // applied at the update
    Step();
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Base Layer.PopupEnter"));
    StepSeconds(1.0);
    // The entrance has ended and rests there, its time past 1.
    const AnimatorStateInfo entered = a->GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(entered.IsName("PopupEnter"));
    EXPECT_GT(entered.normalizedTime, 1.0f);
    EXPECT_FALSE(a->IsInTransition(0));

    // Hide: a real cross-fade into the exit, which plays out and comes back to rest.
    a->SetBool("entering", false);
    Step();
    ASSERT_TRUE(a->IsInTransition(0));
    EXPECT_TRUE(a->GetNextAnimatorStateInfo(0).IsName("Base Layer.PopupExit"));
    // Starts at 1 because the Step above, which began the transition, counts as a frame. The limit
    // of 600 makes a popup that never returns fail the test instead of hanging it.
    int32_t frames = 1;
    while (!a->GetCurrentAnimatorStateInfo(0).IsName("Base Layer.PopupStart") && frames < 600) {
        Step();
        ++frames;
    }
    EXPECT_FALSE(a->IsInTransition(0));
    // 0.25 s of exit clip at 60 frames a second, give or take a frame.
    EXPECT_GE(frames, 15);
    EXPECT_LE(frames, 17);
    // Half a second more at rest shows that the popup does not start another entrance by itself.
    StepFrames(30);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Base Layer.PopupStart"));
    EXPECT_EQ(log().ErrorCount(), 0u);
}

TEST_F(AnimatorTest, APageClosedWhileEnteringStillComesBackToRest) {
    Animator* a = CreateWith<Animator>("Popup");
    ASSERT_TRUE(a->SetController("Popup"));
    a->SetBool("entering", true);  // no Play: the bool alone starts the entrance
    Step();
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("PopupEnter"));
    // Three frames are about 0.05 s, so the 0.3 s entrance is still playing when the bool goes
    // back.
    StepFrames(3);
    a->SetBool("entering", false);
    StepSeconds(0.5);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Base Layer.PopupStart"));
    EXPECT_FALSE(a->IsInTransition(0));
}

TEST_F(AnimatorTest, AdvancesAfterUpdateByScaledOrUnscaledFrameTime) {
    Animator* a = MakeAnimator(walker);
    auto* driver = a->gameObject()->AddComponent<AnimatorTestDriver>();
    driver->animator = a;
    driver->play = true;
    a->SetBool("moving", true);  // keeps Walk from going back to Idle
    Step(0.1);
    // Played in Update, evaluated before LateUpdate of the same frame.
    EXPECT_TRUE(driver->sawInLateUpdate);
    EXPECT_NEAR(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.2f, 1e-6f);

    // Walk lasts 0.5 s, so a 0.1 s frame is worth 0.2 of it. At half time scale the frame counts
    // 0.05 s and adds 0.1, giving 0.3; in unscaled mode the same frame adds the full 0.2, giving
    // 0.5.
    Time::SetTimeScale(0.5f);
    Step(0.1);
    EXPECT_NEAR(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.3f, 1e-6f);
    a->updateMode = AnimatorUpdateMode::UnscaledTime;
    Step(0.1);
    EXPECT_NEAR(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 1e-6f);

    // Speed scales every step; 0 freezes.
    a->SetSpeed(0.0f);
    Step(0.1);
    EXPECT_NEAR(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 1e-6f);
    a->SetSpeed(2.0f);
    // Speed applies to manual updates too: 0.05 s at speed 2 is 0.1 s, or 0.2 of the clip, and 0.5
    // becomes 0.7.
    a->Update(0.05f);  // by hand, on top of the frames
    EXPECT_NEAR(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.7f, 1e-6f);
}

TEST_F(AnimatorTest, DisablingStopsFramesAndResetsUnlessAskedToKeep) {
    Animator* a = MakeAnimator(walker);
    a->SetBool("moving", true);
    Step(0.1);
    Step(0.1);
    ASSERT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Walk"));

    a->keepAnimatorStateOnDisable = true;
    a->SetEnabled(false);
    Step(0.1);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Walk"));
    const float frozen = a->GetCurrentAnimatorStateInfo(0).normalizedTime;
    // The first step went from Idle into Walk at time 0, the second moved it 0.1 s, which is 0.2
    // of the 0.5 s clip. The disabled frame added nothing.
    EXPECT_FLOAT_EQ(frozen, 0.2f);
    a->Update(0.05f);  // a manual update still works while disabled
    EXPECT_NEAR(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.3f, 1e-6f);
    a->SetEnabled(true);

    // Now the reset case, reached by deactivating the object rather than disabling the component.
    // Parameters are reset along with the state; were "moving" still true, the next step would go
    // to Walk again.
    a->keepAnimatorStateOnDisable = false;
    a->gameObject()->SetActive(false);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    EXPECT_FALSE(a->GetBool("moving"));
    a->gameObject()->SetActive(true);
    Step(0.1);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
}

TEST_F(AnimatorTest, AnAnimatorBackFromInactiveFramesAdvancesAgain) {
    Animator* a = MakeAnimator(walker);
    // Idle lasts 1 s, so in this test normalized time equals seconds.
    const auto time = [](Animator* x) { return x->GetCurrentAnimatorStateInfo(0).normalizedTime; };
    Step(0.1);
    a->SetEnabled(false);
    StepFrames(2, 0.1);
    a->SetEnabled(true);
    Step(0.1);
    EXPECT_NEAR(time(a), 0.1f, 1e-6f);  // reset when disabled, then one frame

    GameObject* parent = CreateObject("Parent");
    // Deactivation through a parent leaves the animator's own flags untouched, so coming back must
    // work from the hierarchy state as well. The result is 0.25, not 0.45: the two inactive frames
    // are not caught up.
    a->transform()->SetParent(parent->transform());
    parent->SetActive(false);
    StepFrames(2, 0.1);
    parent->SetActive(true);
    Step(0.25);
    EXPECT_NEAR(time(a), 0.25f, 1e-6f);
}

// Creation order is before, walking, after, and frames step animators in that order. The event
// fired by the middle one activates both neighbours, one already passed and one still to come.
TEST_F(AnimatorTest, AnAnimatorActivatedMidPassAdvancesThatFrameWhenItComesLater) {
    Animator* before = MakeAnimator(walker);
    GameObject* go = CreateObject("Walker");
    auto* waker = go->AddComponent<AnimatorTestWaker>();
    Animator* walking = go->AddComponent<Animator>();
    walking->SetRuntimeAnimatorController(walker);
    walking->SetBool("moving", true);
    walking->Play("Walk", 0, 0.0f);
    Animator* after = MakeAnimator(walker);
    // Deactivated only after the three exist, so that both keep their places around the walking
    // animator.
    before->gameObject()->SetActive(false);
    after->gameObject()->SetActive(false);
    waker->targets = {before->gameObject(), after->gameObject()};
    const auto time = [](Animator* x) { return x->GetCurrentAnimatorStateInfo(0).normalizedTime; };
    Step(0.05);
    Step(0.1);  // Walk passes its first step
    ASSERT_TRUE(walking->GetCurrentAnimatorStateInfo(0).IsName("Walk"));
    // 0.05 s plus 0.1 s is 0.15 s, or 0.3 of Walk. The step event at 0.1 s therefore falls in the
    // second frame.
    EXPECT_NEAR(time(walking), 0.3f, 1e-6f);
    ASSERT_TRUE(waker->targets.empty());
    // The pass had gone by the earlier one: it starts next frame.
    EXPECT_FLOAT_EQ(time(before), 0.0f);
    EXPECT_NEAR(time(after), 0.1f, 1e-6f);
    Step(0.1);
    EXPECT_NEAR(time(before), 0.1f, 1e-6f);
    EXPECT_NEAR(time(after), 0.2f, 1e-6f);
}

TEST_F(AnimatorTest, EventsCallMethodsByNameOnTheObjectsComponents) {
    Animator* a = MakeAnimator(walker);
    a->SetBool("moving", true);
    a->Play("Walk", 0, 0.0f);
    // Applies the Play without moving time. The IK pass runs even for a zero step, which accounts
    // for the first "IK 1" in the list below.
    a->Update(0.0f);
    a->Update(0.35f);
    // Order matters here: events of an update are delivered by time, and the IK pass follows them.
    EXPECT_EQ(receiver->calls, (std::vector<std::string>{"IK 1", "OnStep 1", "OnStep 2", "IK 1"}));
    receiver->calls.clear();
    a->Update(0.1f);  // 0.45: the string argument
    EXPECT_EQ(receiver->calls, (std::vector<std::string>{"OnSay hi", "IK 1"}));

    // Nobody else listens, and no receiver is needed.
    Animator* lone = CreateWith<Animator>("Lone");
    lone->SetRuntimeAnimatorController(walker);
    lone->SetBool("moving", true);
    lone->Play("Walk", 0, 0.0f);
    // Half a second passes the three events of Walk on an object without handlers, which must not
    // count as an error.
    lone->Update(0.5f);
    // The only errors: the controller's unknown behaviour type, once per animator.
    EXPECT_EQ(log().ErrorCount(), log().Count(LogLevel::Error, "NoSuchBehaviourType"));
}

TEST_F(AnimatorTest, AHandlerMayDestroyTheAnimatorsObject) {
    Animator* a = MakeAnimator(walker);
    receiver->destroyOnStep = true;
    a->SetBool("moving", true);
    a->Play("Walk", 0, 0.0f);
    a->Update(0.0f);
    // The raw pointer dangles once OnSay has run, so the check goes through a Ref, which tests
    // false after its object is destroyed. The receiver is gone as well and its calls can't be
    // read.
    Ref<Animator> ref(a);
    a->Update(0.45f);  // OnSay destroys the object; IK must not follow
    EXPECT_FALSE(ref);
    // A frame must still run with the animator gone; a stale pointer left in the stepping would
    // show here.
    Step();
}

TEST_F(AnimatorTest, StateBehavioursAreMadeByNameAndHearEachEntry) {
    Animator* a = MakeAnimator(walker);
    // Reported when the controller is bound, before the animator has been stepped.
    EXPECT_TRUE(log().Contains(LogLevel::Error, "NoSuchBehaviourType"));
    Step(0.1);
    // The size is asserted, not expected, because the lines below index into the log. The Head
    // layer has no behaviours and adds no entry.
    ASSERT_EQ(EnterLog().size(), 1u);  // Idle, on the first update
    EXPECT_EQ(EnterLog()[0].animator, a);
    EXPECT_EQ(EnterLog()[0].shortNameHash, Animator::StringToHash("Idle"));
    EXPECT_EQ(EnterLog()[0].layer, 0);
    a->SetBool("moving", true);
    Step(0.1);
    ASSERT_EQ(EnterLog().size(), 2u);
    EXPECT_EQ(EnterLog()[1].shortNameHash, Animator::StringToHash("Walk"));
    // The same state played again is entered again.
    a->Play("Walk", 0, 0.0f);
    Step(0.1);
    EXPECT_EQ(EnterLog().size(), 3u);
}

// Shown has a probe for exits alone and Leaving one for entries alone, so exactly two records are
// expected. The entry comes when the blend starts, the exit when it ends.
TEST_F(AnimatorTest, StateBehavioursHearTheExitOfTheirStateAfterTheNextOnesEntry) {
    auto exits = AnimatorController::Parse(R"({"parameters": [{"name": "go", "type": "Trigger"},
                                                              {"name": "left", "type": "Bool"}],
        "layers": [{"name": "Base Layer", "defaultState": "Shown", "states": [
          {"name": "Shown", "behaviours": ["AnimatorTestExitProbe"],
           "transitions": [{"to": "Leaving", "conditions": [{"parameter": "go", "mode": "If"}], "duration": 0.5}]},
          {"name": "Leaving", "behaviours": ["AnimatorTestEnterProbe"]}]}]})", "exits.json");
    Animator* a = MakeAnimator(exits);
    Step(0.1);
    a->SetTrigger("go");
    Step(0.3);  // the blend away begins
    Step(0.3);
    EXPECT_FALSE(a->GetBool("left")) << "0.3 s into a blend of 0.5 s";
    // Brings the blend to 0.6 s, past its 0.5 s, so the old state is now left and its probe sets
    // the bool.
    Step(0.3);
    EXPECT_TRUE(a->GetBool("left"));
    ASSERT_EQ(EnterLog().size(), 2u);
    EXPECT_EQ(EnterLog()[0].shortNameHash, Animator::StringToHash("Leaving"));
    EXPECT_EQ(EnterLog()[1].shortNameHash, -Animator::StringToHash("Shown"));
    EXPECT_EQ(EnterLog()[1].animator, a);
}

TEST_F(AnimatorTest, AThrowingBehaviourIsLoggedAndOtherAnimatorsStillRun) {
    auto throwing = AnimatorController::Parse(R"({"layers": [{"name": "Base Layer", "defaultState": "A",
        "states": [{"name": "A", "behaviours": ["AnimatorTestThrowingProbe"]}]}]})", "throwing.json");
    // Created before the good animator and so stepped before it; if the exception ended the pass,
    // the good one would stay at 0 instead of reaching 0.1.
    Animator* bad = CreateWith<Animator>("Bad");
    bad->SetRuntimeAnimatorController(throwing);
    Animator* good = MakeAnimator(walker);
    Step(0.1);
    EXPECT_TRUE(log().Contains(LogLevel::Exception, "probe failed"));
    EXPECT_NEAR(good->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.1f, 1e-6f);
    // By hand the exception reaches the caller.
    bad->Play("A", 0, 0.0f);
    EXPECT_THROW(bad->Update(0.0f), std::runtime_error);
}

TEST_F(AnimatorTest, TheIkPassSetsTheLookAt) {
    Animator* a = MakeAnimator(walker);
    // The look-at is set from inside the IK callback, so the values read below show that the pass
    // reached the receiver during the frame.
    receiver->lookFrom = a;
    Step();
    EXPECT_FLOAT_EQ(a->lookAtWeight(), 0.5f);
    EXPECT_FLOAT_EQ(a->lookAtPosition().y, 2.0f);
}

TEST_F(AnimatorTest, MistakesAreLoggedAndChangeNothing) {
    Animator* a = MakeAnimator(walker);
    // Drops the unknown behaviour type error that binding the controller has logged.
    log().Clear();
    a->Play("Nowhere");
    a->CrossFade("Nowhere", 0.2f);
    // "moving" is a Bool, so the float setter is refused. Had it counted as true, the update below
    // would have gone to Walk and the Idle check would fail.
    a->SetFloat("moving", 1.0f);
    a->SetBool("missing", true);
    a->Update(0.0f);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    EXPECT_EQ(log().Count(LogLevel::Warning, "'Nowhere' not found"), 2u);
    EXPECT_TRUE(log().Contains(LogLevel::Warning, "'moving' has another type"));
    EXPECT_TRUE(log().Contains(LogLevel::Warning, "'missing' does not exist"));

    // Without a controller: one warning, however often it is used.
    Animator* bare = CreateWith<Animator>("Bare");
    log().Clear();
    // Three uses that need a controller, against the single warning counted below.
    bare->SetBool("x", true);
    bare->Play("Walk");
    bare->Update(0.1f);
    EXPECT_EQ(log().Count(LogLevel::Warning, "has no controller"), 1u);
    EXPECT_EQ(bare->layerCount(), 0);
    // An animator without layers answers with an empty state info, hash 0, instead of failing.
    EXPECT_EQ(bare->GetCurrentAnimatorStateInfo(0).fullPathHash, 0);

    EXPECT_FALSE(bare->SetController("../secrets"));
    EXPECT_TRUE(log().Contains(LogLevel::Error, "not a valid asset name"));
    // A well-formed name without an asset behind it also returns false, and the controller stays
    // null.
    EXPECT_FALSE(bare->SetController("NoSuchController"));
    EXPECT_EQ(bare->runtimeAnimatorController(), nullptr);
}

TEST_F(AnimatorTest, SceneDataNamesTheControllerAndCopiesKeepIt) {
    // In nlohmann's brace syntax a list of pairs that start with a string becomes an object. The
    // extra braces around the component make "components" an array with one such object.
    const nlohmann::json doc = {
        {"name", "Panel"},
        {"components",
         {{{"type", "Animator"},
           {"fields", {{"controller", "Popup"}, {"updateMode", "UnscaledTime"}, {"speed", 0.5}}}}}}};
    auto tree = ObjectLoader::PrepareObject(doc, "panel.json");
    ASSERT_NE(tree, nullptr);
    auto roots = ObjectLoader::Create(*tree);
    ASSERT_EQ(roots.size(), 1u);
    Animator* a = roots[0]->GetComponent<Animator>();
    ASSERT_NE(a, nullptr);
    // Asserted so that a failed load stops the test here rather than at the dereferences below.
    ASSERT_NE(a->runtimeAnimatorController(), nullptr);
    EXPECT_EQ(a->runtimeAnimatorController()->name(), "Popup");
    EXPECT_EQ(a->updateMode, AnimatorUpdateMode::UnscaledTime);
    EXPECT_FLOAT_EQ(a->speed(), 0.5f);
    EXPECT_EQ(a->GetLayerName(0), "Base Layer");
    EXPECT_EQ(a->GetLayerIndex("Base Layer"), 0);
    ASSERT_EQ(a->parameterCount(), 1);
    EXPECT_EQ(a->parameters()[0].name, "entering");
    // The controller's clip list.
    auto clips = a->runtimeAnimatorController()->animationClips();
    ASSERT_EQ(clips.size(), 3u);
    EXPECT_EQ(clips[1]->name, "PopupEnter");
    EXPECT_FLOAT_EQ(clips[1]->length, 0.3f);

    std::vector<Object*> externals;
    const nlohmann::json copy = ObjectLoader::Write(*roots[0], externals);
    const std::string text = copy.dump();
    // dump() without arguments writes no spaces, so key and value can be searched as one piece.
    // The controller has to be written as its name and the mode as its text.
    EXPECT_NE(text.find("\"controller\":\"Popup\""), std::string::npos) << text;
    EXPECT_NE(text.find("\"UnscaledTime\""), std::string::npos) << text;

    // A name that tries to leave the data folder is refused.
    Animator* b = CreateWith<Animator>("Other");
    nlohmann::json bad = {{"controller", "../../etc/passwd"}};
    // Feeds the fields straight into a live component, without the loader, so the refusal is
    // checked on this path too.
    JsonFieldReader reader(bad, "scene.json");
    reader.Read(*b);
    EXPECT_EQ(b->runtimeAnimatorController(), nullptr);
    EXPECT_TRUE(log().Contains(LogLevel::Error, "not a valid asset name"));

    // A name too long to sit inside the string itself, bound at Awake from the
    // name the animator keeps: it is read whole, not from a freed buffer.
    const std::string longName = "Popup controller named at some length!";
    const nlohmann::json named = {
        {"name", "Long"}, {"components", {{{"type", "Animator"}, {"fields", {{"controller", longName}}}}}}};
    auto namedTree = ObjectLoader::PrepareObject(named, "long.json");
    ASSERT_NE(namedTree, nullptr);
    auto namedRoots = ObjectLoader::Create(*namedTree);
    ASSERT_EQ(namedRoots.size(), 1u);
    // The name is refused, so no controller is bound; the error quotes it in full, which is how
    // the test sees that it was read intact.
    EXPECT_EQ(namedRoots[0]->GetComponent<Animator>()->runtimeAnimatorController(), nullptr);
    EXPECT_TRUE(log().Contains(LogLevel::Error, "'" + longName + "' is not a valid asset name"));
}

TEST_F(AnimatorTest, AnOverrideControllerSwapsClipsAtRunTime) {
    auto overrides = std::make_shared<AnimatorOverrideController>(walker);
    Animator* a = MakeAnimator(overrides);
    auto longWalk = std::make_shared<AnimationClip>("LongWalk", 2.0f, true);
    // Set after the animator already uses the override controller, so the swap must take effect
    // without binding it again.
    ASSERT_TRUE(overrides->Set("Walk", longWalk));
    a->SetBool("moving", true);
    // Plays by the hash of the full path, layer name included; other tests pass the short state
    // name.
    a->Play(Animator::StringToHash("Base Layer.Walk"), 0, 0.0f);
    a->Update(0.5f);
    EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo(0).length, 2.0f);
    // 0.5 s of the 2 s replacement is 0.25. With the original 0.5 s clip a full loop would have
    // passed, firing both OnStep events.
    EXPECT_NEAR(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25f, 1e-6f);
    // The replacement has no events.
    EXPECT_EQ(std::count_if(receiver->calls.begin(), receiver->calls.end(),
                            [](const std::string& c) { return c.rfind("OnStep", 0) == 0; }),
              0);
}

TEST_F(AnimatorTest, TheKeepersIdleRunsAtItsIdleSpeed) {
    Animator* keeper = CreateWith<Animator>("Keeper");
    ASSERT_TRUE(keeper->SetController("Goalkeeper"));
    Step();
    ASSERT_TRUE(keeper->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    EXPECT_FLOAT_EQ(keeper->GetFloat("IdleSpeed"), 1.0f);
    // The Idle clip lasts 2 s; at half speed a second of frames plays a quarter of it.
    keeper->SetFloat("IdleSpeed", 0.5f);
    // The first Step has already moved the time a little, so the check uses the difference: 1 s at
    // speed 0.5 is 0.5 s of a 2 s clip, or 0.25. The tolerance is wider than elsewhere because the
    // sum is built from many small float steps.
    const float before = keeper->GetCurrentAnimatorStateInfo(0).normalizedTime;
    StepSeconds(1.0);
    const AnimatorStateInfo idle = keeper->GetCurrentAnimatorStateInfo(0);
    EXPECT_NEAR(idle.normalizedTime - before, 0.25f, 1e-4f);
    EXPECT_FLOAT_EQ(idle.speedMultiplier, 0.5f);
    // The state's length includes the speed, 2 s / 0.5 = 4 s, while the clip's own length below
    // stays at 2 s.
    EXPECT_FLOAT_EQ(idle.length, 4.0f);
    // The current clip, as the keeper and menu code read it.
    const auto clips = keeper->GetCurrentAnimatorClipInfo(0);
    ASSERT_EQ(keeper->GetCurrentAnimatorClipInfoCount(0), 1);
    EXPECT_EQ(clips[0].clip->name, "Idle");
    EXPECT_FLOAT_EQ(clips[0].clip->length, 2.0f);
    EXPECT_FLOAT_EQ(clips[0].weight, 1.0f);
    // Outside a transition there is no next state, and the whole weight of 1 lies on the current
    // clip.
    EXPECT_EQ(keeper->GetNextAnimatorClipInfoCount(0), 0);
    // Other states keep their own pace.
    keeper->Play("SaveLow_Near_01", 0, 0.0f);
    // A zero step applies the Play, so the info read next belongs to the new state. The multiplier
    // of 1 shows that the parameter, still at 0.5, acts on Idle and not on this state.
    keeper->Update(0.0f);
    EXPECT_FLOAT_EQ(keeper->GetCurrentAnimatorStateInfo(0).speedMultiplier, 1.0f);
    EXPECT_EQ(log().ErrorCount(), 0u);
}

// Covers the default and the reading of the flag; no controller is needed for either.
TEST_F(AnimatorTest, RootMotionIsAFlagSceneDataCanSet) {
    Animator* a = CreateWith<Animator>("Model");
    EXPECT_FALSE(a->applyRootMotion);
    nlohmann::json fields = {{"applyRootMotion", true}};
    JsonFieldReader reader(fields, "scene.json");
    reader.Read(*a);
    EXPECT_TRUE(a->applyRootMotion);
}

}  // namespace
}  // namespace engine
