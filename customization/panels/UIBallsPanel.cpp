/*
 * Runs the balls page with its three tabs: ball cards, trails and goal effects. OnShow subscribes
 * to level upgrades, prepares texts and grids, and opens a tab; EnableTab builds a tab's content
 * the first time it is opened in a showing. Closing takes two steps: ClosePopupInternal starts the
 * exit, and Update removes the page once the animator is back in its start state. OnHide undoes
 * the subscriptions and resets the flags for the next showing. An upgrade counts the perk figures
 * up, and a separate flyer carries perk feedback to its icon.
 */
#include "customization/panels/UIBallsPanel.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "config/ConfigurationManager.h"
#include "config/ReroraABTests.h"
#include "customization/panels/CoveredElements.h"
#include "controller/GameManager.h"
#include "controller/GameManagerServices.h"
#include "core/state/AppStateManager.h"
#include "customization/BallsBonuses.h"
#include "customization/BallsManager.h"
#include "customization/balls/BallsCustomizationDataManager.h"
#include "customization/catalogue/CustomizationDownloadsManager.h"
#include "customization/equipment/PlayerCustomizationDataHolder.h"
#include "customization/panels/ContentScrollerUI.h"
#include "customization/panels/HubLightFade.h"
#include "customization/panels/PerkFeedbackFlight.h"
#include "customization/panels/UIBallsBonusPanel.h"
#include "customization/panels/UIBallsPerkInformationPopup.h"
#include "customization/panels/TrailsGridAdapter.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Messages.h"
#include "engine/Time.h"
#include "engine/TypeRegistry.h"
#include "engine/animation/Animation.h"
#include "engine/animation/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "engine/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "net/ServerConnection.h"
#include "persistence/LocalizationManager.h"
#include "persistence/PlayerData.h"
#include "presentation/audio/GameAudioManager.h"
#include "ui/UIRoot.h"
#include "ui/shell/ActivePageMessage.h"
#include "ui/shell/UI3DManager.h"
#include "ui/shell/UIDynamicManager.h"
#include "ui/shell/UIManager.h"
#include "ui/shell/UIPage.h"
#include "ui/widgets/UIElasticInAndOut.h"

ENGINE_REGISTER_TYPE(UIBallsPanel, UIScenePanel);
ENGINE_REGISTER_ENUM(UIBallsPanel::TabsType, Balls, Trails, GoalEffects);

namespace {

using Category = BallJsonData::BallCategory;
using CosmeticType = BallsCustomizationDataManager::BallCustomizationItemType;

void PlayPanelSound(const char* sound) {
  if (GameAudioManager* audio = GameAudioManager::Instance()) audio->PlaySound(sound, false);
}

// The numeric order of the category enum decides the sort, so reordering its values would reorder
// the page.
int32_t Rank(Category c) { return static_cast<int32_t>(c); }

// A ball without data is ranked as common.
Category CategoryOf(const BallObj& ball) { return ball.BallData ? ball.BallData->category : Category::common; }

// These hashes include the layer name and are compared with fullPathHash. PopupStart is both where
// entering begins and where leaving ends.
const int32_t kPageEnterId = engine::Animator::StringToHash("Base Layer.PopupEnter");
const int32_t kPageExitId = engine::Animator::StringToHash("Base Layer.PopupStart");

// "$" takes the value; the template's "-" marks go.
std::string PerkText(std::string templ, const std::string& value) {
  // Just the first "$" is replaced, and a template without one comes back without the value.
  // "+$-%" with "5" becomes "+5%".
  if (const size_t at = templ.find('$'); at != std::string::npos) templ.replace(at, 1, value);
  templ.erase(std::remove(templ.begin(), templ.end(), '-'), templ.end());
  return templ;
}

// "%g" drops trailing zeros and keeps six significant digits: 5.0 gives "5" and 2.5 gives "2.5".
std::string DefaultNumber(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
  return buf;
}

}  // namespace

// Empties the hooks. The panel tests a hook before it calls it, so after a reset it still works,
// only without the footer, currency bar and other outside effects.
void UIBallsPanel::Hooks::Reset() {
  takeForcedTab = nullptr;
  panelHidden = nullptr;
  hideFooter = nullptr;
  refreshFooter = nullptr;
  refreshHubStats = nullptr;
  ballUpgraded = nullptr;
  showCurrencyBar = nullptr;
  hideCurrencyBar = nullptr;
  currencyBarButtons = nullptr;
  currencyBarCountsDown = nullptr;
  cardsPageCountsDown = nullptr;
  bagPageTapListeners = nullptr;
  shopPopupForBags = nullptr;
}

void UIBallsPanel::TabData::Fields(engine::FieldVisitor& v) {
  v.Field("ofType", ofType);
  v.Field("buttonDisabledGO", buttonDisabledGO);
  v.Field("contentGO", contentGO);
  v.Field("tabName", tabName);
}

// ---------------------------------------------------------------- the lists

bool UIBallsPanel::BallComesFirst(const BallObj& a, const BallObj& b) {
  // Owned balls come first, then the higher stat sum, then the higher category, and the level
  // decides only within one category. Two owned balls with sums 9 and 7 are settled by the sum,
  // whatever their levels.
  if (a.IsOwned() != b.IsOwned()) return a.IsOwned();
  if (a.IsOwned()) {
    const float sa = a.getStatsSum(), sb = b.getStatsSum();
    if (sa != sb) return sa > sb;
    if (CategoryOf(a) == CategoryOf(b)) return a.level > b.level;
    return Rank(CategoryOf(a)) > Rank(CategoryOf(b));
  }
  // Balls not owned are compared by category alone; equal ones count as neither first, and the
  // stable sort keeps them in the manager's order.
  return Rank(CategoryOf(a)) > Rank(CategoryOf(b));
}

