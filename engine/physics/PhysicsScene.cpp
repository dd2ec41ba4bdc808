/*
 * Keeps a query world of collider shapes and, once a rigid body exists, a Bullet world that moves
 * the bodies. Registration keeps colliders and bodies in creation order and flags the bodies whose
 * compounds must be rebuilt. Simulate syncs shapes from the Transforms, loads bodies and
 * standalone objects into Bullet, takes one step, stores poses and velocities back, and then sends
 * enter messages. That order matters: loading reads the shapes SyncTransforms refreshed, and
 * StoreBodies relies on the list LoadBodies lined up. An Owner behind each Bullet object's user
 * pointer leads contacts back to colliders.
 */
#include "engine/physics/PhysicsScene.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/Debug.h"
#include "engine/EngineInternal.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {

using geom::DVec3;

btVector3 B(const DVec3& v) {
    return {static_cast<btScalar>(v.x), static_cast<btScalar>(v.y), static_cast<btScalar>(v.z)};
}
btVector3 B(Vector3 v) { return {v.x, v.y, v.z}; }
Vector3 V(const btVector3& v) { return {v.x(), v.y(), v.z()}; }

// btMatrix3x3 takes its values row by row while the basis holds axes, so each axis goes down a
// column. Passing the axes as rows would give the inverse rotation.
btMatrix3x3 ToBasis(const geom::Basis& b) {
    const auto& a = b.axis;
    return btMatrix3x3(static_cast<btScalar>(a[0].x), static_cast<btScalar>(a[1].x), static_cast<btScalar>(a[2].x),
                       static_cast<btScalar>(a[0].y), static_cast<btScalar>(a[1].y), static_cast<btScalar>(a[2].y),
                       static_cast<btScalar>(a[0].z), static_cast<btScalar>(a[1].z), static_cast<btScalar>(a[2].z));
}

// Orthonormal basis whose y axis is `up` (unit).
geom::Basis BasisWithUp(const DVec3& up) {
    geom::Basis b;
    // The helper vector must not be nearly parallel to up, or the cross product would shrink
    // toward zero. For up (0,1,0) ref is (1,0,0), the z axis comes out as (0,0,1) and the x axis
    // as (1,0,0): the identity.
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
        // A Bullet box counts its margin as part of its half extents, so the margin must stay
        // below the thinnest one. Halves of 0.5 give a margin of 0.04; a panel with a half
        // thickness of 0.05 gets 0.025.
        const double smallest = std::min({b->half.x, b->half.y, b->half.z});
        box->setMargin(static_cast<btScalar>(std::min(0.04, smallest * 0.5)));
        return box;
    }
    if (const auto* c = std::get_if<geom::Capsule>(&shape)) {
        // Bullet's capsule lies along its own y and takes the distance between the cap centres as
        // its height, without the radius. Ends 1 apart with radius 0.25 give height 1 and a total
        // length of 1.5. Ends that coincide have no axis and keep the identity rotation.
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
    // The wrapper applies the scale over the mesh's own triangle shape and keeps a plain pointer
    // to it, so that shape must outlive the wrapper.
    return std::make_unique<btScaledBvhTriangleMeshShape>(m.mesh->bulletShape(), B(m.scale));
}

// Scale is left out, as a Bullet pose is a rotation and an origin; it goes into the shapes
// instead.
btTransform PoseOf(const Transform* t) {
    const Vector3 p = t->position();
    const Quaternion q = t->rotation().normalized();
    return btTransform(btQuaternion(q.x, q.y, q.z, q.w), B(p));
}

// What a Bullet object stands for.
struct Owner {
    Rigidbody* rb = nullptr;            // null for a static collider
    Collider* collider = nullptr;       // null for a body's compound
    std::vector<Collider*> children;    // colliders of a body's compound, by child index
    float sleepThreshold = Rigidbody::kDefaultSleepThreshold;
    bool kinematic = false;
    bool trigger = false;

    // The collider of a contact: this object's own, or the compound's child
    // Bullet names by index.
    Collider* Part(int index) const {
        // A standalone object is one collider whatever the index says; for a mesh the index names
        // a triangle. In a compound of 3, index 1 gives children[1], while -1 or 3 falls back to
        // the first.
        if (collider) return collider;
        if (children.empty()) return nullptr;
        if (index >= 0 && static_cast<size_t>(index) < children.size()) return children[static_cast<size_t>(index)];
        return children.front();
    }
};

// BuildBody and LoadStandalones set the user pointer to an Owner, which makes this cast valid. The
// Owner must keep its address for as long as the object is in the world.
const Owner* OwnerOf(const btCollisionObject* o) { return static_cast<const Owner*>(o->getUserPointer()); }

// A missing owner, collider or material ends as null, which the Combined functions replace with
// the default surface.
const PhysicMaterial* MaterialOf(const btCollisionObjectWrapper* w, int index) {
    const Owner* o = OwnerOf(w->getCollisionObject());
    const Collider* c = o ? o->Part(index) : nullptr;
    return c ? c->sharedMaterial().get() : nullptr;
}

