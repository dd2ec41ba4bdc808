#include "app/CareerMapBindings.h"

#include "app/GameControllerServices.h"
#include "app/Subsystems.h"
#include "career/core/CareerManager.h"
#include "career/map/Career3DManager.h"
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
  const std::string snaps = "CareerSnapsHandler (career snapshots)";
  waiting.Hook("Career3DManager::Hooks::snapsOnStartCareer", Needs(by::kCareer, snaps + ": OnStartCareer"));
  waiting.Hook("Career3DManager::Hooks::snapsOnShowCareer", Needs(by::kCareer, snaps + ": OnShowCareer"));
  waiting.Hook("Career3DManager::Hooks::snapsUnloadAll", Needs(by::kCareer, snaps + ": UnloadAll"));
  waiting.Hook("Career3DManager::Hooks::downloadSnapsForChapter", Needs(by::kCareer, snaps + ": DownloadSnapsForChapter"));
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
