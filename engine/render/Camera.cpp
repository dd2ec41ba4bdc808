/*
 * Turns a camera's settings and transform into view mathematics, and runs the render pass at the
 * end of each frame. Constructors and destructors keep a shared registry of live cameras, which
 * main(), allCameras() and RenderAll() read. RenderAll() sorts the usable cameras by depth and
 * calls Render() on each, which raises the shared events, paints the target texture if there is
 * one and executes the attached command buffers. Screen conversions go through viewport space, and
 * from there to world space through the camera's local space. The frustum planes at the end use
 * the same half-angle tangent, so culling agrees with the conversions.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/render/GeometryUtility.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"

ENGINE_REGISTER_ENUM(engine::CameraClearFlags, Skybox, SolidColor, Depth, Nothing);
ENGINE_REGISTER_TYPE(engine::Camera, engine::Component);

namespace engine {

namespace {

struct Cameras {
  std::vector<Camera*> all;  // creation order
  Event<Camera*> preRender;
  Event<Camera*> postRender;
  Engine* engine = nullptr;  // engine our end-of-frame system runs in
  uint64_t removals = 0;     // cameras gone, so a pass knows whether to look for its own
};

// The reset hook is installed once, on the first call. It leaves the list of cameras and the
// removal count alone, since cameras take themselves out in their destructors.
Cameras& C() {
  static Cameras cameras;
  static const bool hooked = [] {
    OnEngineReset([] {
      C().preRender.Clear();
      C().postRender.Clear();
      // Forgetting the engine matters because EnsureRenderSystem() compares addresses: a new
      // engine at the old address would otherwise never get the render system.
      C().engine = nullptr;
    });
    return true;
  }();
  (void)hooked;
  return cameras;
}

// Cameras render after the frame's scripts and layout: the order of the
// engine's end-of-frame systems puts us last.
constexpr int32_t kRenderOrder = 1000000;

// Called from the engine start hook and from every constructor, so it must be cheap and
// repeatable. The system is added once per engine, and nothing happens while no engine is current.
void EnsureRenderSystem() {
  Cameras& c = C();
  Engine* current = Engine::Current();
  if (current != nullptr && c.engine != current) {
    c.engine = current;
    current->AddSystem(FramePhase::EndOfFrame, kRenderOrder, [] { Camera::RenderAll(); });
  }
}

// The comma expression exists to run OnEngineStart during static initialisation; the stored true
// is never read.
[[maybe_unused]] const bool kStartHook = (OnEngineStart([] { EnsureRenderSystem(); }), true);

float TanHalfFov(float fov) { return std::tan(fov * 0.5f * Mathf::Deg2Rad); }

}  // namespace

Camera::Camera() {
  SetReceivesFrameHooks(false);
  C().all.push_back(this);
  EnsureRenderSystem();
}

Camera::~Camera() {
  std::erase(C().all, this);
  // Only ever counts up. RenderAll() compares it with a value taken at the start of its pass to
  // learn that a pointer in its list may be dangling.
  ++C().removals;
}

// An explicit positive aspect wins; zero or less means it follows the pixel rect. An 800 by 400
// rect gives 2, and a rect without height gives 1 rather than dividing by zero.
float Camera::aspect() const {
  if (aspect_ > 0.0f) return aspect_;
  const Rect p = pixelRect();
  return p.height > 0.0f ? p.width / p.height : 1.0f;
}

Rect Camera::TargetSize() const {
  if (targetTexture_)
    return {0.0f, 0.0f, static_cast<float>(targetTexture_->width()), static_cast<float>(targetTexture_->height())};
  return {0.0f, 0.0f, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

Rect Camera::pixelRect() const {
  const Rect t = TargetSize();
  return {rect_.x * t.width, rect_.y * t.height, rect_.width * t.width, rect_.height * t.height};
}

// Stores the rect normalised, so it scales with later changes of target size. On an 800 by 400
// target, {400, 0, 400, 400} becomes {0.5, 0, 0.5, 1}. With an empty target the old rect stays.
void Camera::SetPixelRect(Rect pixels) {
  const Rect t = TargetSize();
  if (t.width <= 0.0f || t.height <= 0.0f) return;
  rect_ = {pixels.x / t.width, pixels.y / t.height, pixels.width / t.width, pixels.height / t.height};
}

int32_t Camera::pixelWidth() const { return static_cast<int32_t>(std::lround(pixelRect().width)); }
int32_t Camera::pixelHeight() const { return static_cast<int32_t>(std::lround(pixelRect().height)); }

bool Camera::CullsIn(int32_t layer) const {
  // Shifting a 32-bit value by a negative amount or by 32 or more is undefined, so such layers are
  // rejected first. The unsigned casts keep layer 31, the sign bit of the mask, well defined.
  if (layer < 0 || layer > 31) return false;
  return (static_cast<uint32_t>(cullingMask_) & (1u << static_cast<uint32_t>(layer))) != 0;
}

Vector3 Camera::ToLocal(Vector3 world) const {
  const Transform* t = transform();
  // Undoes translation, then rotation. The transform's scale is left out here and in ToWorld(), so
  // the two stay inverses of each other.
  return Quaternion::Inverse(t->rotation()) * (world - t->position());
}

Vector3 Camera::ToWorld(Vector3 local) const {
  const Transform* t = transform();
  return t->position() + t->rotation() * local;
}

Matrix4x4 Camera::worldToCameraMatrix() const {
  const Transform* t = transform();
  const Matrix4x4 cameraToWorld = Matrix4x4::TRS(t->position(), t->rotation(), Vector3::one());
  // The flip comes after the inverse, in camera space: a point 10 units ahead has z = 10 before it
  // and -10 after it. Unit scale in the TRS keeps the object's own scale out of the view.
  return Matrix4x4::Scale({1.0f, 1.0f, -1.0f}) * cameraToWorld.inverse();
}

Matrix4x4 Camera::cameraToWorldMatrix() const { return worldToCameraMatrix().inverse(); }

Matrix4x4 Camera::projectionMatrix() const {
  if (orthographic_) {
    const float h = orthographicSize_;
    const float w = h * aspect();
    return Matrix4x4::Ortho(-w, w, -h, h, near_, far_);
  }
  return Matrix4x4::Perspective(fieldOfView_, aspect(), near_, far_);
}

// Divides the local offset by the half extent of the view at that depth. With a 60 degree view,
// halfH at z = 10 is about 5.77, so y = 5.77 maps to 1. Behind a perspective camera halfH is
// negative and x and y come out mirrored, so check z before using them.
Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
  const Vector3 l = ToLocal(world);
  float halfH = orthographicSize_;
  if (!orthographic_) halfH = l.z * TanHalfFov(fieldOfView_);
  const float halfW = halfH * aspect();
  return {0.5f + 0.5f * l.x / halfW, 0.5f + 0.5f * l.y / halfH, l.z};
}

// Inverse of WorldToViewportPoint(), with z as the depth to unproject at. In perspective, z = 0
// makes both half extents zero and returns the camera's position whatever x and y are.
Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
  float halfH = orthographicSize_;
  if (!orthographic_) halfH = viewport.z * TanHalfFov(fieldOfView_);
  const float halfW = halfH * aspect();
  const Vector3 local{(viewport.x * 2.0f - 1.0f) * halfW, (viewport.y * 2.0f - 1.0f) * halfH, viewport.z};
  return ToWorld(local);
}

Vector3 Camera::ViewportToScreenPoint(Vector3 viewport) const {
  const Rect p = pixelRect();
  return {p.x + viewport.x * p.width, p.y + viewport.y * p.height, viewport.z};
}

Vector3 Camera::ScreenToViewportPoint(Vector3 screen) const {
  const Rect p = pixelRect();
  // A divisor of 1 for an empty rect keeps the result finite.
  const float w = p.width != 0.0f ? p.width : 1.0f;
  const float h = p.height != 0.0f ? p.height : 1.0f;
  return {(screen.x - p.x) / w, (screen.y - p.y) / h, screen.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }

Ray Camera::ViewportPointToRay(Vector3 viewport) const {
  const Vector3 origin = ViewportToWorldPoint({viewport.x, viewport.y, near_});
  if (orthographic_) return Ray(origin, transform()->forward());
  // The line from the eye through the near-plane point. Orthographic rays are parallel instead,
  // which is why they take the forward axis above.
  return Ray(origin, origin - transform()->position());
}

Ray Camera::ScreenPointToRay(Vector3 screen) const { return ViewportPointToRay(ScreenToViewportPoint(screen)); }

bool Camera::CanSee(const Renderer& renderer) const {
  // The cheap state and layer checks come first, so planes and bounds are worked out only for
  // renderers that pass them.
  if (!renderer.isActiveAndEnabled() || !CullsIn(renderer.gameObject()->layer())) return false;
  return GeometryUtility::TestPlanesAABB(GeometryUtility::CalculateFrustumPlanes(*this), renderer.bounds());
}

namespace {
// Null until a painter is set; Render() then skips painting but still marks the texture drawn.
Camera::TargetPainter& Painter() {
  static Camera::TargetPainter painter = nullptr;
  return painter;
}
}  // namespace

void Camera::SetTargetPainter(TargetPainter painter) { Painter() = painter; }

// The order is visible to callbacks: pre-render, painting, command buffers, counters, post-render.
// A post-render callback therefore sees the new renderCount() and lastRenderFrame(). Command
// buffers run after the painter and so can draw over its output; without a target texture they are
// handed null.
void Camera::Render() {
  Camera* self = this;
  Cameras& cameras = C();
  cameras.preRender.Invoke(self);
  if (targetTexture_) {
    targetTexture_->MarkDrawn();
    if (Color32* pixels = targetTexture_->ColorBuffer(); pixels && Painter()) {
      Painter()(*this, pixels, targetTexture_->width(), targetTexture_->height());
    }
  }
  // By event; a list's own callbacks may attach or detach lists while they run.
  if (commandBuffers_.size() == 1) {
    // The usual single list needs neither a copy of the list of lists nor a sort.
    const std::shared_ptr<CommandBuffer> buffer = commandBuffers_.front().second;
    buffer->Execute(targetTexture_.get());
  } else if (!commandBuffers_.empty()) {
    // Iterating over a copy keeps iterators valid and the buffers alive while callbacks change the
    // member list. The stable sort leaves buffers of one event in the order they were attached.
    auto attached = commandBuffers_;
    std::stable_sort(attached.begin(), attached.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [event, buffer] : attached) buffer->Execute(targetTexture_.get());
  }
  ++renderCount_;
  lastRenderFrame_ = Time::frameCount();
  cameras.postRender.Invoke(self);
}

void Camera::AddCommandBuffer(CameraEvent event, std::shared_ptr<CommandBuffer> buffer) {
  // Dropping null here lets Render() call Execute() without a check. Duplicates are kept, so a
  // buffer added twice runs twice per render.
  if (!buffer) return;
  commandBuffers_.emplace_back(event, std::move(buffer));
}

void Camera::RemoveCommandBuffer(CameraEvent event, const std::shared_ptr<CommandBuffer>& buffer) {
  // Removes every entry with this event and buffer, including repeated attachments; the same
  // buffer under another event stays.
  std::erase_if(commandBuffers_, [&](const auto& e) { return e.first == event && e.second == buffer; });
}

void Camera::RemoveCommandBuffers(CameraEvent event) {
  std::erase_if(commandBuffers_, [&](const auto& e) { return e.first == event; });
}

std::vector<std::shared_ptr<CommandBuffer>> Camera::GetCommandBuffers(CameraEvent event) const {
  std::vector<std::shared_ptr<CommandBuffer>> out;
  for (const auto& [e, buffer] : commandBuffers_) {
    if (e == event) out.push_back(buffer);
  }
  return out;
}

Event<Camera*>& Camera::OnPreRender() { return C().preRender; }
Event<Camera*>& Camera::OnPostRender() { return C().postRender; }

Camera* Camera::main() {
  // Goes by creation order, not depth, so the oldest usable tagged camera wins.
  for (Camera* c : C().all) {
    if (c->isActiveAndEnabled() && c->gameObject()->CompareTag("MainCamera")) return c;
  }
  return nullptr;
}

namespace {
// By depth, ties in creation order: a stable insertion, as a handful of
// cameras is sorted on every frame and stable_sort takes a buffer each time.
void CollectCameras(std::vector<Camera*>& out) {
  const std::vector<Camera*>& all = C().all;
  out.clear();
  out.reserve(all.size());
  for (Camera* c : all) {
    // Cameras already queued for destruction are left out even though they may still be enabled.
    if (!c->isActiveAndEnabled() || c->IsDestroyPending()) continue;
    const float depth = c->depth();
    // Walks back from the end while the new depth is strictly lower, so equal depths stay in
    // creation order. Depths 2, -1, 2 come out as -1, first 2, second 2.
    size_t at = out.size();
    while (at > 0 && depth < out[at - 1]->depth()) --at;
    out.insert(out.begin() + static_cast<std::ptrdiff_t>(at), c);
  }
}
}  // namespace

std::vector<Camera*> Camera::allCameras() {
  std::vector<Camera*> out;
  CollectCameras(out);
  return out;
}

void Camera::RenderAll() {
  // A render callback may create or destroy cameras; only those alive before
  // the pass started and still alive are rendered. The pass's list is kept
  // from frame to frame; a pass started from inside one takes its own.
  static std::vector<Camera*> kept;
  // Set while a pass runs. A nested pass would otherwise clear and refill the list the outer loop
  // is still indexing.
  static bool passing = false;
  std::vector<Camera*> own;
  std::vector<Camera*>& cameras = passing ? own : kept;
  const bool outer = !passing;
  passing = true;
  // Clears the flag on every way out, exceptions included, but only for the outermost pass; a
  // nested one must leave it set.
  struct PassEnd {
    bool outer;
    ~PassEnd() {
      if (outer) passing = false;
    }
  } end{outer};
  CollectCameras(cameras);
  Cameras& registry = C();
  const std::vector<Camera*>& alive = registry.all;
  const uint64_t removals = registry.removals;
  for (size_t i = 0; i < cameras.size(); ++i) {
    Camera* c = cameras[i];
    // The lookup compares addresses without touching the camera, so it must come before any use of
    // c. It is skipped while no camera has been removed since the pass began.
    if (registry.removals != removals && std::find(alive.begin(), alive.end(), c) == alive.end()) continue;
    // Checked again because an earlier camera's callback may have disabled this one after the list
    // was collected.
    if (c->isActiveAndEnabled()) c->Render();
  }
}

// These names are the keys used in object data, so renaming one breaks existing files. The
// explicit aspect and the target texture are not visited.
void Camera::Fields(FieldVisitor& v) {
  Behaviour::Fields(v);
  v.Field("fieldOfView", fieldOfView_);
  v.Field("nearClipPlane", near_);
  v.Field("farClipPlane", far_);
  v.Field("orthographic", orthographic_);
  v.Field("orthographicSize", orthographicSize_);
  v.Field("rect", rect_);
  v.Field("clearFlags", clearFlags_);
  v.Field("backgroundColor", backgroundColor_);
  v.Field("depth", depth_);
  v.Field("cullingMask", cullingMask_);
}

// ---- frustum ----

std::array<Plane, 6> GeometryUtility::CalculateFrustumPlanes(const Camera& camera) {
  const Transform* t = camera.transform();
  const Quaternion rot = t->rotation();
  const Vector3 pos = t->position();
  // Takes a normal and a point in camera space to a world plane. Normals point into the view
  // volume, so a positive distance means inside.
  auto world = [&](Vector3 n, Vector3 localPoint) { return Plane(rot * n, pos + rot * localPoint); };
  const float n = camera.nearClipPlane();
  const float f = camera.farClipPlane();
  std::array<Plane, 6> planes;
  if (camera.orthographic()) {
    const float h = camera.orthographicSize();
    const float w = h * camera.aspect();
    planes[0] = world({1, 0, 0}, {-w, 0, 0});
    planes[1] = world({-1, 0, 0}, {w, 0, 0});
    planes[2] = world({0, 1, 0}, {0, -h, 0});
    planes[3] = world({0, -1, 0}, {0, h, 0});
  } else {
    // The side planes pass through the eye, so the camera's position serves as their point. With
    // aspect 2 and 60 degrees, tx is about 1.155; at z = 10 the left edge is x = -11.55, and
    // -11.55 + 1.155 * 10 = 0 puts it on the plane.
    const float ty = TanHalfFov(camera.fieldOfView());
    const float tx = ty * camera.aspect();
    planes[0] = world({1, 0, tx}, Vector3::zero());
    planes[1] = world({-1, 0, tx}, Vector3::zero());
    planes[2] = world({0, 1, ty}, Vector3::zero());
    planes[3] = world({0, -1, ty}, Vector3::zero());
  }
  planes[4] = world({0, 0, 1}, {0, 0, n});
  planes[5] = world({0, 0, -1}, {0, 0, f});
  return planes;
}

// False means the whole box is behind the plane. Touching it counts as inside, and for a normal of
// (1, 0, 0) only the box's largest x matters.
bool GeometryUtility::OnPositiveSide(const Plane& plane, const Bounds& bounds) {
  // The box corner furthest along the normal decides.
  const Vector3 e = bounds.extents;
  const Vector3 corner{bounds.center.x + (plane.normal.x >= 0 ? e.x : -e.x),
                       bounds.center.y + (plane.normal.y >= 0 ? e.y : -e.y),
                       bounds.center.z + (plane.normal.z >= 0 ? e.z : -e.z)};
  return plane.GetDistanceToPoint(corner) >= 0.0f;
}

}  // namespace engine
