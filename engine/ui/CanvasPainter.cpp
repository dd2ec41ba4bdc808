/*
 * Paints canvases, camera scenes and 3D texts into a pixel buffer, or lists the graphics that
 * would be drawn. Collect takes the root canvases that one view accepts, and Walk turns their
 * trees into batches of commands carrying inherited alpha, clip and mask. Execute sorts the
 * batches and draws them, rebuilding the stencil when the mask changes. Views, batches and masks
 * share one Collector and refer to each other by index, so entries must stay in place until drawn.
 * PaintScreen and PaintCameraTarget add the camera's clear, scene and texts, while DrawnGraphics
 * measures boxes instead of painting.
 */
#include "engine/ui/CanvasPainter.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string_view>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/math/Matrix4x4.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Rasterizer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/ScenePainter.h"
#include "engine/render/Renderer.h"
#include "engine/render/RichTextLabel.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextMesh.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FontFace.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine::ui {

namespace {

// How world points become pixels of the picture.
struct View {
  View(const Camera* c, float x, float y) : camera(c), sx(x), sy(y) {}
  const Camera* camera = nullptr;  // null: world space is screen pixels
  float sx = 1.0f, sy = 1.0f;      // screen (or camera target) pixels to picture pixels
  // The camera's scene under a perspective camera: texts in the world hide
  // behind it. `viewport`: the camera's rect in the picture.
  const DepthMap* depth = nullptr;
  Rect viewport;

