/*
 * Puts the interface's panels, popups and overlays up and takes them down. The static functions
 * act on one UIRoot that registers itself in Awake. Scene panels sit in its slots: they are
 * switched on and told through OnShow or a feature's hook, and where a removal tells them, the
 * notice comes before the switch-off. Dynamic elements are shown and hidden by name through the
 * dynamic manager. Panels report their activation, and from that list come the front panel and the
 * panel index that Update refreshes. The sweeps near the end clear many panels at once.
 */
#include "ui/UIRoot.h"

#include "ui/EmotePreviewReports.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string_view>
#include <type_traits>
#include <utility>

#include "core/TimeManager.h"
#include "core/TimeSource.h"
#include "core/TypeName.h"
#include "core/UIPreloader.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/FieldVisitor.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "net/ServerConnection.h"
#include "persistence/LocalizationManager.h"
#include "presentation/quality/NotchUtils.h"
#include "ui/WaitGuard.h"
#include "ui/panels/UIFeedbackMessage.h"
#include "ui/panels/UIFeedbackMessageDoubleLine.h"
#include "ui/panels/UIFeedbackNegativeMessage.h"
#include "ui/panels/UILanguagePanel.h"
#include "ui/panels/UIToastItem.h"
#include "ui/panels/UIWaitingMiniPanel.h"
#include "ui/panels/UIWaitingPanel.h"
#include "ui/shell/UIDynamicManager.h"
#include "ui/shell/UIDynamicPanel.h"
#include "ui/shell/UIManager.h"
#include "ui/shell/UIPage.h"
#include "ui/shell/UIPanel.h"
#include "ui/shell/UIPopup.h"
#include "presentation/effects/DisableAfterTimeout.h"
#include "protocol/req.pb.h"

namespace {

// State behind the static functions, kept outside the UIRoot object so that panels can report
// themselves before it wakes. The references can go empty when their object is destroyed, so the
// readers test them first.
struct Shared {
  engine::Ref<UIRoot> instance;
  bool avoidChallenges = false;
  // Game time of the last accepted input; below any clock value at start.
  float lastInputTime = -1.0f;
  std::vector<engine::Ref<UIPanel>> activePanels;
  // The highest order an open panel allows its particles; -1 while no panel is open.
  int32_t maxParticlesOrder = -1;
  // Both indexes are worked out anew in Update; -1 means no popup, or no panel that counts.
  int32_t siblingIndexPopup = -1;
  int32_t siblingIndexPanel = -1;
  bool particleCameraActive = false;
  // Holds the inputs while the input-blocking panel is up.
  WaitGuard blocking;
};

// On engine reset the whole struct is replaced, so a new field needs just its initialiser to be
// reset too. The callback calls State() again, which is fine later but not while the static is
// being initialised: the registration may store it but must not run it at once.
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

// Chosen for slots typed as a component, which lead to their object; for a GameObject slot the
// non-template overload above wins.
template <class C>
engine::GameObject* ObjectOf(const engine::Ref<C>& component) {
  return component ? component->gameObject() : nullptr;
}

// A GameObject slot is searched for a T, while a typed slot is handed back as it stands, so there
// C must be T or derive from it for the call to compile.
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

// False too when a parent is off. A panel left on under a switched-off parent is not active here,
// yet IsUp below says it is up; RemoveScene asks IsUp, so such a panel still gets closed.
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

const UIRoot::Hooks& H() { return UIRoot::hooks(); }

// A yes/no answer from above; no when nobody answers.
template <class Hook, class... Args>
bool Ask(const Hook& hook, Args&&... args) {
  return hook && hook(std::forward<Args>(args)...);
}

// Scene panel: activate, then hand back the panel for its set-up.
template <class T = UIScenePanel, class C>
T* ActivateScene(engine::Ref<C> UIRoot::*slot) {
  // Switched on first, so whatever activation sets off has happened before the panel is told. A
  // null result means no object, or an object without a T; in the second case it is on all the
  // same.
  if (!SetActive(slot, true)) return nullptr;
  return ComponentOf<T>(slot);
}

// Scene panel: activate, then tell it.
template <class T = UIScenePanel, class C, class... Args>
void ShowScene(engine::Ref<C> UIRoot::*slot, Args&&... args) {
  if (T* panel = ActivateScene<T>(slot)) panel->OnShow(std::forward<Args>(args)...);
}

// Feature scene panel: activate, then its own set-up tells it with its arguments.
template <class C, class SetUp, class... Args>
void ShowSceneWith(engine::Ref<C> UIRoot::*slot, const SetUp& setUp, Args&&... args) {
  UIScenePanel* panel = ActivateScene(slot);
  // The hook does the telling here: OnShow is not called, and with the hook unset the object is
  // just switched on.
  if (panel != nullptr && setUp) setUp(*panel, std::forward<Args>(args)...);
}

// Scene panel, up or not: give it the notice, then deactivate.
template <class T, class C, class Notice, class... Args>
void CloseScene(engine::Ref<C> UIRoot::*slot, Notice notice, Args&&... args) {
  // The notice goes to a closed panel as well, and before the switch-off, while an open one is
  // still active. Callers that must not repeat the hide notice go through RemoveScene.
  if (ObjectOf(slot) == nullptr) return;
  if (T* panel = ComponentOf<T>(slot)) std::invoke(notice, *panel, std::forward<Args>(args)...);
  Deactivate(slot);
}

template <class T = UIScenePanel, class C>
void CloseScene(engine::Ref<C> UIRoot::*slot) {
  CloseScene<T>(slot, [](T& panel) { panel.OnHide(); });
}

// Feature scene panel, up or not: its own close notice, then deactivate.
template <class C, class Notice, class... Args>
void CloseSceneWith(engine::Ref<C> UIRoot::*slot, const Notice& notice, Args&&... args) {
  CloseScene<UIScenePanel>(slot, [&](UIScenePanel& panel) {
    if (notice) notice(panel, args...);
  });
}

// Scene panel: when it is up, tell it, then deactivate.
template <class C>
void RemoveScene(engine::Ref<C> UIRoot::*slot) {
  // Makes a removal harmless to repeat: the sweeps call it for panels that may not be open, and
  // OnHide then stays unsent.
  if (IsUp(slot)) CloseScene(slot);
}

template <class T>
std::string NameOf() {
  // Must yield the name the type is registered under, since the dynamic manager looks elements up
  // by it.
  return Quillon::Core::ShortTypeName<T>();
}

// Dynamic elements go by the registered name of their type.
UIDynamic::UIElement* ShowDynamic(const std::string& name) {
  UIDynamic::UIDynamicManager* dynamic = Dynamic();
  return dynamic != nullptr ? dynamic->ShowElement(name) : nullptr;
}

// False when the element could not be shown or set up: nothing will call back.
template <class SetUp, class... Args>
bool ShowDynamicWith(const std::string& name, const SetUp& setUp, Args&&... args) {
  UIDynamic::UIElement* element = ShowDynamic(name);
  // With no set-up bound the element has been shown, yet the answer is false: no callback was
  // handed over, so the caller has to finish its own flow. The arguments are untouched in that
  // case, as they are forwarded further down.
  if (element == nullptr || !setUp) return false;
  setUp(*element, std::forward<Args>(args)...);
  return true;
}

void HideDynamic(const std::string& name) {
  if (UIDynamic::UIDynamicManager* dynamic = Dynamic()) dynamic->HideElement(name, true);
}

// A closed element keeps its object active (only its canvas goes off), so
// this asks the canvas.
bool IsDynamicActive(const std::string& name) {
  UIDynamic::UIDynamicManager* dynamic = Dynamic();
  return dynamic != nullptr && dynamic->IsNamedElementActive(name);
}

// A sweep must not stop at the first animated exit (later hides would be
// refused while it runs): each element goes at once.
void SweepDynamic(const std::string& name) {
  // Dynamic() is not null here, since IsDynamicActive has just answered true through it.
  if (IsDynamicActive(name)) Dynamic()->HideElementNow(name);
}

// A component of the registered type `typeName` (or of a subclass) on `go`.
bool HasComponentNamed(const engine::GameObject* go, std::string_view typeName) {
  // An unregistered name, or a type with no cast, answers false rather than failing. Asking by
  // name lets this code test for a page class without including it.
  const engine::TypeRegistry::TypeInfo* type = engine::TypeRegistry::Instance().FindType(typeName);
  if (go == nullptr || type == nullptr || type->castObject == nullptr) return false;
  for (const auto& component : go->components()) {
    if (type->castObject(component.get()) != nullptr) return true;
  }
  return false;
}

// An unset hook counts as no, so without either hook bound the mini panel may show.
bool MayShowWaitingMini() { return !Ask(H().inPracticeGameplay) && !Ask(H().playingToTheBitterEnd); }

UIWaitingMiniPanel* WaitingMini() { return ComponentOf<UIWaitingMiniPanel>(&UIRoot::waitingMiniPanelGo); }

void ClosePopupsOfPageManager() {
  if (UIManager* manager = UIManager::Instance()) manager->ClearPopups();
}

// root must not be null; the two sweeps that call this return early when there is none. An active
// popup is closed through its hook, and with the hook unset it stays.
void CloseEventAndPromoPopups(UIRoot* root) {
  if (IsActive(root->specialEventEnterPopup) && H().forceCloseSpecialEventEnterPopup) {
    H().forceCloseSpecialEventEnterPopup(*root->specialEventEnterPopup);
  }
  if (IsActive(root->popupPromoConfirm) && H().closePopupPromoConfirm) H().closePopupPromoConfirm(*root->popupPromoConfirm);
}

// A page of the registry's scene slots, told through `hook` when both are there.
template <class Hook, class... Args>
void TellPage(engine::Ref<engine::GameObject> UIRoot::*slot, const Hook& hook, Args&&... args) {
  // Told whether the page is active or not; callers that care check IsActive first.
  engine::GameObject* page = ObjectOf(slot);
  if (page != nullptr && hook) hook(*page, std::forward<Args>(args)...);
}

}  // namespace

