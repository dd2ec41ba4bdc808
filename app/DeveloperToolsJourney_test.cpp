// The developer tools and the soft tutorial in the shipped client, through
// the app's own start-up: the debug page leaves no trace without the build
// setting, and the soft tutorial's manager answers the interface's question.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Selectable.h"
#include "economy/OfficialKitsManager.h"
#include "engine/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture.h"
#include "lobby/developer/DebugLogEnableDisable.h"
#include "lobby/developer/DeveloperBuild.h"
#include "lobby/developer/MipMapBiasSlider.h"
#include "lobby/developer/TestOnAppPause.h"
#include "lobby/developer/TextToTextureTest.h"
#include "lobby/developer/UIDebugPage.h"
#include "lobby/developer/UVTileSequencerControllableTest.h"
#include "lobby/developer/ViewPagerTestPage.h"
#include "presentation/effects/TextToTexture.h"
#include "presentation/stage/UVTileSequencerControllable.h"
#include "ui/shell/UIFader.h"
#include "ui/widgets/ViewPager.h"
#include "match_ui/tutorial/SoftTutorialManager.h"
#include "match_ui/tutorial/SoftTutorialPhase.h"
#include "net/ServerConnectionServices.h"
#include "match_ui/tutorial/UISoftTutorial.h"
#include "persistence/PlayerData.h"
#include "promotions/engine/DebugNodeView.h"
#include "promotions/engine/Offer.h"
#include "promotions/engine/OfferConfig.h"
#include "promotions/engine/PromoSystem.h"
#include "protocol/req.pb.h"
#include "testing/ClientFixture.h"
#include "testing/PageDriver.h"
#include "testing/PromoCampaignSample.h"
#include "ui/UIRoot.h"
#include "ui/shell/UIDynamicManager.h"

