#include "ui/UIRoot.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <type_traits>
#include <utility>

#include "career/UICareer3DPage.h"
#include "controller/GameManager.h"
#include "core/TimeManager.h"
#include "core/TimeSource.h"
#include "economy/UIShopScrollerPage.h"
#include "economy/ZeviveDoVari.h"
#include "engine/Engine.h"
#include "engine/FieldVisitor.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "events/CustomViewManager.h"
#include "events/SpecialEventsManager.h"
#include "lobby/UIMainPage.h"
#include "match/control/GameplayManager.h"
#include "controller/TutorialManager.h"
#include "match_ui/UIMatchMakingPage.h"
#include "net/ServerConnection.h"
#include "persistence/LocalizationManager.h"
#include "presentation/quality/NotchUtils.h"
#include "rewards/UIRewardPage.h"
#include "ui/shell/UIManager.h"
#include "rewards/panels/UIAcquisitionPackFeedback.h"
#include "customization/panels/UIBallsPanel.h"
#include "events/panels/UIBecomeVipPanel.h"
#include "career/panels/UICareerRefillPanel.h"
#include "career/panels/UICareerTierPanel.h"
#include "ranks/UICompetitionPrizePanel.h"
#include "ads/consent/UIConsentIDFAPanel.h"
#include "match_ui/continue/UIContinuePlayPanel.h"
#include "economy/panels/UIDailyDealDescriptionPanel.h"
#include "customization/emotes/UIEmotePreviewPanel.h"
#include "social/panels/UIFacebookInviteLoginPanel.h"
#include "ui/panels/UIFeedbackMessage.h"
#include "ui/panels/UIFeedbackMessageDoubleLine.h"
#include "ads/UIFreeCashPopup.h"
#include "social/panels/UIFriendsInvitePanel.h"
#include "customization/panels/UIInfoBalls.h"
#include "customization/panels/UIInfoSingleStatPanel.h"
#include "customization/panels/UIInfoSkills.h"
#include "rewards/panels/UIInfoTimedBagsPanel.h"
#include "ui/panels/UILanguagePanel.h"
#include "ranks/UILeaderboardInfoLeaguePanel.h"
#include "ranks/UILeaderboardInfoPanel.h"
#include "ranks/UILeaderboardLastResults.h"
#include "lobby/UIMainMorePopup.h"
#include "rewards/panels/UIOddsInfoPanel.h"
#include "economy/panels/UIPiggyBankInfoPanel.h"
#include "social/panels/UIPlayWithFriendsPanel.h"
#include "promotions/panels/UIPopupPromoConfirm.h"
#include "ads/consent/UIPrivacyPolicyPanel.h"
#include "promotions/panels/UIPromoBagPropose.h"
#include "promotions/panels/UIPromoPopupNoScrollerPanel.h"
#include "social/panels/UISendGiftsPanel.h"
#include "economy/panels/UIShopBagsDescriptionPanel.h"
#include "economy/panels/UIShopBallsDescriptionPanel.h"
#include "economy/panels/UIShopCurrencyDescriptionPanel.h"
#include "customization/panels/UISkillsPanel.h"
#include "events/panels/UISpecialEventCupPresentationPanel.h"
#include "events/panels/UISpecialEventEnterPopup.h"
#include "events/panels/UISpecialEventProgressPage.h"
#include "ads/consent/UITargetAdsNegativeFeedbackPanel.h"
#include "ads/consent/UITargetAdsPanel.h"
#include "lobby/UIUpgradeGamePanel.h"
#include "social/panels/UIUserDataPanel.h"
#include "social/panels/UIUserProfilePanel.h"
#include "ui/panels/UIFeedbackNegativeMessage.h"
#include "ui/panels/UIToastItem.h"
#include "ui/panels/UIWaitingMiniPanel.h"
#include "ui/panels/UIWaitingPanel.h"
#include "rewards/panels/UIWheelPanel.h"
#include "lobby/WhatsNewPopup.h"
#include "ui/shell/UIDynamicManager.h"
#include "ui/shell/UIPage.h"
#include "ui/shell/UIPanel.h"
#include "ui/shell/UIPopup.h"
#include "presentation/effects/DisableAfterTimeout.h"

