#include "engine/physics/Rigidbody.h"

#include <gtest/gtest.h>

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

constexpr float kStep = 0.02f;

class ContactProbe : public Behaviour {
public:
    std::vector<std::string> events;
    Vector3 point, normal;
    Collider* other = nullptr;

    void OnCollisionEnter(Collision* c) {
        events.push_back("collision:" + c->gameObject()->name());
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

    Rigidbody* Ball(Vector3 position, float radius = 0.126f) {
        GameObject* go = CreateObject("ball");
        go->transform()->SetPosition(position);
        go->AddComponent<SphereCollider>()->SetRadius(radius);
        return go->AddComponent<Rigidbody>();
    }
    BoxCollider* Ground() {
        GameObject* go = CreateObject("ground");
        go->transform()->SetPosition({0, -0.5f, 0});
        auto* box = go->AddComponent<BoxCollider>();
        box->SetSize({20, 1, 20});
        return box;
    }
};

TEST_F(RigidbodyTest, FallsUnderGravityAndWritesItsTransform) {
    Rigidbody* rb = Ball({0, 10, 0});
    for (int i = 0; i < 50; ++i) Physics::Simulate(kStep);
    // Semi-implicit Euler: v_n = n g dt, y_n = y0 + g dt^2 n(n+1)/2.
    EXPECT_NEAR(-9.81f, rb->velocity().y, 1e-3f);
    EXPECT_NEAR(10.0f - 9.81f * kStep * kStep * 50 * 51 / 2, rb->transform()->position().y, 1e-3f);
    EXPECT_NEAR(0.0f, rb->velocity().x, 1e-6f);
    // Queries see the body where the step left it.
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 20, 0}, {0, -1, 0}, hit));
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
    for (int i = 0; i < 30 && sensorProbe->events.empty(); ++i) Physics::Simulate(kStep);
    ASSERT_EQ(std::vector<std::string>{"trigger:post"}, sensorProbe->events);
    // Only the sensor's own object hears about its trigger.
    EXPECT_TRUE(cartProbe->events.empty());
    // Queries find the child sphere where the body carried it.
    RaycastHit hit;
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
    const int32_t steps = static_cast<int32_t>(std::lround(0.1 / Time::fixedDeltaTime()));
    Step(0.1);
    EXPECT_NEAR(-9.81f * Time::fixedDeltaTime() * static_cast<float>(steps), rb->velocity().y, 1e-3f);
}

TEST(RigidbodyDeterminism, SameInputsGiveTheSameTrajectory) {
    auto run = [] {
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
            out.insert(out.end(), {p.x, p.y, p.z, rb->velocity().x});
        }
        return out;
    };
    const auto first = run();
    const auto second = run();
    ASSERT_EQ(first.size(), second.size());
    for (size_t i = 0; i < first.size(); ++i) ASSERT_EQ(first[i], second[i]) << i;
}

}  // namespace
}  // namespace engine
