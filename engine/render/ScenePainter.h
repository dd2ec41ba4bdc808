#pragma once
// Pictures of the 3D scene: what one camera sees, drawn in software with a
// depth buffer into the camera's pixel rect, before the canvases go over it.
//
// Drawn, each where it lies in depth: the meshes of enabled mesh renderers
// (flat-shaded by the first directional light and the ambient light, in the
// material's colour times the mesh's vertex colours and the average of its
// main texture); the shapes of colliders that nothing draws (no mesh on their
// object, above it nor on a child, not triggers, their renderer not switched off); line
// and trail renderers as thin strips facing the camera; live particles as
// points around their system; a shadow's receiver (a "Shadow/Receiver"
// material) as its texture's dark parts laid over what lies under it, after
// the camera's command lists have drawn into their textures for the picture
// (CommandListPainter). Everything honours the camera's culling mask
// and the near plane; faces draw from both sides. What draws into the same
// picture after the meshes (world texts) can test against the depth they left.
//
// Only pictures use it: nothing calls it on a headless frame.

#include <cstdint>

#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"

namespace engine {

class Camera;
struct Color32;
struct DepthMap;

class ScenePainter {
 public:
  // Draws into `pixels` (`width` x `height`, bottom row first) inside
  // `viewport` (pixels of that target). The caller has cleared as the camera asks.
  // With `depth`, it receives the depth the scene left in the viewport.
  static void PaintCamera(const Camera& camera, Color32* pixels, int32_t width, int32_t height, Rect viewport,
                          DepthMap* depth = nullptr);
  // Where PaintCamera puts a world point: pixels of the target in x and y,
  // and in z the depth a DepthMap holds (outside 0..1: clipped away).
  static Vector3 ToPicture(const Camera& camera, Rect viewport, Vector3 world);
};

}  // namespace engine