namespace {

struct Shared {
  engine::Ref<UIRoot> instance;
  float loadingRotZ = 0.0f;
  bool avoidChallenges = false;
  // Game time of the last accepted input; below any clock value at start.
  float lastInputTime = -1.0f;
  bool inputsEnabled = true;
  std::vector<engine::Ref<UIPanel>> activePanels;
  int32_t maxParticlesOrder = -1;
  int32_t siblingIndexPopup = -1;
  int32_t siblingIndexPanel = -1;
  bool particleCameraActive = false;
};

Shared& State() {
  static Shared shared;
  static const bool registered = (engine::OnEngineReset([] { State() = Shared{}; }), true);
  (void)registered;
  return shared;
}

UIRoot* Root() { return State().instance.get(); }

UIDynamic::UIDynamicManager* Dynamic() { return UIDynamic::UIDynamicManager::Instance(); }

// A scene slot holds either a panel's object or the panel component itself.
engine::GameObject* ObjectOf(const engine::Ref<engine::GameObject>& go) { return go.get(); }

template <class C>
engine::GameObject* ObjectOf(const engine::Ref<C>& component) {
  return component ? component->gameObject() : nullptr;
}

template <class T, class C>
T* ComponentOf(const engine::Ref<C>& ref) {
  if constexpr (std::is_same_v<C, engine::GameObject>) {
    return ref ? ref->template GetComponent<T>() : nullptr;
  } else {
    return ref.get();
  }
}

// The slot forms act on the registry's slot, and on nothing before it wakes.
template <class T, class C>
T* ComponentOf(engine::Ref<C> UIRoot::*slot) {
  UIRoot* r = Root();
  return r != nullptr ? ComponentOf<T>(r->*slot) : nullptr;
}

template <class C>
engine::GameObject* ObjectOf(engine::Ref<C> UIRoot::*slot) {
  UIRoot* r = Root();
  return r != nullptr ? ObjectOf(r->*slot) : nullptr;
}

template <class C>
bool IsActive(const C& slotOrRef) {
  engine::GameObject* go = ObjectOf(slotOrRef);
  return go != nullptr && go->activeInHierarchy();
}

// Up by its own switch, whatever its parents do.
template <class C>
bool IsUp(const C& slotOrRef) {
  engine::GameObject* go = ObjectOf(slotOrRef);
  return go != nullptr && go->activeSelf();
}

// False when there is nothing to switch.
template <class C>
bool SetActive(const C& slotOrRef, bool active) {
  engine::GameObject* go = ObjectOf(slotOrRef);
  if (go == nullptr) return false;
  go->SetActive(active);
  return true;
}

template <class C>
void Deactivate(const C& slotOrRef) {
  SetActive(slotOrRef, false);
}

// Scene panel: activate, then hand back the panel for its set-up.
template <class T, class C>
T* ActivateScene(engine::Ref<C> UIRoot::*slot) {
  if (!SetActive(slot, true)) return nullptr;
  return ComponentOf<T>(slot);
}

// Scene panel: activate, then tell it.
template <class T, class C, class... Args>
void ShowScene(engine::Ref<C> UIRoot::*slot, Args&&... args) {
  if (T* panel = ActivateScene<T>(slot)) panel->OnShow(std::forward<Args>(args)...);
}

// Scene panel, up or not: give it the notice, then deactivate.
template <class T, class C, class Notice, class... Args>
void CloseScene(engine::Ref<C> UIRoot::*slot, Notice notice, Args&&... args) {
  if (ObjectOf(slot) == nullptr) return;
  if (T* panel = ComponentOf<T>(slot)) std::invoke(notice, *panel, std::forward<Args>(args)...);
  Deactivate(slot);
}

template <class T, class C>
void CloseScene(engine::Ref<C> UIRoot::*slot) {
  CloseScene<T>(slot, [](T& panel) { panel.OnHide(); });
}

// Scene panel: when it is up, tell it, then deactivate.
template <class T, class C>
void RemoveScene(engine::Ref<C> UIRoot::*slot) {
  if (IsUp(slot)) CloseScene<T>(slot);
}

template <class T>
T* ShowDynamic() {
  UIDynamic::UIDynamicManager* dynamic = Dynamic();
  return dynamic != nullptr ? dynamic->Show<T>() : nullptr;
}

template <class T>
void HideDynamic() {
  if (UIDynamic::UIDynamicManager* dynamic = Dynamic()) dynamic->Hide<T>(true);
}

// A closed element keeps its object active (only its canvas goes off), so
// this asks the canvas.
template <class T>
bool IsDynamicActive() {
  UIDynamic::UIDynamicManager* dynamic = Dynamic();
  return dynamic != nullptr && dynamic->IsElementActive<T>();
}

// A sweep must not stop at the first animated exit (later hides would be
// refused while it runs): each element goes at once.
template <class T>
void SweepDynamic() {
  if (IsDynamicActive<T>()) Dynamic()->HideNow<T>();
}

bool MayShowWaitingMini() {
  if (GameManager* game = GameManager::Instance(); game != nullptr && game->IsInPracticeGameplay()) return false;
  if (Rerora::GameplayManager* gameplay = Rerora::GameplayManager::Get(); gameplay != nullptr && gameplay->ToTheBitterEndOngoing()) {
    return false;
  }
  return true;
}

UIWaitingMiniPanel* WaitingMini() { return ComponentOf<UIWaitingMiniPanel>(&UIRoot::waitingMiniPanelGo); }

void ClosePopupsOfPageManager() {
  if (UIManager* manager = UIManager::Instance()) manager->ClearPopups();
}

void CloseEventAndPromoPopups(UIRoot* root) {
  if (IsActive(root->specialEventEnterPopup)) root->specialEventEnterPopup->ForceClosing();
  if (IsActive(root->popupPromoConfirm)) root->popupPromoConfirm->Close();
}

}  // namespace

UIRoot* UIRoot::Instance() { return Root(); }

float UIRoot::loadingRotZ() { return State().loadingRotZ; }
void UIRoot::SetLoadingRotZ(float value) { State().loadingRotZ = value; }
bool UIRoot::AvoidChallenges() { return State().avoidChallenges; }
void UIRoot::SetAvoidChallenges(bool value) { State().avoidChallenges = value; }

// ---------------------------------------------------------------- lifecycle

void UIRoot::Awake() {
  State().instance = this;
  if (UIManager* manager = UIManager::Instance()) {
    if (engine::Transform* t = manager->transform()->Find("UI3DCamera")) {
      UI3DCamera = t->gameObject()->GetComponent<engine::Camera>();
      t->gameObject()->SetActive(false);
    }
  }
  if (engine::Transform* t = transform()->Find("RatioAdapter/AlphaBG")) {
    AlphaBG = t->gameObject();
    t->gameObject()->SetActive(false);
  }
  if (engine::Transform* parent = transform()->parent()) {
    if (engine::Transform* t = parent->Find("UIParticleCamera")) {
      particleCamera = t->gameObject()->GetComponent<engine::Camera>();
      t->gameObject()->SetActive(false);
    }
  }
  State().particleCameraActive = false;
}

void UIRoot::Start() {
  RemoveAllPanels();
  Deactivate(RttItem);
  Deactivate(FPSItem);
}

void UIRoot::Update() {
  Shared& s = State();
  s.siblingIndexPopup = -1;
  if (UIManager* manager = UIManager::Instance()) {
    if (UIPopup* front = manager->FrontPopup()) s.siblingIndexPopup = front->transform()->GetSiblingIndex();
  }
  s.siblingIndexPanel = -1;
  for (const auto& p : s.activePanels) {
    if (p && !p->avoidParticlesCheck) s.siblingIndexPanel = std::max(s.siblingIndexPanel, p->transform()->GetSiblingIndex());
  }
}

void UIRoot::OnDestroy() {
  if (State().instance.get() == this) State().instance.Reset();
}

