#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Ref.h"

#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/render/Camera.h"
#include "engine/Template.h"
#include "engine/Transform.h"
#include "engine/render/Texture.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "lobby/developer/DebugLogEnableDisable.h"
#include "lobby/developer/DeveloperBuild.h"
#include "lobby/developer/GetAvailableProfilerStats.h"
#include "lobby/developer/MipMapBiasSlider.h"
#include "lobby/developer/UVTileSequencerControllableTest.h"
#include "lobby/developer/ViewPagerTestPage.h"
#include "lobby/developer/TextToTextureTest.h"
#include "config/records/OfficialKitRecords.h"
#include "engine/ui/RectTransform.h"
#include "lobby/developer/ProfilerController.h"
#include "lobby/developer/ScreenshotsMaker.h"
#include "lobby/developer/TagComponent.h"
#include "lobby/developer/UIDebugPage.h"
#include "promotions/engine/DebugNodeView.h"
#include "testing/EngineFixture.h"
#include "ui/UIRoot.h"

namespace {

// The tools' tests run with the switch on, as a developer build has it.
class DeveloperToolsTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    Development::toolsEnabled = true;
    UIDebugPage::SHOW_DEBUG = true;
    UIDebugPage::logLines = 0;
    UIDebugPage::BASE_W = UIDebugPage::BASE_H = -1.0f;
    UIDebugPage::MAX_RTT = 350.0f;
    UIDebugPage::DEBUG_STATS_ENABLED = false;
  }
  void TearDown() override {
    Development::toolsEnabled = Development::kDeveloperBuild;
    UIDebugPage::SHOW_DEBUG = true;
    UIDebugPage::DEBUG_STATS_ENABLED = false;
    UIDebugPage::MAX_RTT = 350.0f;
    UIDebugPage::BASE_W = UIDebugPage::BASE_H = -1.0f;
    ScreenshotsMaker::renderCamera = nullptr;
    EngineFixture::TearDown();
  }

  engine::ui::Text* AddText(const std::string& name, engine::GameObject* parent) {
    return CreateObject(name, parent)->AddComponent<engine::ui::Text>();
  }

  // A root with a debug page as the interface has it.
  UIDebugPage* MakePage() {
    engine::GameObject* rootGo = CreateObject("UIRoot");
    rootGo->SetActive(false);
    UIRoot* root = rootGo->AddComponent<UIRoot>();
    engine::GameObject* pageGo = CreateObject("DebugPage", rootGo);
    pageGo->SetActive(false);
    UIDebugPage* page = pageGo->AddComponent<UIDebugPage>();
    page->DebugText = AddText("DebugText", pageGo);
    page->DebugTextWhite = AddText("Log", pageGo);
    page->DebugTextVersion = AddText("Version", pageGo);
    page->PosTopText = AddText("PosTop", pageGo);
    page->CheatBtns = CreateObject("Cheats", pageGo);
    root->DebugPage = pageGo;
    pageGo->SetActive(true);
    rootGo->SetActive(true);
    return page;
  }
};

TEST(DeveloperBuildTest, TheShippedBuildHasTheToolsOff) {
  EXPECT_FALSE(Development::kDeveloperBuild);
  EXPECT_FALSE(UIDebugPage::ENABLE_DEBUG);
}

