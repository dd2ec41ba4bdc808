// Cost of resting bodies: 100 boxes lying on the ground, stepped through the
// engine's frame loop for 10 s of game time (500 fixed steps of 0.02 s),
// against the same 10 s with the ground alone and no body at all. The boxes
// settle before the clock starts, so what is timed is the resting phase.

#include <benchmark/benchmark.h>

#include <string>

#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "testing/EngineFixture.h"

namespace {

using namespace engine;

constexpr double kStep = 0.02;
constexpr int kStepsPerRun = 500;  // 10 s of game time
constexpr int kBoxes = 100;

void Ground() {
    GameObject* ground = GameObject::Create("ground");
    ground->transform()->SetPosition({0, -0.5f, 0});
    ground->AddComponent<BoxCollider>()->SetSize({60, 1, 60});
}

void Boxes() {
    for (int i = 0; i < kBoxes; ++i) {
        GameObject* box = GameObject::Create("box" + std::to_string(i));
        box->transform()->SetPosition({1.5f * static_cast<float>(i % 10) - 7.0f, 0.25f,
                                       1.5f * static_cast<float>(i / 10) - 7.0f});
        box->AddComponent<BoxCollider>()->SetSize({0.5f, 0.5f, 0.5f});
        box->AddComponent<Rigidbody>();
    }
}

void Run(EngineHarness& harness, benchmark::State& state) {
    for (auto _ : state) {
        for (int i = 0; i < kStepsPerRun; ++i) harness.Step(kStep);
    }
    state.SetItemsProcessed(state.iterations() * kStepsPerRun);
}

void BM_TenSecondsWithoutBodies(benchmark::State& state) {
    EngineHarness harness;
    Time::SetFixedDeltaTime(static_cast<float>(kStep));
    Ground();
    harness.StepFrames(150, kStep);
    Run(harness, state);
}
BENCHMARK(BM_TenSecondsWithoutBodies);

void BM_TenSecondsOfHundredRestingBoxes(benchmark::State& state) {
    EngineHarness harness;
    Time::SetFixedDeltaTime(static_cast<float>(kStep));
    Ground();
    Boxes();
    harness.StepFrames(150, kStep);  // 3 s to settle
    int asleep = 0;
    for (auto* rb : GameObject::FindObjectsOfType<Rigidbody>()) asleep += rb->IsSleeping();
    state.counters["asleep"] = asleep;
    Run(harness, state);
}
BENCHMARK(BM_TenSecondsOfHundredRestingBoxes);

}  // namespace
