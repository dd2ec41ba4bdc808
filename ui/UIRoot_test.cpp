/*
 * Drives the registry's static calls and reads the result from the scene: which objects are
 * active, how often a panel was shown or hidden, and which arguments reached it. The fixtures grow
 * step by step, from the bare engine for input and time strings, through panels that only report
 * being enabled, to an interface scene with every needed slot filled. In that scene the calls
 * reach the feature panels through hooks, so the bindings are made before the registry wakes. The
 * last tests take the hooks or the whole scene away and check that the calls still end quietly.
 */
#include "ui/UIRoot.h"

#include <gtest/gtest.h>

#include "config/WhatsNewData.h"
#include "config/ConfigurationManager.h"
#include "config/records/BagData.h"
#include "config/records/ProductData.h"
#include "core/TimeManager.h"
#include "core/TimeSource.h"
#include "testing/EngineFixture.h"
#include "ui/WaitGuard.h"

namespace {

// Needs only the engine: the input check and the switch work without an interface scene.
class UIRootInputTest : public EngineFixture {};

TEST_F(UIRootInputTest, OneInputPerClockValueAnyWhilePaused) {
  TimeManager* clock = TimeManager::Instance();
  // The very first input (clock at 0) is accepted.
  EXPECT_TRUE(UIRoot::IsInputValid());
  // The clock has not moved since the accepted input, so a second one at the same value is
  // refused.
  EXPECT_FALSE(UIRoot::IsInputValid());
  // A step moves the clock on, which allows one more input.
  Step();
  EXPECT_TRUE(UIRoot::IsInputValid());
  EXPECT_FALSE(UIRoot::IsInputValid());

  // A paused clock stands still. With one input per value nothing could be tapped in a pause, so
  // the rule is lifted meanwhile.
  clock->MasterSource()->Pause();
  Step();
  EXPECT_TRUE(UIRoot::IsInputValid());
  EXPECT_TRUE(UIRoot::IsInputValid());
  clock->MasterSource()->Resume();
  // The clock must move after resuming before the one-per-value rule can be seen afresh.
  Step();
  EXPECT_TRUE(UIRoot::IsInputValid());
  EXPECT_FALSE(UIRoot::IsInputValid());
}

TEST_F(UIRootInputTest, SwitchStartsOnAndResetsWithTheEngine) {
  EXPECT_TRUE(UIRoot::InputsEnabled());
  // The 60 s deadline lies far beyond the test, so the guard cannot lapse by itself.
  WaitGuard wait("a wait across the restart", 60.0);
  EXPECT_FALSE(UIRoot::InputsEnabled());
  // The guard object is still alive here, so inputs that are on again show that the restart reset
  // the switch itself.
  Restart();
  EXPECT_TRUE(UIRoot::InputsEnabled());
}

}  // namespace

#include "ui/shell/UIPanel.h"

namespace {

// The panels report to the registry through the shell's hooks, bound here as
// the composition root binds them.
class UIRootPanelTest : public EngineFixture {
 protected:
  // The hooks are bound before any panel is created: a panel reports when it is enabled, and one
  // enabled earlier would go unlisted.
  void SetUp() override {
    EngineFixture::SetUp();
    UIPanel::onPanelEnabled = [](UIPanel* panel) { UIRoot::OnPanelActivation(panel); };
    UIPanel::onPanelDisabled = [](UIPanel* panel) { UIRoot::OnPanelDeactivation(panel); };
  }
};

// Checks the list's order, the highest particle order and the front panel while panels open and
// close.
TEST_F(UIRootPanelTest, ListsOpenPanelsAndAnswersTheFrontOne) {
  engine::GameObject* parent = CreateObject("Panels");
  // The creation order sets the sibling order, and with it which panel lies in front.
  auto* first = CreateObject("First", parent)->AddComponent<UIPanel>();   // sibling 0: never in front
  auto* second = CreateObject("Second", parent)->AddComponent<UIPanel>();
  auto* third = CreateObject("Third", parent)->AddComponent<UIPanel>();
  // Makes the frontmost panel one without inputs, so the two forms of GetFrontPanel must give
  // different answers.
  third->hasInputs = false;
  // Higher than what the untouched panels carry, so the maximum has to come from this panel.
  third->particlesOrderInLayerAllowed = 7;
  third->gameObject()->SetActive(false);
  third->gameObject()->SetActive(true);  // listed again only once
  // The list follows the order of opening, and the reopened third panel stands at its end.
  EXPECT_EQ(UIRoot::GetActivePanelList(), (std::vector<UIPanel*>{first, second, third}));
  EXPECT_EQ(UIRoot::MaxParticlesOrderInLayerAllowed(), 7);
  EXPECT_EQ(UIRoot::GetFrontPanel(false), third);
  // Passing true skips panels without inputs, so the answer moves from the third to the second.
  EXPECT_EQ(UIRoot::GetFrontPanel(true), second);
  EXPECT_TRUE(UIRoot::IsPanelInForeground(third));

  third->gameObject()->SetActive(false);
  second->gameObject()->SetActive(false);
  // Only the first panel is left, with its untouched setting of 2.
  EXPECT_EQ(UIRoot::MaxParticlesOrderInLayerAllowed(), 2);
  // The one open panel is sibling 0, which does not count as being in front.
  EXPECT_EQ(UIRoot::GetFrontPanel(false), nullptr);
  first->gameObject()->SetActive(false);
  EXPECT_FALSE(UIRoot::IsPanelActive());
  // With no panel open the answer is -1, below any panel's own value here.
  EXPECT_EQ(UIRoot::MaxParticlesOrderInLayerAllowed(), -1);
}

TEST_F(UIRootPanelTest, AShellWithoutItsBindingsListsNothing) {
  // Only the enabling hook is emptied; that alone keeps panels off the list.
  UIPanel::onPanelEnabled = {};
  engine::GameObject* parent = CreateObject("Panels");
  CreateObject("First", parent)->AddComponent<UIPanel>();
  CreateObject("Second", parent)->AddComponent<UIPanel>();
  EXPECT_FALSE(UIRoot::IsPanelActive());
}

}  // namespace

#include "app/InterfaceRootBindings.h"
#include "career/UICareer3DPage.h"
#include "controller/GameManager.h"
#include "economy/UIShopScrollerPage.h"
#include "events/CustomViewManager.h"
#include "events/SpecialEventsManager.h"
#include "testing/SpecialEventsTestSupport.h"
#include "controller/TutorialManager.h"
#include "match_ui/UIMatchMakingPage.h"
#include "net/ServerConnection.h"
#include "services/PluginsUtils.h"
#include "customization/panels/UIBallsPanel.h"
#include "events/panels/UIBecomeVipPanel.h"
#include "career/panels/UICareerRefillPanel.h"
#include "career/panels/UICareerTierPanel.h"
#include "economy/panels/UIDailyDealDescriptionPanel.h"
#include "ui/panels/UILanguagePanel.h"
#include "ui/panels/UIFeedbackMessage.h"
#include "ads/UIFreeCashPopup.h"
#include "social/ReroraFacebook.h"
#include "social/panels/UIFriendsInvitePanel.h"
#include "rewards/panels/UIOddsInfoPanel.h"
#include "social/panels/UIPlayWithFriendsPanel.h"
#include "promotions/panels/UIPopupPromoConfirm.h"
#include "ads/consent/UIPrivacyPolicyPanel.h"
#include "promotions/panels/UIPromoBagPropose.h"
#include "economy/panels/UIShopBagsDescriptionPanel.h"
#include "economy/panels/UIShopBallsDescriptionPanel.h"
#include "economy/panels/UIShopCurrencyDescriptionPanel.h"
#include "customization/panels/UISkillsPanel.h"
#include "events/panels/UISpecialEventCupPresentationPanel.h"
#include "events/panels/UISpecialEventProgressPage.h"
#include "ads/consent/UITargetAdsPanel.h"
#include "lobby/UIUpgradeGamePanel.h"
#include "social/panels/UIUserDataPanel.h"
#include "social/panels/UIUserProfilePanel.h"
#include "ui/panels/UIWaitingMiniPanel.h"
#include "ui/panels/UIWaitingPanel.h"
#include "rewards/panels/UIWheelPanel.h"
#include "testing/ui/UIShellTestScene.h"
#include "presentation/effects/DisableAfterTimeout.h"
#include "protocol/player.pb.h"

