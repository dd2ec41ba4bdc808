/*
 * Turns the static query and settings calls into work on one lazily created PhysicsScene and
 * converts between the engine's float vectors and the query world's doubles. A query checks its
 * direction if it has one, fetches the scene, syncs it with the Transforms, asks the query world
 * and maps body ids back to colliders. Settings and scene live in function-local statics that the
 * engine reset hook clears; fetching the scene also hooks it into the current engine's fixed step.
 */
#include "engine/physics/Physics.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {

using geom::DVec3;

DVec3 D(Vector3 v) { return {v.x, v.y, v.z}; }
Vector3 F(const DVec3& v) { return {static_cast<float>(v.x), static_cast<float>(v.y), static_cast<float>(v.z)}; }

struct Settings {
    Vector3 gravity{0.0f, -9.81f, 0.0f};
    bool autoSimulation = true;
    bool queriesHitTriggers = true;
};

Settings& Config() {
    static Settings settings;
    return settings;
}

struct Instance {
    std::unique_ptr<PhysicsScene> scene;
    Engine* engine = nullptr;  // the engine our fixed-step system runs in
};

Instance& Global() {
    static Instance instance;
    return instance;
}

void EnsureHooks() {
    // The static initializer runs once per process, so repeated calls add one reset handler. After
    // a reset the scene is gone and engine is null, which makes the next Get build a scene and
    // join the next engine.
    static const bool registered = [] {
        OnEngineReset([] {
            Global().scene.reset();
            Global().engine = nullptr;
            Config() = Settings{};
        });
        return true;
    }();
    (void)registered;
}

// The signed mask is read as 32 bits: AllLayers, -1, sets them all, and DefaultRaycastLayers
// clears bit 2. Triggers count for Collide, are left out for Ignore, and follow the
// queriesHitTriggers setting for UseGlobal.
phys::Filter MakeFilter(int32_t layerMask, QueryTriggerInteraction triggers) {
    phys::Filter f;
    f.layerMask = static_cast<uint32_t>(layerMask);
    f.includeTriggers = triggers == QueryTriggerInteraction::Collide ||
                        (triggers == QueryTriggerInteraction::UseGlobal && Config().queriesHitTriggers);
    return f;
}

RaycastHit ToHit(const phys::QueryHit& q, PhysicsScene& scene) {
    RaycastHit hit;
    hit.point = F(q.point);
    hit.normal = F(q.normal);
    hit.distance = static_cast<float>(q.distance);
    // Null when the id no longer belongs to a registered collider, hence the null tests in the hit
    // accessors.
    hit.collider = scene.ColliderOf(q.body);
    return hit;
}

// Unit direction in double precision; false for a zero or non-finite one.
bool Direction(Vector3 direction, DVec3& out) {
    out = geom::Normalized(D(direction));
    return geom::Dot(out, out) > 0 && std::isfinite(out.x) && std::isfinite(out.y) && std::isfinite(out.z);
}

}  // namespace

// Builds the scene on first use and adds the fixed-step system once per engine: g.engine remembers
// which one has it. Called before an engine exists, it returns a working scene, and a later call
// adds the system.
PhysicsScene& PhysicsScene::Get() {
    EnsureHooks();
    Instance& g = Global();
    if (!g.scene) g.scene = std::make_unique<PhysicsScene>();
    Engine* engine = Engine::Current();
    if (engine && g.engine != engine) {
        g.engine = engine;
        // The flag is read at every fixed step, so auto simulation can be switched at run time.
        // Find is used so that stepping does not create a scene.
        engine->AddSystem(FramePhase::FixedStepEnd, 0, [] {
            if (!Config().autoSimulation) return;
            if (PhysicsScene* scene = Find()) scene->Simulate(Time::fixedDeltaTime());
        });
    }
    return *g.scene;
}

// Null until Get has built a scene, and again after an engine reset.
PhysicsScene* PhysicsScene::Find() { return Global().scene.get(); }

// ------------------------------------------------------------- hit accessors

Transform* RaycastHit::transform() const { return collider ? collider->transform() : nullptr; }
Rigidbody* RaycastHit::rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }
GameObject* Collision::gameObject() const { return collider ? collider->gameObject() : nullptr; }
Transform* Collision::transform() const { return collider ? collider->transform() : nullptr; }

// ------------------------------------------------------------------- Physics

Vector3 Physics::gravity() { return Config().gravity; }
void Physics::SetGravity(Vector3 value) {
    // Setters register the reset hook themselves, since a program may change a setting without
    // asking for the scene; the getters need no hook, as they change nothing.
    EnsureHooks();
    Config().gravity = value;
}
bool Physics::autoSimulation() { return Config().autoSimulation; }
void Physics::SetAutoSimulation(bool value) {
    EnsureHooks();
    Config().autoSimulation = value;
}
bool Physics::queriesHitTriggers() { return Config().queriesHitTriggers; }
void Physics::SetQueriesHitTriggers(bool value) {
    EnsureHooks();
    Config().queriesHitTriggers = value;
}

// Steps whatever autoSimulation says, as that flag is checked in the fixed-step system. With it
// on, this step comes on top of the automatic ones.
void Physics::Simulate(float step) { PhysicsScene::Get().Simulate(step); }
void Physics::SyncTransforms() { PhysicsScene::Get().SyncTransforms(); }

