/*
 * Runs the stats panel from opening to removal: a grid with two stat cards per row, the shop and
 * info buttons, and the particle that flies to the hub's stat widget after an upgrade. OnShow
 * opens the app state, measures the grid, starts the enter animation and launches FillScroller,
 * which builds rows across frames. Closing takes two steps: ClosePopupInternal sets the exiting
 * flag and starts the exit animation, then Update waits for that animation before removing the
 * panel. The flags exiting, checkIfEnterFinished and startRemoveMsgSent keep the messages to the
 * page beneath from being sent twice. Other screens are reached through Hooks, which may be unset.
 */
#include "customization/panels/UISkillsPanel.h"

#include <algorithm>
#include <cmath>

#include "controller/GameManager.h"
#include "controller/GameManagerServices.h"
#include "core/TimeManager.h"
#include "core/state/AppStateManager.h"
#include "customization/SkillsManager.h"
#include "customization/balls/PlayerStatsIndicatorUI.h"
#include "customization/panels/CoveredElements.h"
#include "customization/panels/HubLightFade.h"
#include "customization/panels/PerkFeedbackFlight.h"
#include "engine/ui/ScrollRect.h"
#include "ui/widgets/ScrollerController.h"
#include "customization/panels/UIInfoSkills.h"
#include "customization/panels/UISkillItem.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Messages.h"
#include "engine/Template.h"
#include "engine/TypeRegistry.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/animation/Animation.h"
#include "engine/animation/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "net/ServerConnection.h"
#include "persistence/LocalizationManager.h"
#include "presentation/LightingManager.h"
#include "persistence/PlayerData.h"
#include "presentation/audio/GameAudioManager.h"
#include "ui/UIRoot.h"
#include "ui/shell/ActivePageMessage.h"
#include "ui/shell/UI3DManager.h"
#include "ui/shell/UIDynamicManager.h"
#include "ui/shell/UIManager.h"
#include "ui/shell/UIPage.h"

ENGINE_REGISTER_TYPE(UISkillsPanel, UIScenePanel);
ENGINE_REGISTER_TYPE(UISkillItemsContainer, engine::Component);

namespace {

void PlayStatsSound(const char* sound) {
  if (GameAudioManager* audio = GameAudioManager::Instance()) audio->PlaySound(sound, false);
}

constexpr float kSpinnerDegreesPerSecond = 150.0f;

// The exit state is PopupStart, the same state the entrance starts from, so Update compares
// against it only while exiting is set.
const int32_t kStatsEnterId = engine::Animator::StringToHash("Base Layer.PopupEnter");
const int32_t kStatsExitId = engine::Animator::StringToHash("Base Layer.PopupStart");

// A function-local static is created on first use, so it does not depend on the order in which
// files initialise their globals.
engine::Ref<UISkillsPanel>& Shown() {
  static engine::Ref<UISkillsPanel> shown;
  return shown;
}

}  // namespace

void UISkillItemsContainer::Fields(engine::FieldVisitor& v) {
  v.Field("skillItem1", skillItem1);
  v.Field("skillItem2", skillItem2);
}

// With a hook cleared, its step is skipped, since the calls in this code test a hook before using
// it.
void UISkillsPanel::Hooks::Reset() {
  panelHidden = nullptr;
  hideFooter = nullptr;
  refreshFooter = nullptr;
  refreshHubStats = nullptr;
  statUpgraded = nullptr;
  showCurrencyBar = nullptr;
  hideCurrencyBar = nullptr;
  currencyBarButtons = nullptr;
  shopPopupForBags = nullptr;
}

// OnHide leaves the stored reference in place, so a panel that is hidden but still exists has to
// be ruled out by its active state.
UISkillsPanel* UISkillsPanel::Active() {
  UISkillsPanel* panel = Shown().get();
  return panel != nullptr && panel->gameObject()->activeInHierarchy() ? panel : nullptr;
}

