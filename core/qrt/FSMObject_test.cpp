#include "core/qrt/FSMObject.h"

#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "testing/EngineFixture.h"

namespace {

enum class Phase { None = -1, Zero = 0, Aim = 1, Shoot = 2 };

struct Owner {
  std::vector<std::string> log;
};

class FSMObjectTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    fsm_.target = &owner_;
    fsm_.timeSource = CreateWith<TimeSource>("Clock");
    for (Phase p : {Phase::None, Phase::Aim, Phase::Shoot}) {
      const std::string n = std::to_string(static_cast<int>(p));
      fsm_.AddState(
          p, [n](Owner* o, float) { o->log.push_back("enter" + n); }, [n](Owner* o, float) { o->log.push_back("exec" + n); },
          [n](Owner* o, float) { o->log.push_back("fixed" + n); }, [n](Owner* o, float) { o->log.push_back("exit" + n); });
    }
  }
  Owner owner_;
  QRT::Core::FSMObject<Owner*, Phase> fsm_;
};

TEST_F(FSMObjectTest, ChangesRunExitThenEnterEvenForTheSameKey) {
  EXPECT_EQ(fsm_.State(), Phase::Zero);
  fsm_.Update();
  EXPECT_TRUE(owner_.log.empty());
  fsm_.SetState(Phase::Aim);
  fsm_.Update();
  fsm_.FixedUpdate();
  fsm_.SetState(Phase::Aim);
  fsm_.SetState(Phase::Shoot);
  EXPECT_EQ(owner_.log, (std::vector<std::string>{"enter1", "exec1", "fixed1", "exit1", "enter1", "exit1", "enter2"}));
  EXPECT_EQ(fsm_.State(), Phase::Shoot);
  EXPECT_EQ(fsm_.PrevState(), Phase::Aim);
}

TEST_F(FSMObjectTest, UnknownKeyLeavesTheDefaultRecord) {
  fsm_.SetState(Phase::None);
  owner_.log.clear();
  fsm_.SetState(static_cast<Phase>(42));
  EXPECT_EQ(owner_.log, std::vector<std::string>{"exit-1"});
  EXPECT_EQ(fsm_.State(), Phase::Zero);
  fsm_.Update();
  EXPECT_EQ(owner_.log.size(), 1u);
}

TEST_F(FSMObjectTest, DestroyedTimeSourceChangesStateSilently) {
  engine::Object::DestroyImmediate(fsm_.timeSource->gameObject());
  fsm_.SetState(Phase::Aim);
  fsm_.SetState(Phase::Shoot);
  fsm_.Update();
  EXPECT_TRUE(owner_.log.empty());
  EXPECT_EQ(fsm_.State(), Phase::Shoot);
  EXPECT_EQ(fsm_.PrevState(), Phase::Aim);
}

TEST_F(FSMObjectTest, DuplicateKeyFailsAndRemoveKeepsTheCurrentRecord) {
  EXPECT_THROW(fsm_.AddState(Phase::Aim, nullptr, nullptr, nullptr, nullptr), std::invalid_argument);
  fsm_.SetState(Phase::Aim);
  fsm_.RemoveState(Phase::Aim);
  fsm_.Update();
  EXPECT_EQ(owner_.log.back(), "exec1");
}

}  // namespace
