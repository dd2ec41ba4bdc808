/*
 * Drives bodies through fixed 0.02 s steps and compares velocities, poses, messages and sleep
 * state with values worked out by hand. Automatic simulation is switched off in nearly every
 * scenario, so a body advances only when the test calls Physics::Simulate and step counts are
 * exact. ContactProbe records the messages an object receives, and small helpers build balls, a
 * ground, stacks and surface materials. The determinism and stack tests create their own harness
 * inside a lambda, because they run the same world twice within one test.
 */
#include "engine/physics/Rigidbody.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "testing/EngineFixture.h"

namespace engine {
namespace {

// Seconds per step, so 50 steps make one second.
constexpr float kStep = 0.02f;

// Logs each message as kind and name of the other object. The events accumulate, while other,
// point and normal are overwritten by the latest message. Comparing the whole list with a single
// entry therefore also proves that the message came only once.
class ContactProbe : public Behaviour {
public:
    std::vector<std::string> events;
    Vector3 point, normal;
    Collider* other = nullptr;

    void OnCollisionEnter(Collision* c) {
        events.push_back("collision:" + c->gameObject()->name());
        // A failed ASSERT returns from this method, so with no contact the event is already logged
        // but point, normal and other keep their earlier values. It also keeps GetContact(0) from
        // being called without a contact.
        ASSERT_GT(c->contactCount(), 0);
        point = c->GetContact(0).point;
        normal = c->GetContact(0).normal;
        other = c->collider;
    }
    void OnTriggerEnter(Collider* c) {
        events.push_back("trigger:" + c->gameObject()->name());
        other = c;
    }
    const MessageTable& Messages() const override {
        // Built once on first use and shared by all probes. Passing Behaviour's table in keeps the
        // inherited messages next to the two added here.
        static const MessageTable table(Behaviour::Messages(),
                                        {Message("OnCollisionEnter", &ContactProbe::OnCollisionEnter),
                                         Message("OnTriggerEnter", &ContactProbe::OnTriggerEnter)});
        return table;
    }
};

class RigidbodyTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Physics::SetAutoSimulation(false);
    }

    // The body keeps its defaults unless the caller changes them: mass 1, no linear drag, gravity
    // on. Position is the centre of the sphere, so a ball resting on the ground sits at y =
    // radius.
    Rigidbody* Ball(Vector3 position, float radius = 0.126f) {
        GameObject* go = CreateObject("ball");
        go->transform()->SetPosition(position);
        go->AddComponent<SphereCollider>()->SetRadius(radius);
        return go->AddComponent<Rigidbody>();
    }
    BoxCollider* Ground() {
        GameObject* go = CreateObject("ground");
        // The box is 1 m thick and centred at -0.5, which puts its top face at y = 0. The heights
        // used in the tests count from there.
        go->transform()->SetPosition({0, -0.5f, 0});
        auto* box = go->AddComponent<BoxCollider>();
        box->SetSize({20, 1, 20});
        return box;
    }
};

TEST_F(RigidbodyTest, FallsUnderGravityAndWritesItsTransform) {
    Rigidbody* rb = Ball({0, 10, 0});
    // One second in all: the speed reaches 9.81 m/s and the drop is 9.81 * 0.0004 * 1275 = 5.003
    // m. The exact parabola would give 4.905 m, well outside the tolerance, so the check pins down
    // the integration scheme too.
    for (int i = 0; i < 50; ++i) Physics::Simulate(kStep);
    // Semi-implicit Euler: v_n = n g dt, y_n = y0 + g dt^2 n(n+1)/2.
    EXPECT_NEAR(-9.81f, rb->velocity().y, 1e-3f);
    EXPECT_NEAR(10.0f - 9.81f * kStep * kStep * 50 * 51 / 2, rb->transform()->position().y, 1e-3f);
    EXPECT_NEAR(0.0f, rb->velocity().x, 1e-6f);
    // Queries see the body where the step left it.
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 20, 0}, {0, -1, 0}, hit));
    // The ray starts at 20 and meets the top of the sphere, one radius above its centre: 20 -
    // 4.997 - 0.126 = 14.877 m.
    EXPECT_NEAR(20.0f - rb->transform()->position().y - 0.126f, hit.distance, 1e-4f);
}