namespace {

using freekick::testing::ClientFixture;

class DeveloperToolsJourneyTest : public ClientFixture {
 protected:
  void SetUp() override {
    ClientFixture::SetUp();
    protocol::req session;
    session.set_type(protocol::req::SessionState);
    session.mutable_session_state_data()->set_user_id("guest-51");
    peer_->SetSessionState(session);
    ASSERT_TRUE(StartClient());
    ASSERT_TRUE(RunUntil([] { return SessionOpen() && PlayerData::Instance() != nullptr && UIRoot::Instance() != nullptr; }));
  }
};

TEST_F(DeveloperToolsJourneyTest, TheShippedClientHasNoDebugPageAndItsCallsLeaveNoTrace) {
  ASSERT_FALSE(Development::kDeveloperBuild) << "the shipped client is built without the developer tools";
  EXPECT_EQ(UIRoot::Instance()->DebugPage.get(), nullptr);
  EXPECT_EQ(engine::FindObjectOfType<UIDebugPage>(), nullptr);
  log().Clear();
  UIDebugPage::Log("hello", true);
  UIDebugPage::ShowDebugText("timed", 1.0f);
  UIDebugPage::ShowDebugTextRed("red");
  UIDebugPage::ShowDebugPlaceholderBlue(engine::Vector3(1, 2, 3));
  UIDebugPage::ShowInputText("input");
  UIDebugPage::ClearLog();
  StepFrames(3);
  EXPECT_EQ(log().ErrorCount(), 0u);
  EXPECT_FALSE(log().Contains(engine::LogLevel::Log, "hello"));
  EXPECT_EQ(engine::FindObjectOfType<TestOnAppPause>(true), nullptr) << "the focus fade is a developer tool";
  EXPECT_EQ(engine::FindObjectOfType<MipMapBiasSlider>(true), nullptr);
}

TEST_F(DeveloperToolsJourneyTest, TheSoftTutorialManagerAnswersTheInterfacesQuestion) {
  SoftTutorialManager* manager = SoftTutorialManager::Get();
  ASSERT_NE(manager, nullptr);
  const auto& inProgress = UIDynamic::UIDynamicManager::isSoftTutorialInProgress;
  ASSERT_TRUE(inProgress);
  EXPECT_FALSE(inProgress());
  // The clubs tour is the packaged first phase: a start runs it, a completion ends it.
  manager->StartSoftTutorial(0);
  EXPECT_TRUE(inProgress());
  manager->SetAsComplete();
  EXPECT_FALSE(inProgress());
  engine::GameObject* overlay = engine::GameObject::Find("SoftTutorialOverlay");
  EXPECT_EQ(overlay, nullptr) << "the overlay waits inactive";
  bool found = false;
  for (UISoftTutorial* o : engine::FindObjectsOfType<UISoftTutorial>(true)) found = found || o->blackBg.get() != nullptr;
  EXPECT_TRUE(found);
}

TEST_F(DeveloperToolsJourneyTest, ASessionStateWhileASoftTutorialRunsEndsItThroughTheFanOut) {
  SoftTutorialManager* manager = SoftTutorialManager::Get();
  ASSERT_NE(manager, nullptr);
  // A tour as the club pages would put one under the manager.
  engine::GameObject* tourGo = engine::GameObject::Create("Tour", manager->gameObject());
  auto* tour = tourGo->AddComponent<SoftTutorialPhase>();
  tour->StepsName = {"open", "members"};
  manager->StartSoftTutorial(0);
  manager->GoToStep(0);
  ASSERT_TRUE(UIDynamic::UIDynamicManager::isSoftTutorialInProgress());
  protocol::session_state state;
  net::ServerConnectionServices::CallSession(net::SessionArea::MatchPages, net::SessionStep{100, state});
  EXPECT_FALSE(UIDynamic::UIDynamicManager::isSoftTutorialInProgress());
  EXPECT_TRUE(manager->IsComplete());
}

// A developer build: the debug overlay is there and its cheats open the
// promotions' node viewer over the session's running promotion system.
class DeveloperBuildJourneyTest : public DeveloperToolsJourneyTest {
 protected:
  void SetUp() override {
    Development::toolsEnabled = true;
    DeveloperToolsJourneyTest::SetUp();
  }
  void TearDown() override {
    DeveloperToolsJourneyTest::TearDown();
    Development::toolsEnabled = Development::kDeveloperBuild;
  }
};

TEST_F(DeveloperBuildJourneyTest, TheCheatsOpenThePromotionsNodeViewerOverTheRunningSystem) {
  UIDebugPage* page = UIDebugPage::Find();
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(RunUntil([] { return Quillon::PromoSystem::PromoSystem::Instance() != nullptr; }));
  // Open, close, open: the second opening of the log brings the cheats.
  for (int i = 0; i < 3; ++i) page->ToggleWhiteText();
  engine::Transform* entry = page->transform()->Find("CheatBtns/PromotionsViewer");
  ASSERT_NE(entry, nullptr);
  ASSERT_TRUE(entry->gameObject()->activeInHierarchy());
  log().Clear();
  entry->gameObject()->GetComponent<engine::ui::Button>()->Press();
  StepFrames(3);
  ASSERT_TRUE(page->promotionsViewer);
  auto* viewer = page->promotionsViewer->GetComponent<Quillon::PromoSystem::DebugNodeView>();
  ASSERT_NE(viewer, nullptr);
  EXPECT_TRUE(viewer->gameObject()->activeInHierarchy());
  EXPECT_GT(viewer->endTimestamp, viewer->startTimestamp) << "its dates were set when it started";
  EXPECT_EQ(log().ErrorCount(), 0u);
  entry->gameObject()->GetComponent<engine::ui::Button>()->Press();
  StepFrames(1);
  EXPECT_FALSE(page->promotionsViewer);
}

// With the loopback server's campaign in, the node viewer lays out the live
// engine's offers, each once, with their states and the legend.
class DeveloperBuildCampaignJourneyTest : public ClientFixture {
 protected:
  void SetUp() override {
    Development::toolsEnabled = true;
    ClientFixture::SetUp();
    freekick::testing::PackPromoCampaignSample(ContentRoot());
    ReturningGuest("guest-dev-promos", "token-guest-dev-promos", 4);
    ASSERT_TRUE(StartClient());
  }
  void TearDown() override {
    ClientFixture::TearDown();
    Development::toolsEnabled = Development::kDeveloperBuild;
  }
};

TEST_F(DeveloperBuildCampaignJourneyTest, TheNodeViewerLaysOutTheLiveEnginesOffersEachOnce) {
  using Quillon::PromoSystem::PromoSystem;
  ASSERT_TRUE(RunUntil([this] { return log().Contains(engine::LogLevel::Log, "[journey] promotion starter_pack ready"); }));
  // The lobby's popup of the offer is closed first: it stands over the debug page.
  ASSERT_TRUE(RunUntil([this] {
    return log().Contains(engine::LogLevel::Log, "[journey] promotion starter_pack shown as StartPagePopup");
  }, 600));
  PageDriver driver(harness());
  ASSERT_TRUE(driver.Tap("StarterPackVisual(Clone)/CloseButton")) << driver.lastError();
  ASSERT_TRUE(RunUntil([] { return !UIRoot::IsPromoPopupPanelVisible(); }, 60));
  std::vector<std::string> live;
  for (const auto& offer : PromoSystem::Instance()->Offers()) live.push_back(offer->OfferName());
  ASSERT_GE(live.size(), 2u);
  UIDebugPage* page = UIDebugPage::Find();
  ASSERT_NE(page, nullptr);
  for (int i = 0; i < 3; ++i) page->ToggleWhiteText();
  engine::Transform* entry = page->transform()->Find("CheatBtns/PromotionsViewer");
  ASSERT_NE(entry, nullptr);
  log().Clear();
  entry->gameObject()->GetComponent<engine::ui::Button>()->Press();
  StepFrames(3);
  ASSERT_TRUE(page->promotionsViewer);
  auto* viewer = page->promotionsViewer->GetComponent<Quillon::PromoSystem::DebugNodeView>();
  ASSERT_NE(viewer, nullptr);

  std::vector<std::string> shown;
  for (const auto& node : viewer->simulation.nodes) shown.push_back(node->offerRef->OfferName());
  EXPECT_EQ(shown, live) << "a node per running offer";
  std::vector<std::string> after;
  for (const auto& offer : PromoSystem::Instance()->Offers()) after.push_back(offer->OfferName());
  EXPECT_EQ(after, live) << "the running offers are not loaded again";
  ASSERT_EQ(viewer->NodeBoxes().size(), live.size());
  for (size_t i = 0; i < live.size(); ++i) {
    const std::string text = viewer->NodeBoxes()[i]->GetComponentInChildren<engine::ui::Text>()->text();
    EXPECT_EQ(text.rfind(live[i], 0), 0u) << text;
  }
  const auto starter = std::find(live.begin(), live.end(), "StarterPack");
  ASSERT_NE(starter, live.end());
  EXPECT_EQ(viewer->simulation.nodes[static_cast<size_t>(starter - live.begin())]->nodeStyle, "flow node 2")
      << "the starter pack runs";
  const std::vector<std::string>& events = viewer->simulation.KnownEvents;
  EXPECT_NE(std::find(events.begin(), events.end(), "SESSION_STARTED"), events.end());
  EXPECT_EQ(viewer->LegendBoxes().size(), 6u);
  // Every node starts at the same place; moved aside, the starter pack's box is
  // selected by a tap where it is drawn, through the page's scaled canvas.
  const size_t at = static_cast<size_t>(starter - live.begin());
  viewer->simulation.nodes[at]->rect.x = 900;
  viewer->simulation.nodes[at]->rect.y = 300;
  StepFrames(1);
  ASSERT_TRUE(driver.Tap(viewer->NodeBoxes()[at].get())) << driver.lastError();
  StepFrames(2);
  for (size_t i = 0; i < live.size(); ++i) EXPECT_EQ(viewer->simulation.nodes[i]->IsSelected, i == at) << live[i];
  EXPECT_TRUE(driver.Snapshot(PicturePath("PromotionsNodeViewer.png").string())) << driver.lastError();
  EXPECT_EQ(log().ErrorCount(), 0u);
}

// The developer utilities on the debug page, each doing its job from its
// button or slider; the focus fade stands beside the interface.
TEST_F(DeveloperBuildJourneyTest, TheDeveloperUtilitiesOnTheDebugPageDoTheirJobs) {
  UIDebugPage* page = UIDebugPage::Find();
  ASSERT_NE(page, nullptr);
  engine::Transform* tools = page->transform()->Find("DeveloperUtilities");
  ASSERT_NE(tools, nullptr);
  auto press = [&](const char* path) {
    engine::Transform* at = tools->Find(path);
    ASSERT_NE(at, nullptr) << path;
    ASSERT_TRUE(at->gameObject()->activeInHierarchy()) << path;
    at->gameObject()->GetComponent<engine::ui::Button>()->Press();
    StepFrames(1);
  };
  log().Clear();

  // Its object's path, from the top of the interface scene.
  auto* path = tools->gameObject()->GetComponent<DebugLogEnableDisable>();
  ASSERT_NE(path, nullptr);
  EXPECT_EQ(path->GetData(), "Interface/Canvas/UIRoot/Pages/DebugPage/DeveloperUtilities");

  // The statistics the recorders can follow, as one log message.
  press("ProfilerStats");
  EXPECT_TRUE(log().Contains(engine::LogLevel::Log, "Available stats:\n"));
  EXPECT_TRUE(log().Contains(engine::LogLevel::Log, "rendering\t\t - Draw Calls Count\t\t - count"));

  // The text test renders through the main scene's renderer with its own settings.
  auto* textTest = tools->Find("TextRender")->gameObject()->GetComponent<TextToTextureTest>();
  ASSERT_NE(textTest, nullptr);
  textTest->textPosition.cameraSize = 2.5f;
  press("TextRender");
  TextToTexture* renderer = engine::FindObjectOfType<TextToTexture>();
  ASSERT_NE(renderer, nullptr);
  EXPECT_EQ(textTest->textToTextureScript.get(), renderer);
  ASSERT_NE(renderer->renderCamera.get(), nullptr);
  EXPECT_FLOAT_EQ(renderer->renderCamera->orthographicSize(), 2.5f);

  // The sprite sheet plays the chosen sequence on request and pauses where it is.
  auto* sheet = tools->Find("SpriteSheet")->gameObject()->GetComponent<UVTileSequencerControllable>();
  ASSERT_NE(sheet, nullptr);
  EXPECT_FALSE(sheet->isPlaying);
  press("SpriteSheet/Play");
  EXPECT_TRUE(sheet->isPlaying);
  ASSERT_NE(sheet->CurrentAnimation(), nullptr);
  EXPECT_EQ(sheet->CurrentAnimation()->animationName, "stand");
  StepFrames(10);
  press("SpriteSheet/Pause");
  EXPECT_FALSE(sheet->isPlaying);
  EXPECT_EQ(sheet->CurrentAnimation()->animationName, "stand");

  // The slider's value becomes the texture's mipmap bias on the next frame.
  auto* bias = tools->Find("MipMapBias")->gameObject()->GetComponent<MipMapBiasSlider>();
  ASSERT_NE(bias, nullptr);
  ASSERT_TRUE(bias->texture);
  auto* slider = bias->gameObject()->GetComponent<engine::ui::Slider>();
  ASSERT_NE(slider, nullptr);
  slider->SetValue(1.5f);
  StepFrames(1);
  EXPECT_FLOAT_EQ(bias->texture->mipMapBias(), 1.5f);
  slider->SetValue(-0.5f);
  StepFrames(1);
  EXPECT_FLOAT_EQ(bias->texture->mipMapBias(), -0.5f);

  // The kits' pager of test pages: a kit whose banner is not here yet, and the closing page.
  const OfficialKitsManager* kits = OfficialKitsManager::Get();
  ASSERT_NE(kits, nullptr);
  const size_t pages = kits->GetOfficialKitsList(true).size();
  ASSERT_GE(pages, 2u);
  ASSERT_FALSE(kits->HasBannerTemplate(kits->GetOfficialKitsList(true).front().kit->id));
  press("KitsButton");
  auto* pager = page->kitsPager.get();
  ASSERT_NE(pager, nullptr);
  ASSERT_TRUE(pager->gameObject()->activeInHierarchy());
  StepFrames(2);
  auto* shown = dynamic_cast<ViewPagerTestPage*>(pager->MainPage());
  ASSERT_NE(shown, nullptr);
  ASSERT_TRUE(shown->TextField);
  EXPECT_EQ(shown->TextField->text(), "0 DOWNLOADING");
  pager->AnimateToPrevious();
  ASSERT_TRUE(RunUntil([pager] { return !pager->Animating(); }, 120));
  shown = dynamic_cast<ViewPagerTestPage*>(pager->MainPage());
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->TextField->text(), std::to_string(pages - 1) + " COMING SOON");
  press("KitsButton");
  EXPECT_FALSE(pager->gameObject()->activeSelf());
  EXPECT_EQ(log().ErrorCount(), 0u);

