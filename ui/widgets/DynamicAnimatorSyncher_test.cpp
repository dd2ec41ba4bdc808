/*
 * Runs a master and a slave animator on the same small model and checks what the syncher on the
 * slave's object does in a frame. The tests put the master into a state by hand, step, and then
 * look at the slave. Kick is the one mirrored state and Rest the default for the others, so the
 * state the slave ends in tells which path was taken.
 */
#include "ui/widgets/DynamicAnimatorSyncher.h"

#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "testing/EngineFixture.h"

namespace {

// One layer with four states. Kick and Rest play the roles set up in the fixture, while Cheer and
// Idle are neither mirrored nor the default, so they can stand for a state nobody asked to follow.
constexpr const char* kModel = R"({
  "name": "Model",
  "clips": [{"name": "Kick", "length": 1.0, "loop": false}, {"name": "Idle", "length": 1.0, "loop": true},
            {"name": "Cheer", "length": 1.0, "loop": true}, {"name": "Rest", "length": 1.0, "loop": true}],
  "layers": [{"name": "Base Layer", "defaultState": "Idle", "states": [
    {"name": "Idle", "clip": "Idle"}, {"name": "Kick", "clip": "Kick"},
    {"name": "Cheer", "clip": "Cheer"}, {"name": "Rest", "clip": "Rest"}]}]
})";

class DynamicAnimatorSyncherTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    auto controller = engine::AnimatorController::Parse(kModel, "model.json");
    master = CreateObject("Master")->AddComponent<engine::Animator>();
    master->SetRuntimeAnimatorController(controller);
    engine::GameObject* slaveObject = CreateObject("Slave");
    slave = slaveObject->AddComponent<engine::Animator>();
    slave->SetRuntimeAnimatorController(controller);
    syncher = slaveObject->AddComponent<DynamicAnimatorSyncher>();
    syncher->masterAnimator = master;
    // The layer numbers are not set and stay at 0, the base layer of the model, for master and
    // slave alike.
    DynamicAnimatorSyncher::LayerToLayer mapping;
    mapping.animationsToMirror = {engine::Animator::StringToHash("Kick")};
    mapping.slaveDefaultAnimationSpecified = true;
    mapping.slaveDefaultAnimation = engine::Animator::StringToHash("Rest");
    syncher->masterToSlaveLayers = std::vector<DynamicAnimatorSyncher::LayerToLayer>{mapping};
  }
  bool SlaveIn(const char* state) const { return slave->GetCurrentAnimatorStateInfo(0).IsName(state); }

  engine::Animator* master = nullptr;
  engine::Animator* slave = nullptr;
  DynamicAnimatorSyncher* syncher = nullptr;
};

TEST_F(DynamicAnimatorSyncherTest, AMirroredStateIsFollowedAtTheMastersTime) {
  master->Play("Kick", 0, 0.0f);
  StepSeconds(0.3, 0.1);
  EXPECT_TRUE(SlaveIn("Kick"));
  // Put back at the master's time in every frame the two differ.
  slave->Update(0.25f);
  // The slave was pushed 0.25 s ahead of the master. One frame must bring it back, although the
  // master's state has not changed since it was first mirrored.
  Step(0.1);
  EXPECT_FLOAT_EQ(slave->GetCurrentAnimatorStateInfo(0).normalizedTime,
                  master->GetCurrentAnimatorStateInfo(0).normalizedTime);
}

TEST_F(DynamicAnimatorSyncherTest, AnUnmirroredStatePlaysTheDefaultOnceThenLeavesTheSlaveAlone) {
  master->Play("Cheer", 0, 0.0f);
  Step();
  EXPECT_TRUE(SlaveIn("Rest"));
  // The slave is taken out of the default by hand. As the default is already on record for this
  // layer, the syncher must not force Rest on it again.
  slave->Play("Idle", 0, 0.0f);
  Step();
  EXPECT_TRUE(SlaveIn("Idle"));

  // Without a default, a state that is not mirrored changes nothing.
  (*syncher->masterToSlaveLayers)[0].slaveDefaultAnimationSpecified = false;
  // The master enters another state outside the list. The slave is put into Cheer, a state the
  // syncher would not choose, so staying there shows that nothing was played.
  master->Play("Idle", 0, 0.0f);
  slave->Play("Cheer", 0, 0.0f);
  Step();
  EXPECT_TRUE(SlaveIn("Cheer"));
}

TEST_F(DynamicAnimatorSyncherTest, EnabledStateAndSpeedFollowTheMaster) {
  // The speed changes while the master is about to be disabled. The slave is off in the next
  // frame, so it receives 1.5 only after both are enabled again.
  master->SetSpeed(1.5f);
  master->SetEnabled(false);
  Step();
  EXPECT_FALSE(slave->enabled());
  master->SetEnabled(true);
  Step();
  EXPECT_TRUE(slave->enabled());
  EXPECT_FLOAT_EQ(slave->speed(), 1.5f);

  // Without a master nothing is touched.
  syncher->masterAnimator = nullptr;
  // Both values differ from the master's, which is enabled at speed 1.5, so a syncher still
  // following it would change them.
  slave->SetEnabled(false);
  slave->SetSpeed(0.5f);
  Step();
  EXPECT_FALSE(slave->enabled());
  EXPECT_FLOAT_EQ(slave->speed(), 0.5f);
}

TEST_F(DynamicAnimatorSyncherTest, DescribesItsMappings) {
  auto& layers = *syncher->masterToSlaveLayers;
  layers[0].masterLayer = 1;
  layers[0].slaveLayer = 2;
  // A mapping left at its defaults is listed too, as 0 -> 0 with 0 clips.
  layers.push_back({});
  EXPECT_EQ(syncher->ToString(), "Mirrored Layers: 1 -> 2 (1 clips), 0 -> 0 (0 clips)");
  syncher->masterToSlaveLayers.reset();
  EXPECT_EQ(syncher->ToString(), "Not initialized");
}

}  // namespace
