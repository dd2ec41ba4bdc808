/*
 * Builds a career map for tests in three stages that must run in order. The set-up creates the
 * scroller, stadium and stage components and gives them their templates; BuildMap fills the career
 * controller with chapters, stages and looks; Configure then passes that data to the stadium
 * handler, which gets the scroller and the stage handler with it. The tests reach the components
 * through the fixture's pointers.
 */
#pragma once
// A career map over a small track built in the test: the packaged map
// templates, chapters with their looks laid out along one axis, and the
// scroller, stadium, stage and map controller components (header only).

#include <memory>
#include <optional>
#include <vector>

#include "career/map/Career3DManager.h"
#include "career/map/scroller/QuantizedDragMovementFollower.h"
#include "career/map/scroller/QuantizedDragMovementHandler.h"
#include "career/map/stadiums/Career3DStadiumHandler.h"
#include "career/map/stages/Career3DStageHandler.h"
#include "career/map/stages/Career3DStageInstantiator.h"
#include "core/FrameDelayer.h"
#include "engine/GameObject.h"
#include "engine/render/Camera.h"
#include "presentation/stage/StadiumPersonalization.h"
#include "testing/career/CareerTestFixture.h"

namespace career_map_test {

// One chapter to build. The id is also its place on the map, since positions are computed from it,
// and must be unique within a map: the tables keep the first entry for a key and ignore later
// ones.
struct ChapterSpec {
  int32_t id = 0;
  int32_t stages = 1;
  int32_t required = 0;
  std::string customStadium{};
  std::string bundle{};
};

class MapTest : public career_test::CareerTest {
 protected:
  void SetUp() override {
    // Runs first because it creates the career controller that BuildMap and Configure use.
    CareerTest::SetUp();
    root = CreateObject("Map");
    scroller = CreateObject("Scroller", root)->AddComponent<QuantizedDragMovementHandler>();
    stadiums = CreateObject("Stadiums", root)->AddComponent<Career3DStadiumHandler>();
    Career3DStadiumHandler::StadiumConfig model;
    model.stadiumTemplate = "career/map/DefaultStadium";
    model.stadiumName = "";
    model.stadiumSpawnNumber = 3;
    // The only stadium model; a chapter that names a custom stadium carries that name in its look
    // instead.
    stadiums->stadiums = {model};
    stadiums->CareerStageBlockerTemplate = "career/map/StageBlocker";
    stadiums->CareerComingSoonTemplate = "career/map/ComingSoon";
    stageHandler = CreateObject("Stages", root)->AddComponent<Career3DStageHandler>();
    instantiator = CreateObject("Instantiator", stageHandler->gameObject())->AddComponent<Career3DStageInstantiator>();
    instantiator->baseStageTemplate = "career/map/BaseStage";
    instantiator->challengeStageTemplate = "career/map/ChallengeStage";
    instantiator->linkTemplate = "career/map/Link";
    instantiator->prizeItemTemplate = "career/map/PrizeBalloon";
    // The stage handler does not get its instantiator from the hierarchy here, so it is linked by
    // hand once the templates are set.
    stageHandler->instantiator = instantiator;
  }

  // Chapters along z: chapter k's views at 10k - 5 (lower), 10k (main), 10k + 5 (next), 10k + 7 (coming soon).
  void BuildMap(const std::vector<ChapterSpec>& specs) {
    CareerManager::Chapters table;
    CareerManager::Stages stages;
    CareerManager::ChapterLooks looks;
    // Runs on across chapters, because the stage table is keyed by it. With two stages in the
    // first chapter and three in the second, the ids are 1, 2 and then 3, 4, 5, while the index
    // within the chapter starts again at 0.
    int32_t stageId = 0;
    for (const ChapterSpec& spec : specs) {
      auto chapter = std::make_shared<CareerChapterData>();
      chapter->ID = spec.id;
      chapter->requiredStars = spec.required;
      chapter->thisSessionRequiredStars = spec.required;
      for (int32_t i = 0; i < spec.stages; ++i) {
        ++stageId;
        // Stages stand one unit apart along x, by their index in the chapter: the third is at x =
        // 2.
        auto stage = std::make_shared<CareerStageData>(
            stageId, spec.id, i, stageId, engine::Vector3{static_cast<float>(i), 0, 0}, engine::Vector3{1, 1, 1}, "stage",
            std::nullopt, Rerora::CareerStageTypes::multi, 0, 0, Rerora::CareerPrizeTypes::none, "", 0, 0, 0, 1, false);
        // The chapter and the stage table share the same object, so a change made through one is
        // seen through the other.
        chapter->stages.push_back(stage);
        stages.emplace(stageId, stage);
      }
      table.emplace(spec.id, chapter);
      auto look = std::make_shared<CareerChapterUiData>();
      look->ID = spec.id;
      // Chapter 2 lies at z = 20, with its views at 15, 20, 25 and 27. The next view of a chapter
      // falls on the lower view of the one after it: chapter 3 also starts at 25. Changing the
      // spacing or the offsets breaks that match.
      const float z = 10.0f * static_cast<float>(spec.id);
      look->stadiumPosition = {0, 0, z};
      look->stadiumEulerAngles = {0, 90, 0};
      // Odd ids face left and even ids right, so consecutive chapters alternate.
      look->stadiumOrientation = spec.id % 2 == 1 ? CareerChapterUiData::OrientationConfiguration::Left
                                                   : CareerChapterUiData::OrientationConfiguration::Right;
      // Each view's drag position equals the z of its camera position; keep the two in step when
      // moving a view.
      look->lowerViewPosition = {0, 5, z - 5};
      look->lowerViewDragPosition = z - 5;
      look->mainViewPosition = {0, 8, z};
      look->mainViewDragPosition = z;
      look->nextStadiumViewPosition = {0, 8, z + 5};
      look->nextStadiumDragPosition = z + 5;
      look->comingSoonViewPosition = {0, 8, z + 7};
      look->comingSoonDragPosition = z + 7;
      look->customStadium = spec.customStadium;
      look->careerBundleName = spec.bundle;
      looks.emplace(spec.id, look);
    }
    // The tables are moved into the controller and are empty-handed afterwards. The order matches
    // the base fixture's Build: data first, then the parsed notice, then the status update that
    // works on it.
    career->Initialize(std::move(table), std::move(stages), std::move(looks), {});
    career->OnConfigDataParsed();
    career->UpdateCareerStatus(-1, -1);
  }

  // Call after BuildMap, since the stages and looks are read from the career controller at this
  // point. The medals are set before the handler is configured so that it starts with them.
  // Without a centre, the handler is passed none and chooses for itself.
  void Configure(int32_t medals, std::optional<int32_t> centre = std::nullopt) {
    stadiums->medalsOwned = medals;
    stadiums->Configure(scroller, stageHandler, career->StagesData(), career->GetAllChaptersUIData(), false, centre);
  }

  const QuantizedDragMovementHandler::KeyPosition* View(int32_t id) const { return scroller->FindKeyPosition(id); }

  engine::GameObject* root = nullptr;
  QuantizedDragMovementHandler* scroller = nullptr;
  Career3DStadiumHandler* stadiums = nullptr;
  Career3DStageHandler* stageHandler = nullptr;
  Career3DStageInstantiator* instantiator = nullptr;
};

}  // namespace career_map_test