  // Scales from screen to picture pixels after the camera has done its part. A picture 960 wide of
  // a screen 1920 wide has sx 0.5, so a point seen at x 400 lands on 200.
  Vector2 ToPixel(const Vector3& world) const {
    if (camera != nullptr) {
      const Vector3 p = camera->WorldToScreenPoint(world);
      return Vector2{p.x * sx, p.y * sy};
    }
    return Vector2{world.x * sx, world.y * sy};
  }
};

// A half-open box of picture pixels: x0 and y0 are inside, x1 and y1 are not. The default means no
// limit; its halved extremes keep x1 - x0 at 2147483647, which still fits an int32. Two boxes that
// do not meet intersect to one with x1 below x0 or y1 below y0, which has to be read as empty.
struct Clip {
  int32_t x0 = INT32_MIN / 2, y0 = INT32_MIN / 2, x1 = INT32_MAX / 2, y1 = INT32_MAX / 2;
  Clip Intersect(const Clip& o) const {
    return Clip{std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
  }
};

// One mask met on the way down a tree. parent is an index into Collector::masks, or -1 for none,
// and depth is the stencil level, one more than the parent's. A parent is added before the masks
// inside it, so following parent leads to ever smaller indices and ends at -1.
struct MaskNode {
  int32_t parent = -1;
  int32_t depth = 1;
  Graphic* graphic = nullptr;
  Matrix4x4 toWorld;
  Clip clip;
  size_t view = 0;
};

// One graphic with the state it inherited. alpha is the canvas groups' share only; the graphic's
// own colour comes in when it is drawn. mask is the innermost mask around the graphic, not one
// made from the graphic itself.
struct Command {
  Graphic* graphic = nullptr;
  Matrix4x4 toWorld;
  float alpha = 1.0f;
  Clip clip;
  int32_t mask = -1;
};

// Commands in tree order that are sorted as one. A nested canvas with overrideSorting opens its
// own batch; other nested canvases add to the batch they are in, which then still names the outer
// canvas.
struct Batch {
  const Canvas* canvas = nullptr;
  size_t view = 0;
  int32_t sortingOrder = 0;
  int32_t sequence = 0;
  std::vector<Command> commands;
};

// Grows while trees are walked. Appending can move the elements, so batches and masks are reached
// by index and not through a kept reference.
struct Collector {
  std::vector<View> views;
  std::vector<Batch> batches;
  std::vector<MaskNode> masks;
};

// Pixel centres inside the world rectangle's bounds on the picture.
Clip ClipOf(const RectTransform& rt, const View& view) {
  float minX = 0, minY = 0, maxX = 0, maxY = 0;
  const auto corners = rt.worldCorners();
  for (size_t i = 0; i < corners.size(); ++i) {
    const Vector2 p = view.ToPixel(corners[i]);
    // The first corner sets both ends; starting from 0 would stretch each box to the picture's
    // corner.
    if (i == 0) {
      minX = maxX = p.x;
      minY = maxY = p.y;
    }
    minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
  }
  // Pixel i is in when its centre, i + 0.5, is in the range. Edges at 10.2 and 20.6 give 10 and
  // 21, which is pixels 10 to 20. Two rectangles that share an edge therefore share no pixels
  // along it.
  return Clip{static_cast<int32_t>(std::ceil(minX - 0.5f)), static_cast<int32_t>(std::ceil(minY - 0.5f)),
              static_cast<int32_t>(std::ceil(maxX - 0.5f)), static_cast<int32_t>(std::ceil(maxY - 0.5f))};
}

// Adds t and what lies below it, parents first, so that children draw over them. alpha, clip, mask
// and batch are passed by value: a change made by one object reaches its subtree and not its
// siblings. isRoot is true only in the call from Collect, which has already opened the batch.
void Walk(Transform* t, Collector& out, size_t batch, float alpha, Clip clip, int32_t mask, bool isRoot) {
  GameObject* go = t->gameObject();
  if (!go->activeInHierarchy() || go->IsDestroyPending()) return;
  auto* rt = dynamic_cast<RectTransform*>(t);
  if (rt == nullptr) {
    // A plain transform adds nothing of its own, but rect transforms below it still draw with the
    // state from above.
    for (Transform* child : t->children()) Walk(child, out, batch, alpha, clip, mask, false);
    return;
  }
  const UIParts& parts = rt->parts();
  // Stays valid through the walk because only Collect adds views. Batches do grow below, so they
  // are looked up again at each use.
  const View& view = out.views[out.batches[batch].view];
  for (Canvas* canvas : parts.canvases) {
    if (!canvas->enabled()) return;  // a disabled canvas shows nothing
    if (!isRoot && canvas->overrideSorting()) {
      Batch b;
      b.canvas = canvas;
      b.view = out.batches[batch].view;
      b.sortingOrder = canvas->sortingOrder();
      // The index doubles as the tie-breaker. At an equal sorting order this batch follows the one
      // around it, even the commands that batch receives later.
      b.sequence = static_cast<int32_t>(out.batches.size());
      out.batches.push_back(std::move(b));
      batch = out.batches.size() - 1;
    }
  }
  for (CanvasGroup* g : parts.canvasGroups) {
    if (!g->isActiveAndEnabled()) continue;
    // Groups multiply: 0.5 inside 0.5 gives 0.25. A group that ignores its parents starts over
    // with its own value.
    alpha = g->ignoreParentGroups() ? g->alpha() : alpha * g->alpha();
  }
  for (RectMask2D* m : parts.rectMasks) {
    // The clip narrows before the object's own command is made, so a rect mask also cuts the
    // graphic on its own object. Nested rect masks leave only what they have in common.
    if (m->isActiveAndEnabled()) clip = clip.Intersect(ClipOf(*rt, view));
  }
  Graphic* graphic = parts.graphic != nullptr && parts.graphic->isActiveAndEnabled() ? parts.graphic : nullptr;
  int32_t childMask = mask;
  bool drawGraphic = graphic != nullptr;
  for (Mask* m : parts.masks) {
    // The graphic is the mask's shape, so a mask without an active one is passed over and the
    // children draw unmasked by it.
    if (!m->isActiveAndEnabled() || graphic == nullptr) continue;
    MaskNode node;
    node.parent = mask;
    node.depth = mask < 0 ? 1 : out.masks[static_cast<size_t>(mask)].depth + 1;
    node.graphic = graphic;
    node.toWorld = rt->localToWorldMatrix();
    node.clip = clip;
    node.view = out.batches[batch].view;
    out.masks.push_back(node);
    // Only the children get the new mask. The graphic itself, if it is shown, is drawn under the
    // outer one. The break means that the first active mask on an object is the one that counts.
    childMask = static_cast<int32_t>(out.masks.size() - 1);
    drawGraphic = m->showMaskGraphic();
    break;
  }
  // At alpha 0 the graphic is left out, but the children are still visited, because a group
  // further down may ignore its parents and be visible.
  if (drawGraphic && alpha > 0.0f) {
    out.batches[batch].commands.push_back(Command{graphic, rt->localToWorldMatrix(), alpha, clip, mask});
  }
  for (Transform* child : t->children()) Walk(child, out, batch, alpha, clip, childMask, false);
}

Color Tinted(Color c, Color tint, float alpha) {
  // The group alpha touches the last channel only: a colour alpha of 0.8 with a tint alpha of 0.5
  // in a group at 0.5 gives 0.2.
  return Color{c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a * alpha};
}

// Glyphs laid out in a space that `toWorld` places: four corners per glyph
// (bottom-left first, then clockwise), `unit` of that space per font pixel.
struct GlyphRun {
  // The pointers are borrowed and the two functions may capture by reference, so what they refer
  // to must outlive the DrawGlyphs call.
  const Font* font = nullptr;
  const std::vector<GlyphQuad>* glyphs = nullptr;
  Matrix4x4 toWorld;
  float unit = 1.0f;
  Vector3 Corner(size_t i) const { return corner(i); }
  std::function<Vector3(size_t)> corner;
  std::function<Color(size_t glyph)> color;
};

// A text's plane (its local z = 0) in the scene's depth, lifted toward the
// camera by a little of its distance, so that a text printed on a face shows
// on it instead of fighting it.
DepthPlane DepthOfPlane(const View& view, const Matrix4x4& toWorld) {
  constexpr float kLift = 0.002f;
  const Camera& camera = *view.camera;
  const Vector3 eye = camera.transform()->position();
  const Vector3 forward = camera.transform()->forward();
  const Vector3 origin = toWorld.MultiplyPoint3x4(Vector3::zero());
  // A text 10 units ahead moves 0.02 toward the eye. The share grows with distance, and an origin
  // behind the eye gets no lift.
  const Vector3 lift = forward * (-kLift * std::max(0.0f, Vector3::Dot(origin - eye, forward)));
  const auto at = [&](Vector3 local) {
    return ScenePainter::ToPicture(camera, view.viewport, toWorld.MultiplyPoint3x4(local) + lift);
  };
  // The plane's origin and one step along each local axis: three points are enough to find how
  // depth changes per picture pixel.
  const Vector3 a = at(Vector3::zero()), b = at(Vector3{1, 0, 0}), c = at(Vector3{0, 1, 0});
  DepthPlane plane{a.z, 0.0, 0.0};
  const double bx = b.x - a.x, by = b.y - a.y, bz = b.z - a.z;
  const double cx = c.x - a.x, cy = c.y - a.y, cz = c.z - a.z;
  // Solves bz = dx * bx + dy * by and cz = dx * cx + dy * cy for the two slopes. If b is 2 pixels
  // to the right with 0.1 more depth and c is 2 pixels up with the same depth, det is 4, dx is
  // 0.05 and dy is 0.
  const double det = bx * cy - by * cx;
  // Seen edge on (or a corner behind the eye): one depth for the whole text.
  if (std::fabs(det) > 1e-6 && b.z >= 0.0f && c.z >= 0.0f) {
    plane.dx = (bz * cy - by * cz) / det;
    plane.dy = (bx * cz - bz * cx) / det;
  }
  // Moves the base from a to pixel (0, 0), so that the depth at (x, y) is z0 + dx * x + dy * y.
  // With no slope this is a.z everywhere.
  plane.z0 = a.z - plane.dx * a.x - plane.dy * a.y;
  return plane;
}

void DrawGlyphs(const GlyphRun& run, size_t quads, const View& view, Rasterizer& r, int32_t outline = 0,
                Color outlineColor = Color::clear()) {
  // Each glyph is rendered at the size it has on the picture, so a scaled text is not a stretched
  // bitmap. A glyph without a bitmap is skipped, while a missing face ends the run.
  const Font* font = run.font;
  if (font == nullptr || run.glyphs == nullptr || run.glyphs->empty()) return;
  // Turns the depth test off on every way out, including the return inside the loop. Otherwise
  // what is drawn next would be tested against this text's plane.
  struct DepthScope {
    Rasterizer& r;
    ~DepthScope() { r.SetDepthTest(nullptr); }
  } scope{r};
  if (view.depth != nullptr && view.camera != nullptr) r.SetDepthTest(view.depth, DepthOfPlane(view, run.toWorld));
  for (size_t q = 0; q < quads; ++q) {
    // A mesh may hold more quads than the text has glyphs, and the glyphs then repeat: with 5
    // glyphs, quad 7 shows glyph 2. Corners and colour still come from quad 7.
    const GlyphQuad& g = (*run.glyphs)[q % run.glyphs->size()];
    bool embolden = false, slant = false;
    FontFace* face = font->FaceFor(g.style, embolden, slant);
    if (face == nullptr) return;
    const Vector3 bottomLeft = run.Corner(q * 4);
    const float penX = bottomLeft.x;
    // The quad's lower edge lies at the font's descent, so adding the descent leads up to the
    // baseline, on which bitmaps are placed.
    const float baseline = bottomLeft.y + font->Descent(g.size) * run.unit;
    const Vector2 pen = view.ToPixel(run.toWorld.MultiplyPoint3x4(Vector3{penX, baseline, bottomLeft.z}));
    // One local unit along the baseline, measured on the picture, gives pixels per unit. If it
    // covers 1.5 pixels, size 20 with unit 1 is rendered at 30.
    const Vector2 step = view.ToPixel(run.toWorld.MultiplyPoint3x4(Vector3{penX + 1.0f, baseline, bottomLeft.z}));
    const float scale = (step - pen).magnitude();
    const auto pixelSize = static_cast<int32_t>(std::lround(static_cast<float>(g.size) * run.unit * scale));
    // Also stops a text of zero scale before the divisions by scale below.
    if (pixelSize <= 0) continue;
    const FontFace::Glyph* bitmap = face->Render(g.c, pixelSize, embolden, slant);
    if (bitmap == nullptr || bitmap->coverage.empty()) continue;
    float offset = 0.0f;
    if (!font->hasFaces()) {
      // Model fonts place glyphs by their own advances: centre the real glyph in its box.
      const float box = (run.Corner(q * 4 + 3).x - penX) * scale;
      offset = (box - face->Advance(g.c, static_cast<float>(pixelSize))) * 0.5f;
    }
    // A turned or mirrored text turns its glyphs with it, not only their places.
    const Vector2 up = view.ToPixel(run.toWorld.MultiplyPoint3x4(Vector3{penX, baseline + 1.0f, bottomLeft.z})) - pen;
    const Vector2 right = (step - pen) / scale;
    const float upLength = up.magnitude();
    // An upright text goes on to the branch below, where glyphs land on whole pixels. One that is
    // turned, mirrored or slanted by more than about a hundredth is drawn along its own axes
    // instead.
    if (upLength > 0.0f && (std::fabs(right.x - 1.0f) > 0.01f || std::fabs(right.y) > 0.01f ||
                            std::fabs(up.x / upLength) > 0.01f || up.y / upLength < 0.99f)) {
      const Vector2 unitUp = up / upLength;
      const Vector2 origin = pen + right * (offset + static_cast<float>(bitmap->left)) +
                             unitUp * static_cast<float>(bitmap->top);
      // Eight shifted copies, to the sides and the corners, go down before the glyph that covers
      // their middle. The test for outline above 0 matters: a step of 0 would leave the loops
      // running forever.
      if (outline > 0 && outlineColor.a > 0.0f) {
        for (int32_t dy = -outline; dy <= outline; dy += outline)
          for (int32_t dx = -outline; dx <= outline; dx += outline)
            if (dx != 0 || dy != 0)
              r.DrawCoverageTurned(origin + Vector2{static_cast<float>(dx), static_cast<float>(dy)}, right, unitUp,
                                   bitmap->coverage.data(), bitmap->width, bitmap->height, outlineColor);
      }
      r.DrawCoverageTurned(origin, right, unitUp, bitmap->coverage.data(), bitmap->width, bitmap->height, run.color(q));
      continue;
    }
    const auto x = static_cast<int32_t>(std::lround(pen.x + offset)) + bitmap->left;
    // Rows count upward and top is the upper edge, so the highest row is one less. A baseline at
    // 100 and a top of 12 give row 111.
    const auto yTop = static_cast<int32_t>(std::lround(pen.y)) + bitmap->top - 1;
    if (outline > 0 && outlineColor.a > 0.0f) {
      for (int32_t dy = -outline; dy <= outline; dy += outline) {
        for (int32_t dx = -outline; dx <= outline; dx += outline) {
          if (dx != 0 || dy != 0) {
            r.DrawCoverage(x + dx, yTop + dy, bitmap->coverage.data(), bitmap->width, bitmap->height, outlineColor);
          }
        }
      }
    }
    r.DrawCoverage(x, yTop, bitmap->coverage.data(), bitmap->width, bitmap->height, run.color(q));
  }
}

void DrawText(Text& text, const std::vector<UIVertex>& mesh, const Matrix4x4& toWorld, const View& view, Color tint,
              float alpha, Rasterizer& r) {
  const TextGenerator& gen = text.cachedTextGenerator();
  GlyphRun run;
  run.font = gen.font().get();
  run.glyphs = &gen.glyphs();
  run.toWorld = toWorld;
  // The generator says which characters to draw and the mesh says where and in what colour, so
  // vertices that were moved or recoloured after layout show that way. A glyph takes the colour of
  // its first vertex.
  run.corner = [&mesh](size_t i) { return mesh[i].position; };
  run.color = [&](size_t q) { return Tinted(mesh[q * 4].color, tint, alpha); };
  DrawGlyphs(run, mesh.size() / 4, view, r);
}

// The 3D texts a camera sees (text meshes, rich-text labels), farthest
// first, so that outline copies behind a text draw under it. Over a scene
// (`view.depth`) they stay in the camera's rect and behind what is nearer.
void DrawWorldTexts(const Camera& camera, const View& view, Rasterizer& r) {
  // Drawing waits until all the texts are sorted. The closures refer to view, r and the text
  // objects, so they have to run before this function returns.
  struct Item {
    float distance;
    std::function<void()> draw;
  };
  std::vector<Item> items;
  const Vector3 eye = camera.transform()->position();
  const Vector3 forward = camera.transform()->forward();
  // Between the clip planes and on a layer the camera draws; the picture's
  // edges clip the rest.
  const auto seen = [&](const Component& c) {
    if (!c.gameObject()->activeInHierarchy() || !camera.CullsIn(c.gameObject()->layer())) return false;
    // Distance runs along the camera's forward axis, as the clip planes do, not straight from the
    // eye. Each object is judged by its origin, so a text goes in or out as a whole.
    const float distance = Vector3::Dot(c.transform()->position() - eye, forward);
    if (distance < camera.nearClipPlane() || distance > camera.farClipPlane()) return false;
    const auto* renderer = c.GetComponent<Renderer>();
    return renderer == nullptr || renderer->enabled();
  };
  for (TextMesh* mesh : FindObjectsOfType<TextMesh>()) {
    if (!seen(*mesh) || mesh->text.empty() || mesh->color.a <= 0.0f) continue;
    const Vector3 at = mesh->transform()->position();
    items.push_back(Item{Vector3::Dot(at - eye, forward), [mesh, &view, &r] {
      // Placed as the mesh's own bounds place it: lines from the top of the
      // block, each aligned in the block's width, the first line unspaced.
      const Bounds block = mesh->localBounds();
      TextGenerationSettings s;
      s.font = mesh->font ? mesh->font : Font::Default();
      s.fontSize = mesh->fontSize > 0 ? mesh->fontSize : TextMesh::kDefaultFontSize;
      s.fontStyle = mesh->fontStyle;
      s.color = mesh->color;
      s.alignment = static_cast<int32_t>(TextAnchor::UpperLeft);
      s.richText = mesh->richText;
      s.wrapHorizontal = false;
      s.truncateVertical = false;
      const float unit = mesh->characterSize / TextMesh::kPixelsPerUnit;
      const float lineStep = s.font->LineHeight(s.fontSize) * unit * mesh->lineSpacing;
      const float share = mesh->alignment == TextAlignment::Left ? 0.0f
                          : mesh->alignment == TextAlignment::Center ? 0.5f : 1.0f;
      size_t start = 0;
      for (int32_t line = 0; start <= mesh->text.size(); ++line) {
        // When no newline is left, find returns a value above any length and the minimum picks the
        // text's end. "ab\ncd" gives 0 to 2 and 3 to 5; start is then 6, past the size of 5, and
        // the loop ends.
        const size_t stop = std::min(mesh->text.find('\n', start), mesh->text.size());
        const std::string_view text = std::string_view(mesh->text).substr(start, stop - start);
        start = stop + 1;
        TextGenerator gen;
        // An empty line draws nothing, but the loop still counts it, so the lines after it keep
        // their height.
        if (text.empty() || !gen.Populate(text, s)) continue;
        const float width = gen.GetPreferredWidth(text, s) * unit;
        const Vector3 origin{block.min().x + (block.size().x - width) * share, block.max().y - lineStep * line, 0.0f};
        GlyphRun run;
        run.font = gen.font().get();
        run.glyphs = &gen.glyphs();
        run.toWorld = mesh->transform()->localToWorldMatrix();
        run.unit = unit;
        // Points into gen, which lives for this pass of the loop only; DrawGlyphs has to be called
        // before the pass ends.
        run.corner = [&gen, unit, origin](size_t i) { return origin + gen.vertexPositions()[i] * unit; };
        run.color = [&gen](size_t q) { return gen.vertexColors()[q * 4]; };
        DrawGlyphs(run, gen.glyphs().size(), view, r);
      }
    }});
  }
  for (RichTextLabel* label : FindObjectsOfType<RichTextLabel>()) {
    if (!seen(*label) || label->text.empty() || label->color.a <= 0.0f) continue;
    const Vector3 at = label->transform()->position();
    items.push_back(Item{Vector3::Dot(at - eye, forward), [label, &view, &r] {
      const std::vector<Vector3>& corners = label->vertices();
      GlyphRun run;
      run.font = (label->font ? label->font : Font::Default()).get();
      run.glyphs = &label->glyphs();
      run.toWorld = label->transform()->localToWorldMatrix();
      run.unit = 1.0f / RichTextLabel::kPixelsPerUnit;
      run.corner = [&corners](size_t i) { return corners[i]; };
      run.color = [label](size_t q) { return label->glyphColors()[q]; };
      // The font size in picture pixels, from which the outline's thickness follows. At 40 pixels
      // an outlineWidth of 0.25 gives 0.25 * 0.2 * 40 = 2; at 4 pixels it would round to 0, and
      // the minimum keeps it at 1.
      const float px = label->fontSizeUsed() * run.unit *
                       (view.ToPixel(run.toWorld.MultiplyPoint3x4(Vector3{1, 0, 0})) -
                        view.ToPixel(run.toWorld.MultiplyPoint3x4(Vector3::zero()))).magnitude();
      const int32_t outline = label->outlineWidth > 0.0f
                                  ? std::max(1, static_cast<int32_t>(std::lround(label->outlineWidth * 0.2f * px)))
                                  : 0;
      DrawGlyphs(run, corners.size() / 4, view, r, outline, label->outlineColor);
    }});
  }
  // Stable, so texts at the same distance keep the order in which they were found.
  std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.distance > b.distance; });
  const Clip32 outer = r.clip();
  // The viewport is filled in only together with the depth. Without depth, the clip already in
  // force is the only limit.
  if (view.depth != nullptr) {
    const Rect& v = view.viewport;
    r.SetClip(std::max(outer.x0, static_cast<int32_t>(std::lround(v.xMin()))),
              std::max(outer.y0, static_cast<int32_t>(std::lround(v.yMin()))),
              std::min(outer.x1, static_cast<int32_t>(std::lround(v.xMax()))),
              std::min(outer.y1, static_cast<int32_t>(std::lround(v.yMax()))));
  }
  for (const Item& item : items) item.draw();
  // Puts back the caller's clip, which was cut to the camera's rect above.
  r.SetClip(outer.x0, outer.y0, outer.x1, outer.y1);
}

