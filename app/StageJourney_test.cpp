// Stadium stages in the shipped client: "Stage_03" comes from the content host's stadium bundles
// (its scene, its effects and their sounds, its lighting, the dressing of the tier's stadium
// when shown, the screen faded back in) beside the game's own scenes, a match is played in it,
// and a stage whose bundles never come gives way to the packaged "Stage_02".

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "controller/GameManager.h"
#include "config/records/TierData.h"
#include "downloads/DynamicImageCacher.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/SceneManager.h"
#include "engine/audio/AudioClip.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Texture.h"
#include "engine/render/ParticleSystem.h"
#include "match/ball/BallEffects.h"
#include "match/ball/BallPhysics.h"
#include "match/control/GameplayManager.h"
#include "match_ui/UIMatchMakingPage.h"
#include "presentation/audio/GameAudioManager.h"
#include "protocol/RequiredFields.h"
#include "presentation/stage/StadiumPersonalization.h"
#include "presentation/stage/StageGraphicManager.h"
#include "presentation/stage/StageTestSupport.h"
#include "presentation/stage/StagesDownloadManager.h"
#include "testing/ClientFixture.h"
#include "testing/PersonMatchAnswers.h"
#include "testing/UserInfoAnswer.h"
#include "ui/shell/UIFader.h"
#include "ui/shell/UIManager.h"

namespace {

using freekick::testing::BundlePacker;
using freekick::testing::BundleSpec;
using freekick::testing::ClientFixture;
using Stage = StageGraphicManager::StageConfiguration;

// A short silent mono clip, as a stadium's effects bundle carries its sounds.
std::string SilentWave(uint32_t frames) {
  const auto u32 = [](uint32_t v) {
    return std::string{static_cast<char>(v & 0xff), static_cast<char>((v >> 8) & 0xff),
                       static_cast<char>((v >> 16) & 0xff), static_cast<char>((v >> 24) & 0xff)};
  };
  const auto u16 = [](uint16_t v) { return std::string{static_cast<char>(v & 0xff), static_cast<char>(v >> 8)}; };
  const uint32_t bytes = frames * 2;
  return "RIFF" + u32(36 + bytes) + "WAVE" + "fmt " + u32(16) + u16(1) + u16(1) + u32(22050) + u32(44100) + u16(2) +
         u16(16) + "data" + u32(bytes) + std::string(bytes, '\0');
}

constexpr const char* kStage03Scene = R"({"roots": [{"name": "Stage_03", "children": [
  {"name": "Pitch", "components": [
    {"type": "MeshRenderer", "fields": {"materials": ["materials/stage03/pitch"]}},
    {"type": "StadiumPersonalizationItem", "fields": {"stadiumPersonalizationItemType": "Field", "changingTextureName": "_MainTex"}}]},
  {"name": "BannerLeft", "components": [
    {"type": "MeshRenderer"},
    {"type": "StadiumPersonalizationItem", "fields": {"stadiumPersonalizationItemType": "Banner", "changingTextureName": "_MainTex"}}]},
  {"name": "PlayerLight", "components": [{"type": "Light", "fields": {"type": "Directional", "intensity": 0.8}}]}]}]})";

constexpr const char* kStage03Effects = R"({"type": "StadiumCustomizationEffects", "fields": {
  "supportersSound": "audio/stage03/supporters", "crowdGoalSound": "audio/stage03/goal",
  "randomCrowdExultSounds": ["audio/stage03/exult"],
  "allMaterialsToUsage": [{"material": "materials/stage03/pitch", "usageName": "goalPole"}],
  "allParticleToUsage": [{"particleSystem": "fx/stage03/landing_dust", "usageName": "LandingEffect"}]}})";

constexpr const char* kStage03LandingDust = R"({"name": "landing_dust", "components": [
  {"type": "ParticleSystem", "fields": {"loop": false, "playOnAwake": true, "duration": 0.5, "startLifetime": 0.6}}]})";

