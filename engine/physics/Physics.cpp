#include "engine/physics/Physics.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "engine/Debug.h"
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
btVector3 B(const DVec3& v) {
    return {static_cast<btScalar>(v.x), static_cast<btScalar>(v.y), static_cast<btScalar>(v.z)};
}
btVector3 B(Vector3 v) { return {v.x, v.y, v.z}; }
Vector3 V(const btVector3& v) { return {v.x(), v.y(), v.z()}; }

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
    hit.collider = scene.ColliderOf(q.body);
    return hit;
}

// Unit direction in double precision; false for a zero or non-finite one.
bool Direction(Vector3 direction, DVec3& out) {
    out = geom::Normalized(D(direction));
    return geom::Dot(out, out) > 0 && std::isfinite(out.x) && std::isfinite(out.y) && std::isfinite(out.z);
}

btMatrix3x3 ToBasis(const geom::Basis& b) {
    const auto& a = b.axis;
    return btMatrix3x3(static_cast<btScalar>(a[0].x), static_cast<btScalar>(a[1].x), static_cast<btScalar>(a[2].x),
                       static_cast<btScalar>(a[0].y), static_cast<btScalar>(a[1].y), static_cast<btScalar>(a[2].y),
                       static_cast<btScalar>(a[0].z), static_cast<btScalar>(a[1].z), static_cast<btScalar>(a[2].z));
}

// Orthonormal basis whose y axis is `up` (unit).
geom::Basis BasisWithUp(const DVec3& up) {
    geom::Basis b;
    const DVec3 ref = std::abs(up.x) < 0.9 ? DVec3{1, 0, 0} : DVec3{0, 0, 1};
    b.axis[1] = up;
    b.axis[2] = geom::Normalized(geom::Cross(ref, up));
    b.axis[0] = geom::Cross(up, b.axis[2]);
    return b;
}

// Bullet shape and world pose for a query shape; null for what the
// rigid-body world cannot hold.
std::unique_ptr<btCollisionShape> BulletShape(const phys::Shape& shape, btTransform& pose) {
    pose.setIdentity();
    if (const auto* s = std::get_if<geom::Sphere>(&shape)) {
        pose.setOrigin(B(s->center));
        return std::make_unique<btSphereShape>(static_cast<btScalar>(s->radius));
    }
    if (const auto* b = std::get_if<geom::Box>(&shape)) {
        pose.setOrigin(B(b->center));
        pose.setBasis(ToBasis(b->basis));
        auto box = std::make_unique<btBoxShape>(B(b->half));
        const double smallest = std::min({b->half.x, b->half.y, b->half.z});
        box->setMargin(static_cast<btScalar>(std::min(0.04, smallest * 0.5)));
        return box;
    }
    if (const auto* c = std::get_if<geom::Capsule>(&shape)) {
        const DVec3 axis = c->b - c->a;
        const double length = geom::Length(axis);
        pose.setOrigin(B((c->a + c->b) * 0.5));
        if (length > 0) pose.setBasis(ToBasis(BasisWithUp(axis * (1.0 / length))));
        return std::make_unique<btCapsuleShape>(static_cast<btScalar>(c->radius), static_cast<btScalar>(length));
    }
    const auto& m = std::get<phys::MeshInstance>(shape);
    if (!m.mesh || !m.mesh->bulletShape()) return nullptr;
    pose.setOrigin(B(m.origin));
    pose.setBasis(ToBasis(m.rotation));
    return std::make_unique<btScaledBvhTriangleMeshShape>(m.mesh->bulletShape(), B(m.scale));
}

btTransform PoseOf(const Transform* t) {
    const Vector3 p = t->position();
    const Quaternion q = t->rotation().normalized();
    return btTransform(btQuaternion(q.x, q.y, q.z, q.w), B(p));
}

}  // namespace

// ------------------------------------------------------------ rigid-body world

struct PhysicsScene::Dynamics {
    // What a Bullet object stands for.
    struct Owner {
        Rigidbody* rb = nullptr;            // null for a static collider
        Collider* collider = nullptr;       // null for a body's compound
        std::vector<Collider*> children;    // colliders of a body's compound, by child index
        bool kinematic = false;
        bool trigger = false;
    };

    struct Standalone {  // a static collider, or a trigger riding on a body
        Owner owner;
        phys::Shape last;
        std::unique_ptr<btCollisionShape> shape;
        std::unique_ptr<btCollisionObject> object;
        bool seen = false;
    };

