/*
 * Runs the cup panel against real managers and plays the part of the loader: art and cups arrive
 * only when a test calls the managers' loaded callbacks, and time is moved on through Step and
 * StepFrames. SetUp makes three events, of which 1 and 2 share the summer cup, 2 is the knockout
 * cup and 3 uses the winter cup. Open shows the panel and CupsArrive delivers the summer cups. The
 * tests then read the panel's fields, its child objects, the lights and the cup art's state to see
 * what was shown and released.
 */
#include "events/panels/UISpecialEventCupPresentationPanel.h"

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Template.h"
#include "engine/Transform.h"
#include "engine/render/Light.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "events/SpecialEventsManager.h"
#include "events/art/SpecialEventCupSO.h"
#include "events/cups/Cup3D.h"
#include "events/art/SpecialEventDataSO.h"
#include "presentation/LightingManager.h"
#include "core/TimeManager.h"
#include "testing/EngineFixture.h"
#include "ui/shell/UIManager.h"
#include "ui/shell/UIPage.h"

namespace cup_presentation_test {

using Rerora::Lighting::LightingManager;
using Rerora::Lighting::LightStates;

class CupPresentationTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    TimeManager::Instance();
    engine::GameObject* sun = CreateObject("Sun");
    // The object stays off until the light has its type and the manager is added, so both are in
    // place when it comes on.
    sun->SetActive(false);
    sun->AddComponent<engine::Light>()->SetType(engine::LightType::Directional);
    lights = sun->AddComponent<LightingManager>();
    sun->SetActive(true);
    events = CreateWith<SpecialEventsManager>("events");
    SpecialEventsManager::Events all;
    for (int32_t id : {1, 2, 3}) {
      auto event = std::make_shared<CustomSpecialEventDescription>();
      event->id = id;
      event->nameId = "summer_cup_name";
      event->assetBundlePackageName = "event_art_" + std::to_string(id);
      event->cupTypeName = id == 3 ? "winter_cup" : "summer_cup";
      if (id == 2) event->customEventTag = "knockout_cup";
      all[id] = event;
    }
    auto type = std::make_shared<CupTypeDescription>();
    type->name = "summer_cup";
    type->assetBundlePackageName = "cups";
    auto winter = std::make_shared<CupTypeDescription>();
    winter->name = "winter_cup";
    winter->assetBundlePackageName = "winter_cups";
    events->Initialize(all, {{"summer_cup", type}, {"winter_cup", winter}});
    CreateWith<BadgesManager>("badges");
    helper = CreateWith<ProfileBadgesHelper>("helper");
    art = std::make_shared<SpecialEventDataSO>();
    art->badgeBgs = {engine::Color(0.5f, 0, 0, 1), engine::Color(0, 0.5f, 0, 1), engine::Color(0, 0, 0.5f, 1)};
    // The badge's art is in memory, as when its badge shows it.
    events->GetEventRamData(1, &holder);
    // Event 1 is the only one with its art loaded here; a test that opens 2 or 3 has to request
    // and deliver that art itself.
    events->OnEventRamDataLoaded("event_art_1", art);

    pages = CreateObject("UIManager")->AddComponent<UIManager>();
    engine::GameObject* root = CreateObject("Pages");
    for (const char* name : {"MainPage", "Career3DPage", "ShopPage"}) {
      engine::GameObject* page = CreateObject(name, root);
      page->SetActive(false);
      pages->AddPage(page->AddComponent<UIPage>());
    }
    UIManager::GoToPage("MainPage");
    engine::GameObject* made = engine::Instantiate(engine::Template::Load("ui/events/CupPresentationPanel"), CreateObject("Panels"));
    panel = made->GetComponent<UISpecialEventCupPresentationPanel>();
    ASSERT_NE(panel, nullptr);
    Step();
  }

  void Open(int32_t id, int32_t quantity) {
    // A finished close leaves the object switched off, so opening again has to switch it on first.
    panel->gameObject()->SetActive(true);
    panel->OnShow(id, quantity);
  }
  void CupsArrive() {
    auto cups = std::make_shared<SpecialEventCupSO>();
    cups->CupType = "summer_cup";
    for (int32_t value : {1, 2, 3}) cups->CupTemplates.push_back({value, "events/SummerCup3D"});
    events->OnCupRamDataLoaded("cups", {cups});
  }
  float LoadingAlpha() const { return panel->loading->color().a; }
  engine::GameObject* Child(const char* path) const {
    engine::Transform* found = panel->transform()->Find(path);
    return found != nullptr ? found->gameObject() : nullptr;
  }

  // Acts as another view that keeps art in memory: it reacts to nothing and only serves as the
  // listener a hold is taken for.
  struct Holder : ISpecialEventStateListener {
    void OnEventRamDataLoaded(int32_t, std::shared_ptr<SpecialEventDataSO>) override {}
    void OnCupRamDataLoaded(std::shared_ptr<SpecialEventCupSO>) override {}
  } holder;
  LightingManager* lights = nullptr;
  SpecialEventsManager* events = nullptr;
  ProfileBadgesHelper* helper = nullptr;
  std::shared_ptr<SpecialEventDataSO> art;
  UIManager* pages = nullptr;
  UISpecialEventCupPresentationPanel* panel = nullptr;
};