class StageJourneyTest : public ClientFixture {
 protected:
  void SetUp() override {
    ClientFixture::SetUp();
    // The player's record, so the walk reaches the main page.
    peer_->SetAnswerCreateSession(false);
    peer_->SetResponder([this](const protocol::req& request, std::vector<protocol::req>& replies) {
      if (match_.Answer(request, replies)) return;
      if (request.type() == protocol::req::CreateSession) {
        protocol::req reply;
        reply.set_type(protocol::req::SessionState);
        reply.mutable_session_state_data()->set_user_id("u-stage");
        reply.mutable_session_state_data()->set_authentication_token("stage-journey-token");
        reply.mutable_session_state_data()->set_user_coins(5000);
        replies.push_back(reply);
        return;
      }
      if (request.type() != protocol::req::UserInfoRequest) return;
      replies.push_back(freekick::testing::UserInfoAnswer(request.user_info_request_data(), 3));
    });
    // The stadium category as the content host serves it.
    BundlePacker::PackCategory(
        ContentRoot() / "gfx-4", "Linux_Stages",
        {BundleSpec{"stage_03",
                    {{"scenes/Stage_03.json", kStage03Scene},
                     {"materials/stage03/pitch.json", R"({"shader": "Stadium/Pitch"})"}},
                    {},
                    {"scenes/Stage_03.json"}},
         BundleSpec{"stage_03_fx",
                    {{"effects.json", kStage03Effects},
                     {"fx/stage03/landing_dust.json", kStage03LandingDust},
                     {"audio/stage03/supporters.wav", SilentWave(2205)},
                     {"audio/stage03/goal.wav", SilentWave(2205)},
                     {"audio/stage03/exult.wav", SilentWave(2205)}},
                    {},
                    {}}});
  }

  // The client signed in and its stadium manager released by the start-up, its category known.
  void StartAndSettle() {
    ASSERT_TRUE(StartClient());
    ASSERT_TRUE(RunUntil([] { return Reached("page MainPage"); })) << ::testing::PrintToString(Journey()->Steps());
    ASSERT_TRUE(RunUntil([] {
      const StagesDownloadManager* manager = StagesDownloadManager::Get();
      return SessionOpen() && ParsedConfiguration() != nullptr && manager != nullptr && manager->IsInitialized() &&
             !manager->IsPaused() && manager->IsReady() &&
             StageGraphicManager::Instance() != nullptr;
    }));
  }

  // The stage rows, as configuration hands them over.
  static void Configure(const std::vector<std::shared_ptr<Stage>>& list) {
    StageGraphicManager::StageMap map;
    for (const auto& s : list) map[s->StageName] = s;
    for (auto& [name, s] : map) s->InterpretPossibleOverrides(map);
    StageGraphicManager::Instance()->OnConfigDataParsed(map);
  }

  // The first duel tier that is open.
  static std::shared_ptr<Rerora::TierData> FirstDuelTier() {
    for (const auto& [id, candidate] : ParsedConfiguration()->tiersData) {
      if (candidate && candidate->gameplayType == GameManager::GameplayTypes::Penaltykick && !candidate->isComingSoon)
        return candidate;
    }
    return nullptr;
  }

  // A queued match is paired at once and starts once the field is ready.
  freekick::testing::PersonMatchAnswers match_{"stage-match", 31};

  size_t Fetches(const std::string& path) const {
    size_t count = 0;
    for (const auto& request : contentHost_->Requests()) {
      if (request.method == "GET" && request.target.substr(0, request.target.find('?')) == path) ++count;
    }
    return count;
  }
};