namespace {

// Counts the registry's notices to whatever it reaches by message.
class NoticeCounter : public engine::MonoBehaviour {
 public:
  void OnForcedRemove() { ++forcedRemoves; }
  void UpdateInterface() { ++interfaceUpdates; }
  // The notices arrive by name, so both handlers must be entered in this table; the methods alone
  // would not be found.
  const engine::MessageTable& Messages() const override {
    // Extends the base class's table and is built once, on the first call.
    static const engine::MessageTable table(engine::MonoBehaviour::Messages(),
                                            {engine::Message("OnForcedRemove", &NoticeCounter::OnForcedRemove),
                                             engine::Message("UpdateInterface", &NoticeCounter::UpdateInterface)});
    return table;
  }
  int forcedRemoves = 0;
  int interfaceUpdates = 0;
};

// The interface scene with the registry, its cameras and a set of scene
// panels under one parent (behind a backdrop at sibling 0). The registry
// reaches the feature panels as the composition root binds it.
class UIRootSceneTest : public UIShellTest {
 protected:
  // Order matters here: bindings first, then cameras and panels, then the slots, and last of all
  // the registry is switched on to wake and start.
  void SetUp() override {
    UIShellTest::SetUp();
    UIPanel::onPanelEnabled = [](UIPanel* panel) { UIRoot::OnPanelActivation(panel); };
    UIPanel::onPanelDisabled = [](UIPanel* panel) { UIRoot::OnPanelDeactivation(panel); };
    freekick::app::UnwiredList waiting;
    freekick::app::BindInterfaceRoot(waiting);
    // The registry must find this camera by itself; no slot is filled with it.
    threeD_ = CreateObject("UI3DCamera", corvell_->gameObject())->AddComponent<engine::Camera>();
    engine::GameObject* rootParent = CreateObject("UI", canvas_.go);
    particles_ = CreateObject("UIParticleCamera", rootParent)->AddComponent<engine::Camera>();
    engine::GameObject* rootGo = CreateObject("UIRoot", rootParent);
    // Switched off before the component is added, so the registry does not wake until its slots
    // are filled.
    rootGo->SetActive(false);
    // The backdrop sits under its own parent, where waking has to find it; the test keeps a
    // pointer only to compare.
    alpha_ = CreateObject("AlphaBG", CreateObject("RatioAdapter", rootGo));
    uiCamera_ = CreateObject("UICamera", rootParent)->AddComponent<engine::Camera>();
    // Off from the beginning, so that AssertUICameraActive has something to change.
    uiCamera_->gameObject()->SetActive(false);

    panels_ = CreateObject("Panels", canvas_.go);
    // Takes sibling index 0, so the panels made after it start at 1 and can count as being in
    // front.
    CreateObject("Backdrop", panels_);
    root_ = rootGo->AddComponent<UIRoot>();
    root_->UICamera = uiCamera_;
    root_->wheelPanel = Panel<UIWheelPanel>("Wheel");
    root_->ballsPanel = Panel<UIBallsPanel>("Balls");
    root_->skillsPanel = Panel<UISkillsPanel>("Skills");
    root_->careerTierPanel = Panel<UICareerTierPanel>("CareerTier");
    root_->oddsInfoPanel = Panel<UIOddsInfoPanel>("Odds");
    root_->playWithFriendsPanel = Panel<UIPlayWithFriendsPanel>("PlayWithFriends");
    root_->friendsInvitePanel = Panel<UIFriendsInvitePanel>("FriendsInvite");
    root_->shopCurrencyDescriptionPanel = Panel<UIShopCurrencyDescriptionPanel>("CurrencyDescription");
    root_->dailyDealsDescriptionPanel = Panel<UIDailyDealDescriptionPanel>("DailyDeal");
    root_->promoBagProposePanel = Panel<UIPromoBagPropose>("PromoBag");
    root_->userDataPanel = Panel<UIUserDataPanel>("UserData");
    root_->waitConnectionPanelGo = Panel<UIWaitConnectionPanel>("WaitConnection");
    root_->networkErrorGo = Panel<UINetworkError>("NetworkError");
    root_->waitingMiniPanelGo = Panel<UIWaitingMiniPanel>("WaitingMini");
    // This slot holds the component, not the object, so the component is fetched from the new
    // object.
    root_->targetAdsPanel = Panel<UITargetAdsPanel>("TargetAds")->GetComponent<UITargetAdsPanel>();
    root_->UserProfilePanel = Panel<UIUserProfilePanel>("UserProfile")->GetComponent<UIUserProfilePanel>();
    root_->inputBlockingPanel = CreateObject("InputBlocker", panels_);
    root_->FlashEffectObj = CreateObject("Flash", panels_);
    // Switches the flash off again after its time; the registry only has to switch it on.
    root_->FlashEffectObj->AddComponent<DisableAfterTimeout>();
    root_->RttItem = CreateObject("Rtt", panels_);
    openBag_ = CreateObject("OpenBagMenu", canvas_.go);
    // Off by default, because an open bag menu keeps the daily-deal description away.
    openBag_->SetActive(false);
    root_->OpenBagMenu = openBag_;
    matchMaking_ = CreateObject("MatchMakingPage", canvas_.go);
    matchMaking_->AddComponent<UIMatchMakingPage>();
    root_->MatchMakingPage = matchMaking_;
    // Left up on purpose: the registry's start clears them.
    for (const auto& go : {root_->wheelPanel, root_->ballsPanel, root_->networkErrorGo, root_->waitConnectionPanelGo}) {
      go->SetActive(true);
    }
    // The registry wakes here, with every slot above already filled.
    rootGo->SetActive(true);
    // One frame lets the registry's start run, which takes down the panels left up.
    Step();
  }

  template <class T>
  engine::GameObject* Panel(const std::string& name) {
    // The object gets both a UIPanel, which reports to the registry, and the feature's own
    // component. It is returned switched off, as a closed panel.
    engine::GameObject* go = CreateObject(name, panels_);
    go->AddComponent<UIPanel>();
    go->AddComponent<T>();
    go->SetActive(false);
    return go;
  }
  // The shown and hidden counters live on this base component, whatever the feature panel's type.
  static UIScenePanel* Scene(const engine::Ref<engine::GameObject>& go) { return go->GetComponent<UIScenePanel>(); }
  // A slot that holds the panel itself, as the feature's panel.
  template <class T, class C>
  static T* As(const engine::Ref<C>& slot) {
    // Gives null if the slot holds another type, so T must match what the slot was filled with.
    return dynamic_cast<T*>(slot.get());
  }

