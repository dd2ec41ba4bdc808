/*
 * Turns UI elements into vertex lists of coloured, textured quads. Setters such as SetColor and
 * SetSprite mark vertices or layout dirty; GenerateMesh then asks the element's OnPopulateMesh for
 * its quads, passes them through the enabled mesh effects on the same object and clears the flag.
 * Image cuts its quads from the sprite's part of a texture, RawImage uses uvRect, and Shadow and
 * Outline copy whatever was built before them. Fades run beside this path, changing a separate
 * renderer colour through a tween. The shapes built here keep to groups of four vertices, because
 * SetQuads rebuilds the triangles from that.
 */
#include "engine/ui/Graphic.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/Engine.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/TypeRegistry.h"
#include "engine/math/Mathf.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UISystem.h"

namespace engine::ui {

ENGINE_REGISTRATION {
  auto& r = TypeRegistry::Instance();
  using T = Image::Type;
  r.RegisterEnum<T>("Image.Type", {{"Simple", T::Simple}, {"Sliced", T::Sliced}, {"Tiled", T::Tiled}, {"Filled", T::Filled}});
  using F = Image::FillMethod;
  r.RegisterEnum<F>("Image.FillMethod", {{"Horizontal", F::Horizontal},
                                         {"Vertical", F::Vertical},
                                         {"Radial90", F::Radial90},
                                         {"Radial180", F::Radial180},
                                         {"Radial360", F::Radial360}});
}
ENGINE_REGISTER_TYPE(engine::ui::Graphic, engine::Behaviour);
ENGINE_REGISTER_TYPE(engine::ui::Image, engine::ui::Graphic);
ENGINE_REGISTER_TYPE(engine::ui::RawImage, engine::ui::Graphic);
ENGINE_REGISTER_TYPE(engine::ui::BaseMeshEffect, engine::Behaviour);
ENGINE_REGISTER_TYPE(engine::ui::Shadow, engine::ui::BaseMeshEffect);
ENGINE_REGISTER_TYPE(engine::ui::Outline, engine::ui::Shadow);

// ---------------------------------------------------------------- VertexHelper

void VertexHelper::AddQuad(const UIVertex (&quad)[4]) {
  const auto start = currentVertCount();
  for (const auto& v : quad) AddVert(v);
  AddTriangle(start, start + 1, start + 2);
  AddTriangle(start + 2, start + 3, start);
}

void VertexHelper::AddRect(Rect r, Color color, Rect uv) {
  UIVertex q[4];
  q[0] = {Vector3{r.xMin(), r.yMin(), 0.0f}, color, Vector2{uv.xMin(), uv.yMin()}};
  q[1] = {Vector3{r.xMin(), r.yMax(), 0.0f}, color, Vector2{uv.xMin(), uv.yMax()}};
  q[2] = {Vector3{r.xMax(), r.yMax(), 0.0f}, color, Vector2{uv.xMax(), uv.yMax()}};
  q[3] = {Vector3{r.xMax(), r.yMin(), 0.0f}, color, Vector2{uv.xMax(), uv.yMin()}};
  AddQuad(q);
}

void VertexHelper::SetQuads(std::vector<UIVertex> quadsVertices) {
  Clear();
  vertices_ = std::move(quadsVertices);
  // One to three vertices left over at the end stay in the list but get no triangle.
  for (int32_t i = 0; i + 3 < currentVertCount(); i += 4) {
    AddTriangle(i, i + 1, i + 2);
    AddTriangle(i + 2, i + 3, i);
  }
}

// ---------------------------------------------------------------- Graphic

namespace {
std::shared_ptr<Material>& DefaultMaterial() {
  static std::shared_ptr<Material> material;
  return material;
}
// A test that tints the default material must not leak into the next.
[[maybe_unused]] const bool kResetHook = (OnEngineReset([] { DefaultMaterial().reset(); }), true);

// A destroyed asset counts as absent.
template <class T>
std::shared_ptr<T> Live(const std::shared_ptr<T>& asset) {
  return asset && !asset->IsDestroyed() ? asset : nullptr;
}
}  // namespace

// One material shared by each graphic without its own, so a change to it shows in all of them. It
// is made again after a reset or once destroyed.
const std::shared_ptr<Material>& Graphic::defaultGraphicMaterial() {
  auto& m = DefaultMaterial();
  if (!m || m->IsDestroyed()) {
    m = Material::Create("UI/Default");
    m->SetName("Default UI Material");
  }
  return m;
}

std::shared_ptr<Material> Graphic::material() const {
  if (auto m = Live(material_)) return m;
  return defaultGraphicMaterial();
}

void Graphic::SetMaterial(std::shared_ptr<Material> m) {
  material_ = std::move(m);
  SetVerticesDirty();
}

Graphic::Graphic() { SetReceivesFrameHooks(false); }
Graphic::~Graphic() { RectTransform::InvalidateParts(); }

void Graphic::SetColor(Color c) {
  color_ = c;
  SetVerticesDirty();
}

// The vertices carry color_ alone; the fade colour is multiplied in here, so a fade step marks no
// vertices dirty. An alpha of 0.5 faded to 0.5 gives 0.25.
Color Graphic::effectiveColor() const {
  return Color{color_.r * rendererColor_.r, color_.g * rendererColor_.g, color_.b * rendererColor_.b,
               color_.a * rendererColor_.a};
}

void Graphic::CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha, bool useRGB) {
  if (!useRGB && !useAlpha) return;
  const Color start = rendererColor_;
  if (!useRGB) {
    target.r = start.r;
    target.g = start.g;
    target.b = start.b;
  }
  if (!useAlpha) target.a = start.a;
  // Ids are counted across all graphics and start at 1, which leaves 0 to mean that no fade is
  // running.
  static uint64_t lastId = 0;
  const uint64_t id = ++lastId;
  // Stops a running fade even when the new one is immediate: its tween finds another id and ends.
  fadeId_ = 0;
  if (!(duration > 0.0f)) {
    rendererColor_ = target;
    return;
  }
  fadeId_ = id;
  // The tween outlives this call, so it looks the graphic up through the Ref on each step; elapsed
  // is shared so that copies of the lambda count the same time.
  Ref<Graphic> self(this);
  auto elapsed = std::make_shared<float>(0.0f);
  AddUITween([self, id, start, target, duration, ignoreTimeScale, elapsed] {
    Graphic* g = self.get();
    if (g == nullptr || g->fadeId_ != id) return false;  // destroyed, or a newer fade took over
    *elapsed += ignoreTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime();
    // Capped so that the last step lands on the target: with a duration of 0.5 and steps of 0.2, t
    // runs 0.4, 0.8, 1.
    const float t = std::min(1.0f, *elapsed / duration);
    g->rendererColor_ = Color::Lerp(start, target, t);
    if (t >= 1.0f) {
      g->fadeId_ = 0;
      return false;
    }
    return true;
  });
}

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
  CrossFadeColor(Color{1.0f, 1.0f, 1.0f, alpha}, duration, ignoreTimeScale, true, false);
}

