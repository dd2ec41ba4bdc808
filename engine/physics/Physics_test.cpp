/*
 * Checks the physics queries (ray, sphere sweep, overlap, closest point) against small scenes
 * whose answers can be worked out by hand. A test places box, sphere, capsule or mesh colliders
 * through game objects, calls the static Physics functions and compares the collider, distance,
 * point and normal with plain geometry. No test steps the simulation: moves, resizes and layer
 * changes go straight from the setter to the next query, which has to pick them up by itself. The
 * last test builds its own engine twice and compares the raw results for exact equality.
 */
#include "engine/physics/Physics.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "engine/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/FieldsJson.h"
#include "engine/Layers.h"
#include "engine/TypeRegistry.h"
#include "testing/EngineFixture.h"

namespace engine {
namespace {

// Radius of the swept sphere. A sweep reports how far the centre travels, so it stops one radius
// short of a face: a wall face at 4.5 gives 4.5 - 0.126 = 4.374.
constexpr float kBall = 0.126f;
constexpr float kTol = 1e-4f;

// Compares per component with an absolute tolerance. The checks are non-fatal, so one call can
// report x, y and z together.
void ExpectVec(Vector3 expected, Vector3 actual, float tol = kTol) {
    EXPECT_NEAR(expected.x, actual.x, tol);
    EXPECT_NEAR(expected.y, actual.y, tol);
    EXPECT_NEAR(expected.z, actual.z, tol);
}

class PhysicsQueryTest : public EngineFixture {
protected:
    // `size` is the full edge length, not the half extent: depth 1 at z = 5 spans 4.5 to 5.5, and
    // depth 0.2 puts the front face at 4.9. The expected distances below rely on this.
    BoxCollider* Box(const std::string& name, Vector3 position, Vector3 size, int32_t layer = 0) {
        GameObject* go = CreateObject(name);
        go->transform()->SetPosition(position);
        go->SetLayer(layer);
        auto* box = go->AddComponent<BoxCollider>();
        box->SetSize(size);
        return box;
    }
    SphereCollider* Sphere(const std::string& name, Vector3 position, float radius) {
        GameObject* go = CreateObject(name);
        go->transform()->SetPosition(position);
        auto* s = go->AddComponent<SphereCollider>();
        s->SetRadius(radius);
        return s;
    }
};

TEST_F(PhysicsQueryTest, SphereCastHitsTheNearestColliderWithExactContact) {
    // The farther box is created first, so returning the first registered collider instead of the
    // nearest would fail.
    Box("far", {0, 0, 10}, {2, 2, 1});
    BoxCollider* near = Box("near", {0, 0, 5}, {2, 2, 1});
    RaycastHit hit;
    ASSERT_TRUE(Physics::SphereCast({0, 0, 0}, kBall, {0, 0, 1}, hit, 20.0f));
    EXPECT_EQ(near, hit.collider);
    EXPECT_EQ(near->transform(), hit.transform());
    EXPECT_NEAR(4.5f - kBall, hit.distance, kTol);
    ExpectVec({0, 0, 4.5f}, hit.point);
    ExpectVec({0, 0, -1}, hit.normal);
    // Too short a sweep finds nothing.
    EXPECT_FALSE(Physics::SphereCast({0, 0, 0}, kBall, {0, 0, 1}, hit, 4.0f));
}

// The wall is 0.2 deep, so its front face is 0.1 before its centre: 2.9 when it stands at z = 3.
// Moved to x = 5 it covers x from 4 to 6, well clear of a ball sweeping along x = 0.
TEST_F(PhysicsQueryTest, QueriesSeeCollidersMovedEarlierInTheSameCall) {
    BoxCollider* wall = Box("wall", {0, 0, 5}, {2, 2, 0.2f});
    RaycastHit hit;
    wall->transform()->SetPosition({0, 0, 3});
    ASSERT_TRUE(Physics::SphereCast({0, 0, 0}, kBall, {0, 0, 1}, hit, 10.0f));
    EXPECT_NEAR(2.9f - kBall, hit.distance, kTol);
    wall->transform()->SetPosition({5, 0, 5});
    EXPECT_FALSE(Physics::SphereCast({0, 0, 0}, kBall, {0, 0, 1}, hit, 10.0f));
    wall->transform()->SetPosition({0, 0, 5});
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 10.0f));
    EXPECT_NEAR(4.9f, hit.distance, kTol);
}