std::vector<BallObj*> UIBallsPanel::SortedBallList(BallsManager& balls) {
  std::vector<BallObj*> list = balls.GetBallList();
  // A ball not owned stays only if its data says it can be found in bags; an owned one stays even
  // without data.
  std::erase_if(list, [](const BallObj* b) { return !b->IsOwned() && !(b->BallData && b->BallData->foundInBags); });
  std::stable_sort(list.begin(), list.end(), [](const BallObj* a, const BallObj* b) { return BallComesFirst(*a, *b); });
  return list;
}

std::vector<int32_t> UIBallsPanel::ListedCosmetics(bool goalEffects, const std::function<bool(int32_t)>& owned) {
  const BallsCustomizationDataManager* cosmetics = BallsCustomizationDataManager::Get();
  if (cosmetics == nullptr) return {};
  struct Row {
    int32_t id;
    bool owned;
    int32_t rarity;
  };
  std::vector<Row> rows;
  for (int32_t id : cosmetics->GetAllIdsOfType(goalEffects ? CosmeticType::GoalEffect : CosmeticType::Trail)) {
    const auto data = cosmetics->GetBallCustomizationItemById(id);
    // An empty ownership function means that nothing is owned.
    const bool mine = owned && owned(id);
    // The default goal effect is listed even when it is neither owned nor found in bags.
    const bool keep = mine || data.foundInBags ||
                      (goalEffects && id == BallsCustomizationDataManager::DEFAULT_GOAL_EFFECT_ID);
    if (keep) rows.push_back({id, mine, static_cast<int32_t>(data.rarity)});
  }
  // Owned items come first and the higher rarity leads within each group: owned 0, not owned 3,
  // owned 2 becomes owned 2, owned 0, not owned 3. Ties keep the order of the data manager.
  std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) {
    if (a.owned != b.owned) return a.owned;
    return a.rarity > b.rarity;
  });
  std::vector<int32_t> ids;
  for (const Row& r : rows) ids.push_back(r.id);
  return ids;
}

// ---------------------------------------------------------------- showing

void UIBallsPanel::OnShow(int32_t showBallId) {
  UIScenePanel::OnShow();
  if (BallsManager* balls = BallsManager::Get()) {
    // Drops the token of an earlier showing first, so that showing twice without a hide does not
    // start two count-ups per upgrade.
    if (upgradeToken_ != 0) balls->onUpgradeBallUpdateValues.Unsubscribe(upgradeToken_);
    // The handler is stored in the manager and may be called after the panel is gone, so it holds
    // a Ref and tests it instead of using a bare pointer.
    engine::Ref<UIBallsPanel> self(this);
    upgradeToken_ = balls->onUpgradeBallUpdateValues.Subscribe([self](Category category) {
      if (self) self->StartBallPerkValuesTransition(category);
    });
  }
  // Kept for SetupBallSection, which may run much later, when the Balls tab is first opened. A
  // negative id asks for no particular ball.
  startingShowBall = showBallId;

  if (UI3DManager* scene = UI3DManager::Get()) scene->HideScene(true);
  if (auto* states = StateManagement::AppStateManager::Get()) {
    states->OpenParenthesis(std::string("Balls"), false);
    states->ChangeState(StateManagement::State::Customize_Balls, std::nullopt);
  }
  HidePerkFeedback();
  ReEnableElementsForFPS(true);
  if (Hooks::showCurrencyBar) Hooks::showCurrencyBar(currencyBarPlaceholder.get());
  if (Hooks::hideFooter) Hooks::hideFooter();
  // Has to run before SetupCategoryDescription, which tells the layout from whether newDescription
  // is active.
  SetupBallPerksABTest();
  const ConfigurationManager* config = ConfigurationManager::Instance();
  // The tab button stays hidden when the parameter or the whole configuration is missing.
  const bool goalEffects = config != nullptr && config->GetGeneralParameter("goalEffectsEnabled", false);
  if (goalEffectsTabButton) goalEffectsTabButton->SetActive(goalEffects);
  const ServerConnection* connection = ServerConnection::Instance();
  const PlayerData* player = PlayerData::Instance();
  // A connection alone is not enough: the player record has to exist and must not be in offline
  // mode.
  const bool online = connection != nullptr && connection->IsConnected() && player != nullptr &&
                      !player->loginData.offlineMode;
  if (Hooks::currencyBarButtons) Hooks::currencyBarButtons(online);

  // The speeds are set on the animation states and stay there, so this is done once per panel and
  // not at each showing.
  if (!isInitialized_) {
    ballsSectionAnim_ = BallsSection ? BallsSection->GetComponent<engine::Animation>() : nullptr;
    if (ballsSectionAnim_) {
      if (engine::AnimationState* enter = ballsSectionAnim_->GetState("shop_section_enter")) enter->speed = 3.0f;
      if (engine::AnimationState* exit = ballsSectionAnim_->GetState("shop_section_exit")) exit->speed = 4.0f;
    }
    isInitialized_ = true;
  }
  if (tfTitle) tfTitle->SetText(LocalizationManager::Localized("menu_balls"));
  if (tfGetMoreDescription) tfGetMoreDescription->SetText(LocalizationManager::Localized("balls_get_it"));
  if (tfGetMoreButtonLabel) tfGetMoreButtonLabel->SetText(LocalizationManager::Localized("balls_get_it"));
  SetupCategoryDescription();
  if (ballsSectionAnim_) ballsSectionAnim_->Play("shop_section_enter");
  if (BallsSection) BallsSection->SetActive(true);
  if (ballsSectionAnim_) ballsSectionAnim_->Stop();
  if (!NoEnterAnim) PlayPanelSound("menu_panel");

  // True while the page is still entering. Back, info and bonus buttons are ignored until it turns
  // false.
  checkIfEnterFinished = true;
  startRemoveMsgSent = false;
  if (anim) {
    anim->SetBool("entering", true);
    if (NoEnterAnim) {
      // Starts the enter clip at its end, so the page stands in place at once and input need not
      // wait.
      anim->Play("PopupEnter", 0, 1.0f);
      checkIfEnterFinished = false;
    } else {
      anim->Play("PopupStart", 0, 0.0f);
      // The update of zero length applies the start state right away, before EnableTab reads the
      // current state's length below.
      anim->Update(0.0f);
    }
  } else {
    // No state machine: nothing to wait for.
    checkIfEnterFinished = false;
  }
  // Has to come before EnableTab, which looks at the goal effects list to decide whether anything
  // slides in.
  SetupCosmeticGrids();
  if (Hooks::takeForcedTab) {
    // Without a forced tab the panel opens the one activeTab already holds; OnHide does not reset
    // it.
    if (const std::optional<int32_t> tab = Hooks::takeForcedTab()) activeTab = static_cast<TabsType>(*tab);
  }
  EnableTab(activeTab);
  StartRoutine(HubLightFade::Run());
  UIDynamic::SendToActivePage("OnBallsPanelAppeared");
  exiting = false;
  GameManager::Services().AnalyticsOnUICustomizationEnter("BallsPage");
}

