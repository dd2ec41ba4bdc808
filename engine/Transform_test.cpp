/*
 * Exercises transform hierarchies through live objects: composing world values, reparenting,
 * sibling order, lookups, movement, and replacing an object's transform with a subclass.
 * Hand-worked poses are compared within a small tolerance. The kept world values are held to a
 * stricter standard: FromLocals works them out again from the local ones, and SameBits compares
 * the two after each of a series of changes to one shared hierarchy. That series also ties
 * worldStamp to the values, so a stamp may stay the same only where the position, rotation and
 * scale did.
 */
#include "engine/Transform.h"

#include <cstring>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "testing/EngineFixture.h"

namespace {

using engine::Quaternion;
using engine::Vector3;
using ::testing::ElementsAre;

// Allows an absolute error of 1e-4 on each axis, enough for the rounding of quaternion products at
// the small magnitudes used here. Where exact values matter, SameBits is used instead.
void ExpectNear(Vector3 actual, Vector3 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
  EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

class TransformTest : public EngineFixture {};

// Scale applies first, then rotation, then translation. The child's local (0, 0, 1) is doubled to
// (0, 0, 2), turned by the yaw to (2, 0, 0) and moved by the parent's position to (12, 0, 0).
TEST_F(TransformTest, WorldValuesComposeThroughParents) {
  auto* parent = CreateObject("P")->transform();
  auto* child = CreateObject("C", parent->gameObject())->transform();
  parent->SetLocalPosition({10, 0, 0});
  parent->SetLocalRotation(Quaternion::Euler(0, 90, 0));
  parent->SetLocalScale({2, 2, 2});
  child->SetLocalPosition({0, 0, 1});

  // Left-handed, y up: yaw 90 turns +z into +x.
  ExpectNear(child->position(), {12, 0, 0});
  ExpectNear(child->forward(), {1, 0, 0});
  ExpectNear(child->lossyScale(), {2, 2, 2});
  ExpectNear(parent->InverseTransformPoint(parent->TransformPoint({1, 2, 3})), {1, 2, 3});
  // Separates the two direction conversions: a vector takes the parent's scale and comes out with
  // length 2, while a direction is only rotated and keeps length 1.
  ExpectNear(parent->TransformVector({0, 0, 1}), {2, 0, 0});
  ExpectNear(parent->TransformDirection({0, 0, 1}), {1, 0, 0});
  ExpectNear(child->localToWorldMatrix().MultiplyPoint3x4({0, 0, 0}), child->position());

  // The way back undoes the parent in reverse order: (10, 4, 0) less (10, 0, 0) is (0, 4, 0),
  // which the yaw leaves alone, and dividing by the scale of 2 gives (0, 2, 0).
  child->SetPosition({10, 4, 0});
  ExpectNear(child->localPosition(), {0, 2, 0});
}

TEST_F(TransformTest, SetParentKeepsWorldPoseUnlessAskedNot) {
  auto* parent = CreateObject("P")->transform();
  parent->SetPosition({5, 0, 0});
  parent->SetRotation(Quaternion::Euler(0, 0, 90));
  auto* a = CreateObject("A")->transform();
  a->SetPosition({1, 1, 1});
  auto* b = CreateObject("B")->transform();
  b->SetLocalPosition({1, 1, 1});

  a->SetParent(parent);
  b->SetParent(parent, false);
  ExpectNear(a->position(), {1, 1, 1});
  ExpectNear(b->localPosition(), {1, 1, 1});
  // With its local values kept, b is turned by the parent's roll from (1, 1, 1) to (-1, 1, 1) and
  // shifted by 5 along x, ending near (4, 1, 1). The gap is wide enough that no tolerance is
  // needed.
  EXPECT_NE(b->position(), (Vector3{1, 1, 1}));
  EXPECT_EQ(a->parent(), parent);
  EXPECT_THAT(parent->children(), ElementsAre(a, b));
}

TEST_F(TransformTest, CyclesAreRefused) {
  auto* root = CreateObject("Root")->transform();
  auto* child = CreateObject("Child", root->gameObject())->transform();
  // The first call would close a loop through a descendant, the second through the transform
  // itself. Both must leave root without a parent and log one error each, hence the count of 2.
  root->SetParent(child);
  root->SetParent(root);
  EXPECT_EQ(root->parent(), nullptr);
  EXPECT_EQ(log().Count(engine::LogLevel::Error, "SetParent"), 2u);
}

TEST_F(TransformTest, SiblingOrderAndFind) {
  auto* root = CreateObject("Root")->transform();
  auto* a = CreateObject("A", root->gameObject())->transform();
  auto* b = CreateObject("B", root->gameObject())->transform();
  auto* c = CreateObject("C", root->gameObject())->transform();
  auto* deep = CreateObject("Deep", b->gameObject())->transform();
  c->SetAsFirstSibling();
  EXPECT_THAT(root->children(), ElementsAre(c, a, b));
  // An index past the end is clamped to the last place, so 99 puts a at index 2 of three children.
  a->SetSiblingIndex(99);
  EXPECT_THAT(root->children(), ElementsAre(c, b, a));
  EXPECT_EQ(a->GetSiblingIndex(), 2);

  deep->gameObject()->SetActive(false);
  EXPECT_EQ(root->Find("B/Deep"), deep);  // finds inactive children too
  EXPECT_EQ(root->Find("Deep"), nullptr);  // direct children only
  EXPECT_EQ(root->GetChild(3), nullptr);
  EXPECT_TRUE(deep->IsChildOf(root));
  EXPECT_EQ(deep->root(), root);
}

TEST_F(TransformTest, ReparentingUnderInactiveParentDeactivates) {
  auto* hidden = CreateObject("Hidden");
  hidden->SetActive(false);
  auto* go = CreateObject("Go");
  // Reparenting changes only the effective state: the object's own flag stays true, so leaving the
  // hidden parent makes it active again without a SetActive call.
  go->transform()->SetParent(hidden->transform());
  EXPECT_TRUE(go->activeSelf());
  EXPECT_FALSE(go->activeInHierarchy());
  go->transform()->SetParent(nullptr);
  EXPECT_TRUE(go->activeInHierarchy());
}

TEST_F(TransformTest, TranslateRotateAndLookAt) {
  auto* t = CreateObject("T")->transform();
  t->SetRotation(Quaternion::Euler(0, 90, 0));
  t->Translate({0, 0, 1});  // along its own forward
  ExpectNear(t->position(), {1, 0, 0});
  t->Translate({0, 0, 1}, engine::Space::World);
  ExpectNear(t->position(), {1, 0, 1});

  t->LookAt(Vector3{1, 0, 5});
  ExpectNear(t->forward(), {0, 0, 1});
  t->Rotate({0, 90, 0});
  ExpectNear(t->forward(), {1, 0, 0});
  // Turns the position about the origin as well as the orientation: yaw 90 takes +z to +x and +x
  // to -z, so (1, 0, 1) goes to (1, 0, -1).
  t->RotateAround({0, 0, 0}, Vector3::up(), 90);
  ExpectNear(t->position(), {1, 0, -1});
}

class WideTransform : public engine::Transform {
 public:
  float width = 100.0f;
};

// World values as the hierarchy gives them, from the local ones up.
struct World {
  Vector3 position;
  Quaternion rotation;
  Vector3 scale;
};
// Recurses to the root and combines on the way down, parent on the left. The order of operations
// matters because the results are compared bit for bit, and floating-point products grouped
// differently can round differently. Position goes through the parent's TransformPoint, rotation
// and scale through the recursion's own results.
World FromLocals(const engine::Transform* t) {
  if (t->parent() == nullptr) return {t->localPosition(), t->localRotation(), t->localScale()};
  const World above = FromLocals(t->parent());
  return {t->parent()->TransformPoint(t->localPosition()), above.rotation * t->localRotation(),
          Vector3::Scale(above.scale, t->localScale())};
}

// Stricter than comparing numbers: 0 and -0 count as different. Transform's Assign uses the same
// test to decide whether a write changes anything.
template <class V>
bool SameBits(const V& a, const V& b) {
  return std::memcmp(&a, &b, sizeof(V)) == 0;
}

// Read once, the world values are kept; every change above or to the
// transform itself must give what the hierarchy gives now, to the bit.
TEST_F(TransformTest, KeptWorldValuesFollowEveryChangeAbove) {
  auto* root = CreateObject("Root")->transform();
  auto* mid = CreateObject("Mid", root->gameObject())->transform();
  auto* leaf = CreateObject("Leaf", mid->gameObject())->transform();
  auto* other = CreateObject("Other")->transform();
  root->SetLocalPosition({1.5f, -2, 3});
  root->SetLocalRotation(Quaternion::Euler(10, 20, 30));
  mid->SetLocalPosition({0.25f, 4, -1});
  mid->SetLocalScale({2, 0.5f, 3});
  leaf->SetLocalPosition({7, 0.1f, 2});
  leaf->SetLocalRotation(Quaternion::Euler(-40, 5, 60));
  other->SetLocalPosition({-3, 9, 1});
  other->SetLocalRotation(Quaternion::Euler(0, 45, 0));

  // The entries run in order and each starts from the state the last one left, so their order
  // matters: mid has to be back under root before root detaches its children, and from then on mid
  // is a root with leaf still below it.
  const std::vector<std::pair<std::string, std::function<void()>>> changes = {
      {"root's local position", [&] { root->SetLocalPosition({2, 2, 2}); }},
      {"root's local rotation", [&] { root->SetLocalRotation(Quaternion::Euler(5, 80, -15)); }},
      {"root's local scale", [&] { root->SetLocalScale({1.5f, 1.5f, 0.75f}); }},
      {"mid's world position", [&] { mid->SetPosition({3, -1, 8}); }},
      {"mid's world rotation", [&] { mid->SetRotation(Quaternion::Euler(33, 0, 12)); }},
      {"mid's euler angles", [&] { mid->SetLocalEulerAngles({0, 90, 0}); }},
      {"root turned on itself", [&] { root->Rotate({0, 15, 0}); }},
      {"root turned about an axis", [&] { root->Rotate({1, 0, 0}, 20.0f); }},
      {"root turned about a point", [&] { root->RotateAround({1, 1, 1}, {0, 1, 0}, 30.0f); }},
      {"root looking somewhere", [&] { root->LookAt(Vector3{10, 3, -4}); }},
      {"root moved", [&] { root->Translate({0.5f, 0, 1}); }},
      {"mid's position and rotation", [&] { mid->SetLocalPositionAndRotation({1, 1, 1}, Quaternion::Euler(1, 2, 3)); }},
      {"mid under another parent, keeping its pose", [&] { mid->SetParent(other, true); }},
      {"mid under another parent, keeping its locals", [&] { mid->SetParent(root, false); }},
      {"mid made a root", [&] { mid->SetParent(nullptr); }},
      {"mid back under the root", [&] { mid->SetParent(root, false); }},
      {"root detaching its children", [&] { root->DetachChildren(); }},
      {"the same value written again", [&] { mid->SetLocalPosition(mid->localPosition()); }},
      {"leaf's own local position", [&] { leaf->SetLocalPosition({-2, 5, 0.5f}); }},
  };
  for (const auto& [what, change] : changes) {
    SCOPED_TRACE(what);
    (void)leaf->position();  // kept before the change
    (void)mid->rotation();
    // Reading all four here leaves them clean before the change, so a transform that the change
    // fails to mark would still return its old values and miss the expected ones below.
    std::map<const engine::Transform*, std::pair<uint64_t, World>> before;
    for (const engine::Transform* t : {root, mid, leaf, other})
      before[t] = {t->worldStamp(), World{t->position(), t->rotation(), t->lossyScale()}};
    change();
    for (const engine::Transform* t : {root, mid, leaf, other}) {
      const World expected = FromLocals(t);
      EXPECT_TRUE(SameBits(t->position(), expected.position)) << t->gameObject()->name();
      EXPECT_TRUE(SameBits(t->rotation(), expected.rotation)) << t->gameObject()->name();
      EXPECT_TRUE(SameBits(t->lossyScale(), expected.scale)) << t->gameObject()->name();
      // An unchanged stamp vouches for unchanged world values.
      const auto& [stamp, was] = before[t];
      // Checked in one direction only: a new stamp with equal values is allowed, since values may
      // be worked out again and come out the same.
      if (t->worldStamp() == stamp) {
        EXPECT_TRUE(SameBits(t->position(), was.position) && SameBits(t->rotation(), was.rotation) &&
                    SameBits(t->lossyScale(), was.scale))
            << t->gameObject()->name();
      }
    }
  }
  // Nothing changes: every stamp stays, and no two transforms share one.
  const std::set<uint64_t> stamps = {root->worldStamp(), mid->worldStamp(), leaf->worldStamp(), other->worldStamp()};
  // A set drops duplicates, so a size of 4 shows that the four stamps differ.
  EXPECT_EQ(stamps.size(), 4u);
  mid->SetLocalPosition(mid->localPosition());
  // Root has no parent, so its world rotation is its local one and writing it back stores the same
  // bits. Any recomputation would bring a stamp not seen before, and the sets would differ.
  root->SetRotation(root->rotation());
  EXPECT_EQ(stamps, (std::set<uint64_t>{root->worldStamp(), mid->worldStamp(), leaf->worldStamp(), other->worldStamp()}));
}

TEST_F(TransformTest, TransformSubclassReplacesThePlainOneInPlace) {
  auto* root = CreateObject("Root")->transform();
  auto* go = CreateObject("Panel", root->gameObject());
  auto* child = CreateObject("Label", go)->transform();
  go->transform()->SetLocalPosition({1, 2, 3});
  ExpectNear(child->position(), {1, 2, 3});
  // Taken before the replacement so that it can show the old transform is gone: the Ref tests
  // false afterwards, where a raw pointer would dangle.
  engine::Ref<engine::Transform> old = go->transform();

  auto* wide = go->AddComponent<WideTransform>();
  EXPECT_EQ(go->transform(), wide);
  EXPECT_EQ(go->components().front().get(), wide);
  EXPECT_FALSE(old);
  EXPECT_EQ(wide->parent(), root);
  EXPECT_THAT(root->children(), ElementsAre(wide));
  EXPECT_EQ(child->parent(), wide);
  ExpectNear(wide->localPosition(), {1, 2, 3});
  EXPECT_EQ(go->GetComponent<WideTransform>(), wide);
  // What hangs below follows the new transform, not the values kept from the old one.
  ExpectNear(child->position(), {1, 2, 3});
  // Reaches the child only if the new transform has it in its own list of children, because
  // marking walks down from parent to child. The child's local position is zero, so it lands
  // exactly where its parent does.
  wide->SetLocalPosition({4, 5, 6});
  ExpectNear(child->position(), {4, 5, 6});
}

}  // namespace
