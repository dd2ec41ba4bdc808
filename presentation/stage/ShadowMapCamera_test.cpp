/*
 * Tests the ground shadow by building a small scene, stepping frames and reading back the recorded
 * commands, transforms and counters. The fixture makes the game camera and the light first, then
 * the model with its parts, and switches the shadow camera on last, so each test starts with the
 * shadow already attached. Expected positions are mostly worked out from the current light and
 * root instead of being fixed numbers. The last two tests check the static helpers and
 * ProjectedShadow, apart from the fixture's own model.
 */
#include "presentation/stage/ShadowMapCamera.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "core/TimeManager.h"
#include "engine/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "presentation/CameraManager.h"
#include "presentation/stage/CustomSky.h"
#include "presentation/stage/ProjectedShadow.h"
#include "testing/EngineFixture.h"

namespace {

using engine::Vector3;

constexpr int32_t kCasterLayer = 13;

// A striker model (two body parts in the caster layer, a ball of another
// layer), its receiver and its shadow camera, the sun and the game camera.
class ShadowMapCameraTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    TimeManager::Instance();
    engine::GameObject* camera = CreateObject("GameCamera");
    // Inactive while its components are added, so that the camera and its manager wake together on
    // SetActive(true).
    camera->SetActive(false);
    gameCamera = camera->AddComponent<engine::Camera>();
    camera->AddComponent<Rerora::Cameras::CameraManager>();
    camera->SetActive(true);

    sun = CreateWith<engine::Light>("Sun");
    sun->SetType(engine::LightType::Directional);
    // Pitched 50 degrees the light points down, with a forward y of -sin 50, about -0.77. The
    // placing divides by that y, so it must not be 0.
    sun->transform()->SetEulerAngles(Vector3{50, 155, 0});

    parent = CreateObject("Players");
    model = CreateObject("Striker", parent);
    model->transform()->SetPosition(Vector3{1, 0, 18});
    body = Part("Body", kCasterLayer, 2);
    legs = Part("Legs", kCasterLayer, 1);
    // On layer 0, so it has to be left out of the casters.
    Part("Sock", 0, 1);
    receiver = CreateObject("Receiver", model)->AddComponent<engine::MeshRenderer>();

    engine::GameObject* go = CreateObject("ShadowMapCamera", model);
    // OnEnable collects the casters once, with the mask it finds then. The object therefore stays
    // inactive until every field is set, and the parts have to exist already.
    go->SetActive(false);
    shadow = go->AddComponent<ShadowMapCamera>();
    // 1 << 13 sets bit 13 alone, so the mask lets through that one layer.
    shadow->casters = engine::LayerMask(1 << kCasterLayer);
    shadow->dirLight = sun;
    shadow->root = model->transform();
    shadow->reciverMesh = receiver;
    shadow->material = engine::Material::Create("Shadow/Receiver");
    shadow->drawMaterial = engine::Material::Create("Shadow/Caster");
    go->SetActive(true);
  }
  engine::MeshRenderer* Part(const char* name, int32_t layer, int32_t slots) {
    engine::GameObject* go = CreateObject(name, model);
    go->SetLayer(layer);
    auto* r = go->AddComponent<engine::MeshRenderer>();
    // All slots share one material; only their number matters to these tests.
    r->SetSharedMaterials(std::vector<std::shared_ptr<engine::Material>>(static_cast<size_t>(slots), engine::Material::Create()));
    return r;
  }
  // One entry per recorded draw, so a renderer with two material slots appears twice.
  std::vector<engine::Renderer*> Drawn() const { return shadow->commandBuffer->DrawnRenderers(); }
  static size_t Count(const std::vector<engine::Renderer*>& list, const engine::Renderer* r) {
    return static_cast<size_t>(std::count(list.begin(), list.end(), r));
  }

  engine::Camera* gameCamera = nullptr;
  engine::Light* sun = nullptr;
  engine::GameObject* parent = nullptr;
  engine::GameObject* model = nullptr;
  engine::MeshRenderer *body = nullptr, *legs = nullptr, *receiver = nullptr;
  ShadowMapCamera* shadow = nullptr;
};