UIRoot* UIRoot::Instance() { return Root(); }

UIRoot::Hooks& UIRoot::hooks() {
  // Kept apart from Shared and handed out by reference, so features can bind their hooks whenever
  // they start, even before the UIRoot wakes. A reset empties them, and features must bind again.
  static Hooks hooks;
  static const bool reset = (engine::OnEngineReset([] { hooks = Hooks{}; }), true);
  (void)reset;
  return hooks;
}

// One angle for every loading icon, the preloader's spinner included, so an
// icon shown after the preloader goes on from where it stopped.
float UIRoot::loadingRotZ() { return UIPreloader::loadingRotZ; }
void UIRoot::SetLoadingRotZ(float value) { UIPreloader::loadingRotZ = value; }
bool UIRoot::AvoidChallenges() { return State().avoidChallenges; }
void UIRoot::SetAvoidChallenges(bool value) { State().avoidChallenges = value; }

// ---------------------------------------------------------------- lifecycle

void UIRoot::Awake() {
  // Registered first, since the slot helpers work through it. The cameras and the AlphaBG object
  // are then looked up by path and switched off; a path that is not found leaves its field as it
  // was.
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
  // This camera is a sibling of the UIRoot, so the search goes through the parent.
  if (engine::Transform* parent = transform()->parent()) {
    if (engine::Transform* t = parent->Find("UIParticleCamera")) {
      particleCamera = t->gameObject()->GetComponent<engine::Camera>();
      t->gameObject()->SetActive(false);
    }
  }
  // Matches the camera just switched off; a flag left on would let an unpause light it.
  State().particleCameraActive = false;
}

void UIRoot::Start() {
  // Nothing was shown yet: the panels are only switched off.
  RemoveAllPanelsAfter({}, false);
  Deactivate(RttItem);
  Deactivate(FPSItem);
}

// Starts from -1 each frame, so a closed popup or panel leaves no old index behind. With panels at
// 3, 5 and 8, of which 8 has avoidParticlesCheck, the panel index becomes 5.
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
  // Another UIRoot may have registered since; its entry must survive the end of this one.
  if (State().instance.get() == this) State().instance.Reset();
}

// The strings tie the scene's data to the members, so a member renamed here needs its old string
// to keep its data. careerRefillPanel is absent because it is filled in at run time, when its
// dynamic panel is shown.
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
  visitor.Field("upgradeInfoPanel", upgradeInfoPanel);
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
  // Lets one input through per moment of game time and records it, so asking uses the input up: at
  // 12.50 the first call gets true and a second false, and at 12.52 the answer is true again.
  // While the master source is paused it answers true without recording, because a clock standing
  // still would refuse everything after the first.
  TimeManager* clock = TimeManager::Get();
  TimeSource* master = clock != nullptr ? clock->MasterSource() : nullptr;
  if (master != nullptr && master->IsPaused()) return true;
  const float now = TimeManager::time();
  if (now <= State().lastInputTime) return false;
  State().lastInputTime = now;
  return true;
}

// One held guard anywhere is enough to switch the inputs off, such as the input-blocking panel's
// below.
bool UIRoot::InputsEnabled() { return !WaitGuard::AnyHolds(); }

