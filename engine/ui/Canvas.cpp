/*
 * Fits root canvases in a screen-space mode to the screen, or to the pixels of the camera that
 * holds them, and finds the canvas and camera above an object. Enabled canvases sit in one static
 * list kept by OnEnable and OnDisable. The setters here, OnEnable and ForceUpdateCanvases lead to
 * UpdateRootRect, which writes anchors, pivot, size, scale, position and rotation only where they
 * differ. Two answers are kept between calls: the placement until the engine's structure count
 * changes, and the scaler's factor until one of its inputs does. Nested and world-space canvases
 * are left as they are.
 */
#include "engine/ui/Canvas.h"
#include "engine/ui/RectCast.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/Engine.h"
#include "engine/EngineInternal.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/TypeRegistry.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace engine::ui {

// Qualified names: render and text models may have enums of the same short name.
ENGINE_REGISTRATION {
  auto& r = TypeRegistry::Instance();
  r.RegisterEnum<RenderMode>("Canvas.RenderMode", {{"ScreenSpaceOverlay", RenderMode::ScreenSpaceOverlay},
                                                   {"ScreenSpaceCamera", RenderMode::ScreenSpaceCamera},
                                                   {"WorldSpace", RenderMode::WorldSpace}});
  r.RegisterEnum<ScaleMode>("CanvasScaler.ScaleMode", {{"ConstantPixelSize", ScaleMode::ConstantPixelSize},
                                                       {"ScaleWithScreenSize", ScaleMode::ScaleWithScreenSize},
                                                       {"ConstantPhysicalSize", ScaleMode::ConstantPhysicalSize}});
  r.RegisterEnum<ScreenMatchMode>("CanvasScaler.ScreenMatchMode",
                                  {{"MatchWidthOrHeight", ScreenMatchMode::MatchWidthOrHeight},
                                   {"Expand", ScreenMatchMode::Expand},
                                   {"Shrink", ScreenMatchMode::Shrink}});
}
ENGINE_REGISTER_TYPE(engine::ui::Canvas, engine::Behaviour);
ENGINE_REGISTER_TYPE(engine::ui::CanvasScaler, engine::Behaviour);

namespace {
// The canvases on t's object, in component order, to f.
template <class F>
void ForEachCanvasOn(const Transform* t, F f) {
  if (const RectTransform* rt = detail::AsRect(t)) {
    for (Canvas* canvas : rt->parts().canvases) f(canvas);
    return;
  }
  // Only a plain transform, which has no parts list, needs the scan through its object's
  // components.
  for (const auto& c : t->gameObject()->components()) {
    if (auto* canvas = detail::As<Canvas>(c.get())) f(canvas);
  }
}

// GetComponent<CanvasScaler>, which root canvases ask every frame.
CanvasScaler* ScalerOn(const GameObject* go) {
  for (const auto& c : go->components()) {
    if (auto* scaler = detail::As<CanvasScaler>(c.get())) return scaler;
  }
  return nullptr;
}

std::vector<Canvas*>& Canvases() {
  // Built on first use, so it exists whichever static set-up asks for it first.
  static std::vector<Canvas*> list;
  return list;
}
// The list is static and outlives a reset, so it is emptied then; otherwise it would keep pointers
// to canvases of the old state.
[[maybe_unused]] const bool kResetHook = (OnEngineReset([] { Canvases().clear(); }), true);
}  // namespace

Canvas::Canvas() { SetReceivesFrameHooks(false); }
// Rect transforms list their canvases as raw pointers, so those lists have to be made again once
// this canvas is gone.
Canvas::~Canvas() { RectTransform::InvalidateParts(); }

void Canvas::SetRenderMode(RenderMode mode) {
  renderMode_ = mode;
  UpdateRootRect();
}

void Canvas::SetWorldCamera(Camera* camera) {
  worldCamera_ = camera;
  UpdateRootRect();
}

void Canvas::SetPlaneDistance(float value) {
  planeDistance_ = value;
  UpdateRootRect();
}