TEST_F(RigidbodyTest, GravitySwitchDragVelocityAndForces) {
    Physics::SetGravity({0, -1, 0});
    Rigidbody* rb = Ball({0, 0, 0});
    rb->SetUseGravity(false);
    rb->SetVelocity({2, 0, 0});
    Physics::Simulate(kStep);
    EXPECT_NEAR(2.0f, rb->velocity().x, 1e-5f);
    EXPECT_NEAR(0.0f, rb->velocity().y, 1e-6f);
    EXPECT_NEAR(2.0f * kStep, rb->transform()->position().x, 1e-5f);

    rb->SetDrag(5.0f);  // keeps 1 - 5 * 0.02 = 90 % per step
    Physics::Simulate(kStep);
    EXPECT_NEAR(1.8f, rb->velocity().x, 1e-4f);
    rb->SetDrag(0.0f);

    rb->SetMass(2.0f);
    rb->SetVelocity(Vector3::zero());
    rb->AddForce({0, 0, 10});  // 10 N on 2 kg for one step
    Physics::Simulate(kStep);
    EXPECT_NEAR(5.0f * kStep, rb->velocity().z, 1e-5f);
    // No step runs between the next checks, since these two modes act at once. The velocity was 10
    // / 2 * 0.02 = 0.1 m/s; the impulse adds 4 / 2 = 2, and the velocity change adds 1 whatever
    // the mass, giving 3.1.
    rb->AddForce({0, 0, 4}, ForceMode::Impulse);
    EXPECT_NEAR(5.0f * kStep + 2.0f, rb->velocity().z, 1e-5f);
    rb->AddForce({0, 0, 1}, ForceMode::VelocityChange);
    EXPECT_NEAR(5.0f * kStep + 3.0f, rb->velocity().z, 1e-5f);
    // The force acted for one step only.
    const float vz = rb->velocity().z;
    Physics::Simulate(kStep);
    EXPECT_NEAR(vz, rb->velocity().z, 1e-5f);
}

TEST_F(RigidbodyTest, CollisionEnterOnceWithTheFirstContact) {
    BoxCollider* ground = Ground();
    auto* groundProbe = ground->gameObject()->AddComponent<ContactProbe>();
    Rigidbody* rb = Ball({0, 1, 0});
    auto* ballProbe = rb->gameObject()->AddComponent<ContactProbe>();
    // Two seconds, although the ball needs only about 0.42 s to fall its 0.874 m. For the rest of
    // the time it stays near or on the ground, where a repeated enter message would show up as a
    // second event.
    for (int i = 0; i < 100; ++i) Physics::Simulate(kStep);
    ASSERT_EQ(std::vector<std::string>{"collision:ground"}, ballProbe->events);
    ASSERT_EQ(std::vector<std::string>{"collision:ball"}, groundProbe->events);
    EXPECT_EQ(ground, ballProbe->other);
    // Normals point toward the receiver.
    EXPECT_NEAR(1.0f, ballProbe->normal.y, 1e-3f);
    EXPECT_NEAR(-1.0f, groundProbe->normal.y, 1e-3f);
    EXPECT_NEAR(0.0f, ballProbe->point.y, 0.05f);
    // It came to rest on the ground.
    EXPECT_NEAR(0.126f, rb->transform()->position().y, 0.02f);
}

TEST_F(RigidbodyTest, KinematicBodyEntersStaticTrigger) {
    GameObject* zone = CreateObject("zone");
    zone->transform()->SetPosition({0, 0, 2});
    auto* box = zone->AddComponent<BoxCollider>();
    box->SetIsTrigger(true);
    auto* zoneProbe = zone->AddComponent<ContactProbe>();

    Rigidbody* rb = Ball({0, 0, 0});
    rb->SetIsKinematic(true);
    rb->SetUseGravity(false);
    rb->SetMass(0.5f);
    auto* ballProbe = rb->gameObject()->AddComponent<ContactProbe>();
    // The Transform is moved before each step, from z = 0 to 2.25 in steps of 0.25, which carries
    // the ball past the zone's centre at 2. Neither side may log more than one enter.
    for (int i = 0; i < 10; ++i) {
        rb->transform()->SetPosition({0, 0, 0.25f * static_cast<float>(i)});
        Physics::Simulate(kStep);
    }
    EXPECT_EQ(std::vector<std::string>{"trigger:zone"}, ballProbe->events);
    EXPECT_EQ(std::vector<std::string>{"trigger:ball"}, zoneProbe->events);
    // Kinematic: never moved by the step itself.
    EXPECT_FLOAT_EQ(0.25f * 9, rb->transform()->position().z);
}

