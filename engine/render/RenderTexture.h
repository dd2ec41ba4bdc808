#pragma once
// RenderTexture: a texture cameras and blits draw into. Its colour buffer
// lives in memory once created (a camera with this target fills it with the
// canvases it sees); contentsVersion counts the draws.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/render/Texture.h"

namespace engine {

enum class RenderTextureFormat { ARGB32, Depth, ARGBHalf, Shadowmap, RGB565, ARGB4444, ARGB1555, Default, ARGB2101010,
                                 DefaultHDR, ARGBFloat, RGFloat, RGHalf, RFloat, RHalf, R8 };

class RenderTexture : public Texture {
 public:
  // Depth is the depth-buffer bits: 0, 16, 24 or 32 (others round up, to 32 at most).
  RenderTexture(int32_t width, int32_t height, int32_t depth = 24,
                RenderTextureFormat format = RenderTextureFormat::Default);
  static std::shared_ptr<RenderTexture> Create(int32_t width, int32_t height, int32_t depth = 24,
                                               RenderTextureFormat format = RenderTextureFormat::Default);

  // Size, depth, format, mip maps and antialiasing are fixed once created:
  // changing them then logs an error and keeps the old value.
  void SetWidth(int32_t width);
  void SetHeight(int32_t height);
  int32_t depth() const { return depth_; }
  void SetDepth(int32_t depth);
  RenderTextureFormat format() const { return format_; }
  void SetFormat(RenderTextureFormat format);
  bool useMipMap() const { return useMipMap_; }
  void SetUseMipMap(bool value);
  bool autoGenerateMips() const { return autoGenerateMips_; }
  void SetAutoGenerateMips(bool value) { autoGenerateMips_ = value; }
  // 1, 2, 4 or 8 samples.
  int32_t antiAliasing() const { return antiAliasing_; }
  void SetAntiAliasing(int32_t samples);

  // Allocates the buffers; false when the format is not supported.
  bool CreateBuffers();
  bool IsCreated() const { return created_; }
  void Release();
  // Marks the contents as not needed; the next draw starts from undefined.
  void DiscardContents();
  int32_t discardCount() const { return discardCount_; }
  // Incremented by every draw into the texture (camera render, blit).
  int32_t contentsVersion() const { return contentsVersion_; }
  void MarkDrawn();
  // The colour buffer, bottom row first (created on demand; null when the
  // buffers cannot be created). Starts clear.
  Color32* ColorBuffer();
  // Sets every pixel to `color` (creating the buffer). A shadow map is
  // cleared on every frame: a fill with the colour the buffer already holds
  // all over, the buffer not handed out since, costs nothing.
  void Fill(Color32 color);
  // Empty until created.
  const std::vector<Color32>& drawnPixels() const { return pixels_; }

  // Format support of the device; every format but Shadowmap by default.
  static bool SupportsFormat(RenderTextureFormat format);
  static void SetFormatSupported(RenderTextureFormat format, bool supported);

  // The current render target; null means the screen.
  static std::shared_ptr<RenderTexture> active();
  static void SetActive(std::shared_ptr<RenderTexture> texture);

  // Forgets the active target and the support table (engine teardown).
  static void ResetGlobals();

 private:
  bool Locked(const char* what) const;

  int32_t depth_ = 24;
  RenderTextureFormat format_ = RenderTextureFormat::Default;
  bool useMipMap_ = false;
  bool autoGenerateMips_ = true;
  int32_t antiAliasing_ = 1;
  bool created_ = false;
  int32_t discardCount_ = 0;
  int32_t contentsVersion_ = 0;
  std::vector<Color32> pixels_;
  // The one colour of every pixel, while nothing else can have written them.
  std::optional<Color32> filledWith_;
};

}  // namespace engine
