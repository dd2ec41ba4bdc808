/*
 * Checks the VIP progress panel on packaged templates in a running engine. VipProgressPanelTest
 * builds a panel with one hand-placed VIP item and skips Setup, to watch the unlock's timing, the
 * idle shakes and the information tap. VipPanelLateArtTest goes through Setup with a configured
 * event and delivers the event's colours afterwards, once with the pass and once without.
 */
#include "events/panels/UISpecialEventProgressPanelVip.h"

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Template.h"
#include "engine/animation/Animation.h"
#include "engine/animation/Animator.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "events/SpecialEventsManager.h"
#include "events/UIWCProgressPage.h"
#include "events/art/SpecialEventDataSO.h"
#include "events/panels/SpecialEventProgressVipPrizeUI.h"
#include "persistence/PlayerData.h"
#include "testing/EngineFixture.h"
#include "testing/config/ConfigSheetsFixture.h"
#include "ui/shell/UIManager.h"
#include "ui/shell/UIPage.h"
#include "ui/shell/UIPopup.h"

namespace {

// A missing item or animator counts as not playing, so a check that expects false needs one beside
// it that expects true.
bool Plays(const SpecialEventProgressVipPrizeUI* item, const char* state) {
  return item != nullptr && item->anim && item->anim->GetCurrentAnimatorStateInfo(0).IsName(state);
}

class VipProgressPanelTest : public EngineFixture {
 protected:
  // Fills the item list and the map by hand, in step with each other, as SetupVipProgressBar
  // would. No event or progress is set, so CurrentPosition gives 0 and stage 0 counts as not
  // passed.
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
    // Seconds after the trigger: the unlock must not have begun at before and must be playing at
    // after.
    double before, after;
  };
  // With the clip the unlock is due at 1.7 + (2 - 0.8) = 2.9 s, so 2.85 and 2.95 lie on either
  // side. Without it the remainder is -0.8, no wait is added and the unlock falls at 1.7 s.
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
    // Steps only the difference, since the first step already used up c.before.
    StepSeconds(c.after - c.before);
    EXPECT_TRUE(Plays(item, "unlock")) << c.name << ": a stage not passed yet unlocks without collecting";
    engine::DestroyImmediate(panel->gameObject());
  }
}

// Pass holders get no idle bounces; the others shake their VIP prizes now and then.
TEST_F(VipProgressPanelTest, IdleShakesStopOnceThePassIsHeld) {
  UISpecialEventProgressPanelVip* panel = MakePanel();
  ASSERT_NE(panel, nullptr);
  // Setup would have started this countdown; left at its default of 0, the shake would come on the
  // first Update.
  panel->remainingPrizeTime = panel->baseTimeBetweenPrizeAnimation;
  StepSeconds(panel->baseTimeBetweenPrizeAnimation + 0.1);
  EXPECT_TRUE(Plays(panel->vipProgressItemList[0].get(), "shake"));
  panel->hasVipPass = true;
  // Replaces the earlier shake with another state, so that a new shake would show.
  panel->vipProgressItemList[0]->anim->Play("deactive", 0, 0.0f);
  // With the header's defaults this is 3 + 1.5 + 0.1 = 4.6 s, longer than the longest gap between
  // two shakes, so a missing shake can't be down to chance.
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
  // The panel hangs under neither page; Signal_OnInfoRelease looks at the active page, not at the
  // panel's parents.
  UISpecialEventProgressPanelVip* panel = MakePanel();
  ASSERT_NE(panel, nullptr);
  // Pressing the template's own button tests its link to the handler as well as the handler.
  engine::Transform* track = panel->transform()->Find("VipBar");
  engine::ui::Button* tap = track != nullptr ? track->gameObject()->GetComponent<engine::ui::Button>() : nullptr;
  ASSERT_NE(tap, nullptr) << "the track is a button";

  struct Case {
    const char* page;
    bool opens;
  };
  // The plain page comes first because nothing closes the popup between the cases.
  for (const Case& c : {Case{"SpecialEventProgressPage", false}, Case{"WCLProgressPage", true}}) {
    StepSeconds(0.1);
    // Pressed before a frame runs: the competition's page leaves at once without its event.
    UIManager::GoToPage(c.page);
    ASSERT_EQ(UIManager::ActivePageName(), c.page);
    tap->Press();
    EXPECT_EQ(pages->IsPopupInStack("wcInfoPopup"), c.opens) << c.page;
  }
}

// A pass holder's panel set up before the event's art is in memory.
class VipPanelLateArtTest : public config_test::SheetsFixture {
 protected:
  static constexpr int32_t kEvent = 7;
  // Must match vipProduct in the sheet that SetUp loads; owning this product is what gives the
  // pass.
  static constexpr int32_t kPassProduct = 9100;