// Null means there is nothing to sample: an image without a sprite, or a graphic that is neither
// an Image nor a RawImage.
const Texture* TextureOf(const Graphic& g) {
  if (const auto* image = dynamic_cast<const Image*>(&g)) {
    auto sprite = image->sprite();
    return sprite ? sprite->texture().get() : nullptr;
  }
  if (const auto* raw = dynamic_cast<const RawImage*>(&g)) return raw->texture().get();
  return nullptr;
}

void DrawGraphic(Graphic& graphic, const Matrix4x4& toWorld, float alpha, const View& view, Rasterizer& r) {
  // Serves both for visible graphics and for mask shapes, which Execute draws between
  // BeginStencilWrite and EndStencilWrite. A Text leaves early through DrawText, so the hole
  // further down applies to the other kinds only.
  const std::vector<UIVertex> mesh = graphic.GenerateMesh();
  const Color tint = graphic.canvasRendererColor();
  if (auto* text = dynamic_cast<Text*>(&graphic)) {
    DrawText(*text, mesh, toWorld, view, tint, alpha, r);
    return;
  }
  // Keep the texture alive while it is sampled.
  std::shared_ptr<Texture> keep;
  if (auto* image = dynamic_cast<Image*>(&graphic)) {
    if (auto sprite = image->sprite()) keep = sprite->texture();
  } else if (auto* raw = dynamic_cast<RawImage*>(&graphic)) {
    keep = raw->texture();
  }
  const RasterImage image = RasterImage::Of(keep ? keep.get() : TextureOf(graphic));
  // Without pixels to sample, the quads are drawn from their vertex colours.
  const RasterImage* sampled = image.pixels != nullptr ? &image : nullptr;
  auto drawAll = [&] {
    // Vertices come in fours; a remainder of one to three is left out.
    for (size_t q = 0; q + 3 < mesh.size(); q += 4) {
      RasterVertex quad[4];
      for (size_t i = 0; i < 4; ++i) {
        const UIVertex& v = mesh[q + i];
        const Vector2 p = view.ToPixel(toWorld.MultiplyPoint3x4(v.position));
        quad[i] = RasterVertex{p.x, p.y, v.uv0.x, v.uv0.y, Tinted(v.color, tint, alpha)};
      }
      r.DrawQuad(quad, sampled);
    }
  };
  // A hole material ("UI/SoftTutorialHole") leaves out a circle (radius z) or,
  // with "RECTANGLE", a rectangle (full width z, height w) around (x, y), all
  // fractions of the screen from its lower left corner; a zero size: no hole.
  const std::shared_ptr<Material> material = graphic.material();
  const Vector4 point = material && material->shaderName() == "UI/SoftTutorialHole" ? material->GetVector("_Point")
                                                                                     : Vector4{};
  if (point.z <= 0.0f) {
    drawAll();
    return;
  }
  const Clip32 outer = r.clip();
  const float w = static_cast<float>(r.width()), h = static_cast<float>(r.height());
  const float cx = point.x * w, cy = point.y * h;
  const bool rectangle = material->IsKeywordEnabled("RECTANGLE");
  // Both half sizes of the circle come from the width, which keeps it round on a picture that is
  // not square. On 1000 x 500, a z of 0.1 is a radius of 100 pixels. For a rectangle, z 0.2 and w
  // 0.2 give half sizes of 100 and 50.
  const float halfW = rectangle ? point.z * w * 0.5f : point.z * w;
  const float halfH = rectangle ? point.w * h * 0.5f : point.z * w;
  // Draws the whole graphic again with only this box open. The bands around a hole do not overlap,
  // so a translucent graphic is blended once per pixel. Each band is cut to the clip in force, so
  // a hole does not widen what the command may touch, and a band left empty is skipped.
  auto band = [&](int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
    x0 = std::max(x0, outer.x0), y0 = std::max(y0, outer.y0), x1 = std::min(x1, outer.x1), y1 = std::min(y1, outer.y1);
    if (x0 >= x1 || y0 >= y1) return;
    r.SetClip(x0, y0, x1, y1);
    drawAll();
  };
  const auto top = static_cast<int32_t>(std::lround(cy + halfH)), bottom = static_cast<int32_t>(std::lround(cy - halfH));
  band(outer.x0, outer.y0, outer.x1, bottom);
  band(outer.x0, top, outer.x1, outer.y1);
  if (rectangle) {
    band(outer.x0, bottom, static_cast<int32_t>(std::lround(cx - halfW)), top);
    band(static_cast<int32_t>(std::lround(cx + halfW)), bottom, outer.x1, top);
  } else {
    // A circle is left out row by row, with its half width taken at the row's centre. For radius
    // 100 around (500, 250), row 150 has dy -99.5 and a half width of about 10, so pixels 490 to
    // 509 stay open; row 250 leaves out 400 to 599.
    for (int32_t y = bottom; y < top; ++y) {
      const float dy = static_cast<float>(y) + 0.5f - cy;
      const float half = std::sqrt(std::max(0.0f, halfW * halfW - dy * dy));
      band(outer.x0, y, static_cast<int32_t>(std::lround(cx - half)), y + 1);
      band(static_cast<int32_t>(std::lround(cx + half)), y, outer.x1, y + 1);
    }
  }
  r.SetClip(outer.x0, outer.y0, outer.x1, outer.y1);
}

