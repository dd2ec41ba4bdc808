// The image effects the shipped interface carries, reached through the app's own start-up.
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Texture.h"
#include "presentation/effects/BlurredImage.h"
#include "presentation/effects/MultiGradient.h"
#include "presentation/effects/ParticleSystemColorizer.h"
#include "presentation/effects/ParticleSystemDisabler.h"
#include "presentation/effects/RevealEffectsElement.h"
#include "engine/render/Renderer.h"
#include "engine/render/RendererVisibility.h"
#include "presentation/effects/SkewedImage.h"
#include "presentation/effects/TextToTexture.h"
#include "presentation/effects/UIMaterialFloatChanger.h"
#include "presentation/effects/UILightEffect.h"
#include "presentation/effects/UILightEffectShader.h"
#include "presentation/effects/UIPulseEffect.h"
#include "testing/ClientFixture.h"
#include "testing/PageDriver.h"
#include "ui/widgets/FloatingArea.h"
#include "ui/widgets/UIFloatingImage.h"
#include "ui/widgets/UIFloatingImageController.h"

namespace {

using freekick::testing::ClientFixture;

// Starts nothing by itself: a test calls StartClient, or a helper that does. The unnamed
// namespaces reopened further down are the same one, so the tests there share this fixture.
class EffectsJourneyTest : public ClientFixture {
 protected:
  // The shipped client's text writer, once the client has started; null when it never shows.
  TextToTexture* WriterOfTheClient() {
    TextToTexture* writer = nullptr;
    if (!StartClient()) return nullptr;
    // The search itself assigns the writer, and the wait's result is ignored: if time runs out the
    // pointer is still null, which the callers assert on.
    RunUntil([&] { return (writer = engine::FindObjectOfType<TextToTexture>()) != nullptr; });
    return writer;
  }
  // An object under the interface root, shown or not.
  static engine::GameObject* UnderRoot(std::string_view path) {
    engine::GameObject* root = engine::GameObject::Find("Interface/Canvas/UIRoot");
    // Just the root is looked up by its full name. The rest of the path is walked over transforms,
    // which also reaches children that are switched off.
    engine::Transform* t = root != nullptr ? root->transform()->Find(path) : nullptr;
    return t != nullptr ? t->gameObject() : nullptr;
  }
};

// One started client serves all the checks, and they run in order: the group is switched on first,
// and the time one check lets pass has passed for the later ones too.
TEST_F(EffectsJourneyTest, TheInterfacesImageEffectsComeAliveWhenShown) {
  ASSERT_TRUE(StartClient());
  engine::GameObject* effects = nullptr;
  ASSERT_TRUE(RunUntil([&] { return (effects = UnderRoot("ImageEffects")) != nullptr; }));
  EXPECT_FALSE(effects->activeSelf());
  // The group comes switched off. The checks below read what its components set up once they are
  // active, so it is shown and given a frame first.
  effects->SetActive(true);
  StepFrames(1);

  auto* banner = engine::GameObject::Find("Interface/Canvas/UIRoot/ImageEffects/GradientBanner");
  ASSERT_NE(banner, nullptr);
  auto* gradient = banner->GetComponent<MultiGradient>();
  ASSERT_NE(gradient, nullptr);
  ASSERT_NE(gradient->texture(), nullptr);
  EXPECT_EQ(gradient->texture()->width(), 32);
  auto* image = banner->GetComponent<engine::ui::Image>();
  // The material used for drawing is asked for, so the check covers what the gradient passes to
  // the shader and not just its own fields.
  const auto drawn = image->materialForRendering();
  EXPECT_EQ(drawn->GetTexture("_AddedTex"), gradient->texture());
  EXPECT_FLOAT_EQ(drawn->GetFloat("_Angle"), 90.0f);

  auto* changer = banner->GetComponent<UIMaterialFloatChanger>();
  ASSERT_NE(changer, nullptr);
  // The changer sits on the banner, but its value is looked for in the ribbon's material. The
  // frame stepped next gives it the chance to write 0.5 there.
  changer->parameterValue = 0.5f;
  StepFrames(1);
  auto* ribbon = engine::GameObject::Find("Interface/Canvas/UIRoot/ImageEffects/SkewedRibbon")->GetComponent<SkewedImage>();
  ASSERT_NE(ribbon, nullptr);
  EXPECT_FLOAT_EQ(ribbon->material()->GetFloat("_ShineLocation"), 0.5f);
  EXPECT_EQ(ribbon->GenerateMesh().size(), 4u);
  EXPECT_FLOAT_EQ(ribbon->color().b, 0.9f);

  auto* pulse = UnderRoot("ImageEffects/PulsingBadge")->GetComponent<UIPulseEffect>();
  ASSERT_NE(pulse, nullptr);
  EXPECT_TRUE(pulse->animating());
  // The pulse is caught part of the way through, so the check asks for a scale above 1 and not for
  // an exact size.
  RunSeconds(0.4);
  EXPECT_GT(pulse->transform()->localScale().x, 1.0f);

  auto* light = UnderRoot("ImageEffects/ShinyIcon")->GetComponent<UILightEffect>();
  ASSERT_NE(light, nullptr);
  EXPECT_TRUE(light->animatingLight());

  // The sparkles come in prewarmed, emitting nothing of their own afterwards.
  auto* sparkles = UnderRoot("ImageEffects/PrewarmedSparkles")->GetComponent<engine::ParticleSystem>();
  ASSERT_NE(sparkles, nullptr);
  EXPECT_GT(sparkles->particleCount(), 0);
  EXPECT_TRUE(sparkles->isPlaying());
  EXPECT_FALSE(sparkles->emissionEnabled());

  // Key-coloured sparkles take an item's colour: start gradient and colour over lifetime alike.
  auto* keyed = UnderRoot("ImageEffects/KeyedSparkles")->GetComponent<engine::ParticleSystem>();
  ASSERT_NE(keyed, nullptr);
  ASSERT_EQ(keyed->startColorValue().gradient.colorKeys.size(), 3u);
  const engine::Color item(0.2f, 0.4f, 1.0f, 1.0f);
  // Green is the key here. The first colour of the gradient is green's place and takes the item's
  // blue, while the white second one doesn't match and has to stay as it was.
  ParticleSystemColorizer::ReplaceChromakey(keyed, engine::Color(0, 1, 0, 1), item);
  EXPECT_EQ(keyed->startColorValue().gradient.colorKeys[0].color, item);
  EXPECT_EQ(keyed->startColorValue().gradient.colorKeys[1].color, engine::Color::white());
  EXPECT_EQ(keyed->colorOverLifetime().colorMin, item);
  EXPECT_EQ(keyed->colorOverLifetime().colorMax, item);

  // The smoke plays only once a camera sees it; till then it waits stopped, emission on.
  engine::GameObject* smoke = UnderRoot("ImageEffects/WatchedSmoke");
  ASSERT_NE(smoke, nullptr);
  ASSERT_NE(smoke->GetComponent<ParticleSystemDisabler>(), nullptr);
  RunSeconds(0.1);
  // Whether a camera sees the smoke isn't fixed by the test. The renderer is asked, and playing
  // has to agree with its answer either way.
  const bool seen = engine::RendererVisibility::IsSeen(*smoke->GetComponent<engine::Renderer>());
  EXPECT_EQ(smoke->GetComponent<engine::ParticleSystem>()->isPlaying(), seen);
  EXPECT_TRUE(smoke->GetComponent<engine::ParticleSystem>()->emissionEnabled());

  // The card's reveal effects answer by kind.
  auto* reveal = UnderRoot("ImageEffects/RevealCard")->GetComponent<RevealEffectsElement>();
  ASSERT_NE(reveal, nullptr);
  using Reveal = RevealEffectsElement::RevealEffectsTypes;
  // The kind picks the child: Vip switches on the card's Vip object, and the particle systems
  // listed for that kind number one.
  reveal->SetActiveEffectByType(Reveal::Vip, true);
  EXPECT_TRUE(UnderRoot("ImageEffects/RevealCard/Vip")->activeSelf());
  EXPECT_EQ(reveal->GetParticleSystems(Reveal::Vip).size(), 1u);
  ASSERT_NE(reveal->GetShakeDispatcher(Reveal::Premium), nullptr);
  reveal->SetBackOverEnable(Reveal::Random, false);
  EXPECT_FALSE(UnderRoot("ImageEffects/RevealCard/Back")->activeSelf());

  auto* blur = UnderRoot("ImageEffects/Blur");
  ASSERT_NE(blur, nullptr);
  // No frame is stepped before the sprite is read, so it must be in place as soon as SetActive
  // returns.
  blur->SetActive(true);
  EXPECT_NE(blur->GetComponent<engine::ui::Image>()->sprite(), nullptr);

  // The lit button's gradient and light band data reach its vertices; one
  // flash lasts its material's light period.
  auto* lit = UnderRoot("ImageEffects/LitButton")->GetComponent<UILightEffectShader>();
  ASSERT_NE(lit, nullptr);
  auto* litImage = lit->GetComponent<engine::ui::Image>();
  // Vertex 1 is a top corner of the quad. The x of uv2 carries the light's intensity to the
  // shader: 0 at rest, 1 during a flash.
  std::vector<engine::ui::UIVertex> litMesh = litImage->GenerateMesh();
  ASSERT_EQ(litMesh.size(), 4u);
  EXPECT_NEAR(litMesh[1].color.g, 0.9f, 0.01f) << "the top takes the start colour";
  EXPECT_FLOAT_EQ(litMesh[0].uv2.x, 0.0f);
  lit->PlayOneShotLightAnimation(0.0f);
  // The flash is sampled 0.1 s in, at full intensity, and again after a further 1.5 s, when it
  // must be back to 0.
  RunSeconds(0.1);
  EXPECT_FLOAT_EQ(lit->LightIntensity(), 1.0f);
  // Intensity is written into the vertices as the mesh is generated, so a new mesh is needed; the
  // copy in litMesh still holds 0.
  EXPECT_FLOAT_EQ(litImage->GenerateMesh()[0].uv2.x, 1.0f);
  RunSeconds(1.5);
  EXPECT_FLOAT_EQ(lit->LightIntensity(), 0.0f);
}

TEST_F(EffectsJourneyTest, TheFloatingBubbleIsDraggedAndSticksBackToItsSide) {
  ASSERT_TRUE(StartClient());
  engine::GameObject* bubble = nullptr;
  ASSERT_TRUE(RunUntil([&] { return (bubble = UnderRoot("FloatingBubble")) != nullptr; }));
  bubble->SetActive(true);
  StepFrames(1);
  auto* area = bubble->GetComponent<FloatingArea>();
  ASSERT_NE(area, nullptr);
  const engine::Vector2 parent = engine::ui::RectTransform::Of(bubble)->parentRect()->size();
  const engine::Vector2 start = area->GetCurrentPosition();
  // The position is the lower left corner of a bubble 160 wide and high, touching the right edge
  // and centred in height. In a parent of 1920 by 1080 that is (1760, 460).
  EXPECT_FLOAT_EQ(start.x, parent.x - 160.0f);
  EXPECT_FLOAT_EQ(start.y, parent.y / 2 - 80.0f);

  PageDriver driver(harness());
  // Measured once for both drags, which works because the first one is a tap and has to leave the
  // bubble where it is.
  const engine::Vector2 centre = PageDriver::CentreOf(bubble);
  // Start and end are the same point, so the press travels no distance and counts as a tap.
  driver.Drag(centre, centre, 2);
  EXPECT_EQ(area->GetCurrentPosition(), start);  // a tap stays put
  driver.Drag(centre, centre + engine::Vector2{-150, 100}, 60);
  EXPECT_FALSE(area->isThrowingAway());
  // Time for the bubble to slide back after the release. In a parent 1920 wide it ends at 1920 -
  // 160 + 16 = 1776.
  RunSeconds(0.6);
  // Back to the right edge, 10 % of its side beyond it, at the height it was dropped.
  EXPECT_FLOAT_EQ(area->GetCurrentPosition().x, parent.x - 160.0f + 16.0f);
  EXPECT_GT(area->GetCurrentPosition().y, start.y);
  EXPECT_TRUE(area->isAtRest());
}

// The coins belong to a fixed pool of six: starting the stream sends some of them flying, and once
// it has run out all six must be switched off again.
TEST_F(EffectsJourneyTest, TheInterfacesCoinStreamFliesItsPool) {
  ASSERT_TRUE(StartClient());
  UIFloatingImageController* stream = nullptr;
  ASSERT_TRUE(RunUntil([&] {
    // Looked up afresh on each pass, and a null object clears the pointer. Finding the controller
    // isn't enough, since its pool may still be empty.
    engine::GameObject* go = engine::GameObject::Find("Interface/Canvas/UIRoot/FloatingCoins");
    stream = go != nullptr ? go->GetComponent<UIFloatingImageController>() : nullptr;
    return stream != nullptr && !stream->pool().empty();
  }));
  EXPECT_EQ(stream->pool().size(), 6u);
  stream->StartSpawn();
  RunSeconds(1.0);
  EXPECT_FALSE(stream->floatingList().empty());
  // Stopping ends the spawning, but coins already in the air may still be flying. The wait for
  // isActive to turn false lets them finish before the pool is checked.
  stream->StopSpawn();
  ASSERT_TRUE(RunUntil([&] { return !stream->isActive(); }, 600));
  for (UIFloatingImage* coin : stream->pool()) EXPECT_FALSE(coin->gameObject()->activeSelf());
}

}  // namespace

