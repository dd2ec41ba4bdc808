// The match as the shipped client shows it: started through the composition
// root against the loopback stand-ins, the match scene loaded beside the
// interface, a scripted turn watched by the camera, the lights, the weather,
// the crowd and the sounds. And the same received shot flies to the same bits
// with or without the presentation around it.

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/CompositionRoot.h"
#include "app/GameMatchServices.h"
#include "config/records/TierData.h"
#include "core/TimeManager.h"
#include "engine/GameObject.h"
#include "engine/Messages.h"
#include "engine/SceneManager.h"
#include "engine/Screen.h"
#include "engine/Template.h"
#include "engine/Transform.h"
#include "engine/Time.h"
#include "engine/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "engine/math/Ray.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasPainter.h"
#include "match/ball/BallPhysics.h"
#include "match/control/GameplayManager.h"
#include "match/control/Rerora.h"
#include "testing/match/MatchTestFixture.h"
#include "match/control/ScriptedShots.h"
#include "match/keeper/GoalkeeperBehaviour.h"
#include "match/striker/PlayerInputs.h"
#include "match/striker/PlayerShots.h"
#include "persistence/PlayerData.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "core/TimeSource.h"
#include "platform/DateTime.h"
#include "presentation/CameraManager.h"
#include "presentation/LightingManager.h"
#include "presentation/audio/GameAudioManager.h"
#include "presentation/audio/GameplaySounds.h"
#include "presentation/camera/CameraShake.h"
#include "presentation/camera/CameraUtils.h"
#include "presentation/stage/CrowdManager.h"
#include "presentation/stage/EventCustomVisualHandler.h"
#include "presentation/stage/RenderTextureGenerator.h"
#include "presentation/stage/ShadowMapCamera.h"
#include "presentation/stage/StadiumPersonalization.h"
#include "presentation/stage/CrowdUVTileAnimationController.h"
#include "presentation/stage/StageGraphicManager.h"
#include "presentation/stage/WeatherManager.h"
#include "testing/ClientFixture.h"
#include "ui/shell/UIFader.h"

namespace view_test {

// The ball's contact effects come with the kick physics; until they do, this
// does what they do on a post in a duel: the camera shakes, the crowd "oooh"s.
class PostEffects : public engine::MonoBehaviour {
 public:
  int32_t posts = 0;
  float shakeAt = -1;
  void OnHit(Rerora::Ball::BallPhysics::Hit* hit) {
    if (hit == nullptr || hit->colliderType != Rerora::Ball::BallPhysics::ColliderType::Pole) return;
    ++posts;
    if (auto* cameras = Rerora::Cameras::CameraManager::Instance()) cameras->shake->RandomShake(0.165f, 4, 0.35f);
    if (GameAudioManager* audio = GameAudioManager::Instance()) audio->PlayGoalPostExultSoundFK();
    shakeAt = TimeManager::time();
  }
  const engine::MessageTable& Messages() const override {
    static const engine::MessageTable table(engine::MonoBehaviour::Messages(),
                                            {engine::Message("OnHit", &PostEffects::OnHit)});
    return table;
  }
};

}  // namespace view_test

ENGINE_REGISTER_TYPE(view_test::PostEffects, engine::Component);

namespace {

using engine::Vector2;
using engine::Vector3;
using Rerora::GameplayManager;
using Rerora::GameType;
using Rerora::OtherState;
using Rerora::State;
using Rerora::Cameras::CamStates;
using Rerora::Lighting::LightStates;
using R = Rerora::Rerora;

class MatchViewTest : public freekick::testing::ClientFixture {
 protected:
  static constexpr int32_t kMatchFrame = 900;

