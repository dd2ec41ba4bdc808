// Sorting, layer, bounds, billboard and tint helpers.
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "presentation/effects/RenderHelpers.h"
#include "presentation/effects/SortingHelpers.h"
#include "testing/EngineFixture.h"

namespace {

class RenderHelpersTest : public EngineFixture {};

TEST_F(RenderHelpersTest, SortingHelpersSetTheMeshRenderer) {
  engine::GameObject* go = CreateObject("Mesh");
  // Activated only after the fields are set, so SortingOrder starts with the layer and order given
  // here.
  go->SetActive(false);
  auto* renderer = go->AddComponent<engine::MeshRenderer>();
  auto* sorting = go->AddComponent<SortingOrder>();
  sorting->SortingLayerName = "Effects";
  sorting->SortingOrderNum = 7;
  go->SetActive(true);
  EXPECT_EQ(renderer->sortingLayerName(), "Effects");
  EXPECT_EQ(renderer->sortingOrder(), 7);
  auto* mesh = go->AddComponent<MeshSortingOrder>();
  mesh->SortingOrder = 12;
  // The mesh helper is added to an active object and has taken effect after one frame, replacing
  // the 7 set by the other helper.
  Step();
  EXPECT_EQ(renderer->sortingOrder(), 12);
  mesh->SortingOrder = 3;
  // Refresh applies the new order at once; no frame is stepped before the check.
  mesh->Refresh();
  EXPECT_EQ(renderer->sortingOrder(), 3);
}

TEST_F(RenderHelpersTest, AutoLayerCopiesTheLayerToEveryDescendant) {
  engine::GameObject* root = CreateObject("Root");
  engine::GameObject* child = CreateObject("Child", root);
  engine::GameObject* grandChild = CreateObject("GrandChild", child);
  root->SetLayer(5);
  // The layer is set on the root first, as AutoLayer copies the value it finds. The grandchild
  // shows that the copy goes deeper than direct children.
  root->AddComponent<AutoLayerChilds>()->AutoLayer();
  EXPECT_EQ(child->layer(), 5);
  EXPECT_EQ(grandChild->layer(), 5);
}

TEST_F(RenderHelpersTest, BoundsReportsOnceAtCreationAndThenOnlyOnResize) {
  engine::GameObject* go = CreateObject("Mesh");
  go->SetActive(false);
  auto mesh = engine::Mesh::Create();
  // Two opposite corners span 2 by 2 by 0, which gives the renderer a size that scaling can
  // change.
  mesh->SetVertices({{-1, -1, 0}, {1, 1, 0}});
  go->AddComponent<engine::MeshFilter>()->SetMesh(mesh);
  auto* renderer = go->AddComponent<engine::MeshRenderer>();
  auto* reporter = go->AddComponent<OnRendererBoundsChanged>();
  std::vector<engine::Vector3> sizes;
  // Added while the object is inactive, because the first report comes from Awake on activation.
  reporter->onChangeEvent.AddListener([&](engine::Bounds b) { sizes.push_back(b.size()); });
  go->SetActive(true);
  ASSERT_EQ(sizes.size(), 1u);  // at creation, nothing changed yet
  auto* cam = CreateWith<engine::Camera>("Camera");
  go->transform()->SetPosition({5, 0, 0});
  // The comparison runs just before a camera renders, so the test renders by hand after each
  // change.
  cam->Render();
  EXPECT_EQ(sizes.size(), 1u);  // moved only
  go->transform()->SetLocalScale({2, 2, 2});
  cam->Render();
  ASSERT_EQ(sizes.size(), 2u);
  EXPECT_EQ(sizes[1], renderer->bounds().size());
  go->SetActive(false);
  // The scale does change here, so the missing third report comes from the inactive check and not
  // from equal sizes.
  go->transform()->SetLocalScale({3, 3, 3});
  cam->Render();
  EXPECT_EQ(sizes.size(), 2u);  // not while inactive
}

TEST_F(RenderHelpersTest, ABillboardTurnsAsTheCameraDoes) {
  engine::GameObject* cam = CreateObject("Camera");
  cam->transform()->SetEulerAngles({20, 45, 0});
  auto* board = CreateWith<Billboard>("Board");
  board->camera = engine::Ref<engine::GameObject>(cam);
  Step();
  // Equal forward vectors mean the board is parallel to the camera's view plane; it does not point
  // at the camera.
  const engine::Vector3 f = board->transform()->forward();
  const engine::Vector3 cf = cam->transform()->forward();
  EXPECT_NEAR(f.x, cf.x, 1e-4f);
  EXPECT_NEAR(f.y, cf.y, 1e-4f);
  EXPECT_NEAR(f.z, cf.z, 1e-4f);
}

// The billboard skips its turn while neither it nor the camera turned: a
// later turn of either must still be followed.
TEST_F(RenderHelpersTest, ABillboardFollowsEachLaterTurnOfTheCameraOrOfItsParent) {
  engine::GameObject* cam = CreateObject("Camera");
  cam->transform()->SetEulerAngles({20, 45, 0});
  engine::GameObject* parent = CreateObject("Stage");
  auto* board = CreateWith<Billboard>("Board");
  board->transform()->SetParent(parent->transform(), false);
  board->camera = engine::Ref<engine::GameObject>(cam);
  // Compares the two forwards as they are now; the trace text tells which stage failed.
  const auto expectFacing = [&](const char* when) {
    SCOPED_TRACE(when);
    const engine::Vector3 f = board->transform()->forward();
    const engine::Vector3 cf = cam->transform()->forward();
    EXPECT_NEAR(f.x, cf.x, 1e-4f);
    EXPECT_NEAR(f.y, cf.y, 1e-4f);
    EXPECT_NEAR(f.z, cf.z, 1e-4f);
  };
  Step();
  expectFacing("first frame");
  // Only the camera turns, so the remembered camera rotation is what must show the change.
  cam->transform()->SetEulerAngles({-10, 200, 0});
  Step();
  expectFacing("after the camera turned");
  cam->transform()->SetPosition({5, 3, -7});
  // Now the camera keeps its rotation and merely moves, which must not matter. The board's world
  // rotation changes through its parent, so only the comparison with its own last rotation can
  // catch this.
  parent->transform()->SetEulerAngles({0, 90, 30});
  Step();
  expectFacing("after the parent turned");
  // Under a parent that is still turned, an identity local rotation leaves the board facing the
  // wrong way until the next frame.
  board->transform()->SetLocalRotation(engine::Quaternion::identity());
  Step();
  expectFacing("after its own rotation was reset");
}

TEST_F(RenderHelpersTest, MeshColorTintsThroughThePropertyBlock) {
  engine::GameObject* go = CreateObject("Mesh");
  auto* renderer = go->AddComponent<engine::MeshRenderer>();
  auto* tint = go->AddComponent<MeshColor>();
  // Set before the first frame, so Start already finds red.
  tint->_Color = engine::Color::red();
  Step();
  engine::MaterialPropertyBlock block;
  renderer->GetPropertyBlock(block);
  EXPECT_EQ(block.GetColor("_TintColor"), engine::Color::red());
  // Start does not run again, so blue can reach the renderer only through Update.
  tint->_Color = engine::Color::blue();
  Step();
  // Read back from the renderer, which shows that the tint was handed over and not just kept in
  // the component.
  renderer->GetPropertyBlock(block);
  EXPECT_EQ(block.GetColor("_TintColor"), engine::Color::blue());
}

}  // namespace
