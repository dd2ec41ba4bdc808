/*
 * Rasterizes the meshes recorded in command lists into the textures those lists name. PaintLists
 * goes through a camera's lists, Paint replays one of them while tracking the current target and
 * view-projection matrix, and Draw projects a single renderer's mesh with that state. The state
 * starts afresh in each Paint, so a list must set its matrices and target before the draws that
 * rely on them.
 */
#include "engine/render/CommandListPainter.h"

#include <vector>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector4.h"
#include "engine/render/Camera.h"
#include "engine/render/CommandBuffer.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Rasterizer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"

namespace engine {

namespace {

// Null when the object has no MeshFilter or the filter has no mesh; Draw then skips the renderer.
const Mesh* MeshOf(const Renderer& renderer) {
  const auto* filter = renderer.gameObject()->GetComponent<MeshFilter>();
  return filter != nullptr && filter->sharedMesh() ? filter->sharedMesh().get() : nullptr;
}

Color ColorOf(const Material* material) {
  return material != nullptr && material->HasProperty("_Color") ? material->color() : Color::white();
}

void Draw(const Renderer& renderer, const Material* material, const Matrix4x4& viewProjection, RenderTexture& target) {
  const Mesh* mesh = MeshOf(renderer);
  if (mesh == nullptr || mesh->triangles().empty()) return;
  Color32* pixels = target.ColorBuffer();
  if (pixels == nullptr) return;
  const float w = static_cast<float>(target.width()), h = static_cast<float>(target.height());
  const Matrix4x4 toClip = viewProjection * renderer.transform()->localToWorldMatrix();
  std::vector<RasterVertex> screen;
  screen.reserve(mesh->vertices().size());
  Color color = ColorOf(material);
  // The silhouette takes full alpha whatever the material's colour carries.
  color.a = 1.0f;
  for (const Vector3& v : mesh->vertices()) {
    const Vector4 c = toClip * Vector4{v.x, v.y, v.z, 1.0f};
    // Avoids dividing by zero; under an orthographic projection w is 1 and the divide changes
    // nothing.
    const float iw = c.w != 0.0f ? 1.0f / c.w : 1.0f;
    RasterVertex r;
    // Maps -1..1 onto 0..width: on a 32-texel target, 0.25 gives (0.125 + 0.5) * 32 = 20. Pixel
    // rows count from the bottom, so y needs no flip.
    r.x = (c.x * iw * 0.5f + 0.5f) * w;
    r.y = (c.y * iw * 0.5f + 0.5f) * h;
    r.color = color;
    screen.push_back(r);
  }
  Rasterizer raster(pixels, target.width(), target.height());
  const auto& triangles = mesh->triangles();
  for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
    raster.DrawTriangle(screen[static_cast<size_t>(triangles[t])], screen[static_cast<size_t>(triangles[t + 1])],
                        screen[static_cast<size_t>(triangles[t + 2])], nullptr);
  }
  target.MarkDrawn();
}

}  // namespace

void CommandListPainter::Paint(const CommandBuffer& list) {
  RenderTexture* target = nullptr;
  Matrix4x4 viewProjection = Matrix4x4::identity();
  for (const CommandBuffer::Command& c : list.commands()) {
    switch (c.kind) {
      case CommandBuffer::Kind::SetViewProjectionMatrices:
        // Points are multiplied on the right, so the view applies first and the projection second.
        viewProjection = c.projection * c.view;
        break;
      case CommandBuffer::Kind::SetRenderTarget:
        // An identifier without a texture makes this null, and the clears and draws after it are
        // skipped until another target is set.
        target = c.target.texture.get();
        break;
      case CommandBuffer::Kind::ClearRenderTarget:
        if (target != nullptr && c.clearColor) target->Fill(Color32(c.backgroundColor));
        break;
      case CommandBuffer::Kind::DrawRenderer:
        if (target != nullptr && c.renderer) Draw(*c.renderer, c.material.get(), viewProjection, *target);
        break;
    }
  }
}

void CommandListPainter::PaintLists(const Camera& camera) {
  if (camera.commandBufferCount() == 0) return;
  // Relies on the enum values being consecutive and in run order; an event placed after
  // AfterEverything would be left out.
  for (int32_t e = static_cast<int32_t>(CameraEvent::BeforeDepthTexture);
       e <= static_cast<int32_t>(CameraEvent::AfterEverything); ++e) {
    for (const auto& list : camera.GetCommandBuffers(static_cast<CameraEvent>(e))) {
      if (list) Paint(*list);
    }
  }
}

}  // namespace engine