Canvas* Graphic::canvas() const { return Canvas::NearestFor(gameObject()); }

void Graphic::SetLayoutDirty() {
  if (auto* rt = rectTransform()) LayoutRebuilder::MarkLayoutForRebuild(rt);
}

std::vector<UIVertex> Graphic::GenerateMesh() {
  VertexHelper vh;
  OnPopulateMesh(vh);
  // Effects run in component order, each on the result of the one before: an Outline after a
  // Shadow also outlines the shadow.
  for (const auto& c : gameObject()->components()) {
    auto* effect = dynamic_cast<BaseMeshEffect*>(c.get());
    if (effect && effect->isActiveAndEnabled()) effect->ModifyMesh(vh);
  }
  ++meshBuilds_;
  verticesDirty_ = false;
  return vh.vertices();
}

void Graphic::OnPopulateMesh(VertexHelper& vh) {
  if (auto* rt = rectTransform()) vh.AddRect(rt->rect(), color_);
}

void Graphic::Awake() {
  EnsureUISystems();
  if (rectTransform() == nullptr) gameObject()->AddComponent<RectTransform>();
}

void Graphic::OnEnable() {
  SetLayoutDirty();
  SetVerticesDirty();
}

void Graphic::OnDisable() { SetLayoutDirty(); }