// Queries skip the pose check while nothing has changed since the last one;
// each kind of change must still reach the next query.
TEST_F(PhysicsQueryTest, QueriesSeeEachChangeSinceTheLastQuery) {
    GameObject* holder = CreateObject("holder");
    GameObject* other = CreateObject("other");
    other->transform()->SetPosition({0, 0, 1});
    BoxCollider* wall = Box("wall", {0, 0, 5}, {2, 2, 0.2f});
    // Passing true keeps the world pose, so the wall stays at z = 5 under its new parent.
    wall->transform()->SetParent(holder->transform(), true);
    RaycastHit hit;
    // Returns -1 for a miss, which no real hit can give, so one number covers both outcomes.
    const auto distance = [&](int32_t mask = Physics::DefaultRaycastLayers) {
        return Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 20.0f, mask) ? hit.distance : -1.0f;
    };
    EXPECT_NEAR(4.9f, distance(), kTol);
    EXPECT_NEAR(4.9f, distance(), kTol);  // nothing changed in between
    // The parent moves twice before anything reads it.
    holder->transform()->SetPosition({0, 0, 1});
    holder->transform()->SetPosition({0, 0, 2});
    // Only the parent moved, yet the wall's world z is now 5 + 2 = 7 and its face is at 6.9.
    // Checking the wall's own local pose for changes would miss this.
    EXPECT_NEAR(6.9f, distance(), kTol);
    wall->gameObject()->SetLayer(9);
    // The mask has every bit but 9 set. The wall is the sole collider here, so leaving it out must
    // give the miss value.
    EXPECT_LT(distance(~(1 << 9)), 0.0f);
    wall->gameObject()->SetLayer(0);
    wall->SetSize({2, 2, 2.2f});
    // Depth 2.2 puts the face 1.1 before the centre at z = 7, hence 5.9. The pose is unchanged, so
    // this covers a change of shape alone.
    EXPECT_NEAR(5.9f, distance(), kTol);
    // Under another parent, keeping its local place.
    wall->transform()->SetParent(other->transform(), false);
    // The local z of 5 is kept under a parent at z = 1, so the centre is at 6 and the face at 6 -
    // 1.1 = 4.9.
    EXPECT_NEAR(4.9f, distance(), kTol);
    Sphere("new", {0, 0, 2}, 0.5f);
    // A collider created after earlier queries must be found too. Its near surface is at 2 - 0.5 =
    // 1.5, in front of the wall.
    EXPECT_NEAR(1.5f, distance(), kTol);
}

TEST_F(PhysicsQueryTest, CollidersFollowParentRotationAndLossyScale) {
    GameObject* parent = CreateObject("parent");
    parent->transform()->SetPosition({0, 0, 5});
    parent->transform()->SetLocalScale({2, 2, 2});
    parent->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
    GameObject* child = CreateObject("child", parent);
    // The parent's scale applies to the offset as well: local y of 1 becomes 2, which puts the
    // child at (0, 2, 5).
    child->transform()->SetLocalPosition({0, 1, 0});
    auto* capsule = child->AddComponent<CapsuleCollider>();
    capsule->SetDirection(2);  // local z, turned to world x by the parent
    capsule->SetRadius(0.25f);
    // The height includes both round caps. Scaled by 2 it is 4 long, and taking off two radii of
    // 0.5 leaves the straight part of 3.
    capsule->SetHeight(2.0f);
    // World: segment along x from -1.5 to 1.5 at (0, 2, 5), radius 0.5.
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 5, 5}, {0, -1, 0}, hit));
    EXPECT_EQ(capsule, hit.collider);
    // Straight down from y = 5 to the capsule's top at 2 + 0.5 = 2.5.
    EXPECT_NEAR(2.5f, hit.distance, kTol);
    ASSERT_TRUE(Physics::Raycast({5, 2, 5}, {-1, 0, 0}, hit));
    // Along the axis from x = 5 to the tip of the cap at x = 2, which also proves that the capsule
    // was turned.
    EXPECT_NEAR(3.0f, hit.distance, kTol);
    ExpectVec({1, 0, 0}, hit.normal);
    const Bounds b = capsule->bounds();
    ExpectVec({-2, 1.5f, 4.5f}, b.min());
    ExpectVec({2, 2.5f, 5.5f}, b.max());
}

