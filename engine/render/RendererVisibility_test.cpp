/*
 * Checks that visibility handlers fire on changes alone, and that the watch list may change while
 * it is being walked. Each step runs a frame to its end, where the check happens, so expectations
 * follow a step.
 */
#include "engine/render/RendererVisibility.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "testing/EngineFixture.h"

using namespace engine;

namespace {

class RendererVisibilityTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    camera = CreateObject("Camera")->AddComponent<Camera>();
  }
  MeshRenderer* Cube(const char* name, Vector3 at) {
    auto* go = CreateObject(name);
    auto mesh = Mesh::Create();
    // Two opposite corners are enough here, as the tests need the mesh's bounds and no triangles.
    mesh->SetVertices({{-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}});
    go->AddComponent<MeshFilter>()->SetSharedMesh(mesh);
    go->transform()->SetPosition(at);
    return go->AddComponent<MeshRenderer>();
  }
  Camera* camera = nullptr;
};

TEST_F(RendererVisibilityTest, AWatchedRendererIsToldWhenItComesIntoViewAndWhenItLeaves) {
  MeshRenderer* cube = Cube("Cube", {0, 0, 10});
  std::vector<bool> told;
  RendererVisibility::Watch(cube, [&](bool visible) { told.push_back(visible); });
  EXPECT_TRUE(told.empty());
  Step();
  EXPECT_EQ(told, (std::vector<bool>{true}));
  StepFrames(3);
  EXPECT_EQ(told.size(), 1u);
  cube->transform()->SetPosition({0, 0, -10});  // behind the camera
  Step();
  EXPECT_EQ(told, (std::vector<bool>{true, false}));
  cube->transform()->SetPosition({0, 0, 10});
  // The cube returns and the camera goes off before the same check, so the state stays unseen and
  // no call is made.
  camera->SetEnabled(false);  // no camera left to see it
  Step();
  EXPECT_EQ(told.size(), 2u);
  camera->SetEnabled(true);
  Step();
  EXPECT_EQ(told, (std::vector<bool>{true, false, true}));
  cube->gameObject()->SetActive(false);
  Step();
  EXPECT_EQ(told, (std::vector<bool>{true, false, true, false}));
}

TEST_F(RendererVisibilityTest, HandlersMayUnwatchAndDestroyedRenderersAreDropped) {
  MeshRenderer* a = Cube("A", {0, 0, 10});
  MeshRenderer* b = Cube("B", {0, 0, 12});
  int aTold = 0;
  int bTold = 0;
  RendererVisibility::WatchId bWatch = 0;
  RendererVisibility::Watch(a, [&](bool) {
    ++aTold;
    // Captured by reference, since bWatch gets its id only after this handler is registered. A's
    // turn comes first, so B's watch is gone before its own turn.
    RendererVisibility::Unwatch(bWatch);
  });
  bWatch = RendererVisibility::Watch(b, [&](bool) { ++bTold; });
  Step();
  EXPECT_EQ(aTold, 1);
  EXPECT_EQ(bTold, 0);
  DestroyImmediate(a->gameObject());
  StepFrames(2);
  // A destroyed renderer's watch is dropped without a final "not visible" call.
  EXPECT_EQ(aTold, 1);
  EXPECT_EQ(RendererVisibility::Watch(nullptr, [](bool) {}), 0u);
}

}  // namespace