    struct Body {
        Owner owner;
        uint64_t generation = 0;
        bool kinematic = false;
        std::vector<std::unique_ptr<btCollisionShape>> childShapes;
        std::unique_ptr<btCollisionShape> shape;
        std::unique_ptr<btDefaultMotionState> motion;
        std::unique_ptr<btRigidBody> body;
        Vector3 writtenPosition;
        Quaternion writtenRotation;
        Vector3 builtScale;  // the body's lossy scale when its shape was built
        bool seen = false;
    };

    static const Owner* OwnerOf(const btCollisionObject* o) { return static_cast<const Owner*>(o->getUserPointer()); }

    struct PairFilter : btOverlapFilterCallback {
        bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
            const Owner* a = OwnerOf(static_cast<btCollisionObject*>(p0->m_clientObject));
            const Owner* b = OwnerOf(static_cast<btCollisionObject*>(p1->m_clientObject));
            if (!a || !b) return false;
            if (!a->rb && !b->rb) return false;
            if (a->rb && a->rb == b->rb) return false;
            if (!a->collider && a->children.empty()) return false;
            if (!b->collider && b->children.empty()) return false;
            return true;
        }
    };

    struct Dispatcher : btCollisionDispatcher {
        using btCollisionDispatcher::btCollisionDispatcher;
        bool needsCollision(const btCollisionObject* o0, const btCollisionObject* o1) override {
            const Owner* a = OwnerOf(o0);
            const Owner* b = OwnerOf(o1);
            if (!a || !b || (!a->rb && !b->rb)) return false;
            if (a->trigger || b->trigger) return true;
            return (a->rb && !a->kinematic) || (b->rb && !b->kinematic);
        }
    };

    btDefaultCollisionConfiguration config;
    Dispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    PairFilter pairFilter;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    std::map<uint64_t, Standalone> standalones;  // by collider creation order
    std::map<uint64_t, Body> bodies;             // by rigid body creation order
    std::set<std::pair<uint64_t, uint64_t>> touching;

    Dynamics() {
        world.getPairCache()->setOverlapFilterCallback(&pairFilter);
        world.setGravity(btVector3(0, 0, 0));  // each body gets its own (useGravity)
    }

    ~Dynamics() {
        for (auto& [order, s] : standalones) world.removeCollisionObject(s.object.get());
        for (auto& [order, b] : bodies) world.removeRigidBody(b.body.get());
    }
};

// ------------------------------------------------------------------ the scene

PhysicsScene::PhysicsScene() = default;

PhysicsScene::~PhysicsScene() {
    dynamics_.reset();
    for (Collider* c : colliders_) c->body_ = -1;
}

PhysicsScene& PhysicsScene::Get() {
    EnsureHooks();
    Instance& g = Global();
    if (!g.scene) g.scene = std::make_unique<PhysicsScene>();
    Engine* engine = Engine::Current();
    if (engine && g.engine != engine) {
        g.engine = engine;
        engine->AddSystem(FramePhase::FixedStepEnd, 0, [] {
            if (!Config().autoSimulation) return;
            if (PhysicsScene* scene = Find()) scene->Simulate(Time::fixedDeltaTime());
        });
    }
    return *g.scene;
}

PhysicsScene* PhysicsScene::Find() { return Global().scene.get(); }

uint64_t PhysicsScene::NextOrder() {
    static uint64_t next = 0;
    return ++next;
}

void PhysicsScene::Register(Collider* c) {
    if (c->body_ >= 0) return;
    c->syncedValid_ = false;
    c->body_ = world_.Add(c->order_, c->gameObject()->layer(), c->isTrigger(), c->WorldShape());
    const auto at = std::lower_bound(colliders_.begin(), colliders_.end(), c,
                                     [](const Collider* a, const Collider* b) { return a->order_ < b->order_; });
    colliders_.insert(at, c);
    if (byBody_.size() <= static_cast<size_t>(c->body_)) byBody_.resize(static_cast<size_t>(c->body_) + 1, nullptr);
    byBody_[static_cast<size_t>(c->body_)] = c;
    MarkBodiesDirty();
}

void PhysicsScene::Unregister(Collider* c) {
    if (c->body_ < 0) return;
    world_.Remove(c->body_);
    byBody_[static_cast<size_t>(c->body_)] = nullptr;
    c->body_ = -1;
    colliders_.erase(std::remove(colliders_.begin(), colliders_.end(), c), colliders_.end());
    MarkBodiesDirty();
}

