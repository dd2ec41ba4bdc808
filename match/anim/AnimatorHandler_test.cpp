/*
 * Tests that a handler keeps a slave animator in step with its master. The fixture builds a model
 * with a master animator and one child slave, maps two layers between them, then activates the
 * model so the handler wakes with the mapping in place. The tests drive the handler alone and read
 * both animators back, covering plays, cross-fades, speed, manual updates and parameters. The last
 * two take the slave away and bring it back, once with the handler already destroyed.
 */
#include "match/anim/AnimatorHandler.h"

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "core/OnEnableEvent.h"
#include "engine/GameObject.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/AnimatorHash.h"
#include "testing/EngineFixture.h"

namespace {

using engine::Animator;
using engine::StringToHash;

// Two layers each: the body and an upper part. States last 1 s.
constexpr const char* kMaster = R"({
  "parameters": [{"name": "run", "type": "Float", "default": 0}, {"name": "happy", "type": "Bool", "default": false}],
  "clips": [{"name": "c", "length": 1.0, "loop": true}],
  "layers": [
    {"name": "Base Layer", "defaultState": "Idle",
     "states": [{"name": "Idle", "clip": "c"}, {"name": "Dive", "clip": "c"}, {"name": "Wave", "clip": "c"}]},
    {"name": "Upper", "defaultState": "Rest",
     "states": [{"name": "Rest", "clip": "c"}, {"name": "Point", "clip": "c"}]}
  ]})";
// Differs from the master on purpose: there is no Wave but a Fallback on layer 0, and no Rest on
// layer 1. Playing Wave or Rest therefore shows what a slave does with a state it does not mirror.
constexpr const char* kSlave = R"({
  "parameters": [{"name": "run", "type": "Float", "default": 0}, {"name": "happy", "type": "Bool", "default": false}],
  "clips": [{"name": "c", "length": 1.0, "loop": true}],
  "layers": [
    {"name": "Base Layer", "defaultState": "Idle",
     "states": [{"name": "Idle", "clip": "c"}, {"name": "Dive", "clip": "c"}, {"name": "Fallback", "clip": "c"}]},
    {"name": "Face", "defaultState": "Blink",
     "states": [{"name": "Blink", "clip": "c"}, {"name": "Point", "clip": "c"}]}
  ]})";

class AnimatorHandlerTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    masterController = engine::AnimatorController::Parse(kMaster, "master");
    slaveController = engine::AnimatorController::Parse(kSlave, "slave");

    // Built inactive so the mapping is in place when the handler wakes.
    model = CreateObject("Keeper");
    // Components added from here on stay asleep until the SetActive(true) at the end, so the
    // handler's Awake sees the filled mapping list.
    model->SetActive(false);
    master = model->AddComponent<Animator>();
    master->SetRuntimeAnimatorController(masterController);
    kitObject = CreateObject("Kit", model);
    kit = kitObject->AddComponent<Animator>();
    kit->SetRuntimeAnimatorController(slaveController);
    // The handler learns through this component that the slave's object is back, which the
    // catch-up test relies on.
    kitObject->AddComponent<OnEnableEvent>();
    handler = model->AddComponent<AnimatorHandler>();

    AnimatorHandler::LayerToLayer body;
    body.masterLayer = 0;
    body.slaveLayer = 0;
    body.slaveDefaultAnimationSpecified = true;
    // The fallback is given by its full path, while the mirrored states below are given by their
    // short names.
    body.slaveDefaultAnimation = StringToHash("Base Layer.Fallback");
    body.animationsToMirror = {StringToHash("Idle"), StringToHash("Dive")};
    AnimatorHandler::LayerToLayer upper;
    upper.masterLayer = 1;
    upper.slaveLayer = 1;
    // No fallback is specified for this layer, so a master state outside the list leaves the
    // slave's layer 1 as it was.
    upper.animationsToMirror = {StringToHash("Point")};
    // The same slave in two entries: both mappings apply.
    handler->masterToSlaveLayersList = {{engine::Ref<Animator>(kit), {body}}, {engine::Ref<Animator>(kit), {upper}}};
    model->SetActive(true);
  }

  static bool In(const Animator& a, int32_t layer, const char* state) {
    return a.GetCurrentAnimatorStateInfo(layer).IsName(state);
  }
  static float TimeOf(const Animator& a, int32_t layer) { return a.GetCurrentAnimatorStateInfo(layer).normalizedTime; }

  std::shared_ptr<engine::AnimatorController> masterController, slaveController;
  engine::GameObject* model = nullptr;
  engine::GameObject* kitObject = nullptr;
  Animator* master = nullptr;
  Animator* kit = nullptr;
  AnimatorHandler* handler = nullptr;
};

TEST_F(AnimatorHandlerTest, SlaveFollowsThePlayedStatesLayerByLayer) {
  ASSERT_EQ(handler->MasterAnimator(), master);
  // Two authored entries name the same kit, so they merge into one slave that holds both layer
  // mappings.
  ASSERT_EQ(handler->masterToSlaveLayersBySlave().size(), 1u);
  EXPECT_EQ(handler->masterToSlaveLayersBySlave()[0].second.size(), 2u);

  handler->PlayAnimation("Dive");
  EXPECT_TRUE(In(*master, 0, "Dive"));
  EXPECT_TRUE(In(*kit, 0, "Dive"));
  // Playing by name alone starts the slave's layer 0 from time 0.
  EXPECT_FLOAT_EQ(TimeOf(*kit, 0), 0);

  // A state the slave does not mirror sends it to its fallback.
  handler->PlayAnimation("Wave", 0, 0.4f);
  EXPECT_TRUE(In(*master, 0, "Wave"));
  EXPECT_TRUE(In(*kit, 0, "Fallback"));
  // The fallback starts from 0, not from the 0.4 given to the master.
  EXPECT_FLOAT_EQ(TimeOf(*kit, 0), 0);

  // Layer 1 follows from the given time, by name or by hash; layer 0 is left alone.
  handler->PlayAnimation(StringToHash("Upper.Point"), 1, 0.5f);
  // The hash is of the full path "Upper.Point", yet it matches the mapping's short-name entry
  // "Point".
  EXPECT_TRUE(In(*kit, 1, "Point"));
  EXPECT_FLOAT_EQ(TimeOf(*kit, 1), 0.5f);
  EXPECT_TRUE(In(*kit, 0, "Fallback"));
  // Without a fallback the slave keeps what it plays.
  handler->PlayAnimation("Rest", 1, 0);
  EXPECT_TRUE(In(*master, 1, "Rest"));
  EXPECT_TRUE(In(*kit, 1, "Point"));
}

