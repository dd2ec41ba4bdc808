/*
 * Records render commands and later replays them in order. The recording methods each append one
 * Command, filling the fields its kind uses and leaving the others at their defaults. Execute
 * walks the list with a current target that clears and draws act on, and leaves the list intact,
 * so one recording can run on every frame.
 */
#include "engine/render/CommandBuffer.h"

#include <algorithm>

#include "engine/TypeRegistry.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"

ENGINE_REGISTER_ENUM(engine::CameraEvent, BeforeDepthTexture, AfterDepthTexture, BeforeForwardOpaque,
                     AfterForwardOpaque, BeforeSkybox, AfterSkybox, BeforeForwardAlpha, AfterForwardAlpha,
                     BeforeImageEffects, AfterImageEffects, AfterEverything);

namespace engine {

void CommandBuffer::SetViewProjectionMatrices(const Matrix4x4& view, const Matrix4x4& projection) {
  Command c;
  c.kind = Kind::SetViewProjectionMatrices;
  c.view = view;
  c.projection = projection;
  commands_.push_back(std::move(c));
}

void CommandBuffer::SetRenderTarget(const RenderTargetIdentifier& target) {
  Command c;
  c.kind = Kind::SetRenderTarget;
  c.target = target;
  commands_.push_back(std::move(c));
}

void CommandBuffer::ClearRenderTarget(bool clearDepth, bool clearColor, Color backgroundColor) {
  Command c;
  c.kind = Kind::ClearRenderTarget;
  c.clearDepth = clearDepth;
  c.clearColor = clearColor;
  c.backgroundColor = backgroundColor;
  commands_.push_back(std::move(c));
}

void CommandBuffer::DrawRenderer(Renderer* renderer, std::shared_ptr<Material> material, int32_t submeshIndex) {
  Command c;
  c.kind = Kind::DrawRenderer;
  c.renderer = renderer;
  c.material = std::move(material);
  c.submeshIndex = submeshIndex;
  commands_.push_back(std::move(c));
}

std::vector<Renderer*> CommandBuffer::DrawnRenderers() const {
  std::vector<Renderer*> out;
  for (const Command& c : commands_) {
    // A renderer recorded twice is listed twice.
    if (c.kind == Kind::DrawRenderer && c.renderer) out.push_back(c.renderer.get());
  }
  return out;
}

void CommandBuffer::Execute(RenderTexture* cameraTarget) {
  RenderTexture* target = cameraTarget;
  int32_t draws = 0;
  for (const Command& c : commands_) {
    switch (c.kind) {
      case Kind::SetViewProjectionMatrices:
        break;
      case Kind::SetRenderTarget:
        // An identifier without a texture switches back to the camera's target. The target is
        // local to this run, so a switch does not carry over into the next one.
        target = c.target.texture ? c.target.texture.get() : cameraTarget;
        break;
      case Kind::ClearRenderTarget:
        // A clear of depth alone changes neither the pixels nor the drawn mark.
        if (target != nullptr && c.clearColor) {
          target->Fill(Color32(c.backgroundColor));
          target->MarkDrawn();
        }
        break;
      case Kind::DrawRenderer:
        if (!c.renderer) break;
        // Counted even when there is no target to mark.
        ++draws;
        if (target != nullptr) target->MarkDrawn();
        break;
    }
  }
  // Replaced on each run, while executions_ adds up; Clear() resets neither.
  lastDraws_ = draws;
  ++executions_;
}

}  // namespace engine