void PhysicsScene::Register(Rigidbody* rb) {
    const auto at = std::lower_bound(bodies_.begin(), bodies_.end(), rb,
                                     [](const Rigidbody* a, const Rigidbody* b) { return a->order_ < b->order_; });
    if (at != bodies_.end() && *at == rb) return;
    bodies_.insert(at, rb);
    MarkBodiesDirty();
}

void PhysicsScene::Unregister(Rigidbody* rb) {
    bodies_.erase(std::remove(bodies_.begin(), bodies_.end(), rb), bodies_.end());
    MarkBodiesDirty();
}

Collider* PhysicsScene::ColliderOf(int32_t body) const {
    if (body < 0 || static_cast<size_t>(body) >= byBody_.size()) return nullptr;
    return byBody_[static_cast<size_t>(body)];
}

void PhysicsScene::SyncTransforms() {
    for (Collider* c : colliders_) {
        const Transform* t = c->transform();
        Collider::PoseKey key{t->position(), t->rotation(), t->lossyScale(), c->gameObject()->layer()};
        const Collider::PoseKey& last = c->syncedPose_;
        if (c->syncedValid_ && key.layer == last.layer && key.position.ExactlyEquals(last.position) &&
            key.rotation.ExactlyEquals(last.rotation) && key.scale.ExactlyEquals(last.scale)) {
            continue;
        }
        world_.Refresh(c->body_, key.layer, c->isTrigger(), c->ShapeAt(key.position, key.rotation, key.scale));
        c->syncedPose_ = key;
        c->syncedValid_ = true;
    }
}