void SetClip(Rasterizer& r, const Clip& c) { r.SetClip(c.x0, c.y0, c.x1, c.y1); }

// Batches by sorting order, then as they were met.
void SortForDrawing(const Collector& c, std::vector<size_t>& order) {
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    const Batch& x = c.batches[a];
    const Batch& y = c.batches[b];
    // Orders 0, 5 and 0 with sequences 0, 1 and 2 are drawn as 0, 2, 1.
    if (x.sortingOrder != y.sortingOrder) return x.sortingOrder < y.sortingOrder;
    return x.sequence < y.sequence;
  });
}

// Runs the batches in draw order.
void Execute(Collector& c, std::vector<size_t> order, Rasterizer& r) {
  SortForDrawing(c, order);
  // The mask whose stencil is in place, or -1 for none. Neighbouring commands under the same mask
  // reuse it, and a change of mask rebuilds it from nothing.
  int32_t stencilFor = -1;
  for (size_t bi : order) {
    Batch& batch = c.batches[bi];
    const View& view = c.views[batch.view];
    for (const Command& cmd : batch.commands) {
      if (cmd.mask != stencilFor) {
        // The masks around this graphic, outermost first, raise the stencil level by level.
        r.SetStencilTest(-1);
        r.ClearStencil();
        std::vector<const MaskNode*> chain;
        for (int32_t m = cmd.mask; m >= 0; m = c.masks[static_cast<size_t>(m)].parent) {
          chain.push_back(&c.masks[static_cast<size_t>(m)]);
        }
        // The chain was gathered from the innermost mask outward, so it is read backwards. For
        // mask 3 inside mask 1, mask 1 writes level 1 first, then mask 3 writes level 2, and the
        // graphic is tested against 2.
        for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
          const MaskNode& node = **it;
          SetClip(r, node.clip);
          r.BeginStencilWrite(node.depth);
          // Full alpha, so a fading canvas group does not alter the mask's shape. The node brings
          // its own clip and view, which need not be those of the command.
          DrawGraphic(*node.graphic, node.toWorld, 1.0f, c.views[node.view], r);
          r.EndStencilWrite();
        }
        stencilFor = cmd.mask;
        r.SetStencilTest(cmd.mask < 0 ? -1 : c.masks[static_cast<size_t>(cmd.mask)].depth);
      }
      SetClip(r, cmd.clip);
      DrawGraphic(*cmd.graphic, cmd.toWorld, cmd.alpha, view, r);
    }
  }
  // Leaves the rasterizer as the next call expects it: stencilFor starts at -1, which is right
  // only while no stencil test is set, and DrawWorldTexts takes the current clip as its outer
  // limit.
  r.SetStencilTest(-1);
  r.ResetClip();
}