  // The client up and signed in, the match scene beside its scenes.
  void OpenMatch() {
    ASSERT_TRUE(StartClient());
    ASSERT_TRUE(RunUntil([] { return SessionOpen(); }));
    // The sign-in's length follows real time; the match starts at the same frame of every run.
    ASSERT_TRUE(RunUntil([] { return engine::Time::frameCount() >= kMatchFrame; }, kMatchFrame));
    audio = GameAudioManager::Instance();
    ASSERT_NE(audio, nullptr);
    audio->EnableSounds();
    ASSERT_TRUE(engine::SceneManager::LoadScene("match", engine::LoadSceneMode::Additive));
    Step();
    gm = GameplayManager::Get();
    ASSERT_NE(gm, nullptr);
    cameras = gm->GetStateData().cameraManager.get();
    ASSERT_NE(cameras, nullptr);
    // From here the device's clock follows the frames, so the match clock repeats exactly.
    const double start = engine::Time::unscaledTimeAsDouble();
    PlayerData::utcNow = [start] {
      return platform::DateTime::FromUnixTimeMilliseconds(
          1760000000000 + static_cast<int64_t>((engine::Time::unscaledTimeAsDouble() - start) * 1000.0));
    };
    PlayerData::Instance()->SyncClientAndServerTime(1760000000000);
  }
  void TearDown() override {
    PlayerData::utcNow = nullptr;
    ClientFixture::TearDown();
  }
  Rerora::GameplayManagerStateData& data() { return gm->GetStateData(); }
  engine::Camera& Cam() { return *cameras->cam; }

  // The local striker's finished swipe of `delta` pixels from just below the
  // ball as the match camera shows it; the shot's errors drawn from a known seed.
  void Shoot(Vector2 delta, float duration) {
    const Vector3 b = Cam().WorldToScreenPoint(data().ballPhysics->transform()->position());
    Rerora::Player::PlayerInputs::TouchData t;
    t.startPostion = Vector2{b.x, b.y - 40};
    t.endPosition = t.startPostion + delta;
    t.duration = duration;
    t.length = delta.magnitude() * Rerora::Player::InputUtils::screenToUnits();
    t.speed = t.length / duration;
    data().playerInputs->lastTouch = t;
    engine::Random::InitState(20250101);
    gm->OnEndTouch(true);
  }

  // The opponent's shot from its spot onto the right post, as its device sends it.
  void OpponentShootsAtThePost() {
    data().otherPlayerShots->PrepareNewShot(data());
    data().otherPlayerShots->PlaceStriker(false, data(), true);
    const auto shot = match_test::ShotFromOpponentSpot(data(), Vector3{3.8f, 1.0f, 0}, 0.8f, 0.5f);
    gm->OnOpponentShot(match_test::ShotTakenMessage(shot, gm->GetMatchTime(), 0, 1, 0));
  }

  bool Heard(const std::string& clip) const {
    for (const engine::AudioSource* source : audio->PooledSources()) {
      for (const std::string& c : source->soundingClips()) {
        if (c == clip) return true;
      }
    }
    return false;
  }