void UISkillsPanel::OnShow(int32_t skill) {
  UIScenePanel::OnShow();
  Shown() = engine::Ref<UISkillsPanel>(this);
  if (auto* states = StateManagement::AppStateManager::Get()) {
    // Paired with the CloseParenthesis call in Update, which uses the same name once the exit
    // animation is over.
    states->OpenParenthesis(std::string("Skills"), false);
    states->ChangeState(StateManagement::State::Customize_Skills, std::nullopt);
  }
  if (UI3DManager* scene = UI3DManager::Get()) scene->HideScene(true);
  if (auto* lights = Rerora::Lighting::LightingManager::Instance()) lights->SetState(Rerora::Lighting::LightStates::None);
  shownSkill = skill;
  // A negative id means the panel opens with no stat selected.
  selectedSkill = skill >= 0 ? Rerora::SkillsManager::Instance().GetSkill(skill) : nullptr;
  feedbackKind = -1;
  if (PerkFeedback) PerkFeedback->SetActive(false);
  ReEnableElementsForFPS(true);
  if (Hooks::hideFooter) Hooks::hideFooter();
  const ServerConnection* connection = ServerConnection::Instance();
  const PlayerData* player = PlayerData::Instance();
  // Being connected is not enough: the player data must exist and must not be in offline mode. The
  // result decides both the currency bar's buttons and btGet.
  const bool online = connection != nullptr && connection->IsConnected() && player != nullptr &&
                      !player->loginData.offlineMode;
  if (Hooks::showCurrencyBar) Hooks::showCurrencyBar(currencyBarPlaceholder.get());
  if (Hooks::currencyBarButtons) Hooks::currencyBarButtons(online);
  MeasureGridOnce();
  if (tfBannerDescr) tfBannerDescr->SetText(LocalizationManager::Localized("skills_get_it"));
  PlayStatsSound("menu_panel");
  UIDynamic::SendToActivePage("OnBigPanelAppearing");
  // Both flags are reset on each show: the first lets the removal message go out again, the second
  // makes Update watch for the end of the entrance.
  startRemoveMsgSent = false;
  checkIfEnterFinished = true;
  float wait = 0.0f;
  if (anim) {
    anim->SetBool("entering", true);
    if (NoEnterAnim) {
      // Starting at normalised time 1 puts the panel straight into its final pose. The appeared
      // message is therefore sent here, and the flag is cleared so that Update does not send it
      // again.
      anim->Play("PopupEnter", 0, 1.0f);
      UIDynamic::SendToActivePage("OnBigPanelAppeared");
      checkIfEnterFinished = false;
    } else {
      anim->Play("PopupStart", 0, 0.0f);
    }
    // A step of zero time applies the Play call now, so that the state read next is the one just
    // started.
    anim->Update(0.0f);
    const engine::AnimatorStateInfo state = anim->GetCurrentAnimatorStateInfo(0);
    // Playing time is length over speed: a 0.5 s clip at speed 2 gives 0.25 s. FillScroller waits
    // this long before building the first rows, and a speed of zero means no wait.
    wait = state.speed != 0.0f ? state.length / state.speed : 0.0f;
  } else {
    UIDynamic::SendToActivePage("OnBigPanelAppeared");
    checkIfEnterFinished = false;
  }
  if (tfTitle) tfTitle->SetText(LocalizationManager::Localized("skills_title"));
  // Ends a fill still running from an earlier show, so that two routines never work on
  // scrollerItems together. StopFill clears fillingScroller, which is why the flag is set after
  // it.
  StopFill();
  fillingScroller = true;
  fill_ = StartRoutine(FillScroller(this, wait));
  if (btGet) btGet->SetInteractable(online);
  StartRoutine(HubLightFade::Run());
  exiting = false;
  GameManager::Services().AnalyticsOnUICustomizationEnter("SkillsPage");
  if (Hooks::refreshHubStats) Hooks::refreshHubStats();
}

// Can be called with no fill running. It does not hide the spinner; Update does that on its next
// pass, once fillingScroller is false. Rows already built stay in scrollerItems for the next fill
// to reuse.
void UISkillsPanel::StopFill() {
  if (fill_.id != 0) StopRoutine(fill_);
  fill_ = {};
  fillingScroller = false;
  if (scrollerController_) scrollerController_->disactivateItemsOutOfScroll = disactivateItemsOutOfScroll_;
  if (scrollerContent) scrollerContent->gameObject()->SetActive(true);
}

// Fits whole rows into the visible height and stretches them to use it up. For height 960, item
// 280 and space 20, the step is 300, so 3 rows fit; each becomes (960 - 60) / 3 = 300, and the
// offset is floor(480 - (10 + 150)) = 320. At least one row is assumed, which also keeps the
// division off zero.
UISkillsPanel::GridMeasure UISkillsPanel::MeasureGrid(float visibleHeight, float itemSize, float itemSpace) {
  GridMeasure m;
  const float step = itemSize + itemSpace;
  m.rowsOnScreen = step > 0.0f ? std::max(1, static_cast<int32_t>(std::floor(visibleHeight / step))) : 1;
  m.itemSize = (visibleHeight - static_cast<float>(m.rowsOnScreen) * itemSpace) / static_cast<float>(m.rowsOnScreen);
  m.offset = std::floor(visibleHeight / 2.0f - (itemSpace / 2.0f + m.itemSize / 2.0f));
  return m;
}