TEST_F(PhysicsQueryTest, LayerMaskAndTriggerRule) {
    // Three walls stand in a row at z = 3, 5 and 7. Each filter takes away the nearest remaining
    // one, so the collider that is hit shows which rule applied.
    BoxCollider* trigger = Box("trigger", {0, 0, 3}, {2, 2, 0.2f});
    trigger->SetIsTrigger(true);
    BoxCollider* onLayer9 = Box("layer9", {0, 0, 5}, {2, 2, 0.2f}, 9);
    Box("default", {0, 0, 7}, {2, 2, 0.2f});
    RaycastHit hit;
    ASSERT_TRUE(Physics::SphereCast({0, 0, 0}, kBall, {0, 0, 1}, hit, 20.0f, Physics::AllLayers,
                                    QueryTriggerInteraction::Collide));
    EXPECT_EQ(trigger, hit.collider);
    ASSERT_TRUE(Physics::SphereCast({0, 0, 0}, kBall, {0, 0, 1}, hit, 20.0f, Physics::AllLayers,
                                    QueryTriggerInteraction::Ignore));
    EXPECT_EQ(onLayer9, hit.collider);
    // Only the layer-0 box remains once layer 9 is masked out.
    ASSERT_TRUE(Physics::SphereCast({0, 0, 0}, kBall, {0, 0, 1}, hit, 20.0f, 1 << 0, QueryTriggerInteraction::Ignore));
    EXPECT_EQ("default", hit.collider->gameObject()->name());
    // UseGlobal follows queriesHitTriggers.
    Physics::SetQueriesHitTriggers(false);
    // The trigger argument is left out here, so the global setting decides.
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 20.0f, Physics::AllLayers));
    EXPECT_EQ(onLayer9, hit.collider);
    Physics::SetQueriesHitTriggers(true);
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 20.0f, Physics::AllLayers));
    EXPECT_EQ(trigger, hit.collider);
    // A layer change of the game object applies to the next query.
    onLayer9->gameObject()->SetLayer(0);
    // With the trigger disabled, the boxes at 5 and 7 are both on layer 0. Hitting the nearer one
    // shows that its new layer is in use; with the old layer the mask would have skipped it.
    trigger->SetEnabled(false);
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 20.0f, 1 << 0));
    EXPECT_EQ(onLayer9, hit.collider);
}

TEST_F(PhysicsQueryTest, DefaultRaycastLayersSkipIgnoreRaycast) {
    Box("ignored", {0, 0, 3}, {2, 2, 0.2f}, Physics::kIgnoreRaycastLayer);
    BoxCollider* wall = Box("wall", {0, 0, 5}, {2, 2, 0.2f});
    RaycastHit hit;
    // Neither distance nor mask is given, so the defaults must reach the wall and pass over the
    // nearer box.
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(wall, hit.collider);
}

// The ground's top is at y = 0. The post is centred 0.184 above the ball's path, less than the two
// radii together (0.226), so the ball clips it after about 1.87, before the wall at 3.774.
TEST_F(PhysicsQueryTest, SphereCastAllReportsStartOverlapsAsZeroHits) {
    BoxCollider* ground = Box("ground", {0, -0.5f, 0}, {20, 1, 20});
    BoxCollider* wall = Box("wall", {0, 0.5f, 4}, {2, 1, 0.2f});
    SphereCollider* post = Sphere("post", {0, 0.3f, 2}, 0.1f);
    // The ball is sunk 1 cm into the ground.
    const Vector3 start{0, kBall - 0.01f, 0};
    auto hits = Physics::SphereCastAll(start, kBall, {0, 0, 1}, 10.0f);
    ASSERT_EQ(3u, hits.size());
    EXPECT_EQ(ground, hits[0].collider);
    EXPECT_TRUE(hits[0].point.ExactlyEquals(Vector3::zero()));
    EXPECT_EQ(0.0f, hits[0].distance);
    // An overlap at the start has no contact face, so the normal is the reversed sweep direction,
    // not the ground's upward normal.
    ExpectVec({0, 0, -1}, hits[0].normal);
    EXPECT_EQ(post, hits[1].collider);
    EXPECT_EQ(wall, hits[2].collider);
    EXPECT_NEAR(3.9f - kBall, hits[2].distance, kTol);
    // Single SphereCast leaves the overlapped ground out.
    RaycastHit hit;
    ASSERT_TRUE(Physics::SphereCast(start, kBall, {0, 0, 1}, hit, 10.0f));
    EXPECT_EQ(post, hit.collider);
    // NonAlloc keeps the nearest that fit.
    std::array<RaycastHit, 2> buffer;
    // Three hits exist but two fit. The return value is the number written, and the wall, being
    // farthest, is dropped.
    EXPECT_EQ(2, Physics::SphereCastNonAlloc(start, kBall, {0, 0, 1}, buffer, 10.0f));
    EXPECT_EQ(ground, buffer[0].collider);
    EXPECT_EQ(post, buffer[1].collider);
}

