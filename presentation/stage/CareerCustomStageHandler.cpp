/*
 * Reads one JSON asset of a bundle into a stadium description; the JSON holds just the template's
 * name, so careerStadiumTemplateObject stays null until the code that loaded the bundle resolves
 * it.
 */
#include "presentation/stage/CareerCustomStageHandler.h"

#include "engine/FieldVisitor.h"
#include "presentation/stage/BundleDataAsset.h"

void CareerCustomStageHandler::Fields(engine::FieldVisitor& visitor) {
  visitor.Field("chapterId", chapterId);
  visitor.Field("stadiumName", stadiumName);
  visitor.Field("careerStadiumTemplate", careerStadiumTemplate);
  visitor.Field("stadiumToSpawn", stadiumToSpawn);
}

std::shared_ptr<CareerCustomStageHandler> CareerCustomStageHandler::FromAsset(const engine::BundleAsset& asset) {
  return ReadBundleDataAsset<CareerCustomStageHandler>(asset, kTypeName);
}