#include "engine/render/Camera.h"
#include "engine/render/CurvedText.h"
#include "engine/render/RenderTexture.h"
#include "presentation/effects/TextMeshOutline.h"
#include "presentation/effects/TextToTexture.h"

namespace {

// Pixels a render left other than clear.
int32_t Inked(const engine::RenderTexture& target) {
  int32_t n = 0;
  // The comparison adds 1 or 0, so even a barely visible pixel counts. It relies on cleared pixels
  // having an alpha of 0.
  for (const engine::Color32& p : target.drawnPixels()) n += p.a > 0;
  return n;
}

TEST_F(EffectsJourneyTest, TheClientWritesNamesIntoKitTextures) {
  TextToTexture* writer = WriterOfTheClient();
  ASSERT_NE(writer, nullptr);
  ASSERT_NE(writer->renderCamera.get(), nullptr);
  EXPECT_FALSE(writer->renderCamera->gameObject()->activeSelf());
  // Shared between the test and the request, so the texture can still be read once the writer is
  // done with it.
  auto target = std::make_shared<engine::RenderTexture>(256, 256);
  TextToTexture::Request request;
  request.renderTexture = target;
  // Twenty letters, two more than the writer accepts: the text seen at the render ends at R, the
  // eighteenth.
  request.text = "ABCDEFGHIJKLMNOPQRST";
  request.textPosition.cameraSize = 1.0f;
  request.textDefinition.fontSizes = {34, 48, 56};
  request.textDefinition.widthBound = 1.5f;
  request.textDefinition.showOutline = true;
  request.textDefinition.outlineSize = 2.0f;
  std::string shown;
  // The label is switched on just for the render, so its text is read at the moment the camera is
  // about to draw.
  const engine::EventToken token =
      engine::Camera::OnPreRender().Subscribe([&](engine::Camera*) { shown = writer->textMesh->text; });
  // No frame is stepped around this call, so the single camera render counted below happens inside
  // it.
  writer->RenderText(request);
  // The event is static and outlives the test, while the callback refers to locals. It has to be
  // removed before they go out of scope.
  engine::Camera::OnPreRender().Unsubscribe(token);
  EXPECT_EQ(shown, "ABCDEFGHIJKLMNOPQR");
  EXPECT_EQ(writer->renderCamera->renderCount(), 1);
  EXPECT_GT(target->contentsVersion(), 0);
  // Fitting the text into the width bound may shrink the characters but must not enlarge them
  // beyond 1.
  EXPECT_LE(writer->lastCharacterSize(), 1.0f);
  ASSERT_NE(writer->innerOutline.get(), nullptr);
  EXPECT_EQ(writer->innerOutline->outlines().size(), 16u);
  EXPECT_FALSE(writer->textMesh->gameObject()->activeSelf());
  // A loose lower bound: it proves that something was drawn without tying the test to the exact
  // shape of the letters.
  EXPECT_GT(Inked(*target), 50) << "the name is drawn into the texture";
}

TEST_F(EffectsJourneyTest, TheClientWritesNamesWithTheRichTextLabelBentAlongItsCurve) {
  TextToTexture* writer = WriterOfTheClient();
  ASSERT_NE(writer, nullptr);
  ASSERT_NE(writer->richTextLabel.get(), nullptr);
  ASSERT_NE(writer->richTextRenderer.get(), nullptr);
  ASSERT_NE(writer->curvedRichText.get(), nullptr);
  EXPECT_FALSE(writer->richTextLabel->gameObject()->activeSelf());
  auto target = std::make_shared<engine::RenderTexture>(256, 256);
  TextToTexture::RichTextRequest request;
  request.renderTexture = target;
  request.text = "SANTOS";
  request.textPosition.cameraSize = 1.0f;
  request.textDefinition.color = engine::Color(1, 1, 1, 1);
  request.textDefinition.showOutline = true;
  request.textDefinition.outlineSize = 0.4f;
  request.richTextData.fontSize = 56.0f;
  request.richTextData.minFontSize = 20.0f;
  request.richTextData.curvedText = true;
  request.richTextData.curve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
  request.richTextData.curveScales = {{1, 0.5f}};
  std::vector<engine::Vector3> drawn;
  bool autoSized = false;
  // The vertices are copied just before the camera draws, since the label is switched off again by
  // the time RenderText returns. The auto sizing flag is caught at the same moment.
  const engine::EventToken token = engine::Camera::OnPreRender().Subscribe([&](engine::Camera*) {
    drawn = writer->richTextLabel->vertices();
    autoSized = writer->richTextLabel->enableAutoSizing;
  });
  EXPECT_EQ(writer->RenderText(request), "");
  engine::Camera::OnPreRender().Unsubscribe(token);
  // Four vertices a letter make 6 x 4 = 24 for SANTOS.
  ASSERT_GE(drawn.size(), 24u);
  EXPECT_TRUE(autoSized);
  // Vertex 20 is the first of the sixth letter (5 x 4) and vertex 0 the first of the first letter.
  // The curve rises from 0 to 1, so the last letter must sit higher.
  EXPECT_GT(drawn[20].y, drawn[0].y) << "bent upwards to the right";
  EXPECT_TRUE(writer->curvedRichText->enabled());
  EXPECT_EQ(writer->renderCamera->renderCount(), 1);
  // The camera and the label are back off after the call, while the component that bends the text
  // stays enabled.
  EXPECT_FALSE(writer->renderCamera->gameObject()->activeSelf());
  EXPECT_FALSE(writer->richTextLabel->gameObject()->activeSelf());
  EXPECT_GT(Inked(*target), 50) << "the name is drawn into the texture";
}

}  // namespace