void Graphic::Fields(FieldVisitor& v) {
  Behaviour::Fields(v);
  v.Field("color", color_);
  v.Field("raycastTarget", raycastTarget_);
  v.Field("material", material_);
}

// ---------------------------------------------------------------- Image

namespace {
// Where `r` (pixels) lies in the texture, as texture coordinates.
Rect TextureUV(const Texture* texture, Rect r) {
  // Without a usable size the whole texture is taken, which also avoids dividing by zero.
  // Otherwise a 64 by 32 area at (64, 0) of a 256 by 256 texture becomes x 0.25, width 0.25,
  // height 0.125.
  if (texture == nullptr || texture->width() <= 0 || texture->height() <= 0) return Rect{0, 0, 1, 1};
  const float w = static_cast<float>(texture->width());
  const float h = static_cast<float>(texture->height());
  return Rect{r.x / w, r.y / h, r.width / w, r.height / h};
}
}  // namespace

std::shared_ptr<Sprite> Image::sprite() const { return Live(sprite_); }

void Image::SetSprite(std::shared_ptr<Sprite> s) {
  sprite_ = std::move(s);
  SetVerticesDirty();
  SetLayoutDirty();
}

// Sprite pixels per canvas unit; both sides fall back to 100. A sprite at 200 on a canvas at 100
// gives 2, so 64 pixels become 32 units in SpriteSize.
float Image::pixelsPerUnit() const {
  const auto s = sprite();
  const float spritePpu = s ? s->pixelsPerUnit() : 100.0f;
  const Canvas* c = canvas();
  const float reference = c && c->referencePixelsPerUnit() > 0.0f ? c->referencePixelsPerUnit() : 100.0f;
  return spritePpu / reference;
}

Vector2 Image::SpriteSize() const {
  const auto s = sprite();
  if (!s) return Vector2::zero();
  const float ppu = pixelsPerUnit();
  return Vector2{s->rect().width / ppu, s->rect().height / ppu};
}

float Image::preferredWidth() const { return SpriteSize().x; }
float Image::preferredHeight() const { return SpriteSize().y; }

void Image::SetFillAmount(float a) {
  fillAmount_ = std::clamp(a, 0.0f, 1.0f);
  SetVerticesDirty();
}

void Image::SetNativeSize() {
  RectTransform* rt = rectTransform();
  if (rt == nullptr || !sprite()) return;
  const Vector2 size = SpriteSize();
  rt->SetSizeWithCurrentAnchors(Axis::Horizontal, size.x);
  rt->SetSizeWithCurrentAnchors(Axis::Vertical, size.y);
}

Rect Image::drawingRect() const {
  RectTransform* rt = rectTransform();
  Rect r = rt ? rt->rect() : Rect{};
  const Vector2 size = SpriteSize();
  if (!preserveAspect_ || size.x <= 0.0f || size.y <= 0.0f || r.width <= 0.0f || r.height <= 0.0f) return r;
  const float spriteRatio = size.x / size.y;
  const float rectRatio = r.width / r.height;
  const Vector2 pivot = rt->pivot();
  // Shrinks the side that is too long and shares the spare room by pivot. A 2:1 sprite in a 100 by
  // 100 rectangle with pivot y 0.5 gets height 50 and moves up by 25.
  if (spriteRatio > rectRatio) {
    const float h = r.width / spriteRatio;
    r.y += (r.height - h) * pivot.y;
    r.height = h;
  } else {
    const float w = r.height * spriteRatio;
    r.x += (r.width - w) * pivot.x;
    r.width = w;
  }
  return r;
}

