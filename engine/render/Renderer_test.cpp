/*
 * Exercises the shared renderer behaviour (materials, bounds, sorting, registration) through mesh
 * renderers, then the specifics of skinned, sprite, line and trail renderers. Each test builds its
 * own objects through the fixture and reads results back from the public getters. Trail tests
 * depend on stepping frames with a fixed time step, as points are added and expire while frames
 * run.
 */
#include "engine/render/Renderer.h"

#include <gtest/gtest.h>

#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "engine/math/Quaternion.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/SortingLayer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/render/TrailRenderer.h"
#include "testing/EngineFixture.h"

using namespace engine;

namespace {

class RendererTest : public EngineFixture {
 protected:
  // A unit cube mesh renderer.
  MeshRenderer* Cube(const std::string& name) {
    auto* go = CreateObject(name);
    auto mesh = Mesh::Create();
    // Opposite corners alone give bounds of size 1 centred on the origin.
    mesh->SetVertices({{-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}});
    go->AddComponent<MeshFilter>()->SetSharedMesh(mesh);
    return go->AddComponent<MeshRenderer>();
  }
};

TEST_F(RendererTest, MaterialGivesEachRendererItsOwnCopyOnce) {
  auto shared = Material::Create();
  shared->SetName("Kit");
  shared->SetColor(Color::white());
  auto* a = Cube("a");
  auto* b = Cube("b");
  a->SetSharedMaterial(shared);
  b->SetSharedMaterial(shared);

  auto own = a->material();
  EXPECT_NE(own, shared);
  EXPECT_EQ(own->name(), "Kit (Instance)");
  EXPECT_EQ(a->material(), own);  // made once
  // The copy replaces the asset in the slot, so even the shared getter now returns it, while b
  // still holds the original.
  EXPECT_EQ(a->sharedMaterial(), own);
  own->SetColor(Color::red());
  EXPECT_EQ(shared->color(), Color::white());
  EXPECT_EQ(b->sharedMaterial(), shared);

  // Setting a shared material again drops the copy.
  a->SetSharedMaterial(shared);
  EXPECT_FALSE(a->HasOwnMaterial(0));
  EXPECT_EQ(a->sharedMaterial(), shared);
}

TEST_F(RendererTest, MaterialsCopiesEverySlot) {
  auto m1 = Material::Create();
  auto m2 = Material::Create();
  auto* r = Cube("r");
  // With no slots the getter returns null and makes no copy.
  EXPECT_EQ(r->material(), nullptr);
  r->SetSharedMaterials({m1, m2});
  auto mats = r->materials();
  ASSERT_EQ(mats.size(), 2u);
  EXPECT_NE(mats[0], m1);
  EXPECT_NE(mats[1], m2);
  EXPECT_TRUE(r->HasOwnMaterial(1));
  // Assigning through SetMaterial marks the slot as owned, so the getter hands back the same
  // object instead of an "(Instance)" copy.
  auto mine = Material::Create();
  r->SetMaterial(mine);
  EXPECT_EQ(r->material(), mine);  // assigned as its own: no further copy
}

TEST_F(RendererTest, WorldBoundsFollowTheTransform) {
  auto* r = Cube("cube");
  Transform* t = r->transform();
  t->SetPosition({10, 0, 0});
  // The scale is in the matrix too: a half extent of 0.5 times 2 gives 1, so the box is 2 wide.
  t->SetLocalScale({2, 1, 1});
  EXPECT_EQ(r->bounds().center, Vector3(10, 0, 0));
  EXPECT_EQ(r->bounds().size(), Vector3(2, 1, 1));
  // 90 degrees about y swaps the x and z extents.
  t->SetRotation(Quaternion::Euler(0, 90, 0));
  EXPECT_EQ(r->bounds().size(), Vector3(1, 1, 2));
  // 45 degrees: the box grows to hold the rotated one.
  t->SetLocalScale({1, 1, 1});
  t->SetRotation(Quaternion::Euler(0, 45, 0));
  // Half extent is 0.5 * cos 45 + 0.5 * sin 45, about 0.707, so the full size is about 1.414.
  EXPECT_NEAR(r->bounds().size().x, std::sqrt(2.0f), 1e-5f);

  // Without a mesh: empty bounds at the object's position.
  auto* bare = CreateObject("bare")->AddComponent<MeshRenderer>();
  bare->transform()->SetPosition({1, 2, 3});
  EXPECT_EQ(bare->bounds().center, Vector3(1, 2, 3));
  EXPECT_EQ(bare->bounds().size(), Vector3::zero());
}

TEST_F(RendererTest, SkinnedAndSpriteBounds) {
  auto* skinned = CreateObject("body")->AddComponent<SkinnedMeshRenderer>();
  auto mesh = Mesh::Create();
  mesh->SetVertices({{0, 0, 0}, {1, 2, 1}});
  skinned->SetSharedMesh(mesh);
  EXPECT_EQ(skinned->bounds().size(), Vector3(1, 2, 1));
  // Bounds set by hand take the place of those from the mesh vertices.
  skinned->SetLocalBounds(Bounds({0, 1, 0}, {4, 4, 4}));
  EXPECT_EQ(skinned->bounds().size(), Vector3(4, 4, 4));

  auto* sprite = CreateObject("icon")->AddComponent<SpriteRenderer>();
  sprite->SetSprite(Sprite::Create(std::make_shared<Texture2D>(100, 50), Rect(0, 0, 100, 50), {0, 0}));
  // The 100 by 50 pixel sprite measures 1 by 0.5 units. Its pivot is the bottom-left corner, so
  // the centre lies half a size away; flipping mirrors it across the pivot to -0.5.
  EXPECT_EQ(sprite->bounds().center, Vector3(0.5f, 0.25f, 0));
  sprite->SetFlipX(true);
  EXPECT_EQ(sprite->bounds().center, Vector3(-0.5f, 0.25f, 0));
}

TEST_F(RendererTest, ASlicedSpriteIsDrawnAtItsOwnSizeAroundThePivot) {
  auto* sprite = CreateObject("panel")->AddComponent<SpriteRenderer>();
  sprite->SetSprite(Sprite::Create(std::make_shared<Texture2D>(100, 50), Rect(0, 0, 100, 50), {0, 0}));
  EXPECT_EQ(sprite->size(), Vector2(1.0f, 0.5f)) << "the sprite's own size until one is set";
  sprite->SetSize({3.0f, 2.0f});
  EXPECT_EQ(sprite->bounds().size(), Vector3(1.0f, 0.5f, 0)) << "a simple sprite keeps its size";
  sprite->SetDrawMode(SpriteDrawMode::Sliced);
  // With the pivot at the corner, the centre is half of the 3 by 2 size set above, which counts
  // only once the draw mode is Sliced.
  EXPECT_EQ(sprite->bounds().center, Vector3(1.5f, 1.0f, 0));
  EXPECT_EQ(sprite->bounds().size(), Vector3(3.0f, 2.0f, 0));
}

TEST_F(RendererTest, SortingLayersByNameAndId) {
  auto* r = Cube("r");
  EXPECT_EQ(r->sortingLayerName(), "Default");
  EXPECT_EQ(r->sortingLayerID(), 0);
  r->SetSortingLayerName("Foreground");
  const int32_t fg = SortingLayer::NameToID("Foreground");
  // Id 0 belongs to Default, so a newly defined layer must get a higher one.
  EXPECT_GT(fg, 0);
  EXPECT_EQ(r->sortingLayerID(), fg);
  r->SetSortingLayerID(0);
  EXPECT_EQ(r->sortingLayerName(), "Default");
  // No layer has id 99, so the renderer falls back to Default and logs a warning.
  r->SetSortingLayerID(99);
  EXPECT_EQ(r->sortingLayerID(), 0);
  EXPECT_TRUE(log().Contains(LogLevel::Warning, "sorting layer"));
  r->SetSortingOrder(-5);
  EXPECT_EQ(r->sortingOrder(), -5);
  r->SetShadowCastingMode(ShadowCastingMode::ShadowsOnly);
  r->SetReceiveShadows(false);
  EXPECT_EQ(r->shadowCastingMode(), ShadowCastingMode::ShadowsOnly);
  EXPECT_FALSE(r->receiveShadows());
  Restart();
  // Layers defined at run time do not survive an engine restart; -1 means the name is unknown.
  EXPECT_EQ(SortingLayer::NameToID("Foreground"), -1);
}

TEST_F(RendererTest, RenderersAreRegisteredForData) {
  // Data refers to components by name, so each concrete renderer must be registered and known as a
  // kind of Renderer.
  for (const char* name : {"MeshRenderer", "SkinnedMeshRenderer", "SpriteRenderer", "LineRenderer", "TrailRenderer"}) {
    EXPECT_TRUE(TypeRegistry::Instance().IsA(name, "Renderer")) << name;
  }
}

TEST_F(RendererTest, LinePositionsWidthsAndColours) {
  auto* line = CreateObject("aim")->AddComponent<LineRenderer>();
  line->SetPositionCount(2);
  line->SetPosition(0, {0, 0, 0});
  line->SetPosition(1, {4, 0, 0});
  // A count of 2 allows indices 0 and 1; writing past them logs an error, and reading past them
  // gives zero.
  line->SetPosition(2, {9, 9, 9});  // out of range
  EXPECT_TRUE(log().Contains(LogLevel::Error, "out of bounds"));
  EXPECT_EQ(line->GetPosition(1), Vector3(4, 0, 0));
  EXPECT_EQ(line->GetPosition(5), Vector3::zero());
  line->SetStartWidth(1.0f);
  line->SetEndWidth(0.0f);
  line->SetWidthMultiplier(2.0f);
  // Halfway between widths 1 and 0 is 0.5, times the multiplier 2 gives 1.
  EXPECT_FLOAT_EQ(line->WidthAt(0.5f), 1.0f);
  line->SetStartColor(Color::red());
  line->SetEndColor(Color::blue());
  EXPECT_EQ(line->ColorAt(1.0f), Color::blue());
  // World-space points ignore the transform; local ones follow it.
  line->transform()->SetPosition({0, 10, 0});
  EXPECT_EQ(line->bounds().center, Vector3(2, 0, 0));
  // The widest point is 1 * 2 = 2, so the box grows by 1 on each side: 4 + 2 = 6 along x, and 2
  // across.
  EXPECT_EQ(line->bounds().size(), Vector3(6, 2, 2));
  line->SetUseWorldSpace(false);
  EXPECT_EQ(line->bounds().center, Vector3(2, 10, 0));
  line->SetPositionCount(-3);
  EXPECT_EQ(line->positionCount(), 0);
}

TEST_F(RendererTest, TrailDropsPointsAfterItsTime) {
  auto* trail = CreateObject("ball")->AddComponent<TrailRenderer>();
  // Lying between four and five steps of 0.02, the lifetime keeps the expiry checks away from an
  // exact rounding boundary.
  trail->SetTime(0.09f);
  trail->SetMinVertexDistance(0.5f);
  Step(0.02);
  EXPECT_EQ(trail->positionCount(), 1);
  trail->transform()->SetPosition({0.2f, 0, 0});
  Step(0.02);
  EXPECT_EQ(trail->positionCount(), 1);  // too close to the last point
  trail->transform()->SetPosition({1, 0, 0});
  Step(0.02);
  ASSERT_EQ(trail->positionCount(), 2);
  EXPECT_EQ(trail->GetPosition(1), Vector3(1, 0, 0));

  // With emitting off, the move to x = 5 adds no point and the existing ones just age.
  trail->SetEmitting(false);
  trail->transform()->SetPosition({5, 0, 0});
  StepFrames(3, 0.02);
  // Five steps after it was added the first point is 0.10 old, past 0.09, while the second is 0.06
  // old. Three more steps take the second to 0.12.
  EXPECT_EQ(trail->positionCount(), 1);  // the first point expired
  StepFrames(3, 0.02);
  EXPECT_EQ(trail->positionCount(), 0);

  trail->SetEmitting(true);
  Step(0.02);
  EXPECT_EQ(trail->positionCount(), 1);
  trail->Clear();
  EXPECT_EQ(trail->positionCount(), 0);
}

}  // namespace