TEST_F(ShadowMapCameraTest, TheListDrawsEachActiveCasterOncePerMaterialIntoTheShadowTexture) {
  ASSERT_TRUE(shadow->inited);
  EXPECT_EQ(shadow->castersList.size(), 2u);
  Step();
  std::vector<engine::Renderer*> drawn = Drawn();
  EXPECT_EQ(Count(drawn, body), 2u);
  EXPECT_EQ(Count(drawn, legs), 1u);
  // Two for the body and one for the legs; the sock would make it four.
  EXPECT_EQ(drawn.size(), 3u);
  const auto& commands = shadow->commandBuffer->commands();
  // Guards the indexing below. The list opens with the view and projection, the target and the
  // clear, and the draws follow.
  ASSERT_GE(commands.size(), 3u);
  EXPECT_EQ(commands[1].target.texture, shadow->texture);
  EXPECT_TRUE(commands[2].clearColor);
  EXPECT_FALSE(commands[2].clearDepth);
  EXPECT_EQ(commands[2].backgroundColor, (engine::Color{1, 1, 1, 1}));
  // The draws use the shadow's own material, not the ones on the renderers.
  EXPECT_EQ(commands.back().material, shadow->drawMaterial);
  // It runs after the game camera's frame and fills the texture the receiver shows.
  EXPECT_EQ(gameCamera->GetCommandBuffers(engine::CameraEvent::AfterEverything).size(), 1u);
  EXPECT_GT(shadow->commandBuffer->executionCount(), 0);
  EXPECT_GT(shadow->texture->contentsVersion(), 0);
  engine::MaterialPropertyBlock block;
  receiver->GetPropertyBlock(block);
  EXPECT_EQ(block.GetTexture("_MainTex"), shadow->texture);
  EXPECT_EQ(receiver->sharedMaterial(), shadow->material);
}

TEST_F(ShadowMapCameraTest, AnInactiveCasterIsSkippedAndDrawnAgainOnceActiveAndCustomCastersJoin) {
  legs->gameObject()->SetActive(false);
  Step();
  EXPECT_EQ(Count(Drawn(), legs), 0u);
  legs->gameObject()->SetActive(true);
  Step();
  EXPECT_EQ(Count(Drawn(), legs), 1u);
  // The inactive part never left castersList; it was only passed over while the commands were
  // recorded.
  EXPECT_EQ(shadow->castersList.size(), 2u);

  // Stands outside the model, so it can get into the list only as a custom caster.
  auto* ball = CreateWith<engine::MeshRenderer>("TrickBall");
  ball->SetSharedMaterial(engine::Material::Create());
  shadow->AddCustomCaster(ball);
  Step();
  EXPECT_EQ(Count(Drawn(), ball), 1u);
  shadow->RemoveCustomCaster(ball);
  Step();
  EXPECT_EQ(Count(Drawn(), ball), 0u);
}

// The list is kept while nothing it is made from changes; each change makes it again.
TEST_F(ShadowMapCameraTest, TheListFollowsTheViewTheCastersSlotsAndDestroyedCasters) {
  Step();
  const engine::Matrix4x4 view = shadow->commandBuffer->commands()[0].view;
  Step();
  // Nothing moved between the two steps, so the matrix has to be equal to the last bit.
  EXPECT_TRUE(shadow->commandBuffer->commands()[0].view == view);
  model->transform()->SetPosition(Vector3{1, 0, 16});
  Step();
  // The shadow camera keeps a fixed distance from the root, so moving the model by 2 along z moves
  // the view too.
  EXPECT_FALSE(shadow->commandBuffer->commands()[0].view == view);

  // Same renderer, but its noted slot count goes from 1 to 3, which is enough to have the list
  // made again.
  legs->SetSharedMaterials(std::vector<std::shared_ptr<engine::Material>>(3, engine::Material::Create()));
  Step();
  EXPECT_EQ(Count(Drawn(), legs), 3u);
  engine::Object::DestroyImmediate(legs->gameObject());
  // The fixture's raw pointer would dangle after the destruction.
  legs = nullptr;
  Step();
  EXPECT_EQ(Drawn().size(), 2u);
  EXPECT_EQ(shadow->commandBuffer->commands().size(), 5u);  // view, target, clear, body twice
}

// Only a turned light or a moved or turned model parent sets the projection up again.
TEST_F(ShadowMapCameraTest, TheProjectionIsSetUpAgainOnlyWhenTheLightOrTheModelsParentMoves) {
  Step();
  // Read after a first frame, so the setup done on enabling is already in the base and only later
  // ones count.
  const int32_t base = shadow->projectionSetups();
  // The model walks on its own: the shadow follows it without a new projection.
  model->transform()->SetPosition(Vector3{2, 0, 17});
  StepFrames(5);
  EXPECT_EQ(shadow->projectionSetups(), base);
  EXPECT_NEAR(shadow->transform()->position().x, (Vector3{2, 0, 17} - sun->transform()->forward() * shadow->offset).x, 1e-4);
  parent->transform()->SetPosition(Vector3{0, 0, 1});
  StepFrames(3);
  // Three frames but one setup: the new parent values are kept after the first, and the next two
  // compare equal.
  EXPECT_EQ(shadow->projectionSetups(), base + 1);
  sun->transform()->SetEulerAngles(Vector3{45, 150, 0});
  StepFrames(3);
  EXPECT_EQ(shadow->projectionSetups(), base + 2);
  parent->transform()->SetEulerAngles(Vector3{0, 10, 0});
  StepFrames(3);
  EXPECT_EQ(shadow->projectionSetups(), base + 3);
}

