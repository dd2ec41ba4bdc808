/*
 * Draws what one camera sees into a plain pixel buffer on the CPU. PaintCamera sets up a
 * DepthTarget for the viewport, then a Painter walks the scene and turns meshes, colliders, lines
 * and particles into world-space triangles and points, which the target clips, projects and
 * depth-tests. Colour is flat: a triangle gets one lit colour, and a texture on an ordinary mesh
 * counts only by its average. The passes run in a fixed order, because Meshes sets shadow
 * receivers aside for Receivers, and these must blend over surfaces already drawn. Meshes and
 * colliders are lit; receivers, rings, lines and particles keep their own colours.
 */
#include "engine/render/ScenePainter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector4.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/CommandListPainter.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PrimitiveMesh.h"
#include "engine/render/Rasterizer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Texture.h"
#include "engine/render/TrailRenderer.h"

namespace engine {

namespace {

// The result of the perspective divide and viewport mapping. y grows with clip-space y, so row 0
// of the picture is its bottom row.
struct ScreenVertex {
  float x, y, z;  // pixels, depth 0 (near) .. 1 (far)
};

// Pairs a borrowed pixel buffer with a depth buffer of its own. The pixels are indexed across the
// whole picture, the depth only across the viewport's part of it, so each drawn pixel needs two
// separate indices.
class DepthTarget {
 public:
  DepthTarget(Color32* pixels, int32_t width, int32_t height, Rect viewport, Matrix4x4 viewProjection)
      : pixels_(pixels), width_(width), viewProjection_(viewProjection), vx_(viewport.x), vy_(viewport.y),
        vw_(viewport.width), vh_(viewport.height) {
    // The integer bounds are rounded and clamped to the picture, while vx_ to vh_ keep the
    // viewport as given for projection. A viewport from x = -10 to 50 on a picture 40 wide fills
    // columns 0 to 39, yet still projects across 60 pixels, so the view is cropped and not
    // squeezed. Clamping the upper bounds from x0_ and y0_ keeps the extent from going negative.
    x0_ = std::clamp(static_cast<int32_t>(std::lround(viewport.xMin())), 0, width);
    y0_ = std::clamp(static_cast<int32_t>(std::lround(viewport.yMin())), 0, height);
    x1_ = std::clamp(static_cast<int32_t>(std::lround(viewport.xMax())), x0_, width);
    y1_ = std::clamp(static_cast<int32_t>(std::lround(viewport.yMax())), y0_, height);
    // Everything starts at the far plane. Put needs a strictly smaller depth, so a surface at
    // exactly 1 is not drawn.
    depth_.assign(static_cast<size_t>(x1_ - x0_) * static_cast<size_t>(y1_ - y0_), 1.0f);
  }

  bool empty() const { return depth_.empty(); }

  // Moves the buffer out, so this must be the last use of the target: the bounds would still admit
  // pixels while depth_ no longer holds any.
  void HandOver(DepthMap& map) {
    map.depth = std::move(depth_);
    map.x0 = x0_, map.y0 = y0_, map.x1 = x1_, map.y1 = y1_;
  }

  // Does not limit x and y to the viewport; a point off to the side gets coordinates outside it.
  ScreenVertex Project(Vector3 p) const {
    const Vector4 c = Clip(p);
    // Behind the eye: out of the depth range, so nothing takes it for near.
    if (c.w <= 0.0f) return {0.0f, 0.0f, -1.0f};
    return ToScreen(c);
  }

  // A world-space triangle in `color` (alpha below 1 blends and leaves depth as it is).
  void Triangle(Vector3 a, Vector3 b, Vector3 c, Color color) {
    // Cutting a triangle by one plane leaves at most four corners, well within the nine slots. The
    // result is convex, so a fan from the first corner covers it: four corners give (0,1,2) and
    // (0,2,3). Fewer than three means that it lies wholly before the near plane.
    std::array<Vector4, 9> poly{Clip(a), Clip(b), Clip(c)};
    size_t n = ClipNear(poly, 3);
    if (n < 3) return;
    std::array<ScreenVertex, 9> s;
    for (size_t i = 0; i < n; ++i) s[i] = ToScreen(poly[i]);
    for (size_t i = 1; i + 1 < n; ++i) Fill(s[0], s[i], s[i + 1], color);
  }

  // From here until the next call, blended drawing touches each pixel once:
  // the cells of one receiver share their edges and must not darken twice.
  void BeginOncePerPixel() {
    // Each pass gets a new stamp, so touched_ need not be cleared between passes: in pass 2, a
    // pixel stamped 1 counts as untouched again. Stamp 0 means that no such pass is running, which
    // is why counting starts at 1.
    if (touched_.empty()) touched_.assign(depth_.size(), 0);
    pass_ = ++passes_;
  }
  void EndOncePerPixel() { pass_ = 0; }