TEST_F(RigidbodyTest, ChildCollidersMoveWithTheBodyAndTheirTriggerFires) {
    Ground();
    GameObject* post = CreateObject("post");
    post->transform()->SetPosition({3, 0.5f, 0});
    post->AddComponent<BoxCollider>()->SetSize({0.2f, 1, 0.2f});

    GameObject* cart = CreateObject("cart");
    cart->transform()->SetPosition({0, 0.5f, 0});
    // The cart has a body but no collider of its own; its shape comes from the children added
    // below.
    Rigidbody* rb = cart->AddComponent<Rigidbody>();
    rb->SetUseGravity(false);
    rb->SetVelocity({5, 0, 0});
    GameObject* body = CreateObject("body", cart);
    body->AddComponent<SphereCollider>()->SetRadius(0.2f);
    GameObject* sensor = CreateObject("sensor", cart);
    sensor->transform()->SetLocalPosition({0.5f, 0, 0});
    auto* sensorBox = sensor->AddComponent<BoxCollider>();
    sensorBox->SetIsTrigger(true);
    sensorBox->SetSize({0.3f, 0.3f, 0.3f});
    auto* sensorProbe = sensor->AddComponent<ContactProbe>();
    auto* cartProbe = cart->AddComponent<ContactProbe>();

    EXPECT_EQ(rb, body->GetComponent<SphereCollider>()->attachedRigidbody());
    // The sensor's front is 0.65 m ahead of the cart and the post's near face is at 2.9, a gap of
    // 2.25 m. At 0.1 m per step that takes about 23 steps, so 30 are enough. The solid sphere
    // reaches only 0.2 m ahead, so it is still short of the post when the loop ends.
    for (int i = 0; i < 30 && sensorProbe->events.empty(); ++i) Physics::Simulate(kStep);
    ASSERT_EQ(std::vector<std::string>{"trigger:post"}, sensorProbe->events);
    // Only the sensor's own object hears about its trigger.
    EXPECT_TRUE(cartProbe->events.empty());
    // Queries find the child sphere where the body carried it.
    RaycastHit hit;
    // The ray comes straight down on the cart's centre, where only the child sphere and the ground
    // lie below it. The sensor starts 0.35 m further along x, and triggers are ignored anyway.
    ASSERT_TRUE(Physics::Raycast({cart->transform()->position().x, 5, 0}, {0, -1, 0}, hit, 10.0f, Physics::AllLayers,
                                 QueryTriggerInteraction::Ignore));
    EXPECT_EQ("body", hit.collider->gameObject()->name());
    EXPECT_EQ(rb, hit.rigidbody());
}

TEST_F(RigidbodyTest, AutoSimulationRunsInTheFixedStep) {
    Rigidbody* rb = Ball({0, 10, 0});
    Step(0.1);  // no automatic step while switched off
    EXPECT_FLOAT_EQ(10.0f, rb->transform()->position().y);
    Physics::SetAutoSimulation(true);
    // Rounded rather than truncated, because the quotient of two inexact decimals can land just
    // under a whole number, and a cast alone would then lose a step.
    const int32_t steps = static_cast<int32_t>(std::lround(0.1 / Time::fixedDeltaTime()));
    Step(0.1);
    EXPECT_NEAR(-9.81f * Time::fixedDeltaTime() * static_cast<float>(steps), rb->velocity().y, 1e-3f);
}

