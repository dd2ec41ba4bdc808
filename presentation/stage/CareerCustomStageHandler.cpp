#include "presentation/stage/CareerCustomStageHandler.h"

#include "engine/FieldVisitor.h"
#include "presentation/stage/BundleDataAsset.h"

void CareerCustomStageHandler::Fields(engine::FieldVisitor& visitor) { visitor.Field("chapterId", chapterId); }

std::shared_ptr<CareerCustomStageHandler> CareerCustomStageHandler::FromAsset(const engine::BundleAsset& asset) {
  return ReadBundleDataAsset<CareerCustomStageHandler>(asset, kTypeName);
}