void UISkillsPanel::MeasureGridOnce() {
  // With no ScrollSection the flag stays unset, so the next show tries again.
  if (isInitialized_ || !ScrollSection) return;
  engine::Transform* section = ScrollSection->transform();
  engine::Transform* scroller = section->Find("mask/scroller");
  scrollerController_ = scroller != nullptr ? scroller->gameObject()->GetComponent<ScrollerController>() : nullptr;
  if (engine::Transform* bar = section->Find("scrollBar")) {
    bar->gameObject()->SetActive(true);
    bar->gameObject()->SetActive(false);
  }
  if (engine::Transform* content = section->Find("mask/scroller/scrollerContent")) scrollerContent = content;
  auto* rect = scroller != nullptr ? engine::ui::RectTransform::Of(scroller->gameObject()) : nullptr;
  if (scrollerController_ && rect != nullptr) {
    // Remembers the template's own setting, which StopFill writes back to the controller.
    disactivateItemsOutOfScroll_ = scrollerController_->disactivateItemsOutOfScroll;
    engine::Vector3 corners[4];
    rect->GetWorldCorners(corners);
    UIRoot* root = UIRoot::Instance();
    const float scale = root != nullptr ? root->transform()->lossyScale().y : 1.0f;
    // The corners are in world units, so the height is divided by the root's scale: 480 at scale
    // 0.5 is 960 in the units of itemSize. A zero scale is treated as 1.
    const float h = (corners[1].y - corners[0].y) / (scale != 0.0f ? scale : 1.0f);
    const GridMeasure m = MeasureGrid(h, scrollerController_->itemSize, scrollerController_->itemsSpace);
    howManyItemsOnScreen_ = m.rowsOnScreen;
    scrollerController_->itemSize = m.itemSize;
    scrollerController_->offset = m.offset;
  }
  isInitialized_ = true;
}

engine::Routine UISkillsPanel::FillScroller(UISkillsPanel* self, float wait) {
  // The panel can be destroyed while the routine is suspended, so this reference is tested after
  // each co_await before self is touched again.
  engine::Ref<UISkillsPanel> host(self);
  if (self->loadingFillScroller) self->loadingFillScroller->SetActive(true);
  self->fillingScroller = true;
  // Only a first fill waits for the entrance to play. Later fills hide the old rows at once and
  // refill them, so no card from the last show stays visible if the fill stops early.
  if (self->scrollerItems.empty()) {
    co_await engine::WaitForSeconds{wait};
    if (!host) co_return;
  } else {
    for (auto& row : self->scrollerItems) {
      if (row) row->gameObject()->SetActive(false);
    }
  }
  std::vector<UISkillItem::UISkillItemData> entries;
  for (Rerora::SkillTypes type : OrderedSkillTypes()) entries.push_back({false, type});
  // Rounds up: 5 stats need 3 rows, the last with a single card.
  const size_t rows = (entries.size() + 1) / 2;
  for (size_t r = 0; r < rows; ++r) {
    // Covers both a row never built, as after an interrupted fill, and one that has since been
    // destroyed. Existing rows skip this block and its one-frame pause, so a complete grid refills
    // without yielding.
    if (r >= self->scrollerItems.size() || !self->scrollerItems[r]) {
      if (!self->rowTemplate) break;
      engine::GameObject* parent = self->scrollerContent ? self->scrollerContent->gameObject() : self->gameObject();
      engine::GameObject* row = engine::Instantiate(*self->rowTemplate, parent);
      // Named after the row's first card, counting from 1: item1, item3, item5.
      row->SetName("item" + std::to_string(2 * r + 1));
      if (r >= self->scrollerItems.size()) self->scrollerItems.resize(r + 1);
      self->scrollerItems[r] = row->GetComponent<UISkillItemsContainer>();
      co_await engine::NextFrame{};
      if (!host) co_return;
    }
    UISkillItemsContainer* row = self->scrollerItems[r].get();
    if (row == nullptr) continue;
    row->gameObject()->SetActive(true);
    if (auto* rect = engine::ui::RectTransform::Of(row->gameObject())) {
      // Rows are stacked downwards by hand: with a rowHeight of 200, row 2 sits at -400.
      rect->SetAnchoredPosition({0.0f, -static_cast<float>(r) * self->rowHeight});
    }
    const size_t i = 2 * r;
    if (row->skillItem1) row->skillItem1->Setup(entries[i], false);
    if (row->skillItem2) {
      // An odd count hides the second card of the last row.
      const bool has = i + 1 < entries.size();
      row->skillItem2->gameObject()->SetActive(has);
      if (has) row->skillItem2->Setup(entries[i + 1], false);
    }
  }
  // The grid holds every row: it neither scrolls nor recycles.
  if (engine::Transform* holder = self->scrollerContent ? self->scrollerContent->parent() : nullptr) {
    if (auto* view = holder->gameObject()->GetComponent<engine::ui::ScrollRect>()) view->SetEnabled(false);
    if (auto* controller = holder->gameObject()->GetComponent<ScrollerController>()) controller->SetEnabled(false);
  }
  self->fillingScroller = false;
  if (self->loadingFillScroller) self->loadingFillScroller->SetActive(false);
}

