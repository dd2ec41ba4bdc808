// The career map while the view travels: a 0.7 s animation from chapter 1 to
// chapter 30 and back, frame by frame, as the live set of stadiums and their
// stages changes on the way, against an idle frame of the same map (same run).
// The counter "made" is the objects the pools had to make during the travel
// after the warm-up: it should stay 0.
//
// Each runs with no friends on the map and with 30 friends' groups (two
// friends on one stage of every chapter, each in the friend list): the map
// with groups should cost at most 1.2x the map without, idle and travelling.
//
// A picture of the map: the first stadium, its stages and the lock sign with
// its texts, seen from above as the map's camera sees them, drawn in software
// on a 1080x1920 screen.

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "career/core/CareerManager.h"
#include "career/map/Career3DManager.h"
#include "career/map/scroller/QuantizedDragMovementFollower.h"
#include "career/map/scroller/QuantizedDragMovementHandler.h"
#include "career/map/stadiums/Career3DStageBlocker.h"
#include "career/map/stadiums/Career3DStadiumHandler.h"
#include "career/map/stages/Career3DStageHandler.h"
#include "career/map/stages/Career3DStageInstantiator.h"
#include "downloads/SpriteCacheManager.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Texture.h"
#include "engine/ui/CanvasPainter.h"
#include "persistence/PlayerData.h"
#include "protocol/career.pb.h"
#include "protocol/friends.pb.h"
#include "social/PlayWithFriendsManager.h"
#include "testing/EngineFixture.h"
#include "ui/shell/UIData.h"

namespace {

constexpr int32_t kChapters = 30;
constexpr int32_t kStagesPerChapter = 6;

struct Map {
  QuantizedDragMovementHandler* scroller = nullptr;
  Career3DStadiumHandler* stadiums = nullptr;
  Career3DStageInstantiator* instantiator = nullptr;