// Each contact point takes the surfaces of the two colliders it joins, as
// Bullet finds or refreshes it. Bullet has one friction coefficient; the
// dynamic one governs a sliding contact.
bool CombineMaterials(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                      const btCollisionObjectWrapper* w1, int, int index1) {
    const PhysicMaterial* a = MaterialOf(w0, index0);
    const PhysicMaterial* b = MaterialOf(w1, index1);
    cp.m_combinedFriction = PhysicMaterial::CombinedDynamicFriction(a, b);
    cp.m_combinedRestitution = PhysicMaterial::CombinedBounciness(a, b);
    return true;
}

// Bullet calls the contact callback just for pairs in which at least one object carries this flag.
// Without it, contacts would keep the friction and restitution of the Bullet objects themselves.
constexpr int kMaterialFlag = btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;

}  // namespace

// ------------------------------------------------------------ rigid-body world

struct PhysicsScene::Body {
    Owner owner;
    bool dirty = false;  // a collider of it changed
    bool kinematic = false;
    // Owned here, since the compound keeps plain pointers to its children.
    std::vector<std::unique_ptr<btCollisionShape>> childShapes;
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btDefaultMotionState> motion;
    std::unique_ptr<btRigidBody> body;
    // The pose the Transform had after the last load or store. A difference from it is how
    // LoadBodies notices a move made by other code.
    Vector3 writtenPosition;
    Quaternion writtenRotation;
    Vector3 builtScale;  // the body's lossy scale when its shape was built
    // Bullet's damping for the drags last loaded, and the step it was made for.
    float dampedDrag = -1, dampedAngularDrag = -1, dampedStep = -1;
    btScalar linearDamping = 0, angularDamping = 0;
    float stillFor = 0;  // kinematic: seconds since its Transform last moved
    // The Dynamics step that last saw this body; an older number marks it as gone.
    uint64_t seenInStep = 0;
};

struct PhysicsScene::Dynamics {
    struct Standalone {  // a static collider, or a trigger riding on a body
        Owner owner;
        // The shape, pose included, that the object was built from; while it stays the same the
        // object is reused.
        phys::Shape last;
        std::unique_ptr<btCollisionShape> shape;
        std::unique_ptr<btCollisionObject> object;
        uint64_t seenInStep = 0;
    };

    struct PairFilter : btOverlapFilterCallback {
        // Decides which pairs can meet at all, in place of Bullet's group and mask test. Dropped
        // are pairs with no body on either side, a body with its own triggers, and bodies without
        // colliders, whose small placeholder sphere must touch nothing. A static trigger and a
        // static collider thus cause no event.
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
        // Second filter, asked during a step for pairs whose bounds overlap. A pair with a trigger
        // is tested if either side has a body, even a kinematic one. Without a trigger one side
        // must be a dynamic body, so a kinematic body against a wall yields no contact and no
        // message.
        bool needsCollision(const btCollisionObject* o0, const btCollisionObject* o1) override {
            // Nothing changes between two objects at rest (asleep or static):
            // their contacts are kept as they were.
            if (!o0->isActive() && !o1->isActive()) return false;
            const Owner* a = OwnerOf(o0);
            const Owner* b = OwnerOf(o1);
            if (!a || !b || (!a->rb && !b->rb)) return false;
            if (a->trigger || b->trigger) return true;
            return (a->rb && !a->kinematic) || (b->rb && !b->kinematic);
        }
    };

    // Bullet's own sleep test compares speeds with fixed thresholds; ours
    // compares each body's kinetic energy per unit of mass with its
    // sleepThreshold. The rest (islands that sleep together, velocities
    // cleared on sleeping) is Bullet's.
    struct World : btDiscreteDynamicsWorld {
        using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

        static bool Resting(const btRigidBody& body) {
            const Owner* o = OwnerOf(&body);
            const btScalar threshold = o ? o->sleepThreshold : Rigidbody::kDefaultSleepThreshold;
            // Turned into the body's own axes, where its inertia is diagonal.
            const btVector3 w = body.getWorldTransform().getBasis().transpose() * body.getAngularVelocity();
            const btVector3 inverseInertia = body.getInvInertiaDiagLocal();
            btScalar spin = 0;
            for (int i = 0; i < 3; ++i) {
                // Dividing by the inverse inertia gives I * w * w. An axis with zero inverse
                // inertia is skipped, which also avoids a division by zero.
                if (inverseInertia[i] > 0) spin += w[i] * w[i] / inverseInertia[i];
            }
            // Mass 2, speed 0.1, inertia 0.2 and 0.5 rad/s about that axis: spin is 0.2 * 0.25 =
            // 0.05, times 0.5 gives 0.025, so the energy is 0.5 * (0.01 + 0.025) = 0.0175. The
            // test is strict, so with a threshold of 0 even a still body does not count as
            // resting.
            const btScalar energy = btScalar(0.5) * (body.getLinearVelocity().length2() + spin * body.getInvMass());
            return energy < threshold;
        }

        // Bullet predicts every body's motion; an asleep one does not move.
        void predictUnconstraintMotion(btScalar timeStep) override {
            for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
                btRigidBody* body = m_nonStaticRigidBodies[i];
                if (body->isStaticOrKinematicObject() || !body->isActive()) continue;
                body->applyDamping(timeStep);
                body->predictIntegratedTransform(timeStep, body->getInterpolationWorldTransform());
            }
        }