// On a miss or an unusable direction hit keeps its old content, so callers must look at the return
// value first.
bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, int32_t layerMask,
                      QueryTriggerInteraction triggers) {
    DVec3 dir;
    if (!Direction(direction, dir)) return false;
    PhysicsScene& scene = PhysicsScene::Get();
    scene.SyncTransforms();
    const auto found = scene.world().Raycast(D(origin), dir, maxDistance, MakeFilter(layerMask, triggers));
    if (!found) return false;
    hit = ToHit(*found, scene);
    return true;
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, int32_t layerMask,
                      QueryTriggerInteraction triggers) {
    RaycastHit hit;
    return Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int32_t layerMask,
                      QueryTriggerInteraction triggers) {
    return Raycast(ray.origin(), ray.direction(), hit, maxDistance, layerMask, triggers);
}

bool Physics::SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit& hit, float maxDistance,
                         int32_t layerMask, QueryTriggerInteraction triggers) {
    DVec3 dir;
    if (!Direction(direction, dir)) return false;
    PhysicsScene& scene = PhysicsScene::Get();
    scene.SyncTransforms();
    const auto found = scene.world().SphereCast(D(origin), radius, dir, maxDistance, MakeFilter(layerMask, triggers));
    if (!found) return false;
    hit = ToHit(*found, scene);
    return true;
}

bool Physics::SphereCast(const Ray& ray, float radius, RaycastHit& hit, float maxDistance, int32_t layerMask,
                         QueryTriggerInteraction triggers) {
    return SphereCast(ray.origin(), radius, ray.direction(), hit, maxDistance, layerMask, triggers);
}

namespace {
// Returns the unit sweep direction (zero when there was nothing to sweep).
Vector3 SweepAll(Vector3 origin, float radius, Vector3 direction, float maxDistance, int32_t layerMask,
                 QueryTriggerInteraction triggers, std::vector<phys::QueryHit>& out) {
    // Cleared before the direction check: the buffer may be a reused thread_local one, and an
    // early return must not leave hits from an earlier sweep in it.
    out.clear();
    DVec3 dir;
    if (!Direction(direction, dir)) return Vector3::zero();
    PhysicsScene& scene = PhysicsScene::Get();
    scene.SyncTransforms();
    scene.world().SphereCastAll(D(origin), radius, dir, maxDistance, MakeFilter(layerMask, triggers), out);
    return F(dir);
}

RaycastHit ToSweepHit(const phys::QueryHit& q, Vector3 direction, PhysicsScene& scene) {
    RaycastHit hit = ToHit(q, scene);
    // The sweep has no first touching point in this case. The normal becomes the reversed sweep
    // direction: a sweep along (0,0,1) gives (0,0,-1).
    if (q.startOverlap) {
        hit.point = Vector3::zero();
        hit.distance = 0.0f;
        hit.normal = -direction;
    }
    return hit;
}
}  // namespace

std::vector<RaycastHit> Physics::SphereCastAll(Vector3 origin, float radius, Vector3 direction, float maxDistance,
                                               int32_t layerMask, QueryTriggerInteraction triggers) {
    std::vector<phys::QueryHit> found;
    const Vector3 dir = SweepAll(origin, radius, direction, maxDistance, layerMask, triggers, found);
    std::vector<RaycastHit> hits;
    hits.reserve(found.size());
    PhysicsScene& scene = PhysicsScene::Get();
    for (const auto& q : found) hits.push_back(ToSweepHit(q, dir, scene));
    return hits;
}

int32_t Physics::SphereCastNonAlloc(Vector3 origin, float radius, Vector3 direction, std::span<RaycastHit> results,
                                    float maxDistance, int32_t layerMask, QueryTriggerInteraction triggers) {
    // Keeps its capacity between calls on the same thread, so repeated sweeps allocate just when
    // they find more than before.
    thread_local std::vector<phys::QueryHit> found;
    const Vector3 dir = SweepAll(origin, radius, direction, maxDistance, layerMask, triggers, found);
    // Five hits and room for three store the nearest three and return 3; slots past the count are
    // left as they were.
    const size_t n = std::min(found.size(), results.size());
    PhysicsScene& scene = PhysicsScene::Get();
    for (size_t i = 0; i < n; ++i) results[i] = ToSweepHit(found[i], dir, scene);
    return static_cast<int32_t>(n);
}

std::vector<Collider*> Physics::OverlapSphere(Vector3 position, float radius, int32_t layerMask,
                                              QueryTriggerInteraction triggers) {
    PhysicsScene& scene = PhysicsScene::Get();
    scene.SyncTransforms();
    std::vector<int32_t> ids;
    scene.world().OverlapSphere(D(position), radius, MakeFilter(layerMask, triggers), ids);
    std::vector<Collider*> out;
    out.reserve(ids.size());
    for (int32_t id : ids) out.push_back(scene.ColliderOf(id));
    return out;
}

int32_t Physics::OverlapSphereNonAlloc(Vector3 position, float radius, std::span<Collider*> results, int32_t layerMask,
                                       QueryTriggerInteraction triggers) {
    PhysicsScene& scene = PhysicsScene::Get();
    scene.SyncTransforms();
    thread_local std::vector<int32_t> ids;
    scene.world().OverlapSphere(D(position), radius, MakeFilter(layerMask, triggers), ids);
    // An empty buffer gives 0 even when colliders overlap; CheckSphere answers that question
    // without a buffer.
    const size_t n = std::min(ids.size(), results.size());
    for (size_t i = 0; i < n; ++i) results[i] = scene.ColliderOf(ids[i]);
    return static_cast<int32_t>(n);
}

bool Physics::CheckSphere(Vector3 position, float radius, int32_t layerMask, QueryTriggerInteraction triggers) {
    PhysicsScene& scene = PhysicsScene::Get();
    scene.SyncTransforms();
    thread_local std::vector<int32_t> ids;
    scene.world().OverlapSphere(D(position), radius, MakeFilter(layerMask, triggers), ids);
    return !ids.empty();
}

}  // namespace engine
