/*
 * Exercises how a singleton is accepted, found, created on demand, refused after destruction and
 * reset, from the main thread and from a worker. Step advances a frame, which carries out pending
 * destruction and lets a waiting worker's request be served. The helper's state is static per
 * type, so the tests rely on the engine reset between them.
 */
#include "core/SingletonComponent.h"

#include <future>
#include <thread>

#include <gtest/gtest.h>

#include "core/PersistentSingletonsParentObject.h"
#include "engine/SceneManager.h"
#include "engine/Transform.h"
#include "testing/EngineFixture.h"

namespace quillontest {

class TimeKeeper : public Quillon::Core::SingletonComponent<TimeKeeper> {};
class Loner : public Quillon::Core::SingletonComponent<Loner> {
 public:
  bool AddToPersistentSingletons() override { return false; }
};
// Serves as the wrong argument for Misdeclared; no test here creates one.
class Other : public Quillon::Core::SingletonComponent<Other> {};
// Declared with the wrong type argument.
class Misdeclared : public Quillon::Core::SingletonComponent<Other> {};

}  // namespace quillontest

namespace {

using quillontest::Loner;
using quillontest::Misdeclared;
using quillontest::TimeKeeper;
using Helper = Quillon::Core::SingletonObjectHelper<TimeKeeper>;

class SingletonComponentTest : public EngineFixture {
 protected:
  // Steps frames until `future` is ready (bounded).
  template <class F>
  bool StepUntilReady(F& future) {
    // The main thread must keep stepping while it waits, because the worker's request is served
    // there. The loop gives up after 1000 rounds.
    for (int i = 0; i < 1000; ++i) {
      if (future.wait_for(std::chrono::milliseconds(1)) == std::future_status::ready) return true;
      Step();
    }
    return false;
  }
};

TEST_F(SingletonComponentTest, FirstInstanceWinsAndTheSecondComponentIsDestroyed) {
  auto* first = CreateWith<TimeKeeper>("a");
  // Its Awake finds the slot taken, logs one error and queues the component for destruction.
  auto* second = CreateWith<TimeKeeper>("b");
  EXPECT_EQ(TimeKeeper::Instance(), first);
  EXPECT_EQ(log().Count(engine::LogLevel::Error, "there should never be more than 1"), 1u);

  // Fetched before the frame, since the component behind the raw pointer is gone afterwards.
  engine::GameObject* secondObject = second->gameObject();
  engine::Ref<TimeKeeper> secondRef = second;
  Step();
  EXPECT_FALSE(secondRef);                       // the component went
  EXPECT_FALSE(secondObject->IsDestroyed());     // its object stays
  EXPECT_EQ(TimeKeeper::Instance(), first);
}

TEST_F(SingletonComponentTest, MainThreadCreatesOnDemandUnderThePersistentParent) {
  TimeKeeper* made = TimeKeeper::Instance();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->gameObject()->name(), "TimeKeeper");
  engine::GameObject* parent = Quillon::Core::PersistentSingletonsParentObject::Get();
  EXPECT_EQ(made->transform()->parent(), parent->transform());
  EXPECT_EQ(TimeKeeper::GetInstance(), made);

  ASSERT_TRUE(engine::SceneManager::LoadScene("preloader"));
  Step();
  EXPECT_EQ(TimeKeeper::Instance(), made);
  EXPECT_FALSE(made->IsDestroyed());
}

TEST_F(SingletonComponentTest, OptedOutInstanceStaysARoot) {
  // The supplier asks AddToPersistentSingletons before adopting the new object, and Loner answers
  // false.
  Loner* made = Loner::Instance();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->transform()->parent(), nullptr);
}

TEST_F(SingletonComponentTest, ExistingInactiveInstanceIsFoundAndDuplicatesRemoved) {
  engine::GameObject* hidden = CreateObject("hidden");
  hidden->SetActive(false);
  // Without Awake nothing has been accepted yet, so Instance has to search, inactive objects
  // included.
  auto* a = hidden->AddComponent<TimeKeeper>();  // no Awake while inactive
  engine::GameObject* hidden2 = CreateObject("hidden2");
  hidden2->SetActive(false);
  engine::Ref<TimeKeeper> b = hidden2->AddComponent<TimeKeeper>();
  EXPECT_EQ(TimeKeeper::Instance(), a);
  EXPECT_EQ(log().Count(engine::LogLevel::Error, "there should never be more than 1"), 1u);
  Step();
  EXPECT_FALSE(b);
}

TEST_F(SingletonComponentTest, WorkerThreadBlocksUntilTheMainThreadCreatedIt) {
  auto result = std::async(std::launch::async, [] { return TimeKeeper::Instance(); });
  // No frame is stepped during these 20 ms, so the worker is still waiting.
  EXPECT_EQ(result.wait_for(std::chrono::milliseconds(20)), std::future_status::timeout);
  ASSERT_TRUE(StepUntilReady(result));
  TimeKeeper* made = result.get();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(TimeKeeper::Instance(), made);
  // Counts inactive objects too, so a second component made by either thread would show.
  EXPECT_EQ(engine::FindObjectsOfType<TimeKeeper>(true).size(), 1u);
}

TEST_F(SingletonComponentTest, NoRecreationAfterTheAcceptedInstanceIsDestroyed) {
  TimeKeeper* made = TimeKeeper::Instance();
  // OnDestroy recognises the accepted instance and raises the quitting flag.
  engine::DestroyImmediate(made);
  EXPECT_TRUE(Helper::WasDestroyed());
  EXPECT_EQ(TimeKeeper::Instance(), nullptr);
  EXPECT_TRUE(log().Contains(engine::LogLevel::Warning,
                             "[SingletonObject] Instance 'quillontest::TimeKeeper' already destroyed on application "
                             "quit. Won't create again - returning null."));
  // Instance tests the flag before it asks the main thread for anything, so get() returns without
  // a frame being stepped.
  auto fromWorker = std::async(std::launch::async, [] { return TimeKeeper::Instance(); });
  EXPECT_EQ(fromWorker.get(), nullptr);

  // The flag is also tested before the stored component is looked at, so a late arrival changes
  // nothing.
  CreateWith<TimeKeeper>("late");  // still quitting: not accepted
  EXPECT_EQ(TimeKeeper::Instance(), nullptr);
}

TEST_F(SingletonComponentTest, TeardownClearsTheQuittingState) {
  TimeKeeper::Instance();
  // The hook that clears the flag and the stored instance was registered, at the latest, when
  // Instance resolved above.
  Restart();
  EXPECT_FALSE(Helper::WasDestroyed());
  EXPECT_NE(TimeKeeper::Instance(), nullptr);
}

TEST_F(SingletonComponentTest, WrongTemplateArgumentIsReported) {
  // The cast from Misdeclared to Other gives null, so Awake reports the mistake and returns before
  // accepting anything.
  CreateWith<Misdeclared>("bad");
  EXPECT_TRUE(log().Contains(engine::LogLevel::Error,
                             "[SingletonComponent] Developer error  - SingletonComponent template argument type should "
                             "be its own type! Make sure you have quillontest::Other : "
                             "SingletonComponent<quillontest::Other>"));
}

}  // namespace