void PhysicsScene::Simulate(float step) {
    if (!(step > 0)) return;
    SyncTransforms();
    if (!dynamics_) {
        if (bodies_.empty()) return;  // nothing moves; keep the Bullet world unbuilt
        dynamics_ = std::make_unique<Dynamics>();
    }
    Dynamics& dyn = *dynamics_;
    const Vector3 gravity = Config().gravity;

    // Bodies: (re)build when their colliders or settings changed, then load
    // their state.
    for (auto& [order, b] : dyn.bodies) b.seen = false;
    for (Rigidbody* rb : bodies_) {
        Dynamics::Body& b = dyn.bodies[rb->order_];
        b.seen = true;
        const btTransform pose = PoseOf(rb->transform());
        const Vector3 scale = rb->transform()->lossyScale();
        if (!b.body || b.generation != shapeGeneration_ || rb->shapeDirty_ || !scale.ExactlyEquals(b.builtScale)) {
            b.builtScale = scale;
            if (b.body) dyn.world.removeRigidBody(b.body.get());
            b.owner = {};
            b.owner.rb = rb;
            b.owner.kinematic = rb->isKinematic();
            b.kinematic = rb->isKinematic();
            b.childShapes.clear();
            auto compound = std::make_unique<btCompoundShape>();
            const btTransform inverse = pose.inverse();
            for (Collider* c : colliders_) {
                if (c->isTrigger() || c->attachedRigidbody() != rb) continue;
                const phys::Shape& shape = world_.shape(c->body_);
                if (std::holds_alternative<phys::MeshInstance>(shape)) {
                    Debug::LogWarning("Rigidbody: mesh collider '" + c->gameObject()->name() +
                                      "' cannot move with a body; left out of its shape");
                    continue;
                }
                btTransform childPose;
                auto child = BulletShape(shape, childPose);
                if (!child) continue;
                compound->addChildShape(inverse * childPose, child.get());
                b.owner.children.push_back(c);
                b.childShapes.push_back(std::move(child));
            }
            btVector3 inertia(0, 0, 0);
            const btScalar mass = b.kinematic ? 0 : rb->mass();
            if (b.childShapes.empty()) {
                // No collider: the body still falls and moves, touching nothing.
                auto point = std::make_unique<btSphereShape>(btScalar(0.01));
                if (mass > 0) point->calculateLocalInertia(mass, inertia);
                b.shape = std::move(point);
            } else {
                if (mass > 0) {
                    if (b.childShapes.size() == 1) {
                        b.childShapes[0]->calculateLocalInertia(mass, inertia);
                    } else {
                        compound->calculateLocalInertia(mass, inertia);
                    }
                }
                b.shape = std::move(compound);
            }
            b.motion = std::make_unique<btDefaultMotionState>(pose);
            btRigidBody::btRigidBodyConstructionInfo info(mass, b.motion.get(), b.shape.get(), inertia);
            info.m_friction = 0.6f;
            b.body = std::make_unique<btRigidBody>(info);
            b.body->setUserPointer(&b.owner);
            b.body->setActivationState(DISABLE_DEACTIVATION);
            if (b.kinematic) b.body->setCollisionFlags(b.body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
            b.body->setFlags(b.body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
            dyn.world.addRigidBody(b.body.get(), btBroadphaseProxy::AllFilter, btBroadphaseProxy::AllFilter);
            b.generation = shapeGeneration_;
            rb->shapeDirty_ = false;
            b.writtenPosition = rb->transform()->position();
            b.writtenRotation = rb->transform()->rotation();
        }
        btRigidBody& body = *b.body;
        if (b.kinematic) {
            b.motion->setWorldTransform(pose);
        } else {
            const Transform* t = rb->transform();
            if (!t->position().ExactlyEquals(b.writtenPosition) || !t->rotation().ExactlyEquals(b.writtenRotation)) {
                body.setWorldTransform(pose);
                body.setInterpolationWorldTransform(pose);
                b.motion->setWorldTransform(pose);
            }
            body.setLinearVelocity(B(rb->velocity_));
            body.setAngularVelocity(B(rb->angularVelocity_));
            body.setGravity(rb->useGravity() ? B(gravity) : btVector3(0, 0, 0));
            // Drag as a loss of drag * dt per step, expressed in Bullet's damping.
            auto damping = [step](float drag) {
                const double keep = std::max(0.0, 1.0 - static_cast<double>(drag) * step);
                return static_cast<btScalar>(std::clamp(1.0 - std::pow(keep, 1.0 / step), 0.0, 1.0));
            };
            body.setDamping(damping(rb->drag()), damping(rb->angularDrag()));
            body.clearForces();
            body.applyCentralForce(B(rb->pendingForce_));
        }
    }
    for (auto it = dyn.bodies.begin(); it != dyn.bodies.end();) {
        if (!it->second.seen) {
            if (it->second.body) dyn.world.removeRigidBody(it->second.body.get());
            it = dyn.bodies.erase(it);
        } else {
            ++it;
        }
    }

    // Colliders without a body, and triggers riding on one.
    for (auto& [order, s] : dyn.standalones) s.seen = false;
    for (Collider* c : colliders_) {
        Rigidbody* rb = c->attachedRigidbody();
        if (rb && !c->isTrigger()) continue;
        Dynamics::Standalone& s = dyn.standalones[c->order_];
        s.seen = true;
        const phys::Shape& shape = world_.shape(c->body_);
        const bool changed = !s.object || !phys::SameShape(s.last, shape) || s.owner.rb != rb ||
                             s.owner.trigger != c->isTrigger();
        if (!changed) continue;
        if (s.object) dyn.world.removeCollisionObject(s.object.get());
        btTransform pose;
        s.shape = BulletShape(shape, pose);
        s.last = shape;
        s.owner = {};
        s.owner.rb = rb;
        s.owner.collider = c;
        s.owner.trigger = c->isTrigger();
        s.owner.kinematic = true;
        if (!s.shape) {
            s.object.reset();
            continue;
        }
        s.object = std::make_unique<btCollisionObject>();
        s.object->setCollisionShape(s.shape.get());
        s.object->setWorldTransform(pose);
        s.object->setUserPointer(&s.owner);
        s.object->setFriction(0.6f);
        int flags = btCollisionObject::CF_STATIC_OBJECT;
        if (c->isTrigger()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        s.object->setCollisionFlags(flags);
        dyn.world.addCollisionObject(s.object.get(), btBroadphaseProxy::AllFilter, btBroadphaseProxy::AllFilter);
    }
    for (auto it = dyn.standalones.begin(); it != dyn.standalones.end();) {
        if (!it->second.seen) {
            if (it->second.object) dyn.world.removeCollisionObject(it->second.object.get());
            it = dyn.standalones.erase(it);
        } else {
            ++it;
        }
    }

    dyn.world.stepSimulation(step, 0, step);

    // Poses and velocities back to the components.
    for (Rigidbody* rb : bodies_) {
        Dynamics::Body& b = dyn.bodies[rb->order_];
        rb->pendingForce_ = Vector3::zero();
        if (b.kinematic) continue;
        const btTransform& t = b.body->getWorldTransform();
        const btQuaternion q = t.getRotation();
        rb->transform()->SetPositionAndRotation(V(t.getOrigin()), Quaternion(q.x(), q.y(), q.z(), q.w()));
        b.writtenPosition = rb->transform()->position();
        b.writtenRotation = rb->transform()->rotation();
        rb->velocity_ = V(b.body->getLinearVelocity());
        rb->angularVelocity_ = V(b.body->getAngularVelocity());
    }

    // New contacts, in a stable order, delivered after the step.
    struct Event {
        Ref<Collider> a, b;
        Vector3 point, normalOnB;  // normal points from b toward a
        bool trigger;
    };
    std::map<std::pair<uint64_t, uint64_t>, Event> now;
    const int manifolds = dyn.dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* m = dyn.dispatcher.getManifoldByIndexInternal(i);
        const btManifoldPoint* contact = nullptr;
        for (int k = 0; k < m->getNumContacts(); ++k) {
            if (m->getContactPoint(k).getDistance() <= 0) {
                contact = &m->getContactPoint(k);
                break;
            }
        }
        if (!contact) continue;
        const auto* oa = Dynamics::OwnerOf(m->getBody0());
        const auto* ob = Dynamics::OwnerOf(m->getBody1());
        if (!oa || !ob) continue;
        auto pick = [](const Dynamics::Owner* o, int index) -> Collider* {
            if (o->collider) return o->collider;
            if (o->children.empty()) return nullptr;
            if (index >= 0 && static_cast<size_t>(index) < o->children.size()) return o->children[static_cast<size_t>(index)];
            return o->children.front();
        };
        Collider* ca = pick(oa, contact->m_index0);
        Collider* cb = pick(ob, contact->m_index1);
        if (!ca || !cb) continue;
        Event e{ca, cb, V((contact->getPositionWorldOnA() + contact->getPositionWorldOnB()) * btScalar(0.5)),
                V(contact->m_normalWorldOnB), oa->trigger || ob->trigger};
        std::pair<uint64_t, uint64_t> key{ca->order_, cb->order_};
        if (key.first > key.second) {
            std::swap(key.first, key.second);
            std::swap(e.a, e.b);
            e.normalOnB = -e.normalOnB;
        }
        now.emplace(key, std::move(e));
    }
    std::set<std::pair<uint64_t, uint64_t>> touching;
    std::vector<Event> entered;
    for (auto& [key, e] : now) {
        touching.insert(key);
        if (!dyn.touching.count(key)) entered.push_back(e);
    }
    dyn.touching = std::move(touching);

    for (const Event& e : entered) {
        Collider* a = e.a.get();
        Collider* b = e.b.get();
        if (!a || !b) continue;
        if (e.trigger) {
            a->gameObject()->SendMessage("OnTriggerEnter", static_cast<Object*>(b), SendMessageOptions::DontRequireReceiver);
            if ((b = e.b.get()) && (a = e.a.get())) {
                b->gameObject()->SendMessage("OnTriggerEnter", static_cast<Object*>(a),
                                             SendMessageOptions::DontRequireReceiver);
            }
            continue;
        }
        auto deliver = [](Collider* self, Collider* other, Vector3 point, Vector3 normal) {
            Collision c;
            c.collider = other;
            c.rigidbody = other->attachedRigidbody();
            Rigidbody* mine = self->attachedRigidbody();
            c.relativeVelocity = (mine ? mine->velocity() : Vector3::zero()) -
                                 (c.rigidbody ? c.rigidbody->velocity() : Vector3::zero());
            c.contacts.push_back({point, normal, self, other});
            GameObject* go = self->gameObject();
            go->SendMessage("OnCollisionEnter", static_cast<Object*>(&c), SendMessageOptions::DontRequireReceiver);
            if (mine && mine->gameObject() != go && !mine->IsDestroyed()) {
                mine->gameObject()->SendMessage("OnCollisionEnter", static_cast<Object*>(&c),
                                                SendMessageOptions::DontRequireReceiver);
            }
        };
        deliver(a, b, e.point, e.normalOnB);
        if ((a = e.a.get()) && (b = e.b.get())) deliver(b, a, e.point, -e.normalOnB);
    }
}

// ------------------------------------------------------------- hit accessors

Transform* RaycastHit::transform() const { return collider ? collider->transform() : nullptr; }
Rigidbody* RaycastHit::rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }
GameObject* Collision::gameObject() const { return collider ? collider->gameObject() : nullptr; }
Transform* Collision::transform() const { return collider ? collider->transform() : nullptr; }

// ------------------------------------------------------------------- Physics

Vector3 Physics::gravity() { return Config().gravity; }
void Physics::SetGravity(Vector3 value) {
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

void Physics::Simulate(float step) { PhysicsScene::Get().Simulate(step); }
void Physics::SyncTransforms() { PhysicsScene::Get().SyncTransforms(); }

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
    thread_local std::vector<phys::QueryHit> found;
    const Vector3 dir = SweepAll(origin, radius, direction, maxDistance, layerMask, triggers, found);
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