  GameAudioManager* audio = nullptr;
  GameplayManager* gm = nullptr;
  Rerora::Cameras::CameraManager* cameras = nullptr;
};

// A duel turn of the shipped client: the striker's view and its follow of the
// ball, the pause, the crowd's cheer at a goal, then the keeper's view, a post
// hit that shakes the camera, and the weather and lights through it all.
TEST_F(MatchViewTest, TheCameraLightsWeatherAndCrowdFollowAScriptedDuelTurn) {
  OpenMatch();
  auto* posts = data().ballPhysics->gameObject()->AddComponent<view_test::PostEffects>();
  data().otherBallPhysics->gameObject()->AddComponent<view_test::PostEffects>();
  gm->nextGameWeather = "rain";
  Rerora::TierData tier;
  gm->StartGame(GameType::PenaltyKicks, Rerora::MultiPlayer, tier);
  ASSERT_EQ(gm->GetPlayerState(), State::PrepareShot);

  // The server's weather reached the stage: rain falls and is heard.
  WeatherManager* weather = WeatherManager::Instance();
  ASSERT_NE(weather, nullptr);
  EXPECT_EQ(weather->GetWeatherType(), WeatherManager::WeatherType::Rain);
  EXPECT_TRUE(audio->IsPlayingAmbient("rain"));

  // The striker's set-up: c + q·offset, looking at c + q·target.
  EXPECT_EQ(cameras->state(), CamStates::PrepareStriker);
  EXPECT_EQ(data().lightManager->state(), LightStates::Striker);
  {
    const auto& set = cameras->GetCurrentCamFovData().freeKicksFovSet;
    Vector3 offset, target;
    Rerora::Cameras::CameraUtils::GetBallOffsetAndTarget(R::PK_cameraDistance, 0.6f, 8, set.logicalFov, offset, target);
    const auto& shots = *data().playerShots;
    const engine::Quaternion q = engine::Quaternion::LookRotation(shots.direction);
    const Vector3 ball = shots.startPosition + Vector3{0, R::kBallRadius, 0};
    const Vector3 eye = ball + q * offset;
    Step();
    EXPECT_LT(Vector3::Distance(Cam().transform()->position(), eye), 1e-3f);
    EXPECT_LT(Vector3::Distance(Cam().transform()->forward(), (ball + q * target - eye).normalized()), 1e-3f);
  }

  // The shot flies; the camera follows the ball and never zooms in past 23°.
  const Vector3 setUp = Cam().transform()->position();
  Shoot(Vector2{0, 300}, 0.2f);
  ASSERT_EQ(gm->GetPlayerState(), State::Shoot);
  data().otherRecivedShot = true;
  bool followed = false;
  float narrowest = 180;
  for (int32_t i = 0; i < 30; ++i) {
    Step();
    followed = followed || cameras->state() == CamStates::StrikerBallFollow;
    narrowest = std::min(narrowest, Cam().fieldOfView());
  }
  EXPECT_TRUE(followed);

  // Paused, neither the ball nor the camera moves.
  TimeSource* master = TimeManager::Instance()->MasterSource();
  master->Pause();
  const Vector3 ballAtPause = data().ballPhysics->transform()->position();
  const Vector3 camAtPause = Cam().transform()->position();
  StepFrames(20);
  EXPECT_EQ(data().ballPhysics->transform()->position(), ballAtPause);
  EXPECT_EQ(Cam().transform()->position(), camAtPause);
  EXPECT_FALSE(std::isnan(camAtPause.x));
  master->Resume();

  float goalAt = -1, moved = 0;
  for (int32_t i = 0; i < 600 && goalAt < 0; ++i) {
    Step();
    narrowest = std::min(narrowest, Cam().fieldOfView());
    moved = std::max(moved, Vector3::Distance(Cam().transform()->position(), setUp));
    if (data().ballPhysics->isGoal) goalAt = engine::Time::time();
  }
  EXPECT_GT(moved, 0.5f);
  EXPECT_GE(narrowest, 23.0f);
  ASSERT_GE(goalAt, 0) << "the scripted shot is a goal";
  EXPECT_EQ(posts->posts, 0);

  // The goal's notice cheers the crowd; its groups sit down one by one from 3 s on.
  std::vector<Rerora::CrowdUVTileAnimationController*> groups =
      engine::FindObjectsOfType<Rerora::CrowdUVTileAnimationController>(false);
  ASSERT_EQ(groups.size(), 3u);
  std::vector<float> cheeredAt(groups.size(), -1), satAt(groups.size(), -1);
  for (double t = 0; t < 6; t += kFrame) {
    Step();
    for (size_t g = 0; g < groups.size(); ++g) {
      if (cheeredAt[g] < 0 && groups[g]->IsExulting()) cheeredAt[g] = engine::Time::time();
      if (cheeredAt[g] >= 0 && satAt[g] < 0 && !groups[g]->IsExulting()) satAt[g] = engine::Time::time();
    }
  }
  std::sort(satAt.begin(), satAt.end());
  for (size_t g = 0; g < groups.size(); ++g) {
    SCOPED_TRACE(g);
    ASSERT_GE(cheeredAt[g], 0);
    EXPECT_EQ(cheeredAt[g], cheeredAt[0]);
    EXPECT_GE(satAt[g] - cheeredAt[g], 3.0f - 1e-3f);
    EXPECT_LT(satAt[g] - cheeredAt[g], 3.0f + 0.05f * static_cast<float>(g) + 0.07f);
  }

  // The keeper's turn: the view from the opponent's spot, the keeper's light
  // turned by the camera's yaw of that moment.
  gm->SwitchToGoalkeeper(false);
  EXPECT_EQ(cameras->state(), CamStates::PrepareGoalkeeper);
  EXPECT_EQ(data().lightManager->state(), LightStates::Goalkeeper);
  const float lightYaw = data().lightManager->transform()->eulerAngles().y;
  EXPECT_NEAR(std::fmod(lightYaw - Cam().transform()->eulerAngles().y + 720.0f, 360.0f), 60.0f, 1e-2f);

  // The opponent hits the post: the camera shakes around its rest and settles there.
  OpponentShootsAtThePost();
  view_test::PostEffects* otherPosts = data().otherBallPhysics->gameObject()->GetComponent<view_test::PostEffects>();
  for (int32_t i = 0; i < 300 && otherPosts->posts == 0; ++i) Step();
  ASSERT_EQ(otherPosts->posts, 1);
  EXPECT_TRUE(Heard("oooh"));
  EXPECT_EQ(data().lightManager->transform()->eulerAngles().y, lightYaw);
  float furthest = 0;
  for (int32_t i = 0; i < 20; ++i) {
    Step();
    furthest = std::max(furthest, Vector3::Distance(Cam().transform()->position(), cameras->prevPos));
  }
  EXPECT_GT(furthest, 0.01f);
  StepFrames(120);
  EXPECT_LT(Vector3::Distance(Cam().transform()->position(), cameras->prevPos), 1e-4f);
  EXPECT_EQ(weather->GetWeatherType(), WeatherManager::WeatherType::Rain);
}

// The shooting-race lesson switches the stadium's trail camera on and leaves it
// on: it must add nothing to what the match camera draws, in either role
// (it once cleared the screen and drew the stadium from its fixed spot, lit for
// the keeper's view from behind).
TEST_F(MatchViewTest, TheStadiumsTrailCameraLeavesBothRolesViewsAsTheMatchCameraDrawsThem) {
  OpenMatch();
  ASSERT_TRUE(engine::SceneManager::LoadScene("Stage_02", engine::LoadSceneMode::Additive));
  Step();
  engine::GameObject* stage = engine::GameObject::Find("Stage_02");
  ASSERT_NE(stage, nullptr);
  engine::Transform* trail = stage->transform()->Find("TrailCamera");
  ASSERT_NE(trail, nullptr);
  Rerora::TierData tier;
  gm->StartGame(GameType::PenaltyKicks, Rerora::MultiPlayer, tier);
  Step();
  // The pages over the match are not what is looked at here.
  for (engine::ui::Canvas* canvas : engine::FindObjectsOfType<engine::ui::Canvas>()) canvas->SetEnabled(false);
  constexpr int32_t kW = 192, kH = 108;
  const auto picture = [&] {
    engine::Texture2D screen(kW, kH);
    engine::ui::CanvasPainter::PaintScreen(screen);
    return screen.GetPixels32();
  };
  const auto same = [](const std::vector<engine::Color32>& a, const std::vector<engine::Color32>& b) {
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(engine::Color32)) == 0;
  };
  for (const bool keeper : {false, true}) {
    SCOPED_TRACE(keeper ? "keeper" : "striker");
    if (keeper) {
      gm->SwitchToGoalkeeper(false);
      Step();
      ASSERT_EQ(cameras->state(), CamStates::PrepareGoalkeeper);
    }
    trail->gameObject()->SetActive(false);
    const std::vector<engine::Color32> matchCamera = picture();
    trail->gameObject()->SetActive(true);
    EXPECT_TRUE(same(picture(), matchCamera));
  }
}