  // A square of `size` pixels at a world point.
  void Point(Vector3 p, float size, Color color) {
    const Vector4 c = Clip(p);
    // The centre alone decides whether the point is drawn at all; the near and far limits are
    // tested before the divide, where w is known to be positive.
    if (c.w <= 0.0f || c.z < -c.w || c.z > c.w) return;
    const ScreenVertex s = ToScreen(c);
    // Half a pixel at least, so that a tiny size still covers one pixel. The bounds below take the
    // pixels whose centres lie in the square: s.x = 10 with size 2 gives xa = 9 and xb = 11, so
    // columns 9 and 10.
    const float h = std::max(0.5f, size * 0.5f);
    const int32_t xa = std::max(x0_, static_cast<int32_t>(std::floor(s.x - h + 0.5f)));
    const int32_t xb = std::min(x1_, static_cast<int32_t>(std::floor(s.x + h + 0.5f)));
    const int32_t ya = std::max(y0_, static_cast<int32_t>(std::floor(s.y - h + 0.5f)));
    const int32_t yb = std::min(y1_, static_cast<int32_t>(std::floor(s.y + h + 0.5f)));
    for (int32_t y = ya; y < yb; ++y) {
      for (int32_t x = xa; x < xb; ++x) Plot(x, y, s.z, color);
    }
  }

  // World size of one pixel at distance `d` in front of a perspective camera.
  float PixelAt(const Camera& camera, float d) const {
    // The viewport's height spans twice the orthographic size, or 2 * d * tan(fov / 2) in
    // perspective. At d = 10, 60 degrees and 600 pixels, one pixel is about 0.019 units. A point
    // behind the camera counts as distance 0 and yields 0.
    if (camera.orthographic()) return 2.0f * camera.orthographicSize() / std::max(1.0f, vh_);
    return 2.0f * std::max(d, 0.0f) * std::tan(camera.fieldOfView() * 0.5f * 3.14159265f / 180.0f) /
           std::max(1.0f, vh_);
  }

 private:
  Vector4 Clip(Vector3 p) const { return viewProjection_ * Vector4{p.x, p.y, p.z, 1.0f}; }

  // Keeps the part in front of the near plane (z >= -w).
  static size_t ClipNear(std::array<Vector4, 9>& poly, size_t n) {
    // Walks the edges p to q, keeping each corner in front and adding a point wherever an edge
    // crosses the plane. Without this, corners behind the eye would flip over in the divide by w.
    // The sides need no clipping, since Fill limits rows and columns to the viewport, and Put
    // drops what lies beyond the far plane.
    std::array<Vector4, 9> out;
    size_t m = 0;
    for (size_t i = 0; i < n; ++i) {
      const Vector4& p = poly[i];
      const Vector4& q = poly[(i + 1) % n];
      const float dp = p.z + p.w, dq = q.z + q.w;
      if (dp >= 0.0f) out[m++] = p;
      if ((dp >= 0.0f) != (dq >= 0.0f) && m < out.size()) {
        // The signs of dp and dq differ here, so the divisor cannot be zero. With dp = 3 and dq =
        // -1, t is 0.75, three quarters of the way to q.
        const float t = dp / (dp - dq);
        out[m++] = Vector4{p.x + (q.x - p.x) * t, p.y + (q.y - p.y) * t, p.z + (q.z - p.z) * t, p.w + (q.w - p.w) * t};
      }
    }
    poly = out;
    return m;
  }

  ScreenVertex ToScreen(const Vector4& c) const {
    // Keeps the divide finite for a corner whose w is zero or nearly so.
    const float w = std::max(c.w, 1e-6f);
    return {vx_ + (c.x / w * 0.5f + 0.5f) * vw_, vy_ + (c.y / w * 0.5f + 0.5f) * vh_, c.z / w * 0.5f + 0.5f};
  }

  // A colour turned to bytes once per triangle rather than once per pixel. The alpha is held apart
  // because the stored rgb carries 255, so an opaque write leaves the picture opaque.
  struct Ink {
    Color32 rgb;
    int32_t alpha;  // 0..255; 255 writes depth
  };