TEST(RigidbodyDeterminism, SameInputsGiveTheSameTrajectory) {
    auto run = [] {
        // A fresh harness for each run, destroyed when the lambda returns, so nothing from the
        // first world reaches the second.
        EngineHarness harness;
        Physics::SetAutoSimulation(false);
        GameObject* g = GameObject::Create("ground");
        g->transform()->SetPosition({0, -0.5f, 0});
        g->transform()->SetRotation(Quaternion::Euler(0, 0, 8));
        g->AddComponent<BoxCollider>()->SetSize({20, 1, 20});
        GameObject* b = GameObject::Create("box");
        b->transform()->SetPosition({0.3f, 2, 0.1f});
        b->transform()->SetRotation(Quaternion::Euler(20, 30, 40));
        b->AddComponent<BoxCollider>()->SetSize({0.5f, 0.3f, 0.4f});
        Rigidbody* rb = b->AddComponent<Rigidbody>();
        rb->SetVelocity({1, 0, 0.5f});
        std::vector<float> out;
        for (int i = 0; i < 120; ++i) {
            Physics::Simulate(kStep);
            const Vector3 p = b->transform()->position();
            // Four floats per step, 480 per run. They are later compared without tolerance, so a
            // difference in the last bit fails, and the index printed tells the step as i / 4.
            out.insert(out.end(), {p.x, p.y, p.z, rb->velocity().x});
        }
        return out;
    };
    const auto first = run();
    const auto second = run();
    ASSERT_EQ(first.size(), second.size());
    for (size_t i = 0; i < first.size(); ++i) ASSERT_EQ(first[i], second[i]) << i;
}

// Five boxes of 0.5 m stacked at rest on a ground, every other one a little
// off line.
std::vector<Rigidbody*> MakeStack(int32_t count, float x = 0.0f) {
    std::vector<Rigidbody*> boxes;
    for (int32_t k = 0; k < count; ++k) {
        GameObject* b = GameObject::Create("box" + std::to_string(k));
        // Centres sit at 0.25, 0.75, 1.25 and so on, so each 0.5 m box touches the one below from
        // the start and nothing has to fall. Odd boxes are shifted by 0.02 m.
        b->transform()->SetPosition({x + 0.02f * static_cast<float>(k % 2), 0.25f + 0.5f * static_cast<float>(k), 0});
        b->AddComponent<BoxCollider>()->SetSize({0.5f, 0.5f, 0.5f});
        boxes.push_back(b->AddComponent<Rigidbody>());
    }
    return boxes;
}

bool AllAsleep(const std::vector<Rigidbody*>& bodies) {
    // An empty list counts as asleep, so callers pass at least one body.
    return std::all_of(bodies.begin(), bodies.end(), [](const Rigidbody* rb) { return rb->IsSleeping(); });
}

// Steps until every body sleeps; returns the step count, or -1 past `limit`.
int32_t StepUntilAsleep(const std::vector<Rigidbody*>& bodies, int32_t limit = 100) {
    for (int32_t i = 1; i <= limit; ++i) {
        // The step comes before the check, so bodies already asleep still take one step and give
        // 1. Success is therefore any result above 0, and the default limit covers 2 s.
        Physics::Simulate(kStep);
        if (AllAsleep(bodies)) return i;
    }
    return -1;
}