#include <algorithm>
#include <chrono>
#include <thread>

#include "app/CompositionRoot.h"
#include "app/HeadlessPlayer.h"
#include "engine/render/MeshRenderer.h"
#include "match/ball/BallBonus.h"
#include "minigames/TargetsManager.h"
#include "net/ServerConnection.h"
#include "presentation/MeshRendererDeactivator.h"
#include "presentation/effects/EffectsManager.h"
#include "presentation/quality/AssetGPULoader.h"
#include "presentation/quality/AssetsGPUPreloader.h"
#include "testing/BotMatchAnswers.h"
#include "testing/UserInfoAnswer.h"

namespace {

// An object is handed to the preloader before the main page is reached. By the time the page
// shows, it must have been rendered once and the queue must be empty.
TEST_F(EffectsJourneyTest, TheFirstWalkToTheMainPageWaitsForTheArtPreload) {
  // The peer's own answer is switched off so that the session state from the responder below is
  // the one the client gets.
  peer_->SetAnswerCreateSession(false);
  peer_->SetResponder([](const protocol::req& request, std::vector<protocol::req>& replies) {
    if (request.type() == protocol::req::UserInfoRequest) {
      replies.push_back(freekick::testing::UserInfoAnswer(request.user_info_request_data(), 3));
    } else if (request.type() == protocol::req::CreateSession) {
      protocol::req reply;
      reply.set_type(protocol::req::SessionState);
      reply.mutable_session_state_data()->set_user_id("u-effects");
      reply.mutable_session_state_data()->set_authentication_token("effects-journey-token");
      replies.push_back(reply);
    }
  });
  ASSERT_TRUE(StartClient());
  AssetsGPUPreloader* preloader = nullptr;
  ASSERT_TRUE(RunUntil([&] { return (preloader = AssetsGPUPreloader::Get()) != nullptr; }));
  ASSERT_NE(preloader->m_pCamera.get(), nullptr);
  // The camera is disabled while idle, so the render counted at the end can be put down to the
  // preload.
  EXPECT_FALSE(preloader->m_pCamera->enabled());
  EXPECT_NE(AssetGPULoader::Get(), nullptr);
  engine::GameObject* art = CreateObject("BonusArt");
  art->transform()->SetPosition({0, 1, 4});
  // This must come before the walk reaches the main page, because the preload that empties the
  // queue runs on the way there.
  preloader->Subscribe({art});

  ASSERT_TRUE(RunUntil([] { return Reached("page MainPage"); })) << ::testing::PrintToString(Journey()->Steps());
  EXPECT_EQ(preloader->m_pCamera->renderCount(), 1);
  // The camera is left where it took its picture, half a unit above the object: the object's
  // height of 1 gives 1.5.
  EXPECT_EQ(preloader->m_pCamera->transform()->position(), engine::Vector3(0, 1.5f, 4));
  EXPECT_TRUE(preloader->objects().empty());
  EXPECT_FALSE(preloader->IsRunning());
}

// A bot race through the client's own start-up, far enough for the match scene's effects.
class MatchEffectsJourneyTest : public ClientFixture {
 protected:
  // The match answers get the first chance at a request. Of those they leave, CreateSession alone
  // gets a reply here, and the rest go unanswered.
  void SetUp() override {
    ClientFixture::SetUp();
    peer_->SetAnswerCreateSession(false);
    peer_->SetResponder([this](const protocol::req& request, std::vector<protocol::req>& replies) {
      if (answers_.Answer(request, replies)) return;
      if (request.type() != protocol::req::CreateSession) return;
      protocol::req reply;
      reply.set_type(protocol::req::SessionState);
      reply.mutable_session_state_data()->set_authentication_token("effects-journey-token");
      replies.push_back(reply);
    });
  }