bool UIRoot::HasNotch() { return NotchUtils::IsNotchActive(); }

// ---------------------------------------------------------------- open panels

void UIRoot::OnPanelActivation(UIPanel* panel) {
  // A panel reported twice is listed once, so the count of open panels stays right. Adding can
  // just raise the highest particle order; lowering it needs the full pass below.
  if (panel == nullptr) return;
  auto& list = State().activePanels;
  if (std::any_of(list.begin(), list.end(), [&](const engine::Ref<UIPanel>& p) { return p.get() == panel; })) return;
  list.emplace_back(panel);
  State().maxParticlesOrder = std::max(State().maxParticlesOrder, panel->particlesOrderInLayerAllowed);
}

void UIRoot::OnPanelDeactivation(UIPanel* panel) {
  auto& list = State().activePanels;
  // Drops references whose panel is gone along with the one reported, so the list cleans itself at
  // each closing.
  list.erase(std::remove_if(list.begin(), list.end(),
                            [&](const engine::Ref<UIPanel>& p) { return !p || p.get() == panel; }),
             list.end());
  UpdateMaxParticlesOrderInLayerAllowed();
}

void UIRoot::UpdateMaxParticlesOrderInLayerAllowed() {
  // Has to look at the panels still open: with 5 and 9 allowed and the 9 closing, the answer falls
  // back to 5.
  int32_t highest = -1;
  for (const auto& p : State().activePanels) {
    if (p) highest = std::max(highest, p->particlesOrderInLayerAllowed);
  }
  State().maxParticlesOrder = highest;
}

bool UIRoot::IsPanelActive() { return !State().activePanels.empty(); }

std::vector<UIPanel*> UIRoot::GetActivePanelList() {
  // A copy, so a caller may open or close panels while walking it. The pointers are not owned and
  // are good just as long as the panels live.
  std::vector<UIPanel*> out;
  for (const auto& p : State().activePanels) {
    if (p) out.push_back(p.get());
  }
  return out;
}

UIPanel* UIRoot::GetFrontPanel(bool onlyPanelWithInputs) {
  UIPanel* front = nullptr;
  int32_t best = 0;
  // The front panel is the one with the highest sibling index, which compares fairly only among
  // children of one parent. onlyPanelWithInputs passes over panels that take no input, so such a
  // panel on top does not hide the one below it.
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
  // The shop page counts when it is the page manager's front popup; the active page is not looked
  // at.
  UIManager* manager = UIManager::Instance();
  UIPopup* front = manager != nullptr ? manager->FrontPopup() : nullptr;
  return front != nullptr && HasComponentNamed(front->gameObject(), "UIShopScrollerPage");
}

// Both getters give the values of the last Update, so a popup or panel opened since is not in them
// yet.
int32_t UIRoot::SiblingIndexPopup() { return State().siblingIndexPopup; }
int32_t UIRoot::SiblingIndexPanel() { return State().siblingIndexPanel; }

// ---------------------------------------------------------------- cameras and overlays

void UIRoot::AssertUICameraActive() { SetActive(&UIRoot::UICamera, true); }

void UIRoot::ActivateAlphaBG(bool active) { SetActive(&UIRoot::AlphaBG, active); }

void UIRoot::PlayFlashEffect() {
  // Off and on again, so that a flash still running starts over. Without the object the first
  // switch fails and nothing more is tried.
  if (!SetActive(&UIRoot::FlashEffectObj, false)) return;
  SetActive(&UIRoot::FlashEffectObj, true);
  if (auto* timeout = ComponentOf<DisableAfterTimeout>(&UIRoot::FlashEffectObj)) timeout->Init(0.3f);
}

void UIRoot::ActivateParticleCamera() {
  // The flag follows only when there is a camera to switch, so it cannot promise one that is
  // missing.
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
  // Turning the camera off during a pause clears the flag, so the unpause then leaves it off.
  if (State().particleCameraActive) SetActive(&UIRoot::particleCamera, true);
}

bool UIRoot::IsParticleCameraActive() { return State().particleCameraActive; }

// ---------------------------------------------------------------- scene panels

void UIRoot::ShowCareerTierPanel(int32_t stageId) {
  ShowSceneWith(&UIRoot::careerTierPanel, H().showCareerTierPanel, stageId);
}
namespace {

using Told = std::vector<engine::Ref<engine::GameObject>>;

// A forced removal (a ban, a sign-in elsewhere, a challenge): a scene panel
// that is up goes as on its own way out, by its forced-removal notice where it
// has one, else by its hide, so its sounds, listeners and leave end with it.
// One already told by the caller is only switched off.
template <class C>
void ForceRemove(const C& slotOrRef, const Told& told, bool tell) {
  engine::GameObject* go = ObjectOf(slotOrRef);
  // Closed panels are passed over, so a sweep can name them freely and no notice is sent twice.
  if (go == nullptr || !go->activeSelf()) return;
  const bool alreadyTold = !tell ||
      std::any_of(told.begin(), told.end(), [go](const engine::Ref<engine::GameObject>& t) { return t.get() == go; });
  if (UIScenePanel* panel = go->GetComponent<UIScenePanel>(); panel != nullptr && !alreadyTold) {
    // A message without a receiver is dropped in silence, so the table is asked first: a panel
    // lacking that handler gets OnHide instead of nothing.
    if (panel->Messages().Find("OnForcedRemove") != nullptr) {
      go->SendMessage("OnForcedRemove", engine::SendMessageOptions::DontRequireReceiver);
    } else {
      panel->OnHide();
    }
  }
  // Switched off even when the notice has already done so, and for objects without a UIScenePanel.
  go->SetActive(false);
}

}  // namespace

void UIRoot::RemoveCareerTierPanel() { RemoveScene(&UIRoot::careerTierPanel); }
void UIRoot::ShowBallsPanel(int32_t showBallId) { ShowSceneWith(&UIRoot::ballsPanel, H().showBallsPanel, showBallId); }
void UIRoot::RemoveBallsPanel() { RemoveScene(&UIRoot::ballsPanel); }
void UIRoot::ShowSkillsPanel(int32_t skill) { ShowSceneWith(&UIRoot::skillsPanel, H().showSkillsPanel, skill); }
void UIRoot::RemoveSkillsPanel() { RemoveScene(&UIRoot::skillsPanel); }
void UIRoot::ShowWheelPanel() { ShowScene(&UIRoot::wheelPanel); }
void UIRoot::RemoveWheelPanel() { RemoveScene(&UIRoot::wheelPanel); }
void UIRoot::ShowOddsInfoPanel(int32_t section) { ShowSceneWith(&UIRoot::oddsInfoPanel, H().showOddsInfoPanel, section); }
void UIRoot::RemoveOddsInfoPanel() { RemoveScene(&UIRoot::oddsInfoPanel); }
void UIRoot::ShowPlayWithFriendsPanel() { ShowScene(&UIRoot::playWithFriendsPanel); }
void UIRoot::RemovePlayWithFriendsPanel() { RemoveScene(&UIRoot::playWithFriendsPanel); }
void UIRoot::ShowFriendsInvitePanel(const std::string& origin) {
  ShowSceneWith(&UIRoot::friendsInvitePanel, H().showFriendsInvitePanel, origin);
}
void UIRoot::RemoveFriendsInvitePanel() { RemoveScene(&UIRoot::friendsInvitePanel); }