void UIBallsPanel::SetupCosmeticGrids() {
  // Captures nothing and fetches the player at each call. Without a player everything counts as
  // not owned.
  auto owns = [](int32_t id) {
    const PlayerData* player = PlayerData::Instance();
    return player != nullptr && player->OwnProduct(id);
  };
  engine::Ref<UIBallsPanel> self(this);
  if (trailsAdapter) {
    trailsAdapter->Initialize(ListedCosmetics(false, owns));
    // Replaces the previous subscription, so one tap equips once however often the page has been
    // shown. A token of 0 stands for no subscription.
    if (trailClickToken_ != 0) trailsAdapter->OnItemClick.Unsubscribe(trailClickToken_);
    trailClickToken_ = trailsAdapter->OnItemClick.Subscribe([self](int32_t id) {
      if (self) self->OnTrailClick(id);
    });
  }
  if (goalEffectsAdapter) {
    goalEffectsAdapter->Initialize(ListedCosmetics(true, owns));
    if (effectClickToken_ != 0) goalEffectsAdapter->OnItemClick.Unsubscribe(effectClickToken_);
    effectClickToken_ = goalEffectsAdapter->OnItemClick.Subscribe([self](int32_t id) {
      if (self) self->OnGoalEffectClicked(id);
    });
  }
}

void UIBallsPanel::OnHide() {
  UIScenePanel::OnHide();
  if (BallsManager* balls = BallsManager::Get(); balls != nullptr && upgradeToken_ != 0) {
    balls->onUpgradeBallUpdateValues.Unsubscribe(upgradeToken_);
  }
  upgradeToken_ = 0;
  if (trailsAdapter && trailClickToken_ != 0) trailsAdapter->OnItemClick.Unsubscribe(trailClickToken_);
  if (goalEffectsAdapter && effectClickToken_ != 0) goalEffectsAdapter->OnItemClick.Unsubscribe(effectClickToken_);
  trailClickToken_ = effectClickToken_ = 0;
  HidePerkFeedback();
  // Ends the grid slides and perk count-ups that may still be running on this panel.
  StopAllRoutines();
  // Skipping the enter animation holds for one showing and has to be asked for again.
  NoEnterAnim = false;
  // ClosePopupInternal has already sent this message in a normal close. A page hidden directly
  // sends it here, so listeners get the start before the removal either way.
  if (!startRemoveMsgSent) UIDynamic::SendToActivePage("OnStartRemoveBallsPanel");
  UIDynamic::SendToActivePage("OnBallsPanelRemoved");
  if (Hooks::panelHidden) Hooks::panelHidden();
  if (newScroller) newScroller->DisableAllChildren();
  // The next showing builds each tab afresh when it is first opened, and firstSetup makes the info
  // button jump into place instead of sliding.
  ballSectionInitialized = trailSectionInitialized = effectsSectionInitialized = false;
  firstSetup = true;
  if (subscribed_) {
    if (auto* bundles = CustomizationDownloadsManager::Get()) bundles->RemoveListener(this);
    subscribed_ = false;
  }
}

// ---------------------------------------------------------------- frames and closing