TEST_F(PhysicsQueryTest, OverlapSphereInCreationOrderWithFixedBuffer) {
    std::vector<SphereCollider*> made;
    for (int i = 0; i < 6; ++i) made.push_back(Sphere("s" + std::to_string(i), {0.05f * static_cast<float>(i), 0, 0}, 0.2f));
    Sphere("far", {5, 0, 0}, 0.5f);
    std::array<Collider*, 4> buffer{};
    // The centres run from x = 0 to 0.25 and the reach is 0.126 + 0.2 = 0.326, so all six small
    // spheres overlap. The buffer must hold the first four made.
    ASSERT_EQ(4, Physics::OverlapSphereNonAlloc({0, 0, 0}, kBall, buffer));
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(made[i], buffer[i]);
    EXPECT_EQ(6u, Physics::OverlapSphere({0, 0, 0}, kBall).size());
    // Touching counts: the far sphere's surface is exactly 1 away.
    EXPECT_TRUE(Physics::CheckSphere({3.5f, 0, 0}, 1.0f));
    // The far sphere's surface starts at x = 4.5, so a radius of 0.99 from 3.5 leaves a gap of
    // 0.01.
    EXPECT_FALSE(Physics::CheckSphere({3.5f, 0, 0}, 0.99f));
}

TEST_F(PhysicsQueryTest, InactiveDisabledAndDestroyedCollidersAreAbsent) {
    BoxCollider* wall = Box("wall", {0, 0, 5}, {2, 2, 0.2f});
    RaycastHit hit;
    wall->SetEnabled(false);
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    wall->SetEnabled(true);
    // Turning the collider back on and hitting it again ensures that the next miss comes from the
    // next change and not from this one.
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    wall->gameObject()->SetActive(false);
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    wall->gameObject()->SetActive(true);
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    // The collider goes with its object, so `wall` must not be used after this line. The last two
    // queries look for it by place instead.
    Object::DestroyImmediate(wall->gameObject());
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_TRUE(Physics::OverlapSphere({0, 0, 5}, 1.0f).empty());
}

TEST_F(PhysicsQueryTest, ColliderRaycastClosestPointAndBounds) {
    BoxCollider* a = Box("a", {0, 0, 5}, {2, 2, 2});
    Box("b", {0, 0, 2}, {2, 2, 0.2f});  // in front of a, ignored by a's own raycast
    RaycastHit hit;
    ASSERT_TRUE(a->Raycast(Ray({0, 0, 0}, {0, 0, 1}), hit, 10.0f));
    EXPECT_EQ(a, hit.collider);
    EXPECT_NEAR(4.0f, hit.distance, kTol);
    // The face is at 4, beyond the limit of 3, while b at 1.9 lies within it. A miss therefore
    // also shows that b is not considered.
    EXPECT_FALSE(a->Raycast(Ray({0, 0, 0}, {0, 0, 1}), hit, 3.0f));
    // Outside points are clamped to the box, which spans -1 to 1 in x and y and 4 to 6 in z. A
    // point inside comes back unchanged.
    ExpectVec({1, 1, 4}, a->ClosestPoint({3, 3, 0}));
    ExpectVec({0.5f, 0, 5}, a->ClosestPoint({0.5f, 0, 5}));  // inside
    ExpectVec({1, 0, 4}, a->ClosestPointOnBounds({2, 0, 0}));
    ExpectVec({0, 0, 5}, a->bounds().center);
    ExpectVec({1, 1, 1}, a->bounds().extents);
}