  static Ink InkOf(Color color) {
    // Clamped before the conversion, as light plus ambient can push a channel above 1 and a byte
    // would wrap around.
    auto byte = [](float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return {Color32{byte(color.r), byte(color.g), byte(color.b), 255}, byte(color.a)};
  }

  // Scanline spans: on each row the three edges bound the covered run of
  // pixel centres, and depth is linear along it.
  void Fill(ScreenVertex a, ScreenVertex b, ScreenVertex c, Color color) {
    // Twice the signed area. Swapping b and c when it is negative makes all three edge functions
    // positive inside, so both windings draw and the span tests need just one sign. Slivers are
    // dropped first because the area is divided by below.
    float area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    if (std::fabs(area) < 1e-9f) return;
    if (area < 0.0f) {
      std::swap(b, c);
      area = -area;
    }
    // Rounded outwards, so a row or so too many may be visited; the spans then find no pixel
    // centres there.
    const int32_t ya = std::max(y0_, static_cast<int32_t>(std::floor(std::min({a.y, b.y, c.y}))));
    const int32_t yb = std::min(y1_ - 1, static_cast<int32_t>(std::ceil(std::max({a.y, b.y, c.y}))));
    if (ya > yb) return;
    const Ink ink = InkOf(color);
    if (ink.alpha == 0) return;
    // Doubles: depth differences of far faces are tiny beside the edge sums.
    const double inv = 1.0 / static_cast<double>(area);
    // Each edge is listed at the index of the corner opposite it, because its edge function is
    // that corner's weight times the area. The order must match `rise`. The weights add up to one,
    // so a.z needs no term of its own and its rise is 0.
    const std::array<std::pair<const ScreenVertex*, const ScreenVertex*>, 3> edges{
        {{&b, &c}, {&c, &a}, {&a, &b}}};
    // Depth as a.z plus the weights of b and c times their differences from it.
    const std::array<double, 3> rise{0.0, static_cast<double>(b.z) - a.z, static_cast<double>(c.z) - a.z};
    for (int32_t y = ya; y <= yb; ++y) {
      const double py = static_cast<double>(y) + 0.5;
      // Starts from the centres of the viewport's first and last columns; the edges can only
      // narrow this run.
      double lo = static_cast<double>(x0_) + 0.5, hi = static_cast<double>(x1_) - 0.5;
      // Each weight as w = k + m * px on this row.
      double z0 = 0.0, dz = 0.0;
      bool empty = false;
      for (size_t e = 0; e < 3 && !empty; ++e) {
        const ScreenVertex& p = *edges[e].first;
        const ScreenVertex& q = *edges[e].second;
        const double m = -(static_cast<double>(q.y) - p.y);
        const double k = (static_cast<double>(q.x) - p.x) * (py - p.y) - m * p.x;
        z0 += k * rise[e];
        dz += m * rise[e];
        // Solves k + m * px >= 0 for px: a rising weight bounds the run on the left, a falling one
        // on the right. With m = 2 and k = -21, px must be at least 10.5. A horizontal edge has m
        // = 0 and takes or rejects the whole row by the sign of k.
        if (m > 0.0) lo = std::max(lo, -k / m);
        else if (m < 0.0) hi = std::min(hi, -k / m);
        else if (k < 0.0) empty = true;
      }
      if (empty || lo > hi) continue;
      // Turns centres back into columns: lo = 10.5 gives column 10, lo = 10.6 gives 11. Both ends
      // are inclusive, so a centre exactly on an edge shared by two triangles is covered by both,
      // which is what the once-per-pixel pass is there to catch.
      const int32_t xa = std::max(x0_, static_cast<int32_t>(std::ceil(lo - 0.5)));
      const int32_t xb = std::min(x1_ - 1, static_cast<int32_t>(std::floor(hi - 0.5)));
      const size_t rowPixels = static_cast<size_t>(y) * static_cast<size_t>(width_);
      const size_t rowDepth = static_cast<size_t>(y - y0_) * static_cast<size_t>(x1_ - x0_);
      for (int32_t x = xa; x <= xb; ++x) {
        const auto z = static_cast<float>(a.z + (z0 + dz * (static_cast<double>(x) + 0.5)) * inv);
        Put(rowPixels + static_cast<size_t>(x), rowDepth + static_cast<size_t>(x - x0_), z, ink);
      }
    }
  }

  // Does no bounds check; x and y must already lie within the viewport's pixel bounds, as Point
  // ensures.
  void Plot(int32_t x, int32_t y, float z, Color color) {
    Put(static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x),
        static_cast<size_t>(y - y0_) * static_cast<size_t>(x1_ - x0_) + static_cast<size_t>(x - x0_), z, InkOf(color));
  }

  // The order of the tests matters. A pixel is stamped only after passing the depth test, so a
  // hidden fragment does not use up its one blend in a pass. At equal depth the earlier surface
  // stays.
  void Put(size_t pixel, size_t depthIndex, float z, const Ink& ink) {
    if (z < 0.0f || z > 1.0f) return;
    float& depth = depth_[depthIndex];
    if (z >= depth) return;
    if (pass_ != 0) {
      if (touched_[depthIndex] == pass_) return;
      touched_[depthIndex] = pass_;
    }
    Color32& px = pixels_[pixel];
    if (ink.alpha >= 255) {
      px = ink.rgb;
      depth = z;
      return;
    }
    // Blends in integers, with 127 added to round to nearest: black at alpha 128 over 200 gives
    // (200 * 127 + 127) / 255 = 100. Depth is left alone, so a later surface behind the blended
    // one can still be drawn over it, and blended things should follow the opaque ones.
    const int32_t a = ink.alpha, keep = 255 - a;
    px.r = static_cast<uint8_t>((ink.rgb.r * a + px.r * keep + 127) / 255);
    px.g = static_cast<uint8_t>((ink.rgb.g * a + px.g * keep + 127) / 255);
    px.b = static_cast<uint8_t>((ink.rgb.b * a + px.b * keep + 127) / 255);
    px.a = 255;
  }

  Color32* pixels_;
  int32_t width_;
  Matrix4x4 viewProjection_;
  float vx_, vy_, vw_, vh_;
  int32_t x0_ = 0, y0_ = 0, x1_ = 0, y1_ = 0;
  std::vector<float> depth_;
  std::vector<uint32_t> touched_;
  uint32_t pass_ = 0, passes_ = 0;
};

// Ambient light plus at most one directional light. With no such light, `light` stays black and
// surfaces show their ambient share alone.
struct Lighting {
  Vector3 toLight{0.0f, 1.0f, 0.0f};
  Color light = Color::black();
  Color ambient;
  Vector3 eye;
  bool orthographic = false;
  Vector3 forward;

