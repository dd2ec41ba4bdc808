// The lobby popups' own rules, on their templates: the footer hints, the
// credits text, the update panel's icon and the deletion days.

#include <gtest/gtest.h>

#include "config/ConfigurationManager.h"
#include "controller/GameManager.h"
#include "core/qrt/Json.h"
#include "engine/GameObject.h"
#include "engine/Template.h"
#include "engine/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "lobby/FooterBarBalloonRewards.h"
#include "lobby/UICredits.h"
#include "lobby/UIOptionsPopup.h"
#include "lobby/UIUpgradeGamePanel.h"
#include "lobby/UIUpgradeInfoPanel.h"
#include "ui/UIRoot.h"
#include "login/ReroraAccountDeletion.h"
#include "platform/DateTime.h"
#include "platform/TimeSpan.h"
#include "services/consents/Consents.h"
#include "login/UIDeleteAccountResponsePopup.h"
#include "testing/EngineFixture.h"
#include "presentation/audio/GameAudioManager.h"
#include "testing/ui/SystemPanelsTestScene.h"
#include "ui/shell/UIData.h"
#include "ui/widgets/UIToggleObjectSwapper.h"

namespace {

// Calls the two hint rules directly. Their input is the pair of configuration switches and the
// static hooks, which TearDown empties so that no lambda reaches the next test.
class FooterHintsTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    CreateWith<GameManager>("GameManager");
    config_ = CreateWith<ConfigurationManager>("configuration");
    hints_ = CreateWith<FooterBarBalloonRewards>("hints");
  }
  void TearDown() override {
    FooterBarBalloonRewards::hooks() = {};
    EngineFixture::TearDown();
  }
  // Builds the configuration as JSON, with each switch as the text "true" or "false" under
  // "_value"; Switches(false, true) turns the balloon off and the point on. The whole dictionary
  // is replaced, so nothing from an earlier call remains.
  void Switches(bool balloon, bool point) {
    const std::string json = std::string(R"({"collectRewardBalloonIsActive": {"_value": ")") + (balloon ? "true" : "false") +
                             R"("}, "showExclamationPoint": {"_value": ")" + (point ? "true" : "false") + R"("}})";
    config_->generalDictionary = *QRT::JSON::Json::Deserialize(json).AsObject();
  }
  ConfigurationManager* config_ = nullptr;
  FooterBarBalloonRewards* hints_ = nullptr;
};

TEST_F(FooterHintsTest, WithBothSwitchesOffNeitherHintShows) {
  Switches(false, false);
  // New deals and an open video ladder are both reasons to show the point, so only the switches
  // can be holding it back here.
  FooterBarBalloonRewards::hooks().dailyDealsNew = [] { return std::optional<bool>(true); };
  FooterBarBalloonRewards::hooks().videoLadderOpen = [] { return true; };
  EXPECT_FALSE(hints_->RewardBalloonShouldBeShown());
  EXPECT_FALSE(hints_->ExclamationPointShouldBeShown());
}

TEST_F(FooterHintsTest, TheFreeRewardsPointShowsOnceAndNewDealsShowAtEveryEvaluation) {
  Switches(false, true);
  // No daily deals manager: never.
  FooterBarBalloonRewards::hooks().videoLadderOpen = [] { return true; };
  EXPECT_FALSE(hints_->ExclamationPointShouldBeShown());

  // Captured by reference below, so changing this variable later changes the hook's answer. A
  // returned false means the deals manager exists but has nothing new, unlike no hook at all.
  bool dealsNew = false;
  FooterBarBalloonRewards::hooks().dailyDealsNew = [&] { return std::optional<bool>(dealsNew); };
  // Asking has a side effect: the open ladder earns one true answer, which sets
  // exclamationPointShown, and the same question then gives false.
  EXPECT_TRUE(hints_->ExclamationPointShouldBeShown());
  EXPECT_FALSE(hints_->ExclamationPointShouldBeShown());
  EXPECT_TRUE(hints_->exclamationPointShown);

  dealsNew = true;
  // New deals are not used up by asking, so the answer stays true although the free rewards'
  // single showing is spent.
  EXPECT_TRUE(hints_->ExclamationPointShouldBeShown());
  EXPECT_TRUE(hints_->ExclamationPointShouldBeShown());
  // An active promotion bubble takes the deals' reason away; a new-deal or new-kit bubble both.
  FooterBarBalloonRewards::hooks().numActivePromotions = [] { return 1; };
  EXPECT_FALSE(hints_->ExclamationPointShouldBeShown());
  // The promotion hook is removed so that the next false can only come from the new-deal or
  // new-kit bubble.
  FooterBarBalloonRewards::hooks().numActivePromotions = nullptr;
  FooterBarBalloonRewards::hooks().newDealOrNewKitBalloonIsActive = [] { return true; };
  EXPECT_FALSE(hints_->ExclamationPointShouldBeShown());
}

