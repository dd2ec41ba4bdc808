// The developer tools and the soft tutorial in the shipped client, through
// the app's own start-up: the debug page leaves no trace without the build
// setting, and the soft tutorial's manager answers the interface's question.

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Transform.h"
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

}  // namespace