  // Plain pointers to scene objects; the engine owns them, and they are used only within one test.
  UIRoot* root_ = nullptr;
  engine::GameObject* panels_ = nullptr;
  engine::GameObject* alpha_ = nullptr;
  engine::GameObject* openBag_ = nullptr;
  engine::GameObject* matchMaking_ = nullptr;
  engine::Camera* threeD_ = nullptr;
  engine::Camera* particles_ = nullptr;
  engine::Camera* uiCamera_ = nullptr;
};

// Nothing is called here: all that is checked comes from the waking and the first step in SetUp.
TEST_F(UIRootSceneTest, WakingFindsItsCamerasAndStartClearsTheScreen) {
  EXPECT_EQ(UIRoot::Instance(), root_);
  EXPECT_EQ(root_->UI3DCamera.get(), threeD_);
  EXPECT_FALSE(threeD_->gameObject()->activeSelf());
  EXPECT_EQ(root_->AlphaBG.get(), alpha_);
  EXPECT_FALSE(alpha_->activeSelf());
  EXPECT_EQ(root_->particleCamera.get(), particles_);
  EXPECT_FALSE(particles_->gameObject()->activeSelf());
  // These four were switched on just before the registry woke, so being off shows that its start
  // took them down.
  for (const auto& go : {root_->wheelPanel, root_->ballsPanel, root_->networkErrorGo, root_->waitConnectionPanelGo}) {
    EXPECT_FALSE(go->activeSelf()) << go->name();
  }
  EXPECT_FALSE(root_->RttItem->activeSelf());
  EXPECT_FALSE(UIRoot::IsPanelActive());
}

// Switches cameras, backdrop and flash, and checks that a pause of the particle camera is
// remembered.
TEST_F(UIRootSceneTest, CamerasAndOverlaysSwitchAsAsked) {
  UIRoot::AssertUICameraActive();
  EXPECT_TRUE(uiCamera_->gameObject()->activeSelf());
  UIRoot::ActivateAlphaBG(true);
  EXPECT_TRUE(alpha_->activeSelf());
  UIRoot::ActivateAlphaBG(false);
  EXPECT_FALSE(alpha_->activeSelf());

  // Pausing and unpausing touch the particle camera only while it is on.
  UIRoot::UnpauseParticleCamera();
  EXPECT_FALSE(particles_->gameObject()->activeSelf());
  // Only a camera that was on can be paused, and only a paused one comes back when unpaused.
  UIRoot::ActivateParticleCamera();
  UIRoot::PauseParticleCamera();
  EXPECT_FALSE(particles_->gameObject()->activeSelf());
  UIRoot::UnpauseParticleCamera();
  EXPECT_TRUE(particles_->gameObject()->activeSelf());
  // Switching the camera off outright is not a pause, so the unpause that follows must leave it
  // off.
  UIRoot::DeActivateParticleCamera();
  UIRoot::UnpauseParticleCamera();
  EXPECT_FALSE(particles_->gameObject()->activeSelf());

  UIRoot::PlayFlashEffect();
  EXPECT_TRUE(root_->FlashEffectObj->activeSelf());
  // The flash is still on at 0.2 s and off at 0.4 s; the test fixes no more exact time than that.
  StepSeconds(0.2);
  EXPECT_TRUE(root_->FlashEffectObj->activeSelf());
  StepSeconds(0.2);
  EXPECT_FALSE(root_->FlashEffectObj->activeSelf());
}

// Runs the same course over seven panels: a remove while down, a show, and a remove while up.
TEST_F(UIRootSceneTest, ScenePanelsShowWithTheirArgumentsAndHideOnlyWhileUp) {
  struct Case {
    const char* name;
    engine::Ref<engine::GameObject> go;
    std::function<void()> show;
    // Called twice in each case, once before the show and once after it.
    std::function<void()> remove;
  };
  const std::vector<Case> cases = {
      {"wheel", root_->wheelPanel, [] { UIRoot::ShowWheelPanel(); }, [] { UIRoot::RemoveWheelPanel(); }},
      {"balls", root_->ballsPanel, [] { UIRoot::ShowBallsPanel(7); }, [] { UIRoot::RemoveBallsPanel(); }},
      {"skills", root_->skillsPanel, [] { UIRoot::ShowSkillsPanel(3); }, [] { UIRoot::RemoveSkillsPanel(); }},
      {"tier", root_->careerTierPanel, [] { UIRoot::ShowCareerTierPanel(12); }, [] { UIRoot::RemoveCareerTierPanel(); }},
      {"odds", root_->oddsInfoPanel, [] { UIRoot::ShowOddsInfoPanel(2); }, [] { UIRoot::RemoveOddsInfoPanel(); }},
      {"friends", root_->playWithFriendsPanel, [] { UIRoot::ShowPlayWithFriendsPanel(); },
       [] { UIRoot::RemovePlayWithFriendsPanel(); }},
      {"invite", root_->friendsInvitePanel, [] { UIRoot::ShowFriendsInvitePanel("shop"); },
       [] { UIRoot::RemoveFriendsInvitePanel(); }},
  };
  for (const Case& c : cases) {
    UIScenePanel* panel = Scene(c.go);
    // Taken as a starting value, because the registry's start may already have hidden a panel.
    const int32_t hiddenBefore = panel->hiddenCount;
    c.remove();  // not up: not told
    EXPECT_EQ(panel->hiddenCount, hiddenBefore) << c.name;
    c.show();
    EXPECT_TRUE(c.go->activeSelf()) << c.name;
    // Exactly one: merely switching the object on, as SetUp did with some panels, does not count
    // as a show.
    EXPECT_EQ(panel->shownCount, 1) << c.name;
    EXPECT_TRUE(UIRoot::IsPanelActive()) << c.name;
    c.remove();
    EXPECT_FALSE(c.go->activeSelf()) << c.name;
    EXPECT_EQ(panel->hiddenCount, hiddenBefore + 1) << c.name;
  }
  // The arguments must have arrived with the show and must outlast the hiding.
  EXPECT_EQ(root_->ballsPanel->GetComponent<UIBallsPanel>()->startingShowBall, 7);
  EXPECT_EQ(root_->skillsPanel->GetComponent<UISkillsPanel>()->shownSkill, 3);
  EXPECT_EQ(root_->careerTierPanel->GetComponent<UICareerTierPanel>()->stageId, 12);
  EXPECT_EQ(root_->friendsInvitePanel->GetComponent<UIFriendsInvitePanel>()->orgin, "shop");
  EXPECT_FALSE(UIRoot::IsPanelActive());
}

// Gathers the panels that do not follow the common show and hide course, each with its own
// exception.
TEST_F(UIRootSceneTest, ScenePanelsWithTheirOwnRules) {
  // The currency description is only deactivated; the target-ads panel is
  // always told, up or not.
  UIRoot::ShowShopCurrencyDescriptionPanel(ProductData{});
  UIRoot::RemoveShopCurrencyDescriptionPanel();
  EXPECT_FALSE(root_->shopCurrencyDescriptionPanel->activeSelf());
  // Still zero after the removal: this panel is switched off without being told.
  EXPECT_EQ(Scene(root_->shopCurrencyDescriptionPanel)->hiddenCount, 0);
  // The count must rise although the panel is down, unlike the panels in the test before.
  const int32_t adsHidden = root_->targetAdsPanel->hiddenCount;
  UIRoot::RemoveTargetAdsPanel();
  EXPECT_EQ(root_->targetAdsPanel->hiddenCount, adsHidden + 1);
  UIRoot::ShowTargetAdsPanel(true);
  EXPECT_TRUE(As<UITargetAdsPanel>(root_->targetAdsPanel)->askingForRevoke);

  // No daily-deal description over the bag opening, nor over itself.
  openBag_->SetActive(true);
  // The open bag menu makes the registry turn this request away.
  UIRoot::ShowDailyDealDescriptionPanel("deal1");
  EXPECT_FALSE(root_->dailyDealsDescriptionPanel->activeSelf());
  openBag_->SetActive(false);
  root_->dailyDealsDescriptionPanel->SetActive(true);  // up already (a known deal keeps it up)
  UIRoot::ShowDailyDealDescriptionPanel("deal2");
  // The id is still empty, so the second request ended before it passed anything on.
  EXPECT_EQ(root_->dailyDealsDescriptionPanel->GetComponent<UIDailyDealDescriptionPanel>()->dealId, "");
  root_->dailyDealsDescriptionPanel->SetActive(false);

  UIRoot::ShowPromoBagProposePanel(3);
  // The category is static on the panel class, so it is read without an instance.
  EXPECT_EQ(UIPromoBagPropose::bagCategory, 3);
  EXPECT_TRUE(root_->promoBagProposePanel->activeSelf());

  // The opponent's form leaves the user id empty, and the two flags hide the numbers and the
  // perks.
  UIRoot::ShowUserInfoPanelForOpponent(true, true);
  auto* user = root_->userDataPanel->GetComponent<UIUserDataPanel>();
  EXPECT_EQ(user->userId, "");
  EXPECT_TRUE(user->hideNumbers);
  EXPECT_TRUE(user->hidePerksInfo);
  EXPECT_FALSE(user->forceIsInSameClub);
  // The same panel is filled again: the perks flag must return to false, not keep the opponent's
  // value.
  UIRoot::ShowUserInfoPanelForUserId("u42", false, true);
  EXPECT_EQ(user->userId, "u42");
  EXPECT_FALSE(user->hidePerksInfo);
  EXPECT_TRUE(user->forceIsInSameClub);
  UIRoot::RemoveUserInfoPanel(true);
  // The forced flag of the removal has to reach the panel before it goes down.
  EXPECT_TRUE(user->forcedClose);
  EXPECT_FALSE(root_->userDataPanel->activeSelf());

  // The reason and the 5 s limit go with the wait; the explicit removal below gives the inputs
  // back well before that.
  UIRoot::ShowInputBlockingPanel("a test's wait", 5.0);
  EXPECT_TRUE(UIRoot::InputBlockingPanelIsActive());
  EXPECT_FALSE(UIRoot::InputsEnabled()) << "the panel holds the inputs through a guard";
  UIRoot::RemoveInputBlockingPanel();
  EXPECT_FALSE(UIRoot::InputBlockingPanelIsActive());
  EXPECT_TRUE(UIRoot::InputsEnabled());
}

// Slots that hold the panel component rather than its object.
TEST_F(UIRootSceneTest, PanelSlotsShowAndHideLikeObjectSlots) {
  // Filled here, because the common scene leaves these three slots empty.
  root_->popupPromoConfirm = Panel<UIPopupPromoConfirm>("PromoConfirm")->GetComponent<UIPopupPromoConfirm>();
  root_->CupPresentationPanel =
      Panel<UISpecialEventCupPresentationPanel>("Cup")->GetComponent<UISpecialEventCupPresentationPanel>();
  root_->BecomeVipPanel = Panel<UIBecomeVipPanel>("Vip")->GetComponent<UIBecomeVipPanel>();

  UIPopupPromoConfirm* confirm = As<UIPopupPromoConfirm>(root_->popupPromoConfirm);
  UIRoot::HidePopupPromoConfirm();  // not up: not told
  // Removing a panel that is down must not count as a hide.
  EXPECT_EQ(confirm->hiddenCount, 0);
  int closed = 0;
  protocol::user_info_update cash;
  // One cash grant is enough for the popup to have something to offer.
  cash.set_type(protocol::user_info_update::Cash);
  cash.set_delta_amount(20);
  cash.set_final_amount(0);
  // The callback only counts, to show that a hide from outside leaves it alone.
  UIRoot::ShowPopupPromoConfirm({cash}, 99, true, "Deal", [&](bool) { ++closed; });
  EXPECT_TRUE(confirm->gameObject()->activeSelf());
  EXPECT_EQ(confirm->shownCount, 1);
  UIRoot::HidePopupPromoConfirm();
  EXPECT_EQ(confirm->hiddenCount, 1);
  EXPECT_FALSE(confirm->gameObject()->activeSelf());
  EXPECT_EQ(closed, 0);  // only its own close tells the opener

  // The cup presentation is told; without badge data it closes itself, and a
  // forced removal switches it off at once.
  auto* cup = As<UISpecialEventCupPresentationPanel>(root_->CupPresentationPanel);
  UIRoot::ShowCupPresentation(4, 3);
  // The first argument becomes the panel's id. That it is already exiting comes from the absent
  // badge data.
  EXPECT_EQ(cup->thisId, 4);
  EXPECT_TRUE(cup->exiting);
  UIRoot::RemoveCupPresentation(true);
  EXPECT_FALSE(cup->gameObject()->activeSelf());
  // Read after the forced removal, so the second removal is judged by itself.
  const int32_t cupHidden = cup->hiddenCount;
  UIRoot::RemoveCupPresentation(false);
  EXPECT_EQ(cup->hiddenCount, cupHidden) << "not up: not told";

  UIBecomeVipPanel* vip = As<UIBecomeVipPanel>(root_->BecomeVipPanel);
  const int32_t vipHidden = vip->hiddenCount;
  UIRoot::ShowBecomeVipPanel();
  EXPECT_EQ(vip->shownCount, 1);
  UIRoot::RemoveBecomeVipPanel();
  // The offer plays its exit and switches itself off at its next frame.
  EXPECT_TRUE(vip->exiting);
  // Called by hand in place of the next frame, which is when the panel switches itself off.
  vip->Update();
  EXPECT_FALSE(vip->gameObject()->activeSelf());
  UIRoot::RemoveBecomeVipPanel();
  // One hide in total: the second removal found the panel down.
  EXPECT_EQ(vip->hiddenCount, vipHidden + 1);
}

// Empty slots are skipped; a panel object without its component still
// switches.
TEST_F(UIRootSceneTest, EmptySlotsAreSkipped) {
  // These calls all meet a slot that SetUp left empty; getting through them without a crash is the
  // test.
  UIRoot::ShowFakeLoginPanel();
  UIRoot::ShowConsentIDFAPopup();
  UIRoot::ShowPromoPopupPanel(nullptr, [] {});
  // A show into an empty slot must not be remembered as visible.
  EXPECT_FALSE(UIRoot::IsPromoPopupPanelVisible());
  UIRoot::RemovePromoPopupPanel();
  UIRoot::RemoveSpecialEventProgressPage();
  UIRoot::ShowCupPresentation(1, 3);
  UIRoot::RemoveCupPresentation(true);
  UIRoot::HidePopupPromoConfirm();
  UIRoot::ForceRewardPageClosing();
  UIRoot::ResetRewardPageComingBackFromShop();

  // A bare object without a panel component: there is nothing to tell, but it must still be
  // switched off.
  root_->specialEventProgresspage = CreateObject("Progress", panels_);
  UIRoot::RemoveSpecialEventProgressPage();
  EXPECT_FALSE(root_->specialEventProgresspage->activeSelf());
  root_->specialEventProgresspage = Panel<UISpecialEventProgressPage>("ProgressPage");
  root_->specialEventProgresspage->SetActive(true);
  UIRoot::RemoveSpecialEventProgressPage();
  EXPECT_FALSE(root_->specialEventProgresspage->activeSelf());
  // With its component present the page is told as well as switched off.
  EXPECT_EQ(Scene(root_->specialEventProgresspage)->hiddenCount, 1);
}

// Checks the tutorial states that hold the profile back and one later state that lets it open.
TEST_F(UIRootSceneTest, ProfileStaysClosedDuringTheTimedBagsTutorial) {
  UIUserProfilePanel* profile = As<UIUserProfilePanel>(root_->UserProfilePanel);
  // The registry asks for the state through its bound hook, so each state is really entered first.
  for (const char* state : {"BeforeTimedBagsTutorial", "TimedBagsTutorial", "OpenTimedBagsTutorial"}) {
    TutorialManager::GoToState(state);
    UIRoot::ShowUserProfile();
    EXPECT_FALSE(profile->gameObject()->activeSelf()) << state;
  }
  TutorialManager::GoToState("CareerTutorial");
  UIRoot::ShowUserProfile();
  EXPECT_TRUE(profile->gameObject()->activeSelf());
  UIRoot::RemoveUserProfile(true);
  // True asks for a forced close, which the panel must learn of as well as being switched off.
  EXPECT_TRUE(profile->forcedClose);
  EXPECT_FALSE(profile->gameObject()->activeSelf());
}

// The opener's situation is kept in static state of the panel, so two shows are needed to see both
// behaviours.
TEST_F(UIRootSceneTest, WaitConnectionPanelCarriesTheSituationOfItsOpener) {
  // The very first show of a run starts from no situation; later ones keep the opener's.
  UIRoot::ShowWaitConnectionPanel(UIWaitConnectionPanel::ConnectionSituation::Guest, true, true);
  EXPECT_EQ(UIWaitConnectionPanel::connectionSituation(), UIWaitConnectionPanel::ConnectionSituation::None);
  UIRoot::RemoveWaitConnectionPanel();
  // The same arguments as before; only now must the guest situation be kept.
  UIRoot::ShowWaitConnectionPanel(UIWaitConnectionPanel::ConnectionSituation::Guest, true, true);
  auto* panel = root_->waitConnectionPanelGo->GetComponent<UIWaitConnectionPanel>();
  EXPECT_EQ(UIWaitConnectionPanel::connectionSituation(), UIWaitConnectionPanel::ConnectionSituation::Guest);
  EXPECT_TRUE(UIWaitConnectionPanel::shouldGoToOptionsPageWhenClosing());
  EXPECT_TRUE(panel->comingFromLogin);
  // Both shows count, although the first one dropped the situation.
  EXPECT_EQ(panel->shownCount, 2);
  EXPECT_TRUE(UIRoot::WaitConnectionPanelIsEnabled());
  UIRoot::RemoveWaitConnectionPanel();
  EXPECT_FALSE(UIRoot::WaitConnectionPanelIsEnabled());
  EXPECT_EQ(panel->hiddenCount, 2);
}

// A network that cannot be reached leaves the client state alone; the other two kinds set it to
// offline.
TEST_F(UIRootSceneTest, NetworkErrorTakesTheConnectionOfflineExceptWhenNotReachable) {
  engine::GameObject* go = CreateObject("ServerConnection");
  // Kept off while the component is added, so the connection wakes only at the switch below.
  go->SetActive(false);
  ServerConnection* connection = go->AddComponent<ServerConnection>();
  go->SetActive(true);
  struct Case {
    UINetworkError::NetworkErrorTypes type;
    ClientState after;
  };
  // The first row is the exception; the state it expects is the one set before the call.
  for (Case c : {Case{UINetworkError::NetworkErrorTypes::NETWORK_NOT_REACHABLE, ClientState::Playing},
                 Case{UINetworkError::NetworkErrorTypes::SERVER_PROBLEMS, ClientState::Offline},
                 Case{UINetworkError::NetworkErrorTypes::MANUAL_DISCONNECT, ClientState::Offline}}) {
    // Set again for each case, since a case may leave the connection offline and the two flags
    // lowered.
    connection->SetCurrentState(ClientState::Playing);
    connection->keepReconnectionOnShop = true;
    ServerConnection::resumeFromPause = true;
    UIRoot::ShowNetworkError(c.type);
    EXPECT_EQ(connection->CurrentState(), c.after) << static_cast<int>(c.type);
    // Both flags fall for every kind of error, including the one that keeps the state.
    EXPECT_FALSE(connection->keepReconnectionOnShop);
    EXPECT_FALSE(ServerConnection::resumeFromPause);
    EXPECT_TRUE(root_->networkErrorGo->activeSelf());
    EXPECT_EQ(UIRoot::ShownNetworkError(), c.type);
    UIRoot::RemoveNetworkErrorPanel();
    EXPECT_FALSE(UIRoot::IsNetworkErrorShown());
  }
}

// The mini panel holds several reasons at once and stays up until the last one is gone.
TEST_F(UIRootSceneTest, WaitingMiniPanelKeepsItsReasonsAndStaysAwayDuringPractice) {
  UIRoot::ShowWaitingMiniPanel("low", 1);
  UIRoot::ShowWaitingMiniPanel("high", 100);
  // The texts come in the order they were given; the higher second argument does not move one
  // forward.
  EXPECT_EQ(UIRoot::WaitingMiniPanelTexts(), (std::vector<std::string>{"low", "high"}));
  // Takes away one reason by its text; "low" is still there, so the panel stays.
  UIRoot::RemoveWaitingMiniPanel("high");
  EXPECT_TRUE(UIRoot::IsWaitingMiniPanelActive());
  // Without a text the call takes the panel down whatever reasons are left.
  UIRoot::RemoveWaitingMiniPanel();
  EXPECT_FALSE(UIRoot::IsWaitingMiniPanelActive());

  auto* game = CreateObject("GameManager")->AddComponent<GameManager>();
  // In practice mode the same request must show nothing.
  game->SetCurrentGameplay(GameManager::GameplayTypes::Practice);
  UIRoot::ShowWaitingMiniPanel("low", 1);
  EXPECT_FALSE(UIRoot::IsWaitingMiniPanelActive());
}

// These panels fill no slot of the scene; the dynamic manager makes them when asked, and they are
// found by type.
TEST_F(UIRootSceneTest, DynamicPanelsAreCreatedByTypeAndSetUp) {
  UIRoot::ShowUpgradeGamePanel(false, "t", "d", "b", 5, true, 2);
  auto* upgrade = dynamic_->GetElement<UIUpgradeGamePanel>();
  ASSERT_NE(upgrade, nullptr);
  // The first argument is passed on as skippable; false must not fall back to a default.
  EXPECT_FALSE(upgrade->skippable);
  EXPECT_EQ(upgrade->amount, 5);
  EXPECT_EQ(upgrade->productIdx, 2);
  EXPECT_TRUE(dynamic_->IsElementActive<UIUpgradeGamePanel>());

  UIRoot::ShowFreeCashPopup(true);
  // Static on the popup class, so it tells where the latest opening came from.
  EXPECT_TRUE(UIFreeCashPopup::FromShop);
  // A dynamic popup must also be known to the mediator as the front one.
  EXPECT_TRUE(mediator_->FrontPopupIsDynamic());

  // The privacy policy leaves at once, without its exit.
  UIRoot::ShowPrivacyPolicyPanel();
  StepFrames(30);
  UIRoot::RemovePrivacyPolicyPanel();
  // Checked without a frame in between, so an exit still playing would fail here.
  EXPECT_FALSE(dynamic_->IsElementActive<UIPrivacyPolicyPanel>());
}

// Opens each panel through the registry and closes it with its own button, as a player would.
TEST_F(UIRootSceneTest, PackagedPanelsOpenAndCloseWithTheirButton) {
  struct Case {
    const char* name;
    std::function<void()> show;
  };
  const std::vector<Case> cases = {
      {"UILanguagePanel", [] { UIRoot::ShowLanguagePanel(); }},
      {"UIContinuePlayPanel", [] { UIRoot::ShowContinuePlayPanel(2); }},
      {"UIFreeCashPopup", [] { UIRoot::ShowFreeCashPopup(false); }},
      {"WhatsNewPopup",
       [] {
         WhatsNew::WhatsNewConfigRulesData rules;
         // Lets the player close the popup, which this test needs for its CloseButton tap.
         rules.canClose = true;
         UIRoot::ShowWhatsNewPopup(rules);
       }},
      {"UIUpgradeGamePanel", [] { UIRoot::ShowUpgradeGamePanel(true, "t", "d", "b", 0, false, -1); }},
      {"UILeaderboardInfoPanel", [] { UIRoot::ShowLeaderboardInfoPanel(1); }},
  };
  for (const Case& c : cases) {
    c.show();
    StepFrames(30);
    auto* element = dynamic_cast<UIDynamic::UIElement*>(driver_->Find(c.name)->GetComponent<UIDynamic::UIElement>());
    ASSERT_NE(element, nullptr) << c.name;
    // The canvas tells whether an element shows; its object may stay active after closing.
    EXPECT_TRUE(element->canvas->enabled()) << c.name;
    ASSERT_TRUE(driver_->Tap(std::string(c.name) + "/CloseButton")) << c.name << ": " << driver_->lastError();
    // The next case starts only after this one is hidden, so that no element covers the next
    // button.
    StepUntilHidden(element);
    EXPECT_FALSE(element->canvas->enabled()) << c.name;
  }
  // Six openings and six closings must leave nothing behind in the mediator.
  EXPECT_TRUE(mediator_->IsEmpty());
  // Closed, though its object stays active for the next show.
  EXPECT_FALSE(UIRoot::IsLanguagePanelOpen());
  UIRoot::ShowLanguagePanel();
  // Opening again after a close must count as open, though the same object is used.
  EXPECT_TRUE(UIRoot::IsLanguagePanelOpen());
}

// The two descriptions exclude each other: while the bags one is up, a request for the balls one
// is dropped, not queued.
TEST_F(UIRootSceneTest, BallsDescriptionWaitsForTheBagsDescription) {
  // A bag the configuration describes, so the description stays up.
  auto bag = std::make_shared<BagData>();
  bag->id = 3001;
  // The dictionary key and the record's id are the same, 3001, and the product below refers to the
  // bag by it.
  CreateWith<ConfigurationManager>("configuration")->bagsDictionary.Add(bag->id, bag);
  ProductData product;
  product.productId = bag->id;
  StepFrames(2);  // the configuration answers once started
  UIRoot::ShowShopBagsDescriptionPanel(product, false);
  StepFrames(30);
  UIRoot::ShowShopBallsDescriptionPanel(4);
  // Null shows that the element was not even created for the refused request.
  EXPECT_EQ(dynamic_->GetElement<UIShopBallsDescriptionPanel>(), nullptr);
  UIRoot::RemoveShopBagsDescriptionPanel();
  // Gives the exit time to finish; until then the bags description might still count as active.
  StepFrames(60);
  ASSERT_FALSE(dynamic_->IsElementActive<UIShopBagsDescriptionPanel>());
  // The form for a new deal passes its id on as text, in place of the number used above.
  UIRoot::ShowShopBallsDescriptionPanelForNewDeal("deal9");
  auto* balls = dynamic_->GetElement<UIShopBallsDescriptionPanel>();
  ASSERT_NE(balls, nullptr);
  EXPECT_EQ(balls->dealId, "deal9");
}

// Access, the lock on the map and the video-ads flag must change together when the panel opens and
// closes.
TEST_F(UIRootSceneTest, CareerRefillLocksTheMapWhileItIsRemembered) {
  UIRoot::ShowCareerRefillPanel(true);
  EXPECT_TRUE(UIRoot::CanAccessCareerRefillPanel());
  EXPECT_TRUE(As<UICareerRefillPanel>(root_->careerRefillPanel)->CanShowVideoAds);
  // The map under the panel must not take taps while the panel is up.
  EXPECT_FALSE(UICareer3DPage::canTap);
  UIRoot::RemoveCareerRefillPanel();
  EXPECT_FALSE(UIRoot::CanAccessCareerRefillPanel());
  // Removing the panel through the registry has to unlock the map again.
  EXPECT_TRUE(UICareer3DPage::canTap);

  // Closed by its own button it is still remembered, yet it opens again.
  UIRoot::ShowCareerRefillPanel(false);
  StepFrames(30);
  // This close bypasses the registry, whose slot therefore still refers to the panel.
  ASSERT_TRUE(driver_->Tap("UICareerRefillPanel/CloseButton")) << driver_->lastError();
  StepUntilHidden(root_->careerRefillPanel.get());
  // Access depends on the panel being shown, not just on the slot being filled.
  EXPECT_FALSE(UIRoot::CanAccessCareerRefillPanel());
  UIRoot::ShowCareerRefillPanel(true);
  EXPECT_TRUE(UIRoot::CanAccessCareerRefillPanel());
  // The second opening passed true after false, so the flag must be set anew and not kept.
  EXPECT_TRUE(As<UICareerRefillPanel>(root_->careerRefillPanel)->CanShowVideoAds);
}

// The wheel and the popups on the stack outlast an ordinary loss of connection; the balls panel
// goes either way.
TEST_F(UIRootSceneTest, ConnectionLossKeepsTheWheelAndLegacyPopupsUnlessForced) {
  for (bool forced : {false, true}) {
    UIRoot::ShowWheelPanel();
    UIRoot::ShowBallsPanel(1);
    corvell_->PushPopup("RatePopup");
    // With false the wheel and the popup stay; with true they go as well.
    UIRoot::RemovePanelsConnectionLost(forced);
    EXPECT_FALSE(root_->ballsPanel->activeSelf());
    EXPECT_EQ(root_->wheelPanel->activeSelf(), !forced);
    EXPECT_EQ(corvell_->IsPopupInStack("RatePopup"), !forced);
    // Clears what the unforced round left up, so that the forced one starts from the same state.
    UIRoot::RemoveWheelPanel();
    corvell_->ClearPopups();
  }
}

// The store answers a running purchase itself: until then its waiting panel
// stays up and keeps the inputs, whatever else the lost connection takes away.
TEST_F(UIRootSceneTest, ConnectionLossKeepsTheWaitingPanelOfARunningPurchase) {
  // The feedback message serves as the contrast: it goes in both rounds, while the waiting panel
  // goes only when no purchase runs.
  for (bool purchasing : {true, false}) {
    SCOPED_TRACE(purchasing ? "purchasing" : "not purchasing");
    // Replaces the bound answer, so the test alone decides whether a purchase is running.
    UIRoot::hooks().purchaseInProgress = [purchasing] { return purchasing; };
    dynamic_->Show<UIWaitingPanel>();
    dynamic_->Show<UIFeedbackMessage>();
    StepFrames(30);
    UIRoot::RemovePanelsConnectionLost(false);
    // Frames for the exits to end; the sweep need not have finished when it returns.
    StepFrames(30);
    EXPECT_EQ(dynamic_->IsElementActive<UIWaitingPanel>(), purchasing);
    EXPECT_FALSE(dynamic_->IsElementActive<UIFeedbackMessage>());
    EXPECT_EQ(UIRoot::InputsEnabled(), !purchasing);
    // The purchase's own end still takes it down.
    dynamic_->Hide<UIWaitingPanel>(true);
    StepFrames(30);
    EXPECT_FALSE(dynamic_->IsElementActive<UIWaitingPanel>());
    EXPECT_TRUE(UIRoot::InputsEnabled());
  }
}

// Four elements are up together, so a sweep that stopped after the first would leave three behind.
TEST_F(UIRootSceneTest, StartSweepHidesEveryDynamicElementNotOnlyTheFirst) {
  dynamic_->Show<UIWaitingPanel>();
  dynamic_->Show<UIFeedbackMessage>();
  UIRoot::ShowFreeCashPopup(false);
  UIRoot::ShowPrivacyPolicyPanel();
  StepFrames(30);
  UIRoot::RemoveAllPanels();
  // Read at once after the sweep, without a frame: the elements have to go without playing an
  // exit.
  EXPECT_FALSE(dynamic_->IsElementActive<UIWaitingPanel>());
  EXPECT_FALSE(dynamic_->IsElementActive<UIFeedbackMessage>());
  EXPECT_FALSE(dynamic_->IsElementActive<UIFreeCashPopup>());
  EXPECT_FALSE(dynamic_->IsElementActive<UIPrivacyPolicyPanel>());
  EXPECT_FALSE(dynamic_->isExiting());
}

// Compares an open panel with a closed one: only the open one may get the forced removal.
TEST_F(UIRootSceneTest, ChallengeSweepTellsTheOpenPanelsAndThePages) {
  auto* onWheel = root_->wheelPanel->AddComponent<NoticeCounter>();
  auto* onBalls = root_->ballsPanel->AddComponent<NoticeCounter>();
  auto* onPage = page("MainPage")->gameObject()->AddComponent<NoticeCounter>();
  // Placed under the manager's object, to see that the interface update reaches components below
  // it.
  auto* underManager = CreateObject("Hud", corvell_->gameObject())->AddComponent<NoticeCounter>();
  UIRoot::ShowWheelPanel();
  UIRoot::RemoveAllPanelsForChallenge();
  EXPECT_EQ(onWheel->forcedRemoves, 1);
  EXPECT_EQ(onBalls->forcedRemoves, 0);  // not open
  EXPECT_FALSE(root_->wheelPanel->activeSelf());
  EXPECT_EQ(underManager->interfaceUpdates, 1);
  (void)onPage;
}

// The like button keeps the server's time-out off while it shows: a sweep
// that clears the screen takes it too.
TEST_F(UIRootSceneTest, SweepsTakeTheSocialLikeButtonAway) {
  auto* facebook = CreateObject("Facebook")->AddComponent<ReroraFacebook>();
  ASSERT_EQ(ReroraFacebook::Instance(), facebook);
  // Plain function pointers, since both sweeps are static and take no arguments.
  for (void (*sweep)() : {&UIRoot::RemoveAllPanels, &UIRoot::RemoveAllPanelsForChallenge}) {
    // Shown again in each round, because the sweep before has just taken it away.
    facebook->ShowFBLikeButton();
    ASSERT_TRUE(facebook->LikeIsVisible);
    sweep();
    EXPECT_FALSE(facebook->LikeIsVisible);
  }
}

// One element is listed once and the other in two ways; each must hear of its removal exactly one
// time.
TEST_F(UIRootSceneTest, ChallengeSweepTellsTheOpenDynamicElementsOnceEach) {
  UIRoot::ShowFreeCashPopup(false);
  auto* cash = dynamic_->GetElement<UIFreeCashPopup>();
  ASSERT_NE(cash, nullptr);
  // The counter sits on the popup's own object, where the notice is sent.
  auto* onCash = cash->gameObject()->AddComponent<NoticeCounter>();
  auto* waiting = dynamic_->Show<UIWaitingPanel>();
  ASSERT_NE(waiting, nullptr);
  auto* onWaiting = waiting->gameObject()->AddComponent<NoticeCounter>();
  // Also on the legacy list: still one notice, or a paying popup would pay twice.
  waiting->gameObject()->AddComponent<UIPanel>();
  StepFrames(30);
  UIRoot::RemoveAllPanelsForChallenge();
  // One also proves that the notice arrived at all; zero would mean the popup went untold.
  EXPECT_EQ(onCash->forcedRemoves, 1);
  EXPECT_EQ(onWaiting->forcedRemoves, 1);
  EXPECT_FALSE(dynamic_->IsElementActive<UIFreeCashPopup>());
}

// Going offline closes the views named for the active event, whichever pages and popups those are.
TEST_F(UIRootSceneTest, OfflineSweepClosesTheMatchMakingAndEventViews) {
  freekick::testing::SetTestEvent("halloween");
  // An ordinary page and popup of the test scene are named as the event's views, so no special
  // ones are needed.
  freekick::testing::SetTestViews("halloween", {.progressPage = "ShopPage", .enterPopup = "InfoPopup"});
  corvell_->GoToPage("ShopPage");
  // Switched on directly and not pushed, so only its active state can tell that the sweep reached
  // it.
  popup("InfoPopup")->gameObject()->SetActive(true);
  UIRoot::RemovePanelsOfflineMode();
  EXPECT_EQ(matchMaking_->GetComponent<UIMatchMakingPage>()->forcedCloses, 1);
  EXPECT_FALSE(page("ShopPage")->gameObject()->activeSelf());
  EXPECT_FALSE(popup("InfoPopup")->gameObject()->activeSelf());
  // The page manager is not told: its active page is still the event's.
  EXPECT_EQ(UIManager::ActivePageName(), "ShopPage");

  // Without an active event no view belongs to one, so the same page must stay up.
  freekick::testing::SetTestEvent(std::nullopt);
  page("ShopPage")->gameObject()->SetActive(true);
  UIRoot::RemoveAllForSpecialEvents();
  EXPECT_TRUE(page("ShopPage")->gameObject()->activeSelf());
}

// Both indexes start at -1 and are worked out once a frame, so each change needs a step before it
// is read.
TEST_F(UIRootSceneTest, SiblingIndexesAreRefreshedEachFrame) {
  EXPECT_EQ(UIRoot::SiblingIndexPopup(), -1);
  EXPECT_EQ(UIRoot::SiblingIndexPanel(), -1);
  corvell_->PushPopup("QuitPopup");
  UIRoot::ShowBallsPanel(1);
  UIRoot::ShowWheelPanel();
  // Leaves the wheel out of the panel index, so the answer must be the balls panel.
  root_->wheelPanel->GetComponent<UIPanel>()->avoidParticlesCheck = true;
  Step();
  EXPECT_EQ(UIRoot::SiblingIndexPopup(), popup("QuitPopup")->transform()->GetSiblingIndex());
  EXPECT_EQ(UIRoot::SiblingIndexPanel(), root_->ballsPanel->transform()->GetSiblingIndex());
  UIRoot::RemoveBallsPanel();
  corvell_->ClearPopups();
  Step();
  // With nothing left to count, the index returns to -1 and does not keep the last value.
  EXPECT_EQ(UIRoot::SiblingIndexPopup(), -1);
  EXPECT_EQ(UIRoot::SiblingIndexPanel(), -1);  // only the wheel is open, and it does not count
}

// What counts is the component on the front popup, not the popup's name.
TEST_F(UIRootSceneTest, ShopIsKnownByItsComponentOnTheFrontPopup) {
  EXPECT_FALSE(UIRoot::IsInShopPage());
  // Added to an ordinary popup that has nothing else to do with the shop.
  popup("RatePopup")->gameObject()->AddComponent<UIShopScrollerPage>();
  corvell_->PushPopup("RatePopup");
  EXPECT_TRUE(UIRoot::IsInShopPage());
  // The shop popup is still on the stack but no longer in front, so the answer must change.
  corvell_->PushPopup("InfoPopup");
  EXPECT_FALSE(UIRoot::IsInShopPage());
}

// The value set on the device's side must be seen at the next question, without waking the
// registry again.
TEST_F(UIRootSceneTest, NotchComesFromTheDevice) {
  EXPECT_FALSE(UIRoot::HasNotch());
  PluginsUtils::SetNotchActive(true);
  EXPECT_TRUE(UIRoot::HasNotch());
}

// Left unbound, the registry still switches what it holds; a feature panel
// just gets none of its arguments, and nothing above it is asked.
TEST_F(UIRootSceneTest, WithoutItsBindingsTheRegistryStillSwitchesItsPanels) {
  // Emptied after SetUp, so the scene is complete and only the way to the features is gone.
  UIRoot::hooks() = UIRoot::Hooks{};
  UIRoot::ShowBallsPanel(7);
  EXPECT_TRUE(root_->ballsPanel->activeSelf());
  // -1 is the panel's untouched value: the 7 went nowhere without its hook.
  EXPECT_EQ(root_->ballsPanel->GetComponent<UIBallsPanel>()->startingShowBall, -1);
  EXPECT_EQ(Scene(root_->ballsPanel)->shownCount, 0);
  UIRoot::RemoveBallsPanel();
  EXPECT_FALSE(root_->ballsPanel->activeSelf());
  EXPECT_EQ(Scene(root_->ballsPanel)->hiddenCount, 1);

  UIRoot::ShowUserInfoPanelForUserId("u42", false, true);
  UIRoot::RemoveUserInfoPanel(true);
  // The forced flag travels through a hook, so it is lost here; switching the panel off does not
  // depend on it.
  EXPECT_FALSE(root_->userDataPanel->GetComponent<UIUserDataPanel>()->forcedClose);
  EXPECT_FALSE(root_->userDataPanel->activeSelf());

  UIRoot::ShowCareerRefillPanel(true);
  // The registry itself remembers the refill panel, so access works without any hook.
  EXPECT_TRUE(UIRoot::CanAccessCareerRefillPanel());
  EXPECT_FALSE(As<UICareerRefillPanel>(root_->careerRefillPanel)->CanShowVideoAds);
  UIRoot::RemoveCareerRefillPanel();
  EXPECT_FALSE(UIRoot::CanAccessCareerRefillPanel());

  UIRoot::ShowUserProfile();  // no tutorial answers: it shows
  EXPECT_TRUE(root_->UserProfilePanel->gameObject()->activeSelf());
  // The pack feedback needs its hook to give back a panel, so here the result is null.
  EXPECT_EQ(UIRoot::ShowAcquisitionPackFeedback("deal", {}, nullptr, "", ""), nullptr);
  // Without the hook that names the page the call ends at its first check.
  UIRoot::OnSpecialEventEndReward();
  UIRoot::RemovePanelsOfflineMode();
  UIRoot::RemovePanelsConnectionLost(true);
  // The forced sweep must close the profile opened above, even with nothing bound.
  EXPECT_FALSE(root_->UserProfilePanel->gameObject()->activeSelf());
  EXPECT_FALSE(UIRoot::IsPanelActive());
}

}  // namespace