  freekick::testing::BotMatchAnswers answers_{"effects"};
  // Its port is given to the client as the content host, so the race has to work without any
  // downloaded content.
  freekick::testing::ClosedPort noContentHost_;
};

TEST_F(MatchEffectsJourneyTest, TheMatchSceneSpawnsItsEffectsAndShowsTheStrikersView) {
  // The bonus effects go to the preloader once per run of the game.
  Rerora::Ball::BallBonus::isSnapshotted = false;
  // The options are filled in by hand because this test goes through CompositionRoot itself, with
  // a content host of its own choosing.
  freekick::app::ClientOptions options;
  options.gameServer = ServerConnection::LaunchEndpoint{"localhost", peer_->Port(), certificates_->CaFile().string()};
  options.contentHost = "http://127.0.0.1:" + std::to_string(noContentHost_.Port());
  ASSERT_TRUE(freekick::app::CompositionRoot::Start(options));
  freekick::app::HeadlessPlayer* player = freekick::app::HeadlessPlayer::Create(freekick::app::HeadlessPlayer::Mode::Race, 5);
  // Switched off before any frame runs, so the headless player can't end the game while the test
  // is still looking at the match.
  player->quitWhenDone = false;
  ASSERT_TRUE(RunUntil([&] { return player->MatchStarted(); }, 9000));
  RunSeconds(0.5);

  // The broken target waits for the next preload run.
  auto* targets = Rerora::Targets::TargetsManager::Get();
  ASSERT_NE(targets, nullptr);
  AssetsGPUPreloader* preloader = AssetsGPUPreloader::Get();
  ASSERT_NE(preloader, nullptr);
  // Exactly one object: the ball's bonus effects must not be here yet, as they are handed over
  // once the ball is in play.
  ASSERT_EQ(preloader->objects().size(), 1u);
  EXPECT_NE(preloader->objects()[0]->GetComponent<Rerora::Targets::BrokenTarget>(), nullptr);

  // The striker's view: the player's striker drawn, the opponent's hidden.
  auto* groups = engine::GameObject::Find("MeshRendererDeactivator")->GetComponent<MeshRendererDeactivator>();
  ASSERT_NE(groups, nullptr);
  ASSERT_EQ(groups->Groups.size(), 2u);
  ASSERT_FALSE(groups->Groups[1].meshRenderers.empty());
  // Group 0 holds the player's striker and group 1 the opponent's. The wait watches one renderer
  // of the opponent's; the loops then check both groups completely, with no frame in between.
  ASSERT_TRUE(RunUntil([&] { return !groups->Groups[1].meshRenderers[0]->enabled(); }, 1200));
  for (const auto& renderer : groups->Groups[0].meshRenderers) {
    ASSERT_TRUE(renderer);
    EXPECT_TRUE(renderer->enabled()) << renderer->gameObject()->name();
  }
  for (const auto& renderer : groups->Groups[1].meshRenderers) {
    ASSERT_TRUE(renderer);
    EXPECT_FALSE(renderer->enabled()) << renderer->gameObject()->name();
  }

  // The player's ball, once in play, hands its bonus effects to the preloader too.
  engine::GameObject* ball = nullptr;
  // The ball is still inactive, so inactive objects are included in the search. The tag tells it
  // from other objects that carry a BallBonus.
  for (auto* bonus : engine::FindObjectsOfType<Rerora::Ball::BallBonus>(true))
    if (bonus->gameObject()->tag() == "Ball") ball = bonus->gameObject();
  ASSERT_NE(ball, nullptr);
  ASSERT_TRUE(RunUntil([&] { return ball->activeInHierarchy(); }, 3000));
  // The effects are handed over after the ball becomes active, so a few more frames are run before
  // the queue is read.
  RunSeconds(0.1);
  std::vector<std::string> waiting;
  for (const auto& object : preloader->objects()) {
    // Entries that are gone or have no parent are skipped. The others are listed with their
    // parent's name, so that an effect counts just when it hangs under the ball.
    if (object && object->transform()->parent() != nullptr)
      waiting.push_back(object->transform()->parent()->gameObject()->name() + "/" + object->name());
  }
  // The count must be exactly 1, which also catches an effect that was handed over twice.
  for (const char* effect : {"Ball/GoldBonusEffect", "Ball/ThunderBonusEffect"})
    EXPECT_EQ(std::count(waiting.begin(), waiting.end(), effect), 1) << effect;
  EXPECT_TRUE(Rerora::Ball::BallBonus::isSnapshotted);

  EffectsManager* effects = EffectsManager::Instance();
  ASSERT_NE(effects, nullptr);
  EXPECT_EQ(effects->GetTotalEffectsCount(), 4);
  effects->AddBlockFX({0, 1, 10});
  engine::GameObject* block = engine::GameObject::Find("FX_Block");
  ASSERT_NE(block, nullptr);
  EXPECT_TRUE(block->GetComponent<engine::ParticleSystem>()->isPlaying());
  RunSeconds(1.2);
  // After 1.2 s the effect is switched off but not destroyed: the same pointer is still used to
  // ask for its state.
  EXPECT_FALSE(block->activeSelf());
}

}  // namespace