TEST(RigidbodySleep, AStackSettlesSleepsAndRepeatsBitForBit) {
    struct Run {
        int32_t asleepAt = -1;
        std::vector<float> poses;  // per step, per box: position and rotation
    };
    constexpr int32_t kSteps = 80;
    // Five boxes with three position and four rotation values each, 35 floats per step and 2800
    // over the 80 steps.
    constexpr size_t kPerStep = 5 * 7;
    auto run = [] {
        EngineHarness harness;
        Physics::SetAutoSimulation(false);
        GameObject* g = GameObject::Create("ground");
        g->transform()->SetPosition({0, -0.5f, 0});
        g->AddComponent<BoxCollider>()->SetSize({20, 1, 20});
        const auto boxes = MakeStack(5);
        Run r;
        for (int32_t i = 1; i <= kSteps; ++i) {
            Physics::Simulate(kStep);
            for (Rigidbody* rb : boxes) {
                const Vector3 p = rb->transform()->position();
                const Quaternion q = rb->transform()->rotation();
                r.poses.insert(r.poses.end(), {p.x, p.y, p.z, q.x, q.y, q.z, q.w});
            }
            // Keeps the first step, counted from 1, at which the whole stack sleeps; later steps
            // must not overwrite it.
            if (r.asleepAt < 0 && AllAsleep(boxes)) r.asleepAt = i;
        }
        EXPECT_NEAR(boxes.back()->transform()->position().y, 2.25f, 0.01f);  // still standing
        return r;
    };
    const Run first = run();
    const Run second = run();
    // Asleep once below the threshold for the sleep delay, give or take the
    // step that puts the whole island to sleep.
    const int32_t delay = static_cast<int32_t>(std::lround(Rigidbody::kSleepDelay / kStep));
    EXPECT_GE(first.asleepAt, delay);
    EXPECT_LE(first.asleepAt, delay + 2);
    EXPECT_EQ(first.asleepAt, second.asleepAt);
    ASSERT_EQ(first.poses.size(), second.poses.size());
    // Compares the bytes, which is stricter than ==: 0 and -0 would count as different.
    EXPECT_EQ(0, std::memcmp(first.poses.data(), second.poses.data(), first.poses.size() * sizeof(float)));
    // Asleep, nothing moves at all.
    ASSERT_GT(first.asleepAt, 0);
    // Steps count from 1 and the array from 0, so falling asleep at step 21 means the pose at
    // offset 20 * 35 = 700. From there each float is compared with the same float one step later,
    // and the bound ends the loop at the last step that has a successor.
    const size_t from = static_cast<size_t>(first.asleepAt - 1) * kPerStep;
    for (size_t i = from; i + kPerStep < first.poses.size(); ++i) ASSERT_EQ(first.poses[i], first.poses[i + kPerStep]) << i;
}

TEST_F(RigidbodyTest, ASleepingBodyWakesForWhatCanMoveItAndOnlyThen) {
    struct Case {
        const char* name;
        std::function<void(Rigidbody* box, BoxCollider* ground)> act;
        // Separate from moves because a body can wake and still stay put, as it does after a plain
        // WakeUp on level ground.
        bool wakes;
        bool moves;  // once awake
    };
    const Case cases[] = {
        {"nothing", [](Rigidbody*, BoxCollider*) {}, false, false},
        {"zero velocity", [](Rigidbody* b, BoxCollider*) { b->SetVelocity(Vector3::zero()); }, false, false},
        {"zero force", [](Rigidbody* b, BoxCollider*) { b->AddForce(Vector3::zero()); }, false, false},
        {"force", [](Rigidbody* b, BoxCollider*) { b->AddForce({0, 0, 500}); }, true, true},
        {"torque", [](Rigidbody* b, BoxCollider*) { b->AddTorque({0, 50, 0}); }, true, true},
        {"velocity", [](Rigidbody* b, BoxCollider*) { b->SetVelocity({1, 0, 0}); }, true, true},
        {"angular velocity", [](Rigidbody* b, BoxCollider*) { b->SetAngularVelocity({0, 3, 0}); }, true, true},
        {"moved", [](Rigidbody* b, BoxCollider*) { b->transform()->SetPosition({0.5f, 1.0f, 0}); }, true, true},
        {"WakeUp", [](Rigidbody* b, BoxCollider*) { b->WakeUp(); }, true, false},
        {"ground disabled", [](Rigidbody*, BoxCollider* g) { g->SetEnabled(false); }, true, true},
        {"ground moved", [](Rigidbody*, BoxCollider* g) { g->transform()->SetPosition({0, -0.7f, 0}); }, true, true},
    };
    // Each case gets its own ground and box, both destroyed at the end, so that a moved or
    // disabled ground cannot affect the next case.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BoxCollider* ground = Ground();
        Rigidbody* box = MakeStack(1).front();
        ASSERT_GT(StepUntilAsleep({box}), 0);
        EXPECT_EQ(box->velocity(), Vector3::zero());
        c.act(box, ground);
        // A moved Transform or a disabled ground calls nothing on the body itself, so the result
        // is read only after a step has run.
        Physics::Simulate(kStep);
        EXPECT_EQ(!box->IsSleeping(), c.wakes);
        // Awake, it moves (or falls) as it should; left alone, it stays put.
        const Vector3 position = box->transform()->position();
        const Quaternion rotation = box->transform()->rotation();
        for (int i = 0; i < 5; ++i) Physics::Simulate(kStep);
        // The angle is needed for the torque and spin cases, where the box turns without leaving
        // its place. For a box whose ground vanished, the five steps after the first add 9.81 *
        // 0.0004 * 20 = 0.078 m of fall, well over the 0.01 m limit.
        const bool moved = (box->transform()->position() - position).magnitude() > 0.01f ||
                           Quaternion::Angle(box->transform()->rotation(), rotation) > 1.0f;
        EXPECT_EQ(moved, c.moves);
        if (!c.wakes) {
            EXPECT_TRUE(box->transform()->position().ExactlyEquals(position));
            EXPECT_TRUE(box->IsSleeping());
        }
        DestroyImmediate(box->gameObject());
        DestroyImmediate(ground->gameObject());
    }
}