TEST_F(CupPresentationTest, ACupKnownAtOnceShowsAfterTheShortestWaitWithoutTheLoadingPicture) {
  events->GetCupRamData("summer_cup", &holder);  // already in memory for another view
  CupsArrive();
  Open(1, 2);
  EXPECT_EQ(lights->state(), LightStates::CupPresentation);
  EXPECT_NEAR(panel->topBar->color().g, 0.5f, 1e-4) << "the silver badge colour";
  EXPECT_TRUE(Child("NormalCupGradient")->activeSelf());
  EXPECT_FALSE(Child("KnockoutTotal")->activeSelf());
  EXPECT_EQ(panel->cup3dTemplate, "events/SummerCup3D");
  // 5 frames of 0.03 s make 0.15 s, short of minTime at 0.2; 10 make 0.3 s, past it but still
  // before the loading picture would start at 0.5.
  StepFrames(5, 0.03);
  EXPECT_EQ(panel->cup3d.get(), nullptr) << "not before 0.2 s";
  StepFrames(5, 0.03);
  ASSERT_NE(panel->cup3d.get(), nullptr);
  EXPECT_EQ(panel->cup3d->transform()->localPosition(), (engine::Vector3{0, 0, 0}));
  EXPECT_FLOAT_EQ(LoadingAlpha(), 0.0f);
  StepFrames(3, 0.1);
  EXPECT_GT(panel->time, 0.0f) << "the cup's timeline runs";
}

TEST_F(CupPresentationTest, ALateCupFadesTheLoadingPictureInAndOutWhenItComes) {
  Open(1, 1);
  struct Mark {
    float at;
    float alpha;
  };
  float t = 0;
  // The expected alpha is (at - 0.5) / 0.3 kept within 0 and 1, so 0.65 gives 0.5. One 0.05 s step
  // moves it by about 0.167, which is why 0.17 is allowed.
  for (const Mark& m : {Mark{0.45f, 0.0f}, Mark{0.65f, 0.5f}, Mark{0.95f, 1.0f}, Mark{2.0f, 1.0f}}) {
    while (t + 1e-4f < m.at) {
      Step(0.05);
      t += 0.05f;
    }
    EXPECT_NEAR(LoadingAlpha(), m.alpha, 0.17f) << "at " << m.at << " s";
  }
  EXPECT_EQ(panel->cup3d.get(), nullptr);
  CupsArrive();
  Step(0.05);
  Step(0.05);
  EXPECT_NE(panel->cup3d.get(), nullptr);
  EXPECT_FLOAT_EQ(LoadingAlpha(), 0.0f);
}

TEST_F(CupPresentationTest, AKnockoutCupIsTheGoldCupRaisedWithItsTotal) {
  events->GetEventRamData(2, &holder);
  events->OnEventRamDataLoaded("event_art_2", art);
  // The cup values delivered are 1 to 3, so a total of 4 matches none; a cup appears because the
  // panel asks for gold instead.
  Open(2, 4);
  CupsArrive();
  EXPECT_FALSE(Child("NormalCupGradient")->activeSelf());
  EXPECT_TRUE(Child("KnockoutCupGradient")->activeSelf());
  EXPECT_TRUE(Child("KnockoutTotal")->activeSelf());
  EXPECT_EQ(Child("KnockoutTotal/Value")->GetComponent<engine::ui::Text>()->text(), "4");
  StepFrames(10, 0.05);
  ASSERT_NE(panel->cup3d.get(), nullptr);
  EXPECT_EQ(panel->cup3d->transform()->localPosition(), (engine::Vector3{0, 0.6f, 0}));
}

