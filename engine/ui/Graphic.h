#pragma once
// Graphics: what a canvas would draw. Nothing is drawn; each graphic builds
// its vertex list on demand (mesh effects applied) so tests can read it, and
// takes part in raycasts when raycastTarget is set.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"

namespace engine {
class Material;
class Sprite;
class Texture;
}  // namespace engine

namespace engine::ui {

class Canvas;

// A component beside a graphic that swaps the material it is drawn with
// (gradients over images, masks...). Asked whenever the graphic rebuilds its
// material, in component order, each taking the previous one's result.
class IMaterialModifier {
 public:
  virtual ~IMaterialModifier() = default;
  virtual std::shared_ptr<Material> GetModifiedMaterial(std::shared_ptr<Material> baseMaterial) = 0;
};

struct UIVertex {
  UIVertex() = default;
  UIVertex(Vector3 position_, Color color_, Vector2 uv0_ = {}) : position(position_), color(color_), uv0(uv0_) {}

  Vector3 position;
  Color color = Color::white();
  Vector2 uv0;
  // Extra texture channels that mesh effects fill for custom UI shaders
  // (light bands, gradients); the default material ignores them.
  Vector4 uv1;
  Vector4 uv2;
};

// Collects vertices and triangles while a graphic builds its mesh.
class VertexHelper {
 public:
  void Clear() { vertices_.clear(); indices_.clear(); }
  int32_t currentVertCount() const { return static_cast<int32_t>(vertices_.size()); }
  void AddVert(const UIVertex& v) { vertices_.push_back(v); }
  void AddTriangle(int32_t a, int32_t b, int32_t c) { indices_.insert(indices_.end(), {a, b, c}); }
  // Four corners in order (bottom-left, top-left, top-right, bottom-right).
  void AddQuad(const UIVertex (&quad)[4]);
  void AddRect(Rect r, Color color, Rect uv = Rect{0, 0, 1, 1});
  std::vector<UIVertex>& vertices() { return vertices_; }
  const std::vector<UIVertex>& vertices() const { return vertices_; }
  const std::vector<int32_t>& indices() const { return indices_; }
  // Replaces the content with `quadsVertices` (four per quad).
  void SetQuads(std::vector<UIVertex> quadsVertices);

 private:
  std::vector<UIVertex> vertices_;
  std::vector<int32_t> indices_;
};

class Graphic : public Behaviour {
 public:
  Graphic();
  ~Graphic() override;

  Color color() const { return color_; }
  void SetColor(Color c);
  bool raycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool v) { raycastTarget_ = v; }
  // The material drawn with: the one set, else the default one.
  std::shared_ptr<Material> material() const;
  // Null goes back to the default material.
  void SetMaterial(std::shared_ptr<Material> m);
  // What graphics draw with when none is set; one per engine, made on first use.
  static const std::shared_ptr<Material>& defaultGraphicMaterial();
  // What is drawn with: material() through the enabled material modifiers,
  // rebuilt when marked dirty (a new material, a modifier enabled...).
  std::shared_ptr<Material> materialForRendering();
  void SetMaterialDirty() { materialDirty_ = true; }

  // The renderer-side tint that colour fades drive (white by default).
  Color canvasRendererColor() const { return rendererColor_; }
  void SetCanvasRendererColor(Color c) { rendererColor_ = c; }
  // What would be drawn: colour times tint.
  Color effectiveColor() const;
  // Fades the tint to `target` over `duration` seconds (0: at once).
  void CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha, bool useRGB = true);
  void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);
  bool fading() const { return fadeId_ != 0; }

  RectTransform* rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }
  Canvas* canvas() const;
  // Order among the canvas's graphics, set by the last raycast or draw pass.
  int32_t depth() const { return depth_; }
  void SetDepth(int32_t d) { depth_ = d; }

  // The mesh, built now (effects applied in component order).
  std::vector<UIVertex> GenerateMesh();

  virtual void SetNativeSize() {}
  // Whether a screen point inside the rectangle counts as a hit (default yes).
  virtual bool IsRaycastLocationValid(Vector2 /*screenPoint*/) const { return true; }
  void SetLayoutDirty();
  void SetVerticesDirty() { verticesDirty_ = true; }
  bool verticesDirty() const { return verticesDirty_; }

  void Fields(FieldVisitor& v) override;

 protected:
  virtual void OnPopulateMesh(VertexHelper& vh);
  void OnEnable() override;
  void OnDisable() override;
  void Awake() override;

 private:
  friend class EventSystem;
  Color color_ = Color::white();
  Color rendererColor_ = Color::white();
  bool raycastTarget_ = true;
  std::shared_ptr<Material> material_;
  int32_t depth_ = -1;
  int32_t meshBuilds_ = 0;
  uint64_t fadeId_ = 0;
  bool verticesDirty_ = true;
  bool materialDirty_ = true;
  int32_t materialBuilds_ = 0;
  std::shared_ptr<Material> renderMaterial_;
};