void UIBallsPanel::Update() {
  UpdatePerksFeedbacksAnim();
  // Without an animator there is no exit clip to wait for, so a close is completed on the next
  // frame.
  if (!anim) {
    if (exiting) {
      exiting = false;
      if (auto* states = StateManagement::AppStateManager::Get()) states->CloseParenthesis(std::string("Balls"));
      UIRoot::RemoveBallsPanel();
    }
    return;
  }
  const engine::AnimatorStateInfo state = anim->GetCurrentAnimatorStateInfo(0);
  if (checkIfEnterFinished && !exiting) {
    // A normalized time of 1 means the enter clip has played through once; from then on the
    // buttons react.
    if (state.fullPathHash == kPageEnterId && state.normalizedTime >= 1.0f) checkIfEnterFinished = false;
  }
  // The exit is over when the animator has returned to its start state. Clearing the flag before
  // the removal keeps this from running twice.
  if (exiting && state.fullPathHash == kPageExitId) {
    exiting = false;
    if (auto* states = StateManagement::AppStateManager::Get()) states->CloseParenthesis(std::string("Balls"));
    UIRoot::RemoveBallsPanel();
  }
}

bool UIBallsPanel::HasEnterAnimationFinished() const {
  if (!anim) return true;
  return anim->GetCurrentAnimatorStateInfo(0).fullPathHash != kPageEnterId;
}

void UIBallsPanel::Signal_OnBackRelease() {
  // A tap during the enter or exit animation is dropped, not queued.
  if (!UIRoot::IsInputValid() || exiting || checkIfEnterFinished) return;
  PlayPanelSound("click");
  ClosePopupInternal();
}

void UIBallsPanel::OnBackButtonAction() {
  if (!exiting && !checkIfEnterFinished) Signal_OnBackRelease();
}

void UIBallsPanel::ClosePopupInternal() {
  // Only begins the close: the "entering" flag starts the exit clip and Update does the removal. A
  // second call while leaving does nothing, so the sound and message go out once.
  if (exiting) return;
  PlayPanelSound("menu_panel");
  UIDynamic::SendToActivePage("OnStartRemoveBallsPanel");
  startRemoveMsgSent = true;
  exiting = true;
  if (anim) anim->SetBool("entering", false);
}

// ---------------------------------------------------------------- tabs

const UIBallsPanel::TabData* UIBallsPanel::GetTabData(TabsType byType) const {
  for (const TabData& tab : allTabsData) {
    if (tab.ofType == byType) return &tab;
  }
  // An unknown type falls back to the first tab; null comes back only when there are no tabs.
  return allTabsData.empty() ? nullptr : &allTabsData.front();
}

void UIBallsPanel::Signal_OnTabReleased(int32_t tabIndex) {
  // Tapping the tab that is already open does nothing.
  if (static_cast<TabsType>(tabIndex) != activeTab) EnableTab(static_cast<TabsType>(tabIndex));
}

void UIBallsPanel::EnableTab(TabsType ofType) {
  for (TabData& tab : allTabsData) {
    const bool on = tab.ofType == ofType;
    if (tab.contentGO && tab.contentGO->activeSelf() != on) tab.contentGO->SetActive(on);
    // The disabled button is the opposite of the content: shown for each tab that is not chosen.
    // Both are switched only when their state differs.
    if (tab.buttonDisabledGO && tab.buttonDisabledGO->activeSelf() == on) tab.buttonDisabledGO->SetActive(!on);
    if (tab.tabName) tab.tabName->SetColor(on ? activeTabTextColor : disabledTabTextColor);
  }
  activeTab = ofType;
  switch (ofType) {
    case TabsType::Balls:
      // Built once per showing. Coming back from another tab finds the list as it was, since
      // SetupBallSection is not run again.
      if (!ballSectionInitialized) {
        ballSectionInitialized = true;
        if (newScroller) newScroller->SetCanvasGroupAlpha(0.0f);
        float wait = 0.0f;
        if (anim) {
          const engine::AnimatorStateInfo state = anim->GetCurrentAnimatorStateInfo(0);
          // Hands the real playing time of the current state to the scroller: a length of 0.5 at
          // speed 2 gives 0.25 s. A speed of 0 gives no wait instead of a division by zero.
          wait = state.speed != 0.0f ? state.length / state.speed : 0.0f;
        }
        SetupBallSection(wait, startingShowBall);
      }
      MoveInfoButton(false);
      break;
    case TabsType::Trails:
      // Without an adapter the flag stays false and nothing slides; the tab itself still opens.
      if (!trailSectionInitialized && trailsAdapter) {
        trailSectionInitialized = true;
        trailsAdapter->SetNormalizedOffset(0.0f);
        StartRoutine(TrailScrollerEnterAnimation());
      }
      MoveInfoButton(true);
      break;
    case TabsType::GoalEffects:
      if (!effectsSectionInitialized && goalEffectsAdapter) {
        effectsSectionInitialized = true;
        // An empty list keeps its content off: nothing slides in.
        if (!goalEffectsAdapter->Data().empty()) {
          goalEffectsAdapter->SetNormalizedOffset(0.0f);
          StartRoutine(GoalEffectScrollerEnterAnimation());
        }
      }
      MoveInfoButton(true);
      break;
  }
  // Cleared only after MoveInfoButton has read it above.
  firstSetup = false;
}

void UIBallsPanel::MoveInfoButton(bool out) {
  UIElasticInAndOut* button = infoButtonAnimation.get();
  if (button == nullptr) return;
  // The first tab of a show puts it in place; a tab change slides it from where it stands.
  if (firstSetup) {
    button->ResetPosition(out);
    return;
  }
  button->SetMovementOut(out);
  button->StartAnimationUsingCurrentPosition();
}

engine::Routine UIBallsPanel::TrailScrollerEnterAnimation() { return GridEnterAnimation(this, trailsAdapter); }