// Batches of the root canvases that `belongs` accepts, seen through `view`.
std::vector<size_t> Collect(Collector& c, const View& view, bool (*belongs)(const Canvas&, const Camera*),
                            const Camera* camera) {
  c.views.push_back(view);
  const size_t viewIndex = c.views.size() - 1;
  std::vector<size_t> batches;
  // Walks a copy, so that the loop holds even if the list of active canvases changes meanwhile.
  for (Canvas* canvas : std::vector<Canvas*>(Canvas::activeCanvases())) {
    if (!canvas->isActiveAndEnabled() || !canvas->isRootCanvas() || !belongs(*canvas, camera)) continue;
    const size_t first = c.batches.size();
    Batch b;
    b.canvas = canvas;
    b.view = viewIndex;
    b.sortingOrder = canvas->sortingOrder();
    b.sequence = static_cast<int32_t>(first);
    c.batches.push_back(std::move(b));
    // A root starts with full alpha, no clip and no mask. Passing true keeps its own
    // overrideSorting from opening a second batch.
    Walk(canvas->transform(), c, first, 1.0f, Clip{}, -1, true);
    // Walk may have added batches for nested canvases, so everything from first onward belongs to
    // this view.
    for (size_t i = first; i < c.batches.size(); ++i) batches.push_back(i);
  }
  return batches;
}

