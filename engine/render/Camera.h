#pragma once
// Camera: projection state and the conversions between world, viewport and
// screen space. Render() runs the render callbacks; a camera with a target
// texture also fills it with what the target painter draws (the UI installs
// one that draws the canvases the camera sees; 3D renderers are not drawn).
//
// Conventions: left-handed, y up, the camera looks along its transform's
// forward (+z). Viewport coordinates run 0..1 from the bottom left of the
// camera's rect; screen coordinates are pixels from the bottom left of the
// screen (or of the target texture). In both, z is the distance in front of
// the camera along its forward axis (negative behind it).

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Ray.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"

namespace engine {

class RenderTexture;
class Renderer;

enum class CameraClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };

class Camera : public Behaviour {
 public:
  Camera();
  ~Camera() override;

  // ---- projection ----
  // Vertical field of view in degrees (perspective cameras).
  float fieldOfView() const { return fieldOfView_; }
  void SetFieldOfView(float degrees) { fieldOfView_ = degrees; }
  float nearClipPlane() const { return near_; }
  void SetNearClipPlane(float d) { near_ = d; }
  float farClipPlane() const { return far_; }
  void SetFarClipPlane(float d) { far_ = d; }
  bool orthographic() const { return orthographic_; }
  void SetOrthographic(bool value) { orthographic_ = value; }
  // Half the vertical view size in world units (orthographic cameras).
  float orthographicSize() const { return orthographicSize_; }
  void SetOrthographicSize(float size) { orthographicSize_ = size; }
  // Width over height: the pixel rect's unless set explicitly.
  float aspect() const;
  void SetAspect(float aspect) { aspect_ = aspect; }
  // Back to following the pixel rect.
  void ResetAspect() { aspect_ = 0.0f; }

  // ---- where it draws ----
  // Normalised rect of the target (default 0,0,1,1).
  Rect rect() const { return rect_; }
  void SetRect(Rect rect) { rect_ = rect; }
  // rect() in pixels of the target (the screen or the target texture).
  Rect pixelRect() const;
  void SetPixelRect(Rect pixels);
  int32_t pixelWidth() const;
  int32_t pixelHeight() const;
  const std::shared_ptr<RenderTexture>& targetTexture() const { return targetTexture_; }
  void SetTargetTexture(std::shared_ptr<RenderTexture> texture) { targetTexture_ = std::move(texture); }

  CameraClearFlags clearFlags() const { return clearFlags_; }
  void SetClearFlags(CameraClearFlags flags) { clearFlags_ = flags; }
  Color backgroundColor() const { return backgroundColor_; }
  void SetBackgroundColor(Color color) { backgroundColor_ = color; }
  // Lower depth renders first.
  float depth() const { return depth_; }
  void SetDepth(float depth) { depth_ = depth; }
  int32_t cullingMask() const { return cullingMask_; }
  void SetCullingMask(int32_t mask) { cullingMask_ = mask; }
  // True when the layer is in the culling mask.
  bool CullsIn(int32_t layer) const;

  // ---- matrices ----
  // World to camera space. Camera space is right-handed (it looks down -z),
  // as projection matrices expect.
  Matrix4x4 worldToCameraMatrix() const;
  Matrix4x4 cameraToWorldMatrix() const;
  Matrix4x4 projectionMatrix() const;

  // ---- conversions ----
  Vector3 WorldToViewportPoint(Vector3 world) const;
  Vector3 ViewportToWorldPoint(Vector3 viewport) const;
  Vector3 WorldToScreenPoint(Vector3 world) const;
  Vector3 ScreenToWorldPoint(Vector3 screen) const;
  Vector3 ScreenToViewportPoint(Vector3 screen) const;
  Vector3 ViewportToScreenPoint(Vector3 viewport) const;
  // From the near plane through the point (z of the point is ignored).
  Ray ScreenPointToRay(Vector3 screen) const;
  Ray ViewportPointToRay(Vector3 viewport) const;

  // True when the renderer is enabled, its layer is culled in and its world
  // bounds touch this camera's view volume.
  bool CanSee(const Renderer& renderer) const;

  // ---- rendering ----
  // Renders once now, enabled or not: OnPreRender, then the target texture is
  // marked drawn, then OnPostRender.
  void Render();
  int32_t renderCount() const { return renderCount_; }
  // Frame of the last render, -1 before the first.
  int32_t lastRenderFrame() const { return lastRenderFrame_; }

  // Raised around every render of any camera.
  static Event<Camera*>& OnPreRender();
  static Event<Camera*>& OnPostRender();

  // Fills a target texture's colour buffer (bottom row first) for a render.
  using TargetPainter = void (*)(const Camera& camera, Color32* pixels, int32_t width, int32_t height);
  static void SetTargetPainter(TargetPainter painter);

  // ---- lookups ----
  // First enabled camera on an active object tagged "MainCamera", or null.
  static Camera* main();
  // Enabled cameras on active objects, by depth (ties in creation order).
  static std::vector<Camera*> allCameras();
  static int32_t allCamerasCount() { return static_cast<int32_t>(allCameras().size()); }

  // Renders every enabled camera in depth order; the engine calls it at the
  // end of each frame.
  static void RenderAll();

  void Fields(FieldVisitor& v) override;

 private:
  // Point in the camera's own (left-handed) space.
  Vector3 ToLocal(Vector3 world) const;
  Vector3 ToWorld(Vector3 local) const;
  Rect TargetSize() const;

  float fieldOfView_ = 60.0f;
  float near_ = 0.3f;
  float far_ = 1000.0f;
  bool orthographic_ = false;
  float orthographicSize_ = 5.0f;
  float aspect_ = 0.0f;  // 0: from the pixel rect
  Rect rect_{0.0f, 0.0f, 1.0f, 1.0f};
  std::shared_ptr<RenderTexture> targetTexture_;
  CameraClearFlags clearFlags_ = CameraClearFlags::Skybox;
  Color backgroundColor_{0.19215687f, 0.3019608f, 0.4745098f, 0.0f};
  float depth_ = 0.0f;
  int32_t cullingMask_ = -1;
  int32_t renderCount_ = 0;
  int32_t lastRenderFrame_ = -1;
};

}  // namespace engine
