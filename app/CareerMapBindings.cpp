/*
 * Connects the career map to the friends' progress, the weather, the shop, the stage pictures and
 * the match balls by filling static hooks, so those parts need not know each other. BindCareerMap
 * only stores callbacks; the managers are looked up when a callback runs, and a null one makes it
 * do nothing. The ball hooks work as a pair around the map's loading: the first queues the balls
 * for activation in view of the map camera, the second switches them off.
 */
#include "app/CareerMapBindings.h"

#include <memory>

#include "app/GameControllerServices.h"
#include "app/Subsystems.h"
#include "career/CareerSnapsHandler.h"
#include "career/core/CareerManager.h"
#include "career/map/Career3DManager.h"
#include "career/tiers/UITierItem.h"
#include "core/FrameDelayedRequest.h"
#include "core/FrameDelayer.h"
#include "economy/UIShopScrollerPage.h"
#include "match/ball/BallGraphics.h"
#include "match/ball/BallPhysics.h"
#include "career/map/scroller/QuantizedDragMovementFollower.h"
#include "match/control/GameplayManager.h"
#include "presentation/stage/WeatherManager.h"

namespace freekick::app {

// The list of unwired hooks is not used, so this binding leaves nothing on it.
void BindCareerMap(UnwiredList& /*waiting*/) {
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
          // A chapter without interface data leaves the weather as it was.
          if (auto look = career->GetChapterUIData(e.currentVisualizedChapter)) weather->OnCareerChapterChanged(look->configurationId);
        });
  };
  // The map camera stops drawing under the shop and draws again when it closes.
  UIShopScrollerPage::hooks().pauseSceneBehind = [] {
    if (Career3DManager* career = Career3DManager::Instance()) career->PauseRendering();
  };
  UIShopScrollerPage::hooks().resumeSceneBehind = [] {
    if (Career3DManager* career = Career3DManager::Instance()) career->ResumeRendering();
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
  // The opponent's match balls are drawn once in front of the map camera while
  // the map loads, so the first match does not stall on them; then hidden again.
  map.gameplayFillInFrameDelayer = [](FrameDelayer& delayer) {
    Rerora::GameplayManager* match = Rerora::GameplayManager::Get();
    const Career3DManager* career = Career3DManager::Instance();
    const auto* camera = career != nullptr ? career->career3DCamera.get() : nullptr;
    // Without a match or a map camera nothing is queued, and loading goes on without this warm-up.
    if (match == nullptr || camera == nullptr) return;
    const engine::Transform* view = camera->transform();
    auto request = std::make_shared<FrameDelayedObjectActivationRequest>();
    // The list is optional in the request and must be created before balls can be appended to it.
    request->ObjectsToBeActivated.emplace();
    const auto& balls = match->GetStateData().otherPlayerBalls;
    for (size_t i = 0; i < balls.size(); ++i) {
      Rerora::Ball::BallPhysics* ball = balls[i].get();
      if (ball == nullptr) continue;
      // Each ball sits 20 units ahead of the camera and half a unit further right than the last,
      // so they do not cover each other: index 0 is in the centre, index 2 one unit to the right.
      // An empty slot is skipped but still uses up its place.
      ball->transform()->SetPosition(view->position() + view->forward() * 20.0f +
                                     view->right() * (0.5f * static_cast<float>(i)));
      // Only the ball at index 0 is passed true; the others get false.
      if (auto* graphics = ball->GetComponent<Rerora::Ball::BallGraphics>()) graphics->SetRedAndBlueBall(i == 0);
      request->ObjectsToBeActivated->emplace_back(ball->gameObject());
    }
    delayer.AddRequest(request);
  };
  map.gameplayOnFrameDelayerEnded = [] {
    Rerora::GameplayManager* match = Rerora::GameplayManager::Get();
    if (match == nullptr) return;
    // Goes through the match's balls again rather than the queued request, so it also switches off
    // balls that were never queued.
    for (const auto& ball : match->GetStateData().otherPlayerBalls) {
      if (ball) ball->gameObject()->SetActive(false);
    }
  };
}

// The game controller ends the career when a friend's challenge starts a match from it.
void GameControllerServices::EndCareer(bool forced) {
  // With no map there is no career to end, and the call does nothing.
  if (Career3DManager* map = Career3DManager::Instance()) map->EndCareer(forced);
}

}  // namespace freekick::app
