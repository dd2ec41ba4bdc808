// The data assets of a stadium bundle, as the event visuals read them when the
// bundle loads: the badge art and the career's custom stadium (its model's
// name, template asset and instances made ahead). Any text must either read or
// be refused with a log line.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/AssetBundle.h"
#include "fuzz/FuzzHarness.h"
#include "presentation/stage/CareerCustomStageHandler.h"
#include "presentation/stage/StadiumBadgesHandler.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::FuzzEngine engine;
  const engine::BundleAsset asset("data.json", "career_bundle", std::string(fuzz::AsText(data, size)));
  if (auto stadium = CareerCustomStageHandler::FromAsset(asset)) {
    // Only the bundle's load resolves the template, from another asset.
    if (stadium->careerStadiumTemplateObject) fuzz::Fail("a template came from the data asset alone");
  }
  if (auto badges = StadiumBadgesHandler::FromAsset(asset)) (void)badges->GetSpriteForUsage("matchmaking");
  return 0;
}
