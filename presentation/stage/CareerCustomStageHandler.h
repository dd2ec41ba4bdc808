#pragma once
// A career chapter's custom stadium, shipped in a stadium bundle. The career
// map gives it its meaning; here it is only recognised and kept.
//   {"type": "CareerCustomStageHandler", "fields": {"chapterId": 3}}

#include <cstdint>
#include <memory>

namespace engine {
class BundleAsset;
class FieldVisitor;
}  // namespace engine

struct CareerCustomStageHandler {
  static constexpr const char* kTypeName = "CareerCustomStageHandler";

  int32_t chapterId = 0;

  void Fields(engine::FieldVisitor& visitor);
  // Null for an asset of another kind.
  static std::shared_ptr<CareerCustomStageHandler> FromAsset(const engine::BundleAsset& asset);
};