  // The `view` vector runs from the eye to the surface, so a positive dot product means that the
  // normal points away and is turned round. With ambient 0.2, light 1 and a cosine of 0.5, a
  // channel comes out at 0.7 of its base. Alpha passes through unlit.
  Color Shade(Vector3 a, Vector3 b, Vector3 c, Color base) const {
    Vector3 n = Vector3::Cross(b - a, c - a).normalized();
    // Both sides draw: the side facing the camera is the one lit.
    const Vector3 view = orthographic ? forward : (a - eye);
    if (Vector3::Dot(n, view) > 0.0f) n = n * -1.0f;
    const float lambert = std::max(0.0f, Vector3::Dot(n, toLight));
    return Color{base.r * (ambient.r + light.r * lambert), base.g * (ambient.g + light.g * lambert),
                 base.b * (ambient.b + light.b * lambert), base.a};
  }
};

Lighting LightingFor(const Camera& camera) {
  Lighting l;
  l.ambient = RenderSettings::ambientLight();
  for (Light* light : Light::GetLights(LightType::Directional)) {
    if (!camera.CullsIn(light->gameObject()->layer()) && light->cullingMask() == 0) continue;
    // A light shines along its forward axis, so the way to it is the opposite one.
    l.toLight = (light->transform()->forward() * -1.0f).normalized();
    const Color c = light->color();
    const float i = light->intensity();
    l.light = Color{c.r * i, c.g * i, c.b * i, 1.0f};
    // The first light accepted is the sole one used; further directional lights add nothing.
    break;
  }
  l.eye = camera.transform()->position();
  l.forward = camera.transform()->forward();
  l.orthographic = camera.orthographic();
  return l;
}

Color Multiply(Color a, Color b) { return Color{a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// Lives for one PaintCamera call. It keeps references to the camera and the target, and its caches
// and receiver list hold raw pointers into the scene, so it must not outlast that call.
class Painter {
 public:
  Painter(const Camera& camera, DepthTarget& target) : camera_(camera), target_(target), lighting_(LightingFor(camera)) {}

  void Meshes() {
    for (MeshRenderer* renderer : FindObjectsOfType<MeshRenderer>()) {
      const Mesh* mesh = MeshOf(*renderer->gameObject());
      if (mesh == nullptr || !renderer->enabled() || !camera_.CullsIn(renderer->gameObject()->layer())) continue;
      if (!camera_.CanSee(*renderer)) continue;
      // Put off until the opaque surfaces are in place, since a receiver darkens pixels that must
      // already be there.
      if (IsShadowReceiver(*renderer)) {
        receivers_.push_back(renderer);
        continue;
      }
      // This call does the drawing itself; true means that the quad is finished and must not be
      // drawn again as a plain mesh.
      if (DrawnAsRings(*renderer)) continue;
      DrawMesh(*mesh, renderer->transform()->localToWorldMatrix(), BaseColor(*renderer));
    }
  }

  // Over what lies under them, once that is drawn.
  void Receivers() {
    for (const MeshRenderer* renderer : receivers_) {
      // A new pass for each receiver: its own cells cannot darken a pixel twice, but two
      // overlapping receivers still both count.
      target_.BeginOncePerPixel();
      DrawReceiver(*renderer);
      target_.EndOncePerPixel();
    }
  }

  // Gives a visible body to colliders that no mesh already shows. Triggers are left out, and a
  // disabled renderer hides its collider's shape too, while an object with no renderer at all is
  // drawn in light grey.
  void Shapes() {
    for (Collider* collider : FindObjectsOfType<Collider>()) {
      GameObject* go = collider->gameObject();
      if (!collider->enabled() || collider->isTrigger() || !camera_.CullsIn(go->layer())) continue;
      const Renderer* renderer = go->GetComponent<Renderer>();
      if (renderer != nullptr && !renderer->enabled()) continue;
      if (DrawnAbove(*go)) continue;
      const Color base = renderer != nullptr ? BaseColor(*renderer) : Color{0.82f, 0.82f, 0.82f, 1.0f};
      const Transform* t = go->transform();
      if (const auto* box = dynamic_cast<const BoxCollider*>(collider)) {
        // Sizes and places the cube in the object's own space before the object's matrix applies,
        // so the box turns and stretches with it. This relies on the cube mesh having sides of 1.
        const Matrix4x4 m = t->localToWorldMatrix() * Matrix4x4::TRS(box->center(), Quaternion::identity(), box->size());
        DrawMesh(*PrimitiveMesh::Of(PrimitiveType::Cube), m, base);
      } else if (const auto* sphere = dynamic_cast<const SphereCollider*>(collider)) {
        // A sphere stays round under any scale: the largest axis decides.
        const Vector3 s = t->lossyScale();
        // Doubled because the mesh is scaled by diameter. A radius of 0.5 under scale (1, -3, 2)
        // gives 0.5 * 3 * 2 = 3. The matrix is then built from the world centre and rotation,
        // which keeps uneven scale out of it.
        const float r = sphere->radius() * std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)}) * 2.0f;
        const Matrix4x4 m = Matrix4x4::TRS(t->TransformPoint(sphere->center()), t->rotation(), Vector3{r, r, r});
        DrawMesh(*PrimitiveMesh::Of(PrimitiveType::Sphere), m, base);
      } else if (const auto* capsule = dynamic_cast<const CapsuleCollider*>(collider)) {
        // Indexed by the collider's direction: 0 is x, 1 is y, 2 is z. The capsule mesh stands
        // along y, so the middle entry leaves it as it is. The clamp below keeps an odd direction
        // from reading past the array.
        static const std::array<Quaternion, 3> kAxis{Quaternion::Euler(0, 0, 90), Quaternion::identity(),
                                                     Quaternion::Euler(90, 0, 0)};
        const Quaternion along = kAxis[static_cast<size_t>(std::clamp(capsule->direction(), 0, 2))];
        const Matrix4x4 m = t->localToWorldMatrix() * Matrix4x4::TRS(capsule->center(), along, Vector3::one());
        DrawMesh(*CapsuleMesh(capsule->radius(), capsule->height()), m, base);
      }
    }
  }

