/*
 * Checks where a canvas lands and what pointer raycasts hit when a camera presents it, and when a
 * canvas counts as a root. The camera tests share a fixture with one canvas, one camera and one
 * image; each changes the camera or canvas, updates the layout, then compares transforms, screen
 * rectangles and hit names. The update comes either from Canvas::ForceUpdateCanvases or from a
 * whole frame through Step, and it must run before placement is read. The root canvas test walks a
 * single pair of canvases through a chain of changes, so each step starts from the state the last
 * one left.
 */
#include "engine/ui/Canvas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UITestSupport.h"
#include "testing/EngineFixture.h"

namespace {

using namespace engine;
using namespace engine::ui;
using namespace engine::ui::testsupport;

// Uses EXPECT rather than ASSERT, so one failing component does not hide the other. The default
// tolerance of 0.01 absorbs rounding from projecting through a camera.
void ExpectNear(Vector2 a, Vector2 b, float tol = 1e-2f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
}

void ExpectNear(Rect a, Rect b, float tol = 1e-2f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.width, b.width, tol);
  EXPECT_NEAR(a.height, b.height, tol);
}

// A camera-space canvas on an 800 x 600 screen, and an image 100 x 50 at
// (500, 200) from the canvas's bottom-left corner.
class CameraCanvasTest : public EngineFixture {
 protected:
  // The base SetUp runs first because the helpers create engine objects. The camera sits away from
  // the origin, so a canvas that ignored its position would be noticed. The update comes last, so
  // tests start with the canvas already placed.
  void SetUp() override {
    EngineFixture::SetUp();
    canvas_ = MakeCanvas(800, 600);
    camera_ = CreateWith<Camera>("UICamera");
    camera_->transform()->SetPosition(Vector3{10, 20, -50});
    canvas_.canvas->SetPlaneDistance(10.0f);
    canvas_.canvas->SetRenderMode(RenderMode::ScreenSpaceCamera);
    canvas_.canvas->SetWorldCamera(camera_);
    image_ = MakeWith<Image>("Image", canvas_.go, 500, 200, 100, 50);
    Canvas::ForceUpdateCanvases();
  }
  // Keeps the order RaycastAll returns, which the sorting test depends on; a miss gives an empty
  // list.
  std::vector<std::string> HitNames(Vector2 p) {
    std::vector<std::string> names;
    for (const auto& r : EventSystem::RaycastAll(p)) names.push_back(r.gameObject->name());
    return names;
  }
  TestCanvas canvas_;
  Camera* camera_ = nullptr;
  Image* image_ = nullptr;
};