  // Back from another app, the screen fades in.
  ASSERT_NE(engine::FindObjectOfType<TestOnAppPause>(), nullptr);
  ASSERT_NE(UIFader::Instance(), nullptr);
  UIFader::FadeToBlack(0.0f, 0.0f);
  StepFrames(2);
  ASSERT_GT(UIFader::Alpha(), 0.99f);
  engine().ApplicationFocus(false);
  StepFrames(2);
  EXPECT_GT(UIFader::Alpha(), 0.99f) << "losing the focus does nothing";
  engine().ApplicationFocus(true);
  StepFrames(1);
  EXPECT_TRUE(UIFader::Instance()->fadingToTransparent);
  EXPECT_NEAR(UIFader::Instance()->fadeEndTime - UIFader::Instance()->fadeStartTime, 0.3f, 1e-3);
  RunSeconds(0.4);
  EXPECT_FLOAT_EQ(UIFader::Alpha(), 0.0f);
}

// The live graphs: one segment per sample in its curve's colour, the round-trip
// ceiling held within its range, and a full graph scrolling one unit a sample.
class DebugGraphsJourneyTest : public DeveloperBuildJourneyTest {
 protected:
  void SetUp() override {
    DeveloperBuildJourneyTest::SetUp();
    UIDebugPage::DEBUG_STATS_ENABLED = true;
    UIDebugPage::UpdateRTTDebugEnabled = true;
  }
  void TearDown() override {
    UIDebugPage::DEBUG_STATS_ENABLED = false;
    UIDebugPage::UpdateRTTDebugEnabled = false;
    UIDebugPage::MAX_RTT = 350.0f;
    DeveloperBuildJourneyTest::TearDown();
  }
  static std::vector<engine::ui::Image*> Segments(engine::Transform* container) {
    std::vector<engine::ui::Image*> out;
    for (int32_t i = 0; i < container->childCount(); ++i)
      if (!container->GetChild(i)->gameObject()->IsDestroyed())
        out.push_back(container->GetChild(i)->gameObject()->GetComponent<engine::ui::Image>());
    return out;
  }
};

