/*
 * Turns a group name and a wanted size into a configured square render texture. The first request
 * or SetPerfLevel call runs Initialize, which indexes the serialized groups by name and picks a
 * level from the device's memory; later requests read that index, so edits to RTPerfGroups need
 * another Initialize to count. A name not in the index gets a plain texture of the size asked for.
 */
#include "presentation/stage/RenderTextureGenerator.h"

#include <algorithm>

#include "engine/FieldVisitor.h"
#include "engine/SystemInfo.h"
#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(RenderTextureGenerator, engine::Component);

namespace {
// Engine enums read from data by their values.
template <class E>
void EnumAsInt(engine::FieldVisitor& visitor, const char* name, E& value) {
  // The current value goes in first, so a visitor that leaves raw alone leaves the enum as it was.
  // Numbers outside the enum are not rejected.
  int32_t raw = static_cast<int32_t>(value);
  visitor.Field(name, raw);
  value = static_cast<E>(raw);
}
}  // namespace

void RenderTextureGenerator::RTGroup::Fields(engine::FieldVisitor& visitor) {
  EnumAsInt(visitor, "sizeModifier", sizeModifier);
  visitor.Field("defaultMaxSize", defaultMaxSize);
  visitor.Field("defaultMinSize", defaultMinSize);
  EnumAsInt(visitor, "renderTextureFormat1", renderTextureFormat1);
  EnumAsInt(visitor, "renderTextureFormat2", renderTextureFormat2);
  EnumAsInt(visitor, "renderTextureFormat3", renderTextureFormat3);
  visitor.Field("useMipMaps", useMipMaps);
  EnumAsInt(visitor, "wrapMode", wrapMode);
  EnumAsInt(visitor, "filterMode", filterMode);
  visitor.Field("anisoLevel", anisoLevel);
  visitor.Field("antiAliasing", antiAliasing);
}

void RenderTextureGenerator::RTPerfGroup::Fields(engine::FieldVisitor& visitor) {
  visitor.Field("groupName", groupName);
  visitor.Field("groups", groups);
}

void RenderTextureGenerator::Fields(engine::FieldVisitor& visitor) {
  Manager<RenderTextureGenerator>::Fields(visitor);
  visitor.Field("RTPerfGroups", RTPerfGroups);
}

void RenderTextureGenerator::Initialize() {
  perfLevel = 0;
  allRTGroups.clear();
  for (const RTPerfGroup& group : RTPerfGroups) {
    // Dropping empty lists here is what lets GetTextureForGroup subtract 1 from the variant count.
    if (group.groupName.empty() || group.groups.empty()) continue;
    allRTGroups.emplace(group.groupName, group.groups);  // the first of a name wins
  }
  // Running this again replaces a level set by hand. Exactly 1000 MB counts as ordinary.
  perfLevel = engine::SystemInfo::systemMemorySize() < kLowMemoryMB ? 1 : 0;
  initialized = true;
}

std::shared_ptr<engine::RenderTexture> RenderTextureGenerator::GenerateRenderTexture(int32_t desiredSize) {
  return engine::RenderTexture::Create(desiredSize, desiredSize, 0, engine::RenderTextureFormat::ARGB32);
}

std::shared_ptr<engine::RenderTexture> RenderTextureGenerator::GenerateRenderTexture(int32_t desiredSize,
                                                                                   const std::string& rtGroup,
                                                                                   int32_t minSize, int32_t maxSize) {
  return GetTextureForGroup(rtGroup, desiredSize, minSize, maxSize);
}

std::shared_ptr<engine::RenderTexture> RenderTextureGenerator::GetTextureForGroup(const std::string& rtGroup,
                                                                                int32_t size, int32_t minSize,
                                                                                int32_t maxSize) {
  if (!initialized) Initialize();
  auto found = allRTGroups.find(rtGroup);
  if (found == allRTGroups.end()) return GenerateRenderTexture(size);
  const std::vector<RTGroup>& variants = found->second;
  // The level is clamped to the variants present: level 1 in a group with one variant uses index
  // 0, and a negative level also uses index 0.
  const RTGroup& g = variants[std::min(static_cast<size_t>(std::max(perfLevel, 0)), variants.size() - 1)];
  // Only negative bounds mean "use the default"; a 0 is taken as a real bound.
  if (minSize < 0) minSize = g.defaultMinSize;
  if (maxSize < 0) maxSize = g.defaultMaxSize;
  // Stays the full size if the data holds a modifier the switch does not know.
  int32_t side = size;
  // Halving is integer division, so 101 gives 50. With a minimum of 64, a size of 100 gives 64 and
  // 300 gives 150; FullSizeOrMax with a maximum of 256 cuts 300 to 256.
  switch (g.sizeModifier) {
    case SizeModifier::FullSize: break;
    case SizeModifier::FullSizeOrMax: side = std::min(size, maxSize); break;
    case SizeModifier::HalfSize: side = size / 2; break;
    case SizeModifier::HalfSizeOrMin: side = std::max(size / 2, minSize); break;
    case SizeModifier::HalfHalfSize: side = size / 4; break;
    case SizeModifier::HalfHalfSizeOrMin: side = std::max(size / 4, minSize); break;
  }
  // Kept when the device supports none of the three candidates.
  engine::RenderTextureFormat format = engine::RenderTextureFormat::Default;
  for (engine::RenderTextureFormat candidate : {g.renderTextureFormat1, g.renderTextureFormat2, g.renderTextureFormat3}) {
    if (engine::RenderTexture::SupportsFormat(candidate)) {
      format = candidate;
      break;
    }
  }
  auto texture = engine::RenderTexture::Create(side, side, 0, format);
  texture->SetUseMipMap(g.useMipMaps);
  texture->SetAutoGenerateMips(g.useMipMaps);
  texture->SetWrapMode(g.wrapMode);
  texture->SetFilterMode(g.filterMode);
  texture->SetAnisoLevel(g.anisoLevel);
  // Data holding 0 or less becomes 1 sample.
  texture->SetAntiAliasing(std::max(g.antiAliasing, 1));
  return texture;
}
