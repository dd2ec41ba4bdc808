/*
 * Checks delivery order, skipped targets and delayed removal of signals. Each receiver appends its
 * object name and the method to a shared list, so one comparison covers both who was called and in
 * which order.
 */
#include "core/Signal.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Behaviour.h"
#include "testing/EngineFixture.h"

namespace {

// Points at the running test's list, because the engine creates the receivers and gives them no
// other way to reach it.
std::vector<std::string>* g_calls = nullptr;

class SignalReceiver : public engine::Behaviour {
 public:
  void OnPing() { g_calls->push_back(name() + ".OnPing"); }
  const engine::MessageTable& Messages() const override {
    static const engine::MessageTable table(Behaviour::Messages(), {engine::Message("OnPing", &SignalReceiver::OnPing)});
    return table;
  }
};

class SignalTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    g_calls = &calls;
  }
  void TearDown() override {
    // The fixture is torn down first, so a handler running during that step would still have a
    // list to write to.
    EngineFixture::TearDown();
    g_calls = nullptr;
  }
  std::vector<std::string> calls;
};

TEST_F(SignalTest, NotifiesLiveTargetsInOrderAndSkipsTheRest) {
  auto* a = CreateWith<SignalReceiver>("A");
  auto* b = CreateWith<SignalReceiver>("B");
  auto* c = CreateWith<SignalReceiver>("C");
  engine::GameObject* silent = CreateObject("NoHandler");
  Quillon::Core::Signal signal = Quillon::Core::Signal::CreateVoid();
  EXPECT_FALSE(signal.argType.has_value());
  signal.targets->push_back({b->gameObject(), "OnPing"});
  signal.targets->push_back({silent, "OnPing"});
  signal.targets->push_back({a->gameObject(), "OnPing"});
  signal.targets->push_back({c->gameObject(), "OnPing"});
  // The entry for C stays in the target list, but its reference now reads null and Deliver passes
  // over it.
  engine::Object::DestroyImmediate(c->gameObject());
  signal.Invoke();
  EXPECT_EQ(calls, (std::vector<std::string>{"B.OnPing", "A.OnPing"}));
  EXPECT_EQ(log().ErrorCount(), 0u);
}

TEST_F(SignalTest, QueuedRemovalsApplyAtTheNextInvoke) {
  auto* a = CreateWith<SignalReceiver>("A");
  auto* b = CreateWith<SignalReceiver>("B");
  auto* c = CreateWith<SignalReceiver>("C");
  Quillon::Core::Signal signal = Quillon::Core::Signal::Create(std::string("System.Int32"));
  for (auto* r : {a, b, c}) signal.targets->push_back({r->gameObject(), "OnPing"});
  // Positions 0 and 2 refer to the list A, B, C. Erasing 2 and then 0 leaves B.
  signal.RemoveTargetAt(0);
  signal.RemoveTargetAt(2);
  signal.Invoke();
  EXPECT_EQ(calls, (std::vector<std::string>{"B.OnPing"}));
  Quillon::Core::Signal empty;
  empty.Invoke();  // no target list at all
}

}  // namespace
