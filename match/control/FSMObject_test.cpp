/*
 * Checks the order and the times at which FSMObject runs its handlers. The fixture registers
 * states whose handlers write their name and time into a shared Log, and each test drives the
 * machine and compares the calls.
 */
#include "match/control/FSMObject.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

// A is 0 on purpose for these tests: a value-initialised key equals A. Unused is never registered,
// and C only by the nested test.
enum class K { A = 0, B = 1, C = 2, Unused = 7 };

struct Log {
  std::vector<std::string> calls;
};

using Fsm = QRT::Core::FSMObject<Log*, K>;

// The time is cut to a whole number, so an enter handler of A at 3 seconds logs "enterA@3".
Fsm::Function Rec(const char* what) {
  return [what](Log* log, float time) { log->calls.push_back(std::string(what) + "@" + std::to_string(int(time))); };
}

class FSMObjectTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fsm.target = &log;
    // Reads the member at each call, so a test can change clock between two state changes.
    fsm.timeSource = [this] { return clock; };
    fsm.AddState(K::A, Rec("enterA"), Rec("execA"), Rec("fixedA"), Rec("exitA"));
    fsm.AddState(K::B, Rec("enterB"), {}, Rec("fixedB"), Rec("exitB"));
  }
  Log log;
  float clock = 3;
  Fsm fsm;
};

TEST_F(FSMObjectTest, BeforeAnyChangeStateIsZeroAndNothingRuns) {
  EXPECT_EQ(fsm.State(), K::A);
  fsm.Exec();
  fsm.FixedExec();
  EXPECT_TRUE(log.calls.empty());
}

TEST_F(FSMObjectTest, ChangeRunsExitThenEnterWithTheClockTime) {
  fsm.SetState(K::A);
  clock = 5;
  fsm.SetState(K::B);
  EXPECT_EQ(log.calls, (std::vector<std::string>{"enterA@3", "exitA@5", "enterB@5"}));
  EXPECT_EQ(fsm.State(), K::B);
  EXPECT_EQ(fsm.prevState().key, K::A);
}

TEST_F(FSMObjectTest, SettingTheCurrentStateAgainReentersIt) {
  fsm.SetState(K::A);
  fsm.SetState(K::A);
  EXPECT_EQ(log.calls, (std::vector<std::string>{"enterA@3", "exitA@3", "enterA@3"}));
}

TEST_F(FSMObjectTest, FrameAndPhysicsStepsRunOnlyTheirSlot) {
  fsm.SetState(K::A);
  log.calls.clear();
  fsm.Exec();
  fsm.FixedExec();
  fsm.SetState(K::B);
  log.calls.clear();
  fsm.Exec();  // B has no per-frame handler
  fsm.FixedExec();
  EXPECT_EQ(log.calls, (std::vector<std::string>{"fixedB@3"}));
}

TEST_F(FSMObjectTest, UnregisteredKeyLeavesAnEmptyEntryWithKeyZero) {
  fsm.SetState(K::B);
  fsm.SetState(K::Unused);
  // State() alone can't tell this empty entry from the real A; the missing "execA" and "exitA"
  // below do.
  EXPECT_EQ(fsm.State(), K::A);  // key 0 of an empty entry, not the registered A
  log.calls.clear();
  fsm.Exec();
  fsm.SetState(K::B);
  EXPECT_EQ(log.calls, (std::vector<std::string>{"enterB@3"}));
}

TEST_F(FSMObjectTest, WithoutTimeSourceNoHandlerRunsButStatesChange) {
  fsm.timeSource = {};
  fsm.SetState(K::A);
  fsm.Exec();
  fsm.SetState(K::B);
  EXPECT_TRUE(log.calls.empty());
  EXPECT_EQ(fsm.State(), K::B);
}

TEST_F(FSMObjectTest, AKeyIsRegisteredOnce) {
  fsm.AddState(K::A, Rec("other"), {}, {}, {});
  fsm.SetState(K::A);
  EXPECT_EQ(log.calls, (std::vector<std::string>{"enterA@3"}));
}

// The inner SetState finds C already current, so C's exit and B's enter both finish before the
// rest of C's enter handler.
TEST_F(FSMObjectTest, NestedChangeFromAnEnterHandlerRunsAtOnce) {
  fsm.AddState(K::C, [this](Log* l, float) {
    l->calls.push_back("enterC");
    fsm.SetState(K::B);
    l->calls.push_back("enterC-done");
  }, {}, {}, Rec("exitC"));
  fsm.SetState(K::C);
  EXPECT_EQ(log.calls, (std::vector<std::string>{"enterC", "exitC@3", "enterB@3", "enterC-done"}));
  EXPECT_EQ(fsm.State(), K::B);
}

}  // namespace
