#pragma once
// Pictures of canvases: draws what the UI shows into pixels with the
// software rasterizer. Graphics are drawn in the order the event system hits
// them in reverse: cameras by depth, overlay canvases last, canvases by
// sorting order, then hierarchy order. Images draw their sprites (simple,
// sliced, filled), raw images their textures, texts their glyphs through
// FreeType, turned and mirrored as their text is; colours, colour fades and
// canvas-group alpha multiply in; rect
// masks clip to their rectangle and masks to their graphic's shape.
// Materials are not shaded: graphics draw as the default UI material would.

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/ui/Font.h"

namespace engine {
class Camera;
class Texture2D;
struct Color32;
}  // namespace engine

namespace engine::ui {

class Canvas;
class Graphic;

// A graphic as a picture of the screen draws it, in the order it is drawn.
struct DrawnGraphic {
  Graphic* graphic = nullptr;
  // The canvas whose batch it draws in: its root canvas, or the nearest one
  // that sorts on its own.
  const Canvas* canvas = nullptr;
  // In screen pixels (y up): a text's glyphs, any other graphic's mesh,
  // clipped to its rect masks and masks; empty when nothing of it shows.
  Rect bounds;
  // Its colour's alpha times its canvas groups' alpha.
  float alpha = 1.0f;
};

class CanvasPainter {
 public:
  // What the screen shows, scaled to the target's size: the 3D scene and the
  // canvases of the cameras that draw to the screen (each camera clearing as
  // it is set), then the overlay canvases. Starts from `background`. Cameras
  // that draw into textures first redraw them with their 3D scene.
  static void PaintScreen(Texture2D& target, Color background = Color::black());
  // The same into `width` x `height` pixels, bottom row first.
  static void PaintScreen(Color32* pixels, int32_t width, int32_t height, Color background = Color::black());
  // The canvases `camera` sees (camera-space canvases placed by it and
  // world-space canvases it is the camera of), into pixels of `width` by
  // `height`, after the camera's clear. An orthographic camera first draws
  // the 3D texts it sees (text meshes, rich-text labels), farthest first.
  // The 3D scene is left out: it costs a frame too much (see PaintScreen).
  static void PaintCamera(const Camera& camera, Color32* pixels, int32_t width, int32_t height);
  // `text` laid out by `settings` in `area` (pixels of the target, y up),
  // drawn over what the texture holds. Shirt names, numbers and text meshes
  // are drawn this way.
  static void PaintText(Texture2D& target, std::string_view text, const TextGenerationSettings& settings, Rect area);
  // The canvases' graphics that PaintScreen would draw now, in its order
  // (later ones over earlier ones), without drawing them: what a test reads
  // to tell what a picture shows.
  static std::vector<DrawnGraphic> DrawnGraphics();
};

}  // namespace engine::ui
