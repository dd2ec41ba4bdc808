#include "app/CareerMapBindings.h"

#include "app/GameControllerServices.h"
#include "app/Subsystems.h"
#include "career/CareerSnapsHandler.h"
#include "career/core/CareerManager.h"
#include "career/map/Career3DManager.h"
#include "career/tiers/UITierItem.h"
#include "presentation/stage/WeatherManager.h"

namespace freekick::app {

void BindCareerMap(UnwiredList& waiting) {
  CareerManager::placeFriends = [](const CareerManager::FriendsByStage& friends) {
    if (Career3DManager* map = Career3DManager::Instance()) map->PlaceFriends(friends);
  };
  // The rain ambience follows the stadium in view.
  Career3DManager::hooks().created = [](Career3DManager& map) {
    map.OnCurrentVisualizedChapterChanged.Subscribe(
        [](Career3DManager*, const Career3DManager::OnCurrentVisualizedChapterChangedEventArgs& e) {
          WeatherManager* weather = WeatherManager::Instance();
          CareerManager* career = CareerManager::Instance();
          if (weather == nullptr || career == nullptr) return;
          if (auto look = career->GetChapterUIData(e.currentVisualizedChapter)) weather->OnCareerChapterChanged(look->configurationId);
        });
  };
  // The stages' snapshot pictures follow the map.
  auto& map = Career3DManager::hooks();
  map.snapsOnStartCareer = [] {
    if (CareerSnapsHandler* snaps = CareerSnapsHandler::GetOrCreate(true)) snaps->OnStartCareer();
  };
  map.snapsOnShowCareer = [] {
    if (CareerSnapsHandler* snaps = CareerSnapsHandler::GetOrCreate(true)) snaps->OnShowCareer();
  };
  map.snapsUnloadAll = [] {
    if (CareerSnapsHandler* snaps = CareerSnapsHandler::GetOrCreate(true)) snaps->UnloadAll();
  };
  map.downloadSnapsForChapter = [](int32_t chapterId) {
    if (CareerSnapsHandler* snaps = CareerSnapsHandler::GetOrCreate(true)) snaps->DownloadSnapsForChapter(chapterId);
  };
  UITierItem::hooks().loadCareerSnap = [](const std::string& packageName, UITierItem* card) {
    if (CareerSnapsHandler* snaps = CareerSnapsHandler::GetOrCreate(true)) snaps->LoadSpecific(packageName, card);
  };
  waiting.Hook("Career3DManager::Hooks::gameplayFillInFrameDelayer",
               Needs(by::kMatch, "Rerora::GameplayManager::FillInFrameDelayer (the opponent's balls drawn once while the map loads)"));
  waiting.Hook("Career3DManager::Hooks::gameplayOnFrameDelayerEnded",
               Needs(by::kMatch, "Rerora::GameplayManager::OnFrameDelayerEnded"));
}

// The game controller ends the career when a friend's challenge starts a match from it.
void GameControllerServices::EndCareer(bool forced) {
  if (Career3DManager* map = Career3DManager::Instance()) map->EndCareer(forced);
}

}  // namespace freekick::app