TEST_F(RigidbodyTest, AMovingBodyWakesTheStackItHits) {
    Ground();
    const auto stack = MakeStack(3);
    ASSERT_GT(StepUntilAsleep(stack), 0);
    // Height 0.75 is the centre of the middle box, whose near face is at x = -0.23. The ball's
    // front starts at -1.8 and covers 0.16 m per step, so it hits after about 10 of the 30 steps
    // allowed. Without gravity it keeps that height on the way.
    Rigidbody* ball = Ball({-2, 0.75f, 0}, 0.2f);
    ball->SetUseGravity(false);
    ball->SetVelocity({8, 0, 0});
    bool woke = false;
    for (int i = 0; i < 30 && !woke; ++i) {
        Physics::Simulate(kStep);
        woke = !stack[1]->IsSleeping();
    }
    EXPECT_TRUE(woke);
    // And the stack comes back to rest in the end.
    EXPECT_GT(StepUntilAsleep(stack, 500), 0);
}

TEST_F(RigidbodyTest, SleepStopsABodyUntilSomethingWakesIt) {
    Rigidbody* rb = Ball({0, 5, 0});
    for (int i = 0; i < 10; ++i) Physics::Simulate(kStep);
    ASSERT_LT(rb->velocity().y, -1.0f);
    // Called in mid-air at about 1.96 m/s, with nothing underneath. Gravity alone must not wake
    // the body, so it has to hang at exactly this height.
    rb->Sleep();
    EXPECT_TRUE(rb->IsSleeping());
    EXPECT_EQ(rb->velocity(), Vector3::zero());
    const Vector3 held = rb->transform()->position();
    for (int i = 0; i < 10; ++i) Physics::Simulate(kStep);
    EXPECT_TRUE(rb->IsSleeping());
    EXPECT_TRUE(rb->transform()->position().ExactlyEquals(held));
    rb->WakeUp();
    // WakeUp clears the flag at once, before any step runs.
    EXPECT_FALSE(rb->IsSleeping());
    Physics::Simulate(kStep);
    EXPECT_LT(rb->transform()->position().y, held.y);

    // A threshold of 0 keeps a resting body awake; a negative one is refused.
    BoxCollider* ground = Ground();
    (void)ground;
    Rigidbody* box = MakeStack(1, 3.0f).front();
    box->SetSleepThreshold(0.0f);
    // Refused with one logged error, so the 0 set just before must survive.
    box->SetSleepThreshold(-1.0f);
    EXPECT_EQ(box->sleepThreshold(), 0.0f);
    EXPECT_EQ(log().Count(LogLevel::Error, "threshold"), 1u);
    // All 100 steps run, five times the sleep delay, without the box falling asleep.
    EXPECT_EQ(StepUntilAsleep({box}), -1);
}

TEST_F(RigidbodyTest, AKinematicBodySleepsWhileStillAndWakesWhenMoved) {
    Rigidbody* rb = Ball({0, 1, 0});
    rb->SetIsKinematic(true);
    ASSERT_GT(StepUntilAsleep({rb}), 0);
    // Moving the Transform is the only thing done to the body here; the next step has to notice
    // it, wake the body and leave it at the new height.
    rb->transform()->SetPosition({0, 1.5f, 0});
    Physics::Simulate(kStep);
    EXPECT_FALSE(rb->IsSleeping());
    EXPECT_FLOAT_EQ(rb->transform()->position().y, 1.5f);
}