TEST_F(StageJourneyTest, Stage03ComesFromTheStadiumBundlesDressedLitAndFadedIn) {
  StartAndSettle();
  StageGraphicManager* stages = StageGraphicManager::Instance();
  GameAudioManager* audio = GameAudioManager::Instance();
  ASSERT_NE(audio, nullptr);

  // The stadium of the tier played (the configuration's last tier), its field picture held by
  // the image cacher.
  ASSERT_NE(GameManager::Instance(), nullptr);
  for (const auto& [id, tier] : ParsedConfiguration()->tiersData) GameManager::Instance()->CurrentTierId = id;
  const int32_t stadium = StageGraphicManager::hooks().currentTierStadiumId();
  ASSERT_GE(stadium, 0);
  DynamicImageCacher* images = DynamicImageCacher::Get();
  ASSERT_NE(images, nullptr);
  std::shared_ptr<engine::Texture> fieldPicture = std::make_shared<engine::Texture2D>(4, 4);
  images->allTextures.push_back({"stadium_field_test", fieldPicture});
  auto row = std::make_shared<StadiumPersonalization::StadiumConfiguration>();
  row->id = stadium;
  row->fieldTextureId = "stadium_field_test";
  StadiumPersonalization* personalization = StadiumPersonalization::Get();
  ASSERT_NE(personalization, nullptr);
  personalization->OnConfigDataParsed(std::vector<StadiumPersonalization::ConfigurationPtr>{row});
  EXPECT_EQ(row->FieldTexture, fieldPicture);

  Configure({MakeStage("Stage_02", "", "", ""), MakeStage("Stage_03", "Stage_03", "stage_03", "stage_03_fx")});
  UIFader::FadeToBlack(0.0f, 0.0f);
  int called = 0;
  // Loaded for a match: the game leaves the menus (the main page put it there).
  GameManager::Instance()->SetupForOffgame(false, false);
  stages->LoadStage("Stage_03", true, true, [&] { ++called; });
  ASSERT_TRUE(RunUntil([&] { return stages->IsLoaded(); }, 1200));
  EXPECT_EQ(called, 1);
  EXPECT_EQ(Fetches("/gfx-4/Linux_Stages/stage_03"), 1u);
  EXPECT_EQ(Fetches("/gfx-4/Linux_Stages/stage_03_fx"), 1u);

  // The bundle's scene, its root shown as asked; not the packaged stage.
  ASSERT_NE(stages->LoadedStage(), nullptr);
  EXPECT_EQ(stages->LoadedStage()->name(), "Stage_03");
  EXPECT_EQ(engine::GameObject::Find("Stage_02"), nullptr);
  EXPECT_EQ(stages->CurrentLoadedStage()->StageName, "Stage_03");

  // The effects bundle: its sounds reach the audio manager by name.
  ASSERT_NE(stages->GetOverriddenStadiumCrowdGoalSound(), nullptr);
  EXPECT_EQ(stages->GetOverriddenStadiumCrowdGoalSound()->name(), "goal");
  EXPECT_TRUE(audio->ExistClip("exult"));
  EXPECT_TRUE(audio->ExistClip("supporters"));
  EXPECT_NE(stages->GetOverriddenStadiumMaterial("goalPole"), nullptr);

  // Faded in under the stage's own lighting (a sky ambient kept as custom), not the menu's.
  EXPECT_EQ(engine::RenderSettings::ambientMode(), engine::AmbientMode::Custom);
  RunSeconds(1.0);
  EXPECT_FALSE(UIFader::IsActive());

  // Shown, and dressed at activation as the tier's stadium (the game controller that knows the
  // tier is still there): the bundle scene's pitch takes the cached picture.
  stages->SetStageActive(true);
  RunSeconds(0.2);
  EXPECT_TRUE(stages->LoadedStage()->activeSelf());
  EXPECT_EQ(personalization->currentStadiumNumber, stadium);
  engine::GameObject* pitch = engine::GameObject::Find("Stage_03/Pitch");
  ASSERT_NE(pitch, nullptr);
  auto* renderer = pitch->GetComponent<engine::Renderer>();
  ASSERT_NE(renderer, nullptr);
  ASSERT_NE(renderer->sharedMaterial(), nullptr);
  EXPECT_EQ(renderer->sharedMaterial()->GetTexture("_MainTex"), fieldPicture);

  // Asked again, the loaded stage answers at once.
  stages->LoadStage("Stage_03", true, false, [&] { ++called; });
  EXPECT_EQ(called, 2);
  EXPECT_EQ(Fetches("/gfx-4/Linux_Stages/stage_03"), 1u);
  EXPECT_EQ(log().ErrorCount(), 0u);
}