        // Resting time adds up until it passes kSleepDelay; the body is then marked
        // WANTS_DEACTIVATION, and Bullet's island pass puts it to sleep once its whole island is
        // ready. A single step above the threshold starts the count again from 0.
        void updateActivationState(btScalar timeStep) override {
            for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
                btRigidBody* body = m_nonStaticRigidBodies[i];
                if (body == nullptr) continue;
                int state = body->getActivationState();
                if (state == DISABLE_DEACTIVATION || state == DISABLE_SIMULATION) continue;
                if (state != ISLAND_SLEEPING) {
                    if (Resting(*body)) {
                        body->setDeactivationTime(body->getDeactivationTime() + timeStep);
                    } else {
                        body->setDeactivationTime(0);
                        body->setActivationState(ACTIVE_TAG);
                    }
                }
                // Read again, since a body that moved has just been set back to ACTIVE_TAG.
                state = body->getActivationState();
                const bool wantsSleep = state == ISLAND_SLEEPING || state == WANTS_DEACTIVATION ||
                                        body->getDeactivationTime() > Rigidbody::kSleepDelay;
                if (!wantsSleep) {
                    body->setActivationState(ACTIVE_TAG);
                } else if (body->isStaticOrKinematicObject()) {
                    body->setActivationState(ISLAND_SLEEPING);
                } else {
                    if (state == ACTIVE_TAG) body->setActivationState(WANTS_DEACTIVATION);
                    if (body->getActivationState() == ISLAND_SLEEPING) {
                        body->setLinearVelocity(btVector3(0, 0, 0));
                        body->setAngularVelocity(btVector3(0, 0, 0));
                    }
                }
            }
        }
    };

    // Declaration order matters: the world is built from the addresses of the configuration,
    // dispatcher, broadphase and solver, and must be destroyed before them.
    btDefaultCollisionConfiguration config;
    Dispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    PairFilter pairFilter;
    btSequentialImpulseConstraintSolver solver;
    World world{&dispatcher, &broadphase, &solver, &config};
    // Map nodes stay where they are, which Bullet's pointers to the Owner inside each entry depend
    // on.
    std::map<uint64_t, Standalone> standalones;  // by collider creation order
    std::map<uint64_t, Body> bodies;             // by rigid body creation order
    // Collider pairs touching after the last step, sorted; and the scratch
    // list of this step's, kept to spare allocations.
    using Pair = std::pair<uint64_t, uint64_t>;
    struct Found {
        Pair key;
        int manifold;  // index in the dispatcher's list
        int point;
        bool swapped;
    };
    std::vector<Pair> touching;
    std::vector<Found> found;
    uint64_t step = 0;  // counts Simulate calls, to tell what a step has seen
    ContactAddedCallback previousContactCallback = nullptr;

    Dynamics() {
        world.getPairCache()->setOverlapFilterCallback(&pairFilter);
        world.setGravity(btVector3(0, 0, 0));  // each body gets its own (useGravity)
        // Objects at rest keep their bounds; whatever moves one wakes it first.
        world.setForceUpdateAllAabbs(false);
        // The callback is one global for the whole process, so the earlier value is kept for the
        // destructor to put back.
        previousContactCallback = gContactAddedCallback;
        gContactAddedCallback = &CombineMaterials;
    }

    ~Dynamics() {
        // Members are destroyed in reverse order, so bodies and standalones would go before the
        // world that still lists them. Taking them out first keeps the world from touching freed
        // objects.
        for (auto& [order, s] : standalones) {
            if (s.object) world.removeCollisionObject(s.object.get());
        }
        for (auto& [order, b] : bodies) {
            if (b.body) world.removeRigidBody(b.body.get());
        }
        gContactAddedCallback = previousContactCallback;
    }

    // Wakes the bodies that share contacts with `o`, which is about to go:
    // what rested on it must fall.
    void WakeTouching(const btCollisionObject* o) {
        // Must run before the object is removed from the world, since removal discards its
        // manifolds and with them the list of neighbours.
        const int manifolds = dispatcher.getNumManifolds();
        for (int i = 0; i < manifolds; ++i) {
            const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
            const btCollisionObject* other = m->getBody0() == o ? m->getBody1() : m->getBody1() == o ? m->getBody0() : nullptr;
            if (other != nullptr && !other->isStaticObject()) other->activate(true);
        }
    }

    // Wakes the bodies whose bounds overlap a collider that just arrived.
    void WakeOverlapping(const btCollisionObject& o) {
        // Sleeping bodies have no contact with the newcomer yet, so bounds are compared instead.
        // That may wake a body that is merely near; it falls asleep again after the usual delay.
        btVector3 min, max;
        o.getCollisionShape()->getAabb(o.getWorldTransform(), min, max);
        for (auto& [order, b] : bodies) {
            if (!b.body || b.body->isActive()) continue;
            btVector3 bmin, bmax;
            b.body->getAabb(bmin, bmax);
            if (TestAabbAgainstAabb2(min, max, bmin, bmax)) b.body->activate(true);
        }
    }
};

// ------------------------------------------------------------------ the scene

PhysicsScene::PhysicsScene() = default;