#include "controller/GameManager.h"
#include "persistence/LocalizationManager.h"
#include "presentation/effects/SimpleTextLabelComponent.h"

namespace {

// Follows one label through a change of language, a change of key and a change of language made
// while it is switched off.
TEST_F(EffectsJourneyTest, ALocalizedLabelShowsItsKeysTextAndFollowsTheLanguage) {
  ASSERT_TRUE(StartClient());
  engine::GameObject* effects = nullptr;
  ASSERT_TRUE(RunUntil([&] {
    const LocalizationManager* texts = LocalizationManager::Instance();
    // It follows languages only once the game controller is up.
    return texts != nullptr && texts->TextCount() > 0 && GameManager::Instance() != nullptr &&
           (effects = UnderRoot("ImageEffects")) != nullptr;
  }));
  effects->SetActive(true);
  engine::GameObject* label = UnderRoot("ImageEffects/LocalizedLabel");
  ASSERT_NE(label, nullptr);
  const engine::ui::Text* text = label->GetComponent<engine::ui::Text>();
  // No frame is stepped after the group is shown, so the label must write its text as it becomes
  // active.
  EXPECT_EQ(text->text(), "Can't connect");

  LocalizationManager::Instance()->ChangeLanguage("fr");
  ASSERT_TRUE(RunUntil([] { return LocalizationManager::Instance()->CurrentLangId() == "fr"; }, 600));
  // The result is ignored on purpose: if the text never arrives, the check that follows fails and
  // prints what the label shows instead.
  RunUntil([&] { return text->text() == "Connexion impossible"; }, 60);
  EXPECT_EQ(text->text(), "Connexion impossible");

  // Kept without showing, then shown; a switched-off label no longer follows.
  auto* component = label->GetComponent<SimpleTextLabelComponent>();
  // Setting the key just stores it, so the old French text must still be there. ReloadComponent is
  // what puts the new text on the label.
  component->SetText("feedback_error");
  EXPECT_EQ(text->text(), "Connexion impossible");
  component->ReloadComponent();
  // Kept for later as well: the wait below knows the English texts have been read when this key no
  // longer gives the French one.
  const std::string french = LocalizationManager::Instance()->GetLocaleString("feedback_error");
  EXPECT_EQ(text->text(), french);
  // Switched off before the language changes, so the label misses the change and keeps its French
  // text.
  label->SetActive(false);
  LocalizationManager::Instance()->ChangeLanguage("en");
  // The language's name changes before its texts have been read.
  ASSERT_TRUE(RunUntil(
      [&] {
        const LocalizationManager* texts = LocalizationManager::Instance();
        return texts->CurrentLangId() == "en" && texts->GetLocaleString("feedback_error") != french;
      },
      600));
  // Gives a label that was still following the time to show itself. Without it, the check that the
  // text hasn't changed could pass too early.
  RunSeconds(0.1);
  EXPECT_NE(text->text(), LocalizationManager::Instance()->GetLocaleString("feedback_error"));
  // Showing the label again must fetch the text in the current language at once, with no frame
  // stepped before the check.
  label->SetActive(true);
  EXPECT_EQ(text->text(), LocalizationManager::Instance()->GetLocaleString("feedback_error"));
}

}  // namespace