  // Links the event to the pass through the vipId gold. Stage ids 11, 12, 13 sit at positions 0,
  // 1, 2 and the progress names id 12, so stage 0 is passed, stage 1 is current and stage 2 lies
  // ahead.
  void SetUp() override {
    SheetsFixture::SetUp();
    Load(R"({"vipPassList": [{"vipId": "gold", "purchase_id": "store.gold", "vipProduct": 9100, "groupId": "g"}]})");
    player = CreateWith<PlayerData>("player");
    events = CreateWith<SpecialEventsManager>("events");
    auto event = std::make_shared<CustomSpecialEventDescription>();
    event->id = kEvent;
    event->vipId = "gold";
    event->numberOfLifes = 3;
    // The tests deliver the art under this same package name.
    event->assetBundlePackageName = "event_art";
    for (int32_t key = 0; key < 3; ++key) {
      auto stage = std::make_shared<SpecialEventStageDescription>();
      stage->stageId = 11 + key;
      stage->stagePosition = key;
      event->stages[key] = stage;
    }
    events->Initialize({{kEvent, event}}, {});
    EventProgressData progress;
    progress.isPlaying = true;
    progress.stageId = 12;
    progress.lifesRemaining = 3;
    events->SetActiveEvent(kEvent, progress, EventCountdowns{-1, -1, 3600, 3600, 3600, 3600}, false);
  }

  // The VIP colours are set before Setup, which paints with them. They differ from the colours in
  // the tests' art, so the colour found shows who painted last.
  UISpecialEventProgressPanelVip* SetUpPanel() {
    engine::GameObject* made = engine::Instantiate(engine::Template::Load("ui/events/SpecialEventProgressPanelVip"), nullptr);
    auto* panel = made != nullptr ? made->GetComponent<UISpecialEventProgressPanelVip>() : nullptr;
    if (panel == nullptr) return nullptr;
    panel->vipTextColor = engine::Color{0.9f, 0.8f, 0.1f, 1};
    panel->vipProgressActiveColor = engine::Color{0.7f, 0.6f, 0.0f, 1};
    panel->vipProgressPlaceholderColor = engine::Color{0.3f, 0.2f, 0.0f, 1};
    panel->Setup(false, true);
    return panel;
  }

  PlayerData* player = nullptr;
  SpecialEventsManager* events = nullptr;
};

TEST_F(VipPanelLateArtTest, ArtComingAfterTheSetUpKeepsThePassHoldersLook) {
  // Ownership has to come before SetUpPanel, because Setup reads the pass once into hasVipPass.
  player->productsOwned[kPassProduct] = PlayerData::ProductInfo{kPassProduct, 1};
  ASSERT_TRUE(events->HasVipPass(kEvent));
  UISpecialEventProgressPanelVip* panel = SetUpPanel();
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(panel->hasVipPass);
  // Proves that the art wasn't there during Setup; otherwise the late repaint wouldn't be tested.
  ASSERT_EQ(events->GetEventRamData(kEvent, nullptr)->dataState, SpecialEventsManager::RamDataState::Loading);
  ASSERT_EQ(panel->progressItemsList.size(), 3u);
  // The last stage, not yet passed. It must be a plain step, because SetBarItemsForVip makes a
  // prize item's active image white instead of vipProgressActiveColor.
  SpecialEventProgressUI* step = panel->progressItemsList.back().get();
  ASSERT_TRUE(step != nullptr && step->active && step->placeholder);

  auto art = std::make_shared<SpecialEventDataSO>();
  art->PanelText1Color = engine::Color{0.1f, 0.1f, 0.9f, 1};
  art->ProgressActiveColor = engine::Color{0.1f, 0.9f, 0.1f, 1};
  art->ProgressPlaceholderColor = engine::Color{0.9f, 0.1f, 0.1f, 1};
  // The event's colours arrive here, and OnLateArtApplied has to bring the VIP ones back over
  // them.
  events->OnEventRamDataLoaded("event_art", art);
  EXPECT_EQ(step->active->color(), panel->vipProgressActiveColor);
  EXPECT_EQ(step->placeholder->color(), panel->vipProgressPlaceholderColor);
  EXPECT_EQ(panel->winsText->color(), panel->vipTextColor);
  EXPECT_EQ(panel->maxProgressText->color(), panel->vipTextColor);
}

// No product is owned here, so OnLateArtApplied leaves the event's colours in place. This catches
// a VIP repaint that would run for players without the pass.
TEST_F(VipPanelLateArtTest, ArtComingAfterTheSetUpPaintsTheEventsColoursWithoutThePass) {
  UISpecialEventProgressPanelVip* panel = SetUpPanel();
  ASSERT_NE(panel, nullptr);
  ASSERT_FALSE(panel->hasVipPass);
  ASSERT_EQ(panel->progressItemsList.size(), 3u);
  SpecialEventProgressUI* step = panel->progressItemsList.back().get();
  ASSERT_TRUE(step != nullptr && step->active);
  auto art = std::make_shared<SpecialEventDataSO>();
  art->PanelText1Color = engine::Color{0.1f, 0.1f, 0.9f, 1};
  art->ProgressActiveColor = engine::Color{0.1f, 0.9f, 0.1f, 1};
  events->OnEventRamDataLoaded("event_art", art);
  EXPECT_EQ(step->active->color(), art->ProgressActiveColor);
  EXPECT_EQ(panel->winsText->color(), art->PanelText1Color);
}

}  // namespace
