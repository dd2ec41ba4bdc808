// Cost of the ball's sweep: a 0.126 m sphere cast against a goal-mouth scene
// of 50 colliders (ground, posts and bar, a wall, scattered obstacles and a
// mesh), including the transform sync every query does.

#include <benchmark/benchmark.h>

#include <array>
#include <string>

#include "engine/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "testing/EngineFixture.h"

namespace {

using namespace engine;

// Times three kinds of physics query with a ball-sized sphere against one fixed scene. Each
// benchmark builds the scene afresh in its own harness and then queries it without moving
// anything. The two step benchmarks walk the same path in half-unit sweeps and differ in whether
// hits come back in a new container or in a caller's buffer; the others repeat one long sweep and
// one overlap test.
constexpr float kBall = 0.126f;

// Ground, two posts, bar, five wall boxes, net and 41 obstacles make 51 colliders. Changing the
// scene shifts the figures of every benchmark here.
void BuildScene() {
    auto make = [](const std::string& name, Vector3 position) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(position);
        return go;
    };
    // Centred half a unit down with a height of 1, so its top lies at y = 0.
    make("ground", {0, -0.5f, 0})->AddComponent<BoxCollider>()->SetSize({60, 1, 80});
    for (float x : {-3.66f, 3.66f}) {
        auto* post = make("post", {x, 1.22f, 0})->AddComponent<CapsuleCollider>();
        post->SetRadius(0.06f);
        post->SetHeight(2.44f);
    }
    auto* bar = make("bar", {0, 2.44f, 0})->AddComponent<CapsuleCollider>();
    bar->SetDirection(0);
    bar->SetRadius(0.06f);
    // The 7.32 between the post centres plus a radius of 0.06 at both ends, so the bar reaches the
    // posts' outer sides at x = ±3.72.
    bar->SetHeight(7.44f);
    for (int i = 0; i < 5; ++i) {
        make("wall" + std::to_string(i), {-1.0f + 0.5f * static_cast<float>(i), 0.9f, 9.15f})
            ->AddComponent<BoxCollider>()
            ->SetSize({0.45f, 1.8f, 0.3f});
    }
    GameObject* net = make("net", {0, 0, -1});
    net->AddComponent<MeshCollider>()->SetMesh(
        {{-3.7f, 0, 0}, {-3.7f, 2.5f, 0}, {3.7f, 2.5f, 0}, {3.7f, 0, 0}}, {0, 1, 2, 0, 2, 3});
    for (int i = 0; i < 41; ++i) {
        const float fx = static_cast<float>(i % 7) - 3.0f;
        // Integer division gives the row: obstacle 40 is in row 5, column 5, at x = 5 and z =
        // 14.5.
        const float fz = 2.0f + 2.5f * static_cast<float>(i / 7);
        GameObject* go = make("obstacle" + std::to_string(i), {fx * 2.5f, 0.5f, fz});
        // Turning each obstacle by a further 13 degrees leaves the boxes after the first off the
        // world axes.
        go->transform()->SetRotation(Quaternion::Euler(0, 13.0f * static_cast<float>(i), 0));
        switch (i % 3) {
            case 0: go->AddComponent<BoxCollider>()->SetSize({0.4f, 1.0f, 0.4f}); break;
            case 1: go->AddComponent<SphereCollider>()->SetRadius(0.3f); break;
            default: go->AddComponent<CapsuleCollider>()->SetRadius(0.2f); break;
        }
    }
}

// One fixed step of the ball's flight: about 0.5 m at 30 m/s.
void BM_BallStepSphereCastAll(benchmark::State& state) {
    EngineHarness harness;
    BuildScene();
    const Vector3 start{0.4f, 0.8f, 16.0f};
    // Unit length, so t and the sweep length are true distances.
    const Vector3 dir = Vector3{-0.02f, 0.03f, -1.0f}.normalized();
    float t = 0;
    for (auto _ : state) {
        const Vector3 from = start + dir * t;
        auto hits = Physics::SphereCastAll(from, kBall, dir, 0.5f);
        benchmark::DoNotOptimize(hits.data());
        t += 0.5f;
        // Starts run from t = 0 to 16 in 33 sweeps, from z = 16 to about the goal line, then
        // repeat. Halves are exact in floating point, so t does not drift.
        if (t > 16.0f) t = 0;
    }
}
BENCHMARK(BM_BallStepSphereCastAll);

void BM_BallStepSphereCastNonAlloc(benchmark::State& state) {
    EngineHarness harness;
    BuildScene();
    const Vector3 start{0.4f, 0.8f, 16.0f};
    const Vector3 dir = Vector3{-0.02f, 0.03f, -1.0f}.normalized();
    // Reused by every sweep, and room for at most 8 hits.
    std::array<RaycastHit, 8> buffer;
    float t = 0;
    for (auto _ : state) {
        const Vector3 from = start + dir * t;
        benchmark::DoNotOptimize(Physics::SphereCastNonAlloc(from, kBall, dir, buffer, 0.5f));
        t += 0.5f;
        if (t > 16.0f) t = 0;
    }
}
BENCHMARK(BM_BallStepSphereCastNonAlloc);

// The whole flight in one sweep (the trajectory preview's kind of query).
void BM_LongSphereCast(benchmark::State& state) {
    EngineHarness harness;
    BuildScene();
    RaycastHit hit;
    for (auto _ : state) {
        // 25 units from z = 20 would end near z = -5, beyond the net at z = -1.
        benchmark::DoNotOptimize(Physics::SphereCast({0.4f, 0.8f, 20.0f}, kBall, {0, 0.02f, -1}, hit, 25.0f));
    }
}
BENCHMARK(BM_LongSphereCast);

void BM_OverlapSphereNonAlloc(benchmark::State& state) {
    EngineHarness harness;
    BuildScene();
    std::array<Collider*, 4> buffer{};
    for (auto _ : state) {
        // The centre is 0.1 above the ground and the radius 0.126, so the query has at least the
        // ground to find.
        benchmark::DoNotOptimize(Physics::OverlapSphereNonAlloc({0.2f, 0.1f, 4.0f}, kBall, buffer));
    }
}
BENCHMARK(BM_OverlapSphereNonAlloc);

}  // namespace