TEST_F(PhysicsQueryTest, MeshColliderHitsFrontFacesOnly) {
    GameObject* go = CreateObject("pitch");
    go->transform()->SetPosition({0, 0, 0});
    auto* mesh = go->AddComponent<MeshCollider>();
    // A 20 m square at y = 0 facing up (clockwise seen from above).
    mesh->SetMesh({{-10, 0, -10}, {-10, 0, 10}, {10, 0, 10}, {10, 0, -10}}, {0, 1, 2, 0, 2, 3});
    RaycastHit hit;
    // x = z = 1 lies on the diagonal shared by the two triangles, so this also checks that a sweep
    // landing on a common edge hits and reports the face normal.
    ASSERT_TRUE(Physics::SphereCast({1, 2, 1}, kBall, {0, -1, 0}, hit, 5.0f));
    EXPECT_EQ(mesh, hit.collider);
    EXPECT_NEAR(2.0f - kBall, hit.distance, kTol);
    ExpectVec({0, 1, 0}, hit.normal);
    ExpectVec({1, 0, 1}, hit.point);
    // From below, the triangles show their back, so both the sweep and the ray pass through.
    EXPECT_FALSE(Physics::SphereCast({1, -2, 1}, kBall, {0, 1, 0}, hit, 5.0f));
    EXPECT_FALSE(Physics::Raycast({1, -2, 1}, {0, 1, 0}, hit, 5.0f));
    ASSERT_TRUE(Physics::Raycast({1, 2, 1}, {0, -1, 0}, hit, 5.0f));
    EXPECT_NEAR(2.0f, hit.distance, kTol);
    // Moving and scaling the object moves the triangles.
    go->transform()->SetPosition({0, 1, 0});
    // The half width becomes 10 * 0.05 = 0.5, so a ray at 0.4 hits and one at 0.6 misses. The
    // surface is now at y = 1, 2 below the rays' start.
    go->transform()->SetLocalScale({0.05f, 1, 0.05f});  // now 1 m square
    ASSERT_TRUE(Physics::Raycast({0.4f, 3, 0.4f}, {0, -1, 0}, hit, 5.0f));
    EXPECT_NEAR(2.0f, hit.distance, kTol);
    EXPECT_FALSE(Physics::Raycast({0.6f, 3, 0.6f}, {0, -1, 0}, hit, 5.0f));
    // The centre is 0.1 above the surface, less than the radius of 0.126.
    EXPECT_TRUE(Physics::CheckSphere({0.2f, 1.1f, 0.2f}, kBall));
}

TEST_F(PhysicsQueryTest, LayerMaskNames) {
    Layers::SetLayerName(9, "Ball");
    Layers::SetLayerName(12, "Wall");
    // Each known name sets the bit of its layer index, 512 + 4096 here, and an unknown name adds
    // nothing.
    EXPECT_EQ((1 << 9) | (1 << 12), LayerMask::GetMask({"Ball", "Wall", "NoSuchLayer"}));
    EXPECT_EQ(9, LayerMask::NameToLayer("Ball"));
    EXPECT_EQ(-1, LayerMask::NameToLayer(""));
    EXPECT_EQ("Wall", LayerMask::LayerToName(12));
    EXPECT_EQ("Default", LayerMask::LayerToName(0));
    // Valid indices run from 0 to 31, one per mask bit, so 32 is the first one out of range.
    EXPECT_EQ("", LayerMask::LayerToName(32));
    const LayerMask mask = LayerMask::GetMask({"Wall"});
    EXPECT_TRUE(mask.Contains(12));
    EXPECT_FALSE(mask.Contains(9));
}