Camera* Canvas::eventCamera() const {
  const Canvas* root = this;
  // Climbs to the top without stopping, so root ends as the topmost enabled canvas: for C inside B
  // inside A, it is A's mode and camera that count. Disabled canvases on the way are passed over.
  for (Transform* t = transform() ? transform()->parent() : nullptr; t != nullptr; t = t->parent()) {
    ForEachCanvasOn(t, [&root](Canvas* canvas) {
      if (canvas->enabled()) root = canvas;
    });
  }
  switch (root->renderMode_) {
    case RenderMode::ScreenSpaceOverlay: return nullptr;
    case RenderMode::ScreenSpaceCamera: return root->PlacingCamera();
    case RenderMode::WorldSpace: return root->worldCamera_.get();
  }
  return nullptr;
}

bool Canvas::drawsAsOverlay() const {
  return renderMode_ == RenderMode::ScreenSpaceOverlay ||
         (renderMode_ == RenderMode::ScreenSpaceCamera && PlacingCamera() == nullptr);
}

float Canvas::ViewHeightAtPlane(const Camera& camera) const {
  // World height of the camera's view at the canvas plane. An orthographic size is half the
  // height, so 5 gives 10; a 60 degree field of view at distance 100 gives 2 * 100 * tan(30),
  // about 115.5.
  return camera.orthographic() ? 2.0f * camera.orthographicSize()
                               : 2.0f * planeDistance_ * std::tan(camera.fieldOfView() * 0.5f * Mathf::Deg2Rad);
}

Camera* Canvas::PlacingCamera() const {
  if (renderMode_ != RenderMode::ScreenSpaceCamera) return nullptr;
  Camera* camera = worldCamera_.get();
  if (camera == nullptr) return nullptr;
  // A camera with no pixels, or a plane at or behind its eye, cannot hold
  // the canvas: it stays on the screen.
  const Rect px = camera->pixelRect();
  // Written as "not all above zero" so that a NaN is turned down as well.
  if (!(px.width > 0.0f && px.height > 0.0f && ViewHeightAtPlane(*camera) > 0.0f)) return nullptr;
  return camera;
}

