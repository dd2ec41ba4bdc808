#pragma once
// Makes render textures whose size, format and sampling come from named
// groups, each with a variant per device memory class (0 ordinary, 1 little
// memory: under 1000 MB).

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/Manager.h"
#include "engine/render/RenderTexture.h"

class RenderTextureGenerator : public Manager<RenderTextureGenerator> {
 public:
  enum class SizeModifier : int32_t {
    FullSize = 0,
    FullSizeOrMax = 1,
    HalfSize = 2,
    HalfSizeOrMin = 3,
    HalfHalfSize = 4,
    HalfHalfSizeOrMin = 5,
  };

  static constexpr int32_t kLowMemoryMB = 1000;

  struct RTGroup {
    SizeModifier sizeModifier = SizeModifier::FullSize;
    int32_t defaultMaxSize = 0;
    int32_t defaultMinSize = 0;
    // In order of preference; data gives the engine's format values.
    engine::RenderTextureFormat renderTextureFormat1 = engine::RenderTextureFormat::Default;
    engine::RenderTextureFormat renderTextureFormat2 = engine::RenderTextureFormat::Default;
    engine::RenderTextureFormat renderTextureFormat3 = engine::RenderTextureFormat::Default;
    bool useMipMaps = false;
    engine::TextureWrapMode wrapMode = engine::TextureWrapMode::Repeat;
    engine::FilterMode filterMode = engine::FilterMode::Bilinear;
    int32_t anisoLevel = 1;
    int32_t antiAliasing = 1;

    void Fields(engine::FieldVisitor& visitor);
  };

  struct RTPerfGroup {
    std::string groupName;
    // Index = performance level.
    std::vector<RTGroup> groups;

    void Fields(engine::FieldVisitor& visitor);
  };

  std::vector<RTPerfGroup> RTPerfGroups;
  bool initialized = false;
  std::map<std::string, std::vector<RTGroup>> allRTGroups;
  int32_t perfLevel = 0;

  void Initialize();
  // Initialises first, so the memory check cannot undo it later.
  void SetPerfLevel(int32_t level) {
    if (!initialized) Initialize();
    perfLevel = level;
  }
  // A square 32-bit ARGB texture without a depth buffer.
  std::shared_ptr<engine::RenderTexture> GenerateRenderTexture(int32_t desiredSize);
  // Negative bounds take the group's defaults.
  std::shared_ptr<engine::RenderTexture> GenerateRenderTexture(int32_t desiredSize, const std::string& rtGroup,
                                                               int32_t minSize, int32_t maxSize);
  std::shared_ptr<engine::RenderTexture> GetTextureForGroup(const std::string& rtGroup, int32_t size, int32_t minSize,
                                                            int32_t maxSize);

  void Fields(engine::FieldVisitor& visitor) override;
};