  void Lines() {
    for (LineRenderer* line : FindObjectsOfType<LineRenderer>()) {
      // Fewer than two points make no segment, and Strip divides by the number of points less one.
      if (!line->enabled() || !camera_.CullsIn(line->gameObject()->layer()) || line->positionCount() < 2) continue;
      const Matrix4x4 toWorld =
          line->useWorldSpace() ? Matrix4x4::identity() : line->transform()->localToWorldMatrix();
      std::vector<Vector3> points;
      for (const Vector3& p : line->GetPositions()) points.push_back(toWorld.MultiplyPoint3x4(p));
      // Repeating the first point draws the closing segment. It also counts in the spread of width
      // and colour: four points become five, at t = 0, 0.25, 0.5, 0.75 and 1.
      if (line->loop()) points.push_back(points.front());
      Strip(points, [&](float t) { return line->WidthAt(t); }, [&](float t) { return line->ColorAt(t); });
    }
    for (TrailRenderer* trail : FindObjectsOfType<TrailRenderer>()) {
      if (!trail->enabled() || !camera_.CullsIn(trail->gameObject()->layer()) || trail->positionCount() < 2) continue;
      std::vector<Vector3> points;
      // Oldest first; the newest end is the trail's start.
      for (int32_t i = trail->positionCount() - 1; i >= 0; --i) points.push_back(trail->GetPosition(i));
      auto lerp = [](float a, float b, float t) { return a + (b - a) * t; };
      Strip(points, [&](float t) { return lerp(trail->startWidth(), trail->endWidth(), t); },
            [&](float t) { return Color::Lerp(trail->startColor(), trail->endColor(), t); });
    }
  }

  void Particles() {
    for (ParticleSystem* system : FindObjectsOfType<ParticleSystem>()) {
      if (!system->enabled() || !camera_.CullsIn(system->gameObject()->layer())) continue;
      const auto& particles = system->GetParticles();
      if (particles.empty()) continue;
      const Vector3 origin = system->transform()->position();
      const Vector3 right = camera_.transform()->right(), up = camera_.transform()->up();
      // Particles keep no place of their own: spread them on a disc facing the camera.
      const float count = static_cast<float>(particles.size());
      for (size_t i = 0; i < particles.size(); ++i) {
        const Particle& p = particles[i];
        const float angle = static_cast<float>(i) * 2.39996323f;
        // The square root gives each particle an equal share of the disc's area, so they do not
        // crowd at the centre. Four particles of size 0.5 sit at radii of about 0.18, 0.31, 0.40
        // and 0.47. Larger start sizes are capped, so the disc stays within half a unit.
        const float radius = std::min(p.startSize, 0.5f) * std::sqrt((static_cast<float>(i) + 0.5f) / count);
        const Vector3 at = origin + right * (radius * std::cos(angle)) + up * (radius * std::sin(angle));
        target_.Point(at, 2.0f, p.startColor);
      }
    }
  }

 private:
  // Null stands for nothing to draw, be it no filter, no mesh or no triangles. The pointer is
  // borrowed from the filter's shared mesh.
  static const Mesh* MeshOf(const GameObject& go) {
    const auto* filter = go.GetComponent<MeshFilter>();
    if (filter == nullptr || !filter->sharedMesh() || filter->sharedMesh()->triangles().empty()) return nullptr;
    return filter->sharedMesh().get();
  }

  static bool DrawsMesh(const GameObject& go) {
    const auto* renderer = go.GetComponent<MeshRenderer>();
    return renderer != nullptr && renderer->enabled() && MeshOf(go) != nullptr;
  }

  // A mesh drawn on the body's object, above it or on its model right below
  // it already shows the body.
  static bool DrawnAbove(const GameObject& go) {
    // Starts at the object itself, so a mesh of its own counts as well as one on any ancestor.
    for (const Transform* t = go.transform(); t != nullptr; t = t->parent()) {
      if (DrawsMesh(*t->gameObject())) return true;
    }
    const Transform* t = go.transform();
    // Looks one level down only; a mesh on a grandchild does not stop the collider's shape from
    // being drawn.
    for (int32_t i = 0; i < t->childCount(); ++i) {
      const GameObject* child = t->GetChild(i)->gameObject();
      if (child->activeSelf() && DrawsMesh(*child)) return true;
    }
    return false;
  }