void Image::OnPopulateMesh(VertexHelper& vh) {
  const Rect r = drawingRect();
  const Color c = color();
  const auto s = sprite();
  // The sprite's part of its texture (an atlas holds many).
  const Rect outer = s ? TextureUV(s->texture().get(), s->rect()) : Rect{0, 0, 1, 1};
  switch (type_) {
    case Type::Simple:
    case Type::Tiled:
      vh.AddRect(r, c, outer);
      return;
    case Type::Sliced: {
      // Borders are x left, y bottom, z right, w top, in sprite pixels. inner is cut in these
      // pixels, while b is converted to canvas units for the positions.
      const Vector4 pixels = s ? s->border() : Vector4{};
      if (pixels.x == 0 && pixels.y == 0 && pixels.z == 0 && pixels.w == 0) {
        vh.AddRect(r, c, outer);
        return;
      }
      const Rect inner =
          TextureUV(s->texture().get(), Rect::MinMaxRect(s->rect().xMin() + pixels.x, s->rect().yMin() + pixels.y,
                                                         s->rect().xMax() - pixels.z, s->rect().yMax() - pixels.w));
      const float ppu = pixelsPerUnit();
      Vector4 b{pixels.x / ppu, pixels.y / ppu, pixels.z / ppu, pixels.w / ppu};
      // Borders larger than the rectangle shrink in proportion.
      if (b.x + b.z > r.width && b.x + b.z > 0.0f) {
        // Borders of 30 and 30 in a width of 40 give k = 2/3, so 20 each; the middle column then
        // has no width left.
        const float k = r.width / (b.x + b.z);
        b.x *= k;
        b.z *= k;
      }
      if (b.y + b.w > r.height && b.y + b.w > 0.0f) {
        const float k = r.height / (b.y + b.w);
        b.y *= k;
        b.w *= k;
      }
      const float xs[4] = {r.xMin(), r.xMin() + b.x, r.xMax() - b.z, r.xMax()};
      const float ys[4] = {r.yMin(), r.yMin() + b.y, r.yMax() - b.w, r.yMax()};
      const float us[4] = {outer.xMin(), inner.xMin(), inner.xMax(), outer.xMax()};
      const float vs[4] = {outer.yMin(), inner.yMin(), inner.yMax(), outer.yMax()};
      for (int x = 0; x < 3; ++x) {
        for (int y = 0; y < 3; ++y) {
          if (x == 1 && y == 1 && !fillCenter_) continue;
          if (xs[x + 1] <= xs[x] || ys[y + 1] <= ys[y]) continue;
          vh.AddRect(Rect::MinMaxRect(xs[x], ys[y], xs[x + 1], ys[y + 1]), c,
                     Rect::MinMaxRect(us[x], vs[y], us[x + 1], vs[y + 1]));
        }
      }
      return;
    }
    case Type::Filled: {
      if (fillAmount_ <= 0.0f) return;
      if (fillMethod_ != FillMethod::Horizontal && fillMethod_ != FillMethod::Vertical) {
        AddRadialFill(vh, r, outer, c);
        return;
      }
      Rect f = r;
      if (fillMethod_ == FillMethod::Horizontal) {
        f.width = r.width * fillAmount_;
        if (fillOrigin_ == 1) f.x = r.xMax() - f.width;
      } else {
        f.height = r.height * fillAmount_;
        if (fillOrigin_ == 1) f.y = r.yMax() - f.height;
      }
      // The texture is cropped by the same fractions as the rectangle, so the image is uncovered,
      // not squeezed: a width of 100 filled 0.25 from the right gives u0 0.75 and du 0.25. The
      // lower bound keeps an empty rectangle from dividing by zero.
      const float u0 = (f.x - r.x) / std::max(r.width, 1e-6f), v0 = (f.y - r.y) / std::max(r.height, 1e-6f);
      const float du = f.width / std::max(r.width, 1e-6f), dv = f.height / std::max(r.height, 1e-6f);
      vh.AddRect(f, c,
                 Rect{outer.x + u0 * outer.width, outer.y + v0 * outer.height, du * outer.width, dv * outer.height});
      return;
    }
  }
}

namespace {

// Where a ray from `c` at `degrees` leaves the unit square.
Vector2 SquareExit(Vector2 c, float degrees) {
  // t is the distance to the nearest side the ray heads for. From the middle at 45 degrees both
  // sides lie at 0.5 / 0.707, so the exit is the corner (1, 1). Components under 1e-6 count as
  // zero, because the cosine of 90 degrees comes out slightly negative in floats; for a centre at
  // x 0 that would give t 0 and pin the exit to the centre.
  const float a = degrees * Mathf::Deg2Rad;
  const float dx = std::cos(a), dy = std::sin(a);
  float t = std::numeric_limits<float>::infinity();
  if (dx > 1e-6f) t = std::min(t, (1.0f - c.x) / dx);
  if (dx < -1e-6f) t = std::min(t, -c.x / dx);
  if (dy > 1e-6f) t = std::min(t, (1.0f - c.y) / dy);
  if (dy < -1e-6f) t = std::min(t, -c.y / dy);
  if (!std::isfinite(t)) t = 0.0f;
  return Vector2{std::clamp(c.x + dx * t, 0.0f, 1.0f), std::clamp(c.y + dy * t, 0.0f, 1.0f)};
}

}  // namespace

