#pragma once
// Canvas: the root of a UI tree. A root canvas in a screen-space mode covers
// the screen: its rectangle is the screen size divided by the scale factor.
// An overlay canvas's world space is screen pixels. A camera-space canvas
// with a camera covers that camera's pixel rect instead, facing it at
// planeDistance, and screen points reach it through the camera; without a
// camera it lies on the screen as an overlay does. Nothing is drawn.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/math/Vector2.h"

namespace engine {
class Camera;
}  // namespace engine

namespace engine::ui {

class CanvasScaler;
class RectTransform;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

class Canvas : public Behaviour {
 public:
  Canvas();
  ~Canvas() override;

  RenderMode renderMode() const { return renderMode_; }
  void SetRenderMode(RenderMode mode);
  // The camera of a camera-space or world-space canvas.
  Camera* worldCamera() const { return worldCamera_.get(); }
  void SetWorldCamera(Camera* camera);
  // Distance in front of the camera of a camera-space canvas.
  float planeDistance() const { return planeDistance_; }
  void SetPlaneDistance(float value);
  // The camera screen points are seen through, from the root canvas: its
  // world camera in camera and world space; null for overlays and when no
  // usable camera is set (the screen is then the world's xy plane, seen
  // along +z).
  Camera* eventCamera() const;
  // Drawn over everything else as an overlay (also a camera-space canvas
  // without a usable camera).
  bool drawsAsOverlay() const;

  const std::string& sortingLayerName() const { return sortingLayerName_; }
  void SetSortingLayerName(std::string name) { sortingLayerName_ = std::move(name); }
  int32_t sortingLayerID() const { return sortingLayerID_; }
  void SetSortingLayerID(int32_t id) { sortingLayerID_ = id; }
  // A nested canvas uses its own order only with overrideSorting.
  int32_t sortingOrder() const;
  void SetSortingOrder(int32_t order) { sortingOrder_ = order; }
  bool overrideSorting() const { return overrideSorting_; }
  void SetOverrideSorting(bool value) { overrideSorting_ = value; }

  // Root canvases: set by a CanvasScaler when there is one.
  float scaleFactor() const;
  void SetScaleFactor(float value);
  float referencePixelsPerUnit() const { return referencePixelsPerUnit_; }

  bool isRootCanvas() const;
  Canvas* rootCanvas();
  // The nearest enabled canvas at or above `go`.
  static Canvas* NearestFor(const GameObject* go);

  RectTransform* rectTransform() const;
  // Brings root canvases to the screen and rebuilds pending layouts.
  static void ForceUpdateCanvases();
  // Enabled canvases in the order they were enabled.
  static const std::vector<Canvas*>& activeCanvases();

  // Root canvas rectangle from the screen (screen-space modes only).
  void UpdateRootRect();

  void Fields(FieldVisitor& v) override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
  // Pixel size of what a screen-space root canvas covers.
  Vector2 CoveredPixels() const;
  // The camera that holds a camera-space canvas; null when it cannot.
  Camera* PlacingCamera() const;
  float ViewHeightAtPlane(const Camera& camera) const;

  // What root canvases ask on every frame, kept while the engine's structure
  // stands still (detail::StructureChanges): a parent set, a component added,
  // enabled or destroyed makes it again.
  struct Placement {
    uint64_t changes = 0;
    bool root = false;
    RectTransform* rect = nullptr;
    CanvasScaler* scaler = nullptr;
  };
  const Placement& CurrentPlacement() const;
  // The scaler's last answer and what it was asked with, bit for bit.
  struct ScaleInputs {
    int32_t mode = -1;
    float scaleFactor = 0, referenceX = 0, referenceY = 0;
    int32_t match = 0;
    float matchWidthOrHeight = 0, physicalDpi = 0, screenX = 0, screenY = 0, dpi = 0;
  };
  float ScalerFactor(const CanvasScaler& scaler, Vector2 screen) const;

  mutable Placement placement_;
  mutable ScaleInputs scaleAsked_;
  mutable float scaleAnswer_ = 1.0f;

  Ref<Camera> worldCamera_;
  float planeDistance_ = 100.0f;
  std::string sortingLayerName_ = "Default";
  int32_t sortingLayerID_ = 0;
  int32_t sortingOrder_ = 0;
  bool overrideSorting_ = false;
  float scaleFactor_ = 1.0f;
  float referencePixelsPerUnit_ = 100.0f;
};

enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize, ConstantPhysicalSize };
enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

// Sets its canvas's scale factor from the screen.
class CanvasScaler : public Behaviour {
 public:
  ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
  float scaleFactor = 1.0f;
  Vector2 referenceResolution{800.0f, 600.0f};
  ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
  float matchWidthOrHeight = 0.0f;  // 0 = width, 1 = height
  float physicalDpi = 96.0f;        // the design density for ConstantPhysicalSize

  CanvasScaler();
  // The factor for a screen of `screen` pixels at `dpi`.
  float ComputeScaleFactor(Vector2 screen, float dpi) const;
  void Fields(FieldVisitor& v) override;
};

}  // namespace engine::ui