TEST_F(DeveloperToolsTest, WithTheSwitchOffEachToolRemovesItselfAndCallsLeaveNoTrace) {
  Development::toolsEnabled = false;
  UIDebugPage* page = MakePage();
  // Held by reference: a removed object is gone, not just marked.
  const engine::Ref<engine::GameObject> pageGo(page->gameObject());
  const engine::Ref<engine::GameObject> capture(CreateObject("Capture"));
  capture->AddComponent<ScreenshotsMaker>();
  const engine::Ref<engine::GameObject> profiler(CreateObject("Profiler"));
  profiler->AddComponent<ProfilerController>();
  Step();
  EXPECT_FALSE(pageGo);
  EXPECT_FALSE(capture);
  EXPECT_FALSE(profiler);
  UIDebugPage::Log("x", true);
  UIDebugPage::ShowDebugText("x", 1.0f);
  UIDebugPage::ShowDebugTextGreen("x");
  UIDebugPage::ShowDebugPlaceholderViolet(engine::Vector3(0, 0, 0));
  UIDebugPage::SetActiveDebugPlaceholderInputs(true);
  EXPECT_EQ(UIDebugPage::logLines, 0);
  EXPECT_EQ(log().ErrorCount(), 0u);
  EXPECT_FALSE(std::filesystem::exists("Screenshots/.0000.png"));
}

TEST_F(DeveloperToolsTest, TheLogKeepsEighteenLinesAndForceWritesWhileHidden) {
  UIDebugPage* page = MakePage();
  EXPECT_EQ(page->DebugTextVersion->text().rfind("V. CODE: ", 0), 0u);
  for (int32_t i = 1; i <= 18; ++i) UIDebugPage::Log("line" + std::to_string(i));
  const std::string eighteen = page->DebugTextWhite->text();
  ASSERT_EQ(eighteen.front(), '\n');
  UIDebugPage::Log("line19");  // drops only the leading break
  EXPECT_EQ(page->DebugTextWhite->text().find("line1\n"), eighteen.find("line1\n") - 1);
  UIDebugPage::Log("line20");  // from now on the oldest line goes
  EXPECT_EQ(page->DebugTextWhite->text().find("line1\n"), std::string::npos);
  EXPECT_NE(page->DebugTextWhite->text().find("] : line2\n"), std::string::npos);

  UIDebugPage::SHOW_DEBUG = false;
  UIDebugPage::ClearLog();
  UIDebugPage::Log("quiet");
  EXPECT_EQ(page->DebugTextWhite->text(), "");
  UIDebugPage::Log("forced", true);
  EXPECT_NE(page->DebugTextWhite->text().find("] : forced"), std::string::npos);
}

TEST_F(DeveloperToolsTest, TheTimedTextLastsForTheWholeOfTheLastCall) {
  UIDebugPage* page = MakePage();
  engine::GameObject* text = page->DebugText->gameObject();
  UIDebugPage::ShowDebugText("first", 1.0f);
  StepSeconds(0.5);
  UIDebugPage::ShowDebugText("second", 1.0f);
  StepSeconds(0.8);  // past the first call's end
  EXPECT_TRUE(text->activeSelf());
  EXPECT_EQ(page->DebugText->text(), "second");
  StepSeconds(0.4);
  EXPECT_FALSE(text->activeSelf());
}

TEST_F(DeveloperToolsTest, TheCheatsShowOnEverySecondOpeningOfTheLog) {
  UIDebugPage* page = MakePage();
  engine::GameObject* cheats = page->CheatBtns.get();
  std::vector<bool> shown;
  for (int32_t i = 0; i < 4; ++i) {
    page->ToggleWhiteText();
    shown.push_back(cheats->activeSelf());
  }
  EXPECT_EQ(shown, (std::vector<bool>{false, false, true, false}));  // open, close, open, close
}

TEST_F(DeveloperToolsTest, QualityLowersTheResolutionFromTheFirstReadSize) {
  UIDebugPage* page = MakePage();
  engine::Screen::SetResolution(1920, 1080, true);
  struct Case {
    UIDebugPage::QualitySettingTypes quality;
    int32_t w, h;
  };
  for (const Case& c : {Case{UIDebugPage::QualitySettingTypes::Medium, 1574, 885},
                        Case{UIDebugPage::QualitySettingTypes::Low, 1344, 756},
                        Case{UIDebugPage::QualitySettingTypes::VeryLow, 960, 540},
                        Case{UIDebugPage::QualitySettingTypes::High, 1920, 1080}}) {
    page->SetQuality(c.quality);
    EXPECT_EQ(engine::Screen::width(), c.w) << static_cast<int>(c.quality);
    EXPECT_EQ(engine::Screen::height(), c.h) << static_cast<int>(c.quality);
  }
  page->SetQuality(static_cast<UIDebugPage::QualitySettingTypes>(7));
  EXPECT_EQ(engine::Screen::width(), 1920);
}

