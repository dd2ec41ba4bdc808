#pragma once
// Graphics: draws that would reach the GPU are recorded instead, in order,
// so tests can check what was drawn where and with what.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace engine {

class Texture;
class Material;
class RenderTexture;

struct DrawRecord {
  enum class Kind { Blit, DrawTexture };
  Kind kind = Kind::Blit;
  std::shared_ptr<Texture> source;
  std::shared_ptr<RenderTexture> destination;  // null: the screen
  std::shared_ptr<Material> material;          // null: a plain copy
  int32_t pass = -1;                           // -1: all passes
  Rect sourceRect{0.0f, 0.0f, 1.0f, 1.0f};     // normalised within the source
  Rect destinationRect;                        // pixels within the destination
};

class Graphics {
 public:
  // Copies `source` into `destination` (the whole of it) through `material`,
  // and makes `destination` the active target.
  static void Blit(std::shared_ptr<Texture> source, std::shared_ptr<RenderTexture> destination,
                   std::shared_ptr<Material> material = nullptr, int32_t pass = -1);
  // The same, reading the part of the source at `offset` of size `scale`
  // (normalised).
  static void Blit(std::shared_ptr<Texture> source, std::shared_ptr<RenderTexture> destination, Vector2 scale,
                   Vector2 offset);
  // Draws `sourceRect` (normalised) of `texture` into `screenRect` (pixels,
  // y from the top) of the active target; a target texture that keeps pixels
  // gets them too (the material is not shaded).
  static void DrawTexture(Rect screenRect, std::shared_ptr<Texture> texture, Rect sourceRect,
                          std::shared_ptr<Material> material = nullptr, int32_t pass = -1);
  static void DrawTexture(Rect screenRect, std::shared_ptr<Texture> texture,
                          std::shared_ptr<Material> material = nullptr);

  // A shader the game writes in code, by shader name: the colour of one pixel
  // at `uv` (normalised within the source) through `material`. A draw into a
  // target that keeps pixels, through a material whose shader is registered,
  // writes what the shader gives (no blending) instead of copying the source.
  using PixelShader = std::function<Color(const Material& material, Vector2 uv)>;
  static void RegisterPixelShader(const std::string& shaderName, PixelShader shader);
  static bool HasPixelShader(const std::string& shaderName);

  static const std::vector<DrawRecord>& records();

 private:
  static void Blit(std::shared_ptr<Texture> source, std::shared_ptr<RenderTexture> destination,
                   std::shared_ptr<Material> material, int32_t pass, Rect sourceRect);
};

}  // namespace engine
