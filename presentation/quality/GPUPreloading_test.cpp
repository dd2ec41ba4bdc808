/*
 * Checks that objects are rendered ahead of use into small off-screen textures, by counting a
 * camera's renders and reading where it stood. The preloader works as a routine: objects are
 * subscribed, a run is started, and each frame step then renders one of them until the list is
 * empty. The single-object loader renders at once within its call and needs its camera assigned
 * beforehand. Cameras are disabled, so a render that is counted was asked for by the code under
 * test.
 */
#include <gtest/gtest.h>

#include "engine/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "presentation/quality/AssetGPULoader.h"
#include "presentation/quality/AssetsGPUPreloader.h"
#include "testing/EngineFixture.h"

namespace {

using engine::Vector3;

class GPUPreloadingTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    engine::GameObject* go = CreateObject("AssetsGPUPreloader");
    // The camera is a child of the preloader's object and is never handed over; the tests expect
    // the preloader to use this one.
    camera = CreateObject("PreloadCamera", go)->AddComponent<engine::Camera>();
    // Renders only when asked.
    camera->SetEnabled(false);
    preloader = go->AddComponent<AssetsGPUPreloader>();
  }

  engine::GameObject* Art(const char* name, Vector3 at) {
    engine::GameObject* go = CreateObject(name);
    go->transform()->SetPosition(at);
    return go;
  }

  // Renders of the preloader camera, one entry per frame (the camera's height over its last target).
  int32_t Renders() const { return camera->renderCount(); }

  engine::Camera* camera = nullptr;
  AssetsGPUPreloader* preloader = nullptr;
};

TEST_F(GPUPreloadingTest, ARunRendersEachObjectOnceAFrameFromAboveIntoItsOwnTinyTexture) {
  engine::GameObject* a = Art("Bonus", {1, 2, 3});
  engine::GameObject* b = Art("Target", {-4, 1, 10});
  // Four registrations name two different objects, so repeats within a call and across calls must
  // both be dropped.
  preloader->Subscribe({a, b, a});
  preloader->Subscribe({b});
  ASSERT_EQ(preloader->objects().size(), 2u);
  ASSERT_EQ(camera->targetTexture(), preloader->renderTexture());
  EXPECT_EQ(preloader->renderTexture()->width(), 32);
  EXPECT_EQ(preloader->renderTexture()->depth(), 24);

  const engine::RoutineHandle run = preloader->PreloadObjects();
  ASSERT_TRUE(run.valid());
  // A second request during the run starts nothing.
  EXPECT_FALSE(preloader->PreloadObjects().valid());
  // Starting a run renders nothing yet; the first object waits for the next frame.
  EXPECT_EQ(Renders(), 0);

  Step();
  EXPECT_EQ(Renders(), 1);
  // The camera stands half a unit above the object, 2 + 0.5 = 2.5, and a forward y of -1 means
  // that it looks straight down.
  EXPECT_EQ(camera->transform()->position(), Vector3(1, 2.5f, 3));
  EXPECT_NEAR(camera->transform()->forward().y, -1.0f, 1e-5f);
  // Registered during the run: rendered in it.
  engine::GameObject* late = Art("Late", {0, 0, 0});
  // The list is still open while the run goes on: the late object takes the third frame, after the
  // two subscribed before the start.
  preloader->Subscribe({late});
  Step();
  EXPECT_EQ(Renders(), 2);
  EXPECT_EQ(camera->transform()->position(), Vector3(-4, 1.5f, 10));
  Step();
  EXPECT_EQ(Renders(), 3);
  EXPECT_TRUE(engine::IsRoutineRunning(run));
  // One more frame after the last object, then the list is empty and a new request does nothing.
  Step();
  EXPECT_FALSE(engine::IsRoutineRunning(run));
  EXPECT_TRUE(preloader->objects().empty());
  EXPECT_FALSE(preloader->PreloadObjects().valid());
  // Further frames confirm that the refused request left nothing behind that would render later.
  StepFrames(3);
  EXPECT_EQ(Renders(), 3);
}

TEST_F(GPUPreloadingTest, DestroyedObjectsAreSkippedWithoutCostingAFrame) {
  engine::GameObject* gone = Art("Gone", {0, 0, 0});
  engine::GameObject* kept = Art("Kept", {5, 0, 0});
  engine::GameObject* goneLater = Art("GoneLater", {9, 0, 0});
  preloader->Subscribe({gone, kept, goneLater});
  // One object goes before the run starts and another after it, so the check for destroyed objects
  // has to happen when each one's turn comes, not just at the start.
  engine::DestroyImmediate(gone);

  const engine::RoutineHandle run = preloader->PreloadObjects();
  // Destroyed while the run waits for its frame.
  engine::DestroyImmediate(goneLater);
  Step();
  EXPECT_EQ(Renders(), 1);
  EXPECT_EQ(camera->transform()->position(), Vector3(5, 0.5f, 0));
  // If a destroyed object took up a frame, the run would still be going after this second step.
  Step();
  EXPECT_EQ(Renders(), 1);
  EXPECT_FALSE(engine::IsRoutineRunning(run));
  EXPECT_FALSE(preloader->PreloadObjects().valid());
}

TEST_F(GPUPreloadingTest, TheSingleObjectLoaderRendersFromTheOffsetAndLeavesNoTargetBehind) {
  engine::GameObject* go = CreateObject("AssetGPULoader");
  auto* loaderCamera = CreateObject("LoaderCamera", go)->AddComponent<engine::Camera>();
  loaderCamera->SetEnabled(false);
  // The object is inactive while the camera is assigned, so the loader has it when activation
  // comes.
  go->SetActive(false);
  auto* loader = go->AddComponent<AssetGPULoader>();
  loader->activeCamera = engine::Ref<engine::Camera>(loaderCamera);
  go->SetActive(true);
  ASSERT_TRUE(loader->IsInitialized());
  ASSERT_TRUE(loader->renderTexture());
  EXPECT_EQ(loader->renderTexture()->depth(), 0);

  engine::GameObject* stadium = Art("Stadium", {10, 0, -5});
  loader->PreLoadObject(stadium, {0, 250, 35});
  EXPECT_EQ(loaderCamera->renderCount(), 1);
  EXPECT_EQ(loader->renderTexture()->contentsVersion(), 1);
  // The offset is added to the object's position: (10, 0, -5) + (0, 250, 35) = (10, 250, 30).
  EXPECT_EQ(loaderCamera->transform()->position(), Vector3(10, 250, 30));
  const Vector3 toTarget = (stadium->transform()->position() - loaderCamera->transform()->position()).normalized();
  // Both vectors have length one, so a dot product of 1 means that the camera faces the object
  // exactly.
  EXPECT_NEAR(Vector3::Dot(loaderCamera->transform()->forward(), toTarget), 1.0f, 1e-5f);
  // The texture was rendered to, yet neither the camera nor the global active target may keep
  // pointing at it, or later rendering would go there.
  EXPECT_FALSE(loaderCamera->targetTexture());
  EXPECT_FALSE(engine::RenderTexture::active());
  EXPECT_EQ(AssetGPULoader::Get(), loader);

  // No camera: a warning, nothing rendered.
  loader->activeCamera = {};
  loader->PreLoadObject(stadium, {0, 50, 0});
  EXPECT_TRUE(log().Contains(engine::LogLevel::Warning, "AssetGPULoader"));
}

}  // namespace