engine::Routine UIBallsPanel::GoalEffectScrollerEnterAnimation() {
  return GridEnterAnimation(this, goalEffectsAdapter);
}

// Slides a grid in from outStartX to 0 after a short wait. The grid is taken by value, so the
// coroutine holds its own Ref while it is suspended.
engine::Routine UIBallsPanel::GridEnterAnimation(UIBallsPanel* self, engine::Ref<TrailsGridAdapter> grid) {
  engine::Ref<UIBallsPanel> host(self);
  auto* content = grid ? engine::ui::RectTransform::Of(grid->gameObject()) : nullptr;
  if (content == nullptr) co_return;
  engine::Ref<engine::ui::RectTransform> rect(content);
  const float y = content->anchoredPosition().y;
  // Set before the wait, so the grid does not stand in its final place for the first 0.3 s.
  content->SetAnchoredPosition({outStartX, y});
  co_await engine::WaitForSeconds{0.3f};
  // The panel or the grid may be destroyed during any wait, so both are tested each time the
  // routine resumes.
  if (!host || !rect) co_return;
  float t = 0.0f;
  while (t <= inTime) {
    const float k = t / inTime;
    // The square makes the slide start slowly and speed up: at half the time k * k is 0.25, so
    // three quarters of the way are still left.
    rect->SetAnchoredPosition({outStartX - outStartX * k * k, y});
    co_await engine::NextFrame{};
    if (!host || !rect) co_return;
    t += engine::Time::deltaTime();
  }
  // The last step drawn in the loop is normally short of the end, so the exact position is set
  // here.
  rect->SetAnchoredPosition({0.0f, y});
}

void UIBallsPanel::SetupBallSection(float wait, int32_t startBallId) {
  BallsManager* balls = BallsManager::Get();
  if (balls == nullptr) return;
  const std::vector<BallObj*> sorted = SortedBallList(*balls);
  scrollerEntries.clear();
  const BallObj* start = nullptr;
  for (const BallObj* b : sorted) {
    scrollerEntries.push_back(b->ID);
    // Keeps the start ball only if it made it into the list; an id that was filtered out leaves it
    // null and the scroller gets no start ball.
    if (startBallId >= 0 && start == nullptr && b->ID == startBallId) start = b;
  }
  if (newScroller) newScroller->Setup(sorted, start, wait);
  // The flag prevents a second listener entry and is set only when the manager exists, so a later
  // setup can still subscribe.
  if (!subscribed_) {
    if (auto* bundles = CustomizationDownloadsManager::Get()) {
      bundles->AddListener(this);
      subscribed_ = true;
    }
  }
}

// ---------------------------------------------------------------- cosmetics and balls

void UIBallsPanel::OnTrailClick(int32_t trailId) { EquipCosmetic(trailId, trailsAdapter.get()); }

void UIBallsPanel::OnGoalEffectClicked(int32_t effectId) { EquipCosmetic(effectId, goalEffectsAdapter.get()); }

void UIBallsPanel::EquipCosmetic(int32_t id, TrailsGridAdapter* grid) {
  BallsCustomizationDataManager* cosmetics = BallsCustomizationDataManager::Get();
  // Tapping the item already equipped ends here, so it causes no redraw and no message to the
  // server.
  if (cosmetics == nullptr || cosmetics->IsEquipped(id)) return;
  cosmetics->EquipCustomizationItem(id);
  if (grid != nullptr) grid->UpdateAll();
  if (PlayerCustomizationDataHolder* slots = PlayerCustomizationDataHolder::Get()) {
    // The slots have to take over the new item before the data is sent, or the server would get
    // the previous choice.
    slots->UpdateBallSlotItems();
    slots->SendPlayerDataToServer();
  }
}

void UIBallsPanel::OnManagedContentBundleLoaded(const std::string& /*bundleName*/,
                                                const std::vector<std::shared_ptr<engine::BundleAsset>>& /*allAssets*/) {
  // The bundle's name is not looked at: whichever one arrives, all cards are refreshed, since any
  // of them may have waited for its picture.
  if (newScroller) newScroller->UpdateAllChildren();
}

void UIBallsPanel::OnDestroy() {
  // Covers a panel destroyed without OnHide. After a normal hide the flag and the token are
  // already cleared and nothing is left to do.
  if (subscribed_) {
    if (auto* bundles = CustomizationDownloadsManager::Get()) bundles->RemoveListener(this);
    subscribed_ = false;
  }
  if (BallsManager* balls = BallsManager::Get(); balls != nullptr && upgradeToken_ != 0) {
    balls->onUpgradeBallUpdateValues.Unsubscribe(upgradeToken_);
  }
}

void UIBallsPanel::OnEquipBall() {
  // Equipping changes two cards, the new one and the one that loses its mark, so the whole list is
  // refreshed.
  if (newScroller) newScroller->UpdateAllChildren();
  if (Hooks::refreshHubStats) Hooks::refreshHubStats();
}

// ---------------------------------------------------------------- shop and information

void UIBallsPanel::Signal_OnShopBagRelease() {
  if (!UIRoot::IsInputValid() || exiting) return;
  PlayPanelSound("click");
  if (Hooks::shopPopupForBags) Hooks::shopPopupForBags();
  // The start area and the origin are set before the page is pushed, so they are in place when it
  // opens.
  GameManager::Services().SetShopStartArea("Bags");
  GameManager::Services().SetShopOpenedFromFooter(false);
  if (UIManager* pages = UIManager::Instance()) pages->PushPopup("ShopScrollerPage");
}