void UIRoot::Fields(engine::FieldVisitor& visitor) {
  engine::MonoBehaviour::Fields(visitor);
  visitor.Field("UICamera", UICamera);
  visitor.Field("AlphaBG", AlphaBG);
  visitor.Field("UI3DCamera", UI3DCamera);
  visitor.Field("DebugPage", DebugPage);
  visitor.Field("IngamePage", IngamePage);
  visitor.Field("TutorialPage", TutorialPage);
  visitor.Field("MatchMakingPage", MatchMakingPage);
  visitor.Field("CustomizePage", CustomizePage);
  visitor.Field("LeaderboardPage", LeaderboardPage);
  visitor.Field("EmotesPage", EmotesPage);
  visitor.Field("MainPage", MainPage);
  visitor.Field("HubPage", HubPage);
  visitor.Field("TiersPage", TiersPage);
  visitor.Field("ChallengeTiersPage", ChallengeTiersPage);
  visitor.Field("PlayWithFriendsPage", PlayWithFriendsPage);
  visitor.Field("OpenBagMenu", OpenBagMenu);
  visitor.Field("SpecialEventCupReward", SpecialEventCupReward);
  visitor.Field("WaitingPanel", WaitingPanel);
  visitor.Field("RewardPage", RewardPage);
  visitor.Field("Career3DPage", Career3DPage);
  visitor.Field("ShopScrollerPage", ShopScrollerPage);
  visitor.Field("UserProfilePanel", UserProfilePanel);
  visitor.Field("CupPresentationPanel", CupPresentationPanel);
  visitor.Field("WaitingDownloadPopup", WaitingDownloadPopup);
  visitor.Field("targetAdsPanel", targetAdsPanel);
  visitor.Field("consentIdfaPanel", consentIdfaPanel);
  visitor.Field("toastItem", toastItem);
  visitor.Field("AdBreakPanel", AdBreakPanel);
  visitor.Field("BecomeVipPanel", BecomeVipPanel);
  visitor.Field("PromoPopupPanel", PromoPopupPanel);
  visitor.Field("specialEventEnterPopup", specialEventEnterPopup);
  visitor.Field("popupPromoConfirm", popupPromoConfirm);
  visitor.Field("FakeLoginPanel", FakeLoginPanel);
  visitor.Field("waitingMiniPanelGo", waitingMiniPanelGo);
  visitor.Field("feedbackNegativeMessageGo", feedbackNegativeMessageGo);
  visitor.Field("acquisitionFeedbackGo", acquisitionFeedbackGo);
  visitor.Field("acquisitionPackFeedbackGo", acquisitionPackFeedbackGo);
  visitor.Field("waitConnectionPanelGo", waitConnectionPanelGo);
  visitor.Field("networkErrorGo", networkErrorGo);
  visitor.Field("ballsPanel", ballsPanel);
  visitor.Field("promoBagProposePanel", promoBagProposePanel);
  visitor.Field("wheelPanel", wheelPanel);
  visitor.Field("oddsInfoPanel", oddsInfoPanel);
  visitor.Field("playWithFriendsPanel", playWithFriendsPanel);
  visitor.Field("friendsInvitePanel", friendsInvitePanel);
  visitor.Field("specialEventProgresspage", specialEventProgresspage);
  visitor.Field("cheatPanel", cheatPanel);
  visitor.Field("giftingPanel", giftingPanel);
  visitor.Field("skillsPanel", skillsPanel);
  visitor.Field("infoTimedBagPanel", infoTimedBagPanel);
  visitor.Field("shopCurrencyDescriptionPanel", shopCurrencyDescriptionPanel);
  visitor.Field("dailyDealsDescriptionPanel", dailyDealsDescriptionPanel);
  visitor.Field("careerTierPanel", careerTierPanel);
  visitor.Field("userDataPanel", userDataPanel);
  visitor.Field("inputBlockingPanel", inputBlockingPanel);
  visitor.Field("FlashEffectObj", FlashEffectObj);
  visitor.Field("RttItem", RttItem);
  visitor.Field("FPSItem", FPSItem);
  visitor.Field("PausePopupInstance", PausePopupInstance);
  visitor.Field("QuitConfirmPopupInstance", QuitConfirmPopupInstance);
}

// ---------------------------------------------------------------- input gate

bool UIRoot::IsInputValid() {
  TimeManager* clock = TimeManager::Get();
  TimeSource* master = clock != nullptr ? clock->MasterSource() : nullptr;
  if (master != nullptr && master->IsPaused()) return true;
  const float now = TimeManager::time();
  if (now <= State().lastInputTime) return false;
  State().lastInputTime = now;
  return true;
}

bool UIRoot::InputsEnabled() { return State().inputsEnabled; }
void UIRoot::SetInputsEnabled(bool enabled) { State().inputsEnabled = enabled; }

bool UIRoot::HasNotch() { return NotchUtils::IsNotchActive(); }

// ---------------------------------------------------------------- open panels

void UIRoot::OnPanelActivation(UIPanel* panel) {
  if (panel == nullptr) return;
  auto& list = State().activePanels;
  if (std::any_of(list.begin(), list.end(), [&](const engine::Ref<UIPanel>& p) { return p.get() == panel; })) return;
  list.emplace_back(panel);
  State().maxParticlesOrder = std::max(State().maxParticlesOrder, panel->particlesOrderInLayerAllowed);
}

void UIRoot::OnPanelDeactivation(UIPanel* panel) {
  auto& list = State().activePanels;
  list.erase(std::remove_if(list.begin(), list.end(),
                            [&](const engine::Ref<UIPanel>& p) { return !p || p.get() == panel; }),
             list.end());
  UpdateMaxParticlesOrderInLayerAllowed();
}

void UIRoot::UpdateMaxParticlesOrderInLayerAllowed() {
  int32_t highest = -1;
  for (const auto& p : State().activePanels) {
    if (p) highest = std::max(highest, p->particlesOrderInLayerAllowed);
  }
  State().maxParticlesOrder = highest;
}

bool UIRoot::IsPanelActive() { return !State().activePanels.empty(); }

std::vector<UIPanel*> UIRoot::GetActivePanelList() {
  std::vector<UIPanel*> out;
  for (const auto& p : State().activePanels) {
    if (p) out.push_back(p.get());
  }
  return out;
}

UIPanel* UIRoot::GetFrontPanel(bool onlyPanelWithInputs) {
  UIPanel* front = nullptr;
  int32_t best = 0;
  for (const auto& p : State().activePanels) {
    if (!p || (onlyPanelWithInputs && !p->hasInputs)) continue;
    const int32_t index = p->transform()->GetSiblingIndex();
    if (index > best) {
      best = index;
      front = p.get();
    }
  }
  return front;
}

bool UIRoot::IsPanelInForeground(const UIPanel* panel) { return panel != nullptr && GetFrontPanel(false) == panel; }

int32_t UIRoot::MaxParticlesOrderInLayerAllowed() { return State().maxParticlesOrder; }

bool UIRoot::IsInShopPage() {
  UIManager* manager = UIManager::Instance();
  UIPopup* front = manager != nullptr ? manager->FrontPopup() : nullptr;
  return front != nullptr && front->GetComponent<UIShopScrollerPage>() != nullptr;
}

int32_t UIRoot::SiblingIndexPopup() { return State().siblingIndexPopup; }
int32_t UIRoot::SiblingIndexPanel() { return State().siblingIndexPanel; }

// ---------------------------------------------------------------- cameras and overlays

void UIRoot::AssertUICameraActive() { SetActive(&UIRoot::UICamera, true); }

void UIRoot::ActivateAlphaBG(bool active) { SetActive(&UIRoot::AlphaBG, active); }

void UIRoot::PlayFlashEffect() {
  if (!SetActive(&UIRoot::FlashEffectObj, false)) return;
  SetActive(&UIRoot::FlashEffectObj, true);
  if (auto* timeout = ComponentOf<DisableAfterTimeout>(&UIRoot::FlashEffectObj)) timeout->Init(0.3f);
}

void UIRoot::ActivateParticleCamera() {
  if (SetActive(&UIRoot::particleCamera, true)) State().particleCameraActive = true;
}

void UIRoot::DeActivateParticleCamera() {
  if (SetActive(&UIRoot::particleCamera, false)) State().particleCameraActive = false;
}

// A pause leaves the camera's wish alone, and touches it only while it is on.
void UIRoot::PauseParticleCamera() {
  if (State().particleCameraActive) SetActive(&UIRoot::particleCamera, false);
}

void UIRoot::UnpauseParticleCamera() {
  if (State().particleCameraActive) SetActive(&UIRoot::particleCamera, true);
}

