// The developer tools and the soft tutorial in the shipped client, through
// the app's own start-up: the debug page leaves no trace without the build
// setting, and the soft tutorial's manager answers the interface's question.

#include <gtest/gtest.h>

#include <vector>

#include <fmt/format.h>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Selectable.h"
#include "lobby/developer/DeveloperBuild.h"
#include "lobby/developer/UIDebugPage.h"
#include "match_ui/tutorial/SoftTutorialManager.h"
#include "match_ui/tutorial/SoftTutorialPhase.h"
#include "net/ServerConnectionServices.h"
#include "match_ui/tutorial/UISoftTutorial.h"
#include "persistence/PlayerData.h"
#include "promotions/engine/DebugNodeView.h"
#include "promotions/engine/PromoSystem.h"
#include "protocol/req.pb.h"
#include "testing/ClientFixture.h"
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
    RunSeconds(1.1);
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