void UIRoot::ShowPopupPromoConfirm(const std::vector<protocol::user_info_update>& products, int32_t price,
                                   bool hardCurrency, const std::string& title, std::function<void(bool bought)> onClose) {
  // Unbound, the popup could never answer: its opener hears "not bought" at once.
  if (!H().showPopupPromoConfirm || ObjectOf(&UIRoot::popupPromoConfirm) == nullptr) {
    if (onClose) onClose(false);
    return;
  }
  ShowSceneWith(&UIRoot::popupPromoConfirm, H().showPopupPromoConfirm, products, price, hardCurrency, title,
                std::move(onClose));
}
void UIRoot::HidePopupPromoConfirm() { RemoveScene(&UIRoot::popupPromoConfirm); }

void UIRoot::ShowDailyDealDescriptionPanel(const std::string& dealId) {
  // A second request leaves the open description as it is, and nothing is laid over a bag being
  // opened.
  if (IsActive(&UIRoot::dailyDealsDescriptionPanel) || IsActive(&UIRoot::OpenBagMenu)) return;
  ShowSceneWith(&UIRoot::dailyDealsDescriptionPanel, H().showDailyDealDescriptionPanel, dealId);
}
void UIRoot::RemoveDailyDealDescriptionPanel() { RemoveScene(&UIRoot::dailyDealsDescriptionPanel); }
void UIRoot::ShowShopCurrencyDescriptionPanel(const ProductData& product) {
  ShowSceneWith(&UIRoot::shopCurrencyDescriptionPanel, H().showShopCurrencyDescriptionPanel, product);
}
// Just switched off: unlike the removals through RemoveScene, the panel gets no OnHide.
void UIRoot::RemoveShopCurrencyDescriptionPanel() { Deactivate(&UIRoot::shopCurrencyDescriptionPanel); }

void UIRoot::ShowTargetAdsPanel(bool isRevokingConsent) {
  ShowSceneWith(&UIRoot::targetAdsPanel, H().showTargetAdsPanel, isRevokingConsent);
}
void UIRoot::RemoveTargetAdsPanel() { CloseScene(&UIRoot::targetAdsPanel); }

void UIRoot::ShowConsentIDFAPopup() { ShowScene(&UIRoot::consentIdfaPanel); }
void UIRoot::RemoveConsentIDFAPopup() { Deactivate(&UIRoot::consentIdfaPanel); }

void UIRoot::ShowPromoBagProposePanel(int32_t bagCategory) {
  // Set ahead of the show, so that the panel's OnShow can already read the category.
  if (H().setPromoBagCategory) H().setPromoBagCategory(bagCategory);
  ShowScene(&UIRoot::promoBagProposePanel);
}
void UIRoot::RemovePromoBagProposePanel() { Deactivate(&UIRoot::promoBagProposePanel); }

void UIRoot::ShowWaitConnectionPanel(UIWaitConnectionPanel::ConnectionSituation connectionSituation,
                                     bool comingFromLogin, bool shouldGoToOptionsPageWhenClosing) {
  // Two of the settings belong to the class and can be set before the panel is on; comingFromLogin
  // belongs to the panel itself, so it waits for the activation to return it. OnShow comes last
  // and sees the three.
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
  ShowSceneWith(&UIRoot::userDataPanel, H().showUserInfoPanel, userId, hideNumbers, forceIsInSameClub, false);
}

void UIRoot::ShowUserInfoPanelForOpponent(bool hideNumbers, bool hidePerksInfo) {
  ShowSceneWith(&UIRoot::userDataPanel, H().showUserInfoPanel, std::string{}, hideNumbers, false, hidePerksInfo);
}

// The hook hears of the close even when the panel is down, so it has to cope with one that follows
// no show.
void UIRoot::RemoveUserInfoPanel(bool forced) { CloseSceneWith(&UIRoot::userDataPanel, H().closeUserInfoPanel, forced); }

void UIRoot::ShowUserProfile() {
  // The timed-bags tutorial keeps the screen to itself.
  for (const char* state : {"BeforeTimedBagsTutorial", "TimedBagsTutorial", "OpenTimedBagsTutorial"}) {
    if (Ask(H().tutorialInState, state)) return;
  }
  ShowScene(&UIRoot::UserProfilePanel);
}

void UIRoot::RemoveUserProfile(bool forced) {
  CloseSceneWith(&UIRoot::UserProfilePanel, H().closeUserProfile, forced);
}

void UIRoot::ShowCupPresentation(int32_t eventID, int32_t quantity) {
  ShowSceneWith(&UIRoot::CupPresentationPanel, H().showCupPresentation, eventID, quantity);
}

// Told only: the presentation closes itself.
void UIRoot::RemoveCupPresentation(bool force) {
  if (!IsActive(&UIRoot::CupPresentationPanel)) return;
  if (H().hideCupPresentation) H().hideCupPresentation(*ComponentOf<UIScenePanel>(&UIRoot::CupPresentationPanel), force);
}

namespace {

// The main page's buttons wait while the timed bag's panel covers it.
void SetMainPageExiting(bool exiting) { TellPage(&UIRoot::MainPage, H().setMainPageExiting, exiting); }

}  // namespace

void UIRoot::ShowInfoTimedBagPanel(const std::string& bag, int32_t timeBagItem) {
  // The page is held before the panel opens, so no tap on it slips in between, and the tutorial
  // moves last, once the panel it points into is there.
  SetMainPageExiting(true);
  ShowSceneWith(&UIRoot::infoTimedBagPanel, H().showInfoTimedBagPanel, bag, timeBagItem);
  StepTimedBagsTutorialOnPanelShown();
}

void UIRoot::RemoveInfoTimedBagPanel() {
  // Only the panel's own show held the page: a sweep that finds it down leaves
  // the page's leaving (the career's half second) as it is.
  if (IsUp(&UIRoot::infoTimedBagPanel)) SetMainPageExiting(false);
  RemoveScene(&UIRoot::infoTimedBagPanel);
  StepTimedBagsTutorialOnPanelRemoved();
}