TEST_F(CupPresentationTest, ShownAgainForAnotherBadgeLetsTheFirstBadgesHoldsGo) {
  events->GetEventRamData(2, &holder);
  events->OnEventRamDataLoaded("event_art_2", art);
  Open(1, 3);
  CupsArrive();
  StepFrames(10, 0.05);
  // No second delivery follows: the summer cup is still in memory only because the panel takes
  // badge 2's holds before it frees badge 1's.
  Open(2, 4);
  StepFrames(10, 0.05);
  ASSERT_NE(panel->cup3d.get(), nullptr);
  panel->OnHide(true);
  // With no listener given, Error is the answer expected once nobody holds the cup art.
  EXPECT_EQ(events->GetCupRamData("summer_cup", nullptr)->dataState, SpecialEventsManager::RamDataState::Error)
      << "neither badge holds the cup art after closing";
}

// Shown again for an event of another cup type, the panel waits for that cup rather than
// showing the first badge's.
TEST_F(CupPresentationTest, ShownAgainForAnotherCupTypeWaitsForItsOwnCup) {
  events->GetEventRamData(3, &holder);
  events->OnEventRamDataLoaded("event_art_3", art);
  Open(1, 3);
  CupsArrive();
  StepFrames(10, 0.05);
  ASSERT_NE(panel->cup3d.get(), nullptr);
  Open(3, 1);
  // 1 s is well past 0.8, where the loading picture is fully in, so an empty cup3d here means
  // waiting and not just a short run.
  StepFrames(20, 0.05);
  EXPECT_EQ(panel->cup3d.get(), nullptr) << "the winter cup is not in memory yet";
  EXPECT_GT(LoadingAlpha(), 0.0f) << "the loading picture shows while it waits";
}

// The shown cup plays effects kept in the badge's record: a badge without data lets that
// cup go with the record, not after the exit.
TEST_F(CupPresentationTest, ShownAgainForABadgeWithoutDataLetsTheShownCupGoAtOnce) {
  Cup3D::ExternalCupEffects shake;
  shake.effects.resize(1);
  shake.effects[0].effectType = Cup3D::EffectTpye::Shake;
  shake.effects[0].startAt = 0;
  // Set before the first opening, so the record the panel copies carries this effect and the shown
  // cup uses it.
  art->presentationParticleEffects = {shake};
  Open(1, 3);
  CupsArrive();
  StepFrames(10, 0.05);
  ASSERT_NE(panel->cup3d.get(), nullptr);
  Open(99, 1);
  // Checked without a step in between, so the cup has to be gone when OnShow returns.
  EXPECT_EQ(panel->cup3d.get(), nullptr);
  StepFrames(30, 0.05);
  EXPECT_FALSE(panel->gameObject()->activeSelf());
}

TEST_F(CupPresentationTest, WithoutBadgeDataThePanelClosesAtOnce) {
  // The entrance was never started, so the animator is still at rest and 3 short frames are enough
  // for Update to switch the panel off.
  Open(99, 1);
  StepFrames(3, 0.05);
  EXPECT_FALSE(panel->gameObject()->activeSelf());
}

TEST_F(CupPresentationTest, ClosingSetsTheLightsOfThePageBelowAndReleasesTheCup) {
  struct Case {
    const char* page;
    bool force;
    LightStates lights;
  };
  for (const Case& c : {Case{"MainPage", false, LightStates::Scene3DLerp}, Case{"Career3DPage", false, LightStates::Career},
                        Case{"ShopPage", false, LightStates::None}, Case{"MainPage", true, LightStates::Scene3D}}) {
    UIManager::GoToPage(c.page);
    Step();
    Open(1, 3);
    // Each case ends with the cup art let go, so it has to be delivered anew.
    CupsArrive();
    StepFrames(10, 0.05);
    ASSERT_NE(panel->cup3d.get(), nullptr) << c.page;
    panel->OnHide(c.force);
    EXPECT_EQ(lights->state(), c.lights) << c.page;
    // A forced close has already switched the panel off and skips this loop; the others get at
    // most 200 steps of 0.05 s, which is 10 s, to play their exit.
    for (int32_t i = 0; i < 200 && panel->gameObject()->activeSelf(); ++i) Step(0.05);
    EXPECT_FALSE(panel->gameObject()->activeSelf()) << c.page;
    EXPECT_EQ(panel->cup3d.get(), nullptr) << c.page;
    EXPECT_EQ(events->GetCupRamData("summer_cup", nullptr)->dataState, SpecialEventsManager::RamDataState::Error)
        << "the cup art is let go: " << c.page;
  }
  EXPECT_EQ(events->GetEventRamData(1, nullptr)->dataState, SpecialEventsManager::RamDataState::InRam)
      << "the badge's own holder keeps the event art";
}

}  // namespace cup_presentation_test