TEST_F(RigidbodyTest, TorqueModesChangeTheSpinThroughTheInertia) {
    // A 2 kg sphere of radius 0.5 m: I = 2/5 m r^2 = 0.2 kg m^2; 1 N m about y.
    struct Case {
        ForceMode mode;
        float atOnce;     // angular speed right after AddTorque
        float afterStep;  // and after one step
    };
    // One N m on 0.2 kg m² is 5 rad/s². Force gives 5 * 0.02 = 0.1 rad/s over the step, and
    // Impulse the full 5 rad/s. Acceleration skips the inertia and gives 0.02, while
    // VelocityChange is the only mode visible before a step.
    const Case cases[] = {
        {ForceMode::Force, 0.0f, 1.0f / 0.2f * kStep},
        {ForceMode::Acceleration, 0.0f, 1.0f * kStep},
        {ForceMode::Impulse, 0.0f, 1.0f / 0.2f},
        {ForceMode::VelocityChange, 1.0f, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        Rigidbody* rb = Ball({0, 0, 0}, 0.5f);
        rb->SetUseGravity(false);
        // The default of 0.05 would take 0.1 % of the spin per step, turning 5 rad/s into 4.995
        // and missing the 1e-4 tolerance.
        rb->SetAngularDrag(0.0f);
        rb->SetMass(2.0f);
        Physics::Simulate(kStep);
        rb->AddTorque({0, 1, 0}, c.mode);
        EXPECT_NEAR(c.atOnce, rb->angularVelocity().y, 1e-5f);
        Physics::Simulate(kStep);
        EXPECT_NEAR(c.afterStep, rb->angularVelocity().y, 1e-4f);
        EXPECT_NEAR(0.0f, rb->angularVelocity().x, 1e-6f);
        // It turned about y by that speed over the step, and the torque acted once.
        EXPECT_NEAR(c.afterStep * kStep * Mathf::Rad2Deg, rb->transform()->eulerAngles().y, 1e-3f);
        Physics::Simulate(kStep);
        EXPECT_NEAR(c.afterStep, rb->angularVelocity().y, 1e-4f);
        DestroyImmediate(rb->gameObject());
    }
    // Kinematic bodies take no torque.
    Rigidbody* k = Ball({0, 0, 0});
    k->SetIsKinematic(true);
    // VelocityChange would alter the spin at once, so the refusal can be checked without a step.
    k->AddTorque({0, 1, 0}, ForceMode::VelocityChange);
    EXPECT_EQ(k->angularVelocity(), Vector3::zero());
}

// A body's material against the floor's; the floor's combine mode outranks
// the body's Average, so it decides how the two combine.
struct SurfaceCase {
    float body, floor;
    PhysicMaterialCombine floorCombine;
    float combined;
};
enum class Surface { Friction, Bounce };

// Gives each collider a material of its own and sets only the values of the surface property under
// test; the others keep their defaults. Static and dynamic friction get the same number, so a box
// that sticks and one that slides follow the same coefficient.
void Dress(Collider* floor, Collider* body, const SurfaceCase& c, Surface what) {
    auto make = [what](float value, PhysicMaterialCombine mode) {
        auto m = std::make_shared<PhysicMaterial>();
        if (what == Surface::Friction) {
            m->dynamicFriction = m->staticFriction = value;
            m->frictionCombine = mode;
        } else {
            m->bounciness = value;
            m->bounceCombine = mode;
        }
        return m;
    };
    floor->SetSharedMaterial(make(c.floor, c.floorCombine));
    body->SetSharedMaterial(make(c.body, PhysicMaterialCombine::Average));
}

TEST_F(RigidbodyTest, ABallBouncesByTheCombinedBounciness) {
    using C = PhysicMaterialCombine;
    // In the last three rows the body's own Average would give another result: 0.8 and 0.5 average
    // to 0.65, but Multiply gives 0.4. Those rows therefore show that the floor's mode decides.
    const SurfaceCase cases[] = {
        {0.8f, 0.4f, C::Average, 0.6f},
        {0.8f, 0.5f, C::Multiply, 0.4f},
        {0.9f, 0.2f, C::Minimum, 0.2f},
        {0.3f, 0.7f, C::Maximum, 0.7f},
    };
    for (const SurfaceCase& c : cases) {
        SCOPED_TRACE(c.combined);
        BoxCollider* ground = Ground();
        Rigidbody* ball = Ball({0, 1.2f, 0}, 0.2f);
        Dress(ground, ball->gameObject()->GetComponent<SphereCollider>(), c, Surface::Bounce);
        // The fastest fall is the first impact; the fastest rise comes right after it.
        float down = 0, up = 0;
        for (int i = 0; i < 60; ++i) {
            Physics::Simulate(kStep);
            down = std::min(down, ball->velocity().y);
            up = std::max(up, ball->velocity().y);
        }
        // Falling 1 m gives about 4.43 m/s, so this confirms a real impact before the division
        // below. The ratio of rise to fall speed is the bounciness.
        ASSERT_LT(down, -4.0f);
        EXPECT_NEAR(c.combined, up / -down, 0.02f);
        DestroyImmediate(ball->gameObject());
        DestroyImmediate(ground->gameObject());
    }
}

TEST_F(RigidbodyTest, ASlidingBoxSlowsByTheCombinedFriction) {
    using C = PhysicMaterialCombine;
    const SurfaceCase cases[] = {
        {0.2f, 0.6f, C::Average, 0.4f},
        {0.2f, 0.6f, C::Multiply, 0.12f},
        {0.2f, 0.6f, C::Maximum, 0.6f},
    };
    for (const SurfaceCase& c : cases) {
        SCOPED_TRACE(c.combined);
        BoxCollider* ground = Ground();
        Rigidbody* box = MakeStack(1).front();
        Dress(ground, box->gameObject()->GetComponent<BoxCollider>(), c, Surface::Friction);
        // Lets the box settle into contact with the ground before it is pushed.
        for (int i = 0; i < 5; ++i) Physics::Simulate(kStep);
        box->SetVelocity({3, 0, 0});
        Physics::Simulate(kStep);
        // Read one step after the push, so the measured span holds only steps that begin with the
        // box already sliding.
        const float start = box->velocity().x;
        constexpr int kSteps = 10;
        for (int i = 0; i < kSteps; ++i) Physics::Simulate(kStep);
        // Sliding friction slows the box by coefficient * g whatever its mass. The strongest case,
        // 0.6, costs 5.89 * 0.2 = 1.18 m/s of the initial 3, so the box is still sliding at the
        // end; stopping early would make the average too low.
        const float decel = (start - box->velocity().x) / (kSteps * kStep);
        EXPECT_NEAR(c.combined * 9.81f, decel, 0.1f);
        DestroyImmediate(box->gameObject());
        DestroyImmediate(ground->gameObject());
    }
}

TEST_F(RigidbodyTest, AColliderChangeRebuildsOnlyTheBodyThatHoldsIt) {
    Ground();
    GameObject* post = CreateObject("post");
    post->transform()->SetPosition({-5, 1, 0});
    auto* postBox = post->AddComponent<BoxCollider>();
    const auto stack = MakeStack(3);
    // Five metres from the stack, on the same ground but touching none of its boxes.
    Rigidbody* lone = MakeStack(1, 5.0f).front();
    std::vector<Rigidbody*> all = stack;
    all.push_back(lone);
    ASSERT_GT(StepUntilAsleep(all), 0);

    // Elsewhere: the lone box's collider, a static collider, a new body.
    lone->gameObject()->GetComponent<BoxCollider>()->SetSize({0.6f, 0.5f, 0.5f});
    postBox->SetSize({1, 3, 1});
    Ball({0, 5, 8});
    Physics::Simulate(kStep);
    EXPECT_FALSE(lone->IsSleeping());  // rebuilt
    EXPECT_TRUE(AllAsleep(stack));     // untouched, contacts and all

    // In the stack: the body rebuilt wakes what rests against it.
    stack[1]->gameObject()->GetComponent<BoxCollider>()->SetSize({0.5f, 0.5f, 0.6f});
    Physics::Simulate(kStep);
    EXPECT_FALSE(stack[1]->IsSleeping());
    EXPECT_FALSE(stack[2]->IsSleeping());
    EXPECT_GT(StepUntilAsleep(stack, 200), 0);
    EXPECT_NEAR(stack[2]->transform()->position().y, 1.25f, 0.01f);
}

}  // namespace
}  // namespace engine