PhysicsScene::~PhysicsScene() {
    dynamics_.reset();
    // A collider may outlive the scene: -1 makes a later Unregister return at once and lets the
    // collider register with a new scene.
    for (Collider* c : colliders_) c->body_ = -1;
}

uint64_t PhysicsScene::NextOrder() {
    // Counts from 1, which leaves 0 free to mean "no body" in MarkBuiltBodyDirty.
    static uint64_t next = 0;
    return ++next;
}

void PhysicsScene::Register(Collider* c) {
    if (c->body_ >= 0) return;
    c->syncedValid_ = false;
    // Without this, SyncTransforms could find the counter unchanged, return early and never record
    // a pose for the new collider.
    ++detail::PoseChanges();
    c->body_ = world_.Add(c->order_, c->gameObject()->layer(), c->isTrigger(), c->WorldShape());
    // Kept sorted by order_, so the child order of a compound does not depend on when its
    // colliders were registered.
    const auto at = std::lower_bound(colliders_.begin(), colliders_.end(), c,
                                     [](const Collider* a, const Collider* b) { return a->order_ < b->order_; });
    colliders_.insert(at, c);
    // Indexed by query-world id: an id of 7 in a table of 5 grows it to 8, with null in the gaps.
    if (byBody_.size() <= static_cast<size_t>(c->body_)) byBody_.resize(static_cast<size_t>(c->body_) + 1, nullptr);
    byBody_[static_cast<size_t>(c->body_)] = c;
    ColliderChanged(c);
}

void PhysicsScene::Unregister(Collider* c) {
    if (c->body_ < 0) return;
    world_.Remove(c->body_);
    byBody_[static_cast<size_t>(c->body_)] = nullptr;
    c->body_ = -1;
    colliders_.erase(std::remove(colliders_.begin(), colliders_.end(), c), colliders_.end());
    ColliderChanged(c);
}

void PhysicsScene::ColliderChanged(Collider* c) {
    // A destroyed collider's hierarchy may be gone; the body it was built
    // into is known by order.
    if (!c->IsDestroyed() && c->gameObject() != nullptr) {
        // Two bodies may be affected: the one the collider is attached to now, marked here, and
        // the one whose compound it was last built into, marked below. After a move from one body
        // to another both need a rebuild.
        if (Rigidbody* rb = c->attachedRigidbody()) rb->shapeDirty_ = true;
    }
    MarkBuiltBodyDirty(c->builtBodyOrder_);
}

void PhysicsScene::MarkBuiltBodyDirty(uint64_t bodyOrder) {
    if (!dynamics_ || bodyOrder == 0) return;
    const auto it = dynamics_->bodies.find(bodyOrder);
    if (it != dynamics_->bodies.end()) it->second.dirty = true;
}

void PhysicsScene::MarkBodyAboveDirty(const Rigidbody* rb) {
    if (rb->IsDestroyed() || rb->gameObject() == nullptr) return;
    // A body placed under another takes over the colliders beneath it and hands them back on
    // leaving, so the nearest body above must be rebuilt. The search starts at the parent so as
    // not to stop at rb itself.
    if (Transform* parent = rb->transform()->parent()) {
        if (Rigidbody* above = parent->GetComponentInParent<Rigidbody>()) above->shapeDirty_ = true;
    }
}

void PhysicsScene::Register(Rigidbody* rb) {
    const auto at = std::lower_bound(bodies_.begin(), bodies_.end(), rb,
                                     [](const Rigidbody* a, const Rigidbody* b) { return a->order_ < b->order_; });
    if (at != bodies_.end() && *at == rb) return;
    bodies_.insert(at, rb);
    bodyOf_.emplace(rb->gameObject(), rb);
    rb->shapeDirty_ = true;
    MarkBodyAboveDirty(rb);
}

void PhysicsScene::Unregister(Rigidbody* rb) {
    const auto at = std::find(bodies_.begin(), bodies_.end(), rb);
    if (at == bodies_.end()) return;
    bodies_.erase(at);
    // Found by value, not by key, so rb's game object need not be reachable any more.
    for (auto it = bodyOf_.begin(); it != bodyOf_.end(); ++it) {
        if (it->second == rb) {
            bodyOf_.erase(it);
            break;
        }
    }
    MarkBodyAboveDirty(rb);
}

Rigidbody* PhysicsScene::AttachedBody(const Collider* c) const {
    // The nearest registered body up the hierarchy: what attachedRigidbody
    // finds, without a type test on every component on the way.
    if (bodyOf_.empty()) return nullptr;
    for (const Transform* t = c->transform(); t != nullptr; t = t->parent()) {
        const auto it = bodyOf_.find(t->gameObject());
        if (it != bodyOf_.end()) return it->second;
    }
    return nullptr;
}

Collider* PhysicsScene::ColliderOf(int32_t body) const {
    if (body < 0 || static_cast<size_t>(body) >= byBody_.size()) return nullptr;
    return byBody_[static_cast<size_t>(body)];
}