bool UIRoot::IsParticleCameraActive() { return State().particleCameraActive; }

// ---------------------------------------------------------------- scene panels

void UIRoot::ShowCareerTierPanel(int32_t stageId) { ShowScene<UICareerTierPanel>(&UIRoot::careerTierPanel, stageId); }
void UIRoot::RemoveCareerTierPanel() { RemoveScene<UICareerTierPanel>(&UIRoot::careerTierPanel); }
void UIRoot::ShowBallsPanel(int32_t showBallId) { ShowScene<UIBallsPanel>(&UIRoot::ballsPanel, showBallId); }
void UIRoot::RemoveBallsPanel() { RemoveScene<UIBallsPanel>(&UIRoot::ballsPanel); }
void UIRoot::ShowSkillsPanel(int32_t skill) { ShowScene<UISkillsPanel>(&UIRoot::skillsPanel, skill); }
void UIRoot::RemoveSkillsPanel() { RemoveScene<UISkillsPanel>(&UIRoot::skillsPanel); }
void UIRoot::ShowWheelPanel() { ShowScene<UIWheelPanel>(&UIRoot::wheelPanel); }
void UIRoot::RemoveWheelPanel() { RemoveScene<UIWheelPanel>(&UIRoot::wheelPanel); }
void UIRoot::ShowOddsInfoPanel(int32_t section) { ShowScene<UIOddsInfoPanel>(&UIRoot::oddsInfoPanel, section); }
void UIRoot::RemoveOddsInfoPanel() { RemoveScene<UIOddsInfoPanel>(&UIRoot::oddsInfoPanel); }
void UIRoot::ShowPlayWithFriendsPanel() { ShowScene<UIPlayWithFriendsPanel>(&UIRoot::playWithFriendsPanel); }
void UIRoot::RemovePlayWithFriendsPanel() { RemoveScene<UIPlayWithFriendsPanel>(&UIRoot::playWithFriendsPanel); }
void UIRoot::ShowFriendsInvitePanel(const std::string& origin) {
  ShowScene<UIFriendsInvitePanel>(&UIRoot::friendsInvitePanel, origin);
}
void UIRoot::RemoveFriendsInvitePanel() { RemoveScene<UIFriendsInvitePanel>(&UIRoot::friendsInvitePanel); }

void UIRoot::ShowPopupPromoConfirm(const std::vector<std::string>& products, const std::string& price,
                                   bool hardCurrency, const std::string& title, std::function<void()> onCloseCallback) {
  ShowScene<UIPopupPromoConfirm>(&UIRoot::popupPromoConfirm, products, price, hardCurrency, title,
                                 std::move(onCloseCallback));
}
void UIRoot::HidePopupPromoConfirm() { RemoveScene<UIPopupPromoConfirm>(&UIRoot::popupPromoConfirm); }

void UIRoot::ShowDailyDealDescriptionPanel(const std::string& dealId) {
  if (IsActive(&UIRoot::dailyDealsDescriptionPanel) || IsActive(&UIRoot::OpenBagMenu)) return;
  ShowScene<UIDailyDealDescriptionPanel>(&UIRoot::dailyDealsDescriptionPanel, dealId);
}
void UIRoot::RemoveDailyDealDescriptionPanel() {
  RemoveScene<UIDailyDealDescriptionPanel>(&UIRoot::dailyDealsDescriptionPanel);
}
void UIRoot::ShowShopCurrencyDescriptionPanel(const std::string& data) {
  ShowScene<UIShopCurrencyDescriptionPanel>(&UIRoot::shopCurrencyDescriptionPanel, data);
}
void UIRoot::RemoveShopCurrencyDescriptionPanel() { Deactivate(&UIRoot::shopCurrencyDescriptionPanel); }

void UIRoot::ShowTargetAdsPanel(bool isRevokingConsent) {
  ShowScene<UITargetAdsPanel>(&UIRoot::targetAdsPanel, isRevokingConsent);
}
void UIRoot::RemoveTargetAdsPanel() { CloseScene<UITargetAdsPanel>(&UIRoot::targetAdsPanel); }

void UIRoot::ShowConsentIDFAPopup() { ShowScene<UIConsentIDFAPanel>(&UIRoot::consentIdfaPanel); }
void UIRoot::RemoveConsentIDFAPopup() { Deactivate(&UIRoot::consentIdfaPanel); }

void UIRoot::ShowPromoBagProposePanel(int32_t bagCategory) {
  UIPromoBagPropose::bagCategory = bagCategory;
  ShowScene<UIPromoBagPropose>(&UIRoot::promoBagProposePanel);
}
void UIRoot::RemovePromoBagProposePanel() { Deactivate(&UIRoot::promoBagProposePanel); }

void UIRoot::ShowWaitConnectionPanel(UIWaitConnectionPanel::ConnectionSituation connectionSituation,
                                     bool comingFromLogin, bool shouldGoToOptionsPageWhenClosing) {
  UIWaitConnectionPanel::SetConnectionSituation(connectionSituation);
  UIWaitConnectionPanel::SetShouldGoToOptionsPageWhenClosing(shouldGoToOptionsPageWhenClosing);
  if (auto* panel = ActivateScene<UIWaitConnectionPanel>(&UIRoot::waitConnectionPanelGo)) {
    panel->comingFromLogin = comingFromLogin;
    panel->OnShow();
  }
}

void UIRoot::RemoveWaitConnectionPanel() { CloseScene<UIWaitConnectionPanel>(&UIRoot::waitConnectionPanelGo); }

bool UIRoot::WaitConnectionPanelIsEnabled() { return IsActive(&UIRoot::waitConnectionPanelGo); }

void UIRoot::ShowUserInfoPanelForUserId(const std::string& userId, bool hideNumbers, bool forceIsInSameClub) {
  ShowScene<UIUserDataPanel>(&UIRoot::userDataPanel, userId, hideNumbers, forceIsInSameClub, false);
}

void UIRoot::ShowUserInfoPanelForOpponent(bool hideNumbers, bool hidePerksInfo) {
  ShowScene<UIUserDataPanel>(&UIRoot::userDataPanel, std::string{}, hideNumbers, false, hidePerksInfo);
}

void UIRoot::RemoveUserInfoPanel(bool forced) {
  CloseScene<UIUserDataPanel>(&UIRoot::userDataPanel, &UIUserDataPanel::Signal_OnClose, forced);
}

void UIRoot::ShowUserProfile() {
  // The timed-bags tutorial keeps the screen to itself.
  for (const char* state : {"BeforeTimedBagsTutorial", "TimedBagsTutorial", "OpenTimedBagsTutorial"}) {
    if (TutorialManager::IsInState(state)) return;
  }
  ShowScene<UIUserProfilePanel>(&UIRoot::UserProfilePanel);
}

void UIRoot::RemoveUserProfile(bool forced) {
  CloseScene<UIUserProfilePanel>(&UIRoot::UserProfilePanel, &UIUserProfilePanel::Signal_OnBack, forced);
}