TEST_F(DebugGraphsJourneyTest, SamplesDrawSegmentsAndTheCeilingResetsTheRoundTripGraph) {
  UIDebugPage* page = UIDebugPage::Find();
  ASSERT_NE(page, nullptr);
  engine::Transform* lerp = page->PosMiddle->transform();
  engine::Transform* raw = page->PosMiddleRaw->transform();
  engine::Transform* fps = page->PosMiddleFPS.get();
  ASSERT_NE(fps, nullptr);
  // A sample is due once a second from whenever the page came up: each click
  // waits for one, so the frame after it draws nothing new.
  const auto justSampled = [&] {
    const int32_t times = page->m_iTimes;
    ASSERT_TRUE(RunUntil([&] { return page->m_iTimes != times; }, 120));
  };
  justSampled();
  page->IncreaseMaxRTT_Click();
  page->DecreaseMaxRTT_Click();
  StepFrames(1);
  ASSERT_TRUE(Segments(lerp).empty());
  RunSeconds(3.5);
  const auto lerpSegments = Segments(lerp);
  ASSERT_GE(lerpSegments.size(), 3u);
  for (engine::ui::Image* s : lerpSegments) {
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->color(), engine::Color::magenta());
    EXPECT_FLOAT_EQ(dynamic_cast<engine::ui::RectTransform*>(s->transform())->sizeDelta().x, 1.0f);
  }
  for (engine::ui::Image* s : Segments(raw)) EXPECT_EQ(s->color(), engine::Color::green());
  EXPECT_GE(Segments(fps).size(), 6u) << "a frame-rate sample every half second";

  struct Case { float from; bool raise; float to; bool enabled; };
  for (const Case c : {Case{1150, true, 1200, true}, Case{1200, true, 1200, true}, Case{100, false, 100, true},
                       Case{500, true, 500, false}}) {
    UIDebugPage::MAX_RTT = c.from;
    UIDebugPage::DEBUG_STATS_ENABLED = c.enabled;
    justSampled();
    const size_t before = Segments(lerp).size();
    if (c.raise) page->IncreaseMaxRTT_Click(); else page->DecreaseMaxRTT_Click();
    StepFrames(1);
    EXPECT_EQ(UIDebugPage::MAX_RTT, c.to) << c.from;
    if (c.enabled) {
      EXPECT_EQ(page->PosTopText->text(), fmt::format("{} ms", c.to));
      EXPECT_TRUE(Segments(lerp).empty()) << "the graph starts again";
      EXPECT_EQ(page->m_iTimes, 0);
    } else {
      EXPECT_EQ(Segments(lerp).size(), before) << "switched off: nothing is drawn or reset";
    }
  }

  // A full graph moves one unit left per sample and drops what leaves it.
  UIDebugPage::DEBUG_STATS_ENABLED = true;
  page->IncreaseMaxRTT_Click();
  page->m_iTimes = UIDebugPage::SCROLL_VALUE - 1;
  const float startX = lerp->position().x;
  RunSeconds(1.0);
  RunUntil([&] { return page->m_iTimes == UIDebugPage::SCROLL_VALUE; }, 120);
  EXPECT_FLOAT_EQ(lerp->position().x, startX - 1.0f);
  EXPECT_FLOAT_EQ(raw->position().x, startX - 1.0f);
}

}  // namespace
