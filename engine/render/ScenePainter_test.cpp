#include "engine/render/ScenePainter.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/Screen.h"
#include "engine/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/CommandBuffer.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Rasterizer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Texture.h"
#include "testing/engine/LoaderTestTypes.h"
#include "engine/ui/ScreenCapture.h"

namespace engine {
namespace {

constexpr int32_t kSide = 100;
const Color32 kClear{0, 0, 0, 255};
const Color32 kRed{255, 0, 0, 255};
const Color32 kBlue{0, 0, 255, 255};


// A camera at the origin looking down +z, 60 degrees high, over a 100 x 100
// screen; a white light shines along +z with no ambient, so faces toward
// the camera show their colour exactly.
std::string SceneWith(const std::string& objects, const std::string& camera = "{}") {
  return R"({"roots": [
    {"name": "Camera", "components": [{"type": "Camera", "fields": )" + camera + R"(}]},
    {"name": "Sun", "components": [{"type": "Light", "fields": {"type": "Directional", "color": [1, 1, 1, 1]}}]})" +
         (objects.empty() ? "" : ",\n" + objects) + "]}";
}

std::string Cube(const std::string& name, float z, float size, const char* color, int layer = 0) {
  const std::string s = std::to_string(size);
  return R"({"name": ")" + name + R"(", "layer": )" + std::to_string(layer) + R"(, "transform": {"position": [0, 0, )" +
         std::to_string(z) + R"(], "scale": [)" + s + "," + s + "," + s + R"(]}, "components": [
      {"type": "MeshFilter", "fields": {"mesh": {"parts": [{"primitive": "Cube", "color": )" + color + R"(}]}}},
      {"type": "MeshRenderer"}]})";
}

class ScenePainterTest : public LoaderFixture {
 protected:
  void SetUp() override {
    LoaderFixture::SetUp();
    Screen::SetResolution(kSide, kSide, true);
    RenderSettings::SetAmbientLight(Color::black());
    Write("scenes/build.json", R"({"scenes": ["tiny"]})");
  }

  void Load(const std::string& scene) {
    Write("scenes/tiny.json", scene);
    const bool loaded = SceneManager::LoadScene("tiny");
    std::string why;
    for (const auto& e : log().entries()) why += e.message + "\n";
    ASSERT_TRUE(loaded) << why;
  }

  Camera* camera() { return GameObject::Find("Camera")->GetComponent<Camera>(); }

  // What the camera draws over a cleared picture.
  std::vector<Color32> Paint() {
    std::vector<Color32> pixels(static_cast<size_t>(kSide * kSide), kClear);
    ScenePainter::PaintCamera(*camera(), pixels.data(), kSide, kSide, camera()->pixelRect());
    return pixels;
  }
  static Color32 At(const std::vector<Color32>& pixels, int32_t x, int32_t y) {
    return pixels[static_cast<size_t>(y * kSide + x)];
  }
  static int32_t Count(const std::vector<Color32>& pixels, Color32 color) {
    int32_t n = 0;
    for (const Color32& p : pixels) n += p == color ? 1 : 0;
    return n;
  }
};

TEST_F(ScenePainterTest, ACubeInFrontCoversTheSquareItProjectsTo) {
  Load(SceneWith(Cube("Box", 5.0f, 1.0f, "[1, 0, 0, 1]")));
  const auto pixels = Paint();
  // The front face at 4.5 spans 0.5 / (4.5 tan 30) of the half screen: 9.6 pixels each way.
  EXPECT_TRUE(At(pixels, 50, 50) == kRed);
  EXPECT_TRUE(At(pixels, 41, 50) == kRed);
  EXPECT_TRUE(At(pixels, 58, 58) == kRed);
  EXPECT_TRUE(At(pixels, 39, 50) == kClear);
  EXPECT_TRUE(At(pixels, 50, 61) == kClear);
  EXPECT_NEAR(Count(pixels, kRed), 19.2 * 19.2, 2 * 19 + 1);
}

TEST_F(ScenePainterTest, TheNearerCubeHidesTheFartherWhicheverIsDrawnFirst) {
  const std::string nearCube = Cube("Near", 5.0f, 1.0f, "[1, 0, 0, 1]");
  const std::string farCube = Cube("Far", 10.0f, 6.0f, "[0, 0, 1, 1]");
  for (const std::string& objects : {nearCube + "," + farCube, farCube + "," + nearCube}) {
    SCOPED_TRACE(objects.substr(0, 20));
    Load(SceneWith(objects));
    const auto pixels = Paint();
    EXPECT_TRUE(At(pixels, 50, 50) == kRed);
    // Outside the near cube the far one shows (its face at 7 spans 37 pixels each way).
    EXPECT_TRUE(At(pixels, 25, 50) == kBlue);
    EXPECT_TRUE(At(pixels, 5, 50) == kClear);
  }
}

