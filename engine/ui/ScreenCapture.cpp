/*
 * Paints the screen into pixels and saves them as PNG files, either within the call or through one
 * background worker. StartWriter turns the worker on; from then on the capture that takes a
 * callback paints on the calling thread and hands only encoding and writing over. Outcomes collect
 * in the Writer until ReportWrites, the next such capture or FinishWrites takes them, so callbacks
 * and error logs run on the caller's thread and not on the worker.
 */
#include "engine/ui/ScreenCapture.h"

#include <algorithm>
#include <condition_variable>
#include <exception>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

#include "engine/Debug.h"
#include "engine/Screen.h"
#include "engine/render/Texture.h"
#include "engine/ui/CanvasPainter.h"
#include "platform/ThreadPool.h"

namespace engine::ui {

namespace {

uint64_t captureCount = 0;

// The file through a temporary beside it, so a reader never sees half a
// picture; the reason when it cannot be written. Any thread.
std::optional<std::string> WriteFile(const std::string& path, const std::vector<uint8_t>& png) {
  const std::filesystem::path target(path);
  std::filesystem::path temp = target;
  // "shot.png" becomes "shot.png.part" in the same directory, so the rename below stays within one
  // file system.
  temp += ".part";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    if (!out) {
      std::error_code ec;
      std::filesystem::remove(temp, ec);
      return "screenshot " + path + ": cannot be written";
    }
  }
  std::error_code ec;
  std::filesystem::rename(temp, target, ec);
  if (ec) {
    // The message is built before the removal, which reuses ec and would overwrite the reason.
    std::string why = "screenshot " + path + ": cannot be written (" + ec.message() + ")";
    std::filesystem::remove(temp, ec);
    return why;
  }
  return std::nullopt;
}

struct Picture {
  std::string path;
  std::vector<Color32> pixels;
  int32_t width = 0, height = 0;
  std::function<void()> written;
};

// The reason a picture's file could not be made. Any thread.
std::optional<std::string> Save(const Picture& picture) {
  std::vector<uint8_t> png;
  if (auto why = Texture2D::EncodePNG(picture.pixels.data(), picture.width, picture.height, png))
    return "screenshot " + picture.path + ": the picture could not be encoded (" + *why + ")";
  return WriteFile(picture.path, png);
}

struct Done {
  std::function<void()> written;
  std::optional<std::string> failure;
};

// One worker of the platform's pool, so pictures are written in the order taken;
// at most `mostWaiting` wait for it, so a fast run cannot pile up screens of pixels.
class Writer {
 public:
  explicit Writer(size_t mostWaiting) : mostWaiting_(std::max<size_t>(1, mostWaiting)) {}
  // Every picture handed over is written first.
  ~Writer() { WaitIdle(); }
  Writer(const Writer&) = delete;
  Writer& operator=(const Writer&) = delete;

  void Hand(Picture picture) {
    {
      std::unique_lock lock(mutex_);
      // With mostWaiting 2, a caller passes while at most two pictures are in flight and makes its
      // own the third: one being written, two waiting. Beyond that the capturing thread blocks
      // here.
      changed_.wait(lock, [&] { return inFlight_ <= mostWaiting_; });
      ++inFlight_;
    }
    auto shared = std::make_shared<Picture>(std::move(picture));
    worker_.Queue([this, shared] {
      std::optional<std::string> failure;
      // An exception becomes a failure text so that the count below still drops; otherwise
      // WaitIdle would wait forever.
      try {
        failure = Save(*shared);
      } catch (const std::exception& e) {
        failure = "screenshot " + shared->path + ": cannot be written (" + e.what() + ")";
      }
      std::lock_guard lock(mutex_);
      // The outcome is stored under the same lock that lowers the count, so once WaitIdle returns,
      // TakeDone finds every outcome.
      done_.push_back({std::move(shared->written), std::move(failure)});
      --inFlight_;
      // Hand and WaitIdle wait on this one variable for different conditions, so all waiters are
      // woken to check their own.
      changed_.notify_all();
    });
  }
  std::vector<Done> TakeDone() {
    std::lock_guard lock(mutex_);
    return std::exchange(done_, {});
  }
  void WaitIdle() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return inFlight_ == 0; });
  }

 private:
  const size_t mostWaiting_;
  std::mutex mutex_;
  std::condition_variable changed_;
  size_t inFlight_ = 0;  // waiting and being written
  std::vector<Done> done_;
  platform::ThreadPool worker_{1};  // last: joined before the members its items use
};

// Null until StartWriter and again after FinishWrites; null means pictures are written within the
// capturing call.
std::unique_ptr<Writer>& writer() {
  static std::unique_ptr<Writer> instance;
  return instance;
}

void Report(std::vector<Done> done) {
  for (Done& d : done) {
    if (d.failure) {
      Debug::LogError(*d.failure);
    } else if (d.written) {
      d.written();
    }
  }
}

}  // namespace

std::shared_ptr<Texture2D> ScreenCapture::CaptureScreenshotAsTexture() {
  const int32_t w = std::clamp(Screen::width(), 1, Texture::kMaxSide);
  const int32_t h = std::clamp(Screen::height(), 1, Texture::kMaxSide);
  auto texture = std::make_shared<Texture2D>(w, h, TextureFormat::RGBA32, false);
  texture->SetName("Screenshot");
  CanvasPainter::PaintScreen(*texture);
  texture->Apply(false, false);
  return texture;
}

bool ScreenCapture::CaptureScreenshot(const std::string& path) {
  auto texture = CaptureScreenshotAsTexture();
  ++captureCount;
  return WritePNG(*texture, path);
}

void ScreenCapture::CaptureScreenshot(const std::string& path, std::function<void()> written) {
  if (!writer()) {
    // The call inside already counts the capture, so captureCount is not raised here.
    if (CaptureScreenshot(path) && written) written();
    return;
  }
  // Callbacks of earlier pictures run here, before the new one is painted.
  ReportWrites();
  Picture picture;
  picture.path = path;
  picture.width = std::clamp(Screen::width(), 1, Texture::kMaxSide);
  picture.height = std::clamp(Screen::height(), 1, Texture::kMaxSide);
  picture.pixels.resize(static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height));
  CanvasPainter::PaintScreen(picture.pixels.data(), picture.width, picture.height);
  ++captureCount;
  picture.written = std::move(written);
  writer()->Hand(std::move(picture));
}

bool ScreenCapture::WritePNG(const Texture2D& texture, const std::string& path) {
  const std::vector<uint8_t> png = texture.EncodeToPNG();
  if (png.empty()) {
    Debug::LogError("screenshot " + path + ": the picture could not be encoded");
    return false;
  }
  if (auto why = WriteFile(path, png)) {
    Debug::LogError(*why);
    return false;
  }
  return true;
}

void ScreenCapture::StartWriter(size_t mostWaiting) {
  // A second start keeps the running writer and its first limit.
  if (!writer()) writer() = std::make_unique<Writer>(mostWaiting);
}

void ScreenCapture::ReportWrites() {
  if (writer()) Report(writer()->TakeDone());
}

void ScreenCapture::FinishWrites() {
  if (!writer()) return;
  writer()->WaitIdle();
  std::vector<Done> done = writer()->TakeDone();
  // The writer is gone before the callbacks run, so a callback that takes another screenshot has
  // it written at once, and one that calls StartWriter gets a new writer.
  writer().reset();
  Report(std::move(done));
}

uint64_t ScreenCapture::captures() { return captureCount; }

}  // namespace engine::ui