  size_t Objects() const {
    size_t n = stadiums->FindPool("")->items().size();
    n += instantiator->basePool()->items().size() + instantiator->linkPool()->items().size();
    return n;
  }
};

// Two friends on the third stage of each of the first `groups` chapters;
// their pictures come at once from the sprite cache, as a warm cache gives them.
void PlaceFriends(CareerManager& career, int32_t groups) {
  CareerManager::isFriend = [](const std::string&) { return true; };
  PlayerData::avatarUrl = [](const std::string& id, int32_t& size, PlayerData::AvatarUrlSizeTier) {
    size = 64;
    return "https://pictures.invalid/" + id;
  };
  SpriteCacheManager::SetImageRequest([](const std::string&, int32_t, std::function<void(std::shared_ptr<engine::Texture2D>)> onTexture,
                                         std::function<void()>) { onTexture(std::make_shared<engine::Texture2D>(64, 64)); });
  engine::GameObject::Create("sprites")->AddComponent<SpriteCacheManager>();
  protocol::career_friends_progress progress;
  std::vector<protocol::friend_info> friends;
  for (int32_t g = 0; g < groups; ++g) {
    for (int32_t k = 0; k < 2; ++k) {
      const std::string id = "u-friend-" + std::to_string(g) + "-" + std::to_string(k);
      protocol::friend_progress* f = progress.add_progress();
      f->set_user_id(id);
      f->set_stage(g * kStagesPerChapter + 3);
      protocol::friend_info info;
      info.set_user_id(id);
      info.set_display_name("Friend " + std::to_string(g) + "." + std::to_string(k));
      friends.push_back(info);
    }
  }
  PlayWithFriendsManager::Instance().FriendsResponseReceived(friends);
  career.OnCareerFriendsProgressReceived(&progress);
}

void ForgetFriends() {
  CareerManager::isFriend = nullptr;
  PlayerData::avatarUrl = nullptr;
  SpriteCacheManager::SetImageRequest(nullptr);
}

// `lockedAfterFirst`: every chapter after the first asks for medals, so the
// first stadium carries the lock sign.
Map BuildMap(int32_t friendGroups, bool lockedAfterFirst = false) {
  auto* career = engine::GameObject::Create("career")->AddComponent<CareerManager>();
  CareerManager::Chapters chapters;
  CareerManager::Stages stages;
  CareerManager::ChapterLooks looks;
  int32_t stageId = 0;
  for (int32_t id = 1; id <= kChapters; ++id) {
    auto chapter = std::make_shared<CareerChapterData>();
    chapter->ID = id;
    if (lockedAfterFirst && id > 1) chapter->requiredStars = chapter->thisSessionRequiredStars = 6;
    for (int32_t i = 0; i < kStagesPerChapter; ++i) {
      ++stageId;
      auto stage = std::make_shared<CareerStageData>(
          stageId, id, i, stageId, engine::Vector3{static_cast<float>(i), 0, 0}, engine::Vector3{1, 1, 1}, "stage",
          std::nullopt, Rerora::CareerStageTypes::multi, 0, 0, Rerora::CareerPrizeTypes::none, "", 0, 0, 0, 1, false);
      chapter->stages.push_back(stage);
      stages.emplace(stageId, stage);
    }
    chapters.emplace(id, chapter);
    auto look = std::make_shared<CareerChapterUiData>();
    look->ID = id;
    const float z = 10.0f * static_cast<float>(id);
    look->stadiumPosition = {0, 0, z};
    look->mainViewPosition = {0, 8, z};
    look->mainViewDragPosition = z;
    look->lowerViewPosition = {};
    look->nextStadiumViewPosition = {};
    look->comingSoonViewPosition = {};
    looks.emplace(id, look);
  }
  career->Initialize(std::move(chapters), std::move(stages), std::move(looks), {});
  career->OnConfigDataParsed();
  if (friendGroups > 0) PlaceFriends(*career, friendGroups);

  Map map;
  // What the client's map stands beside: the interface data (the default
  // picture) and the career manager with the map's camera.
  engine::GameObject::Create("UIData")->AddComponent<UIData>();
  engine::GameObject* cameraGo = engine::GameObject::Create("CareerCamera");
  cameraGo->AddComponent<engine::Camera>();
  auto* follower = cameraGo->AddComponent<QuantizedDragMovementFollower>();
  engine::GameObject::Create("Career3DManager")->AddComponent<Career3DManager>()->career3DCamera = follower;
  engine::GameObject* root = engine::GameObject::Create("Map");
  map.scroller = engine::GameObject::Create("Scroller", root)->AddComponent<QuantizedDragMovementHandler>();
  map.stadiums = engine::GameObject::Create("Stadiums", root)->AddComponent<Career3DStadiumHandler>();
  Career3DStadiumHandler::StadiumConfig model;
  model.stadiumTemplate = "career/map/DefaultStadium";
  model.stadiumSpawnNumber = 3;
  map.stadiums->stadiums = {model};
  map.stadiums->CareerStageBlockerTemplate = "career/map/StageBlocker";
  map.stadiums->CareerComingSoonTemplate = "career/map/ComingSoon";
  auto* stageHandler = engine::GameObject::Create("Stages", root)->AddComponent<Career3DStageHandler>();
  map.instantiator = engine::GameObject::Create("Instantiator", root)->AddComponent<Career3DStageInstantiator>();
  map.instantiator->baseStageTemplate = "career/map/BaseStage";
  map.instantiator->challengeStageTemplate = "career/map/ChallengeStage";
  map.instantiator->linkTemplate = "career/map/Link";
  map.instantiator->prizeItemTemplate = "career/map/PrizeBalloon";
  stageHandler->instantiator = map.instantiator;
  map.stadiums->Configure(map.scroller, stageHandler, career->StagesData(), career->GetAllChaptersUIData(), false, 1);
  return map;
}

void Travel(EngineHarness& harness, Map& map, int32_t chapter) {
  map.scroller->AnimateToKeyPosition(1, map.stadiums->GetStadiumDragIdx(chapter), true, 0.7f,
                                     QuantizedDragMovementHandler::Ease::OutSin);
  harness.StepFrames(45);
}

void BM_CareerMapIdleFrame(benchmark::State& state) {
  EngineHarness harness;
  Map map = BuildMap(static_cast<int32_t>(state.range(0)));
  Travel(harness, map, 1);  // neighbours live, pools warm
  for (auto _ : state) harness.Step();
  ForgetFriends();
}
BENCHMARK(BM_CareerMapIdleFrame)->ArgName("groups")->Arg(0)->Arg(30);

void BM_CareerMapTravelFrame(benchmark::State& state) {
  EngineHarness harness;
  Map map = BuildMap(static_cast<int32_t>(state.range(0)));
  // Warm-up: one travel each way makes what the live sets need.
  Travel(harness, map, kChapters);
  Travel(harness, map, 1);
  const size_t before = map.Objects();
  int32_t target = kChapters;
  int64_t frames = 0;
  for (auto _ : state) {
    Travel(harness, map, target);
    target = target == kChapters ? 1 : kChapters;
    frames += 45;
  }
  state.counters["made"] = static_cast<double>(map.Objects() - before);
  state.counters["frames"] = static_cast<double>(frames);
  state.SetItemsProcessed(frames);
  ForgetFriends();
}
BENCHMARK(BM_CareerMapTravelFrame)->ArgName("groups")->Arg(0)->Arg(30);

void BM_CareerMapPicture(benchmark::State& state) {
  EngineHarness harness;
  engine::Screen::SetResolution(1080, 1920, true);
  Map map = BuildMap(0, true);
  Travel(harness, map, 1);
  const Career3DStageBlocker* blocker = map.stadiums->stageBlocker();
  if (blocker == nullptr || !blocker->gameObject()->activeInHierarchy()) {
    state.SkipWithError("the map shows no lock sign");
    return;
  }
  // 30 degrees down onto the sign, as the map's camera looks.
  engine::Camera* camera = engine::Object::FindObjectOfType<engine::Camera>();
  camera->transform()->SetPosition(blocker->transform()->position() + engine::Vector3{0, 9, -14});
  camera->transform()->SetEulerAngles({30, 0, 0});
  camera->SetFieldOfView(60);
  auto* sun = engine::GameObject::Create("Lights")->AddComponent<engine::Light>();
  sun->SetType(engine::LightType::Directional);
  sun->transform()->SetEulerAngles({50, 200, 0});
  engine::Texture2D target(1080, 1920, engine::TextureFormat::RGBA32, false);
  engine::ui::CanvasPainter::PaintScreen(target);  // glyphs rendered once, as a font atlas keeps them
  for (auto _ : state) {
    engine::ui::CanvasPainter::PaintScreen(target);
    benchmark::DoNotOptimize(target.drawnPixels().data());
  }
}
BENCHMARK(BM_CareerMapPicture)->Unit(benchmark::kMillisecond);

}  // namespace