void UIRoot::ShowCupPresentation(int32_t eventID, const std::string& ramData) {
  ShowScene<UISpecialEventCupPresentationPanel>(&UIRoot::CupPresentationPanel, eventID, ramData);
}

void UIRoot::RemoveCupPresentation(bool force) {
  if (!IsActive(&UIRoot::CupPresentationPanel)) return;
  ComponentOf<UISpecialEventCupPresentationPanel>(&UIRoot::CupPresentationPanel)->OnHide(force);
}

namespace {

// The main page's buttons wait while the timed bag's panel covers it.
void SetMainPageExiting(bool exiting) {
  if (auto* main = ComponentOf<UIMainPage>(&UIRoot::MainPage)) main->exiting = exiting;
}

}  // namespace

void UIRoot::ShowInfoTimedBagPanel(const std::string& bag, int32_t timeBagItem) {
  SetMainPageExiting(true);
  ShowScene<UIInfoTimedBagsPanel>(&UIRoot::infoTimedBagPanel, bag, timeBagItem);
  StepTimedBagsTutorialOnPanelShown();
}

void UIRoot::RemoveInfoTimedBagPanel() {
  SetMainPageExiting(false);
  RemoveScene<UIInfoTimedBagsPanel>(&UIRoot::infoTimedBagPanel);
  StepTimedBagsTutorialOnPanelRemoved();
}

// The tapped bag's panel is up: the tutorial moves on to its unlock button.
void UIRoot::StepTimedBagsTutorialOnPanelShown() {
  if (!TutorialManager::IsInState("TimedBagsTutorial") || !TutorialManager::IsInStep(1)) return;
  if (TutorialManager* tutorial = TutorialManager::Get()) tutorial->Step();
}

// Closed without unlocking: the tutorial points at the bag again.
void UIRoot::StepTimedBagsTutorialOnPanelRemoved() {
  if (!TutorialManager::IsInState("TimedBagsTutorial") || !TutorialManager::IsInStep(2)) return;
  TutorialManager::GoToState("TimedBagsTutorial");
  if (TutorialManager* tutorial = TutorialManager::Get()) tutorial->Step();
}

void UIRoot::ShowPromoPopupPanel(engine::GameObject* promoVisualGo, std::function<void()> onBackButtonPress) {
  if (auto* panel = ActivateScene<UIPromoPopupNoScrollerPanel>(&UIRoot::PromoPopupPanel)) {
    panel->closeDisplayCallback = std::move(onBackButtonPress);
    panel->SetPromoVisual(promoVisualGo);
    panel->OnShow();
  }
}

void UIRoot::RemovePromoPopupPanel() { CloseScene<UIPromoPopupNoScrollerPanel>(&UIRoot::PromoPopupPanel); }

bool UIRoot::IsPromoPopupPanelVisible() { return IsActive(&UIRoot::PromoPopupPanel); }

void UIRoot::ShowBecomeVipPanel() { ShowScene<UIBecomeVipPanel>(&UIRoot::BecomeVipPanel); }

// The panel closes itself once told.
void UIRoot::RemoveBecomeVipPanel() {
  if (IsUp(&UIRoot::BecomeVipPanel)) ComponentOf<UIBecomeVipPanel>(&UIRoot::BecomeVipPanel)->OnHide();
}

void UIRoot::ShowFakeLoginPanel() { ShowScene<UIScenePanel>(&UIRoot::FakeLoginPanel); }
void UIRoot::RemoveFakeLoginPanel() { Deactivate(&UIRoot::FakeLoginPanel); }

void UIRoot::ShowWaitingMiniPanel(const std::string& msg, int32_t priority) {
  if (!MayShowWaitingMini()) return;
  UIWaitingMiniPanel* panel = WaitingMini();
  if (panel == nullptr) return;
  if (!panel->gameObject()->activeSelf()) panel->gameObject()->SetActive(true);
  panel->OnShow(msg, priority);
}

void UIRoot::RemoveWaitingMiniPanel() {
  if (UIWaitingMiniPanel* panel = WaitingMini()) panel->OnHide();
}

void UIRoot::RemoveWaitingMiniPanel(const std::string& msg) {
  if (UIWaitingMiniPanel* panel = WaitingMini()) panel->OnHide(msg);
}

bool UIRoot::IsWaitingMiniPanelActive() {
  UIWaitingMiniPanel* panel = WaitingMini();
  return panel != nullptr && panel->IsActive();
}

std::vector<std::string> UIRoot::WaitingMiniPanelTexts() {
  UIWaitingMiniPanel* panel = WaitingMini();
  return panel != nullptr ? panel->Texts() : std::vector<std::string>{};
}

void UIRoot::ShowNetworkError(UINetworkError::NetworkErrorTypes type) {
  ServerConnection::resumeFromPause = false;
  if (ServerConnection* connection = ServerConnection::Instance()) {
    if (connection->CurrentState() == ClientState::Playing) {
      // A bot match's quit still goes to the real server.
      protocol::req quit;
      quit.set_type(protocol::req::QuitGame);
      connection->SendRequest(quit, GameManager::BotEnabled, true);
    }
    if (type != UINetworkError::NetworkErrorTypes::NETWORK_NOT_REACHABLE) connection->SetCurrentState(ClientState::Offline);
    connection->keepReconnectionOnShop = false;
    connection->keepReconnectionOnSpinAndWin = false;
  }
  UINetworkError::SetNetworkErrorType(type);
  ShowScene<UINetworkError>(&UIRoot::networkErrorGo);
}

void UIRoot::RemoveNetworkErrorPanel() { Deactivate(&UIRoot::networkErrorGo); }

UINetworkError::NetworkErrorTypes UIRoot::ShownNetworkError() {
  return IsNetworkErrorShown() ? UINetworkError::NetworkErrorType() : UINetworkError::NetworkErrorTypes::NONE;
}

bool UIRoot::IsNetworkErrorShown() { return IsActive(&UIRoot::networkErrorGo); }

void UIRoot::RemoveSpecialEventProgressPage() {
  CloseScene<UISpecialEventProgressPage>(&UIRoot::specialEventProgresspage, &UISpecialEventProgressPage::Signal_OnHide);
}

void UIRoot::ShowInputBlockingPanel() { SetActive(&UIRoot::inputBlockingPanel, true); }
void UIRoot::RemoveInputBlockingPanel() { Deactivate(&UIRoot::inputBlockingPanel); }
bool UIRoot::InputBlockingPanelIsActive() { return IsUp(&UIRoot::inputBlockingPanel); }

void UIRoot::HideCheatPanel() { Deactivate(&UIRoot::cheatPanel); }