void UIBallsPanel::Signal_OnBallsInfoRelease() {
  if (!UIRoot::IsInputValid() || checkIfEnterFinished) return;
  PlayPanelSound("click");
  UIRoot::ShowInfoBallsPanel();
}

void UIBallsPanel::Signal_OnBallsBonusInfo() {
  if (!UIRoot::IsInputValid() || checkIfEnterFinished) return;
  PlayPanelSound("click");
  if (auto* dynamic = UIDynamic::UIDynamicManager::Instance()) dynamic->Show<UIBallsBonusPanel>();
}

namespace {
// The popup is shown first and then filled, because Show is what hands out the instance to set up.
void ShowPerkInformation(Category category) {
  auto* dynamic = UIDynamic::UIDynamicManager::Instance();
  if (dynamic == nullptr) return;
  if (auto* popup = dynamic->Show<UIBallsPerkInformationPopup>()) popup->Setup(category);
}
}  // namespace

// The three info buttons map coins to common, experience to premium and leaderboard to vip, the
// same pairing that SetupCategoryDescription uses for its texts.
void UIBallsPanel::Signal_OnCoinsBoosterInfoRelease() { ShowPerkInformation(Category::common); }
void UIBallsPanel::Signal_OnXPBoosterInfoRelease() { ShowPerkInformation(Category::premium); }
void UIBallsPanel::Signal_OnLeaderboardBoosterInfoRelease() { ShowPerkInformation(Category::vip); }

void UIBallsPanel::OnShopPopupAppearing() {
  // The bar is hidden while the shop popup is up; OnShopPopupRemoved puts it back at this panel's
  // own placeholder.
  if (Hooks::hideCurrencyBar) Hooks::hideCurrencyBar();
}

void UIBallsPanel::OnShopPopupRemoved() {
  if (Hooks::showCurrencyBar) Hooks::showCurrencyBar(currencyBarPlaceholder.get());
}

void UIBallsPanel::DisableElementsForFPS() { CoveredElements::Cover(disactivablesElements, disableElementsCounter); }

void UIBallsPanel::ReEnableElementsForFPS(bool forced) {
  CoveredElements::Uncover(disactivablesElements, disableElementsCounter, forced);
}

// ---------------------------------------------------------------- perks

void UIBallsPanel::SetupBallPerksABTest() {
  const ReroraABTests* tests = ReroraABTests::Instance();
  // Without the test service the old layout is used. One of the two descriptions is switched on
  // and the other off, and the tabs' offset goes with the choice.
  const bool revamp = tests != nullptr && tests->IsInGroupsForAbTest(BALL_PERKS_REVAMP_AB_TEST, {"A"});
  if (newDescription) newDescription->SetActive(revamp);
  if (oldDescription) oldDescription->SetActive(!revamp);
  if (tabsContainerRectTransform) {
    engine::Vector2 offset = tabsContainerRectTransform->offsetMax();
    offset.y = -(revamp ? TAB_CONTAINER_Y_OFFSET_NEW : TAB_CONTAINER_Y_OFFSET_OLD);
    tabsContainerRectTransform->SetOffsetMax(offset);
  }
}

// Writes the perks into the layout that SetupBallPerksABTest has chosen: texts only in the new
// one, icons and values in the old one. Missing bonuses give empty texts.
void UIBallsPanel::SetupCategoryDescription() {
  const BallsBonuses* bonuses = BallsBonuses::Get();
  auto perk = [bonuses](Category c) {
    const auto texts = bonuses != nullptr ? bonuses->GetBallCategoryBonusTexts(c) : std::nullopt;
    return texts ? texts->perk : std::string();
  };
  const bool revamp = newDescription && newDescription->activeSelf();
  if (revamp) {
    if (collectionBoosterCoins_new) collectionBoosterCoins_new->SetText(perk(Category::common));
    if (collectionBoosterXP_new) collectionBoosterXP_new->SetText(perk(Category::premium));
    if (collectionBoosterLeaderboards_new) collectionBoosterLeaderboards_new->SetText(perk(Category::vip));
    return;
  }
  struct Row {
    Category category;
    engine::ui::Image* icon;
    engine::ui::Text* value;
  };
  for (const Row& row : {Row{Category::common, standardIcon.get(), tfValueStandard.get()},
                         Row{Category::premium, premiumIcon.get(), tfValuePremium.get()},
                         Row{Category::vip, vipIcon.get(), tfValueVip.get()}}) {
    if (row.icon != nullptr) {
      const auto picture = bonuses != nullptr ? bonuses->GetBallCategoryBonusSprite(row.category) : nullptr;
      row.icon->SetSprite(picture);
      // No picture for the kind: no empty frame either.
      row.icon->SetEnabled(picture != nullptr);
    }
    if (row.value != nullptr) row.value->SetText(perk(row.category));
  }
}

void UIBallsPanel::StartBallPerkValuesTransition(Category category) {
  const BallsBonuses* bonuses = BallsBonuses::Get();
  if (bonuses == nullptr) return;
  const int32_t level = bonuses->GetBallsTotalLevelByCategory(category);
  // Counts from the bonus of one level less to the bonus of the present total: a total of 12 runs
  // from the value at 11 to the value at 12. A total of 0 starts from 0.
  const float start = level >= 1 ? bonuses->GetBonusValueFromLevel(category, static_cast<float>(level - 1)) : 0.0f;
  const float target = bonuses->GetBonusValueFromLevel(category, static_cast<float>(level));
  StartRoutine(TransitionBallPerkValues(this, category, start, target));
}

