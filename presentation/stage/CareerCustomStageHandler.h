#pragma once
// A career chapter's custom stadium, shipped in a stadium bundle: the model's
// name (chapters name it in their look), its template (another asset of the
// same bundle) and how many instances the map makes ahead.
//   {"type": "CareerCustomStageHandler",
//    "fields": {"stadiumName": "career_stadium_1", "careerStadiumTemplate": "Stadium.json", "stadiumToSpawn": 2}}

#include <cstdint>
#include <memory>
#include <string>

namespace engine {
class BundleAsset;
class FieldVisitor;
class Template;
}  // namespace engine

struct CareerCustomStageHandler {
  static constexpr const char* kTypeName = "CareerCustomStageHandler";

  int32_t chapterId = 0;
  std::string stadiumName;
  // The name of the template asset in the bundle; resolved when the bundle loads.
  std::string careerStadiumTemplate;
  int32_t stadiumToSpawn = 0;
  std::shared_ptr<engine::Template> careerStadiumTemplateObject;

  void Fields(engine::FieldVisitor& visitor);
  // Null for an asset of another kind.
  static std::shared_ptr<CareerCustomStageHandler> FromAsset(const engine::BundleAsset& asset);
};