// The tapped bag's panel is up: the tutorial moves on to its unlock button.
void UIRoot::StepTimedBagsTutorialOnPanelShown() {
  // Both questions must get a yes, so with the hooks unset the tutorial stays where it is. From
  // step 1, the tap on the bag, a single step leads to the unlock button.
  if (!Ask(H().tutorialInState, "TimedBagsTutorial") || !Ask(H().tutorialInStep, 1)) return;
  if (H().stepTutorial) H().stepTutorial();
}

// Closed without unlocking: the tutorial points at the bag again.
void UIRoot::StepTimedBagsTutorialOnPanelRemoved() {
  if (!Ask(H().tutorialInState, "TimedBagsTutorial") || !Ask(H().tutorialInStep, 2)) return;
  if (H().tutorialGoToState) H().tutorialGoToState("TimedBagsTutorial");
  if (H().stepTutorial) H().stepTutorial();
}

void UIRoot::ShowPromoPopupPanel(engine::GameObject* promoVisualGo, std::function<void()> onBackButtonPress) {
  if (UIScenePanel* panel = ActivateScene(&UIRoot::PromoPopupPanel)) {
    // The visual and the callback go in between activation and OnShow, so the panel opens with its
    // content in place. The hook does not replace OnShow here, as it does in ShowSceneWith.
    if (H().setUpPromoPopupPanel) H().setUpPromoPopupPanel(*panel, promoVisualGo, std::move(onBackButtonPress));
    panel->OnShow();
  }
}

void UIRoot::RemovePromoPopupPanel() { CloseScene(&UIRoot::PromoPopupPanel); }

bool UIRoot::IsPromoPopupPanelVisible() { return IsActive(&UIRoot::PromoPopupPanel); }

void UIRoot::ShowBecomeVipPanel() { ShowScene(&UIRoot::BecomeVipPanel); }

// The panel closes itself once told.
void UIRoot::RemoveBecomeVipPanel() {
  if (IsUp(&UIRoot::BecomeVipPanel)) ComponentOf<UIScenePanel>(&UIRoot::BecomeVipPanel)->OnHide();
}

void UIRoot::ShowUpgradeInfoPanel() { ShowScene(&UIRoot::upgradeInfoPanel); }

void UIRoot::ShowFakeLoginPanel() { ShowScene(&UIRoot::FakeLoginPanel); }
void UIRoot::RemoveFakeLoginPanel() { Deactivate(&UIRoot::FakeLoginPanel); }

void UIRoot::ShowWaitingMiniPanel(const std::string& msg, int32_t priority) {
  if (!MayShowWaitingMini()) return;
  UIWaitingMiniPanel* panel = WaitingMini();
  if (panel == nullptr) return;
  // Messages can follow one another while the panel is up; it is switched on just for the first,
  // and OnShow then takes the new text and its priority.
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
    // The quit has to leave before the state changes to Offline below, since the check looks for
    // Playing.
    if (connection->CurrentState() == ClientState::Playing) {
      // A bot match's quit still goes to the real server.
      protocol::req quit;
      quit.set_type(protocol::req::QuitGame);
      connection->SendRequest(quit, Ask(H().botEnabled), true);
    }
    // An unreachable network keeps the connection's state; the other kinds mark it Offline.
    if (type != UINetworkError::NetworkErrorTypes::NETWORK_NOT_REACHABLE) connection->SetCurrentState(ClientState::Offline);
    connection->keepReconnectionOnShop = false;
    connection->keepReconnectionOnSpinAndWin = false;
  }
  // Set before the panel shows, because its layout reads the kind. Setting it ahead of a removal
  // would lose it, as disabling the panel clears it.
  UINetworkError::SetNetworkErrorType(type);
  ShowScene<UINetworkError>(&UIRoot::networkErrorGo);
}

// No OnHide here; the panel's OnDisable clears the kind.
void UIRoot::RemoveNetworkErrorPanel() { Deactivate(&UIRoot::networkErrorGo); }

UINetworkError::NetworkErrorTypes UIRoot::ShownNetworkError() {
  return IsNetworkErrorShown() ? UINetworkError::NetworkErrorType() : UINetworkError::NetworkErrorTypes::NONE;
}

bool UIRoot::IsNetworkErrorShown() { return IsActive(&UIRoot::networkErrorGo); }

void UIRoot::RemoveSpecialEventProgressPage() {
  CloseSceneWith(&UIRoot::specialEventProgresspage, H().closeSpecialEventProgressPage);
}

void UIRoot::ShowInputBlockingPanel(const std::string& reason, double deadlineSeconds) {
  // The panel and the guard go together: the panel is what is up, the guard is what holds the
  // inputs. At the deadline the callback switches the panel off, so the two end together.
  SetActive(&UIRoot::inputBlockingPanel, true);
  // Its owner's own time-out normally takes it down first; the guard makes sure.
  State().blocking.Hold("input-blocking panel: " + reason, deadlineSeconds,
                        [] { Deactivate(&UIRoot::inputBlockingPanel); });
}
void UIRoot::RemoveInputBlockingPanel() {
  // Released by hand, the guard no longer waits for its deadline; the panel must go too, or it
  // would stay up with the inputs back.
  State().blocking.Release();
  Deactivate(&UIRoot::inputBlockingPanel);
}
bool UIRoot::InputBlockingPanelIsActive() { return IsUp(&UIRoot::inputBlockingPanel); }

void UIRoot::HideCheatPanel() { Deactivate(&UIRoot::cheatPanel); }

void UIRoot::RemoveAcquisitionFeedback() { Deactivate(&UIRoot::acquisitionFeedbackGo); }
UIAcquisitionPackFeedback* UIRoot::ShowAcquisitionPackFeedback(const std::string& purchaseId,
                                                                const std::vector<protocol::user_info_update>& products,
                                                                std::function<void()> callBack, const std::string& title,
                                                                const std::string& desc) {
  UIScenePanel* pack = ActivateScene(&UIRoot::acquisitionPackFeedbackGo);
  // Null without the object or the hook. In that case the callback is dropped, so a caller waiting
  // for it must check the result.
  if (pack == nullptr || !H().showAcquisitionPackFeedback) return nullptr;
  return H().showAcquisitionPackFeedback(*pack, purchaseId, products, std::move(callBack), title, desc);
}

void UIRoot::RemoveAcquisitionPackFeedback() { RemoveScene(&UIRoot::acquisitionPackFeedbackGo); }
void UIRoot::RemoveFeedbackNegativeMessage() { Deactivate(&UIRoot::feedbackNegativeMessageGo); }