TEST_F(FooterHintsTest, AVisibleBalloonKeepsThePointOff) {
  Switches(true, true);
  FooterBarBalloonRewards::hooks().dailyDealsNew = [] { return std::optional<bool>(true); };
  // Set by hand, because the balloon cannot become visible here by its own rule. The new deals
  // would otherwise turn the point on.
  hints_->rewardBalloonVisibile = true;
  EXPECT_FALSE(hints_->ExclamationPointShouldBeShown());
  // Without the free-coins bonus (no server here) the balloon itself stays off.
  EXPECT_FALSE(hints_->RewardBalloonShouldBeShown());
}

class CreditsTextTest : public EngineFixture {};

TEST_F(CreditsTextTest, EachPartIsLeftOutWhenEmpty) {
  const std::string thanksOnly = UICredits::BuildText("", "Ana");
  // rfind with position 0 can match only at the very start, so this checks that the thanks heading
  // comes first, with no team block before it.
  EXPECT_EQ(thanksOnly.rfind("<size=50><color=#D25400FF>credits_category_special_thanks\n\n</color></size>", 0), 0u)
      << thanksOnly;
  EXPECT_NE(thanksOnly.find("<size=32><color=#FFFFFFFF>Ana\n\n\n</color></size>"), std::string::npos);
  EXPECT_EQ(UICredits::BuildText("", ""), "");
  // The team block has no heading of its own, and without thanks their heading is left out too.
  EXPECT_EQ(UICredits::BuildText("Team", ""), "<size=32><color=#FFFFFFFF>Team\n\n\n</color></size>");
}

class UpgradePanelTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    data_ = CreateWith<UIData>("data");
    // The panel comes from its real template, so its child references are the ones used in the
    // game. A failed assertion in SetUp keeps the test body from running with a null panel.
    engine::GameObject* go = engine::Instantiate(engine::Template::Load("UIUpgradeGamePanel"));
    ASSERT_NE(go, nullptr);
    panel_ = go->GetComponent<UIUpgradeGamePanel>();
    ASSERT_NE(panel_, nullptr);
  }
  UIData* data_ = nullptr;
  UIUpgradeGamePanel* panel_ = nullptr;
};

TEST_F(UpgradePanelTest, ASecondSetUpReplacesTheIconAndAMissingIconIsLogged) {
  // Four icons make index 3 the last valid one.
  for (int32_t i = 0; i < 4; ++i) {
    data_->hardCurrencyIconGos.push_back(engine::GameObject::Create("cash" + std::to_string(i)));
  }
  panel_->Setup(true, "t", "d", "b", 5, true, 3);
  engine::Transform* holder = panel_->iconProduct->gameObject()->transform();
  ASSERT_EQ(holder->childCount(), 1);
  // The holder's own image is switched off and the icon is shown as its child object.
  EXPECT_FALSE(panel_->iconProduct->enabled());
  // The same arguments again: one child afterwards means the first icon was replaced and not
  // joined by a second.
  panel_->Setup(true, "t", "d", "b", 5, true, 3);
  Step();
  EXPECT_EQ(holder->childCount(), 1);
  EXPECT_TRUE(panel_->closeBtn->gameObject()->activeSelf());
  EXPECT_TRUE(panel_->iconDanger->activeSelf());
  EXPECT_FALSE(panel_->iconNoAccess->activeSelf());

  // Out of the soft list: no icon, an error line, nothing thrown.
  panel_->Setup(false, "t", "d", "b", 5, false, 7);
  // Checked without a Step in between, so the previous icon must already be gone when Setup
  // returns.
  EXPECT_EQ(holder->childCount(), 0);
  EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "no soft currency icon at index 7"));
  EXPECT_FALSE(panel_->closeBtn->gameObject()->activeSelf());
}

class DeletionDaysTest : public EngineFixture {};