TEST_F(ScenePainterTest, FacesACentimetreApartFarAwayStillSortByDepth) {
  // Rings painted on a target far down the pitch: the front one must win on every pixel.
  auto board = [](const char* name, float z, const char* color) {
    return std::string(R"({"name": ")") + name + R"(", "transform": {"position": [0, 0, )" + std::to_string(z) +
           R"(], "scale": [80, 80, 1]}, "components": [
        {"type": "MeshFilter", "fields": {"mesh": {"parts": [{"primitive": "Quad", "color": )" + color + R"(}]}}},
        {"type": "MeshRenderer"}]})";
  };
  Load(SceneWith(board("Back", 60.01f, "[0, 0, 1, 1]") + "," + board("Front", 60.0f, "[1, 0, 0, 1]"),
                 R"({"nearClipPlane": 0.1, "farClipPlane": 300})"));
  EXPECT_EQ(Count(Paint(), kRed), kSide * kSide);
}

// A round target's rings: each ring a disc over the one around it, a ring of
// diameter 0 (taken) left out, the hole where its offset lies, and the glow
// showing only beyond the rings.
TEST_F(ScenePainterTest, RingShadersDrawDiscsOverEachOtherAndTheGlowUnderThem) {
  auto quad = [](const char* name, float scale) {
    return std::string(R"({"name": ")") + name + R"(", "transform": {"position": [0, 0, 5], "scale": [)" +
           std::to_string(scale) + "," + std::to_string(scale) + R"(, 1]}, "components": [
      {"type": "MeshFilter", "fields": {"mesh": {"parts": [{"primitive": "Quad"}]}}}, {"type": "MeshRenderer"}]})";
  };
  // 4 m rings and a 5 m glow at 5 m: 1 m is 17.3 pixels.
  Load(SceneWith(quad("Glow", 5.0f) + "," + quad("Rings", 4.0f)));
  auto rings = Material::Create("Rings/Target");
  rings->SetFloat("_Diameter1", 1.0f);
  rings->SetColor("_Color1", Color{1, 0, 0, 1});
  rings->SetFloat("_Diameter2", 0.5f);
  rings->SetColor("_Color2", Color{0, 0, 1, 1});
  rings->SetFloat("_Diameter3", 0.0f);
  rings->SetColor("_Color3", Color{1, 1, 1, 1});
  rings->SetVector("_HoleOffset", Vector4{-0.3f, 0, 0, 0});
  rings->SetFloat("_HoleScale", 0.3f);
  GameObject::Find("Rings")->GetComponent<MeshRenderer>()->SetSharedMaterial(rings);
  auto glow = Material::Create("Rings/Glow");
  glow->SetColor("_TintColor", Color{0, 1, 0, 1});
  GameObject::Find("Glow")->GetComponent<MeshRenderer>()->SetSharedMaterial(glow);

  auto pixels = Paint();
  const Color32 kGreen{0, 255, 0, 255}, kHole{20, 20, 20, 255};
  EXPECT_TRUE(At(pixels, 50, 50) == kBlue) << "the inner ring over the outer one";
  EXPECT_TRUE(At(pixels, 75, 50) == kRed);
  EXPECT_TRUE(At(pixels, 90, 50) == kGreen) << "the glow beyond the rings";
  EXPECT_TRUE(At(pixels, 96, 50) == kClear);
  EXPECT_TRUE(At(pixels, 29, 50) == kHole);
  EXPECT_EQ(Count(pixels, Color32{255, 255, 255, 255}), 0) << "a ring of diameter 0 is not drawn";

  rings->SetVector("_HoleOffset", Vector4{10, 10, 0, 0});  // no hole
  rings->SetFloat("_Diameter2", 0.0f);
  pixels = Paint();
  EXPECT_TRUE(At(pixels, 29, 50) == kRed);
  EXPECT_TRUE(At(pixels, 50, 50) == kRed);
}