  // A shadow's receiver darkens what lies under it where its texture is
  // dark: the shadow's texture is white where nothing casts.
  static bool IsShadowReceiver(const Renderer& renderer) {
    const auto& material = renderer.sharedMaterial();
    return material && material->shaderName().starts_with("Shadow/Receiver");
  }

  // The texture (the renderer's own "_MainTex" first) spread over the mesh's
  // extent in its own x and y, as cells in the material's colour, each as
  // opaque as the colour's alpha times how dark its texel is.
  void DrawReceiver(const MeshRenderer& renderer) {
    // Neither the mesh nor the material is checked for null here: Meshes queues only renderers for
    // which MeshOf found a mesh and IsShadowReceiver found a material.
    const Mesh* mesh = MeshOf(*renderer.gameObject());
    const auto& material = renderer.sharedMaterial();
    MaterialPropertyBlock block;
    renderer.GetPropertyBlock(block);
    std::shared_ptr<Texture> texture = block.GetTexture("_MainTex");
    if (!texture) texture = material->mainTexture();
    const RasterImage image = RasterImage::Of(texture.get());
    if (image.pixels == nullptr || mesh->vertices().empty()) return;
    const Color tint = material->HasProperty("_Color") ? material->color() : Color::black();
    Vector3 lo = mesh->vertices().front(), hi = lo;
    for (const Vector3& v : mesh->vertices()) {
      lo = Vector3{std::min(lo.x, v.x), std::min(lo.y, v.y), std::min(lo.z, v.z)};
      hi = Vector3{std::max(hi.x, v.x), std::max(hi.y, v.y), std::max(hi.z, v.z)};
    }
    const Matrix4x4 toWorld = renderer.transform()->localToWorldMatrix();
    // The mesh is taken as a flat sheet at the middle of its local depth.
    const float z = (lo.z + hi.z) * 0.5f;
    // Drawn a little toward the eye, as a receiver's depth offset does: it
    // lies on the ground and the ground's markings, never under them.
    const Vector3 eye = camera_.transform()->position(), back = camera_.transform()->forward() * -1.0f;
    // Takes grid corners, 0 to 64 in each direction, not cells. Neighbouring cells compute their
    // shared corners from the same numbers, so no gaps open between them.
    auto at = [&](int32_t i, int32_t j) {
      const float u = static_cast<float>(i) / kReceiverCells, v = static_cast<float>(j) / kReceiverCells;
      const Vector3 p = toWorld.MultiplyPoint3x4(Vector3{lo.x + (hi.x - lo.x) * u, lo.y + (hi.y - lo.y) * v, z});
      const Vector3 toEye = camera_.orthographic() ? back : (eye - p).normalized();
      return p + toEye * kReceiverLift;
    };
    // The texel under each cell's centre.
    auto texelOf = [](int32_t cell, int32_t size) {
      // For a texture 256 wide, cell 3 reads texel 12 + 2 = 14, near the middle of its four.
      // Multiplying before dividing lets sizes that are not multiples of 64 spread evenly, and the
      // minimum keeps the last cell inside.
      return std::min(size - 1, cell * size / kReceiverCells + size / (2 * kReceiverCells));
    };
    for (int32_t j = 0; j < kReceiverCells; ++j) {
      const int32_t row = texelOf(j, image.height);
      for (int32_t i = 0; i < kReceiverCells; ++i) {
        const int32_t column = texelOf(i, image.width);
        const Color32& texel = image.pixels[static_cast<size_t>(row) * static_cast<size_t>(image.width) +
                                            static_cast<size_t>(column)];
        const float light = (static_cast<float>(texel.r) + static_cast<float>(texel.g) + static_cast<float>(texel.b)) /
                            (3.0f * 255.0f);
        const float alpha = tint.a * (1.0f - light);
        // Such an alpha would round to 0 in InkOf, so the cell is skipped before its corners are
        // worked out. White texels, where alpha is 0, end here.
        if (alpha < 0.5f / 255.0f) continue;
        const Color ink{tint.r, tint.g, tint.b, alpha};
        const Vector3 a = at(i, j), b = at(i + 1, j), c = at(i + 1, j + 1), d = at(i, j + 1);
        target_.Triangle(a, b, c, ink);
        target_.Triangle(c, d, a, ink);
      }
    }
  }