// While nothing it is placed from changes, the shadow writes nothing; a change
// to any of them, or to its offset, is followed in the next frame.
TEST_F(ShadowMapCameraTest, TheShadowIsPlacedAgainWheneverWhatItIsPlacedFromChanges) {
  Step();
  // A transform's stamp stays the same as long as its world values do, so equal stamps after three
  // frames show that neither transform was changed.
  const uint64_t self = shadow->transform()->worldStamp(), mesh = receiver->transform()->worldStamp();
  StepFrames(3);
  EXPECT_EQ(shadow->transform()->worldStamp(), self);
  EXPECT_EQ(receiver->transform()->worldStamp(), mesh);

  // The changes pile up: each case starts from the state the one before left, so the offset is
  // still 12 when the root changes. The checks therefore read the current root and offset.
  const std::vector<std::pair<const char*, std::function<void()>>> changes = {
      {"the model walks", [&] { model->transform()->SetPosition(Vector3{3, 0, 15}); }},
      {"the shadow camera is moved by hand", [&] { shadow->transform()->SetLocalPosition(Vector3{5, 5, 5}); }},
      {"the shadow camera is turned by hand",
       [&] { shadow->transform()->SetLocalRotation(engine::Quaternion::Euler(0, 30, 0)); }},
      {"the receiver is moved by hand", [&] { receiver->transform()->SetLocalPosition(Vector3{-4, 1, 2}); }},
      {"the offset changes", [&] { shadow->offset = 12; }},
      {"the model's root changes", [&] { shadow->root = parent->transform(); }},
  };
  for (const auto& [what, change] : changes) {
    SCOPED_TRACE(what);
    change();
    Step();
    const Vector3 f = sun->transform()->forward();
    const Vector3 p = shadow->transform()->position();
    EXPECT_NEAR((p - (shadow->root->position() - f * shadow->offset)).magnitude(), 0, 1e-4);
    const Vector3 turned = shadow->transform()->eulerAngles();
    const Vector3 light = sun->transform()->eulerAngles();
    // DeltaAngle takes the short way round the circle, so 359.9999 and 0 count as close.
    EXPECT_NEAR(engine::Mathf::DeltaAngle(turned.x, light.x), 0, 1e-3);
    EXPECT_NEAR(engine::Mathf::DeltaAngle(turned.y, light.y), 0, 1e-3);
    const Vector3 at = receiver->transform()->position();
    // Starting at height p.y, the ray meets y = 0 after p.y / |f.y| units along the light's
    // forward.
    EXPECT_NEAR(at.x, p.x + f.x * p.y / std::fabs(f.y), 1e-3);
    EXPECT_NEAR(at.y, 0.01f, 1e-5);
    EXPECT_NEAR(at.z, p.z + f.z * p.y / std::fabs(f.y), 1e-3);
  }
}

TEST_F(ShadowMapCameraTest, TheReceiverLiesOnTheGroundWhereTheLightRayThroughTheShadowCameraLands) {
  Step();
  // The root is at height 0 and the offset is 10, so the camera stands about 7.66 high. The ray is
  // then 7.66 / 0.766 = 10 long and lands back at the root's x and z, 1 and 18.
  const Vector3 p = shadow->transform()->position();
  const Vector3 f = sun->transform()->forward();
  const Vector3 at = receiver->transform()->position();
  EXPECT_NEAR(at.y, 0.01f, 1e-5);  // no stage: the default shadow height
  EXPECT_NEAR(at.x, p.x + f.x * p.y / std::fabs(f.y), 1e-3);
  EXPECT_NEAR(at.z, p.z + f.z * p.y / std::fabs(f.y), 1e-3);
  EXPECT_NEAR(receiver->transform()->eulerAngles().x, 90, 1e-3);
  // Hidden with its camera, shown again with it.
  shadow->gameObject()->SetActive(false);
  EXPECT_FALSE(receiver->gameObject()->activeSelf());
  // Disabling also takes the command list off the game camera, so no further shadow is drawn for a
  // hidden receiver.
  EXPECT_EQ(gameCamera->commandBufferCount(), 0);
  shadow->gameObject()->SetActive(true);
  EXPECT_TRUE(receiver->gameObject()->activeSelf());
  EXPECT_EQ(gameCamera->commandBufferCount(), 1);
}