// What draws after the meshes finds, in the depth they leave, the depth that
// ToPicture gives a point of their faces, inside the camera's rect only.
TEST_F(ScenePainterTest, TheDepthLeftBehindIsWhereToPicturePutsTheFaces) {
  Load(SceneWith(Cube("Box", 5.0f, 1.0f, "[1, 0, 0, 1]"), R"({"rect": [0.5, 0, 0.5, 1]})"));
  std::vector<Color32> pixels(static_cast<size_t>(kSide * kSide), kClear);
  DepthMap depth;
  const Rect rect = camera()->pixelRect();
  ScenePainter::PaintCamera(*camera(), pixels.data(), kSide, kSide, rect, &depth);
  EXPECT_EQ(depth.x0, 50);
  EXPECT_EQ(depth.x1, 100);
  const Vector3 face = ScenePainter::ToPicture(*camera(), rect, Vector3{0, 0, 4.5f});
  EXPECT_NEAR(face.x, 75.0f, 0.01f);
  EXPECT_NEAR(face.y, 50.0f, 0.01f);
  ASSERT_GT(face.z, 0.0f);
  ASSERT_LT(face.z, 1.0f);
  EXPECT_NEAR(depth.At(75, 50), face.z, 1e-5f);
  EXPECT_EQ(depth.At(55, 50), 1.0f);  // nothing drawn there
  EXPECT_EQ(depth.At(25, 50), 1.0f);  // outside the rect
  // Farther is deeper; behind the eye is out of range.
  EXPECT_GT(ScenePainter::ToPicture(*camera(), rect, Vector3{0, 0, 9}).z, face.z);
  EXPECT_LT(ScenePainter::ToPicture(*camera(), rect, Vector3{0, 0, -2}).z, 0.0f);
}

TEST_F(ScenePainterTest, DrawsInsideTheViewportAndOnlyTheLayersTheCameraCullsIn) {
  // The right half: the cube lands in its middle, the left half stays as it was.
  Load(SceneWith(Cube("Box", 5.0f, 1.0f, "[1, 0, 0, 1]", 3), R"({"rect": [0.5, 0, 0.5, 1]})"));
  auto pixels = Paint();
  EXPECT_TRUE(At(pixels, 75, 50) == kRed);
  EXPECT_TRUE(At(pixels, 50, 50) == kClear);
  for (int32_t y = 0; y < kSide; ++y) {
    for (int32_t x = 0; x < 50; ++x) ASSERT_TRUE(At(pixels, x, y) == kClear) << x << "," << y;
  }
  camera()->SetCullingMask(~(1 << 3));
  EXPECT_EQ(Count(Paint(), kRed), 0);
  camera()->SetCullingMask(1 << 3);
  EXPECT_GT(Count(Paint(), kRed), 0);
}

TEST_F(ScenePainterTest, AFloorReachingBehindTheCameraIsClippedAtTheNearPlane) {
  // 1 below the eye, from 5 behind to 45 ahead: only the lower half of the picture shows it.
  Load(SceneWith(R"({"name": "Floor", "transform": {"position": [0, -1, 20], "scale": [5, 1, 5]}, "components": [
      {"type": "MeshFilter", "fields": {"mesh": {"parts": [{"primitive": "Plane", "color": [1, 0, 0, 1]}]}}},
      {"type": "MeshRenderer"}]})"));
  GameObject::Find("Sun")->transform()->SetEulerAngles({90, 0, 0});
  const auto pixels = Paint();
  for (int32_t x = 0; x < kSide; x += 9) {
    EXPECT_TRUE(At(pixels, x, 2) == kRed) << x;
    EXPECT_TRUE(At(pixels, x, 60) == kClear) << x;
  }
}