std::vector<Rerora::SkillTypes> UISkillsPanel::OrderedSkillTypes() {
  Rerora::SkillsManager& skills = Rerora::SkillsManager::Instance();
  std::vector<Rerora::SkillTypes> types = skills.GetSkillsTypesList();
  auto order = [&skills](Rerora::SkillTypes type) {
    const Rerora::Skill* stat = skills.GetSkillByType(type);
    // A stat without a record or data sorts as 0. The stable sort keeps equal values in the
    // manager's order, so cards do not change places between fills.
    return stat != nullptr && stat->data ? stat->data->UISortingOrder() : 0;
  };
  std::stable_sort(types.begin(), types.end(),
                   [&order](Rerora::SkillTypes a, Rerora::SkillTypes b) { return order(a) < order(b); });
  return types;
}

void UISkillsPanel::Update() {
  UpdatePerksFeedbacksAnim();
  // Skipped once the panel is exiting, so closing during the entrance does not report the panel as
  // having appeared.
  if (checkIfEnterFinished && !exiting && anim) {
    const engine::AnimatorStateInfo state = anim->GetCurrentAnimatorStateInfo(0);
    if (state.fullPathHash == kStatsEnterId && state.normalizedTime >= 1.0f) {
      UIDynamic::SendToActivePage("OnBigPanelAppeared");
      checkIfEnterFinished = false;
    }
  }
  // The spinner makes a full turn in 2.4 s. The second branch hides it when a fill was stopped
  // before reaching its own last line.
  if (fillingScroller && loadingFillScroller) {
    loadingFillScroller->transform()->Rotate(-engine::Vector3::forward(), kSpinnerDegreesPerSecond * TimeManager::deltaTime());
  } else if (loadingFillScroller && loadingFillScroller->activeSelf()) {
    loadingFillScroller->SetActive(false);
  }
  if (!exiting) return;
  // Without an animator there is no exit to wait for, and the panel goes on the first Update after
  // closing starts.
  if (anim && anim->GetCurrentAnimatorStateInfo(0).fullPathHash != kStatsExitId) return;
  // Cleared before the removal so that this block runs once per close.
  exiting = false;
  if (auto* states = StateManagement::AppStateManager::Get()) states->CloseParenthesis(std::string("Skills"));
  UIRoot::RemoveSkillsPanel();
  if (UIManager::ActivePageName() == "CustomizePage") UIDynamic::SendToActivePage("OnStartRemoveShopPopup");
}

void UISkillsPanel::Signal_OnBackRelease() {
  if (!UIRoot::IsInputValid() || exiting) return;
  // The back key may end an upgrade's animation; its flag must not outlive the panel.
  upgradingStat = false;
  PlayStatsSound("click");
  ClosePopupInternal();
}

void UISkillsPanel::OnBackButtonAction() {
  if (!exiting) Signal_OnBackRelease();
}

// Only begins the close. It sends the start message and turns the animator towards its exit;
// Update does the removal. A second call while exiting does nothing, so sounds and messages are
// not repeated.
void UISkillsPanel::ClosePopupInternal() {
  if (exiting) return;
  StopFill();
  startRemoveMsgSent = true;
  UIDynamic::SendToActivePage("OnStartRemoveBigPanel");
  PlayStatsSound("menu_panel");
  exiting = true;
  if (anim) anim->SetBool("entering", false);
}

