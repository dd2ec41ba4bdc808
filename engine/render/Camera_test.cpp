/*
 * Checks the camera's conversions, matrices, culling, ordering, render pass and loading from data
 * against numbers worked out by hand or by a second route. The fixture gives each test an 800 by
 * 400 screen and one tagged camera with default settings, so the expected values rest on an aspect
 * of 2 and a 60 degree view. The pass tests subscribe to the shared render events, drive frames
 * with Step() and unsubscribe before their locals go away.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>


#include <gtest/gtest.h>

#include "engine/ObjectLoader.h"
#include "engine/Screen.h"
#include "engine/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/render/GeometryUtility.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderTexture.h"
#include "testing/EngineFixture.h"

using namespace engine;

namespace {

// The tolerance is absolute and applies to each component, which leaves room for float error in
// round trips through rotation and tangent.
void ExpectNear(Vector3 a, Vector3 b, float tol = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

class CameraTest : public EngineFixture {
 protected:
  // The base fixture is set up before anything is created in it. The tag is what Camera::main()
  // looks for; the object's name plays no part.
  void SetUp() override {
    EngineFixture::SetUp();
    Screen::SetResolution(800, 400, true);
    camera = CreateWith<Camera>("Main Camera");
    camera->gameObject()->SetTag("MainCamera");
  }
  Camera* camera = nullptr;
};

TEST_F(CameraTest, PerspectiveWorldToScreenAndBack) {
  EXPECT_FLOAT_EQ(camera->aspect(), 2.0f);
  EXPECT_EQ(camera->pixelWidth(), 800);
  // Straight ahead lands in the centre, z is the distance in front.
  ExpectNear(camera->WorldToScreenPoint({0, 0, 10}), {400, 200, 10});
  // At distance d the half height is d * tan(30 deg).
  const float halfH = 10.0f * std::tan(30.0f * Mathf::Deg2Rad);
  ExpectNear(camera->WorldToViewportPoint({0, halfH, 10}), {0.5f, 1.0f, 10});
  // Twice halfH sideways because the aspect is 2, so this point lies on the left edge.
  ExpectNear(camera->WorldToViewportPoint({-2 * halfH, 0, 10}), {0.0f, 0.5f, 10});
  // Behind the camera the depth is negative.
  EXPECT_LT(camera->WorldToViewportPoint({0, 0, -5}).z, 0.0f);

  // A moved and tilted camera brings position and rotation into the round trips, which the default
  // pose would leave untested.
  camera->transform()->SetPosition({1, 2, 3});
  camera->transform()->SetRotation(Quaternion::Euler(20, 35, 0));
  for (Vector3 p : {Vector3{3, 1, 20}, Vector3{-4, 6, 9}}) {
    const Vector3 s = camera->WorldToScreenPoint(p);
    ExpectNear(camera->ScreenToWorldPoint(s), p);
    ExpectNear(camera->ViewportToWorldPoint(camera->WorldToViewportPoint(p)), p);
  }
}

TEST_F(CameraTest, OrthographicAndViewportRect) {
  camera->SetOrthographic(true);
  camera->SetOrthographicSize(5);
  // Half width = size * aspect = 10.
  ExpectNear(camera->WorldToViewportPoint({10, 5, 3}), {1, 1, 3});
  ExpectNear(camera->WorldToViewportPoint({-10, -5, 3}), {0, 0, 3});
  // The right half of the screen is 400 by 400 pixels, so the aspect falls from 2 to 1 and
  // viewport x = 0 lands on pixel 400.
  camera->SetRect(Rect(0.5f, 0, 0.5f, 1));
  EXPECT_FLOAT_EQ(camera->aspect(), 1.0f);
  EXPECT_EQ(camera->pixelRect().x, 400.0f);
  ExpectNear(camera->ViewportToScreenPoint({0, 0, 1}), {400, 0, 1});
  camera->SetAspect(3.0f);
  EXPECT_FLOAT_EQ(camera->aspect(), 3.0f);
  camera->ResetAspect();
  EXPECT_FLOAT_EQ(camera->aspect(), 1.0f);
  // A target texture replaces the screen as the pixel space.
  camera->SetTargetTexture(RenderTexture::Create(100, 50, 0));
  // The rect still covers half the width, now of a 100 pixel texture: 0.5 * 100 = 50.
  EXPECT_EQ(camera->pixelRect().width, 50.0f);
}

TEST_F(CameraTest, ScreenPointToRayStartsOnTheNearPlane) {
  camera->transform()->SetPosition({0, 1, -10});
  // (400, 200) is the middle of the screen, so the ray runs straight along the forward axis.
  Ray centre = camera->ScreenPointToRay({400, 200, 0});
  ExpectNear(centre.origin(), {0, 1, -10 + camera->nearClipPlane()});
  ExpectNear(centre.direction(), {0, 0, 1});
  Ray corner = camera->ScreenPointToRay({800, 400, 0});
  // A second point on the same corner line, 50 units deep. The direction from the ray's origin to
  // it must match the ray's own, which holds only if the ray follows the edge of the view.
  const Vector3 far = camera->ViewportToWorldPoint({1, 1, 50});
  ExpectNear((far - corner.origin()).normalized(), corner.direction());

  camera->SetOrthographic(true);
  Ray ortho = camera->ScreenPointToRay({0, 0, 0});
  ExpectNear(ortho.direction(), {0, 0, 1});
  // The default size of 5 with aspect 2 gives a half width of 10, so the bottom left corner is 10
  // left of and 5 below the camera's position.
  ExpectNear(ortho.origin(), {-10, 1 - 5, -10 + camera->nearClipPlane()});
}

// Takes one point through the matrices and through the direct formula, two separate pieces of code
// that must not drift apart.
TEST_F(CameraTest, MatricesAgreeWithTheConversions) {
  camera->transform()->SetPosition({2, 0, -4});
  camera->transform()->SetRotation(Quaternion::Euler(0, 30, 0));
  const Vector3 p{5, 1, 8};
  // Clip space through the matrices equals the viewport formula.
  const Vector3 view = camera->worldToCameraMatrix().MultiplyPoint3x4(p);
  EXPECT_LT(view.z, 0.0f);  // camera space looks down -z
  const Vector3 ndc = camera->projectionMatrix().MultiplyPoint(view);
  const Vector3 vp = camera->WorldToViewportPoint(p);
  // Normalised device coordinates run from -1 to 1 and viewport coordinates from 0 to 1, hence the
  // shift and the halving.
  EXPECT_NEAR((ndc.x + 1) / 2, vp.x, 1e-4f);
  EXPECT_NEAR((ndc.y + 1) / 2, vp.y, 1e-4f);
  EXPECT_NEAR(-view.z, vp.z, 1e-4f);
}

TEST_F(CameraTest, FrustumTestOfRendererBounds) {
  // Two opposite corners are enough to give the mesh the bounds of a unit cube centred on the
  // object; no triangles are needed for culling.
  auto box = [&](const char* name, Vector3 at) {
    auto* go = CreateObject(name);
    auto mesh = Mesh::Create();
    mesh->SetVertices({{-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}});
    go->AddComponent<MeshFilter>()->SetSharedMesh(mesh);
    go->transform()->SetPosition(at);
    return go->AddComponent<MeshRenderer>();
  };
  // 10 * tan(30 degrees) is about 5.77, and the aspect of 2 makes it 11.55.
  const float edge = 10.0f * std::tan(30.0f * Mathf::Deg2Rad) * 2.0f;  // half width at z = 10
  struct Case {
    const char* name;
    Vector3 at;
    bool seen;
  };
  // Each box reaches 0.5 from its centre. At 0.4 past the left edge its right side is still 0.1
  // inside. At 1.5 past, even the corner nearest the view is outside: with the plane's slope of
  // 1.155 it gives -13.05 + 0.5 + 1.155 * 10.5, about -0.42. At z = 1001 the nearest face is at
  // 1000.5, past the far plane at 1000; at z = -0.3 the furthest face is at 0.2, short of the near
  // plane at 0.3.
  const Case cases[] = {
      {"ahead", {0, 0, 10}, true},
      {"behind", {0, 0, -10}, false},
      {"straddling the left edge", {-edge - 0.4f, 0, 10}, true},
      {"just past the left edge", {-edge - 1.5f, 0, 10}, false},
      {"beyond far", {0, 0, 1001}, false},
      {"before near", {0, 0, -0.3f}, false},
  };
  for (const auto& c : cases) {
    auto* r = box(c.name, c.at);
    EXPECT_EQ(camera->CanSee(*r), c.seen) << c.name;
    EXPECT_EQ(GeometryUtility::TestPlanesAABB(GeometryUtility::CalculateFrustumPlanes(*camera), r->bounds()), c.seen)
        << c.name;
  }
  auto* hidden = box("hidden", {0, 0, 10});
  hidden->gameObject()->SetLayer(5);
  // The box sits where the first case was seen, so only the cleared bit 5 can hide it. The full
  // mask is then restored so that the next check depends on the disabled renderer alone.
  camera->SetCullingMask(~(1 << 5));
  EXPECT_FALSE(camera->CanSee(*hidden));
  camera->SetCullingMask(-1);
  hidden->SetEnabled(false);
  EXPECT_FALSE(camera->CanSee(*hidden));
}

// Cameras render by depth; those of one depth in the order they were made,
// however their depths interleave.
TEST_F(CameraTest, CamerasOfOneDepthGoInCreationOrder) {
  // The fixture's camera is the oldest and shares depth 2 with two later ones, so it must come
  // first among those.
  camera->SetDepth(2);
  std::vector<Camera*> made{camera};
  for (float depth : {-1.0f, 2.0f, 0.0f, -1.0f, 2.0f, 0.0f, -3.0f}) {
    auto* c = CreateWith<Camera>("Camera " + std::to_string(made.size()));
    c->SetDepth(depth);
    made.push_back(c);
  }
  // Disabling one of the two cameras at depth 0 shows that a gap in the registry does not upset
  // the order of the rest.
  made[3]->SetEnabled(false);
  std::vector<Camera*> expected;
  for (Camera* c : made)
    if (c->isActiveAndEnabled()) expected.push_back(c);
  // The standard stable sort serves as the reference for the hand-written insertion. By index in
  // made, the result is 7, 1, 4, 6, 0, 2, 5.
  std::stable_sort(expected.begin(), expected.end(), [](const Camera* a, const Camera* b) { return a->depth() < b->depth(); });
  EXPECT_EQ(Camera::allCameras(), expected);
  EXPECT_EQ(Camera::allCameras().front(), made[7]);
  EXPECT_EQ(Camera::allCameras().back(), made[5]);
}

TEST_F(CameraTest, MainAndAllCameras) {
  EXPECT_EQ(Camera::main(), camera);
  auto* ui = CreateWith<Camera>("UI Camera");
  ui->SetDepth(-1);
  auto* overlay = CreateWith<Camera>("Overlay");
  overlay->SetDepth(5);
  EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{ui, camera, overlay}));
  // No other camera carries the tag, so main() finds nothing rather than falling back to an
  // untagged one.
  camera->SetEnabled(false);
  EXPECT_EQ(Camera::main(), nullptr);
  EXPECT_EQ(Camera::allCamerasCount(), 2);
  // Enabled again first, so that its absence afterwards can only come from being destroyed.
  camera->SetEnabled(true);
  DestroyImmediate(camera->gameObject());
  EXPECT_EQ(Camera::main(), nullptr);
  EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{ui, overlay}));
}

TEST_F(CameraTest, RenderCallbacksRunEveryFrameAndOnDemand) {
  auto target = RenderTexture::Create(64, 64);
  auto* offscreen = CreateWith<Camera>("Snapshot");
  offscreen->SetTargetTexture(target);
  // At this depth it would render before the main camera if it took part in the pass, so its
  // absence from the order is down to being disabled.
  offscreen->SetDepth(-10);
  offscreen->SetEnabled(false);  // renders only when asked

  std::vector<std::string> order;
  auto pre = Camera::OnPreRender().Subscribe([&](Camera* c) { order.push_back("pre " + c->gameObject()->name()); });
  auto post = Camera::OnPostRender().Subscribe([&](Camera* c) { order.push_back("post " + c->gameObject()->name()); });
  Step();
  EXPECT_EQ(order, (std::vector<std::string>{"pre Main Camera", "post Main Camera"}));
  EXPECT_EQ(camera->renderCount(), 1);
  EXPECT_EQ(offscreen->renderCount(), 0);

  order.clear();
  offscreen->Render();
  EXPECT_EQ(order, (std::vector<std::string>{"pre Snapshot", "post Snapshot"}));
  // The version went up once, for the explicit render; the frame before it left the texture alone.
  EXPECT_EQ(target->contentsVersion(), 1);
  // No Step() lies between the two renders, so both carry the same frame number.
  EXPECT_EQ(offscreen->lastRenderFrame(), camera->lastRenderFrame());
  // The callbacks capture the local vector by reference, so they must be gone before it is.
  Camera::OnPreRender().Unsubscribe(pre);
  Camera::OnPostRender().Unsubscribe(post);
}

// A render callback that destroys a camera still to come in the pass, or
// makes a new one, changes the pass: the destroyed one is skipped, the new
// one waits for the next frame.
TEST_F(CameraTest, APassSkipsCamerasDestroyedDuringIt) {
  // The depths fix the order as main camera, Doomed, Last, so the destroyed camera is still to
  // come when the first callback runs.
  auto* doomed = CreateWith<Camera>("Doomed");
  doomed->SetDepth(1);
  auto* last = CreateWith<Camera>("Last");
  last->SetDepth(2);
  std::vector<std::string> order;
  Camera* made = nullptr;
  auto pre = Camera::OnPreRender().Subscribe([&](Camera* c) {
    order.push_back(c->gameObject()->name());
    if (c == camera && doomed != nullptr) {
      // The exchange clears the pointer before the object goes, so the condition above fails on
      // later calls and this happens only once.
      DestroyImmediate(std::exchange(doomed, nullptr)->gameObject());
      made = CreateWith<Camera>("Made");
      // Depth 3 would put it at the end of the running pass, so its absence there shows that the
      // list was fixed beforehand.
      made->SetDepth(3);
    }
  });
  Step();
  EXPECT_EQ(order, (std::vector<std::string>{"Main Camera", "Last"}));
  order.clear();
  Step();
  EXPECT_EQ(order, (std::vector<std::string>{"Main Camera", "Last", "Made"}));
  Camera::OnPreRender().Unsubscribe(pre);
}

TEST_F(CameraTest, CamerasAndEffectsComeFromData) {
  // The field keys must match the names Camera::Fields() visits. The clear flag is given by its
  // enumerator's name, and the rect as x, y, width and height.
  const auto doc = nlohmann::json::parse(R"({
    "name": "Rig",
    "components": [
      {"type": "Camera", "fields": {"fieldOfView": 40, "orthographic": true, "orthographicSize": 3,
                                     "clearFlags": "SolidColor", "depth": 2, "rect": [0, 0, 0.5, 1]}},
      {"type": "ParticleSystem", "fields": {"playOnAwake": false, "rateOverTime": 4, "emissionEnabled": false}}
    ]})");
  auto tree = ObjectLoader::PrepareObject(doc, "rig.json");
  ASSERT_NE(tree, nullptr);
  auto roots = ObjectLoader::Create(*tree);
  ASSERT_EQ(roots.size(), 1u);
  auto* cam = roots[0]->GetComponent<Camera>();
  ASSERT_NE(cam, nullptr);
  EXPECT_FLOAT_EQ(cam->fieldOfView(), 40.0f);
  EXPECT_TRUE(cam->orthographic());
  EXPECT_FLOAT_EQ(cam->orthographicSize(), 3.0f);
  EXPECT_EQ(cam->clearFlags(), CameraClearFlags::SolidColor);
  EXPECT_FLOAT_EQ(cam->depth(), 2.0f);
  EXPECT_FLOAT_EQ(cam->rect().width, 0.5f);
  auto* ps = roots[0]->GetComponent<ParticleSystem>();
  ASSERT_NE(ps, nullptr);
  EXPECT_FALSE(ps->isPlaying());
  EXPECT_FLOAT_EQ(ps->emissionRate(), 4.0f);
  EXPECT_FALSE(ps->emissionEnabled());
  // The values above could be right even if something else was reported, so the log is checked for
  // errors as well.
  EXPECT_EQ(log().ErrorCount(), 0u);
}

}  // namespace
