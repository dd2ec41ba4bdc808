/*
 * Checks the calibrations page against a connection to a loopback server. The tests that need a
 * page build it in one of two ways: by hand, with a few controls and direct calls of the handlers,
 * or from the page's template, where pressing and moving the controls must reach the handlers
 * through the wiring in the data. The kept values and the tools flag are static, so the fixture
 * restores them after each test and no test inherits another's settings.
 */
#include "lobby/developer/UICalibrationsPage.h"

#include <gtest/gtest.h>

#include "engine/Ref.h"

#include "engine/GameObject.h"
#include "engine/Template.h"
#include "engine/Transform.h"
#include "ui/shell/UIPage.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "lobby/developer/DeveloperBuild.h"
#include "net/ServerConnection.h"
#include "testing/ConnectionTestSupport.h"
#include "testing/EngineFixture.h"

namespace {

using Category = ServerData::ServerCategory;

class UICalibrationsPageTest : public freekick::testing::LoopbackServerFixture<EngineFixture> {
 protected:
  void SetUp() override {
    LoopbackServerFixture::SetUp();
    // Must be on before a page is made, because a page that wakes with the tools off removes
    // itself.
    Development::toolsEnabled = true;
    // The peer starts first, since the connection is opened on its port.
    StartPeer();
    connection_ = AddConnection(peer_->Port());
  }
  void TearDown() override {
    // Back to the build's own setting, not simply to false, so that later fixtures see the flag as
    // the program started with it.
    Development::toolsEnabled = Development::kDeveloperBuild;
    UICalibrationsPage::DpiMultiplier = UICalibrationsPage::DEFAULT_DPI_MULTIPLIER;
    UICalibrationsPage::BlockWindowMin = UICalibrationsPage::DEFAULT_BLOCK_WINDOW_MIN;
    UICalibrationsPage::BlockWindowMax = UICalibrationsPage::DEFAULT_BLOCK_WINDOW_MAX;
    LoopbackServerFixture::TearDown();
  }

  // Fills in only the controls the hand-built tests touch. The other references stay empty, so
  // these tests also require the page to cope with missing controls.
  UICalibrationsPage* MakePage() {
    engine::GameObject* go = CreateObject("CalibrationsPage");
    // The object is inactive while the references are filled in, so the page wakes on the
    // SetActive(true) below with its controls already in place.
    go->SetActive(false);
    auto* page = go->AddComponent<UICalibrationsPage>();
    page->remoteServerCheck = CreateObject("ServerCheck", go)->AddComponent<engine::ui::Toggle>();
    page->dpiSlider = CreateObject("Dpi", go)->AddComponent<engine::ui::Slider>();
    page->blockSlider = CreateObject("Block", go)->AddComponent<engine::ui::Slider>();
    page->tfDpiValue = CreateObject("DpiValue", go)->AddComponent<engine::ui::Text>();
    page->tfBlockValue = CreateObject("BlockValue", go)->AddComponent<engine::ui::Text>();
    go->SetActive(true);
    return page;
  }

  ServerConnection* connection_ = nullptr;
};

TEST_F(UICalibrationsPageTest, TheRemoteServerSwitchGoesFromLiveToLocalThenToDevelopment) {
  // The steps below depend on starting from Live, so a different start stops the test here instead
  // of failing later in a confusing way.
  ASSERT_EQ(connection_->CurrentServerData().category, Category::Live);
  UICalibrationsPage* page = MakePage();
  page->Signal_UseRemoteServerRelease();
  EXPECT_EQ(connection_->CurrentServerData().category, Category::Local);
  page->Signal_UseRemoteServerRelease();
  EXPECT_EQ(connection_->CurrentServerData().category, Category::Development);
  // Entering refreshes the switch from the connection's category; on Development it must read as
  // on. A null page argument is accepted.
  page->OnEnter(nullptr);
  EXPECT_TRUE(page->remoteServerCheck->isOn());
}

TEST_F(UICalibrationsPageTest, ChangingToACategoryWithoutAServerChangesNothing) {
  const ServerData before = connection_->CurrentServerData();
  const Category defaultBefore = connection_->DefaultServerCategory();
  int32_t hostChanges = 0;
  // The hook is shared by the whole program and captures a local counter by reference. It has to
  // be cleared before the test returns, or a later host change would write to a dead variable.
  net::ServerConnectionServices::onHostChanged = [&] { ++hostChanges; };
  // 99 stands for a category that has no server entry. The request must leave the default
  // category, the current server and its url alone, fire no host change and log an error.
  connection_->ChangeHost(static_cast<Category>(99));
  net::ServerConnectionServices::onHostChanged = nullptr;
  EXPECT_EQ(connection_->DefaultServerCategory(), defaultBefore);
  EXPECT_EQ(connection_->CurrentServerData().category, before.category);
  EXPECT_EQ(connection_->CurrentServerData().url, before.url);
  EXPECT_EQ(hostChanges, 0);
  EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "no server for category"));
}