TEST_F(CameraCanvasTest, FacesItsCameraAndFillsTheView) {
  struct Case {
    const char* name;
    bool orthographic;
    // With a 600-unit canvas, the orthographic view is 2 * 5 = 10 high, giving 10 / 600 = 0.0167.
    // In perspective the height at distance 10 is 2 * 10 * tan(30 degrees) = 11.55, giving 0.0192.
    float worldScale;  // view height at the plane over the canvas height
  };
  const Case cases[] = {
      {"orthographic", true, 2.0f * 5.0f / 600.0f},
      {"perspective", false, 2.0f * 10.0f * std::tan(30.0f * 3.14159265f / 180.0f) / 600.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    camera_->SetOrthographic(c.orthographic);
    // Turning the camera makes the rotation and the forward offset both matter; unrotated, a
    // canvas offset along the world z axis would also pass.
    camera_->transform()->SetRotation(Quaternion::Euler(0, 30, 0));
    Canvas::ForceUpdateCanvases();
    RectTransform* rt = canvas_.rect;
    EXPECT_EQ(rt->size(), (Vector2{800, 600}));
    EXPECT_NEAR(rt->localScale().x, c.worldScale, 1e-6f);
    const Vector3 expected = camera_->transform()->position() + camera_->transform()->forward() * 10.0f;
    EXPECT_NEAR((rt->position() - expected).magnitude(), 0.0f, 1e-4f);
    EXPECT_TRUE(rt->rotation() == camera_->transform()->rotation());
    // The image shows where it would on an overlay canvas, and is hit there.
    ExpectNear(image_->rectTransform()->screenRect(), Rect{500, 200, 100, 50});
    EXPECT_EQ(HitNames({550, 225}), (std::vector<std::string>{"Image"}));
    // The image spans x 500 to 600 and y 200 to 250, so this point is 5 to its left and the next
    // is 5 above it.
    EXPECT_TRUE(HitNames({495, 225}).empty());
    EXPECT_TRUE(HitNames({550, 255}).empty());
    Vector2 local;
    // Screen (525, 240) less the image corner (500, 200) leaves (25, 40).
    ASSERT_TRUE(image_->rectTransform()->ScreenPointToLocalPoint({525, 240}, local));
    ExpectNear(local, Vector2{25, 40});  // pivot at the bottom left
  }
}

TEST_F(CameraCanvasTest, FollowsTheCameraEachFrame) {
  camera_->transform()->SetPosition(Vector3{-100, 0, 0});
  // No forced update here: the frame itself has to move the canvas. The unrotated camera looks
  // along +z, so plane distance 10 puts it at z = 10.
  Step();
  EXPECT_NEAR((canvas_.rect->position() - Vector3{-100, 0, 10}).magnitude(), 0.0f, 1e-4f);
  EXPECT_EQ(HitNames({550, 225}), (std::vector<std::string>{"Image"}));
}

TEST_F(CameraCanvasTest, CoversOnlyTheCameraRect) {
  camera_->SetRect(Rect{0.5f, 0.0f, 0.5f, 1.0f});  // the right half of the screen
  Canvas::ForceUpdateCanvases();
  EXPECT_EQ(canvas_.rect->size(), (Vector2{400, 600}));
  // (500, 200) from the canvas corner is off its 400-wide rect; move it inside.
  image_->rectTransform()->SetAnchoredPosition(Vector2{100, 200});
  // The canvas's left edge is at screen x = 400, so anchored x = 100 shows at 500.
  ExpectNear(image_->rectTransform()->screenRect(), Rect{500, 200, 100, 50});
  EXPECT_EQ(HitNames({550, 225}), (std::vector<std::string>{"Image"}));
  // Points outside the camera's view reach nothing of its canvas.
  image_->rectTransform()->SetAnchoredPosition(Vector2{-150, 200});
  // At anchored x = -150 the image would span screen x 250 to 350, which includes 300. The miss
  // therefore comes from the camera's rect, not from the image being elsewhere.
  EXPECT_TRUE(HitNames({300, 225}).empty());
}

TEST_F(CameraCanvasTest, WithoutAUsableCameraItLiesOnTheScreenAsAnOverlay) {
  // The order matters: the first case needs the camera alive, and the second destroys it, after
  // which camera_ must not be used.
  for (const std::string how : {"plane at the eye", "camera destroyed"}) {
    SCOPED_TRACE(how);
    if (how == "plane at the eye") {
      canvas_.canvas->SetPlaneDistance(0.0f);
    } else {
      DestroyImmediate(camera_->gameObject());
    }
    Canvas::ForceUpdateCanvases();
    // The canvas's position is the centre of the 800 x 600 screen, at unit scale, so canvas units
    // equal pixels.
    EXPECT_EQ(canvas_.rect->position(), (Vector3{400, 300, 0}));
    EXPECT_EQ(canvas_.rect->localScale(), (Vector3{1, 1, 1}));
    EXPECT_TRUE(canvas_.rect->rotation() == Quaternion::identity());
    EXPECT_EQ(image_->rectTransform()->screenRect(), (Rect{500, 200, 100, 50}));
    EXPECT_EQ(HitNames({550, 225}), (std::vector<std::string>{"Image"}));
    EXPECT_TRUE(canvas_.canvas->drawsAsOverlay());
    EXPECT_EQ(canvas_.canvas->eventCamera(), nullptr);
  }
  // The canvas reports null for a destroyed camera rather than a stale pointer.
  EXPECT_EQ(canvas_.canvas->worldCamera(), nullptr);
}

// Four images share one screen rectangle, so a single raycast lists them all and its order shows
// the sorting, frontmost first.
TEST_F(CameraCanvasTest, SortsUnderOverlaysAndByCameraDepth) {
  auto addCanvas = [](const std::string& name, RenderMode mode, Camera* camera, int32_t order) {
    GameObject* go = GameObject::Create(name);
    go->AddComponent<RectTransform>();
    auto* canvas = go->AddComponent<Canvas>();
    canvas->SetRenderMode(mode);
    canvas->SetWorldCamera(camera);
    canvas->SetSortingOrder(order);
    MakeWith<Image>(name + "Image", go, 500, 200, 100, 50);
    return canvas;
  };
  Camera* front = CreateWith<Camera>("FrontCamera");
  front->SetDepth(5.0f);
  front->transform()->SetPosition(Vector3{10, 20, -50});
  addCanvas("Front", RenderMode::ScreenSpaceCamera, front, -10);
  addCanvas("Overlay", RenderMode::ScreenSpaceOverlay, nullptr, -20);
  addCanvas("Cameraless", RenderMode::ScreenSpaceCamera, nullptr, -5);  // drawn as an overlay
  canvas_.canvas->SetSortingOrder(50);  // order does not lift it over a later camera
  Canvas::ForceUpdateCanvases();
  // Overlays come first, -5 ahead of -20. Camera canvases follow by depth, so Front at depth 5
  // precedes the fixture's canvas although its order is -10 against 50.
  EXPECT_EQ(HitNames({550, 225}),
            (std::vector<std::string>{"CameralessImage", "OverlayImage", "FrontImage", "Image"}));
}

// A root canvas's placement is kept between frames; each change of what makes
// it a root, or of its scaler, must still reach the next frame.
class RootCanvasTest : public EngineFixture {};

TEST_F(RootCanvasTest, PlacementFollowsParentsCanvasesAndScalers) {
  TestCanvas a = MakeCanvas(1600, 1200, false);
  TestCanvas b = MakeCanvas(1600, 1200, false);
  // Reads the rect afresh on each call, so every check sees the size left by the latest Step.
  auto size = [&a] { return a.rect->sizeDelta(); };
  Step();
  EXPECT_EQ(size(), (Vector2{1600, 1200}));

  // A root's size is the screen divided by the scale factor: 1600 x 1200 becomes 800 x 600 at 2
  // and 400 x 300 at 4.
  auto* scaler = a.go->AddComponent<CanvasScaler>();
  scaler->scaleFactor = 2;
  Step();
  EXPECT_EQ(size(), (Vector2{800, 600})) << "a scaler added";
  scaler->scaleFactor = 4;
  Step();
  EXPECT_EQ(size(), (Vector2{400, 300})) << "the scaler's own setting";
  EXPECT_EQ(a.canvas->scaleFactor(), 4.0f);
  scaler->SetEnabled(false);
  Step();
  EXPECT_EQ(size(), (Vector2{1600, 1200})) << "the scaler disabled";
  scaler->SetEnabled(true);
  Step();
  EXPECT_EQ(size(), (Vector2{400, 300})) << "the scaler enabled";
  Object::DestroyImmediate(scaler);
  Step();
  EXPECT_EQ(size(), (Vector2{1600, 1200})) << "the scaler destroyed";

  // Under another canvas it is no longer placed on the screen.
  a.rect->SetParent(b.rect);
  EXPECT_FALSE(a.canvas->isRootCanvas());
  // A root would have this size overwritten on the next frame; a nested canvas keeps it.
  a.rect->SetSizeDelta(Vector2{10, 10});
  Step();
  EXPECT_EQ(size(), (Vector2{10, 10})) << "reparented under a canvas";

  b.canvas->SetEnabled(false);
  // Root status changes at once, before any Step; only the size waits for the frame.
  EXPECT_TRUE(a.canvas->isRootCanvas());
  Step();
  EXPECT_EQ(size(), (Vector2{1600, 1200})) << "the canvas above disabled";

  b.canvas->SetEnabled(true);
  EXPECT_FALSE(a.canvas->isRootCanvas());
  // Only the component goes. The parent object stays, so the canvas becomes a root while still
  // having a parent.
  Object::DestroyImmediate(b.canvas);
  EXPECT_TRUE(a.canvas->isRootCanvas()) << "the canvas above destroyed";

  // A parent without a Canvas does not stop the child from being a root; adding one to it later
  // does.
  GameObject* holder = GameObject::Create("Holder");
  holder->AddComponent<RectTransform>();
  a.rect->SetParent(holder->transform());
  EXPECT_TRUE(a.canvas->isRootCanvas());
  holder->AddComponent<Canvas>();
  EXPECT_FALSE(a.canvas->isRootCanvas()) << "a canvas added above";
  a.rect->SetParent(nullptr);
  EXPECT_TRUE(a.canvas->isRootCanvas()) << "back at the top";
}

}  // namespace