TEST_F(DeveloperToolsTest, TheRoundTripCeilingMovesInFiftiesWithinItsBoundsOnlyWithStats) {
  UIDebugPage* page = MakePage();
  page->IncreaseMaxRTT_Click();
  EXPECT_EQ(UIDebugPage::MAX_RTT, 350.0f);
  UIDebugPage::DEBUG_STATS_ENABLED = true;
  UIDebugPage::MAX_RTT = 1200.0f;
  page->IncreaseMaxRTT_Click();
  EXPECT_EQ(UIDebugPage::MAX_RTT, 1200.0f);
  EXPECT_EQ(page->PosTopText->text(), "1200 ms");
  UIDebugPage::MAX_RTT = 120.0f;
  page->DecreaseMaxRTT_Click();
  EXPECT_EQ(UIDebugPage::MAX_RTT, 100.0f);
}

// ---------------------------------------------------------------- capture

engine::Color Pixel(const engine::Texture2D& t) { return t.GetPixel(0, 0); }

std::shared_ptr<engine::Texture2D> Filled(engine::Color c) {
  auto t = std::make_shared<engine::Texture2D>(2, 2, engine::TextureFormat::RGB24, false);
  for (int32_t y = 0; y < 2; ++y)
    for (int32_t x = 0; x < 2; ++x) t->SetPixel(x, y, c);
  t->Apply(false);
  return t;
}

TEST(ScreenshotsMakerTest, AlphaComesFromTheDifferenceOfTheTwoBackgrounds) {
  // white over white, black over black: nothing drawn, fully clear
  auto clear = ScreenshotsMaker::ComposeTransparent(*Filled({0, 0, 0, 1}), *Filled({1, 1, 1, 1}));
  EXPECT_EQ(Pixel(*clear), engine::Color(0, 0, 0, 0));
  // the same in both: opaque, its own colour
  auto opaque = ScreenshotsMaker::ComposeTransparent(*Filled({0.2f, 0.4f, 0.6f, 1}), *Filled({0.2f, 0.4f, 0.6f, 1}));
  EXPECT_NEAR(Pixel(*opaque).r, 0.2f, 0.01f);
  EXPECT_NEAR(Pixel(*opaque).b, 0.6f, 0.01f);
  EXPECT_NEAR(Pixel(*opaque).a, 1.0f, 0.01f);
  // half covered by red
  auto half = ScreenshotsMaker::ComposeTransparent(*Filled({0.5f, 0, 0, 1}), *Filled({1, 0.5f, 0.5f, 1}));
  EXPECT_NEAR(Pixel(*half).a, 0.5f, 0.01f);
  EXPECT_NEAR(Pixel(*half).r, 1.0f, 0.01f);
}

TEST_F(DeveloperToolsTest, TheCaptureWritesTwentyFourNumberedFramesAndReportsOnce) {
  const auto previous = std::filesystem::current_path();
  std::filesystem::current_path(persistentPath());
  ScreenshotsMaker::renderCamera = [](engine::Camera&, engine::Color background) { return Filled(background); };
  engine::GameObject* go = CreateObject("Capture");
  go->AddComponent<engine::Camera>();
  auto* maker = go->AddComponent<ScreenshotsMaker>();
  EXPECT_NE(engine::GameObject::Find("Capture/White Background Camera"), nullptr);
  EXPECT_NE(engine::GameObject::Find("Capture/Black Background Camera"), nullptr);
  StepFrames(30, 0.5);  // slow frames: game time still moves 1/24 s each
  EXPECT_FLOAT_EQ(engine::Time::deltaTime(), 1.0f / 24.0f);
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator("Screenshots")) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  std::filesystem::current_path(previous);
  ASSERT_EQ(names.size(), 24u);
  EXPECT_EQ(names.front(), ".0000.png");
  EXPECT_EQ(names.back(), ".0023.png");
  EXPECT_TRUE(maker->done);
  EXPECT_EQ(log().Count(engine::LogLevel::Log, "Complete! 24 videoframes rendered"), 1u);
}

