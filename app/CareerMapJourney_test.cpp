// The career map in the shipped client: the loopback server puts the player in
// chapter 1, the content host holds chapter 1's custom stadium; entering the
// career page builds the map over frames and shows stadium 1 alone; a drag
// and a fling of finger 0 move the view with its events in order, stadiums 1
// and 2 are live and the lock sign asks for chapter 2's medals; leaving the
// career empties the pools.

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "career/core/CareerManager.h"
#include "career/map/Career3DManager.h"
#include "career/map/scroller/QuantizedDragMovementFollower.h"
#include "career/map/scroller/QuantizedDragMovementHandler.h"
#include "career/map/stadiums/Career3DStadiumHandler.h"
#include "career/map/stadiums/Career3DStadiumInstance.h"
#include "career/map/stadiums/Career3DStageBlocker.h"
#include "career/map/stages/Career3DStageHandler.h"
#include "career/map/stages/Career3DStageInstantiator.h"
#include "controller/GameManager.h"
#include "controller/GameManagerServices.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/Canvas.h"
#include "career/map/stages/Career3DStageInstance.h"
#include "engine/Screen.h"
#include "engine/render/TextMesh.h"
#include "engine/input/Input.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/MeshFilter.h"
#include "ui/shell/UIBackgroundController.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"
#include "engine/ui/CanvasPainter.h"
#include "engine/render/Texture.h"
#include "engine/render/Camera.h"
#include "match/ball/BallPhysics.h"
#include "match/control/GameplayManager.h"
#include "match_ui/UIMatchMakingPage.h"
#include "presentation/stage/StagesDownloadManager.h"
#include "testing/ClientFixture.h"
#include "testing/SessionStateSample.h"
#include "testing/UserInfoAnswer.h"
#include "ui/shell/UIManager.h"

namespace {

using freekick::testing::BundlePacker;
using freekick::testing::BundleSpec;
using freekick::testing::ClientFixture;
using protocol::req;

constexpr const char* kCustomStadium = R"({"name": "CustomStadium", "components": [
  {"type": "Career3DStadiumInstance"}], "children": [{"name": "Stands", "components": [{"type": "MeshRenderer"}]}]})";

// Asks for far more instances ahead than the map lets a download make.
constexpr const char* kCustomStage = R"({"type": "CareerCustomStageHandler", "fields": {
  "chapterId": 1, "stadiumName": "career_stadium_1", "careerStadiumTemplate": "CustomStadium.json",
  "stadiumToSpawn": 500}})";

class CareerMapJourneyTest : public ClientFixture {
 protected:
  void SetUp() override {
    ClientFixture::SetUp();
    req session;
    session.set_type(req::SessionState);
    *session.mutable_session_state_data() = freekick::testing::CompleteSessionState();
    protocol::career_status_data* status = session.mutable_session_state_data()->mutable_career_status();
    status->set_lives(3);
    status->set_max_lives(5);
    status->set_secs_to_next_free_life(-1);
    status->set_secs_to_infinite_match_end(-1);
    protocol::career_stage* played = status->add_stages();
    played->set_id(101);
    played->set_status(3);
    session.mutable_session_state_data()->set_career_unlocked(true);
    peer_->SetSessionState(session);
    peer_->SetResponder([](const req& request, std::vector<req>& replies) {
      if (request.type() == req::UserInfoRequest)
        replies.push_back(freekick::testing::UserInfoAnswer(request.user_info_request_data(), 4));
    });
    BundlePacker::PackCategory(ContentRoot() / "gfx-4", "Linux_Stages",
                               {BundleSpec{"career_bundle_1",
                                           {{"CustomStage.json", kCustomStage}, {"CustomStadium.json", kCustomStadium}},
                                           {},
                                           {}}});
  }

  void StartAndReachMainPage() {
    ASSERT_TRUE(StartClient());
    ASSERT_TRUE(RunUntil([] { return Reached("page MainPage"); })) << ::testing::PrintToString(Journey()->Steps());
    ASSERT_TRUE(RunUntil([] {
      const CareerManager* career = CareerManager::Instance();
      const StagesDownloadManager* stages = StagesDownloadManager::Get();
      return SessionOpen() && career != nullptr && career->configDataParsed() && stages != nullptr &&
             stages->IsReady() && Career3DManager::Instance() != nullptr;
    }));
  }