// Builds the filled part as a fan of triangles round centre. Angles are in degrees,
// counter-clockwise from the right; the fan spans lo to hi, and SquareExit puts each angle on the
// rim.
void Image::AddRadialFill(VertexHelper& vh, Rect r, Rect outer, Color c) const {
  // In the unit square of the rectangle, as editors measure fill angles.
  Vector2 centre{0.5f, 0.5f};
  float start = 0.0f, sweep = 360.0f;
  // The extra steps bring a negative origin into 0..3, since % keeps the sign: -1 becomes 3.
  const int32_t origin = ((fillOrigin_ % 4) + 4) % 4;
  if (fillMethod_ == FillMethod::Radial360) {
    start = -90.0f + 90.0f * static_cast<float>(origin);  // bottom, right, top, left
  } else if (fillMethod_ == FillMethod::Radial180) {
    sweep = 180.0f;
    const Vector2 centres[4] = {{0.5f, 0.0f}, {0.0f, 0.5f}, {0.5f, 1.0f}, {1.0f, 0.5f}};  // bottom, left, top, right
    centre = centres[origin];
    start = 180.0f - 90.0f * static_cast<float>(origin);
  } else {
    sweep = 90.0f;
    const Vector2 corners[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};  // bottom-left, top-left, top-right, bottom-right
    centre = corners[origin];
    start = 90.0f - 90.0f * static_cast<float>(origin);
  }
  const float amount = fillAmount_ * sweep;
  float from = start, to = start - amount;  // clockwise: the angle falls
  if (!fillClockwise_) {
    // Counter-clockwise, a partial sweep starts from its other end. Radial90 at origin 0, half
    // filled, covers 90 down to 45 clockwise but 0 up to 45 here; a full circle starts at the same
    // angle either way.
    from = fillMethod_ == FillMethod::Radial360 ? start : start - sweep;
    to = from + amount;
  }
  const float lo = std::min(from, to), hi = std::max(from, to);
  // The fan's rim: both ends and every square corner in between.
  std::vector<float> angles{lo};
  for (const Vector2 k : {Vector2{1, 1}, Vector2{0, 1}, Vector2{0, 0}, Vector2{1, 0}}) {
    if (k.x == centre.x && k.y == centre.y) continue;
    const float a = std::atan2(k.y - centre.y, k.x - centre.x) * Mathf::Rad2Deg;
    // atan2 answers within -180..180, while the range can reach from -450 to 540, so each corner
    // is tried with whole turns added. Over -450..-90, the corner at 45 degrees enters as -315.
    for (float turn = -720.0f; turn <= 720.0f; turn += 360.0f) {
      if (a + turn > lo + 1e-4f && a + turn < hi - 1e-4f) angles.push_back(a + turn);
    }
  }
  std::sort(angles.begin(), angles.end());
  angles.erase(std::unique(angles.begin(), angles.end(), [](float a, float b) { return std::fabs(a - b) < 1e-4f; }),
               angles.end());
  // Added after the duplicates are removed, so the exact end of the fill is kept; corners within
  // 1e-4 of it were left out above.
  angles.push_back(hi);
  auto vertex = [&](Vector2 unit) {
    return UIVertex{Vector3{r.x + unit.x * r.width, r.y + unit.y * r.height, 0.0f}, c,
                    Vector2{outer.x + unit.x * outer.width, outer.y + unit.y * outer.height}};
  };
  std::vector<UIVertex> quads;
  for (size_t i = 0; i + 1 < angles.size(); ++i) {
    if (angles[i + 1] - angles[i] < 1e-4f) continue;
    const UIVertex a = vertex(centre), b = vertex(SquareExit(centre, angles[i])), d = vertex(SquareExit(centre, angles[i + 1]));
    // A triangle as a quad whose last corner repeats the first.
    quads.insert(quads.end(), {a, b, d, a});
  }
  std::vector<UIVertex> all = vh.vertices();
  all.insert(all.end(), quads.begin(), quads.end());
  vh.SetQuads(std::move(all));
}

