#pragma once
// Saves numbered PNG frames with a transparent background: each frame is
// drawn once over black and once over white, and the difference gives alpha.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/math/Color.h"

namespace engine {
class Camera;
class Texture2D;
}  // namespace engine

class ScreenshotsMaker : public engine::MonoBehaviour {
 public:
  // ---- scene data ----
  std::string folderBaseName = "Screenshots";
  std::string fileName;
  int32_t frameRate = 24;
  int32_t framesToCapture = 24;

  // ---- run-time ----
  engine::Ref<engine::Camera> mainCam, whiteCam, blackCam;
  int32_t videoFrame = 0;
  bool done = false;
  int32_t screenWidth = 0, screenHeight = 0;

  // Draws the screen over a background colour (the default captures the
  // canvases and lays them over the colour); a test swaps it for a fixture.
  static inline std::function<std::shared_ptr<engine::Texture2D>(engine::Camera&, engine::Color)> renderCamera;

  void Fields(engine::FieldVisitor& v) override;
  void Awake() override;
  void LateUpdate() override;

  // alpha = black red - white red + 1; colour = black / alpha, or clear black.
  static std::shared_ptr<engine::Texture2D> ComposeTransparent(const engine::Texture2D& black,
                                                               const engine::Texture2D& white);
  // "<folder>/<file>.<frame:04>.png"
  std::string FramePath(int32_t frame) const;
  engine::Routine CaptureFrame();

 private:
  bool namesValid_ = true;
  bool completeLogged_ = false;
  bool capturing_ = false;
};