// A frame of the striker's view as the client pictures it: the striker's
// shadow darkens the pitch beside its feet, on the side away from the light,
// and the picture changes nowhere else.
TEST_F(MatchViewTest, TheStrikersShadowLiesOnThePitchInAPictureOfTheMatch) {
  OpenMatch();
  Rerora::TierData tier;
  gm->StartGame(GameType::PenaltyKicks, Rerora::MultiPlayer, tier);
  StepFrames(2);
  ASSERT_EQ(data().lightManager->state(), LightStates::Striker);
  for (engine::ui::Canvas* canvas : engine::FindObjectsOfType<engine::ui::Canvas>()) canvas->SetEnabled(false);
  constexpr int32_t kW = 960, kH = 540;
  const auto picture = [&] {
    engine::Texture2D screen(kW, kH);
    engine::ui::CanvasPainter::PaintScreen(screen);
    return screen.GetPixels32();
  };
  const auto toPicture = [&](Vector3 world) {
    const Vector3 s = Cam().WorldToScreenPoint(world);
    return Vector3{s.x * kW / static_cast<float>(engine::Screen::width()),
                   s.y * kH / static_cast<float>(engine::Screen::height()), s.z};
  };
  const engine::GameObject* striker = data().playerShots->striker.get();
  ASSERT_NE(striker, nullptr);
  ShadowMapCamera* shadow = striker->GetComponentInChildren<ShadowMapCamera>();
  ASSERT_NE(shadow, nullptr);
  const engine::Transform* body = striker->transform()->Find("Body");
  ASSERT_NE(body, nullptr);
  Vector3 awayFromTheLight = data().lightManager->transform()->forward();
  awayFromTheLight.y = 0;
  awayFromTheLight = awayFromTheLight.normalized();
  // The lit edge of the body's footprint (0.4 by 0.26 m round its foot).
  const Vector3 litEdge = body->TransformPoint(Vector3{-0.8f, 0, 0.3f}) - awayFromTheLight * 0.25f;

  const std::vector<engine::Color32> lit = picture();
  shadow->gameObject()->SetActive(false);
  const std::vector<engine::Color32> bare = picture();
  const auto at = [&](const std::vector<engine::Color32>& p, int32_t px, int32_t py) {
    return p[static_cast<size_t>(py * kW + px)];
  };
  const engine::Transform* receiver = shadow->reciverMesh->transform();
  float x0 = kW, x1 = 0, y0 = kH, y1 = 0;
  for (const Vector3 corner :
       {Vector3{-0.5f, -0.5f, 0}, Vector3{0.5f, -0.5f, 0}, Vector3{0.5f, 0.5f, 0}, Vector3{-0.5f, 0.5f, 0}}) {
    const Vector3 p = toPicture(receiver->TransformPoint(corner));
    x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
  }
  int32_t darker = 0, beyondTheBody = 0;
  for (int32_t py = 0; py < kH; ++py) {
    for (int32_t px = 0; px < kW; ++px) {
      const engine::Color32 a = at(lit, px, py), b = at(bare, px, py);
      if (a == b) continue;
      // Darker, in the pitch's own hue, and only under the receiver.
      EXPECT_TRUE(a.r <= b.r && a.g < b.g && a.b <= b.b) << px << "," << py;
      EXPECT_TRUE(px >= x0 - 1 && px <= x1 + 1 && py >= y0 - 1 && py <= y1 + 1) << px << "," << py;
      ++darker;
      // Where on the ground this pixel looks.
      const float sx = (static_cast<float>(px) + 0.5f) * engine::Screen::width() / kW;
      const float sy = (static_cast<float>(py) + 0.5f) * engine::Screen::height() / kH;
      const engine::Ray ray = Cam().ScreenPointToRay(Vector3{sx, sy, 0});
      const Vector3 ground = ray.GetPoint(-ray.origin().y / ray.direction().y);
      if (Vector3::Dot(ground - litEdge, awayFromTheLight) > 0) ++beyondTheBody;
    }
  }
  EXPECT_GT(darker, 200);
  EXPECT_GT(beyondTheBody, darker * 9 / 10);
}