bool IsOverlay(const Canvas& canvas, const Camera*) {
  return canvas.renderMode() != RenderMode::WorldSpace && canvas.drawsAsOverlay();
}

bool SeenBy(const Canvas& canvas, const Camera* camera) {
  // A world-space canvas without a world camera has a null event camera. It therefore matches no
  // camera here and is not an overlay either, so it is not drawn.
  return !canvas.drawsAsOverlay() && canvas.eventCamera() == camera;
}

// A camera's clear of its pixel rect. The screen is opaque; a target texture
// keeps the background's alpha (a shirt's name on a clear texture).
void CameraClear(const Camera& camera, Rasterizer& r, const Rect& pixels, bool opaque) {
  // Solid colour and skybox both fill with the background colour here. With other flags, what was
  // painted before stays under this camera's picture.
  if (camera.clearFlags() != CameraClearFlags::SolidColor && camera.clearFlags() != CameraClearFlags::Skybox) return;
  Color bg = camera.backgroundColor();
  if (opaque) bg.a = 1.0f;
  r.ClearRect(static_cast<int32_t>(std::lround(pixels.xMin())), static_cast<int32_t>(std::lround(pixels.yMin())),
              static_cast<int32_t>(std::lround(pixels.xMax())), static_cast<int32_t>(std::lround(pixels.yMax())), bg);
}