void UIRoot::RemoveAcquisitionFeedback() { Deactivate(&UIRoot::acquisitionFeedbackGo); }
UIAcquisitionPackFeedback* UIRoot::ShowAcquisitionPackFeedback(const std::string& purchaseId,
                                                                const std::vector<protocol::user_info_update>& products,
                                                                std::function<void()> callBack, const std::string& title,
                                                                const std::string& desc) {
  auto* pack = ActivateScene<UIAcquisitionPackFeedback>(&UIRoot::acquisitionPackFeedbackGo);
  if (pack == nullptr) return nullptr;
  pack->extracallback = std::move(callBack);
  pack->OnShow(purchaseId, products, nullptr, title, desc);
  return pack;
}

void UIRoot::RemoveAcquisitionPackFeedback() { RemoveScene<UIAcquisitionPackFeedback>(&UIRoot::acquisitionPackFeedbackGo); }
void UIRoot::RemoveFeedbackNegativeMessage() { Deactivate(&UIRoot::feedbackNegativeMessageGo); }

void UIRoot::ShowFeedbackNegativeMessage(const std::string& msg) {
  UIFeedbackNegativeMessage::Setup(msg);
  UIFeedbackNegativeMessage* message = ComponentOf<UIFeedbackNegativeMessage>(&UIRoot::feedbackNegativeMessageGo);
  if (message == nullptr) return;
  message->gameObject()->SetActive(true);
  message->OnShow();
}

void UIRoot::ShowToast(const std::string& id, const std::string& text) {
  if (UIToastItem* toast = ComponentOf<UIToastItem>(&UIRoot::toastItem)) toast->ShowToast(id, text);
}

void UIRoot::ShowToast(const std::string& id, engine::Color color, const std::string& text) {
  if (UIToastItem* toast = ComponentOf<UIToastItem>(&UIRoot::toastItem)) toast->ShowToast(id, color, text);
}

void UIRoot::ShowToast(const std::string& id, engine::Color color, engine::Color outlineColor, const std::string& text) {
  if (UIToastItem* toast = ComponentOf<UIToastItem>(&UIRoot::toastItem)) toast->ShowToast(id, color, outlineColor, text);
}

// ---------------------------------------------------------------- dynamic panels

namespace {

// A closed dynamic element keeps its object active; only its canvas goes off.
bool IsShown(const UIDynamic::UIElement* element) {
  return element != nullptr && element->gameObject()->activeInHierarchy() && element->canvas &&
         element->canvas->isActiveAndEnabled();
}

}  // namespace

void UIRoot::ShowCareerRefillPanel(bool canShowVideoAdsOnclose) {
  UIRoot* r = Root();
  if (r == nullptr || IsShown(r->careerRefillPanel.get())) return;
  UICareerRefillPanel* panel = ShowDynamic<UICareerRefillPanel>();
  r->careerRefillPanel = panel;
  if (panel == nullptr) return;
  panel->CanShowVideoAds = canShowVideoAdsOnclose;
  UICareer3DPage::canTap = false;
}

void UIRoot::RemoveCareerRefillPanel() {
  HideDynamic<UICareerRefillPanel>();
  if (UIRoot* r = Root()) r->careerRefillPanel.Reset();
  UICareer3DPage::canTap = true;
}

bool UIRoot::CanAccessCareerRefillPanel() {
  UIRoot* r = Root();
  return r != nullptr && IsShown(r->careerRefillPanel.get());
}

void UIRoot::ShowFacebookInviteLoginPanel(bool forFreeCoins) {
  if (auto* panel = ShowDynamic<UIFacebookInviteLoginPanel>()) panel->Setup(forFreeCoins);
}

void UIRoot::ShowPiggyBankInfoPanel() { ShowDynamic<UIPiggyBankInfoPanel>(); }

void UIRoot::ShowEmotePreviewPanel(const std::string& emoteToPreview, const std::string& placement,
                                   std::function<void()> callback) {
  ShowEmotePreviewPanel(emoteToPreview, placement, std::move(callback), "promo_panel_buy_label");
}

void UIRoot::ShowEmotePreviewPanel(const std::string& emoteToPreview, const std::string& /*placement*/,
                                   std::function<void()> callback, const std::string& continueTextId) {
  if (auto* panel = ShowDynamic<UIEmotePreviewPanel>()) panel->Setup(emoteToPreview, std::move(callback), continueTextId);
}

void UIRoot::RemoveEmotePreviewPanel() { HideDynamic<UIEmotePreviewPanel>(); }

void UIRoot::ShowInfoSingleStatPanel(int32_t currSkill) {
  if (auto* panel = ShowDynamic<UIInfoSingleStatPanel>()) panel->Setup(currSkill);
}

void UIRoot::ShowContinuePlayPanel(int32_t loseReason) {
  if (auto* panel = ShowDynamic<UIContinuePlayPanel>()) panel->SetupLoseReason(loseReason);
}

void UIRoot::RemoveContinuePlayPanel() {
  UIDynamic::UIDynamicManager* dynamic = Dynamic();
  if (dynamic != nullptr && dynamic->IsElementObjectActive<UIContinuePlayPanel>(true)) dynamic->Hide<UIContinuePlayPanel>(true);
}

void UIRoot::ShowInfoBallsPanel() { ShowDynamic<UIInfoBalls>(); }

void UIRoot::ShowInfoSkillsPanel(bool isTutorial) {
  if (auto* panel = ShowDynamic<UIInfoSkills>()) panel->Setup(isTutorial);
}

void UIRoot::ShowUpgradeGamePanel(bool skippable, const std::string& title, const std::string& descr,
                                  const std::string& bottom_descr, int32_t amount, bool isGold, int32_t productIdx) {
  if (auto* panel = ShowDynamic<UIUpgradeGamePanel>()) {
    panel->Setup(skippable, title, descr, bottom_descr, amount, isGold, productIdx);
  }
}

void UIRoot::ShowLanguagePanel() { ShowDynamic<UILanguagePanel>(); }
void UIRoot::RemoveLanguagePanel() { HideDynamic<UILanguagePanel>(); }

bool UIRoot::IsLanguagePanelOpen() { return IsDynamicActive<UILanguagePanel>(); }

void UIRoot::ShowLeaderboardInfoLeaguePanel() { ShowDynamic<UILeaderboardInfoLeaguePanel>(); }
void UIRoot::RemoveLeaderboardInfoLeaguePanel() { HideDynamic<UILeaderboardInfoLeaguePanel>(); }

void UIRoot::ShowLeaderboardInfoPanel(int32_t leaderboardCategory) {
  if (auto* panel = ShowDynamic<UILeaderboardInfoPanel>()) panel->Setup(leaderboardCategory);
}
void UIRoot::RemoveLeaderboardInfoPanel() { HideDynamic<UILeaderboardInfoPanel>(); }

void UIRoot::ShowLeaderboardLastResultsPanel(int32_t cat, std::function<void()> onPopupShown, bool shownFromButton) {
  if (auto* panel = ShowDynamic<UILeaderboardLastResults>()) panel->Setup(cat, std::move(onPopupShown), shownFromButton);
}

