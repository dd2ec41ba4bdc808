#pragma once
// Quality levels and the settings they bring. Choosing a level applies its
// preset; the individual settings can then be changed one by one.

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

enum class ShadowQuality { Disable, HardOnly, All };
enum class AnisotropicFiltering { Disable, Enable, ForceEnable };

struct QualityLevel {
  std::string name;
  int32_t pixelLightCount = 1;
  ShadowQuality shadows = ShadowQuality::HardOnly;
  float shadowDistance = 40.0f;
  int32_t antiAliasing = 0;  // 0, 2, 4 or 8
  AnisotropicFiltering anisotropicFiltering = AnisotropicFiltering::Enable;
  float lodBias = 1.0f;
  int32_t maximumLODLevel = 0;
  int32_t masterTextureLimit = 0;  // 0 full size, 1 half, ...
  int32_t vSyncCount = 0;
  bool softParticles = false;
};

class QualitySettings {
 public:
  static const std::vector<std::string>& names();
  static int32_t GetQualityLevel();
  // Applies the level's preset; an index outside the levels logs an error and
  // changes nothing.
  static void SetQualityLevel(int32_t index, bool applyExpensiveChanges = true);
  // Replaces the levels (at least one) and selects `current`.
  static void SetLevels(std::vector<QualityLevel> levels, int32_t current);

  static int32_t pixelLightCount();
  static void SetPixelLightCount(int32_t count);
  static ShadowQuality shadows();
  static void SetShadows(ShadowQuality quality);
  static float shadowDistance();
  static void SetShadowDistance(float distance);
  static int32_t antiAliasing();
  // 0, 2, 4 or 8; other values round down to the nearest of those.
  static void SetAntiAliasing(int32_t samples);
  static AnisotropicFiltering anisotropicFiltering();
  static void SetAnisotropicFiltering(AnisotropicFiltering mode);
  static float lodBias();
  static void SetLodBias(float bias);
  static int32_t maximumLODLevel();
  static void SetMaximumLODLevel(int32_t level);
  static int32_t masterTextureLimit();
  static void SetMasterTextureLimit(int32_t limit);
  static int32_t vSyncCount();
  // 0..4.
  static void SetVSyncCount(int32_t count);
  static bool softParticles();
  static void SetSoftParticles(bool value);

  static void Reset();
};

}  // namespace engine