// A single-mode scene load replaces those loaded before it; the presentation
// managers of the first scene stay, the same objects.
TEST_F(MatchViewTest, ThePresentationManagersOutliveAStagesScene) {
  ASSERT_TRUE(StartClient());
  ASSERT_TRUE(RunUntil([] { return SessionOpen(); }));
  const std::vector<const engine::Object*> before = {
      GameAudioManager::Instance(), UIFader::Instance(), StageGraphicManager::Instance(),
      StadiumPersonalization::Get(), EventCustomVisualHandler::Get(), RenderTextureGenerator::Get()};
  for (const engine::Object* manager : before) ASSERT_NE(manager, nullptr);
  ASSERT_TRUE(engine::SceneManager::LoadScene("match", engine::LoadSceneMode::Single));
  StepFrames(3);
  const std::vector<const engine::Object*> after = {
      GameAudioManager::Instance(), UIFader::Instance(), StageGraphicManager::Instance(),
      StadiumPersonalization::Get(), EventCustomVisualHandler::Get(), RenderTextureGenerator::Get()};
  EXPECT_EQ(after, before);
  ASSERT_NE(GameplayManager::Get(), nullptr);
}

// What a duel turn leaves: every state of both balls' flights as raw bytes,
// and the next draws of the match's shared generator.
struct TurnTrace {
  std::vector<unsigned char> states;
  std::vector<int32_t> matchDraws;
  uint32_t engineGenerator = 0;
};