// The stadium of the rows loads beside the game: the controller, the interface with its pages
// and the match scene stay, and the queued match starts in that stadium.
TEST_F(StageJourneyTest, AStadiumLoadKeepsTheGameAndItsPages) {
  StartAndSettle();
  StageGraphicManager* stages = StageGraphicManager::Instance();
  Configure({MakeStage("Stage_02", "", "", ""), MakeStage("Stage_03", "Stage_03", "stage_03", "stage_03_fx")});
  const engine::Ref<GameManager> game(GameManager::Instance());
  const engine::Ref<UIManager> pages(UIManager::Instance());
  ASSERT_TRUE(game);
  ASSERT_TRUE(pages);

  // The first duel tier, in the stadium of the rows, queued as its play button does.
  std::shared_ptr<Rerora::TierData> tier = FirstDuelTier();
  ASSERT_NE(tier, nullptr);
  tier->stageName = "Stage_03";
  game->CurrentTierId = tier->id;
  UIMatchMakingPage::StageToLoad = tier->stageName;
  game->StartGameplay(*tier, tier->id);
  ASSERT_TRUE(RunUntil([] { return UIManager::ActivePageName() == "MatchMakingPage"; }));
  const engine::Ref<Rerora::GameplayManager> match(Rerora::GameplayManager::Get());
  ASSERT_TRUE(match);

  ASSERT_TRUE(RunUntil([] { return UIManager::ActivePageName() == "IngamePage"; }, 6000))
      << ::testing::PrintToString(Journey()->Steps());
  EXPECT_EQ(peer_->CountOf(protocol::req::FieldReady), 1u);
  ASSERT_TRUE(stages->IsLoaded());
  EXPECT_EQ(stages->CurrentLoadedStage()->StageName, "Stage_03");
  EXPECT_EQ(Fetches("/gfx-4/Linux_Stages/stage_03"), 1u);

  // Nothing the game stood on went with the load.
  EXPECT_TRUE(game);
  EXPECT_TRUE(pages);
  EXPECT_TRUE(match);
  EXPECT_EQ(GameManager::Instance(), game.get());
  EXPECT_EQ(Rerora::GameplayManager::Get(), match.get());
  for (const char* scene : {"main", "interface", "match", "Stage_03"}) {
    EXPECT_TRUE(engine::SceneManager::GetSceneByName(scene).isLoaded()) << scene;
  }

  // The match runs in the stadium, shown.
  RunSeconds(1.0);
  EXPECT_FALSE(game->IsOffgame);
  EXPECT_EQ(UIManager::ActivePageName(), "IngamePage");
  ASSERT_NE(stages->LoadedStage(), nullptr);
  EXPECT_EQ(stages->LoadedStage()->name(), "Stage_03");
  EXPECT_TRUE(stages->LoadedStage()->activeInHierarchy());
  EXPECT_EQ(log().ErrorCount(), 0u);
}

// A stadium whose effects package brings its own landing dust: the player's
// ball lands with a switched-off copy of it, and the stage keeps one original.
TEST_F(StageJourneyTest, TheStadiumsLandingDustReplacesTheBallsOwnInItsMatches) {
  StartAndSettle();
  StageGraphicManager* stages = StageGraphicManager::Instance();
  Configure({MakeStage("Stage_02", "", "", ""), MakeStage("Stage_03", "Stage_03", "stage_03", "stage_03_fx")});
  std::shared_ptr<Rerora::TierData> tier = FirstDuelTier();
  ASSERT_NE(tier, nullptr);
  tier->stageName = "Stage_03";
  GameManager::Instance()->CurrentTierId = tier->id;
  UIMatchMakingPage::StageToLoad = tier->stageName;
  GameManager::Instance()->StartGameplay(*tier, tier->id);
  ASSERT_TRUE(RunUntil([] { return UIManager::ActivePageName() == "IngamePage"; }, 6000))
      << ::testing::PrintToString(Journey()->Steps());
  ASSERT_EQ(stages->CurrentLoadedStage()->StageName, "Stage_03");

  Rerora::Ball::BallEffects* effects = nullptr;
  ASSERT_TRUE(RunUntil([&] {
    for (auto* candidate : engine::Object::FindObjectsOfType<Rerora::Ball::BallEffects>())
      if (candidate->physics && candidate->physics->isPlayerBall && candidate->landingEffectToUse) effects = candidate;
    return effects != nullptr;
  }));
  engine::ParticleSystem* used = effects->landingEffectToUse.get();
  EXPECT_NE(used, effects->landingEffect.get());
  EXPECT_EQ(used->gameObject()->name(), "landing_dust");
  EXPECT_FALSE(used->gameObject()->activeSelf());
  // Under the ball's own effects, not the stage's.
  ASSERT_TRUE(effects->landingEffect);
  EXPECT_EQ(used->transform()->parent(), effects->landingEffect->transform()->parent());

  // The original stays asleep under the stage and is made once.
  engine::ParticleSystem* original = stages->GetOverriddenStadiumParticleObject("LandingEffect");
  ASSERT_NE(original, nullptr);
  EXPECT_NE(original, used);
  EXPECT_FALSE(original->gameObject()->activeInHierarchy());
  EXPECT_FALSE(original->isPlaying());
  EXPECT_EQ(stages->GetOverriddenStadiumParticleObject("LandingEffect"), original);
  EXPECT_EQ(stages->GetOverriddenStadiumParticleObject("NoSuchUse"), nullptr);
  EXPECT_EQ(log().ErrorCount(), 0u);
}

