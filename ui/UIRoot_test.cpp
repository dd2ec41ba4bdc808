#include "ui/UIRoot.h"

#include <gtest/gtest.h>

#include "core/TimeManager.h"
#include "core/TimeSource.h"
#include "testing/EngineFixture.h"

namespace {

class UIRootInputTest : public EngineFixture {};

TEST_F(UIRootInputTest, OneInputPerClockValueAnyWhilePaused) {
  TimeManager* clock = TimeManager::Instance();
  // The very first input (clock at 0) is accepted.
  EXPECT_TRUE(UIRoot::IsInputValid());
  EXPECT_FALSE(UIRoot::IsInputValid());
  Step();
  EXPECT_TRUE(UIRoot::IsInputValid());
  EXPECT_FALSE(UIRoot::IsInputValid());

  clock->MasterSource()->Pause();
  Step();
  EXPECT_TRUE(UIRoot::IsInputValid());
  EXPECT_TRUE(UIRoot::IsInputValid());
  clock->MasterSource()->Resume();
  Step();
  EXPECT_TRUE(UIRoot::IsInputValid());
  EXPECT_FALSE(UIRoot::IsInputValid());
}

TEST_F(UIRootInputTest, SwitchStartsOnAndResetsWithTheEngine) {
  EXPECT_TRUE(UIRoot::InputsEnabled());
  UIRoot::SetInputsEnabled(false);
  EXPECT_FALSE(UIRoot::InputsEnabled());
  Restart();
  EXPECT_TRUE(UIRoot::InputsEnabled());
}

}  // namespace

#include "ui/shell/UIPanel.h"

namespace {

class UIRootPanelTest : public EngineFixture {};

TEST_F(UIRootPanelTest, ListsOpenPanelsAndAnswersTheFrontOne) {
  engine::GameObject* parent = CreateObject("Panels");
  auto* first = CreateObject("First", parent)->AddComponent<UIPanel>();   // sibling 0: never in front
  auto* second = CreateObject("Second", parent)->AddComponent<UIPanel>();
  auto* third = CreateObject("Third", parent)->AddComponent<UIPanel>();
  third->hasInputs = false;
  third->particlesOrderInLayerAllowed = 7;
  third->gameObject()->SetActive(false);
  third->gameObject()->SetActive(true);  // listed again only once
  EXPECT_EQ(UIRoot::GetActivePanelList(), (std::vector<UIPanel*>{first, second, third}));
  EXPECT_EQ(UIRoot::MaxParticlesOrderInLayerAllowed(), 7);
  EXPECT_EQ(UIRoot::GetFrontPanel(false), third);
  EXPECT_EQ(UIRoot::GetFrontPanel(true), second);
  EXPECT_TRUE(UIRoot::IsPanelInForeground(third));

  third->gameObject()->SetActive(false);
  second->gameObject()->SetActive(false);
  EXPECT_EQ(UIRoot::MaxParticlesOrderInLayerAllowed(), 2);
  EXPECT_EQ(UIRoot::GetFrontPanel(false), nullptr);
  first->gameObject()->SetActive(false);
  EXPECT_FALSE(UIRoot::IsPanelActive());
  EXPECT_EQ(UIRoot::MaxParticlesOrderInLayerAllowed(), -1);
}

}  // namespace