void UIRoot::RemoveLeaderboardLastResultsPanel() {
  UIDynamic::UIDynamicManager* dynamic = Dynamic();
  if (dynamic == nullptr) return;
  auto* panel = dynamic->GetElement<UILeaderboardLastResults>();
  if (panel != nullptr && panel->canvas && panel->canvas->enabled()) dynamic->Hide<UILeaderboardLastResults>(true);
}

void UIRoot::ShowWhatsNewPopup(const WhatsNew::WhatsNewConfigRulesData& rules) {
  if (auto* popup = ShowDynamic<WhatsNewPopup>()) popup->Setup(rules);
}

void UIRoot::ShowCompetitionPrizePanel(const std::string& leaderboardResults, std::function<void()> onClosedPopup) {
  if (auto* panel = ShowDynamic<UICompetitionPrizePanel>()) panel->Setup(leaderboardResults, std::move(onClosedPopup));
}
void UIRoot::RemoveCompetitionPrizePanel() { HideDynamic<UICompetitionPrizePanel>(); }

void UIRoot::ShowShopBagsDescriptionPanel(const std::string& data, bool forDailyDeal) {
  if (auto* panel = ShowDynamic<UIShopBagsDescriptionPanel>()) panel->Setup(data, forDailyDeal);
}

void UIRoot::RemoveShopBagsDescriptionPanel() {
  if (IsDynamicActive<UIShopBagsDescriptionPanel>()) HideDynamic<UIShopBagsDescriptionPanel>();
}

namespace {

// The ball description would cover another description or the bag opening.
bool BallsDescriptionBlocked() {
  return IsDynamicActive<UIShopBagsDescriptionPanel>() || IsActive(&UIRoot::shopCurrencyDescriptionPanel) ||
         IsActive(&UIRoot::OpenBagMenu);
}

}  // namespace

void UIRoot::ShowShopBallsDescriptionPanel(int32_t cardIdx) {
  if (BallsDescriptionBlocked()) return;
  if (auto* panel = ShowDynamic<UIShopBallsDescriptionPanel>()) panel->Setup(cardIdx);
}

void UIRoot::ShowShopBallsDescriptionPanelForNewDeal(const std::string& dealId) {
  if (BallsDescriptionBlocked()) return;
  if (auto* panel = ShowDynamic<UIShopBallsDescriptionPanel>()) panel->OnShowForNewDeal(dealId);
}

void UIRoot::RemoveShopBallsDescriptionPanel() { HideDynamic<UIShopBallsDescriptionPanel>(); }

void UIRoot::ShowFreeCashPopup(bool fromShop) {
  UIFreeCashPopup::FromShop = fromShop;
  ShowDynamic<UIFreeCashPopup>();
}
void UIRoot::RemoveFreeCashPopup() { HideDynamic<UIFreeCashPopup>(); }

void UIRoot::ShowTargetAdsNegativeFeedbackPanel() { ShowDynamic<UITargetAdsNegativeFeedbackPanel>(); }
void UIRoot::RemoveTargetAdsNegativeFeedbackPanel() { HideDynamic<UITargetAdsNegativeFeedbackPanel>(); }

void UIRoot::ShowPrivacyPolicyPanel() { ShowDynamic<UIPrivacyPolicyPanel>(); }
void UIRoot::RemovePrivacyPolicyPanel() {
  if (UIDynamic::UIDynamicManager* dynamic = Dynamic()) dynamic->Hide<UIPrivacyPolicyPanel>(false);
}

void UIRoot::ShowMainMorePopup() { ShowDynamic<UIMainMorePopup>(); }

// ---------------------------------------------------------------- pages

void UIRoot::ShowLeaderboard() { UIManager::GoToPage("LeaderboardPage"); }
void UIRoot::ShowLeaderboard2() { UIManager::GoToPage("LeaderboardPage"); }

void UIRoot::ResetRewardPageComingBackFromShop() {
  if (auto* page = ComponentOf<UIRewardPage>(&UIRoot::RewardPage)) page->ResetComingBackFromShop();
}

void UIRoot::ForceRewardPageClosing() {
  if (!IsActive(&UIRoot::RewardPage)) return;
  if (auto* page = ComponentOf<UIRewardPage>(&UIRoot::RewardPage)) page->DestroyEventParticles();
}

void UIRoot::ForceMatchMakingPageClosing() {
  if (!IsActive(&UIRoot::MatchMakingPage)) return;
  if (auto* page = ComponentOf<UIMatchMakingPage>(&UIRoot::MatchMakingPage)) page->ForceClose();
}

// ---------------------------------------------------------------- time strings

namespace {

struct Clock {
  int64_t h = 0;
  int64_t m = 0;
  int64_t s = 0;
};

Clock Split(float time) {
  const double t = std::max(static_cast<double>(time), 0.0);
  const int64_t whole = static_cast<int64_t>(std::floor(t));
  const int64_t minutes = whole / 60;
  return Clock{minutes / 60, minutes % 60, whole % 60};
}

std::string TwoDigits(int64_t value) { return (value <= 9 ? "0" : "") + std::to_string(value); }

// Without a loaded text the number still shows, with a one-letter unit.
std::string Localized(const std::string& key, const std::string& number, const char* fallback) {
  LocalizationManager* localization = LocalizationManager::Instance();
  std::string text = localization != nullptr ? localization->GetLocaleString(key) : key;
  if (text == key) text = fallback;
  const size_t at = text.find('$');
  if (at != std::string::npos) text.replace(at, 1, number);
  return text;
}

}  // namespace

std::string UIRoot::SecondsToTimeString(float time) {
  const Clock c = Split(time);
  std::string out;
  if (c.h < 1) {
    if (c.m >= 1) out = Localized("time_minute_single_text", TwoDigits(c.m), "$m") + " ";
    out += Localized("time_second_text", TwoDigits(c.s), "$s");
    return out;
  }
  out = Localized("time_hour_text", std::to_string(c.h), "$h") + " ";
  if (c.m >= 1) out += Localized("time_minute_text", TwoDigits(c.m), "$m") + " ";
  return out;
}

std::string UIRoot::SecondsToTimeStringCapital(float time) {
  const Clock c = Split(time);
  if (c.h < 1 && c.m < 1) return std::to_string(c.s) + "SEC";
  if (c.h < 1) return std::to_string(c.m) + "M " + std::to_string(c.s) + "SEC";
  if (c.m < 1 && c.s < 1) return std::to_string(c.h) + "H";
  return std::to_string(c.h) + "H " + std::to_string(c.m) + "MIN";
}

// ---------------------------------------------------------------- sweeps