// The ball's fallback when its sweep starts inside a collider: overlap at the
// end point, then a short ray from the collider's bounds toward the motion.
TEST_F(PhysicsQueryTest, OverlapThenRayAgainstTheOverlappedCollider) {
    BoxCollider* wall = Box("wall", {0, 1, 5}, {2, 2, 0.2f});
    // Starts 2.6 cm inside the wall's reach; ends with the centre 5 cm before its face.
    const Vector3 prev{0, 1, 4.8f}, curr{0, 1, 4.85f};
    // The direction must come from the two positions before the sweep: it is +z here, and the
    // sweep is just 0.05 long.
    const Vector3 u = (curr - prev).normalized();
    auto hits = Physics::SphereCastAll(prev, kBall, u, (curr - prev).magnitude());
    ASSERT_EQ(1u, hits.size());
    EXPECT_TRUE(hits[0].point.ExactlyEquals(Vector3::zero()));  // unusable: start overlap
    std::array<Collider*, 4> near{};
    ASSERT_EQ(1, Physics::OverlapSphereNonAlloc(curr, kBall, near));
    ASSERT_EQ(wall, near[0]);
    // The nearest point of the bounds is (0, 1, 4.9), on the wall's front face.
    const Vector3 c = near[0]->ClosestPointOnBounds(curr);
    RaycastHit hit;
    // The ray starts 0.01 before the face, at z = 4.89, so that it enters the wall from outside
    // and gets a real normal. That step back is the distance expected below.
    ASSERT_TRUE(near[0]->Raycast(Ray(c - u * 0.01f, u), hit, kBall));
    ExpectVec({0, 0, -1}, hit.normal);
    EXPECT_NEAR(0.01f, hit.distance, kTol);
}

TEST_F(PhysicsQueryTest, CollidersFromSceneData) {
    auto component = TypeRegistry::Instance().Create<Component>("BoxCollider");
    ASSERT_NE(nullptr, component);
    const auto data = nlohmann::json::parse(R"({"size": [2, 2, 0.5], "center": [0, 0, 1], "isTrigger": true})");
    JsonFieldReader reader(data, "test.json");
    // The fields are read before the component belongs to any object, so the collider must take
    // its shape and trigger flag from them once it is attached.
    ASSERT_TRUE(reader.Read(*component));
    GameObject* go = CreateObject("fromData");
    go->transform()->SetPosition({0, 0, 4});
    // Ownership moves to the game object, and `component` is empty afterwards. The returned
    // pointer is the one to keep using.
    auto* box = static_cast<BoxCollider*>(go->AddComponent(std::move(component)));
    EXPECT_TRUE(box->isTrigger());
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 10.0f, Physics::AllLayers, QueryTriggerInteraction::Collide));
    EXPECT_EQ(box, hit.collider);
    // The local centre offset moves the box to z = 4 + 1 = 5, and half its depth of 0.5 puts the
    // face at 4.75.
    EXPECT_NEAR(4.75f, hit.distance, kTol);
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 10.0f, Physics::AllLayers, QueryTriggerInteraction::Ignore));
}

// The same scene and the same sweeps give the same bits on every run.
TEST(PhysicsDeterminism, SameSceneSameBits) {
    auto run = [] {
        // The harness lives for one call of the lambda, so the second run starts with a new engine
        // and shares no colliders with the first.
        EngineHarness harness;
        for (int i = 0; i < 10; ++i) {
            GameObject* go = GameObject::Create("wall" + std::to_string(i));
            go->transform()->SetPosition({0.37f * static_cast<float>(i) - 2, 0.5f, 3.0f + 0.61f * static_cast<float>(i)});
            go->transform()->SetRotation(Quaternion::Euler(3.0f * static_cast<float>(i), 11.0f * static_cast<float>(i), 0));
            go->AddComponent<BoxCollider>()->SetSize({0.6f, 1.8f, 0.3f});
        }
        std::vector<float> out;
        for (int k = 0; k < 20; ++k) {
            // The directions fan out sideways from x = -0.1 to 0.147 and are not unit length.
            const Vector3 dir{0.013f * static_cast<float>(k) - 0.1f, 0.02f, 1};
            for (const RaycastHit& h : Physics::SphereCastAll({0, 0.6f, 0}, kBall, dir, 12.0f)) {
                // Seven floats per hit, stored in the order returned, so a change in hit order
                // shows up as well as a change in value.
                out.insert(out.end(), {h.distance, h.point.x, h.point.y, h.point.z, h.normal.x, h.normal.y, h.normal.z});
            }
        }
        return out;
    };
    const auto a = run();
    const auto b = run();
    // Two empty results would compare equal and prove nothing, so at least one hit is required.
    // The size check then keeps the index into `b` in range.
    ASSERT_FALSE(a.empty());
    ASSERT_EQ(a.size(), b.size());
    // Exact equality on purpose, with no tolerance: a difference in the last digit already counts
    // as a failure. The index divided by 7 gives the hit.
    for (size_t i = 0; i < a.size(); ++i) EXPECT_EQ(a[i], b[i]) << i;
}

}  // namespace
}  // namespace engine