Vector2 Canvas::CoveredPixels() const {
  if (const Camera* camera = PlacingCamera()) {
    const Rect px = camera->pixelRect();
    return Vector2{px.width, px.height};
  }
  return Vector2{static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

int32_t Canvas::sortingOrder() const { return sortingOrder_; }

float Canvas::scaleFactor() const {
  // The scaler has a say only on a root canvas in a screen-space mode. Nested and world-space
  // canvases, and roots whose scaler is missing or disabled, answer with their own scaleFactor_.
  if (renderMode_ != RenderMode::WorldSpace) {
    if (const Placement& p = CurrentPlacement(); p.root && p.scaler != nullptr && p.scaler->enabled()) {
      return ScalerFactor(*p.scaler, CoveredPixels());
    }
  }
  return scaleFactor_;
}

const Canvas::Placement& Canvas::CurrentPlacement() const {
  // Read before the lookups below: if something changed during them, the stored count would be
  // behind and the next call would look again. The kept pointers are raw and hold good only while
  // the count stands still.
  const uint64_t changes = engine::detail::StructureChanges();
  if (placement_.changes == changes) return placement_;
  const Transform* p = transform() ? transform()->parent() : nullptr;
  // Asks from the parent upward, or the canvas would find itself. A canvas whose ancestors'
  // canvases are all disabled counts as a root.
  placement_.root = p == nullptr || NearestFor(p->gameObject()) == nullptr;
  placement_.rect = rectTransform();
  placement_.scaler = gameObject() ? ScalerOn(gameObject()) : nullptr;
  placement_.changes = changes;
  return placement_;
}

float Canvas::ScalerFactor(const CanvasScaler& scaler, Vector2 screen) const {
  ScaleInputs asked;
  asked.mode = static_cast<int32_t>(scaler.uiScaleMode);
  asked.scaleFactor = scaler.scaleFactor;
  asked.referenceX = scaler.referenceResolution.x;
  asked.referenceY = scaler.referenceResolution.y;
  asked.match = static_cast<int32_t>(scaler.screenMatchMode);
  asked.matchWidthOrHeight = scaler.matchWidthOrHeight;
  asked.physicalDpi = scaler.physicalDpi;
  asked.screenX = screen.x;
  asked.screenY = screen.y;
  asked.dpi = Screen::dpi();
  // Compares bits, so a NaN input equals itself and does not force a new answer on each call. This
  // needs a struct without padding, which its four-byte fields give. The initial mode of -1
  // matches no real mode, so the first call computes. Whatever ComputeScaleFactor comes to depend
  // on must be added to ScaleInputs, or a stale factor is returned.
  if (std::memcmp(&asked, &scaleAsked_, sizeof asked) != 0) {
    scaleAnswer_ = scaler.ComputeScaleFactor(screen, asked.dpi);
    scaleAsked_ = asked;
  }
  return scaleAnswer_;
}

void Canvas::SetScaleFactor(float value) {
  if (!(value > 0.0f)) return;  // a zero or NaN scale would collapse the canvas
  scaleFactor_ = value;
  UpdateRootRect();
}

bool Canvas::isRootCanvas() const { return CurrentPlacement().root; }

Canvas* Canvas::rootCanvas() {
  Canvas* root = this;
  for (Transform* t = transform()->parent(); t != nullptr; t = t->parent()) {
    ForEachCanvasOn(t, [&root](Canvas* canvas) {
      if (canvas->enabled()) root = canvas;
    });
  }
  return root;
}

Canvas* Canvas::NearestFor(const GameObject* go) {
  for (const Transform* t = go ? go->transform() : nullptr; t != nullptr; t = t->parent()) {
    // A rect transform's parts already list its object's canvases, in order.
    if (const RectTransform* rt = detail::AsRect(t)) {
      for (Canvas* canvas : rt->parts().canvases) {
        // A disabled or destroyed canvas does not end the search; the next one up is tried.
        if (canvas->enabled() && !canvas->IsDestroyed()) return canvas;
      }
      continue;
    }
    for (const auto& c : t->gameObject()->components()) {
      auto* canvas = detail::As<Canvas>(c.get());
      if (canvas && canvas->enabled() && !canvas->IsDestroyed()) return canvas;
    }
  }
  return nullptr;
}

RectTransform* Canvas::rectTransform() const { return detail::AsRect(transform()); }

void Canvas::UpdateRootRect() {
  // A world-space canvas keeps the rectangle it was given.
  if (!gameObject() || renderMode_ == RenderMode::WorldSpace) return;
  const Placement& placement = CurrentPlacement();
  if (!placement.root) return;
  RectTransform* rt = placement.rect;
  if (rt == nullptr) return;
  // scaleFactor() of a root canvas, without asking again whether it is one:
  // every root canvas comes here on every frame.
  const Vector2 screen = CoveredPixels();
  const CanvasScaler* scaler = placement.scaler;
  const float scale = scaler != nullptr && scaler->enabled() ? ScalerFactor(*scaler, screen) : scaleFactor_;
  // The setters' own checks, here, so that the usual frame with nothing to change calls none.
  const Vector2 zero = Vector2::zero(), centrePivot{0.5f, 0.5f}, size = screen / scale;
  // With both anchors at one point, sizeDelta is the whole size. A 1920 x 1080 screen at scale 2
  // gives 960 x 540, which the local scale of 2 brings back to 1920 x 1080.
  if (!(zero == rt->anchorMin() && zero == rt->anchorMax())) rt->SetAnchors(zero, zero);
  if (!(centrePivot == rt->pivot())) rt->SetPivot(centrePivot);
  if (size.x != rt->sizeDelta().x || size.y != rt->sizeDelta().y) rt->SetSizeDelta(size);
  float worldScale = scale;
  // The pivot is the rectangle's middle, so the position is the middle of the covered pixels.
  Vector3 centre{screen.x * 0.5f, screen.y * 0.5f, 0.0f};
  Quaternion rotation = Quaternion::identity();
  if (const Camera* camera = PlacingCamera()) {
    // Facing the camera, sized to fill its view at the plane distance.
    const Transform* eye = camera->transform();
    // View height over pixel height is the world size of one pixel. A view 10 units high on 1000
    // pixels at scale 2 gives 0.02, and the rectangle's 500 units of height times 0.02 fill the 10
    // again.
    worldScale = ViewHeightAtPlane(*camera) * scale / screen.y;
    rotation = eye->rotation();
    centre = eye->position() + rotation * Vector3{0.0f, 0.0f, planeDistance_};
  }
  if (rt->localScale().x != worldScale || rt->localScale().y != worldScale || rt->localScale().z != worldScale) {
    rt->SetLocalScale(Vector3{worldScale, worldScale, worldScale});
  }
  const Vector3 pos = rt->position();
  if (pos.x != centre.x || pos.y != centre.y || pos.z != centre.z) rt->SetPosition(centre);
  if (rt->rotation() != rotation) rt->SetRotation(rotation);
}

void Canvas::ForceUpdateCanvases() {
  // A copy, so that the loop holds even if the list changes meanwhile. The rectangles come before
  // the layouts, which are then rebuilt against the new sizes.
  auto canvases = Canvases();
  for (Canvas* c : canvases) c->UpdateRootRect();
  LayoutRebuilder::RebuildPending();
}

const std::vector<Canvas*>& Canvas::activeCanvases() { return Canvases(); }

void Canvas::Awake() {
  EnsureUISystems();
  // UpdateRootRect does nothing on an object without a rect transform, so one is made sure of
  // here.
  if (rectTransform() == nullptr) gameObject()->AddComponent<RectTransform>();
}

void Canvas::OnEnable() {
  auto& list = Canvases();
  // A canvas already listed keeps its place and is not added twice.
  if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
  UpdateRootRect();
}

void Canvas::OnDisable() {
  auto& list = Canvases();
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

// If the canvas was already disabled, the removal finds nothing and changes nothing.
void Canvas::OnDestroy() { OnDisable(); }

void Canvas::Fields(FieldVisitor& v) {
  Behaviour::Fields(v);
  v.Field("renderMode", renderMode_);
  v.Field("worldCamera", worldCamera_);
  v.Field("planeDistance", planeDistance_);
  v.Field("sortingLayerName", sortingLayerName_);
  v.Field("sortingLayerID", sortingLayerID_);
  v.Field("sortingOrder", sortingOrder_);
  v.Field("overrideSorting", overrideSorting_);
  v.Field("scaleFactor", scaleFactor_);
  v.Field("referencePixelsPerUnit", referencePixelsPerUnit_);
}

CanvasScaler::CanvasScaler() { SetReceivesFrameHooks(false); }

// Gives canvas pixels per UI unit. Inputs that cannot make a ratio, such as a zero resolution or
// an unknown dpi, fall back to 1, which keeps UpdateRootRect from dividing by zero.
float CanvasScaler::ComputeScaleFactor(Vector2 screen, float dpi) const {
  switch (uiScaleMode) {
    case ScaleMode::ConstantPixelSize:
      return scaleFactor > 0.0f ? scaleFactor : 1.0f;
    case ScaleMode::ConstantPhysicalSize:
      // A 192 dpi screen with a design density of 96 gives 2.
      return physicalDpi > 0.0f && dpi > 0.0f ? dpi / physicalDpi : 1.0f;
    case ScaleMode::ScaleWithScreenSize: {
      if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f || screen.x <= 0.0f || screen.y <= 0.0f) {
        return 1.0f;
      }
      const float wr = screen.x / referenceResolution.x;
      const float hr = screen.y / referenceResolution.y;
      switch (screenMatchMode) {
        // For 1600 x 600 against a reference of 800 x 600 the ratios are 2 and 1. Expand takes 1,
        // so the canvas is 1600 x 600 and holds the whole reference; Shrink takes 2, so it is 800
        // x 300 and stays within it.
        case ScreenMatchMode::Expand: return std::min(wr, hr);
        case ScreenMatchMode::Shrink: return std::max(wr, hr);
        case ScreenMatchMode::MatchWidthOrHeight: {
          // Blend in log space so that halving and doubling weigh the same.
          const float m = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
          const float logW = std::log2(wr), logH = std::log2(hr);
          // Ratios 2 and 1 have logs 1 and 0; a match of 0.5 gives 0.5, and 2 to that power is
          // about 1.41, where a plain average would give 1.5.
          return std::exp2(logW + (logH - logW) * m);
        }
      }
      return 1.0f;
    }
  }
  return 1.0f;
}

void CanvasScaler::Fields(FieldVisitor& v) {
  Behaviour::Fields(v);
  v.Field("uiScaleMode", uiScaleMode);
  v.Field("scaleFactor", scaleFactor);
  v.Field("referenceResolution", referenceResolution);
  v.Field("screenMatchMode", screenMatchMode);
  v.Field("matchWidthOrHeight", matchWidthOrHeight);
  v.Field("physicalDpi", physicalDpi);
}

}  // namespace engine::ui