void UISkillsPanel::OnHide() {
  UIScenePanel::OnHide();
  if (PerkFeedback) PerkFeedback->SetActive(false);
  // These switches last for one showing: NoEnterAnim here, and the two From flags below, must be
  // set again before the next one.
  NoEnterAnim = false;
  // The stats info opened from here goes with the panel, whichever way it closes.
  if (UIDynamic::UIDynamicManager* dynamic = UIDynamic::UIDynamicManager::Instance()) {
    if (UIInfoSkills* info = dynamic->GetElement<UIInfoSkills>(); info != nullptr && info->IsShown()) dynamic->Hide(info, true);
  }
  StopAllRoutines();
  // StopAllRoutines has already ended the fill, so the handle is dropped to keep a later StopFill
  // from using a stale one.
  fill_ = {};
  fillingScroller = false;
  upgradingStat = false;
  FromOpenBagPage = false;
  FromSkillsInvitePanel = false;
  if (Hooks::panelHidden) Hooks::panelHidden();
  if (Hooks::refreshHubStats) Hooks::refreshHubStats();
}

void UISkillsPanel::OnDisable() {
  // Without a UI manager there is no page left to notify.
  if (UIManager::Instance() == nullptr) return;
  // A panel disabled without going through ClosePopupInternal still has to announce its removal
  // first, so the page gets the start message before the removed one.
  if (!startRemoveMsgSent) UIDynamic::SendToActivePage("OnStartRemoveBigPanel");
  startRemoveMsgSent = true;
  UIDynamic::SendToActivePage("OnBigPanelRemoved");
}

void UISkillsPanel::Signal_OnShopBagRelease() {
  // A running upgrade blocks the shop and info buttons, while the back button stays usable and
  // clears the upgrade flag itself.
  if (!UIRoot::IsInputValid() || upgradingStat || exiting) return;
  PlayStatsSound("click");
  if (Hooks::shopPopupForBags) Hooks::shopPopupForBags(FromOpenBagPage, FromSkillsInvitePanel);
  GameManager::Services().SetShopStartArea("Bags");
  GameManager::Services().SetShopOpenedFromFooter(false);
  if (UIManager* pages = UIManager::Instance()) pages->PushPopup("ShopScrollerPage");
}

void UISkillsPanel::Signal_OnInfoRelease() {
  if (!UIRoot::IsInputValid() || upgradingStat || exiting) return;
  PlayStatsSound("click");
  UIRoot::ShowInfoSkillsPanel(false);
}

void UISkillsPanel::ShowPerkFeedback(engine::Vector3 position, int32_t kind) {
  // One flight at a time: a request made while the feedback object is active is dropped, leaving
  // the current target alone.
  if (!PerkFeedback || PerkFeedback->activeSelf()) return;
  if (PerkParticles_01) PerkParticles_01->SetStartColor(ParticlesColor);
  if (PerkParticles_02) PerkParticles_02->SetStartColor(ParticlesColor);
  // The hub's widget, when the page beneath carries one; else the old target stays.
  UIManager* pages = UIManager::Instance();
  UIPage* page = pages != nullptr ? pages->ActivePage() : nullptr;
  PlayerStatsIndicatorUI* widget = page != nullptr ? page->gameObject()->GetComponentInChildren<PlayerStatsIndicatorUI>() : nullptr;
  if (kind >= 0 && kind <= 3 && widget != nullptr) {
    feedbackKind = kind;
    // The order of this array gives kind its meaning: 0 power, 1 accuracy, 2 curve, 3 goalkeep.
    // The range check above keeps the index inside it.
    engine::Transform* rows[4] = {widget->power.get(), widget->accuracy.get(), widget->curve.get(), widget->goalkeep.get()};
    engine::ui::Image* tick = widget->GetLastFreeItem(rows[kind], kind);
    perkIconToReach_ = tick != nullptr ? tick->transform() : nullptr;
    engine::Transform* name = rows[kind] != nullptr ? rows[kind]->Find("name") : nullptr;
    perkTextToUse_ = name != nullptr ? name->gameObject()->GetComponent<engine::ui::Text>() : nullptr;
  }
  // The arrival burst is hidden at launch and switched on again when the flyer lands.
  if (PerkParticles_03) PerkParticles_03->gameObject()->SetActive(false);
  perkFlight_.Launch(*PerkFeedback, position);
}

