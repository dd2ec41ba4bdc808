/*
 * Holds a render target as a pixel array in memory, allocated on first use. Size, depth, format,
 * mip maps and antialiasing can change only until the buffers are created; Release() drops them
 * and opens the settings again. ColorBuffer(), Fill() and MarkDrawn() create missing buffers
 * themselves and do nothing useful if the format is unsupported. The active target and the set of
 * unsupported formats are shared by all textures and return to their defaults on an engine reset.
 */
#include "engine/render/RenderTexture.h"

#include <algorithm>
#include <set>

#include "engine/Debug.h"
#include "engine/Engine.h"

namespace engine {

namespace {

struct Globals {
  std::shared_ptr<RenderTexture> active;
  std::set<RenderTextureFormat> unsupported{RenderTextureFormat::Shadowmap};
};

Globals& G() {
  static Globals globals;
  static const bool hooked = [] {
    OnEngineReset([] { RenderTexture::ResetGlobals(); });
    return true;
  }();
  (void)hooked;
  return globals;
}

// Rounds up to the next supported depth and caps at 32: 1 gives 16, 17 gives 24, 40 gives 32, and
// zero or less means no depth.
int32_t DepthBits(int32_t depth) {
  if (depth <= 0) return 0;
  if (depth <= 16) return 16;
  if (depth <= 24) return 24;
  return 32;
}

}  // namespace

RenderTexture::RenderTexture(int32_t width, int32_t height, int32_t depth, RenderTextureFormat format)
    : depth_(DepthBits(depth)), format_(format) {
  // An out-of-range size is clamped and logged here, whereas SetWidth and SetHeight ignore one and
  // keep the old value.
  width_ = std::clamp(width, 1, kMaxSide);
  height_ = std::clamp(height, 1, kMaxSide);
  if (width < 1 || height < 1) Debug::LogWarning("RenderTexture: size raised to at least 1x1");
  if (width > kMaxSide || height > kMaxSide) {
    Debug::LogError("RenderTexture: size clamped to " + std::to_string(kMaxSide) + " a side");
  }
}

std::shared_ptr<RenderTexture> RenderTexture::Create(int32_t width, int32_t height, int32_t depth,
                                                     RenderTextureFormat format) {
  return std::make_shared<RenderTexture>(width, height, depth, format);
}

// Returns true, after logging, when the change must be refused. Fixing the size while buffers
// exist keeps pixels_ at exactly width_ * height_ entries.
bool RenderTexture::Locked(const char* what) const {
  if (!created_) return false;
  Debug::LogError(std::string("RenderTexture '") + name() + "': cannot change " + what + " of a created texture");
  return true;
}

void RenderTexture::SetWidth(int32_t width) {
  if (!Locked("the size") && width >= 1 && width <= kMaxSide) width_ = width;
}
void RenderTexture::SetHeight(int32_t height) {
  if (!Locked("the size") && height >= 1 && height <= kMaxSide) height_ = height;
}
void RenderTexture::SetDepth(int32_t depth) {
  if (!Locked("the depth")) depth_ = DepthBits(depth);
}
void RenderTexture::SetFormat(RenderTextureFormat format) {
  if (!Locked("the format")) format_ = format;
}
void RenderTexture::SetUseMipMap(bool value) {
  if (!Locked("mip maps")) useMipMap_ = value;
}
void RenderTexture::SetAntiAliasing(int32_t samples) {
  if (Locked("antialiasing")) return;
  if (samples != 1 && samples != 2 && samples != 4 && samples != 8) {
    Debug::LogError("RenderTexture: antialiasing must be 1, 2, 4 or 8, not " + std::to_string(samples));
    return;
  }
  antiAliasing_ = samples;
}

bool RenderTexture::CreateBuffers() {
  if (created_) return true;
  if (!SupportsFormat(format_)) {
    Debug::LogError("RenderTexture '" + name() + "': format not supported on this device");
    return false;
  }
  created_ = true;
  // Both sides are widened before multiplying, so the product is not computed in 32 bits.
  pixels_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_), Color32(0, 0, 0, 0));
  filledWith_ = Color32(0, 0, 0, 0);
  return true;
}

// Null when the buffers can't be created. The pointer is valid until Release(), and a writer
// should ask again after a Fill(), because only this call marks the contents as unknown.
Color32* RenderTexture::ColorBuffer() {
  if (!created_ && !CreateBuffers()) return nullptr;
  // Whoever holds the buffer may write it.
  filledWith_.reset();
  return pixels_.data();
}

void RenderTexture::Fill(Color32 color) {
  if (!created_ && !CreateBuffers()) return;
  // An empty filledWith_ equals no colour, so unknown contents are always written. Two fills with
  // the same colour in a row write once; a ColorBuffer() call between them makes the second write
  // again.
  if (filledWith_ == color) return;
  std::fill(pixels_.begin(), pixels_.end(), color);
  filledWith_ = color;
}

// Invalidates pointers from ColorBuffer(). Clearing the active target comes last because it may
// drop the final reference to this object, after which no member may be touched.
void RenderTexture::Release() {
  created_ = false;
  filledWith_.reset();
  pixels_.clear();
  pixels_.shrink_to_fit();
  // A released target is no longer drawn to.
  if (G().active.get() == this) G().active.reset();
}

// Only counts the request; the pixels stay as they are.
void RenderTexture::DiscardContents() { ++discardCount_; }

void RenderTexture::MarkDrawn() {
  // Drawing creates the buffers on demand, as engines do.
  if (!created_ && !CreateBuffers()) return;
  // Advances only when buffers exist, so a failed creation never looks like new contents.
  ++contentsVersion_;
}

bool RenderTexture::SupportsFormat(RenderTextureFormat format) { return G().unsupported.count(format) == 0; }

// Support is checked when buffers are created, so textures that already have theirs are
// unaffected.
void RenderTexture::SetFormatSupported(RenderTextureFormat format, bool supported) {
  if (supported) {
    G().unsupported.erase(format);
  } else {
    G().unsupported.insert(format);
  }
}

std::shared_ptr<RenderTexture> RenderTexture::active() { return G().active; }
void RenderTexture::SetActive(std::shared_ptr<RenderTexture> texture) { G().active = std::move(texture); }

// Releases the hold on the active texture and leaves Shadowmap as the only unsupported format.
void RenderTexture::ResetGlobals() { G() = Globals{}; }

}  // namespace engine