TEST_F(UICalibrationsPageTest, TheKeptValuesShowTwoDecimalsWhenMovedAndTheirDefaultFormAfterAReset) {
  UICalibrationsPage* page = MakePage();
  // The value is set silently and the handler called by hand, since a hand-built page has no
  // wiring from slider to handler.
  page->dpiSlider->SetValueWithoutNotify(0.75f);
  page->DpiMultiplierChange();
  EXPECT_EQ(page->tfDpiValue->text(), "0.75");
  // Exact comparison works here because 0.75 has an exact binary form and is copied without
  // arithmetic.
  EXPECT_EQ(UICalibrationsPage::DpiMultiplier, 0.75f);
  page->OnEnter(nullptr);  // a later visit shows the kept value
  EXPECT_EQ(page->dpiSlider->value(), 0.75f);
  page->Signal_OnBtResetRelease();
  EXPECT_EQ(page->tfDpiValue->text(), "1");
  EXPECT_EQ(page->tfBlockValue->text(), "0.17");
  EXPECT_EQ(UICalibrationsPage::DpiMultiplier, 1.0f);
}

TEST_F(UICalibrationsPageTest, WithoutTheToolsThePageRemovesItself) {
  Development::toolsEnabled = false;
  UICalibrationsPage* page = MakePage();
  // Held by reference: a removed object is gone, not just marked.
  const engine::Ref<engine::GameObject> go(page->gameObject());
  // The object is still there when the reference is taken above; the step lets the removal finish,
  // after which the reference must read as empty.
  Step();
  EXPECT_FALSE(go);
}

}  // namespace

namespace {

TEST_F(UICalibrationsPageTest, ThePagesDataWiresItsControlsAndFillsOnEntering) {
  // Set to something other than the default of 1 before the page exists, so the slider can only
  // show 1.25 if entering really reads the kept value.
  UICalibrationsPage::DpiMultiplier = 1.25f;
  engine::GameObject* go = engine::Instantiate(engine::Template::Load("ui/pages/CalibrationsPage"));
  ASSERT_NE(go, nullptr);
  go->SetActive(true);
  auto* page = go->GetComponent<UICalibrationsPage>();
  ASSERT_NE(page, nullptr);
  ASSERT_NE(page->dpiSlider.get(), nullptr);
  ASSERT_NE(page->remoteServerCheck.get(), nullptr);
  EXPECT_FALSE(page->alternatePalyers->gameObject()->activeSelf());
  // Raised through the page's event instead of calling OnEnter, which also proves that the
  // component subscribed to it.
  go->GetComponent<UIPage>()->onEnter.Invoke(go->GetComponent<UIPage>());
  EXPECT_EQ(page->dpiSlider->value(), 1.25f);
  EXPECT_EQ(page->tfDpiValue->text(), "1.25");
  go->transform()->Find("BtReset")->gameObject()->GetComponent<engine::ui::Button>()->Press();
  EXPECT_EQ(page->tfDpiValue->text(), "1");
  page->remoteServerCheck->SetIsOn(true);  // the switch's own signal
  EXPECT_EQ(connection_->CurrentServerData().category, Category::Local);
  // No error may have been logged on the way, from loading the template to switching the server.
  EXPECT_EQ(log().ErrorCount(), 0u);
}

}  // namespace

