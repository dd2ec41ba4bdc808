/*
 * Runs ManagersAdder together with a real GameManager and counts how often the level start reaches
 * an object under the level.
 */
#include "core/ManagersAdder.h"

#include <gtest/gtest.h>

#include "controller/GameManager.h"
#include "engine/Messages.h"
#include "engine/TypeRegistry.h"
#include "testing/EngineFixture.h"

namespace {

// Counts OnLevelStarted messages; its table extends the base class's, so inherited messages still
// arrive.
class LevelStartReceiver : public engine::MonoBehaviour {
 public:
  int32_t starts = 0;
  void OnLevelStarted() { ++starts; }
  const engine::MessageTable& Messages() const override {
    static const engine::MessageTable table(engine::MonoBehaviour::Messages(),
                                            {engine::Message("OnLevelStarted", &LevelStartReceiver::OnLevelStarted)});
    return table;
  }
};

}  // namespace

ENGINE_REGISTER_TYPE(LevelStartReceiver, engine::Component);

namespace {

class ManagersAdderTest : public EngineFixture {
 protected:
  // Binds the hook for every test, because an engine reset empties it.
  void SetUp() override {
    EngineFixture::SetUp();
    // The game controller starts the level, as the composition root binds it.
    ManagersAdder::hooks().initializeGame = [] {
      if (GameManager* game = GameManager::Instance()) game->Initialize();
    };
  }
};

TEST_F(ManagersAdderTest, CallsInitializeOnceInTheFirstFrameTheSwitchIsSet) {
  auto* level = CreateObject("LevelManager");
  auto* receiver = CreateObject("Ball", level)->AddComponent<LevelStartReceiver>();
  // The controller needs the level that holds the receiver, or the start would not reach it.
  CreateWith<GameManager>("GameManager")->levelManager = level;
  auto* adder = CreateWith<ManagersAdder>("ManagersAdder");
  EXPECT_FALSE(adder->sendLevelStartedMsg);
  StepFrames(3);
  EXPECT_EQ(receiver->starts, 0);  // the switch stays cleared
  // The frames before this left firstFrame untouched, as Update returns early while the switch is
  // off.
  adder->sendLevelStartedMsg = true;
  Step();
  EXPECT_EQ(receiver->starts, 1);
  // The switch is still set, so only the spent firstFrame prevents another start.
  StepFrames(3);
  EXPECT_EQ(receiver->starts, 1);
}

}  // namespace