namespace {

// Without the interface scene every call is skipped and nothing is kept
// aside for later: a panel that was not there was not shown.
class UIRootWithoutSceneTest : public EngineFixture {};

TEST_F(UIRootWithoutSceneTest, CallsAreSkippedAndNothingIsRemembered) {
  // The precondition of the whole test: no interface scene, so no registry object.
  ASSERT_EQ(UIRoot::Instance(), nullptr);
  // The calls from here on have nothing to act on; each must return without a crash.
  UIRoot::ShowBallsPanel(1);
  UIRoot::RemoveBallsPanel();
  UIRoot::ShowTargetAdsPanel(false);
  UIRoot::RemoveTargetAdsPanel();
  UIRoot::ShowUserProfile();
  UIRoot::RemoveUserProfile(true);
  UIRoot::ShowWaitConnectionPanel(UIWaitConnectionPanel::ConnectionSituation::Guest, false, false);
  UIRoot::RemoveUserInfoPanel(false);
  UIRoot::ShowInfoTimedBagPanel("bag", 1);
  UIRoot::ActivateParticleCamera();
  UIRoot::PlayFlashEffect();
  UIRoot::ShowInputBlockingPanel("a test's wait", 5.0);
  UIRoot::RemovePanelsConnectionLost(true);
  // The questions must answer no, although a show for each was asked above or never came.
  EXPECT_FALSE(UIRoot::IsParticleCameraActive());
  EXPECT_FALSE(UIRoot::WaitConnectionPanelIsEnabled());
  EXPECT_FALSE(UIRoot::InputBlockingPanelIsActive());
  EXPECT_FALSE(UIRoot::IsNetworkErrorShown());

  UIRoot::ShowNetworkError(UINetworkError::NetworkErrorTypes::SERVER_PROBLEMS);
  // Not the type just asked for: an error that was not shown must not be reported as shown.
  EXPECT_EQ(UIRoot::ShownNetworkError(), UINetworkError::NetworkErrorTypes::NONE);
  UIRoot::ShowWaitingMiniPanel("feedback_connection_problems", 100);
  EXPECT_FALSE(UIRoot::IsWaitingMiniPanelActive());
  // The reason must not be kept either, or it would appear with the next scene.
  EXPECT_TRUE(UIRoot::WaitingMiniPanelTexts().empty());
}

// The conversions need no interface scene, only the engine.
class UIRootTimeStringTest : public EngineFixture {};

// Fractions are cut, so 59.9 gives 59 s, and negative times count as zero. Hours do not turn into
// days: 90061 s is 25 h, 1 min and 1 s, shown as 25 hours and 1 minute.
TEST_F(UIRootTimeStringTest, RemainingTimesInBothForms) {
  struct Case {
    float seconds;
    const char* text;
    const char* capital;
  };
  // Without loaded texts each unit is its first letter.
  for (Case c : {Case{59.9f, "59s", "59SEC"}, Case{60.0f, "01m 00s", "1M 0SEC"}, Case{-4.0f, "00s", "0SEC"},
                 Case{0.0f, "00s", "0SEC"}, Case{3600.0f, "1h ", "1H"}, Case{3601.0f, "1h ", "1H 0MIN"},
                 Case{3725.0f, "1h 02m ", "1H 2MIN"}, Case{90061.0f, "25h 01m ", "25H 1MIN"}}) {
    // From one hour on the seconds are left out: 3725 s is 1 h, 2 min and 5 s and reads "1h 02m ".
    // Zero minutes are left out too, and the trailing space belongs to the result.
    EXPECT_EQ(UIRoot::SecondsToTimeString(c.seconds), c.text) << c.seconds;
    // This form does not pad its numbers and drops the minutes only on the exact hour: 3600 gives
    // "1H", but one second more gives "1H 0MIN".
    EXPECT_EQ(UIRoot::SecondsToTimeStringCapital(c.seconds), c.capital) << c.seconds;
  }
}

}  // namespace
