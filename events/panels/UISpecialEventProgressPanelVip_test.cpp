#include "events/panels/UISpecialEventProgressPanelVip.h"

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Template.h"
#include "engine/animation/Animation.h"
#include "engine/animation/Animator.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "events/UIWCProgressPage.h"
#include "events/panels/SpecialEventProgressVipPrizeUI.h"
#include "testing/EngineFixture.h"
#include "ui/shell/UIManager.h"
#include "ui/shell/UIPage.h"
#include "ui/shell/UIPopup.h"

namespace {

bool Plays(const SpecialEventProgressVipPrizeUI* item, const char* state) {
  return item != nullptr && item->anim && item->anim->GetCurrentAnimatorStateInfo(0).IsName(state);
}

class VipProgressPanelTest : public EngineFixture {
 protected:
  UISpecialEventProgressPanelVip* MakePanel() {
    engine::GameObject* made = engine::Instantiate(engine::Template::Load("ui/events/SpecialEventProgressPanelVip"), nullptr);
    auto* panel = made != nullptr ? made->GetComponent<UISpecialEventProgressPanelVip>() : nullptr;
    if (panel == nullptr) return nullptr;
    // One VIP prize over the first stage.
    engine::GameObject* item =
        engine::Instantiate(engine::Template::Load(panel->vipPrizeProgressItem), panel->vipProgressBar->gameObject());
    panel->vipProgressItemList.emplace_back(item->GetComponent<SpecialEventProgressVipPrizeUI>());
    panel->commonToVipReward = {{0, 0}};
    return panel;
  }
};

// The unlock waits 0.2 + 0.7 + 0.5 + 0.3 s, then what the clip has left past 0.8 s.
TEST_F(VipProgressPanelTest, TheUnlockComesAfterTheVipClipHasPlayed) {
  struct Case {
    const char* name;
    bool withClip;
    double before, after;
  };
  const Case cases[] = {
      {"the packaged clip of 2 s", true, 2.85, 2.95},
      {"no clip: right after the infinity sound", false, 1.65, 1.75},
  };
  for (const Case& c : cases) {
    UISpecialEventProgressPanelVip* panel = MakePanel();
    ASSERT_NE(panel, nullptr) << c.name;
    if (!c.withClip) panel->panelAnimation.Reset();
    EXPECT_FLOAT_EQ(panel->VipClipLength(), c.withClip ? 2.0f : 0.0f) << c.name;
    panel->TriggerVipAnimation();
    EXPECT_TRUE(panel->hasVipPass) << c.name;
    const SpecialEventProgressVipPrizeUI* item = panel->vipProgressItemList[0].get();
    StepSeconds(c.before);
    EXPECT_FALSE(Plays(item, "unlock")) << c.name;
    StepSeconds(c.after - c.before);
    EXPECT_TRUE(Plays(item, "unlock")) << c.name << ": a stage not passed yet unlocks without collecting";
    engine::DestroyImmediate(panel->gameObject());
  }
}

// Pass holders get no idle bounces; the others shake their VIP prizes now and then.
TEST_F(VipProgressPanelTest, IdleShakesStopOnceThePassIsHeld) {
  UISpecialEventProgressPanelVip* panel = MakePanel();
  ASSERT_NE(panel, nullptr);
  panel->remainingPrizeTime = panel->baseTimeBetweenPrizeAnimation;
  StepSeconds(panel->baseTimeBetweenPrizeAnimation + 0.1);
  EXPECT_TRUE(Plays(panel->vipProgressItemList[0].get(), "shake"));
  panel->hasVipPass = true;
  panel->vipProgressItemList[0]->anim->Play("deactive", 0, 0.0f);
  StepSeconds(panel->baseTimeBetweenPrizeAnimation + panel->randomTimeBetweenPrizeAnimation + 0.1);
  EXPECT_TRUE(Plays(panel->vipProgressItemList[0].get(), "deactive"));
}

// A tap on the VIP track opens the country competition's information, and only on its page.
TEST_F(VipProgressPanelTest, TheTracksTapOpensTheCompetitionsInformationOnItsPageOnly) {
  engine::GameObject* root = CreateObject("Pages");
  auto* pages = CreateObject("UIManager")->AddComponent<UIManager>();
  engine::GameObject* competition = CreateObject("WCLProgressPage", root);
  competition->SetActive(false);
  pages->AddPage(competition->AddComponent<UIPage>());
  competition->AddComponent<UIWCProgressPage>();
  engine::GameObject* plain = CreateObject("SpecialEventProgressPage", root);
  plain->SetActive(false);
  pages->AddPage(plain->AddComponent<UIPage>());
  engine::GameObject* info = CreateObject("wcInfoPopup", root);
  info->SetActive(false);
  UIPopup* popup = info->AddComponent<UIPopup>();
  popup->pausesGame = false;
  pages->AddPopup(popup);
  UISpecialEventProgressPanelVip* panel = MakePanel();
  ASSERT_NE(panel, nullptr);
  engine::Transform* track = panel->transform()->Find("VipBar");
  engine::ui::Button* tap = track != nullptr ? track->gameObject()->GetComponent<engine::ui::Button>() : nullptr;
  ASSERT_NE(tap, nullptr) << "the track is a button";

  struct Case {
    const char* page;
    bool opens;
  };
  for (const Case& c : {Case{"SpecialEventProgressPage", false}, Case{"WCLProgressPage", true}}) {
    StepSeconds(0.1);
    // Pressed before a frame runs: the competition's page leaves at once without its event.
    UIManager::GoToPage(c.page);
    ASSERT_EQ(UIManager::ActivePageName(), c.page);
    tap->Press();
    EXPECT_EQ(pages->IsPopupInStack("wcInfoPopup"), c.opens) << c.page;
  }
}

}  // namespace