TEST_F(ScenePainterTest, BodiesThatNothingDrawsShowTheirShapes) {
  struct Case {
    const char* name;
    const char* object;
    bool shown;
  };
  const Case cases[] = {
      {"a bare sphere", R"({"name": "Ball", "transform": {"position": [0, 0, 5]},
        "components": [{"type": "SphereCollider", "fields": {"radius": 0.5}}]})", true},
      {"a box in its renderer's colour", R"({"name": "Box", "transform": {"position": [0, 0, 5]},
        "components": [{"type": "BoxCollider"}, {"type": "MeshRenderer"}]})", true},
      {"a capsule lying along x", R"({"name": "Bar", "transform": {"position": [0, 0, 5]},
        "components": [{"type": "CapsuleCollider", "fields": {"radius": 0.1, "height": 3, "direction": 0}}]})", true},
      {"a trigger", R"({"name": "Zone", "transform": {"position": [0, 0, 5]},
        "components": [{"type": "BoxCollider", "fields": {"isTrigger": true}}]})", false},
      {"a hidden renderer", R"({"name": "Ball", "transform": {"position": [0, 0, 5]},
        "components": [{"type": "SphereCollider"}, {"type": "MeshRenderer", "enabled": false}]})", false},
      {"under a drawn mesh", R"({"name": "Goal", "transform": {"position": [0, 0, -50]}, "components": [
          {"type": "MeshFilter", "fields": {"mesh": {"parts": [{"primitive": "Cube"}]}}}, {"type": "MeshRenderer"}],
        "children": [{"name": "Post", "transform": {"position": [0, 0, 55]}, "components": [{"type": "BoxCollider"}]}]})",
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Load(SceneWith(c.object));
    const auto pixels = Paint();
    EXPECT_EQ(!(At(pixels, 50, 50) == kClear), c.shown);
  }
  // The lying capsule reaches sideways beyond what a standing one would.
  Load(SceneWith(cases[2].object));
  const auto pixels = Paint();
  EXPECT_FALSE(At(pixels, 70, 50) == kClear);
  EXPECT_TRUE(At(pixels, 50, 60) == kClear);
}

TEST_F(ScenePainterTest, ThinLinesStayVisibleAndKeepTheirColour) {
  Load(SceneWith(R"({"name": "Aim", "components": [{"type": "LineRenderer", "fields": {
      "startWidth": 0.001, "endWidth": 0.001, "startColor": [0, 0, 1, 1], "endColor": [0, 0, 1, 1]}}]})"));
  auto* line = GameObject::Find("Aim")->GetComponent<LineRenderer>();
  line->SetPositions({{-2, 0, 5}, {2, 0, 5}});
  const auto pixels = Paint();
  int32_t column = 0;
  for (int32_t y = 0; y < kSide; ++y) column += At(pixels, 50, y) == kBlue ? 1 : 0;
  EXPECT_GE(column, 1);
  EXPECT_LE(column, 3);
  EXPECT_TRUE(At(pixels, 20, 50) == kBlue || At(pixels, 20, 49) == kBlue);
}

TEST_F(ScenePainterTest, MalformedMeshesAreRefusedWithTheReason) {
  struct Case {
    const char* mesh;
    const char* reason;
  };
  const Case cases[] = {
      {R"({"parts": [{"primitive": "Teapot"}]})", "/parts/0: unknown primitive 'Teapot'"},
      {R"({"parts": [{"primitive": "Cube", "scale": [1, 2]}]})", "/parts/0: bad \"scale\""},
      {R"({"parts": [{"primitive": "Cube", "colour": [1, 1, 1, 1]}]})", "/parts/0: unknown member 'colour'"},
      {R"("meshes/missing")", "meshes/missing.json"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mesh);
    log().Clear();
    Write("scenes/tiny.json", SceneWith(std::string(R"({"name": "Box", "components": [{"type": "MeshFilter", "fields": {"mesh": )") +
                                        c.mesh + "}}]}"));
    SceneManager::LoadScene("tiny");
    EXPECT_TRUE(log().Contains(LogLevel::Error, c.reason)) << (log().entries().empty() ? "" : log().entries().back().message);
  }
}

TEST_F(ScenePainterTest, AMeshResourceIsSharedByWhoeverNamesIt) {
  Write("resources/meshes/post.json", R"({"parts": [{"primitive": "Cylinder", "scale": [0.2, 1, 0.2], "color": [1, 0, 0, 1]},
                                          {"primitive": "Sphere", "position": [0, 1, 0]}]})");
  Load(SceneWith(R"({"name": "A", "components": [{"type": "MeshFilter", "fields": {"mesh": "meshes/post"}}]},
                    {"name": "B", "components": [{"type": "MeshFilter", "fields": {"mesh": "meshes/post"}}]})"));
  const auto& a = GameObject::Find("A")->GetComponent<MeshFilter>()->sharedMesh();
  ASSERT_TRUE(a);
  EXPECT_EQ(a, GameObject::Find("B")->GetComponent<MeshFilter>()->sharedMesh());
  ASSERT_EQ(a->colors().size(), a->vertices().size());
  EXPECT_EQ(a->colors().front().g, 0.0f);  // the cylinder's red
  EXPECT_EQ(a->colors().back().g, 1.0f);   // the sphere's white
  EXPECT_NEAR(a->bounds().max().y, 1.5f, 1e-4f);
}