void PhysicsScene::SyncTransforms() {
    // Nothing has moved, turned, changed layer or shape since the last pass:
    // every pose below would compare equal. The ball's sweeps ask several
    // times a step.
    const uint64_t changes = detail::PoseChanges();
    // syncedAt_ is empty before the first pass, so that one runs in full whatever the counter
    // says.
    if (syncedAt_ && *syncedAt_ == changes) return;
    for (Collider* c : colliders_) {
        const Transform* t = c->transform();
        Collider::PoseKey key{t->position(), t->rotation(), t->lossyScale(), c->gameObject()->layer()};
        const Collider::PoseKey& last = c->syncedPose_;
        // One change anywhere brings every collider here, and this test drops those that stayed
        // put. It is exact because a tolerance would let slow drift go unnoticed.
        if (c->syncedValid_ && key.layer == last.layer && key.position.ExactlyEquals(last.position) &&
            key.rotation.ExactlyEquals(last.rotation) && key.scale.ExactlyEquals(last.scale)) {
            continue;
        }
        world_.Refresh(c->body_, key.layer, c->isTrigger(), c->ShapeAt(key.position, key.rotation, key.scale));
        c->syncedPose_ = key;
        c->syncedValid_ = true;
    }
    syncedAt_ = changes;
}

void PhysicsScene::Simulate(float step) {
    // Written as a negation so that NaN is refused along with zero and negative steps.
    if (!(step > 0)) return;
    SyncTransforms();
    if (!dynamics_) {
        if (bodies_.empty()) return;  // nothing moves; keep the Bullet world unbuilt
        dynamics_ = std::make_unique<Dynamics>();
    }
    Dynamics& dyn = *dynamics_;
    ++dyn.step;
    LoadBodies(dyn, step);
    LoadStandalones(dyn);
    // With 0 as the substep limit Bullet advances once by exactly step, without gathering leftover
    // time of its own.
    dyn.world.stepSimulation(step, 0, step);
    StoreBodies(dyn);
    DeliverContacts(dyn);
}