// A scene may wake its strikers before its cameras: the shadow then joins the
// game camera at that camera's first frame, and follows it to another camera.
TEST_F(ShadowMapCameraTest, AShadowWokenBeforeTheCameraManagerJoinsTheGameCameraAtItsFirstFrame) {
  // With the camera and its manager gone, switching the shadow off and on runs OnEnable with no
  // game camera to join.
  engine::Object::DestroyImmediate(gameCamera->gameObject());
  gameCamera = nullptr;
  shadow->gameObject()->SetActive(false);
  shadow->gameObject()->SetActive(true);
  Step();
  // The count so far, so that the check below sees only what the late camera's first frame adds.
  const int32_t ranAlone = shadow->commandBuffer->executionCount();

  engine::GameObject* late = CreateObject("LateCamera");
  late->SetActive(false);
  auto* camera = late->AddComponent<engine::Camera>();
  auto* cameras = late->AddComponent<Rerora::Cameras::CameraManager>();
  late->SetActive(true);
  // The rest relies on the new manager having taken the camera on its own object as the game
  // camera.
  ASSERT_EQ(cameras->cam.get(), camera);
  Step();
  EXPECT_EQ(camera->GetCommandBuffers(engine::CameraEvent::AfterEverything).size(), 1u);
  EXPECT_EQ(shadow->commandBuffer->executionCount(), ranAlone + 1) << "drawn in the very frame it joined";

  auto* other = CreateWith<engine::Camera>("OtherCamera");
  // The shadow is not told of the change; it notices in OnPreRender that the rendering camera is
  // not the one it is attached to.
  cameras->cam = other;
  Step();
  EXPECT_EQ(camera->commandBufferCount(), 0);
  EXPECT_EQ(other->GetCommandBuffers(engine::CameraEvent::AfterEverything).size(), 1u);
  shadow->gameObject()->SetActive(false);
  EXPECT_EQ(other->commandBufferCount(), 0);
}

TEST_F(ShadowMapCameraTest, TheGlobalScaleIsSetWhateverTheParentsScale) {
  engine::GameObject* big = CreateObject("Big");
  big->transform()->SetLocalScale(Vector3{2, 4, 0.5f});
  engine::GameObject* quad = CreateObject("Quad", big);
  // The local scale has to become 3 / 2, 1 / 4 and 1 / 0.5, that is (1.5, 0.25, 2), to cancel the
  // parent's.
  ShadowMapCamera::SetGlobalScale(*quad->transform(), Vector3{3, 1, 1});
  const Vector3 s = quad->transform()->lossyScale();
  EXPECT_NEAR(s.x, 3, 1e-5);
  EXPECT_NEAR(s.y, 1, 1e-5);
  EXPECT_NEAR(s.z, 1, 1e-5);
  const Vector3 hit = ShadowMapCamera::GetProjectedVector(Vector3{0, 2, 0}, Vector3{1, -2, 0.5f});
  // t is |2 / -2| = 1, so x and z come out exact and need no tolerance; y is the fixed 0.01.
  EXPECT_EQ(hit, (Vector3{1, 0.01f, 0.5f}));
}

TEST_F(ShadowMapCameraTest, AProjectedShadowLiesFlatOnTheGround) {
  engine::GameObject* ball = CreateObject("Ball");
  ball->transform()->SetPosition(Vector3{1, 2, 3});
  ball->transform()->SetEulerAngles(Vector3{10, 20, 30});
  engine::GameObject* quad = CreateObject("Quad", ball);
  quad->transform()->SetLocalPosition(Vector3{0.5f, -1, 0});
  // Inactive until the receiver is assigned, so the component does not wake without one.
  ball->SetActive(false);
  ball->AddComponent<ProjectedShadow>()->receiver = quad->transform();
  ball->SetActive(true);
  Step();
  EXPECT_NEAR(quad->transform()->position().y, 0, 1e-5);
  // The ball's own x, not one shifted by the quad's local 0.5; the ball's tilt must not show in
  // the angle below either.
  EXPECT_NEAR(quad->transform()->position().x, 1, 1e-4);
  EXPECT_NEAR(quad->transform()->eulerAngles().x, 90, 1e-3);
}

}  // namespace
