#pragma once
// CommandBuffer: a recorded list of render commands that a camera runs at a
// chosen point of its render (see Camera::AddCommandBuffer). Nothing is drawn;
// running the list clears and marks its target textures, and counts the
// draws of renderers still alive, so tests can read what a frame drew.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"

namespace engine {

class Material;
class Renderer;
class RenderTexture;

// A texture to draw into; the camera's own target when it names none.
struct RenderTargetIdentifier {
  RenderTargetIdentifier() = default;
  explicit RenderTargetIdentifier(std::shared_ptr<RenderTexture> texture) : texture(std::move(texture)) {}
  std::shared_ptr<RenderTexture> texture;
  bool operator==(const RenderTargetIdentifier& other) const { return texture == other.texture; }
};

// Points of a camera's render at which attached lists run, in this order.
enum class CameraEvent : int32_t {
  BeforeDepthTexture,
  AfterDepthTexture,
  BeforeForwardOpaque,
  AfterForwardOpaque,
  BeforeSkybox,
  AfterSkybox,
  BeforeForwardAlpha,
  AfterForwardAlpha,
  BeforeImageEffects,
  AfterImageEffects,
  AfterEverything,
};

class CommandBuffer {
 public:
  enum class Kind : int32_t { SetViewProjectionMatrices, SetRenderTarget, ClearRenderTarget, DrawRenderer };

  struct Command {
    Kind kind = Kind::DrawRenderer;
    Matrix4x4 view, projection;                // SetViewProjectionMatrices
    RenderTargetIdentifier target;             // SetRenderTarget
    bool clearDepth = false, clearColor = false;  // ClearRenderTarget
    Color backgroundColor;
    Ref<Renderer> renderer;                    // DrawRenderer
    std::shared_ptr<Material> material;
    int32_t submeshIndex = 0;
  };

  std::string name;

  void Clear() { commands_.clear(); }
  void SetViewProjectionMatrices(const Matrix4x4& view, const Matrix4x4& projection);
  void SetRenderTarget(const RenderTargetIdentifier& target);
  void ClearRenderTarget(bool clearDepth, bool clearColor, Color backgroundColor);
  void DrawRenderer(Renderer* renderer, std::shared_ptr<Material> material, int32_t submeshIndex = 0);

  const std::vector<Command>& commands() const { return commands_; }
  // The renderers the list would draw now, in order (destroyed ones left out).
  std::vector<Renderer*> DrawnRenderers() const;

  // Runs the list once; `cameraTarget` is the target until one is set.
  void Execute(RenderTexture* cameraTarget);
  int32_t executionCount() const { return executions_; }
  // Draws made by the last run.
  int32_t lastDrawCount() const { return lastDraws_; }

 private:
  std::vector<Command> commands_;
  int32_t executions_ = 0;
  int32_t lastDraws_ = 0;
};

}  // namespace engine