// Builds (or rebuilds) a body's compound from the colliders it holds now.
void PhysicsScene::BuildBody(Dynamics& dyn, Rigidbody* rb, Body& b) {
    const btTransform pose = PoseOf(rb->transform());
    b.builtScale = rb->transform()->lossyScale();
    if (b.body) {
        // Done while the old body still has its contacts; what rests on it may lose its support
        // with the new shape.
        dyn.WakeTouching(b.body.get());
        dyn.world.removeRigidBody(b.body.get());
    }
    b.owner = {};
    b.owner.rb = rb;
    b.owner.kinematic = rb->isKinematic();
    b.kinematic = rb->isKinematic();
    b.childShapes.clear();
    auto compound = std::make_unique<btCompoundShape>();
    const btTransform inverse = pose.inverse();
    for (Collider* c : colliders_) {
        // Triggers become standalone objects instead. Colliders under a nested body belong to that
        // body, the nearest one above them.
        if (c->isTrigger() || AttachedBody(c) != rb) continue;
        const phys::Shape& shape = world_.shape(c->body_);
        if (std::holds_alternative<phys::MeshInstance>(shape)) {
            Debug::LogWarning("Rigidbody: mesh collider '" + c->gameObject()->name() +
                              "' cannot move with a body; left out of its shape");
            continue;
        }
        btTransform childPose;
        auto child = BulletShape(shape, childPose);
        if (!child) continue;
        // Both poses are in world space, and the inverse brings the child into the body's space.
        // With an unrotated body at (5,0,0) and a collider at (5,1,0) the child sits at (0,1,0).
        compound->addChildShape(inverse * childPose, child.get());
        // children must grow in step with the compound's child list, since Owner::Part uses
        // Bullet's child index to look up the collider. A skipped collider therefore has to be
        // missing from both.
        b.owner.children.push_back(c);
        b.childShapes.push_back(std::move(child));
        c->builtBodyOrder_ = rb->order_;
    }
    btVector3 inertia(0, 0, 0);
    // Mass 0 tells Bullet that forces and contacts do not move the body.
    const btScalar mass = b.kinematic ? 0 : rb->mass();
    if (b.childShapes.empty()) {
        // No collider: the body still falls and moves, touching nothing.
        auto point = std::make_unique<btSphereShape>(btScalar(0.01));
        if (mass > 0) point->calculateLocalInertia(mass, inertia);
        b.shape = std::move(point);
    } else {
        if (mass > 0) {
            // A single child uses its own formula, while the compound's takes the box around all
            // children. A sphere of mass 1 and radius 0.5 gets 0.1 this way, against about 0.167
            // for its box.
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
    b.body = std::make_unique<btRigidBody>(info);
    // Set before addRigidBody, because adding the body can already call PairFilter, which reads
    // this owner and its children.
    b.body->setUserPointer(&b.owner);
    int flags = b.body->getCollisionFlags() | kMaterialFlag;
    if (b.kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    b.body->setCollisionFlags(flags);
    // Also needed before adding: LoadBodies gives each body its own gravity, and the world must
    // not overwrite it.
    b.body->setFlags(b.body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    dyn.world.addRigidBody(b.body.get(), btBroadphaseProxy::AllFilter, btBroadphaseProxy::AllFilter);
    // Bullet puts a new kinematic body to sleep; it starts awake like any other.
    b.body->forceActivationState(ACTIVE_TAG);
    b.body->setDeactivationTime(0);
    b.dirty = false;
    // Matches no real step, so LoadBodies works out the damping anew.
    b.dampedStep = -1;
    b.stillFor = 0;
    rb->shapeDirty_ = false;
    rb->sleeping_ = false;
    // Recorded now, so that LoadBodies does not take the fresh body for one that was moved.
    b.writtenPosition = rb->transform()->position();
    b.writtenRotation = rb->transform()->rotation();
}

void PhysicsScene::LoadBodies(Dynamics& dyn, float step) {
    const Vector3 gravity = Physics::gravity();
    // Both lists are sorted by creation order: walk them side by side.
    auto at = dyn.bodies.begin();
    for (Rigidbody* rb : bodies_) {
        while (at != dyn.bodies.end() && at->first < rb->order_) ++at;
        // With entries 2 and 5 and bodies 2, 3 and 5, entry 3 is inserted before 5 and the walk
        // goes on from there. Entries without a body are passed over and removed at the end.
        if (at == dyn.bodies.end() || at->first != rb->order_) at = dyn.bodies.emplace_hint(at, rb->order_, Body{});
        Body& b = (at++)->second;
        b.seenInStep = dyn.step;
        // The scale is baked into the child shapes, so a new scale needs a rebuild; a new pose of
        // the body does not.
        if (!b.body || b.dirty || rb->shapeDirty_ || !rb->transform()->lossyScale().ExactlyEquals(b.builtScale)) {
            BuildBody(dyn, rb, b);
        }
        btRigidBody& body = *b.body;
        b.owner.sleepThreshold = rb->sleepThreshold_;
        const Transform* t = rb->transform();
        const bool moved = !t->position().ExactlyEquals(b.writtenPosition) || !t->rotation().ExactlyEquals(b.writtenRotation);
        bool wake = rb->sleepRequest_ == Rigidbody::SleepRequest::Wake;
        if (moved) {
            // Moved from outside: the body jumps there and wakes.
            const btTransform pose = PoseOf(t);
            // A kinematic body gets its pose through the motion state: Bullet reads it as the step
            // begins and derives the body's velocity from the difference. Setting the world
            // transform here would hide that motion.
            if (!b.kinematic) {
                body.setWorldTransform(pose);
                body.setInterpolationWorldTransform(pose);
            }
            b.motion->setWorldTransform(pose);
            b.writtenPosition = t->position();
            b.writtenRotation = t->rotation();
            wake = true;
        }
        if (b.kinematic) {
            // Bullet keeps kinematic bodies out of its sleep test: one sleeps
            // once it has not been moved for the sleep delay.
            if (wake) {
                b.stillFor = 0;
                // The true is needed: without it Bullet's activate ignores kinematic objects.
                body.activate(true);
            } else if ((b.stillFor += step) > Rigidbody::kSleepDelay && rb->sleepThreshold_ > 0) {
                body.setActivationState(ISLAND_SLEEPING);
            }
            continue;
        }
        // Tested before wake, so a body both moved and put to sleep ends up asleep at its new
        // pose. StoreBodies then copies the zero velocities to the component.
        if (rb->sleepRequest_ == Rigidbody::SleepRequest::Sleep) {
            body.setLinearVelocity(btVector3(0, 0, 0));
            body.setAngularVelocity(btVector3(0, 0, 0));
            body.clearForces();
            body.setActivationState(ISLAND_SLEEPING);
            continue;
        }
        if (wake) {
            body.activate(true);
        } else if (body.getActivationState() == ISLAND_SLEEPING) {
            continue;  // asleep and left alone: nothing to load
        }
        // The component holds the velocity between steps, so values set by other code, and those
        // of a body just rebuilt, enter Bullet here.
        body.setLinearVelocity(B(rb->velocity_));
        // The acceleration becomes a change of velocity whatever the inertia: 10 rad/s² over a
        // step of 0.02 adds 0.2 rad/s.
        body.setAngularVelocity(B(rb->angularVelocity_ + rb->pendingAngularAcceleration_ * step));
        body.setGravity(rb->useGravity() ? B(gravity) : btVector3(0, 0, 0));
        if (b.dampedStep != step || b.dampedDrag != rb->drag() || b.dampedAngularDrag != rb->angularDrag()) {
            // Drag as a loss of drag * dt per step, expressed in Bullet's damping.
            auto damping = [step](float drag) {
                // Bullet scales velocity by (1 - damping)^step, so the damping is solved from the
                // share to keep. Drag 1 at step 0.02 keeps 0.98; 0.98^50 is about 0.364, so
                // damping is about 0.636, and 0.364^0.02 is 0.98 again. From drag 50 up nothing is
                // kept and damping is 1.
                const double keep = std::max(0.0, 1.0 - static_cast<double>(drag) * step);
                return static_cast<btScalar>(std::clamp(1.0 - std::pow(keep, 1.0 / step), 0.0, 1.0));
            };
            b.dampedStep = step;
            b.dampedDrag = rb->drag();
            b.dampedAngularDrag = rb->angularDrag();
            b.linearDamping = damping(rb->drag());
            b.angularDamping = damping(rb->angularDrag());
        }
        body.setDamping(b.linearDamping, b.angularDamping);
        // Drops what is left of earlier forces so they do not act twice. Gravity is not lost, as
        // Bullet adds it when the step begins.
        body.clearForces();
        body.applyCentralForce(B(rb->pendingForce_));
        body.applyTorque(B(rb->pendingTorque_));
        if (rb->pendingTorqueImpulse_.sqrMagnitude() > 0) {
            body.updateInertiaTensor();  // for the pose it has now
            body.applyTorqueImpulse(B(rb->pendingTorqueImpulse_));
        }
    }
    // Each listed body has an entry by now, so equal sizes mean that none is stale. The sweep is
    // then skipped, or ends as soon as the last stale entry is erased.
    for (auto it = dyn.bodies.begin(); dyn.bodies.size() != bodies_.size() && it != dyn.bodies.end();) {
        if (it->second.seenInStep != dyn.step) {
            if (it->second.body) {
                dyn.WakeTouching(it->second.body.get());
                dyn.world.removeRigidBody(it->second.body.get());
            }
            it = dyn.bodies.erase(it);
        } else {
            ++it;
        }
    }
}

// Colliders without a body, and triggers riding on one.
void PhysicsScene::LoadStandalones(Dynamics& dyn) {
    size_t seen = 0;
    for (Collider* c : colliders_) {
        Rigidbody* rb = AttachedBody(c);
        if (rb && !c->isTrigger()) continue;
        // Creates an empty entry on first sight; its null object makes changed true below.
        Dynamics::Standalone& s = dyn.standalones[c->order_];
        s.seenInStep = dyn.step;
        ++seen;
        const phys::Shape& shape = world_.shape(c->body_);
        const bool changed = !s.object || !phys::SameShape(s.last, shape) || s.owner.rb != rb ||
                             s.owner.trigger != c->isTrigger();
        if (!changed) continue;
        if (s.object) {
            // Triggers support nothing, so just a solid collider needs to wake its neighbours.
            if (!s.owner.trigger) dyn.WakeTouching(s.object.get());
            dyn.world.removeCollisionObject(s.object.get());
        }
        btTransform pose;
        s.shape = BulletShape(shape, pose);
        s.last = shape;
        s.owner = {};
        s.owner.rb = rb;
        s.owner.collider = c;
        s.owner.trigger = c->isTrigger();
        s.owner.kinematic = true;
        if (!s.shape) {
            // The entry stays without an object, so the next step tries again.
            s.object.reset();
            continue;
        }
        s.object = std::make_unique<btCollisionObject>();
        s.object->setCollisionShape(s.shape.get());
        s.object->setWorldTransform(pose);
        s.object->setUserPointer(&s.owner);
        int flags = btCollisionObject::CF_STATIC_OBJECT | kMaterialFlag;
        // Contacts are still found, which DeliverContacts needs, but the solver does not push
        // anything apart.
        if (c->isTrigger()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        s.object->setCollisionFlags(flags);
        dyn.world.addCollisionObject(s.object.get(), btBroadphaseProxy::AllFilter, btBroadphaseProxy::AllFilter);
        // A static collider is at rest: a pair of it and a sleeping body costs
        // nothing. A trigger riding on a body moves with it.
        if (!rb) s.object->setActivationState(ISLAND_SLEEPING);
        // The new object is at rest, so the dispatcher would skip its pair with a sleeping body;
        // waking the body gets the pair tested.
        if (!s.owner.trigger) dyn.WakeOverlapping(*s.object);
    }
    for (auto it = dyn.standalones.begin(); dyn.standalones.size() != seen && it != dyn.standalones.end();) {
        if (it->second.seenInStep != dyn.step) {
            if (it->second.object) {
                if (!it->second.owner.trigger) dyn.WakeTouching(it->second.object.get());
                dyn.world.removeCollisionObject(it->second.object.get());
            }
            it = dyn.standalones.erase(it);
        } else {
            ++it;
        }
    }
}

// Poses, velocities and sleep back to the components.
void PhysicsScene::StoreBodies(Dynamics& dyn) {
    // After LoadBodies the two lists hold the same bodies in the same order.
    auto at = dyn.bodies.begin();
    for (Rigidbody* rb : bodies_) {
        Body& b = (at++)->second;
        // Pending forces last for one step, also on sleeping and kinematic bodies that made no use
        // of them.
        rb->pendingForce_ = rb->pendingTorque_ = rb->pendingAngularAcceleration_ = rb->pendingTorqueImpulse_ =
            Vector3::zero();
        rb->sleepRequest_ = Rigidbody::SleepRequest::None;
        rb->sleeping_ = b.body->getActivationState() == ISLAND_SLEEPING;
        // A kinematic body follows its Transform, so neither pose nor velocity comes back from
        // Bullet.
        if (b.kinematic) continue;
        if (!rb->sleeping_) {
            const btTransform& t = b.body->getWorldTransform();
            const btQuaternion q = t.getRotation();
            rb->transform()->SetPositionAndRotation(V(t.getOrigin()), Quaternion(q.x(), q.y(), q.z(), q.w()));
            // Read back from the Transform instead of taken from Bullet: LoadBodies compares
            // exactly, and rounding on the way would look like a move from outside.
            b.writtenPosition = rb->transform()->position();
            b.writtenRotation = rb->transform()->rotation();
        }
        rb->velocity_ = V(b.body->getLinearVelocity());
        rb->angularVelocity_ = V(b.body->getAngularVelocity());
    }
}

// New contacts, in a stable order, delivered after the step.
void PhysicsScene::DeliverContacts(Dynamics& dyn) {
    // Every touching pair of colliders, by key; only pairs new since the last
    // step become events. Pairs at rest keep their contacts in Bullet, so they
    // stay listed while asleep.
    auto& found = dyn.found;
    found.clear();
    const int manifolds = dyn.dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* m = dyn.dispatcher.getManifoldByIndexInternal(i);
        int point = -1;
        for (int k = 0; k < m->getNumContacts(); ++k) {
            // Bullet also keeps points that are slightly apart, with a positive distance; zero or
            // less means the surfaces meet. The first such point stands for the manifold.
            if (m->getContactPoint(k).getDistance() <= 0) {
                point = k;
                break;
            }
        }
        if (point < 0) continue;
        const Owner* oa = OwnerOf(m->getBody0());
        const Owner* ob = OwnerOf(m->getBody1());
        if (!oa || !ob) continue;
        const btManifoldPoint& contact = m->getContactPoint(point);
        const Collider* ca = oa->Part(contact.m_index0);
        const Collider* cb = ob->Part(contact.m_index1);
        if (!ca || !cb) continue;
        // The key names the earlier collider first, whichever side Bullet put it on: orders 7 and
        // 3 become (3, 7) with swapped set.
        const bool swapped = ca->order_ > cb->order_;
        found.push_back({swapped ? Dynamics::Pair{cb->order_, ca->order_} : Dynamics::Pair{ca->order_, cb->order_}, i,
                         point, swapped});
    }
    // The first manifold of a pair speaks for it.
    std::sort(found.begin(), found.end(), [](const auto& x, const auto& y) {
        return x.key != y.key ? x.key < y.key : x.manifold < y.manifold;
    });
    found.erase(std::unique(found.begin(), found.end(), [](const auto& x, const auto& y) { return x.key == y.key; }),
                found.end());

    struct Event {
        // Held as Ref because a handler may destroy either collider before its event is delivered;
        // get is tested for null before use.
        Ref<Collider> a, b;
        Vector3 point, normalOnB;  // normal points from b toward a
        bool trigger;
    };
    std::vector<Event> entered;
    auto before = dyn.touching.begin();
    for (const auto& f : found) {
        while (before != dyn.touching.end() && *before < f.key) ++before;
        // Both lists are sorted, so one pass finds what is new. With (1,2) and (1,5) touching
        // before and (1,2) and (3,4) found now, just (3,4) becomes an event.
        if (before != dyn.touching.end() && *before == f.key) continue;
        const btPersistentManifold* m = dyn.dispatcher.getManifoldByIndexInternal(f.manifold);
        const Owner* oa = OwnerOf(m->getBody0());
        const Owner* ob = OwnerOf(m->getBody1());
        const btManifoldPoint& contact = m->getContactPoint(f.point);
        Event e{oa->Part(contact.m_index0), ob->Part(contact.m_index1),
                V((contact.getPositionWorldOnA() + contact.getPositionWorldOnB()) * btScalar(0.5)),
                V(contact.m_normalWorldOnB), oa->trigger || ob->trigger};
        if (f.swapped) {
            std::swap(e.a, e.b);
            // The normal points toward a, so exchanging the two colliders reverses it.
            e.normalOnB = -e.normalOnB;
        }
        entered.push_back(std::move(e));
    }
    // Brought up to date before any message goes out. From the delivery loop on just the local
    // list is read, so a handler that changes the physics does not disturb the contact lists.
    dyn.touching.clear();
    for (const auto& f : found) dyn.touching.push_back(f.key);

    for (const Event& e : entered) {
        Collider* a = e.a.get();
        Collider* b = e.b.get();
        if (!a || !b) continue;
        if (e.trigger) {
            a->gameObject()->SendMessage("OnTriggerEnter", static_cast<Object*>(b), SendMessageOptions::DontRequireReceiver);
            // Fetched again, since the first handler may have destroyed either collider.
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
            // The receiver's velocity minus the other's, with a missing body counting as still:
            // (2,0,0) against a static collider gives (2,0,0).
            c.relativeVelocity = (mine ? mine->velocity() : Vector3::zero()) -
                                 (c.rigidbody ? c.rigidbody->velocity() : Vector3::zero());
            c.contacts.push_back({point, normal, self, other});
            GameObject* go = self->gameObject();
            go->SendMessage("OnCollisionEnter", static_cast<Object*>(&c), SendMessageOptions::DontRequireReceiver);
            // The collider may sit on a child of the body's object, in which case that object gets
            // the message too. When both are the same object one message is enough.
            if (mine && mine->gameObject() != go && !mine->IsDestroyed()) {
                mine->gameObject()->SendMessage("OnCollisionEnter", static_cast<Object*>(&c),
                                                SendMessageOptions::DontRequireReceiver);
            }
        };
        deliver(a, b, e.point, e.normalOnB);
        // Reversed for b, so that each receiver sees a normal pointing toward itself.
        if ((a = e.a.get()) && (b = e.b.get())) deliver(b, a, e.point, -e.normalOnB);
    }
}

}  // namespace engine
