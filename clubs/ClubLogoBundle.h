#pragma once
// What a club-logo bundle holds: the masks and graphics of patterns, frames
// and icons by id. Read from the bundle's data asset of type "ClubLogoBundle".

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/FieldVisitor.h"

namespace engine {
class BundleAsset;
class Sprite;
class Texture2D;
}  // namespace engine

namespace RYClubs {

struct ClubLogoPatternBundleData {
  int32_t Id = 0;
  std::shared_ptr<engine::Texture2D> patternMask;
  void Fields(engine::FieldVisitor& visitor) {
    visitor.Field("Id", Id);
    visitor.Field("patternMask", patternMask);
  }
};

struct ClubLogoFrameBundleData {
  int32_t Id = 0;
  std::shared_ptr<engine::Texture2D> frameSprite;
  std::shared_ptr<engine::Sprite> frameShape;
  std::shared_ptr<engine::Texture2D> frameMask;
  void Fields(engine::FieldVisitor& visitor) {
    visitor.Field("Id", Id);
    visitor.Field("frameSprite", frameSprite);
    visitor.Field("frameShape", frameShape);
    visitor.Field("frameMask", frameMask);
  }
};

struct ClubLogoIconBundleData {
  int32_t Id = 0;
  std::shared_ptr<engine::Texture2D> iconSprite;
  std::shared_ptr<engine::Texture2D> iconMask;
  std::shared_ptr<engine::Texture2D> iconSprite_Small;
  std::shared_ptr<engine::Texture2D> iconMask_Small;
  void Fields(engine::FieldVisitor& visitor) {
    visitor.Field("Id", Id);
    visitor.Field("iconSprite", iconSprite);
    visitor.Field("iconMask", iconMask);
    visitor.Field("iconSprite_Small", iconSprite_Small);
    visitor.Field("iconMask_Small", iconMask_Small);
  }
};

class ClubLogoBundle {
 public:
  static constexpr const char* kTypeName = "ClubLogoBundle";

  std::vector<ClubLogoPatternBundleData> clubLogoPatternData;
  std::vector<ClubLogoFrameBundleData> clubLogoFrameData;
  std::vector<ClubLogoIconBundleData> clubLogoIconData;

  void Fields(engine::FieldVisitor& visitor) {
    visitor.Field("clubLogoPatternData", clubLogoPatternData);
    visitor.Field("clubLogoFrameData", clubLogoFrameData);
    visitor.Field("clubLogoIconData", clubLogoIconData);
  }

  // The first entry with that id, or none.
  const ClubLogoPatternBundleData* GetPatternDataFromId(int32_t id) const;
  const ClubLogoFrameBundleData* GetFrameDataFromId(int32_t id) const;
  const ClubLogoIconBundleData* GetIconDataFromId(int32_t id) const;

  // Null for an asset of another type.
  static std::shared_ptr<ClubLogoBundle> FromBundleAsset(const engine::BundleAsset& asset);
};

// The three parts found for one logo; a part not found stays none.
struct ClubLogoGfxData {
  std::optional<ClubLogoIconBundleData> iconData;
  std::optional<ClubLogoFrameBundleData> frameData;
  std::optional<ClubLogoPatternBundleData> patternData;
  bool Complete() const { return iconData && frameData && patternData; }
};

}  // namespace RYClubs