engine::Routine UIBallsPanel::TransitionBallPerkValues(UIBallsPanel* self, Category category, float start,
                                                       float target) {
  engine::Ref<UIBallsPanel> host(self);
  const BallsBonuses* bonuses = BallsBonuses::Get();
  if (bonuses == nullptr) co_return;
  // Copied into the coroutine, so the text stays valid across the waits.
  const std::string templ = bonuses->GetBallBonusLocalisedString(category);
  engine::Ref<engine::ui::Text> field;
  // Just the figures of the new layout are counted up; a category without a figure of its own ends
  // the routine.
  switch (category) {
    case Category::common: field = self->collectionBoosterCoins_new; break;
    case Category::premium: field = self->collectionBoosterXP_new; break;
    case Category::vip: field = self->collectionBoosterLeaderboards_new; break;
    default: co_return;
  }
  if (!field) co_return;
  const float difference = target - start;
  float current = start;
  // When the target is not above the start the loop is skipped and the final value appears at
  // once.
  while (current < target) {
    // The count takes one second.
    current = std::min(target, current + engine::Time::deltaTime() * difference);
    field->SetText(PerkValueText(templ, category, current, false));
    co_await engine::NextFrame{};
    if (!host || !field) co_return;
  }
  field->SetText(PerkValueText(templ, category, target, true));
}

// While counting, common shows whole numbers and the others two decimals, which keeps the text
// from changing its length at each frame; the final value is shown as it is. A common 12.5 reads
// "13" on the way and "12.5" at the end, a premium 1.5 reads "1.50" and then "1.5".
std::string UIBallsPanel::PerkValueText(const std::string& templ, Category category, float value, bool final) {
  char shown[32];
  if (final) {
    return PerkText(templ, DefaultNumber(value));
  }
  if (category == Category::common) {
    std::snprintf(shown, sizeof shown, "%d", static_cast<int32_t>(std::lround(value)));
  } else {
    std::snprintf(shown, sizeof shown, "%.2f", static_cast<double>(value));
  }
  return PerkText(templ, shown);
}

// ---------------------------------------------------------------- feedback

float UIBallsPanel::BallScrollerHeight() const {
  return ballScrollerRectTransform ? ballScrollerRectTransform->rect().height : 0.0f;
}

engine::Vector3 UIBallsPanel::PerkTargetOf(Category category) const {
  const engine::Ref<engine::Transform>* target = nullptr;
  switch (category) {
    case Category::common: target = &BallPerksNewFreeCoinsTransform; break;
    case Category::premium: target = &BallPerksNewXPBoostTransform; break;
    case Category::vip: target = &BallPerksNewLeaderboardBoostTransform; break;
    default: break;
  }
  // A category without a target, or a target that is not set, gives the zero vector, so callers
  // cannot tell it from a real position there.
  return target != nullptr && *target ? (*target)->position() : engine::Vector3{};
}

void UIBallsPanel::HidePerkFeedback() {
  if (PerkFeedback) PerkFeedback->SetActive(false);
  // Switches off all three glows, whichever category was shown last.
  for (auto* glow : {&PerkFeedbackCommonGlowBg, &PerkFeedbackPremiumGlowBg, &PerkFeedbackVipGlowBg})
    if (*glow) (*glow)->SetActive(false);
}

void UIBallsPanel::ShowPerkFeedback(engine::Vector3 position, Category category) {
  // A flyer still on show is not interrupted: a second request in that time is dropped.
  if (!PerkFeedback || PerkFeedback->activeSelf()) return;
  // The common set is the default and also serves any category not named below. Legendary shares
  // the vip set.
  engine::Color color = ParticlesColorCommon;
  perkGlowToUse_ = PerkFeedbackCommonGlowBg;
  perkIconToReach_ = PerkFeedbackCommonIcon;
  perkTextToUse_ = tfValueStandard;
  if (category == Category::vip || category == Category::legendary) {
    color = ParticlesColorVip;
    perkGlowToUse_ = PerkFeedbackVipGlowBg;
    perkIconToReach_ = PerkFeedbackVipIcon;
    perkTextToUse_ = tfValueVip;
  } else if (category == Category::premium) {
    color = ParticlesColorRare;
    perkGlowToUse_ = PerkFeedbackPremiumGlowBg;
    perkIconToReach_ = PerkFeedbackPremiumIcon;
    perkTextToUse_ = tfValuePremium;
  }
  // Coloured before the launch, so the flight does not begin in the previous category's colour.
  if (PerkParticles_01) PerkParticles_01->SetStartColor(color);
  if (PerkParticles_02) PerkParticles_02->SetStartColor(color);
  perkFlight_.Launch(*PerkFeedback, engine::Vector3{position.x, position.y, 0.0f});
  // Stays off during the flight; UpdatePerksFeedbacksAnim lights it on arrival.
  if (perkGlowToUse_) perkGlowToUse_->SetActive(false);
}

// The flyer speeds up towards its figure, lights it once on arrival and goes after 2 s.
void UIBallsPanel::UpdatePerksFeedbacksAnim() {
  // Until ShowPerkFeedback has chosen an icon there is nothing to fly to, so the call from Update
  // ends here.
  if (!perkIconToReach_ || !PerkFeedback) return;
  // The icon's position is read again each frame, so the flyer follows it if the layout moves.
  const bool there = perkFlight_.Step(*PerkFeedback, perkIconToReach_->position(), engine::Time::deltaTime());
  // A hidden flyer no longer lands.
  if (!PerkFeedback->activeSelf() || !there) return;
  if (perkFlight_.Land(perkTextToUse_.get()) && perkGlowToUse_) perkGlowToUse_->SetActive(true);
  if (auto* own = PerkFeedback->GetComponent<engine::ParticleSystem>()) own->Stop();
}

