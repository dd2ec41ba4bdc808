/*
 * Runs Signal against real components: Receiver handlers append their object's name and the event
 * to a log, and the tests compare that log with the expected order. The fixture owns both the
 * signal and the log; receivers reach the signal by pointer and the log through g_calls. Two
 * handlers remove targets while being called, which covers the queued removals, whose effect on
 * the list shows only at the next delivery.
 */
#include "core/qrt/Signal.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Behaviour.h"
#include "testing/EngineFixture.h"

namespace {

// Points at the running fixture's calls_ and is null outside a test, so handlers may run only
// between SetUp and TearDown.
std::vector<std::string>* g_calls = nullptr;

class Receiver : public engine::MonoBehaviour {
 public:
  // Set by MakeReceiver right after the component is added; the leave and clear handlers need it.
  QRT::Core::Signal* signal = nullptr;
  void Signal_OnShow() { g_calls->push_back(gameObject()->name() + ":show"); }
  void Signal_OnIndex(int32_t index) { g_calls->push_back(gameObject()->name() + ":" + std::to_string(index)); }
  void Signal_OnLeave() {
    g_calls->push_back(gameObject()->name() + ":leave");
    signal->RemoveTarget(gameObject(), "Signal_OnLeave");
    // The second request finds the target still listed, since the first was only queued.
    signal->RemoveTarget(gameObject(), "Signal_OnLeave");
  }
  void Signal_OnClear() {
    g_calls->push_back(gameObject()->name() + ":clear");
    signal->RemoveAllTargets();
  }
  // A handler must be listed here under the name passed to AddTarget, or a signal can't reach it.
  const engine::MessageTable& Messages() const override {
    static const engine::MessageTable table(engine::MonoBehaviour::Messages(),
                                            {
                                                engine::Message("Signal_OnShow", &Receiver::Signal_OnShow),
                                                engine::Message("Signal_OnIndex", &Receiver::Signal_OnIndex),
                                                engine::Message("Signal_OnLeave", &Receiver::Signal_OnLeave),
                                                engine::Message("Signal_OnClear", &Receiver::Signal_OnClear),
                                            });
    return table;
  }
};

class QrtSignalTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    g_calls = &calls_;
    signal_ = QRT::Core::Signal::CreateVoid();
    a_ = MakeReceiver("a");
    b_ = MakeReceiver("b");
  }
  void TearDown() override {
    // Runs before the log is detached, so a handler called during tear-down still has somewhere to
    // write.
    EngineFixture::TearDown();
    g_calls = nullptr;
  }
  engine::GameObject* MakeReceiver(const std::string& name) {
    engine::GameObject* go = CreateObject(name);
    go->AddComponent<Receiver>()->signal = &signal_;
    return go;
  }

  std::vector<std::string> calls_;
  QRT::Core::Signal signal_;
  engine::GameObject* a_ = nullptr;
  engine::GameObject* b_ = nullptr;
};

TEST_F(QrtSignalTest, DeliversInListOrderWithDuplicatesAndArguments) {
  signal_.AddTarget(a_, "Signal_OnShow");
  signal_.AddTarget(b_, "Signal_OnShow");
  signal_.AddTarget(a_, "Signal_OnShow");
  signal_.AddTarget(b_, "NoSuchMethod");
  signal_.Invoke();
  EXPECT_EQ(calls_, (std::vector<std::string>{"a:show", "b:show", "a:show"}));

  QRT::Core::Signal indexed = QRT::Core::Signal::Create<int32_t>();
  EXPECT_EQ(indexed.argType(), std::optional<std::string>("int"));
  indexed.AddTarget(b_, "Signal_OnIndex");
  calls_.clear();
  indexed.Invoke(engine::MessageArg(int32_t{7}));
  EXPECT_EQ(calls_, std::vector<std::string>{"b:7"});
}

TEST_F(QrtSignalTest, DestroyedTargetsAreSkippedAndStayListed) {
  signal_.AddTarget(a_, "Signal_OnShow");
  signal_.AddTarget(b_, "Signal_OnShow");
  // The entry outlives its object: delivery passes over it and reaches b, and the list still has
  // both entries.
  engine::Object::DestroyImmediate(a_);
  signal_.Invoke();
  EXPECT_EQ(calls_, std::vector<std::string>{"b:show"});
  EXPECT_EQ(signal_.targets()->size(), 2u);
}

TEST_F(QrtSignalTest, RemovalFromItsOwnHandlerWaitsForTheNextDelivery) {
  signal_.AddTarget(a_, "Signal_OnLeave");
  signal_.AddTarget(b_, "Signal_OnShow");
  signal_.Invoke();
  // Removed twice in one delivery, queued once: b stays.
  EXPECT_EQ(signal_.targets()->size(), 2u);
  calls_.clear();
  // This delivery first erases position 0, leaving b as the one target.
  signal_.Invoke();
  EXPECT_EQ(calls_, std::vector<std::string>{"b:show"});
  EXPECT_EQ(signal_.targets()->size(), 1u);
}

TEST_F(QrtSignalTest, RemoveAllDuringADeliveryStillReachesLaterTargets) {
  signal_.AddTarget(a_, "Signal_OnClear");
  signal_.AddTarget(b_, "Signal_OnShow");
  signal_.Invoke();
  // The handler on a queued positions 0 and 1, yet b was still reached; the next Invoke empties
  // the list before walking it.
  EXPECT_EQ(calls_, (std::vector<std::string>{"a:clear", "b:show"}));
  calls_.clear();
  signal_.Invoke();
  EXPECT_TRUE(calls_.empty());
  EXPECT_TRUE(signal_.targets()->empty());
}

TEST_F(QrtSignalTest, RemoveByObjectOrByObjectAndMethod) {
  signal_.AddTarget(a_, "Signal_OnShow");
  signal_.AddTarget(a_, "Signal_OnIndex");
  signal_.AddTarget(b_, "Signal_OnShow");
  signal_.RemoveTarget(a_, "Signal_OnShow");
  EXPECT_EQ(signal_.targets()->size(), 2u);
  // Only a's Signal_OnIndex entry is left for this call, as the pair form matched just the show
  // entry.
  signal_.RemoveTarget(a_);
  ASSERT_EQ(signal_.targets()->size(), 1u);
  EXPECT_EQ((*signal_.targets())[0].gameObject.get(), b_);
  signal_.RemoveAllTargets();
  EXPECT_TRUE(signal_.targets()->empty());
}

TEST_F(QrtSignalTest, ASignalWithoutCreationHasNoListAndIgnoresCalls) {
  QRT::Core::Signal bare;
  bare.Invoke();
  // Neither call creates a list, whereas AddTarget would.
  bare.RemoveAllTargets();
  EXPECT_FALSE(bare.targets().has_value());
  EXPECT_FALSE(QRT::Core::Signal::CreateVoid().argType().has_value());
}

}  // namespace