void Image::Fields(FieldVisitor& v) {
  Graphic::Fields(v);
  v.Field("sprite", sprite_);
  v.Field("type", type_);
  v.Field("fillMethod", fillMethod_);
  v.Field("fillOrigin", fillOrigin_);
  v.Field("fillAmount", fillAmount_);
  v.Field("fillClockwise", fillClockwise_);
  v.Field("preserveAspect", preserveAspect_);
  v.Field("fillCenter", fillCenter_);
  // Field data bypasses SetFillAmount, so its clamp is repeated here.
  if (v.IsReading()) fillAmount_ = std::clamp(fillAmount_, 0.0f, 1.0f);
}

// ---------------------------------------------------------------- RawImage

std::shared_ptr<Texture> RawImage::texture() const { return Live(texture_); }

void RawImage::SetNativeSize() {
  RectTransform* rt = rectTransform();
  const auto t = texture();
  if (rt == nullptr || !t) return;
  // Only the part uvRect shows counts: a 256 wide texture with a uv width of 0.5 gives 128.
  rt->SetSizeWithCurrentAnchors(Axis::Horizontal, static_cast<float>(t->width()) * uvRect_.width);
  rt->SetSizeWithCurrentAnchors(Axis::Vertical, static_cast<float>(t->height()) * uvRect_.height);
}

void RawImage::OnPopulateMesh(VertexHelper& vh) {
  if (auto* rt = rectTransform()) vh.AddRect(rt->rect(), color(), uvRect_);
}

void RawImage::Fields(FieldVisitor& v) {
  Graphic::Fields(v);
  v.Field("texture", texture_);
  v.Field("uvRect", uvRect_);
}

// ---------------------------------------------------------------- effects

BaseMeshEffect::BaseMeshEffect() { SetReceivesFrameHooks(false); }

// Appends a shifted, recoloured copy of start..end. The range is fixed beforehand, so the copies
// are not copied again; v is a copy, not a reference, because push_back may move the storage.
void Shadow::ApplyShadow(std::vector<UIVertex>& verts, size_t start, size_t end, float x, float y) const {
  for (size_t i = start; i < end; ++i) {
    UIVertex v = verts[i];
    v.position.x += x;
    v.position.y += y;
    Color c = effectColor;
    if (useGraphicAlpha) c.a *= v.color.a;
    v.color = c;
    verts.push_back(v);
  }
}

void Shadow::ModifyMesh(VertexHelper& vh) {
  std::vector<UIVertex> work = vh.vertices();
  const size_t n = work.size();
  ApplyShadow(work, 0, n, effectDistance.x, effectDistance.y);
  // Copies first, so the original quads draw on top of them.
  std::rotate(work.begin(), work.begin() + static_cast<std::ptrdiff_t>(n), work.end());
  // The rotation shifts by whole quads when n is a multiple of four, so the regrouping in SetQuads
  // still finds the same corners.
  vh.SetQuads(std::move(work));
}

void Shadow::Fields(FieldVisitor& v) {
  BaseMeshEffect::Fields(v);
  v.Field("effectColor", effectColor);
  v.Field("effectDistance", effectDistance);
  v.Field("useGraphicAlpha", useGraphicAlpha);
}

// Draws four copies, one to each diagonal. Each pass reads only the first n vertices, the
// originals, so 4 vertices become 20; the rotation then puts the 16 copies in front.
void Outline::ModifyMesh(VertexHelper& vh) {
  std::vector<UIVertex> work = vh.vertices();
  const size_t n = work.size();
  const float dx = effectDistance.x, dy = effectDistance.y;
  ApplyShadow(work, 0, n, dx, dy);
  ApplyShadow(work, 0, n, dx, -dy);
  ApplyShadow(work, 0, n, -dx, dy);
  ApplyShadow(work, 0, n, -dx, -dy);
  std::rotate(work.begin(), work.begin() + static_cast<std::ptrdiff_t>(n), work.end());
  vh.SetQuads(std::move(work));
}

}  // namespace engine::ui