class Image : public Graphic, public ILayoutElement {
 public:
  enum class Type { Simple, Sliced, Tiled, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

  // Null when none is set or the sprite was destroyed.
  std::shared_ptr<Sprite> sprite() const;
  void SetSprite(std::shared_ptr<Sprite> s);
  Type type() const { return type_; }
  void SetType(Type t) { type_ = t; SetVerticesDirty(); }
  FillMethod fillMethod() const { return fillMethod_; }
  void SetFillMethod(FillMethod m) { fillMethod_ = m; SetVerticesDirty(); }
  // Horizontal: 0 left, 1 right; vertical: 0 bottom, 1 top.
  int32_t fillOrigin() const { return fillOrigin_; }
  void SetFillOrigin(int32_t o) { fillOrigin_ = o; SetVerticesDirty(); }
  float fillAmount() const { return fillAmount_; }
  void SetFillAmount(float a);  // clamped to [0, 1]
  bool fillClockwise() const { return fillClockwise_; }
  void SetFillClockwise(bool v) { fillClockwise_ = v; }
  bool preserveAspect() const { return preserveAspect_; }
  void SetPreserveAspect(bool v) { preserveAspect_ = v; SetVerticesDirty(); }
  bool fillCenter() const { return fillCenter_; }
  void SetFillCenter(bool v) { fillCenter_ = v; }

  // Sprite pixels per canvas unit: the sprite's pixels per unit over the
  // canvas's reference (100 each when absent).
  float pixelsPerUnit() const;

  // The sprite's rect in canvas units.
  void SetNativeSize() override;
  float preferredWidth() const override;
  float preferredHeight() const override;
  float minWidth() const override { return 0.0f; }
  float minHeight() const override { return 0.0f; }
  void Fields(FieldVisitor& v) override;

  // The rectangle drawn: the whole rect, or the aspect-fitted part of it.
  Rect drawingRect() const;

 protected:
  void OnPopulateMesh(VertexHelper& vh) override;

 private:
  // The sprite's size in canvas units (zero without one).
  Vector2 SpriteSize() const;
  // The swept part of `r` as a fan of triangles.
  void AddRadialFill(VertexHelper& vh, Rect r, Rect outer, Color c) const;

  std::shared_ptr<Sprite> sprite_;
  Type type_ = Type::Simple;
  FillMethod fillMethod_ = FillMethod::Radial360;
  int32_t fillOrigin_ = 0;
  float fillAmount_ = 1.0f;
  bool fillClockwise_ = true;
  bool preserveAspect_ = false;
  bool fillCenter_ = true;
};

class RawImage : public Graphic {
 public:
  // Null when none is set or the texture was destroyed.
  std::shared_ptr<Texture> texture() const;
  void SetTexture(std::shared_ptr<Texture> t) { texture_ = std::move(t); SetVerticesDirty(); }
  Rect uvRect() const { return uvRect_; }
  void SetUvRect(Rect r) { uvRect_ = r; SetVerticesDirty(); }
  void SetNativeSize() override;
  void Fields(FieldVisitor& v) override;

 protected:
  void OnPopulateMesh(VertexHelper& vh) override;

 private:
  std::shared_ptr<Texture> texture_;
  Rect uvRect_{0.0f, 0.0f, 1.0f, 1.0f};
};

// Changes a graphic's vertices after it built them (shadows, outlines, ...).
class BaseMeshEffect : public Behaviour {
 public:
  BaseMeshEffect();
  virtual void ModifyMesh(VertexHelper& vh) = 0;
};

class Shadow : public BaseMeshEffect {
 public:
  Color effectColor{0.0f, 0.0f, 0.0f, 0.5f};
  Vector2 effectDistance{1.0f, -1.0f};
  bool useGraphicAlpha = true;
  void ModifyMesh(VertexHelper& vh) override;
  void Fields(FieldVisitor& v) override;

 protected:
  // Appends copies of vertices [start, end) moved by (x, y) in the effect colour.
  void ApplyShadow(std::vector<UIVertex>& verts, size_t start, size_t end, float x, float y) const;
};

// Four shadow copies, one per diagonal; the original drawn on top.
class Outline : public Shadow {
 public:
  void ModifyMesh(VertexHelper& vh) override;
};

}  // namespace engine::ui
