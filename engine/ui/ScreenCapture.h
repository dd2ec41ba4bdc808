#pragma once
// Pictures of the screen: what the canvases show now, as a texture or a PNG
// file. Layout is brought up to date first.
//
// A picture's compression costs more than its painting, so a run that takes
// many (--snapshots) can start a writer: the screen is still painted at
// once, on the main thread, but its pixels go by move to a worker thread that
// compresses and writes the file. At most a few pictures wait for it, so
// memory stays small: a capture with the queue full waits for room.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace engine {
class Texture2D;
}

namespace engine::ui {

class ScreenCapture {
 public:
  // The screen (Screen::width x height pixels, capped to the largest
  // texture) as a new texture.
  static std::shared_ptr<Texture2D> CaptureScreenshotAsTexture();
  // Writes the screen as a PNG file, through a temporary file beside it; the
  // folder must exist. False, with the reason logged, when it cannot.
  static bool CaptureScreenshot(const std::string& path);
  // Paints the screen now and writes it as CaptureScreenshot does; `written`
  // runs on the main thread once the file is in place. Without a writer
  // that is before this returns; with one, from a later ReportWrites or
  // FinishWrites. A file that cannot be written logs its reason there and
  // `written` does not run.
  static void CaptureScreenshot(const std::string& path, std::function<void()> written);
  // Writes a texture as a PNG file the same way.
  static bool WritePNG(const Texture2D& texture, const std::string& path);

  // Starts the worker; at most `mostWaiting` pictures wait for it.
  static void StartWriter(size_t mostWaiting = 2);
  // Reports the pictures the worker has written since the last report.
  static void ReportWrites();
  // Waits until every picture handed over is written, reports them and stops
  // the worker: later captures write before they return.
  static void FinishWrites();
  // Pictures of the screen taken for a file so far (each counts when painted).
  static uint64_t captures();
};

}  // namespace engine::ui