  // A fast swipe of finger 0 down the screen: forward along the map.
  void Fling() {
    const float h = static_cast<float>(engine::Screen::height());
    engine::Vector2 p{100, 0.8f * h};
    engine::Input::InjectTouchBegin(0, p);
    Step();
    for (int i = 0; i < 4; ++i) {
      p.y -= 0.06f * h;
      engine::Input::InjectTouchMove(0, p);
      Step();
    }
    engine::Input::InjectTouchEnd(0, p);
    Step();
  }
};

TEST_F(CareerMapJourneyTest, TheMapBuildsOverFramesFlingsAlongTheChaptersAndEndsEmpty) {
  StartAndReachMainPage();
  Career3DManager* map = Career3DManager::Instance();
  Career3DStadiumHandler* stadiums = map->career3DStadiumHandler.get();
  QuantizedDragMovementHandler* scroller = map->quantizedDragMovementHandler.get();
  ASSERT_NE(stadiums, nullptr);
  ASSERT_NE(scroller, nullptr);
  CareerManager* career = CareerManager::Instance();
  EXPECT_EQ(career->GetCurrentChapterID(), 1);
  EXPECT_EQ(career->GetPlayerStars(), 3);

  // The pages that open the career ask for the chapters' custom stadiums first.
  stadiums->DownloadStadiumBundle(true);
  EXPECT_EQ(stadiums->customStadiumBundles(), (std::vector<std::string>{"career_bundle_1", "career_bundle_2"}));
  ASSERT_TRUE(RunUntil([stadiums] { return stadiums->stadiums.size() == 2; }));
  EXPECT_EQ(stadiums->stadiums[1].stadiumName, "career_stadium_1");
  EXPECT_EQ(stadiums->stadiums[1].stadiumSpawnNumber, 6);  // capped

  // Entering the page starts the map; it builds over several frames, then shows.
  UIManager::GoToPage("Career3DPage");
  Step();
  EXPECT_TRUE(GameManager::isInCareerMode);
  EXPECT_TRUE(map->IsLoaded());
  EXPECT_FALSE(map->IsShowing());
  int frames = 0;
  ASSERT_TRUE(RunUntil([map, &frames] {
    ++frames;
    return map->IsShowing();
  }));
  EXPECT_GT(frames, 5);
  EXPECT_EQ(stadiums->GetVisibleStadiumIds(), (std::vector<int32_t>{1}));
  const Career3DStadiumHandler::Career3DStadium* first = stadiums->FindStadium(1);
  ASSERT_NE(first, nullptr);
  ASSERT_TRUE(first->instantiatedStadium);
  // Chapter 1 names the custom model, which came in its bundle.
  const auto& customPool = stadiums->FindPool("career_stadium_1")->items();
  EXPECT_NE(std::find_if(customPool.begin(), customPool.end(),
                         [first](const auto& i) { return i.get() == first->instantiatedStadium.get(); }),
            customPool.end());
  EXPECT_EQ(map->GetCurrentVisualizedChapter(), 1);
  Career3DStageInstantiator* stages = map->career3DStageHandler->instantiator.get();
  ASSERT_NE(stages, nullptr);
  EXPECT_NE(stages->GetInstantiatedStage(101), nullptr);
  EXPECT_EQ(stages->GetInstantiatedStage(201), nullptr);
  // The player's label stands over the current stage.
  ASSERT_NE(stages->GetInstantiatedStage(career->GetCurrentStageId()), nullptr);
  EXPECT_TRUE(map->playerLabelCanvas->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(map->playerLabelCanvas->transform()->position().x,
                  stages->GetInstantiatedStage(career->GetCurrentStageId())->playerLabelPlaceholder->position().x);
  // Each pedestal shows its stage's state: all medals won, open, or still locked.
  const engine::Color completeLook{1, 0.82f, 0.3f, 1}, openLook{1, 1, 1, 1}, lockedLook{0.45f, 0.47f, 0.52f, 1};
  auto pedestalLook = [stages](int32_t stageId) {
    Career3DStageInstance* stage = stages->GetInstantiatedStage(stageId);
    engine::Transform* pedestal = stage != nullptr ? stage->transform()->Find("Pedestal") : nullptr;
    auto* renderer = pedestal != nullptr ? pedestal->gameObject()->GetComponent<engine::MeshRenderer>() : nullptr;
    return renderer != nullptr && renderer->sharedMaterial() ? renderer->sharedMaterial()->GetColor("_Color")
                                                            : engine::Color{0, 0, 0, 0};
  };
  EXPECT_EQ(pedestalLook(101), completeLook);
  ASSERT_NE(career->GetCurrentStageId(), 101);
  EXPECT_EQ(pedestalLook(career->GetCurrentStageId()), openLook);

  // A drag and a fling through the engine's input.
  std::vector<std::string> events;
  scroller->OnMovementBegin.Subscribe([&events](QuantizedDragMovementHandler*) { events.push_back("MovementBegin"); });
  scroller->OnDragBegin.Subscribe([&events](QuantizedDragMovementHandler*) { events.push_back("DragBegin"); });
  scroller->OnDragEnded.Subscribe([&events](QuantizedDragMovementHandler*) { events.push_back("DragEnded"); });
  scroller->OnMovementEnded.Subscribe([&events](QuantizedDragMovementHandler*) { events.push_back("MovementEnded"); });
  Fling();
  ASSERT_TRUE(RunUntil([scroller] { return scroller->GetState() == QuantizedDragMovementHandler::State::Still; }, 300));
  EXPECT_EQ(events, (std::vector<std::string>{"MovementBegin", "DragBegin", "DragEnded", "MovementEnded"}));
  EXPECT_EQ(scroller->GetDragPosition(), 20.0f);  // chapter 1 looks at the next stadium, its lock sign
  std::vector<int32_t> live = stadiums->GetVisibleStadiumIds();
  std::sort(live.begin(), live.end());
  EXPECT_EQ(live, (std::vector<int32_t>{1, 2}));
  EXPECT_NE(stages->GetInstantiatedStage(201), nullptr);
  EXPECT_EQ(pedestalLook(201), lockedLook);

  // The stands' flares loop their time, fed each frame from the real clock.
  std::vector<std::shared_ptr<engine::Material>> flares;
  for (Career3DStadiumInstance* stadium : engine::FindObjectsOfType<Career3DStadiumInstance>())
    for (const auto& material : stadium->flareMaterials()) flares.push_back(material);
  ASSERT_FALSE(flares.empty());
  const float before = flares.front()->GetFloat("_LoopTime");
  RunSeconds(0.25);
  const float after = flares.front()->GetFloat("_LoopTime");
  EXPECT_NE(after, before);
  EXPECT_GE(after, 0.0f);
  EXPECT_LT(after, 1.0f / 2.0f / 0.5f) << "below one loop of the flare's noise";

  // Chapter 2 is locked: the sign at stadium 1 asks for its medals.
  Career3DStageBlocker* blocker = stadiums->stageBlocker();
  ASSERT_NE(blocker, nullptr);
  EXPECT_TRUE(blocker->gameObject()->activeInHierarchy());
  EXPECT_EQ(blocker->numberOfMedalsText->text, "6");
  EXPECT_EQ(blocker->mainTextMesh->text, "Requires");

  // Leaving the career by the controller's call empties every pool.
  GameManager::Services().EndCareer(true);
  EXPECT_FALSE(GameManager::isInCareerMode);
  EXPECT_FALSE(map->IsLoaded());
  for (const auto& config : stadiums->stadiums) {
    SCOPED_TRACE(config.stadiumName);
    ASSERT_NE(stadiums->FindPool(config.stadiumName), nullptr);
    EXPECT_TRUE(stadiums->FindPool(config.stadiumName)->items().empty());
  }
  EXPECT_TRUE(stages->basePool()->items().empty());
  EXPECT_TRUE(stages->challengePool()->items().empty());
  EXPECT_TRUE(stages->linkPool()->items().empty());
  EXPECT_TRUE(stages->prizePool()->items().empty());
  EXPECT_TRUE(stadiums->GetVisibleStadiumIds().empty());
}

// Back on the main page while the map still builds: the build is given up
// and the map let go, so the career page never opens over the main page.
TEST_F(CareerMapJourneyTest, TheMainPageGivesUpAMapStillBuilding) {
  StartAndReachMainPage();
  Career3DManager* map = Career3DManager::Instance();
  UIManager::GoToPage("Career3DPage");
  Step();
  ASSERT_TRUE(map->IsLoaded());
  ASSERT_FALSE(map->IsShowing());
  UIManager::GoToPage("MainPage");
  ASSERT_TRUE(RunUntil([] { return UIManager::ActivePageName() == "MainPage"; }));
  EXPECT_FALSE(map->IsLoaded());
  EXPECT_FALSE(GameManager::isInCareerMode);
  for (int32_t i = 0; i < 120; ++i) Step();
  EXPECT_FALSE(map->IsShowing());
  EXPECT_EQ(UIManager::ActivePageName(), "MainPage");
}

// While the map builds, the opponent's match balls are switched on in front
// of its camera, a frame apart, so they are drawn once; then hidden again.
TEST_F(CareerMapJourneyTest, TheOpponentsBallsAreDrawnOnceWhileTheMapBuildsThenHidden) {
  StartAndReachMainPage();
  if (HasFatalFailure()) return;
  UIMatchMakingPage::LoadStage();
  ASSERT_TRUE(RunUntil([] { return Rerora::GameplayManager::Get() != nullptr; }));
  const auto& balls = Rerora::GameplayManager::Get()->GetStateData().otherPlayerBalls;
  ASSERT_FALSE(balls.empty());
  for (const auto& ball : balls) ball->gameObject()->SetActive(false);

  Career3DManager* map = Career3DManager::Instance();
  UIManager::GoToPage("Career3DPage");
  size_t mostShown = 0;
  ASSERT_TRUE(RunUntil([&] {
    size_t shown = 0;
    for (const auto& ball : balls) shown += ball && ball->gameObject()->activeSelf() ? 1 : 0;
    mostShown = std::max(mostShown, shown);
    return map->IsShowing();
  }));
  EXPECT_EQ(mostShown, balls.size()) << "each ball was drawn";
  for (const auto& ball : balls) EXPECT_FALSE(ball->gameObject()->activeSelf());
  // Side by side, half a unit apart along the camera's right.
  if (balls.size() > 1) {
    EXPECT_NEAR(engine::Vector3::Distance(balls[0]->transform()->position(), balls[1]->transform()->position()), 0.5f,
                1e-3f);
  }
}

// The map camera looks down on the chapter's stadium and its stages, and the
// menu background's camera stops while the map shows: the page picture shows
// the map, not the background over it.
TEST_F(CareerMapJourneyTest, ThePagePictureShowsTheStadiumAndTheStagesFromAbove) {
  StartAndReachMainPage();
  Career3DManager* map = Career3DManager::Instance();
  UIManager::GoToPage("Career3DPage");
  ASSERT_TRUE(RunUntil([map] { return map->IsShowing(); }));
  for (int i = 0; i < 30; ++i) Step();
  engine::GameObject* background = UIBackgroundController::Instance()->background.get();
  ASSERT_NE(background, nullptr);
  background->SetActive(true);
  background->GetComponent<engine::ui::Image>()->SetColor(engine::Color(1, 0, 1, 1));
  if (auto* group = background->GetComponent<engine::ui::CanvasGroup>()) group->SetAlpha(1.0f);
  engine::Camera* camera = map->career3DCamera->GetComponent<engine::Camera>();
  ASSERT_NE(camera, nullptr);
  constexpr int32_t kW = 320, kH = 180;
  engine::Texture2D screen(kW, kH);
  engine::ui::CanvasPainter::PaintScreen(screen);
  const std::vector<engine::Color32> pixels = screen.GetPixels32();
  const Career3DStadiumHandler::Career3DStadium* first = map->career3DStadiumHandler->FindStadium(1);
  ASSERT_TRUE(first != nullptr && first->instantiatedStadium);
  Career3DStageInstance* stage = map->career3DStageHandler->GetInGameStage(CareerManager::Instance()->GetCurrentStageId());
  ASSERT_NE(stage, nullptr);
  const struct {
    const char* what;
    engine::Vector3 at;
  } places[] = {{"the stadium", first->instantiatedStadium->transform()->position()},
                {"the current stage", stage->transform()->position()}};
  for (const auto& place : places) {
    SCOPED_TRACE(place.what);
    const engine::Vector3 seen = camera->WorldToViewportPoint(place.at);
    ASSERT_TRUE(seen.z > 0 && seen.x > 0.05f && seen.x < 0.95f && seen.y > 0.05f && seen.y < 0.95f)
        << "in the view: " << seen.x << ", " << seen.y;
    const engine::Color32 p = pixels[static_cast<size_t>(static_cast<int32_t>(seen.y * kH) * kW + static_cast<int32_t>(seen.x * kW))];
    EXPECT_FALSE(p.r > 150 && p.g < 40 && p.b > 150) << "drawn, not covered by the background";
  }
  // Every renderer the live map shows has something to draw (texts aside):
  // stadium, stages, links, prize balloons, clouds and the lock sign.
  std::set<std::string> drawn;
  for (engine::MeshRenderer* renderer : engine::Object::FindObjectsOfType<engine::MeshRenderer>()) {
    engine::GameObject* go = renderer->gameObject();
    if (go->GetComponent<engine::TextMesh>() != nullptr || go->transform()->position().y < -100) continue;
    engine::Transform* top = go->transform();
    while (top->parent() != nullptr && top->parent()->gameObject() != map->career3DStadiumHandler->gameObject() &&
           top->parent()->gameObject() != map->career3DStageHandler->instantiator->gameObject() &&
           top->parent()->parent() != nullptr)
      top = top->parent();
    const auto* filter = go->GetComponent<engine::MeshFilter>();
    EXPECT_TRUE(filter != nullptr && filter->sharedMesh() && !filter->sharedMesh()->triangles().empty())
        << go->name() << " of " << top->gameObject()->name() << " has no geometry";
    drawn.insert(top->gameObject()->name());
  }
  for (const char* part : {"StageBlocker(Clone)", "PrizeBalloon(Clone)(Clone)", "CloudsLeft(Clone)(Clone)"})
    EXPECT_TRUE(drawn.count(part)) << part << " is on the map";

  // The lock sign's texts show on its board: the picture changes where each
  // stands when it is emptied.
  Career3DStageBlocker* blocker = map->career3DStadiumHandler->stageBlocker();
  ASSERT_TRUE(blocker != nullptr && blocker->gameObject()->activeInHierarchy());
  for (engine::TextMesh* text : {blocker->mainTextMesh.get(), blocker->numberOfMedalsText.get()}) {
    ASSERT_TRUE(text != nullptr && !text->text.empty());
    SCOPED_TRACE(text->text);
    const engine::Bounds local = text->localBounds();
    int32_t x0 = kW, y0 = kH, x1 = 0, y1 = 0;
    for (float bx : {local.min().x, local.max().x}) {
      for (float by : {local.min().y, local.max().y}) {
        const engine::Vector3 v = camera->WorldToViewportPoint(text->transform()->TransformPoint({bx, by, 0}));
        ASSERT_TRUE(v.z > 0 && v.x > 0 && v.x < 1 && v.y > 0 && v.y < 1) << "in the view: " << v.x << ", " << v.y;
        const auto px = static_cast<int32_t>(v.x * kW), py = static_cast<int32_t>(v.y * kH);
        x0 = std::min(x0, px), x1 = std::max(x1, px), y0 = std::min(y0, py), y1 = std::max(y1, py);
      }
    }
    const std::string shown = text->text;
    text->text.clear();
    engine::ui::CanvasPainter::PaintScreen(screen);
    text->text = shown;
    const std::vector<engine::Color32> without = screen.GetPixels32();
    int32_t changed = 0;
    for (int32_t y = y0; y <= y1; ++y) {
      for (int32_t x = x0; x <= x1; ++x) {
        const size_t i = static_cast<size_t>(y * kW + x);
        changed += pixels[i] != without[i] ? 1 : 0;
      }
    }
    EXPECT_GT(changed, 3) << "pixels the text draws in its box " << x0 << ".." << x1 << " x " << y0 << ".." << y1;
  }
}

}  // namespace