  // The ring shaders of a round target, on the renderer's quad (its own x and
  // y within +-0.5). "Rings/Target": ring k, from 1 (the outermost), a disc of
  // diameter "_Diameter<k>" in "_Color<k>", each over the ring around it, and
  // a dark hole at "_HoleOffset" of "_HoleScale" while the offset is on the
  // quad. "Rings/Glow": the whole disc in "_TintColor", under the rings.
  bool DrawnAsRings(const MeshRenderer& renderer) {
    const auto& material = renderer.sharedMaterial();
    if (!material) return false;
    const Matrix4x4 toWorld = renderer.transform()->localToWorldMatrix();
    if (material->shaderName() == "Rings/Glow") {
      Disc(toWorld, 0.0f, 0.0f, 0.5f, 0.0f, material->GetColor("_TintColor"));
      return true;
    }
    if (material->shaderName() != "Rings/Target") return false;
    // Stops at the first missing number, which leaves k one past the last ring. With three rings
    // the lifts are 0.01, 0.02 and 0.03, and the hole gets 0.04, so each layer is nearer the eye
    // and passes the depth test over the one before. A ring of zero diameter is not drawn but
    // still takes its number.
    int32_t k = 1;
    for (; material->HasProperty("_Diameter" + std::to_string(k)); ++k) {
      const float diameter = material->GetFloat("_Diameter" + std::to_string(k));
      if (diameter > 0.0f)
        Disc(toWorld, 0.0f, 0.0f, diameter * 0.5f, kRingLift * static_cast<float>(k),
             material->GetColor("_Color" + std::to_string(k)));
    }
    const Vector4 hole = material->GetVector("_HoleOffset");
    const float holeScale = material->GetFloat("_HoleScale");
    if (holeScale > 0.0f && std::fabs(hole.x) <= 0.5f && std::fabs(hole.y) <= 0.5f)
      Disc(toWorld, hole.x, hole.y, holeScale * kHoleRadiusPerScale, kRingLift * static_cast<float>(k),
           Color{0.08f, 0.08f, 0.08f, 1.0f});
    return true;
  }

  // A flat disc in the local x-y plane, lifted toward the eye.
  void Disc(const Matrix4x4& toWorld, float x, float y, float radius, float lift, Color color) {
    if (radius <= 0.0f) return;
    const Vector3 eye = camera_.transform()->position(), back = camera_.transform()->forward() * -1.0f;
    // The lift is added after the transform, in world units, so the object's scale does not change
    // the gap between layers.
    auto at = [&](float px, float py) {
      const Vector3 p = toWorld.MultiplyPoint3x4(Vector3{px, py, 0.0f});
      const Vector3 toEye = camera_.orthographic() ? back : (eye - p).normalized();
      return p + toEye * lift;
    };
    const Vector3 centre = at(x, y);
    constexpr int32_t kSegments = 48;
    // Each step reuses the last rim point as its start, and the final step reaches the full turn,
    // which closes the disc.
    Vector3 previous = at(x + radius, y);
    for (int32_t i = 1; i <= kSegments; ++i) {
      const float angle = 6.2831855f * static_cast<float>(i) / kSegments;
      const Vector3 next = at(x + radius * std::cos(angle), y + radius * std::sin(angle));
      target_.Triangle(centre, previous, next, color);
      previous = next;
    }
  }

  // Material tint times the texture's average colour; white where there is nothing to go by, so
  // lighting alone shapes the surface.
  Color BaseColor(const Renderer& renderer) {
    const auto& material = renderer.sharedMaterial();
    if (!material) return Color::white();
    Color c = material->HasProperty("_Color") ? material->color() : Color::white();
    // Character materials name their picture "_Texture".
    auto texture = material->mainTexture();
    if (!texture) texture = material->GetTexture("_Texture");
    if (texture) c = Multiply(c, AverageOf(*texture));
    return c;
  }

  Color AverageOf(const Texture& texture) {
    // White goes into the cache first, so a texture without readable pixels stays white and is not
    // tried again for the next renderer that uses it.
    auto [it, added] = averages_.try_emplace(&texture, Color::white());
    if (!added) return it->second;
    const RasterImage image = RasterImage::Of(&texture);
    if (image.pixels == nullptr) return it->second;
    double sum[4] = {0, 0, 0, 0};
    const size_t n = static_cast<size_t>(image.width) * static_cast<size_t>(image.height);
    for (size_t i = 0; i < n; ++i) {
      sum[0] += image.pixels[i].r, sum[1] += image.pixels[i].g, sum[2] += image.pixels[i].b, sum[3] += image.pixels[i].a;
    }
    const auto avg = [&](int k) { return static_cast<float>(sum[k] / (255.0 * static_cast<double>(n))); };
    // Alpha is fixed at 1, so clear areas in a picture do not turn the whole mesh into a blended
    // one.
    it->second = Color{avg(0), avg(1), avg(2), 1.0f};
    return it->second;
  }

  // Looks up an exact match of both numbers and builds a mesh only when there is none. The
  // returned pointer survives growth of the list, because the entries hold the meshes through
  // shared pointers.
  const Mesh* CapsuleMesh(float radius, float height) {
    const auto key = std::make_pair(radius, height);
    for (const auto& [k, mesh] : capsules_) {
      if (k == key) return mesh.get();
    }
    capsules_.emplace_back(key, PrimitiveMesh::Capsule(radius, height));
    return capsules_.back().second.get();
  }

