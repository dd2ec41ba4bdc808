// Pictures of what a command list draws into its own texture: the drawn
// meshes' silhouettes through the list's view, where that view puts them.

#include "engine/render/CommandListPainter.h"

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/render/CommandBuffer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveMesh.h"
#include "engine/render/RenderTexture.h"
#include "testing/EngineFixture.h"

using namespace engine;

namespace {

constexpr int32_t kSide = 32;
const Color32 kWhite{255, 255, 255, 255};

class CommandListPainterTest : public EngineFixture {
 protected:
  MeshRenderer* Cube(const char* name, Vector3 at) {
    GameObject* go = CreateObject(name);
    go->transform()->SetPosition(at);
    go->AddComponent<MeshFilter>()->SetSharedMesh(PrimitiveMesh::Of(PrimitiveType::Cube));
    return go->AddComponent<MeshRenderer>();
  }
  // A shadow-like list: an orthographic view 4 m across from 10 m behind the
  // origin along -z, looking along +z, into `target`, cleared white.
  std::shared_ptr<CommandBuffer> List(const std::shared_ptr<RenderTexture>& target) {
    auto list = std::make_shared<CommandBuffer>();
    const Matrix4x4 view = Matrix4x4::Scale(Vector3{1, 1, -1}) *
                           Matrix4x4::TRS(Vector3{0, 0, -10}, Quaternion::identity(), Vector3::one()).inverse();
    list->SetViewProjectionMatrices(view, Matrix4x4::Ortho(-2, 2, -2, 2, 0, 100));
    if (target) list->SetRenderTarget(RenderTargetIdentifier(target));
    list->ClearRenderTarget(false, true, Color{1, 1, 1, 1});
    return list;
  }
  static Color32 At(const RenderTexture& t, int32_t x, int32_t y) {
    return t.drawnPixels()[static_cast<size_t>(y * t.width() + x)];
  }
  static int32_t Count(const RenderTexture& t, Color32 c) {
    int32_t n = 0;
    for (const Color32& p : t.drawnPixels()) n += p == c ? 1 : 0;
    return n;
  }
};

TEST_F(CommandListPainterTest, DrawnMeshesLeaveTheirSilhouetteInTheDrawColourWhereTheViewPutsThem) {
  auto target = RenderTexture::Create(kSide, kSide, 0);
  auto grey = Material::Create("Shadow/Caster");
  grey->SetColor(Color{0.4f, 0.4f, 0.4f, 1});
  const Color32 kGrey(Color{0.4f, 0.4f, 0.4f, 1});
  // A unit cube up and to the right of the view's centre: 8 texels a side, texels 20 to 27 both ways.
  MeshRenderer* cube = Cube("Caster", Vector3{1, 1, 0});
  MeshRenderer* gone = Cube("Gone", Vector3{-1, -1, 0});
  auto list = List(target);
  list->DrawRenderer(cube, grey, 0);
  list->DrawRenderer(gone, grey, 0);
  DestroyImmediate(gone->gameObject());

  CommandListPainter::Paint(*list);
  EXPECT_EQ(At(*target, 24, 24), kGrey);
  EXPECT_EQ(At(*target, 21, 27), kGrey);
  EXPECT_EQ(At(*target, 18, 24), kWhite);
  EXPECT_EQ(At(*target, 24, 18), kWhite);
  EXPECT_EQ(At(*target, 8, 8), kWhite) << "a destroyed renderer leaves nothing";
  EXPECT_EQ(Count(*target, kGrey), 8 * 8);

  // Painted again after the caster moved, the list starts from its clear.
  cube->transform()->SetPosition(Vector3{-1, 1, 0});
  CommandListPainter::Paint(*list);
  EXPECT_EQ(At(*target, 24, 24), kWhite);
  EXPECT_EQ(At(*target, 8, 24), kGrey);
  EXPECT_EQ(Count(*target, kGrey), 8 * 8);
}

TEST_F(CommandListPainterTest, ACamerasListsDrawIntoTheirTexturesAndNeverIntoTheCamerasOwnPicture) {
  auto shadow = RenderTexture::Create(kSide, kSide, 0);
  auto picture = RenderTexture::Create(kSide, kSide, 0);
  Camera* camera = CreateWith<Camera>("Camera");
  camera->SetTargetTexture(picture);
  MeshRenderer* cube = Cube("Caster", Vector3::zero());
  auto dark = Material::Create();
  dark->SetColor(Color::black());
  auto own = List(shadow);
  own->DrawRenderer(cube, dark, 0);
  auto onCamera = List(nullptr);
  onCamera->DrawRenderer(cube, dark, 0);
  camera->AddCommandBuffer(CameraEvent::AfterEverything, own);
  camera->AddCommandBuffer(CameraEvent::BeforeForwardOpaque, onCamera);
  picture->Fill(Color32{1, 2, 3, 255});

  CommandListPainter::PaintLists(*camera);
  EXPECT_EQ(Count(*shadow, Color32{0, 0, 0, 255}), 8 * 8);
  EXPECT_EQ(Count(*shadow, kWhite), kSide * kSide - 8 * 8);
  EXPECT_EQ(Count(*picture, Color32{1, 2, 3, 255}), kSide * kSide);
}

}  // namespace
