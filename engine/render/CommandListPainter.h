#pragma once
// Pictures of what command lists draw into textures of their own (a
// striker's shadow texture): each drawn renderer's mesh, flat in the draw
// material's colour, through the list's view and projection. A headless
// frame only clears and counts (CommandBuffer::Execute); pictures call this
// first, so what a list feeds (a shadow receiver) shows what it drew.

namespace engine {

class Camera;
class CommandBuffer;

class CommandListPainter {
 public:
  // Draws into the textures the list sets as its targets; draws into the
  // camera's own picture are left to the scene's painter.
  static void Paint(const CommandBuffer& list);
  // Every list attached to the camera, in the order the camera runs them.
  static void PaintLists(const Camera& camera);
};

}  // namespace engine