// The flyer speeds up towards a point halfway between the tick and its row,
// lights the stat's name once on arrival and goes after 2 s.
void UISkillsPanel::UpdatePerksFeedbacksAnim() {
  if (!perkIconToReach_ || !PerkFeedback) return;
  const engine::Vector3 tick = perkIconToReach_->position();
  const engine::Transform* tickParent = perkIconToReach_->parent();
  const float parentY = tickParent != nullptr ? tickParent->position().y : tick.y;
  // Only the height is averaged: a tick at y 10 in a row at y 4 gives a target at y 7. It is
  // worked out every frame, so the flyer follows a widget that moves.
  const engine::Vector3 target{tick.x, parentY + (tick.y - parentY) * 0.5f, tick.z};
  if (!perkFlight_.Step(*PerkFeedback, target, engine::Time::deltaTime())) return;
  if (auto* own = PerkFeedback->GetComponent<engine::ParticleSystem>()) own->Stop();
  // Land decides whether the arrival effects run, so the burst and the hub refresh below are not
  // repeated on later frames.
  if (!perkFlight_.Land(perkTextToUse_.get())) return;
  if (PerkParticles_03) {
    PerkParticles_03->Stop();
    PerkParticles_03->Clear();
    PerkParticles_03->Play();
    PerkParticles_03->gameObject()->SetActive(true);
  }
  // The new tick appears as the feedback lands.
  if (Hooks::refreshHubStats) Hooks::refreshHubStats();
}

// Shares its list and counter with ReEnableElementsForFPS, so both have to be given the same pair.
void UISkillsPanel::DisableElementsForFPS() { CoveredElements::Cover(disactivablesElements, disableElementsCounter); }

void UISkillsPanel::ReEnableElementsForFPS(bool forced) {
  CoveredElements::Uncover(disactivablesElements, disableElementsCounter, forced);
}

// The currency bar is taken away while the shop popup is up, and OnShopPopupRemoved puts it back
// at this panel's placeholder.
void UISkillsPanel::OnShopPopupAppearing() {
  if (Hooks::hideCurrencyBar) Hooks::hideCurrencyBar();
}

void UISkillsPanel::OnShopPopupRemoved() {
  if (Hooks::showCurrencyBar) Hooks::showCurrencyBar(currencyBarPlaceholder.get());
}

void UISkillsPanel::Fields(engine::FieldVisitor& v) {
  v.Field("anim", anim);
  v.Field("rowTemplate", rowTemplate);
  v.Field("scrollerContent", scrollerContent);
  v.Field("loadingFillScroller", loadingFillScroller);
  v.Field("currencyBarPlaceholder", currencyBarPlaceholder);
  v.Field("btGet", btGet);
  v.Field("tfTitle", tfTitle);
  v.Field("tfBannerDescr", tfBannerDescr);
  v.Field("disactivablesElements", disactivablesElements);
  v.Field("rowHeight", rowHeight);
  v.Field("ScrollSection", ScrollSection);
  v.Field("PerkFeedback", PerkFeedback);
  v.Field("PerkParticles_01", PerkParticles_01);
  v.Field("PerkParticles_02", PerkParticles_02);
  v.Field("PerkParticles_03", PerkParticles_03);
  v.Field("ParticlesColor", ParticlesColor);
}

const engine::MessageTable& UISkillsPanel::Messages() const {
  using P = UISkillsPanel;
  // Built on the first call and shared by all panels. It extends the base panel's table, so the
  // base messages are still handled.
  static const engine::MessageTable table(
      UIScenePanel::Messages(),
      {engine::Message("Signal_OnBackRelease", &P::Signal_OnBackRelease),
       engine::Message("OnBackButtonAction", &P::OnBackButtonAction),
       engine::Message("Signal_OnShopBagRelease", &P::Signal_OnShopBagRelease),
       engine::Message("Signal_OnWantMoreRelease", &P::Signal_OnWantMoreRelease),
       engine::Message("Signal_OnInfoRelease", &P::Signal_OnInfoRelease),
       engine::Message("OnShopPopupAppearing", &P::OnShopPopupAppearing),
       engine::Message("OnShopPopupAppeared", &P::OnShopPopupAppeared),
       engine::Message("OnStartRemoveShopPopup", &P::OnStartRemoveShopPopup),
       engine::Message("OnShopPopupRemoved", &P::OnShopPopupRemoved)});
  return table;
}