TEST_F(StageJourneyTest, BundlesThatNeverComeGiveWayToThePackagedStageOnce) {
  StartAndSettle();
  StageGraphicManager* stages = StageGraphicManager::Instance();
  // The rows name bundles the content host does not hold.
  Configure({MakeStage("Stage_02", "", "", ""), MakeStage("Stage_03", "Stage_03", "stage_09", "stage_09_fx")});
  int called = 0;
  stages->LoadStage("Stage_03", true, true, [&] { ++called; });
  RunSeconds(4.5);
  EXPECT_EQ(stages->CurrentLoadedStage()->StageName, "Stage_03");
  RunSeconds(1.0);
  // Holds released at 5 s.
  EXPECT_EQ(stages->CurrentLoadedStage(), nullptr);
  EXPECT_FALSE(stages->IsLoaded());
  RunSeconds(2.0);
  EXPECT_EQ(called, 0);
  // The packaged stage 3 s later, not shown, the callback once.
  ASSERT_TRUE(RunUntil([&] { return stages->IsLoaded(); }, 120));
  EXPECT_EQ(stages->CurrentLoadedStage()->StageName, "Stage_02");
  ASSERT_NE(stages->LoadedStage(), nullptr);
  EXPECT_EQ(stages->LoadedStage()->name(), "Stage_02");
  EXPECT_FALSE(stages->LoadedStage()->activeSelf());
  EXPECT_EQ(called, 1);
  RunSeconds(8.0);
  EXPECT_EQ(called, 1);
  EXPECT_EQ(stages->CurrentLoadedStage()->StageName, "Stage_02");
}

// The packaged configuration lists the stage each of its tiers and the lessons play in, so the
// client's own scene is loaded for them instead of nothing.
TEST_F(StageJourneyTest, ThePackagedTiersStageIsConfiguredAndLoadsTheClientsScene) {
  StartAndSettle();
  StageGraphicManager* stages = StageGraphicManager::Instance();
  const auto duel = FirstDuelTier();
  ASSERT_NE(duel, nullptr);
  std::vector<std::string> names{std::string(StageGraphicManager::kDefaultStage)};
  for (const auto& [id, tier] : ParsedConfiguration()->tiersData) names.push_back(tier->stageName);
  ASSERT_GT(names.size(), 2u);
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    const StageGraphicManager::StagePtr stage = stages->GetStageConfig(name);
    ASSERT_NE(stage, nullptr);
    EXPECT_EQ(stage->SceneBundleName, "Stage_02");
    EXPECT_TRUE(stage->PackageName.empty()) << "carried by the client, never downloaded";
  }
  UIFader::FadeToBlack(0.0f, 0.0f);
  int called = 0;
  stages->LoadStage(duel->stageName, true, true, [&] { ++called; });
  ASSERT_TRUE(RunUntil([&] { return stages->IsLoaded(); }, 600));
  EXPECT_EQ(called, 1);
  ASSERT_NE(stages->LoadedStage(), nullptr);
  EXPECT_EQ(stages->LoadedStage()->name(), "Stage_02");
  EXPECT_EQ(Fetches("/gfx-4/Linux_Stages/stage_02"), 0u);
  RunSeconds(1.0);
  EXPECT_FALSE(UIFader::IsActive());
  EXPECT_FALSE(log().Contains(engine::LogLevel::Warning, "no stage configuration"));
}

TEST_F(StageJourneyTest, APackagedStageThatCannotLoadEndsTheWaits) {
  StartAndSettle();
  StageGraphicManager* stages = StageGraphicManager::Instance();
  // Even the packaged stage's row asks for a bundle nobody serves.
  Configure({MakeStage("Stage_02", "", "stage_02_art", "")});
  UIFader::FadeToBlack(0.0f, 0.0f);
  int called = 0;
  stages->LoadStage("Stage_02", true, true, [&] { ++called; });
  stages->SetStageActive(true);
  RunSeconds(20.0);
  EXPECT_FALSE(stages->IsLoaded());
  EXPECT_EQ(called, 1);
  EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "could not be loaded either"));
  EXPECT_FALSE(UIFader::IsActive());
  RunSeconds(5.0);
  EXPECT_EQ(called, 1);
}

}  // namespace