void UIRoot::ShowFeedbackNegativeMessage(const std::string& msg) {
  // The text is class-wide and is set first, so it is in place when OnShow runs; it is set even
  // when there is no panel to show it.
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
  // Needs the object, the canvas reference and the canvas to be on; a null element counts as not
  // shown, which covers a panel that was not opened yet.
  return element != nullptr && element->gameObject()->activeInHierarchy() && element->canvas &&
         element->canvas->isActiveAndEnabled();
}

}  // namespace

void UIRoot::ShowCareerRefillPanel(bool canShowVideoAdsOnclose) {
  UIRoot* r = Root();
  // A panel already showing is left alone, while one that was closed, with its canvas off, is
  // shown and set up again.
  if (r == nullptr || IsShown(r->careerRefillPanel.get())) return;
  auto* panel = dynamic_cast<UIDynamic::UIDynamicPanel*>(ShowDynamic("UICareerRefillPanel"));
  // Stored before the null test, so a failed show also clears an old reference. The map loses its
  // taps only past that test: otherwise no panel would be there to give them back.
  r->careerRefillPanel = panel;
  if (panel == nullptr) return;
  if (H().showCareerRefillPanel) H().showCareerRefillPanel(*panel, canShowVideoAdsOnclose);
  if (H().setCareerMapTappable) H().setCareerMapTappable(false);
}

void UIRoot::RemoveCareerRefillPanel() {
  // Runs in full whether or not the panel was up, so the sweeps that call it also make the map
  // tappable again.
  HideDynamic("UICareerRefillPanel");
  if (UIRoot* r = Root()) r->careerRefillPanel.Reset();
  if (H().setCareerMapTappable) H().setCareerMapTappable(true);
}

bool UIRoot::CanAccessCareerRefillPanel() {
  UIRoot* r = Root();
  return r != nullptr && IsShown(r->careerRefillPanel.get());
}

void UIRoot::ShowFacebookInviteLoginPanel(bool forFreeCoins) {
  ShowDynamicWith("UIFacebookInviteLoginPanel", H().showFacebookInviteLoginPanel, forFreeCoins);
}

void UIRoot::ShowPiggyBankInfoPanel() { ShowDynamic("UIPiggyBankInfoPanel"); }

void UIRoot::ShowEmotePreviewPanel(const std::string& emoteToPreview, const std::string& placement,
                                   std::function<void()> callback) {
  ShowEmotePreviewPanel(emoteToPreview, placement, std::move(callback), "promo_panel_buy_label");
}

void UIRoot::ShowEmotePreviewPanel(const std::string& emoteToPreview, const std::string& placement,
                                   std::function<void()> callback, const std::string& continueTextId) {
  // placement serves the report alone, and goes out only after the panel was shown and set up.
  if (ShowDynamicWith("UIEmotePreviewPanel", H().showEmotePreviewPanel, emoteToPreview, std::move(callback),
                      continueTextId) &&
      EmotePreviewReports::shown)
    EmotePreviewReports::shown(placement);
}

void UIRoot::RemoveEmotePreviewPanel() { HideDynamic("UIEmotePreviewPanel"); }

void UIRoot::ShowInfoSingleStatPanel(int32_t currSkill) {
  ShowDynamicWith("UIInfoSingleStatPanel", H().showInfoSingleStatPanel, currSkill);
}

void UIRoot::ShowContinuePlayPanel(int32_t loseReason) {
  ShowDynamicWith("UIContinuePlayPanel", H().showContinuePlayPanel, loseReason);
}

void UIRoot::RemoveContinuePlayPanel() {
  // A hidden offer keeps its object with the canvas off: it counts as closed.
  if (IsDynamicActive("UIContinuePlayPanel")) HideDynamic("UIContinuePlayPanel");
}

void UIRoot::ShowInfoBallsPanel() { ShowDynamic("UIInfoBalls"); }

void UIRoot::ShowInfoSkillsPanel(bool isTutorial) { ShowDynamicWith("UIInfoSkills", H().showInfoSkillsPanel, isTutorial); }

void UIRoot::ShowUpgradeGamePanel(bool skippable, const std::string& title, const std::string& descr,
                                  const std::string& bottom_descr, int32_t amount, bool isGold, int32_t productIdx) {
  ShowDynamicWith("UIUpgradeGamePanel", H().showUpgradeGamePanel, skippable, title, descr, bottom_descr, amount, isGold,
                  productIdx);
}

void UIRoot::ShowLanguagePanel() { ShowDynamic(NameOf<UILanguagePanel>()); }
void UIRoot::RemoveLanguagePanel() { HideDynamic(NameOf<UILanguagePanel>()); }

bool UIRoot::IsLanguagePanelOpen() { return IsDynamicActive(NameOf<UILanguagePanel>()); }

void UIRoot::ShowLeaderboardInfoLeaguePanel() { ShowDynamic("UILeaderboardInfoLeaguePanel"); }
void UIRoot::RemoveLeaderboardInfoLeaguePanel() { HideDynamic("UILeaderboardInfoLeaguePanel"); }

void UIRoot::ShowLeaderboardInfoPanel(int32_t leaderboardCategory) {
  ShowDynamicWith("UILeaderboardInfoPanel", H().showLeaderboardInfoPanel, leaderboardCategory);
}
void UIRoot::RemoveLeaderboardInfoPanel() { HideDynamic("UILeaderboardInfoPanel"); }

void UIRoot::ShowLeaderboardLastResultsPanel(int32_t cat, std::function<void()> onPopupShown, bool shownFromButton) {
  // The flow that waits for the panel must not wait for one that never showed.
  if (!ShowDynamicWith("UILeaderboardLastResults", H().showLeaderboardLastResultsPanel, cat, onPopupShown,
                       shownFromButton) &&
      onPopupShown) {
    // onPopupShown was passed without being moved, so it can still be called here. This also
    // covers an element that did show but has no hook to set it up.
    engine::Debug::LogWarning("[UIRoot] the last results panel could not be shown; its step ends");
    onPopupShown();
  }
}

void UIRoot::RemoveLeaderboardLastResultsPanel() {
  UIDynamic::UIDynamicManager* dynamic = Dynamic();
  if (dynamic == nullptr) return;
  // Hides the panel when its canvas is on; a closed element keeps its object, so finding it proves
  // nothing.
  const UIDynamic::UIElement* panel = dynamic->FindElement("UILeaderboardLastResults");
  if (panel != nullptr && panel->canvas && panel->canvas->enabled()) dynamic->HideElement("UILeaderboardLastResults", true);
}

void UIRoot::ShowWhatsNewPopup(const WhatsNew::WhatsNewConfigRulesData& rules) {
  ShowDynamicWith("WhatsNewPopup", H().showWhatsNewPopup, rules);
}