  void DrawMesh(const Mesh& mesh, const Matrix4x4& toWorld, Color base) {
    const auto& vertices = mesh.vertices();
    const auto& triangles = mesh.triangles();
    const auto& colors = mesh.colors();
    // A member reused from mesh to mesh, so its memory is not allocated anew each time. Every
    // corner is transformed once, however many triangles share it.
    world_.resize(vertices.size());
    for (size_t i = 0; i < vertices.size(); ++i) world_[i] = toWorld.MultiplyPoint3x4(vertices[i]);
    // The bound on t + 2 skips an incomplete triple at the end of the index list.
    for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
      const auto ia = static_cast<size_t>(triangles[t]), ib = static_cast<size_t>(triangles[t + 1]),
                 ic = static_cast<size_t>(triangles[t + 2]);
      Color color = base;
      // When a mesh has colours there must be one for each vertex, as they are looked up by vertex
      // index. Their mean tints the whole triangle.
      if (!colors.empty()) {
        const Color& ca = colors[ia];
        const Color& cb = colors[ib];
        const Color& cc = colors[ic];
        color = Multiply(base, Color{(ca.r + cb.r + cc.r) / 3, (ca.g + cb.g + cc.g) / 3, (ca.b + cb.b + cc.b) / 3,
                                     (ca.a + cb.a + cc.a) / 3});
      }
      target_.Triangle(world_[ia], world_[ib], world_[ic], lighting_.Shade(world_[ia], world_[ib], world_[ic], color));
    }
  }

  // Quads along the points, across the view, at least a pixel and a half wide.
  template <class Width, class Tint>
  void Strip(const std::vector<Vector3>& points, Width width, Tint tint) {
    const Vector3 eye = camera_.transform()->position();
    const Vector3 forward = camera_.transform()->forward();
    const size_t n = points.size();
    std::vector<Vector3> left(n), right(n);
    std::vector<Color> colors(n);
    for (size_t i = 0; i < n; ++i) {
      // Spread by index and not by length, so widths and colours shift faster along short
      // segments.
      const float t = static_cast<float>(i) / static_cast<float>(n - 1);
      // The direction from the previous point to the next, or along the one neighbouring segment
      // at either end. Both quads that meet at a point share its left and right corners, so the
      // band has no cracks at bends.
      const Vector3 along = points[std::min(i + 1, n - 1)] - points[i > 0 ? i - 1 : 0];
      const Vector3 toEye = camera_.orthographic() ? forward * -1.0f : eye - points[i];
      // Square to both the path and the line of sight, which turns the band's flat side to the
      // camera.
      Vector3 side = Vector3::Cross(along, toEye).normalized();
      const float pixel = target_.PixelAt(camera_, Vector3::Dot(points[i] - eye, forward));
      // Where a pixel measures 0.02 units, a width of 0.01 is raised to 0.03, so half is 0.015.
      // Thinner bands could slip between pixel centres and break up.
      const float half = std::max(width(t), 1.5f * pixel) * 0.5f;
      left[i] = points[i] - side * half;
      right[i] = points[i] + side * half;
      colors[i] = tint(t);
    }
    for (size_t i = 0; i + 1 < n; ++i) {
      const Color c = Color::Lerp(colors[i], colors[i + 1], 0.5f);
      target_.Triangle(left[i], right[i], right[i + 1], c);
      target_.Triangle(right[i + 1], left[i + 1], left[i], c);
    }
  }

  const Camera& camera_;
  DepthTarget& target_;
  Lighting lighting_;
  std::vector<Vector3> world_;
  std::unordered_map<const Texture*, Color> averages_;
  std::vector<std::pair<std::pair<float, float>, std::shared_ptr<Mesh>>> capsules_;
  std::vector<const MeshRenderer*> receivers_;
  static constexpr int32_t kReceiverCells = 64;
  // Both lifts are distances in world units toward the eye. They are what lets a layer lying in
  // the plane of another surface pass the strict depth test.
  static constexpr float kReceiverLift = 0.02f;
  static constexpr float kRingLift = 0.01f;
  // A hole's radius on the quad per unit of "_HoleScale".
  static constexpr float kHoleRadiusPerScale = 0.3f;
};

}  // namespace

void ScenePainter::PaintCamera(const Camera& camera, Color32* pixels, int32_t width, int32_t height, Rect viewport,
                               DepthMap* depth) {
  // Reset before the early returns, so the caller gets an empty map and not a stale one when
  // nothing is drawn. The pixels are not cleared here; the scene goes over whatever they hold.
  if (depth != nullptr) *depth = DepthMap{};
  if (pixels == nullptr || width <= 0 || height <= 0) return;
  DepthTarget target(pixels, width, height, viewport, camera.projectionMatrix() * camera.worldToCameraMatrix());
  if (target.empty()) return;
  // What the camera's lists draw into their textures (a shadow) is shown in the same picture.
  CommandListPainter::PaintLists(camera);
  Painter painter(camera, target);
  painter.Meshes();
  painter.Shapes();
  painter.Receivers();
  painter.Lines();
  painter.Particles();
  // Comes last, since the target has no depth buffer to draw with afterwards.
  if (depth != nullptr) target.HandOver(*depth);
}

Vector3 ScenePainter::ToPicture(const Camera& camera, Rect viewport, Vector3 world) {
  // A target with no pixels, used for its projection alone. Its pixel bounds collapse to zero, but
  // projection reads the unrounded viewport: a point straight ahead in a viewport of 200 by 100 at
  // the origin lands on (100, 50). Behind the eye, z is -1, so callers should check z before using
  // x and y.
  const DepthTarget projection(nullptr, 0, 0, viewport, camera.projectionMatrix() * camera.worldToCameraMatrix());
  const ScreenVertex s = projection.Project(world);
  return Vector3{s.x, s.y, s.z};
}

}  // namespace engine