class MatchDeterminismTest : public MatchViewTest {
 protected:
  // The presentation of the match scene switched off or taken away, the audio manager too.
  void StripPresentation() {
    for (const char* name : {"Crowd", "Weather"}) {
      engine::GameObject* go = engine::GameObject::Find(name);
      ASSERT_NE(go, nullptr) << name;
      go->SetActive(false);
    }
    engine::DestroyImmediate(gm->GetComponent<GameplaySounds>());
    engine::DestroyImmediate(cameras->GetComponent<CameraShake>());
    for (auto* group : engine::FindObjectsOfType<Rerora::CrowdUVTileAnimationController>(true)) group->SetEnabled(false);
    data().lightManager->SetEnabled(false);
    // No audio manager at all: whatever the sounds draw must not reach the match.
    engine::DestroyImmediate(audio);
    audio = nullptr;
  }

  static void Keep(TurnTrace& trace, const Rerora::Ball::BallPhysics& ball) {
    if (!ball.physicsEnabled) return;
    const auto& s = ball.NewestState();
    const auto* raw = reinterpret_cast<const unsigned char*>(&s);
    trace.states.insert(trace.states.end(), raw, raw + sizeof(s));
  }

  TurnTrace Play(bool withPresentation) {
    TurnTrace trace;
    OpenMatch();
    if (!withPresentation) StripPresentation();
    gm->nextGameWeather = "rain";
    Rerora::TierData tier;
    gm->StartGame(GameType::PenaltyKicks, Rerora::MultiPlayer, tier);
    data().universalRandom = Rerora::MatchRandom(4711);
    Shoot(Vector2{0, 300}, 0.2f);
    data().otherRecivedShot = true;
    for (int32_t i = 0; i < 600 && !data().ballPhysics->isGoal; ++i) {
      Step();
      Keep(trace, *data().ballPhysics);
    }
    // The goal's cheer and the crowd's swells, where there is an audio manager to play them.
    if (audio != nullptr) audio->PlayExultSound(true);
    if (auto* sounds = gm->GetComponent<GameplaySounds>()) sounds->StartRandomSounds();
    gm->SwitchToGoalkeeper(false);
    OpponentShootsAtThePost();
    for (int32_t i = 0; i < 300; ++i) {
      Step();
      Keep(trace, *data().otherBallPhysics);
    }
    for (int32_t i = 0; i < 8; ++i) trace.matchDraws.push_back(data().universalRandom.Next());
    trace.engineGenerator = engine::Random::state().s0;
    return trace;
  }
};

// Presentation draws from no generator the match uses and moves no ball.
TEST_F(MatchDeterminismTest, TheTurnFliesToTheSameBitsWithOrWithoutThePresentation) {
  const TurnTrace with = Play(true);
  ASSERT_FALSE(HasFatalFailure());
  PlayerData::utcNow = nullptr;
  Restart();
  const TurnTrace without = Play(false);
  ASSERT_GT(with.states.size(), 100 * sizeof(Rerora::Ball::BallPhysics::BallState));
  EXPECT_EQ(with.states.size(), without.states.size());
  EXPECT_TRUE(with.states == without.states);
  EXPECT_EQ(with.matchDraws, without.matchDraws);
  // The presentation's random looks (the crowd's shake) draw from their own
  // generators, so not even the engine's shared one moves.
  EXPECT_EQ(with.engineGenerator, without.engineGenerator);
}

}  // namespace