void UIRoot::RemoveAllPanels() {
  UIRoot* r = Root();
  if (r == nullptr) return;
  Deactivate(r->waitConnectionPanelGo);
  SweepDynamic<UIWaitingPanel>();
  Deactivate(r->waitingMiniPanelGo);
  Deactivate(r->acquisitionFeedbackGo);
  Deactivate(r->acquisitionPackFeedbackGo);
  Deactivate(r->feedbackNegativeMessageGo);
  SweepDynamic<UIFeedbackMessage>();
  Deactivate(r->networkErrorGo);
  SweepDynamic<UIFreeCashPopup>();
  Deactivate(r->promoBagProposePanel);
  Deactivate(r->wheelPanel);
  Deactivate(r->playWithFriendsPanel);
  Deactivate(r->friendsInvitePanel);
  SweepDynamic<UISendGiftsPanel>();
  Deactivate(r->skillsPanel);
  Deactivate(r->careerTierPanel);
  Deactivate(r->ballsPanel);
  Deactivate(r->infoTimedBagPanel);
  Deactivate(r->UserProfilePanel);
  SweepDynamic<UIEmotePreviewPanel>();
  RemoveBecomeVipPanel();
  RemoveOddsInfoPanel();
  RemovePromoPopupPanel();
  if (r->CupPresentationPanel) r->CupPresentationPanel->OnHide(true);
  SweepDynamic<UIPrivacyPolicyPanel>();
}

void UIRoot::RemoveAllPanelsForChallenge() {
  // The lists change as panels close: tell the ones open now. The dynamic
  // popups and panels are told too (a reward popup pays on this notice);
  // each object once, whichever list it is on.
  std::vector<engine::Ref<engine::GameObject>> open;
  auto add = [&open](engine::GameObject* go) {
    if (go == nullptr) return;
    for (const auto& seen : open)
      if (seen.get() == go) return;
    open.emplace_back(go);
  };
  for (const auto& panel : State().activePanels) {
    if (panel) add(panel->gameObject());
  }
  if (UIDynamic::UIDynamicManager* dynamic = Dynamic()) {
    for (UIDynamic::UIElement* element : dynamic->ElementStack()) {
      if (element != nullptr && element->kind() != UIDynamic::UIElement::Kind::Page && element->gameObject()->activeInHierarchy())
        add(element->gameObject());
    }
  }
  for (const auto& go : open) {
    if (go) go->SendMessage("OnForcedRemove", engine::SendMessageOptions::DontRequireReceiver);
  }
  if (UIManager* manager = UIManager::Instance()) {
    manager->gameObject()->BroadcastMessage("UpdateInterface", {}, engine::SendMessageOptions::DontRequireReceiver);
  }
  RemoveAllPanels();
}

void UIRoot::RemovePanelsOfflineMode() {
  if (UIDynamic::UIDynamicManager* dynamic = Dynamic()) dynamic->OnConnectionLost();
  RemoveWaitingMiniPanel();
  UIRoot* r = Root();
  if (r == nullptr) return;
  RemoveWaitConnectionPanel();
  RemoveAcquisitionPackFeedback();
  RemoveWheelPanel();
  RemoveInputBlockingPanel();
  RemoveSkillsPanel();
  RemoveContinuePlayPanel();
  RemoveBallsPanel();
  RemoveInfoTimedBagPanel();
  RemoveShopBagsDescriptionPanel();
  RemoveShopCurrencyDescriptionPanel();
  RemoveCareerRefillPanel();
  RemoveUserProfile(true);
  RemoveUserInfoPanel(true);
  RemoveCupPresentation(true);
  RemoveSpecialEventProgressPage();
  ForceRewardPageClosing();
  ForceMatchMakingPageClosing();
  RemoveDailyDealDescriptionPanel();
  RemoveBecomeVipPanel();
  RemoveFakeLoginPanel();
  RemoveOddsInfoPanel();
  RemoveEmotePreviewPanel();
  RemovePrivacyPolicyPanel();
  RemoveTargetAdsPanel();
  RemoveTargetAdsNegativeFeedbackPanel();
  RemoveConsentIDFAPopup();
  RemoveAllForSpecialEvents();
  CloseEventAndPromoPopups(r);
  ClosePopupsOfPageManager();
}

void UIRoot::RemovePanelsConnectionLost(bool forced) {
  if (UIDynamic::UIDynamicManager* dynamic = Dynamic()) dynamic->OnConnectionLost();
  RemoveFreeCashPopup();
  RemovePromoBagProposePanel();
  RemoveWaitingMiniPanel();
  UIRoot* r = Root();
  if (r == nullptr) return;
  // The store answers a running purchase itself; its waiting panel stays.
  ZeviveDoVari* store = ZeviveDoVari::Instance();
  if (store == nullptr || !store->PurchaseIsInProgress) SweepDynamic<UIWaitingPanel>();
  RemoveFeedbackNegativeMessage();
  SweepDynamic<UIFeedbackMessage>();
  SweepDynamic<UIFeedbackMessageDoubleLine>();
  RemoveAcquisitionFeedback();
  RemoveAcquisitionPackFeedback();
  RemoveUserInfoPanel(true);
  RemoveFriendsInvitePanel();
  RemoveCareerTierPanel();
  RemoveContinuePlayPanel();
  RemoveBallsPanel();
  RemoveInfoTimedBagPanel();
  RemoveShopBagsDescriptionPanel();
  RemoveShopCurrencyDescriptionPanel();
  RemoveCareerRefillPanel();
  RemoveUserProfile(true);
  RemoveCupPresentation(true);
  RemoveSpecialEventProgressPage();
  ForceRewardPageClosing();
  ForceMatchMakingPageClosing();
  RemoveAllForSpecialEvents();
  RemoveDailyDealDescriptionPanel();
  RemoveBecomeVipPanel();
  RemoveFakeLoginPanel();
  RemoveOddsInfoPanel();
  RemoveEmotePreviewPanel();
  RemovePromoPopupPanel();
  RemovePrivacyPolicyPanel();
  RemoveTargetAdsPanel();
  RemoveTargetAdsNegativeFeedbackPanel();
  RemoveConsentIDFAPopup();
  CloseEventAndPromoPopups(r);
  RemoveInputBlockingPanel();
  if (forced) {
    RemoveWheelPanel();
    ClosePopupsOfPageManager();
  }
  RemovePlayWithFriendsPanel();
  RemoveSkillsPanel();
}

void UIRoot::RemoveAllForSpecialEvents() {
  if (!SpecialEventsManager::HasActiveEvent()) return;
  const std::string tag = SpecialEventsManager::ActiveEventCustomTag().value_or("");
  UIManager* manager = UIManager::Instance();
  if (manager == nullptr) return;
  // Straight to the objects: the page manager's active page and stack are not told.
  for (const std::string& name : CustomViewManager::GetAllPagesNames(tag)) {
    if (UIPage* page = manager->GetPage(name)) page->gameObject()->SetActive(false);
  }
  for (const std::string& name : CustomViewManager::GetAllPopupNames(tag)) {
    if (UIPopup* popup = manager->GetPopup(name)) popup->gameObject()->SetActive(false);
  }
}

ENGINE_REGISTER_TYPE(UIRoot, engine::Component);