// A perspective camera's scene, then the texts in its world, hidden where the scene is nearer.
void PaintSceneAndTexts(const Camera& camera, Color32* pixels, int32_t width, int32_t height, View view, Rect viewport,
                        Rasterizer& r) {
  // Filled by the scene and read by the texts through a pointer, so it has to live until
  // DrawWorldTexts is done. If it comes back empty, no texts are drawn. view is a copy, so the
  // pointer does not reach the caller.
  DepthMap depth;
  ScenePainter::PaintCamera(camera, pixels, width, height, viewport, &depth);
  if (depth.depth.empty()) return;
  view.depth = &depth;
  view.viewport = viewport;
  DrawWorldTexts(camera, view, r);
}

void PaintCameraTarget(const Camera& camera, Color32* pixels, int32_t width, int32_t height, bool scene) {
  // Sizes and layouts must be current before Collect reads corners and matrices. With scene false,
  // an orthographic camera still shows its world texts, while a perspective one shows only its
  // canvases.
  Canvas::ForceUpdateCanvases();
  Rasterizer r(pixels, width, height);
  CameraClear(camera, r, camera.pixelRect(), false);
  // Perspective cameras show texts only among the scene's meshes, in depth.
  if (camera.orthographic()) {
    if (scene) ScenePainter::PaintCamera(camera, pixels, width, height, camera.pixelRect());
    DrawWorldTexts(camera, View{&camera, 1.0f, 1.0f}, r);
  } else if (scene) {
    PaintSceneAndTexts(camera, pixels, width, height, View{&camera, 1.0f, 1.0f}, camera.pixelRect(), r);
  }
  Collector c;
  Execute(c, Collect(c, View{&camera, 1.0f, 1.0f}, &SeenBy, &camera), r);
}

}  // namespace

void CanvasPainter::PaintScreen(Texture2D& target, Color background) {
  PaintScreen(target.MutablePixels(), target.width(), target.height(), background);
}

void CanvasPainter::PaintScreen(Color32* pixels, int32_t width, int32_t height, Color background) {
  Canvas::ForceUpdateCanvases();
  Rasterizer r(pixels, width, height);
  r.Clear(background);
  // At least 1, so that a screen without size does not divide by zero. Cameras and canvases work
  // in screen pixels, and sx and sy bring them to the picture: 960 x 540 for a 1920 x 1080 screen
  // gives 0.5 for both.
  const float sw = static_cast<float>(std::max(1, Screen::width()));
  const float sh = static_cast<float>(std::max(1, Screen::height()));
  const float sx = static_cast<float>(width) / sw, sy = static_cast<float>(height) / sh;
  Collector c;
  const std::vector<Camera*> cameras = Camera::allCameras();
  // Textures that cameras draw into show their 3D parts in the picture too;
  // one a command list also draws into keeps what its frames made.
  for (Camera* camera : cameras) {
    const auto& texture = camera->targetTexture();
    if (!texture || camera->commandBufferCount() > 0) continue;
    // Target textures are filled before any screen camera paints, so graphics and scenes that show
    // them get this frame's content. A texture without a colour buffer is skipped.
    if (Color32* into = texture->ColorBuffer()) PaintCameraTarget(*camera, into, texture->width(), texture->height(), true);
  }
  for (Camera* camera : cameras) {
    if (camera->targetTexture()) continue;
    const Rect px = camera->pixelRect();
    // The camera's rect in picture pixels; the clear, the scene and the depth of the texts all
    // have to use this one.
    const Rect scaled{px.x * sx, px.y * sy, px.width * sx, px.height * sy};
    CameraClear(*camera, r, scaled, true);
    if (camera->orthographic()) {
      ScenePainter::PaintCamera(*camera, pixels, width, height, scaled);
    } else {
      PaintSceneAndTexts(*camera, pixels, width, height, View{camera, sx, sy}, scaled, r);
    }
    // One collector serves all the cameras, but Collect returns only the batches it has just
    // added, so earlier ones are not drawn again.
    Execute(c, Collect(c, View{camera, sx, sy}, &SeenBy, camera), r);
  }
  // Overlays come last and lie over what the cameras painted, whatever their sorting order; the
  // order counts within one pass only.
  Execute(c, Collect(c, View{nullptr, sx, sy}, &IsOverlay, nullptr), r);
}

namespace {

// The box of a graphic's mesh on the picture, as pixel edges.
Clip MeshBox(Graphic& graphic, const Matrix4x4& toWorld, const View& view) {
  const std::vector<UIVertex> mesh = graphic.GenerateMesh();
  // An empty mesh gives an empty box, so the graphic is listed without any area.
  if (mesh.empty()) return Clip{0, 0, 0, 0};
  float minX = 0, minY = 0, maxX = 0, maxY = 0;
  for (size_t i = 0; i < mesh.size(); ++i) {
    const Vector2 p = view.ToPixel(toWorld.MultiplyPoint3x4(mesh[i].position));
    if (i == 0) {
      minX = maxX = p.x;
      minY = maxY = p.y;
    }
    minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
  }
  return Clip{static_cast<int32_t>(std::lround(minX)), static_cast<int32_t>(std::lround(minY)),
              static_cast<int32_t>(std::lround(maxX)), static_cast<int32_t>(std::lround(maxY))};
}

Rect RectOf(const Clip& c) {
  // Boxes 0 to 10 and 20 to 30 intersect to 20 to 10. Such an inverted box becomes the default
  // rect rather than one of negative size.
  if (c.x1 <= c.x0 || c.y1 <= c.y0) return Rect{};
  return Rect::MinMaxRect(static_cast<float>(c.x0), static_cast<float>(c.y0), static_cast<float>(c.x1),
                          static_cast<float>(c.y1));
}

}  // namespace