TEST_F(AnimatorHandlerTest, SpeedUpdatesAndParametersReachTheSlave) {
  handler->PlayAnimation("Dive", 0, 0);
  handler->SetSpeed(2);
  handler->RequestUpdate(0.2f);
  EXPECT_FLOAT_EQ(kit->speed(), 2);
  // 0.2 s at speed 2 is 0.4 s of a 1 s state, so the normalized time is 0.4 on both animators.
  EXPECT_FLOAT_EQ(TimeOf(*master, 0), 0.4f);
  EXPECT_FLOAT_EQ(TimeOf(*kit, 0), 0.4f);
  handler->SetFloatParameter("run", 0.75f);
  handler->SetBoolParameter("happy", true);
  EXPECT_FLOAT_EQ(master->GetFloat("run"), 0.75f);
  EXPECT_FLOAT_EQ(kit->GetFloat("run"), 0.75f);
  EXPECT_TRUE(kit->GetBool("happy"));
}

TEST_F(AnimatorHandlerTest, CrossFadesRunTheSameLengthOnBoth) {
  // 0.3 of a 1 s state: still blending at 0.25 s, done by 0.35 s.
  handler->CrossFade("Dive", 0.3f, 0);
  handler->RequestUpdate(0.25f);
  EXPECT_TRUE(master->IsInTransition(0));
  EXPECT_TRUE(kit->IsInTransition(0));
  // The total is now 0.35 s, past the 0.3 s blend.
  handler->RequestUpdate(0.1f);
  EXPECT_FALSE(master->IsInTransition(0));
  EXPECT_FALSE(kit->IsInTransition(0));
  EXPECT_TRUE(In(*kit, 0, "Dive"));

  // The drawn length lies in [0.25, 0.4], the same for both.
  handler->CrossFade("Idle", 0);
  // 0.24 s is just under the shortest possible draw of 0.25 s, so the blend must still be running
  // whatever was drawn.
  handler->RequestUpdate(0.24f);
  EXPECT_TRUE(master->IsInTransition(0));
  EXPECT_TRUE(kit->IsInTransition(0));
  // Sixteen steps of 0.01 s bring the total to 0.40 s, the longest possible draw. Comparing the
  // two at each step would reveal a slave that had drawn a length of its own.
  for (int i = 0; i < 16 && master->IsInTransition(0); ++i) {
    handler->RequestUpdate(0.01f);
    EXPECT_EQ(kit->IsInTransition(0), master->IsInTransition(0));
  }
  EXPECT_FALSE(master->IsInTransition(0));
  EXPECT_TRUE(In(*kit, 0, "Idle"));
}

TEST_F(AnimatorHandlerTest, AbsentSlaveIsSkippedAndCatchesUpWhenBack) {
  for (const bool byObject : {true, false}) {
    SCOPED_TRACE(byObject ? "object inactive" : "animator disabled");
    // Puts both animators back to a known state, since the first round leaves the kit in Dive and
    // the speed at 1.5.
    handler->PlayAnimation("Idle", 0, 0);
    handler->SetSpeed(1);
    if (byObject) {
      kitObject->SetActive(false);
    } else {
      kit->SetEnabled(false);
    }
    handler->PlayAnimation("Dive", 0, 0);
    handler->SetSpeed(1.5f);
    handler->RequestUpdate(0.2f);
    handler->SetFloatParameter("run", 3);
    // The kit missed the play and the parameter change while it was away.
    EXPECT_FALSE(In(*kit, 0, "Dive"));
    EXPECT_FLOAT_EQ(kit->GetFloat("run"), 0);
    // Only the object's return is checked for catching up, as that is what raises the enable
    // event; the other round just restores the animator.
    if (byObject) {
      // Back on: the mirrored state at the master's time, and its speed.
      kitObject->SetActive(true);
      EXPECT_TRUE(In(*kit, 0, "Dive"));
      // The master has run 0.2 s at speed 1.5, so both should stand at about 0.3.
      EXPECT_FLOAT_EQ(TimeOf(*kit, 0), TimeOf(*master, 0));
      EXPECT_FLOAT_EQ(kit->speed(), 1.5f);
    } else {
      kit->SetEnabled(true);
    }
    // Sent while the kit is present again, so its "run" is 0 for the next round's check.
    handler->SetFloatParameter("run", 0);
  }
}

TEST_F(AnimatorHandlerTest, SlaveComingBackAfterTheHandlerIsGoneIsHarmless) {
  kitObject->SetActive(false);
  // Detached from the model, the kit is a root object whose activation no longer depends on it.
  kitObject->transform()->SetParent(nullptr);
  engine::Object::DestroyImmediate(handler);
  // Raises the enable event after the handler that subscribed to it has been destroyed.
  kitObject->SetActive(true);
  EXPECT_TRUE(In(*kit, 0, "Idle"));
}

}  // namespace