// ---------------------------------------------------------------- data

void UIBallsPanel::Fields(engine::FieldVisitor& v) {
  // The strings are the names under which the visitor sees the members, so renaming a member in
  // code must leave its string as it is.
  v.Field("anim", anim);
  v.Field("newScroller", newScroller);
  v.Field("trailsAdapter", trailsAdapter);
  v.Field("goalEffectsAdapter", goalEffectsAdapter);
  v.Field("currencyBarPlaceholder", currencyBarPlaceholder);
  v.Field("goalEffectsTabButton", goalEffectsTabButton);
  v.Field("oldDescription", oldDescription);
  v.Field("newDescription", newDescription);
  v.Field("disactivablesElements", disactivablesElements);
  v.Field("allTabsData", allTabsData);
  v.Field("activeTabTextColor", activeTabTextColor);
  v.Field("disabledTabTextColor", disabledTabTextColor);
  v.Field("tfTitle", tfTitle);
  v.Field("tfGetMoreDescription", tfGetMoreDescription);
  v.Field("tfGetMoreButtonLabel", tfGetMoreButtonLabel);
  v.Field("tfValueStandard", tfValueStandard);
  v.Field("tfValuePremium", tfValuePremium);
  v.Field("tfValueVip", tfValueVip);
  v.Field("standardIcon", standardIcon);
  v.Field("premiumIcon", premiumIcon);
  v.Field("vipIcon", vipIcon);
  v.Field("infoButtonAnimation", infoButtonAnimation);
  v.Field("collectionBoosterCoins_new", collectionBoosterCoins_new);
  v.Field("collectionBoosterXP_new", collectionBoosterXP_new);
  v.Field("collectionBoosterLeaderboards_new", collectionBoosterLeaderboards_new);
  v.Field("ballScrollerRectTransform", ballScrollerRectTransform);
  v.Field("tabsContainerRectTransform", tabsContainerRectTransform);
  v.Field("BallsSection", BallsSection);
  v.Field("BallPerksNewFreeCoinsTransform", BallPerksNewFreeCoinsTransform);
  v.Field("BallPerksNewXPBoostTransform", BallPerksNewXPBoostTransform);
  v.Field("BallPerksNewLeaderboardBoostTransform", BallPerksNewLeaderboardBoostTransform);
  v.Field("PerkFeedback", PerkFeedback);
  v.Field("PerkParticles_01", PerkParticles_01);
  v.Field("PerkParticles_02", PerkParticles_02);
  v.Field("ParticlesColorCommon", ParticlesColorCommon);
  v.Field("ParticlesColorRare", ParticlesColorRare);
  v.Field("ParticlesColorVip", ParticlesColorVip);
  v.Field("PerkFeedbackCommonGlowBg", PerkFeedbackCommonGlowBg);
  v.Field("PerkFeedbackPremiumGlowBg", PerkFeedbackPremiumGlowBg);
  v.Field("PerkFeedbackVipGlowBg", PerkFeedbackVipGlowBg);
  v.Field("PerkFeedbackCommonIcon", PerkFeedbackCommonIcon);
  v.Field("PerkFeedbackPremiumIcon", PerkFeedbackPremiumIcon);
  v.Field("PerkFeedbackVipIcon", PerkFeedbackVipIcon);
}

const engine::MessageTable& UIBallsPanel::Messages() const {
  using P = UIBallsPanel;
  // Built on the first call and shared by all panels of this class. It extends the base class's
  // table, and a new handler has to be entered here to be found by its name.
  static const engine::MessageTable table(
      UIScenePanel::Messages(),
      {engine::Message("Signal_OnBackRelease", &P::Signal_OnBackRelease),
       engine::Message("OnBackButtonAction", &P::OnBackButtonAction),
       engine::Message("Signal_OnTabReleased", &P::Signal_OnTabReleased),
       engine::Message("Signal_OnShopBagRelease", &P::Signal_OnShopBagRelease),
       engine::Message("Signal_OnWantMoreBagsRelease", &P::Signal_OnWantMoreBagsRelease),
       engine::Message("Signal_OnBallsInfoRelease", &P::Signal_OnBallsInfoRelease),
       engine::Message("Signal_OnBallsBonusInfo", &P::Signal_OnBallsBonusInfo),
       engine::Message("Signal_OnCoinsBoosterInfoRelease", &P::Signal_OnCoinsBoosterInfoRelease),
       engine::Message("Signal_OnXPBoosterInfoRelease", &P::Signal_OnXPBoosterInfoRelease),
       engine::Message("Signal_OnLeaderboardBoosterInfoRelease", &P::Signal_OnLeaderboardBoosterInfoRelease),
       engine::Message("OnShopPopupAppearing", &P::OnShopPopupAppearing),
       engine::Message("OnShopPopupAppeared", &P::OnShopPopupAppeared),
       engine::Message("OnStartRemoveShopPopup", &P::OnStartRemoveShopPopup),
       engine::Message("OnShopPopupRemoved", &P::OnShopPopupRemoved),
       engine::Message("OnEquipBall", &P::OnEquipBall)});
  return table;
}