// A shadow's receiver darkens the picture under it where its texture is dark,
// and the texture is what the camera's list drew into it for this picture.
TEST_F(ScenePainterTest, AShadowReceiverDarkensWhatLiesUnderItWhereItsListDrewTheCaster) {
  // Red ground ahead; a 4 m receiver at 5 m; the caster far off, on a layer the camera leaves out.
  Load(SceneWith(Cube("Ground", 20.0f, 20.0f, "[1, 0, 0, 1]") + "," + Cube("Caster", 100.0f, 1.0f, "[1, 1, 1, 1]", 5) +
                 R"(, {"name": "Receiver", "transform": {"position": [0, 0, 5], "scale": [4, 4, 1]}, "components": [
      {"type": "MeshFilter", "fields": {"mesh": {"parts": [{"primitive": "Quad"}]}}}, {"type": "MeshRenderer"}]})"));
  camera()->SetCullingMask(~(1 << 5));
  GameObject::Find("Caster")->transform()->SetPosition(Vector3{1.5f, 1.5f, 100});
  auto texture = RenderTexture::Create(32, 32, 0);
  auto* receiver = GameObject::Find("Receiver")->GetComponent<MeshRenderer>();
  auto shade = Material::Create("Shadow/Receiver");
  shade->SetColor(Color{0, 0, 0, 0.5f});
  receiver->SetSharedMaterial(shade);
  MaterialPropertyBlock block;
  block.SetTexture("_MainTex", texture);
  receiver->SetPropertyBlock(block);
  // The receiver's own frame seen from 10 m behind, 4 m across: the caster lands in its upper right quarter.
  auto list = std::make_shared<CommandBuffer>();
  const Matrix4x4 eye = Matrix4x4::TRS(Vector3{0, 0, -10}, Quaternion::identity(), Vector3::one());
  list->SetViewProjectionMatrices(Matrix4x4::Scale(Vector3{1, 1, -1}) * eye.inverse(),
                                  Matrix4x4::Ortho(-2, 2, -2, 2, 0, 200));
  list->SetRenderTarget(RenderTargetIdentifier(texture));
  list->ClearRenderTarget(false, true, Color{1, 1, 1, 1});
  auto caster = Material::Create("Shadow/Caster");
  caster->SetColor(Color::black());
  list->DrawRenderer(GameObject::Find("Caster")->GetComponent<MeshRenderer>(), caster, 0);
  camera()->AddCommandBuffer(CameraEvent::AfterEverything, list);

  const auto pixels = Paint();
  // x and y 1 to 2 m at 5 m: pixels 67 to 84 of the 100, half as bright, each once.
  const Color32 halfRed{127, 0, 0, 255};
  int32_t darkened = 0;
  for (int32_t y = 0; y < kSide; ++y) {
    for (int32_t x = 0; x < kSide; ++x) {
      const bool under = x >= 68 && x <= 84 && y >= 68 && y <= 84;
      const bool outside = x < 66 || x > 86 || y < 66 || y > 86;
      if (under) {
        EXPECT_TRUE(At(pixels, x, y) == halfRed) << x << "," << y;
      } else if (outside) {
        EXPECT_TRUE(At(pixels, x, y) == kRed) << x << "," << y;
      }
      darkened += At(pixels, x, y) == halfRed ? 1 : 0;
    }
  }
  EXPECT_EQ(darkened, kSide * kSide - Count(pixels, kRed)) << "no pixel darkened twice";
  // Nothing cast: the receiver shows nothing.
  list->Clear();
  list->SetRenderTarget(RenderTargetIdentifier(texture));
  list->ClearRenderTarget(false, true, Color{1, 1, 1, 1});
  EXPECT_EQ(Count(Paint(), kRed), kSide * kSide);
}

TEST_F(ScenePainterTest, TheScreenPictureShowsTheSceneUnderTheCanvases) {
  Load(SceneWith(Cube("Box", 5.0f, 1.0f, "[1, 0, 0, 1]")));
  auto picture = ui::ScreenCapture::CaptureScreenshotAsTexture();
  const auto pixels = picture->GetPixels32();
  EXPECT_TRUE(pixels[50 * kSide + 50] == kRed);
  EXPECT_FALSE(pixels[5 * kSide + 5] == kRed);
}

}  // namespace
}  // namespace engine