TEST_F(DeveloperToolsTest, CaptureNamesFromDataMustStayInsideTheWorkingFolder) {
  for (const char* folder : {"/tmp/x", "../up", "a/../../b", ""}) {
    SCOPED_TRACE(folder);
    log().Clear();
    engine::GameObject* go = CreateObject("Capture");
    go->SetActive(false);
    auto* maker = go->AddComponent<ScreenshotsMaker>();
    maker->folderBaseName = folder;
    go->SetActive(true);
    EXPECT_TRUE(maker->done);
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "plain relative names"));
  }
  EXPECT_TRUE(Development::IsPlainRelativeName("Screenshots/run1", false));
  EXPECT_FALSE(Development::IsPlainRelativeName("a//b", false));
}

// ---------------------------------------------------------------- profiler

TEST(ProfilerControllerTest, TheAverageIsOverTheSamplesHeld) {
  Development::ProfilerRecorder recorder("internal", "Main Thread", 15);
  EXPECT_EQ(ProfilerController::GetRecorderFrameAverage(recorder), 0.0);
  for (int64_t v : {10, 20, 30}) recorder.Record(v);
  EXPECT_DOUBLE_EQ(ProfilerController::GetRecorderFrameAverage(recorder), 20.0);
  for (int32_t i = 0; i < 15; ++i) recorder.Record(4);  // full: the oldest are overwritten
  EXPECT_EQ(recorder.Count(), 15);
  EXPECT_DOUBLE_EQ(ProfilerController::GetRecorderFrameAverage(recorder), 4.0);
  EXPECT_EQ(recorder.LastValue(), 4);
}

// ---------------------------------------------------------------- tags

TEST_F(DeveloperToolsTest, TheTagRegistryFollowsCreationRetaggingAndRemoval) {
  using Development::CorvellTagComponent;
  using Development::Tag;
  Development::toolsEnabled = false;  // the registry stays without the tools
  auto* coins = CreateObject("Coins")->AddComponent<CorvellTagComponent>();
  auto* cash = CreateObject("Cash")->AddComponent<CorvellTagComponent>();
  cash->SetTagTypeValue(Tag::PromoCash);
  auto* cash2 = CreateObject("Cash2")->AddComponent<CorvellTagComponent>();
  cash2->Setup(Tag::PromoCash, "x");
  EXPECT_EQ(CorvellTagComponent::Count(Tag::PromoCoins), 1);
  EXPECT_EQ(CorvellTagComponent::FindAll(Tag::PromoCash),
            (std::vector<Development::TagComponent<Tag>*>{cash, cash2}));
  coins->SetTagTypeValue(Tag::PromoCash);
  EXPECT_EQ(CorvellTagComponent::Count(Tag::PromoCoins), 0);
  EXPECT_FALSE(CorvellTagComponent::HasList(Tag::PromoCoins));
  EXPECT_EQ(CorvellTagComponent::Count(Tag::PromoCash), 3);
  engine::DestroyImmediate(cash->gameObject());
  EXPECT_EQ(CorvellTagComponent::Count(Tag::PromoCash), 2);
  EXPECT_EQ(CorvellTagComponent::Count(Tag::PromoBags), 0);
}

}  // namespace

