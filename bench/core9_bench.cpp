// Core services: keyed event publishing, the game-events action language,
// domain encryption and one behaviour-tree frame.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "core/EventDispatcher.h"
#include "core/behaviourtree/BehaviourTree.h"
#include "core/behaviourtree/DebugNode.h"
#include "core/behaviourtree/LoopNode.h"
#include "core/gameevents/GameEventsSyntaxHelper.h"
#include "persistence/LocalPersistenceService.h"
#include "testing/EngineFixture.h"

namespace {

// Steady publishing reuses the dispatcher's cached list.
void BM_EventDispatcherPublish(benchmark::State& state) {
  Quillon::Core::EventDispatcher<int, int> dispatcher;
  // Sized once, so each subscriber has an owner address of its own that stays valid while the loop
  // below hands it out.
  std::vector<int> owners(static_cast<size_t>(state.range(0)));
  int64_t sum = 0;
  for (int& owner : owners) dispatcher.AddSubscriber(1, [&sum](const int&, const int& v) { sum += v; }, &owner);
  // Each publish calls all the subscribers under key 1, so with 16 of them the sum grows by 16 per
  // iteration.
  for (auto _ : state) dispatcher.Publish(1, 1);
  benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_EventDispatcherPublish)->Arg(1)->Arg(16);

void BM_ComputeActions(benchmark::State& state) {
  LogCapture quiet;
  RYGameEvents::GameEventItem item;
  // The handler returns a constant and changes nothing, so every iteration evaluates the same
  // state.
  item.CreateCustomCommand("UPDATE", [](const std::string&, const std::string&, const RYGameEvents::GameEventTriggerData*,
                                        RYGameEvents::GameEventItem*) { return std::optional<std::string>("1"); });
  // A score of 3 makes the condition VAR(score) > 2 true.
  const RYGameEvents::GameEventTriggerData data("score", int32_t{3});
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        RYGameEvents::GameEventsSyntaxHelper::ComputeActions("CHECK(VAR(score) > 2)UPDATE(1)", &data, &item));
  }
}
BENCHMARK(BM_ComputeActions);

// Key derivation (1000 PBKDF2 rounds) dominates a domain write.
void BM_EncryptDomain(benchmark::State& state) {
  const std::vector<uint8_t> plain(static_cast<size_t>(state.range(0)), 0x5A);
  for (auto _ : state) {
    benchmark::DoNotOptimize(Quillon::Persistence::LocalPersistenceService::Encrypt(plain, "promo/u12345"));
  }
}
// The derivation costs the same at both sizes, so the gap between the two times belongs to the
// extra 65,280 bytes.
BENCHMARK(BM_EncryptDomain)->Arg(256)->Arg(64 * 1024);

// A loop of two quiet steps, walked frame after frame.
void BM_BehaviourTreeFrame(benchmark::State& state) {
  EngineHarness harness;
  engine::GameObject* go = engine::GameObject::Create("Tree");
  auto* tree = go->AddComponent<Quillon::BehaviourTree::BehaviourTree>();
  // The loop is cell 0 and the steps are cells 1 and 2, each connected from the loop.
  auto* loop = tree->AddCell<Quillon::BehaviourTree::LoopNode>(0);
  for (int32_t id = 1; id <= 2; ++id) {
    auto* step = tree->AddCell<Quillon::BehaviourTree::DebugNode>(id);
    step->logType = static_cast<Quillon::BehaviourTree::DebugNode::LogType>(99);  // writes nothing
    tree->AddConnection(loop->id, id, 1);
  }
  // Started after both steps are connected and before the timed loop, so building and starting the
  // tree are not part of the frame figure.
  tree->StartExecution();
  for (auto _ : state) harness.Step();
  // Reads the tree's state once after the last frame, outside the timing.
  benchmark::DoNotOptimize(tree->Executing());
}
BENCHMARK(BM_BehaviourTreeFrame);

}  // namespace