std::vector<DrawnGraphic> CanvasPainter::DrawnGraphics() {
  Canvas::ForceUpdateCanvases();
  Collector c;
  // As PaintScreen: the cameras that draw to the screen, then the overlay canvases.
  std::vector<std::vector<size_t>> passes;
  for (Camera* camera : Camera::allCameras()) {
    // A scale of 1 keeps the boxes in screen pixels, whatever size a painted picture has.
    if (!camera->targetTexture()) passes.push_back(Collect(c, View{camera, 1.0f, 1.0f}, &SeenBy, camera));
  }
  passes.push_back(Collect(c, View{nullptr, 1.0f, 1.0f}, &IsOverlay, nullptr));
  std::vector<DrawnGraphic> out;
  // The passes are sorted one by one, so the result runs from the first thing drawn to the last,
  // with the overlays at the end.
  for (std::vector<size_t>& order : passes) {
    SortForDrawing(c, order);
    for (size_t bi : order) {
      const Batch& batch = c.batches[bi];
      const View& view = c.views[batch.view];
      for (const Command& cmd : batch.commands) {
        Clip box = MeshBox(*cmd.graphic, cmd.toWorld, view).Intersect(cmd.clip);
        for (int32_t m = cmd.mask; m >= 0; m = c.masks[static_cast<size_t>(m)].parent) {
          const MaskNode& node = c.masks[static_cast<size_t>(m)];
          // Masks narrow by the box of their mesh, not by its shape, so under a round mask the
          // rect can be larger than what shows. A graphic that is cut away altogether stays in the
          // list with an empty rect.
          box = box.Intersect(node.clip).Intersect(MeshBox(*node.graphic, node.toWorld, c.views[node.view]));
        }
        // Own colour, renderer tint and groups multiply: 0.5, 1 and 0.5 give 0.25. Walk left out
        // graphics whose groups come to 0, but one whose own colour is clear is listed with alpha
        // 0.
        const float alpha = cmd.graphic->color().a * cmd.graphic->canvasRendererColor().a * cmd.alpha;
        out.push_back(DrawnGraphic{cmd.graphic, batch.canvas, RectOf(box), alpha});
      }
    }
  }
  return out;
}

void CanvasPainter::PaintCamera(const Camera& camera, Color32* pixels, int32_t width, int32_t height) {
  PaintCameraTarget(camera, pixels, width, height, false);
}

void CanvasPainter::PaintText(Texture2D& target, std::string_view text, const TextGenerationSettings& settings,
                              Rect area) {
  TextGenerationSettings s = settings;
  // The area sets the layout size and replaces the extents in the caller's settings, which are
  // copied and not changed.
  s.generationExtents = Vector2{area.width, area.height};
  TextGenerator gen;
  if (!gen.Populate(text, s)) return;
  std::vector<UIVertex> mesh;
  mesh.reserve(gen.vertexPositions().size());
  for (size_t i = 0; i < gen.vertexPositions().size(); ++i) {
    mesh.push_back(UIVertex{gen.vertexPositions()[i], gen.vertexColors()[i], Vector2{}});
  }
  // Vertex positions are relative to the pivot, so the origin is the pivot's place in the area: x
  // 100, width 200 and pivot 0.5 give 200.
  const Vector3 origin{area.x + s.pivot.x * area.width, area.y + s.pivot.y * area.height, 0.0f};
  Rasterizer r(target.MutablePixels(), target.width(), target.height());
  const auto& glyphs = gen.glyphs();
  const Font* font = gen.font().get();
  for (size_t q = 0; q + 3 < mesh.size() && font != nullptr; q += 4) {
    const GlyphQuad& g = glyphs[q / 4];
    bool embolden = false, slant = false;
    FontFace* face = font->FaceFor(g.style, embolden, slant);
    if (face == nullptr) break;
    // Picture pixels and layout units are the same here, so the glyph size needs no scaling and
    // the text stays upright.
    const FontFace::Glyph* bitmap = face->Render(g.c, g.size, embolden, slant);
    if (bitmap == nullptr || bitmap->coverage.empty()) continue;
    const float penX = origin.x + mesh[q].position.x;
    const float baseline = origin.y + mesh[q].position.y + font->Descent(g.size);
    float offset = 0.0f;
    if (!font->hasFaces()) {
      // As in DrawGlyphs, a font without faces places glyphs by its own advances, and the glyph
      // that is really drawn is centred in that width.
      offset = ((mesh[q + 3].position.x - mesh[q].position.x) - face->Advance(g.c, static_cast<float>(g.size))) * 0.5f;
    }
    r.DrawCoverage(static_cast<int32_t>(std::lround(penX + offset)) + bitmap->left,
                   static_cast<int32_t>(std::lround(baseline)) + bitmap->top - 1, bitmap->coverage.data(), bitmap->width,
                   bitmap->height, mesh[q].color);
  }
}

namespace {
// Cameras with a target texture draw the canvases they see into it.
[[maybe_unused]] const bool kPainterHook = (Camera::SetTargetPainter(&CanvasPainter::PaintCamera), true);
}  // namespace

}  // namespace engine::ui