TEST_F(DeletionDaysTest, ADeadlineAlreadyPassedReadsZeroDays) {
  CreateObject("deletion")->AddComponent<Services::ReroraAccountDeletion>();
  struct Case {
    double daysAhead;
    const char* shown;
  };
  // A reference into the shared context, so the assignments below change what the popup reads.
  auto& status = Vel_Consents::Context::Get().deletionStatus;
  // Whole days are shown and the rest is dropped: 2.9 gives 2, with enough margin that the time
  // the test takes cannot change the result. Deadlines three days or a few hours past both give 0,
  // never a negative number.
  for (const Case& c : {Case{2.9, "2"}, Case{-3.0, "0"}, Case{-0.2, "0"}}) {
    status.status = Vel_Consents::DeletionStatus::Status::ForgetScheduled;
    status.deadline = (platform::DateTime::UtcNow() + platform::TimeSpan::FromDays(c.daysAhead)).ToUnixTimeSeconds();
    EXPECT_EQ(UIDeleteAccountResponsePopup::GetContentText("x$"), std::string("x") + c.shown) << c.daysAhead;
  }
  // No deadline from the service: the default period, a little under seven days.
  status = Vel_Consents::DeletionStatus::CreateFallback();
  EXPECT_EQ(UIDeleteAccountResponsePopup::GetContentText("$"), "6");
}

}  // namespace

namespace {

// The options on the interface scene: the sound switch is heard after it
// switches, the music switch clicks before.
class OptionsSoundsTest : public SystemPanelsTest {
 protected:
  void SetUp() override {
    SystemPanelsTest::SetUp();
    // Uses the audio manager the scene may already have, and creates one only if there is none.
    audio_ = GameAudioManager::Instance() != nullptr ? GameAudioManager::Instance()
                                                     : CreateWith<GameAudioManager>("GameAudioManager");
    // Notes the state of both switches at the moment a sound is requested, which is how the order
    // of click and switch becomes visible.
    UIDynamic::UIElement::playSound = [this](const std::string& name, bool) {
      heard.push_back(name + (audio_->SoundsEnabled ? " sounds-on" : " sounds-off") +
                      (audio_->MusicsEnabled ? " music-on" : " music-off"));
    };
  }
  GameAudioManager* audio_ = nullptr;
  std::vector<std::string> heard;
};

TEST_F(OptionsSoundsTest, TheSoundSwitchClicksAfterSwitchingAndTheMusicSwitchBefore) {
  audio_->DisableSounds();
  audio_->EnableMusics();
  auto* options = Dynamic()->Show<UIOptionsPopup>();
  ASSERT_NE(options, nullptr);
  StepFrames(30);
  EXPECT_FALSE(options->audioToggle->IsOn());
  // Drops whatever was played while the popup opened, leaving only the two taps to compare.
  heard.clear();
  Tap("UIOptionsPopup/Panel/Scroll/Content/SettingsPanel/AudioRow/AudioToggle");
  EXPECT_TRUE(audio_->SoundsEnabled);
  Step();
  Tap("UIOptionsPopup/Panel/Scroll/Content/SettingsPanel/MusicRow/MusicToggle");
  EXPECT_FALSE(audio_->MusicsEnabled);
  // The first click already sees sounds on, so the switch came first. The second still sees music
  // on although music is off afterwards, so that click came before the switch.
  EXPECT_EQ(heard, (std::vector<std::string>{"click sounds-on music-on", "click sounds-on music-on"}));
}

}  // namespace

namespace {

class UpgradeInfoPanelTest : public SystemPanelsTest {};

TEST_F(UpgradeInfoPanelTest, TheSkillsChoiceAsksForTheSkillsPanelOnceAfterTheExit) {
  UIUpgradeInfoPanel* info = CreateWith<UIUpgradeInfoPanel>("UpgradeInfo");
  info->OnShow();
  // Both presses arrive before the next Step, so the close falls within the exit the skills press
  // began, and the first choice must win.
  info->Signal_OnSkillsRelease();
  // A second press while leaving changes nothing.
  info->Signal_OnCloseRelease();
  Step();
  UIRoot* root = UIRoot::Instance();
  ASSERT_NE(root, nullptr);
  ASSERT_TRUE(root->skillsPanel);
  EXPECT_TRUE(root->skillsPanel->activeSelf());
  // The panel is off after its exit; closing the skills panel does not bring it back.
  EXPECT_FALSE(info->gameObject()->activeSelf());
  UIRoot::RemoveSkillsPanel();
  // Several frames pass so that a late return of either panel would be caught.
  StepFrames(10);
  EXPECT_FALSE(root->skillsPanel->activeSelf());
  EXPECT_FALSE(info->gameObject()->activeSelf());
}

}  // namespace