namespace {

// Entering writes the labels; the tuning sliders only show their own values,
// and the reset writes them again and puts the gaussian slider back.
TEST_F(UICalibrationsPageTest, EnteringWritesTheLabelsAndTheTuningSlidersOnlyShowTheirValues) {
  engine::GameObject* go = engine::Instantiate(engine::Template::Load("ui/pages/CalibrationsPage"));
  ASSERT_NE(go, nullptr);
  go->SetActive(true);
  auto* page = go->GetComponent<UICalibrationsPage>();
  auto* ui = go->GetComponent<UIPage>();
  ui->onEnter.Invoke(ui);
  struct Label { const char* path; const char* text; };
  // The paths must match the object names in the template letter for letter, odd spellings
  // included, because Find looks them up by name.
  for (const Label l : {Label{"Sliders/PowerSlider/tfDescription", "POWER ACCURACY"},
                        Label{"Sliders/DirectionSlider/tfDescription", "DIRECTION ACCURACY"},
                        Label{"Sliders/LateralDirectionSlider/tfDescription", "LATERAL DIRECTION STRENGTH"},
                        Label{"Sliders/BackoardRestitutionSlider/tfDescription", "BACKBOARD RESTITUTION (PRACTICE MODE)"},
                        Label{"Sliders/GaussianStrengthSlider/tfDescription", "GAUSSIAN STRENGTH"},
                        Label{"TrailCheck", "TRAIL ACTIVE"}, Label{"GaussianCheck", "USE GAUSSIAN"}}) {
    engine::Transform* child = go->transform()->Find(l.path);
    ASSERT_NE(child, nullptr) << l.path;
    EXPECT_EQ(child->gameObject()->GetComponentInChildren<engine::ui::Text>()->text(), l.text) << l.path;
  }

  // Remembered so that the loop can show that none of the six sliders writes to this kept value.
  const float dpi = UICalibrationsPage::DpiMultiplier;
  struct Shown { engine::ui::Slider* slider; engine::ui::Text* text; float value; const char* expected; };
  // Inputs with one, two or three decimals must all come out with two: 0.456 rounds to "0.46" and
  // 0.2 is padded to "0.20".
  for (const Shown c : {Shown{page->powerAccuracySlider.get(), page->tfPowerAccuracyValue.get(), 0.456f, "0.46"},
                        Shown{page->directionAccuracySlider.get(), page->tfDirectionAccuracyValue.get(), 0.2f, "0.20"},
                        Shown{page->lateralDirectionSlider.get(), page->tfLateralDirectionValue.get(), 1.0f, "1.00"},
                        Shown{page->attackerAnimSpeedSlider.get(), page->tfAttackerAnimSpeedValue.get(), 1.5f, "1.50"},
                        Shown{page->defenderAnimSpeedSlider.get(), page->tfDefenderAnimSpeedValue.get(), 0.75f, "0.75"},
                        Shown{page->gaussianStrengthSlider.get(), page->tfGaussianStrengthValue.get(), 0.5f, "0.50"}}) {
    ASSERT_NE(c.slider, nullptr);
    ASSERT_NE(c.text, nullptr);
    c.slider->SetValue(c.value);  // the slider's own signal
    EXPECT_EQ(c.text->text(), c.expected);
  }
  EXPECT_EQ(UICalibrationsPage::DpiMultiplier, dpi) << "the tuning sliders change nothing else";

  // The gaussian text is the slider's position: 1.25 on 0.5..2 is half way.
  page->gaussianStrengthSlider->SetMinValue(0.5f);
  page->gaussianStrengthSlider->SetMaxValue(2.0f);
  page->gaussianStrengthSlider->SetValue(1.25f);
  EXPECT_EQ(page->tfGaussianStrengthValue->text(), "0.50");
  // Blanked so that the "0.46" expected after the reset can only come from a fresh write; the
  // slider itself still stands at 0.456.
  page->tfPowerAccuracyValue->SetText("");
  // A text no slider would produce, so any write by the reset would show.
  page->tfAttackerAnimSpeedValue->SetText("kept");
  go->transform()->Find("BtReset")->gameObject()->GetComponent<engine::ui::Button>()->Press();
  EXPECT_EQ(page->tfPowerAccuracyValue->text(), "0.46");
  EXPECT_EQ(page->tfAttackerAnimSpeedValue->text(), "kept") << "the reset leaves the animation speeds";
  EXPECT_EQ(page->gaussianStrengthSlider->value(), 0.5f) << "clamped start value";
  // The slider now sits at its minimum, so its position is (0.5 - 0.5) / 1.5 = 0.
  EXPECT_EQ(page->tfGaussianStrengthValue->text(), "0.00");
  EXPECT_EQ(log().ErrorCount(), 0u);
}

}  // namespace