void UIRoot::ShowCompetitionPrizePanel(const std::vector<protocol::leaderboard_result>& results,
                                       std::function<void()> onClosedPopup) {
  // The flow that waits for the panel's close must not wait for one that never showed.
  if (ShowDynamicWith("UICompetitionPrizePanel", H().showCompetitionPrizePanel, results, onClosedPopup)) return;
  // Reached as well when the panel is up with no set-up bound: it then knows no callback.
  engine::Debug::LogWarning("[UIRoot] the competition prize panel could not be shown; its step ends");
  if (onClosedPopup) onClosedPopup();
}
void UIRoot::RemoveCompetitionPrizePanel() { HideDynamic("UICompetitionPrizePanel"); }

void UIRoot::ShowShopBagsDescriptionPanel(const ProductData& product, bool forDailyDeal) {
  ShowDynamicWith("UIShopBagsDescriptionPanel", H().showShopBagsDescriptionPanel, product, forDailyDeal);
}

void UIRoot::RemoveShopBagsDescriptionPanel() {
  if (IsDynamicActive("UIShopBagsDescriptionPanel")) HideDynamic("UIShopBagsDescriptionPanel");
}

namespace {

// The ball description would cover another description or the bag opening.
bool BallsDescriptionBlocked() {
  // The bags description is dynamic and asked by its canvas; the two others are scene objects and
  // asked by their activity.
  return IsDynamicActive("UIShopBagsDescriptionPanel") || IsActive(&UIRoot::shopCurrencyDescriptionPanel) ||
         IsActive(&UIRoot::OpenBagMenu);
}

}  // namespace

void UIRoot::ShowShopBallsDescriptionPanel(int32_t cardIdx) {
  if (BallsDescriptionBlocked()) return;
  ShowDynamicWith("UIShopBallsDescriptionPanel", H().showShopBallsDescriptionPanel, cardIdx);
}

void UIRoot::ShowShopBallsDescriptionPanelForNewDeal(const std::string& dealId) {
  if (BallsDescriptionBlocked()) return;
  ShowDynamicWith("UIShopBallsDescriptionPanel", H().showShopBallsDescriptionPanelForNewDeal, dealId);
}

void UIRoot::RemoveShopBallsDescriptionPanel() { HideDynamic("UIShopBallsDescriptionPanel"); }

void UIRoot::ShowFreeCashPopup(bool fromShop) {
  // Told ahead of the show, so the popup can read where it was opened from as it comes up.
  if (H().setFreeCashFromShop) H().setFreeCashFromShop(fromShop);
  ShowDynamic("UIFreeCashPopup");
}
void UIRoot::RemoveFreeCashPopup() { HideDynamic("UIFreeCashPopup"); }

void UIRoot::ShowTargetAdsNegativeFeedbackPanel() { ShowDynamic("UITargetAdsNegativeFeedbackPanel"); }
void UIRoot::RemoveTargetAdsNegativeFeedbackPanel() { HideDynamic("UITargetAdsNegativeFeedbackPanel"); }

void UIRoot::ShowPrivacyPolicyPanel() { ShowDynamic("UIPrivacyPolicyPanel"); }
void UIRoot::RemovePrivacyPolicyPanel() {
  if (UIDynamic::UIDynamicManager* dynamic = Dynamic()) dynamic->HideElement("UIPrivacyPolicyPanel", false);
}

void UIRoot::ShowMainMorePopup() { ShowDynamic("UIMainMorePopup"); }

// ---------------------------------------------------------------- pages

void UIRoot::ShowLeaderboard() { UIManager::GoToPage("LeaderboardPage"); }
void UIRoot::ShowLeaderboard2() { UIManager::GoToPage("LeaderboardPage"); }

void UIRoot::ResetRewardPageComingBackFromShop() {
  TellPage(&UIRoot::RewardPage, H().resetRewardPageComingBackFromShop);
}

void UIRoot::ForceRewardPageClosing() {
  // The page hears this only while active, and it is not switched off here.
  if (!IsActive(&UIRoot::RewardPage)) return;
  TellPage(&UIRoot::RewardPage, H().destroyRewardPageParticles);
}

void UIRoot::ForceMatchMakingPageClosing() {
  if (!IsActive(&UIRoot::MatchMakingPage)) return;
  TellPage(&UIRoot::MatchMakingPage, H().forceCloseMatchMakingPage);
}

// ---------------------------------------------------------------- time strings

namespace {

// A length of time in parts: m and s stay within 0 to 59, while h is not wrapped into days, so
// 90000 seconds are 25 hours.
struct Clock {
  int64_t h = 0;
  int64_t m = 0;
  int64_t s = 0;
};

Clock Split(float time) {
  // Negative times become 0 and fractions are cut: 59.9 gives 59. For 3725.8 the whole is 3725,
  // the minutes 62, and so h is 1, m is 2 and s is 5.
  const double t = std::max(static_cast<double>(time), 0.0);
  const int64_t whole = static_cast<int64_t>(std::floor(t));
  const int64_t minutes = whole / 60;
  return Clock{minutes / 60, minutes % 60, whole % 60};
}

// 5 becomes 05 and 12 stays 12.
std::string TwoDigits(int64_t value) { return (value <= 9 ? "0" : "") + std::to_string(value); }

// Without a loaded text the number still shows, with a one-letter unit.
std::string Localized(const std::string& key, const std::string& number, const char* fallback) {
  // A string equal to its key counts as not loaded. The first $ is replaced by the number: 05 with
  // the fallback $m gives 05m. A text without a $ comes back unchanged, so the number is then
  // missing.
  LocalizationManager* localization = LocalizationManager::Instance();
  std::string text = localization != nullptr ? localization->GetLocaleString(key) : key;
  if (text == key) text = fallback;
  const size_t at = text.find('$');
  if (at != std::string::npos) text.replace(at, 1, number);
  return text;
}

}  // namespace

std::string UIRoot::SecondsToTimeString(float time) {
  // Below an hour the seconds show, and the minutes from one up: with the fallback units 5 gives
  // 05s and 125 gives 02m 05s. From an hour on the seconds are dropped and zero minutes too, so
  // 3605 shows just its hour. Hours are not padded.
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
  // Unpadded and not localised: 45 gives 45SEC, 125 gives 2M 5SEC, 7200 gives 2H and 3725 gives 1H
  // 2MIN. A bare hour count needs minutes and seconds at zero, so 3605 gives 1H 0MIN.
  const Clock c = Split(time);
  if (c.h < 1 && c.m < 1) return std::to_string(c.s) + "SEC";
  if (c.h < 1) return std::to_string(c.m) + "M " + std::to_string(c.s) + "SEC";
  if (c.m < 1 && c.s < 1) return std::to_string(c.h) + "H";
  return std::to_string(c.h) + "H " + std::to_string(c.m) + "MIN";
}