namespace {

// The page as the interface's data has it, in a developer build.
TEST_F(DeveloperToolsTest, ThePagesDataWiresItsButtonsAndTexts) {
  engine::GameObject* rootGo = CreateObject("UIRoot");
  UIRoot* root = rootGo->AddComponent<UIRoot>();
  engine::GameObject* go = engine::Instantiate(engine::Template::Load("ui/pages/DebugPage"), rootGo);
  ASSERT_NE(go, nullptr);
  root->DebugPage = go;
  auto* page = go->GetComponent<UIDebugPage>();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(log().ErrorCount(), 0u);
  ASSERT_NE(page->DebugTextWhite.get(), nullptr);
  ASSERT_NE(page->CheatBtns.get(), nullptr);
  EXPECT_FALSE(page->DebugTextWhite->gameObject()->activeSelf());
  EXPECT_EQ(page->PosTopText->text(), "350 ms");

  auto press = [go](const char* path) {
    engine::Transform* found = go->transform()->Find(path);
    engine::GameObject* button = found == nullptr ? nullptr : found->gameObject();
    ASSERT_NE(button, nullptr) << path;
    button->GetComponent<engine::ui::Button>()->Press();
  };
  press("LogButton");
  EXPECT_TRUE(page->DebugTextWhite->gameObject()->activeSelf());
  UIDebugPage::Log("from data");
  EXPECT_NE(page->DebugTextWhite->text().find("] : from data"), std::string::npos);
  press("ClearButton");
  EXPECT_EQ(page->DebugTextWhite->text(), "");
  engine::Screen::SetResolution(1920, 1080, true);
  press("QualityMedium");
  EXPECT_EQ(engine::Screen::width(), 1574);
  press("QualityHigh");
  EXPECT_EQ(engine::Screen::width(), 1920);
  EXPECT_EQ(log().ErrorCount(), 0u);
}

TEST_F(DeveloperToolsTest, TheCheatsOpenAndCloseThePromotionsNodeViewerUnderThePagesButtons) {
  engine::GameObject* rootGo = CreateObject("UIRoot");
  UIRoot* root = rootGo->AddComponent<UIRoot>();
  engine::GameObject* go = engine::Instantiate(engine::Template::Load("ui/pages/DebugPage"), rootGo);
  ASSERT_NE(go, nullptr);
  root->DebugPage = go;
  auto* page = go->GetComponent<UIDebugPage>();
  for (int32_t i = 0; i < 3; ++i) page->ToggleWhiteText();  // the cheats come with the second opening
  engine::Transform* entry = go->transform()->Find("CheatBtns/PromotionsViewer");
  ASSERT_NE(entry, nullptr);
  entry->gameObject()->GetComponent<engine::ui::Button>()->Press();
  ASSERT_TRUE(page->promotionsViewer);
  EXPECT_NE(page->promotionsViewer->GetComponent<Quillon::PromoSystem::DebugNodeView>(), nullptr);
  EXPECT_EQ(go->transform()->GetChild(0), page->promotionsViewer->transform()) << "drawn below the buttons";
  StepFrames(2);
  EXPECT_EQ(log().ErrorCount(), 0u);
  engine::Ref<engine::GameObject> viewer = page->promotionsViewer;
  entry->gameObject()->GetComponent<engine::ui::Button>()->Press();
  Step();
  EXPECT_FALSE(viewer);
  EXPECT_FALSE(page->promotionsViewer);
}

TEST_F(DeveloperToolsTest, TheSmallDeveloperComponentsDoWhatTheSceneAsks) {
  // The hierarchy path, with and without the ancestors.
  engine::GameObject* a = CreateObject("A");
  engine::GameObject* b = CreateObject("B", a);
  auto* path = CreateObject("C", b)->AddComponent<DebugLogEnableDisable>();
  EXPECT_EQ(path->GetData(), "A/B/C");
  path->printAllHierarchy = false;
  EXPECT_EQ(path->GetData(), "C");

  // The statistics list, sorted by category and then name, one line each.
  EXPECT_EQ(GetAvailableProfilerStats::StatsText(),
            "Available stats:\n"
            "internal\t\t - Main Thread\t\t - nanoseconds\n"
            "memory\t\t - GC Reserved Memory\t\t - bytes\n"
            "memory\t\t - System Used Memory\t\t - bytes\n"
            "rendering\t\t - Draw Calls Count\t\t - count\n");

  // The mipmap bias reaches the texture only when it changes.
  auto* bias = CreateObject("Bias")->AddComponent<MipMapBiasSlider>();
  bias->texture = std::make_shared<engine::Texture2D>(4, 4);
  bias->texture->SetMipMapBias(0.7f);
  StepFrames(1);
  EXPECT_EQ(bias->texture->mipMapBias(), 0.7f) << "unchanged from the last applied 0";
  bias->MipMapBias = -1.5f;
  StepFrames(1);
  EXPECT_EQ(bias->texture->mipMapBias(), -1.5f);
  EXPECT_EQ(bias->oldMipMapBias, -1.5f);

  // Play and pause are one-shot requests to the object's sprite-sheet player.
  engine::GameObject* sheet = CreateObject("Sheet");
  auto* player = sheet->AddComponent<UVTileSequencerControllable>();
  player->AllUVAnimations = {{"idle", 0, 3}, {"wave", 4, 7}};
  auto* tester = sheet->AddComponent<UVTileSequencerControllableTest>();
  tester->animationName = "wave";
  tester->fillBehaviour = UVTileSequencerControllable::FillBehaviour::Loop;
  tester->play = true;
  StepFrames(1);
  EXPECT_FALSE(tester->play);
  EXPECT_TRUE(player->isPlaying);
  ASSERT_TRUE(player->currentAnimation.has_value());
  EXPECT_EQ(*player->currentAnimation, 1u);
  tester->pause = true;
  StepFrames(1);
  EXPECT_FALSE(tester->pause);
  EXPECT_FALSE(player->isPlaying);
}

TEST_F(DeveloperToolsTest, TheBannerTestPageSaysWhatItCannotShowYet) {
  engine::GameObject* go = CreateObject("Page");
  auto* rect = go->AddComponent<engine::ui::RectTransform>();
  auto* page = go->AddComponent<ViewPagerTestPage>();
  page->myRectTransform = rect;
  page->TextField = CreateObject("Text", go)->AddComponent<engine::ui::Text>();
  page->OnCreate(engine::Rect(5.0f, 5.0f, 300.0f, 120.0f));
  EXPECT_EQ(rect->sizeDelta(), engine::Vector2(300.0f, 120.0f));
  struct Case { int32_t position; std::any data; const char* text; };
  const std::vector<Case> cases{{3, std::make_shared<OfficialKitDescription>(), "3 DOWNLOADING"},
                                {0, std::any(), "0 COMING SOON"},
                                {1, std::string("kit"), "1 COMING SOON"},
                                {2, std::shared_ptr<OfficialKitDescription>(), "2 COMING SOON"}};
  for (const Case& c : cases) {
    page->OnShowPage(c.position, c.data);
    EXPECT_EQ(page->TextField->text(), c.text);
  }
}

TEST_F(DeveloperToolsTest, TheTextRenderTestHandsItsSettingsToTheRenderer) {
  engine::GameObject* rig = engine::Instantiate(engine::Template::Load("effects/TextToTextureRig"));
  ASSERT_NE(rig, nullptr);
  auto* renderer = rig->GetComponent<TextToTexture>();
  ASSERT_NE(renderer, nullptr);
  auto* tester = CreateObject("Tester")->AddComponent<TextToTextureTest>();
  tester->textToTextureScript = renderer;
  tester->text = "GOAL";
  tester->textPosition.cameraSize = 3.5f;
  tester->textDefinition.characterSize = 2.5f;
  tester->Test();
  ASSERT_NE(renderer->renderCamera.get(), nullptr);
  EXPECT_FLOAT_EQ(renderer->renderCamera->orthographicSize(), 3.5f);
  EXPECT_FLOAT_EQ(renderer->lastCharacterSize(), 2.5f);
}

}  // namespace