// ---------------------------------------------------------------- sweeps


void UIRoot::RemoveAllPanels() { RemoveAllPanelsAfter({}); }

// told lists the objects that had their notice from the caller and get no second one; tell set to
// false keeps ForceRemove silent for the rest as well. Most scene panels go through ForceRemove,
// dynamic ones are hidden at once, and a few slots are simply switched off.
void UIRoot::RemoveAllPanelsAfter(const std::vector<engine::Ref<engine::GameObject>>& told, bool tell) {
  UIRoot* r = Root();
  if (r == nullptr) return;
  ForceRemove(r->waitConnectionPanelGo, told, tell);
  SweepDynamic(NameOf<UIWaitingPanel>());
  Deactivate(r->waitingMiniPanelGo);
  ForceRemove(r->acquisitionFeedbackGo, told, tell);
  ForceRemove(r->acquisitionPackFeedbackGo, told, tell);
  Deactivate(r->feedbackNegativeMessageGo);
  SweepDynamic(NameOf<UIFeedbackMessage>());
  Deactivate(r->networkErrorGo);
  SweepDynamic("UIFreeCashPopup");
  ForceRemove(r->promoBagProposePanel, told, tell);
  ForceRemove(r->wheelPanel, told, tell);
  ForceRemove(r->playWithFriendsPanel, told, tell);
  ForceRemove(r->friendsInvitePanel, told, tell);
  if (H().hideSocialLikeButton) H().hideSocialLikeButton();
  SweepDynamic("UISendGiftsPanel");
  ForceRemove(r->skillsPanel, told, tell);
  ForceRemove(r->careerTierPanel, told, tell);
  ForceRemove(r->ballsPanel, told, tell);
  // Taken away, the panel no longer holds the main page.
  if (IsUp(r->infoTimedBagPanel)) SetMainPageExiting(false);
  ForceRemove(r->infoTimedBagPanel, told, tell);
  ForceRemove(r->UserProfilePanel, told, tell);
  SweepDynamic("UIEmotePreviewPanel");
  RemoveBecomeVipPanel();
  RemoveOddsInfoPanel();
  RemovePromoPopupPanel();
  if (r->CupPresentationPanel && H().hideCupPresentation) H().hideCupPresentation(*r->CupPresentationPanel, true);
  SweepDynamic("UIPrivacyPolicyPanel");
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
  // A notice may close or destroy objects further on in the list, so each reference is tested
  // again before its turn.
  for (const auto& go : open) {
    if (go) go->SendMessage("OnForcedRemove", engine::SendMessageOptions::DontRequireReceiver);
  }
  if (UIManager* manager = UIManager::Instance()) {
    // Goes to the page manager's object and its children, after the notices and before the sweep
    // below takes the panels down.
    manager->gameObject()->BroadcastMessage("UpdateInterface", {}, engine::SendMessageOptions::DontRequireReceiver);
  }
  // With this list the sweep switches the told panels off without a second notice and tells just
  // the others.
  RemoveAllPanelsAfter(open);
}

void UIRoot::RemovePanelsOfflineMode() {
  // The dynamic manager hears of it even without a UIRoot. The wait-connection panel goes in this
  // sweep, while RemovePanelsConnectionLost leaves it up; neither of them removes the
  // network-error panel.
  if (UIDynamic::UIDynamicManager* dynamic = Dynamic()) dynamic->OnConnectionLost();
  RemoveWaitingMiniPanel();
  UIRoot* r = Root();
  if (r == nullptr) return;
  RemoveWaitConnectionPanel();
  RemoveAcquisitionPackFeedback();
  // Taken away, not closed: the wheel publishes its leave as on any forced removal.
  ForceRemove(r->wheelPanel, {}, true);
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
  // Legacy popups go without condition here; RemovePanelsConnectionLost clears them only when
  // forced.
  ClosePopupsOfPageManager();
}

void UIRoot::RemovePanelsConnectionLost(bool forced) {
  // The store answers a running purchase itself; its waiting panel stays, and
  // holds the inputs, until then.
  const bool purchasing = Ask(H().purchaseInProgress);
  if (UIDynamic::UIDynamicManager* dynamic = Dynamic()) {
    // The same answer decides the exemption here and the sweep of the waiting panel below, so the
    // two cannot disagree if the purchase ends in between.
    if (purchasing) {
      // The predicate names what to spare: the waiting panel, known by its type.
      dynamic->OnConnectionLost(
          [](const UIDynamic::UIElement& element) { return dynamic_cast<const UIWaitingPanel*>(&element) != nullptr; });
    } else {
      dynamic->OnConnectionLost();
    }
  }
  RemoveFreeCashPopup();
  RemovePromoBagProposePanel();
  RemoveWaitingMiniPanel();
  UIRoot* r = Root();
  if (r == nullptr) return;
  // Without this test the panel spared above would be swept here after all, and the inputs would
  // come back in the middle of a purchase.
  if (!purchasing) SweepDynamic(NameOf<UIWaitingPanel>());
  RemoveFeedbackNegativeMessage();
  SweepDynamic(NameOf<UIFeedbackMessage>());
  SweepDynamic(NameOf<UIFeedbackMessageDoubleLine>());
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
  // An ordinary loss leaves the wheel and the legacy popups open; a forced one tells and switches
  // off the wheel, then clears the popups.
  if (forced) {
    ForceRemove(r->wheelPanel, {}, true);
    ClosePopupsOfPageManager();
  }
  RemovePlayWithFriendsPanel();
  RemoveSkillsPanel();
}

void UIRoot::RemoveAllForSpecialEvents() {
  // With no hook, no active event or no page manager there is nothing to do. Otherwise the event's
  // own lists name the views, and a name the manager does not know is skipped.
  const std::optional<EventViews> views = H().activeEventViews ? H().activeEventViews() : std::nullopt;
  if (!views) return;
  UIManager* manager = UIManager::Instance();
  if (manager == nullptr) return;
  // Straight to the objects: the page manager's active page and stack are not told.
  for (const std::string& name : views->pages) {
    if (UIPage* page = manager->GetPage(name)) page->gameObject()->SetActive(false);
  }
  for (const std::string& name : views->popups) {
    if (UIPopup* popup = manager->GetPopup(name)) popup->gameObject()->SetActive(false);
  }
}

ENGINE_REGISTER_TYPE(UIRoot, engine::Component);
