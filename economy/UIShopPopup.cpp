/*
 * Runs the shop popup: a menu plus sections for currency packs, bags and balls, of which one is
 * current. Static entry flags, set before the popup shows, tell Signal_OnShow which section to
 * open first; later changes go through GoToState, which swaps sections by their exit and enter
 * clips and fills the new one. Closing takes two steps: ClosePopupInternal starts the exit
 * animation, and Update pops the popup once that has ended. The balls list is filled by a routine
 * over several frames and then scrolled by reusing a small pool of items.
 */
#include "economy/UIShopPopup.h"

#include <algorithm>
#include <cmath>

#include "config/ConfigurationManager.h"
#include "config/ReroraABTests.h"
#include "config/records/BagData.h"
#include "config/records/CostData.h"
#include "config/records/OpenBagSetupData.h"
#include "controller/GameManager.h"
#include "core/StringUtils.h"
#include "economy/CurrencyBarManager.h"
#include "economy/UICurrencyBar.h"
#include "economy/shop/UIShopCashGoldItem.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Template.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "engine/animation/Animation.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorHash.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "persistence/LocalizationManager.h"
#include "net/ServerConnection.h"
#include "persistence/PlayerData.h"
#include "ui/UIRoot.h"
#include "ui/widgets/ButtonStateSwapper.h"
#include "ui/widgets/ScrollerController.h"
#include "core/TimeManager.h"
#include "ui/shell/PopupAnimator.h"
#include "ui/shell/UIElement.h"
#include "ui/shell/UIManager.h"
#include "ui/shell/UIPage.h"
#include "ui/shell/UIPopup.h"

ENGINE_REGISTER_TYPE(UIShopPopup, engine::Component);

namespace {

// The static members outlive any one popup, so they are put back to their start values when the
// engine resets. The comma expression yields true, which lets a namespace variable's initialiser
// do the registering.
bool registeredReset = (engine::OnEngineReset([] {
                          UIShopPopup::SelectedBagCategory = 0;
                          UIShopPopup::buyingObject = false;
                          UIShopPopup::SavedBallCategoryTab = UIShopPopup::BallCategories::Standard;
                          UIShopPopup::ClearEntryFlags();
                        }),
                        true);

using Category = BagData::BagCategory;

void Sound(const char* name) {
  if (UIDynamic::UIElement::playSound) UIDynamic::UIElement::playSound(name, false);
}

bool Online() { return engine::Application::internetReachability() != engine::NetworkReachability::NotReachable; }

// A negative count is taken as 0, so it can't cancel bags of the other kind when plain and promo
// are added: -1 and 2 give 2, not 1.
int32_t Owned(Category category) { return std::max(0, OpenBagSetupData::Owned(category)); }

// The three bags of the section: their names under it, categories and product.
struct BagRow {
  // The path is relative to BagsSection, and productId is the base to which InitBagSection adds
  // its prefix and suffix.
  const char* path;
  Category plain;
  Category promo;
  const char* productId;
};
// The order is fixed: SelectedBagCategory and the category given to OnBagRelease index this table,
// and the discount flags, discount roots and text names are listed in the same order.
constexpr std::array<BagRow, 3> kBags{{
    {"StandardBag", Category::common, Category::commonPromo, "bag_common"},
    {"PremiumBag", Category::premium, Category::premiumPromo, "bag_premium"},
    {"VipBag", Category::vip, Category::vipPromo, "bag_vip"},
}};

// A missing root and a missing path both give null, and the helpers below pass that on, so a
// section without some child simply skips the update for it.
engine::GameObject* Child(engine::GameObject* root, const std::string& path) {
  if (root == nullptr) return nullptr;
  engine::Transform* found = root->transform()->Find(path);
  return found != nullptr ? found->gameObject() : nullptr;
}

engine::ui::Text* TextAt(engine::GameObject* root, const std::string& path) {
  engine::GameObject* go = Child(root, path);
  return go != nullptr ? go->GetComponent<engine::ui::Text>() : nullptr;
}

void SetActiveAt(engine::GameObject* root, const std::string& path, bool active) {
  if (engine::GameObject* go = Child(root, path)) go->SetActive(active);
}

}  // namespace

// Built on first use and shared by all popups, so a hook may be set before any popup exists.
UIShopPopup::Hooks& UIShopPopup::hooks() {
  static Hooks h;
  return h;
}

// The flags describe a single visit. Callers set them before the popup shows and Signal_OnHide
// clears them, so that they can't steer the next visit.
void UIShopPopup::ClearEntryFlags() {
  fromMinigamesMenu = fromCustomizeBag = gotoBags = backToBallsPanel = backToSkillsPanel = false;
  FromBallsPanel = FromSkillsPanel = FromSkillsInvitePanel = BagDiscountEnabled = fromOpenBag = false;
  fromCustomizeBall = gotoBalls = gotoHardCurrency = gotoSoftCurrency = backToTimedBagPanel = false;
  FromTimedBagPanel = NoEnterAnim = fromPromoRedirect = false;
}

void UIShopPopup::Fields(engine::FieldVisitor& visitor) {
  (void)registeredReset;
  engine::MonoBehaviour::Fields(visitor);
  visitor.Field("currencyBarPlaceholder", currencyBarPlaceholder);
  visitor.Field("tfTitle", tfTitle);
  visitor.Field("MenuSection", MenuSection);
  visitor.Field("CurrenciesSection", CurrenciesSection);
  visitor.Field("BagsSection", BagsSection);
  visitor.Field("BallsSection", BallsSection);
  visitor.Field("PromoGo", PromoGo);
  visitor.Field("btInfoBall", btInfoBall);
  visitor.Field("loadingFillScroller", loadingFillScroller);
  visitor.Field("tfCashBtnLabel", tfCashBtnLabel);
  visitor.Field("tfGoldBtnLabel", tfGoldBtnLabel);
  visitor.Field("tfBallsBtnLabel", tfBallsBtnLabel);
  visitor.Field("tfBagsBtnLabel", tfBagsBtnLabel);
  visitor.Field("tfPromoBtnLabel", tfPromoBtnLabel);
  visitor.Field("btStandardBalls", btStandardBalls);
  visitor.Field("btPremiumBalls", btPremiumBalls);
  visitor.Field("btCountryBalls", btCountryBalls);
  visitor.Field("btOwnedBalls", btOwnedBalls);
  visitor.Field("btFreeCashButton", btFreeCashButton);
  visitor.Field("bagStandardDiscountRoot", bagStandardDiscountRoot);
  visitor.Field("bagPremiumDiscountRoot", bagPremiumDiscountRoot);
  visitor.Field("bagVipDiscountRoot", bagVipDiscountRoot);
  visitor.Field("packItemTemplate", packItemTemplate);
  visitor.Field("ballItemTemplate", ballItemTemplate);
  visitor.Field("anim", anim);
}

// Buttons and other senders reach these methods by the strings, not by the C++ names, so renaming
// a method must leave its string alone. The table is built once and extends the base class's own.
const engine::MessageTable& UIShopPopup::Messages() const {
  static const engine::MessageTable table(
      engine::MonoBehaviour::Messages(),
      {engine::Message("OnBackButtonAction", &UIShopPopup::OnBackButtonAction),
       engine::Message("UpdateOnPromoPurchase", &UIShopPopup::UpdateOnPromoPurchase),
       engine::Message("OnSoftCurrencyPlusRelease", &UIShopPopup::OnSoftCurrencyPlusRelease),
       engine::Message("OnHardCurrencyPlusRelease", &UIShopPopup::OnHardCurrencyPlusRelease),
       engine::Message("Signal_OnHardCurrencyRelease", &UIShopPopup::Signal_OnHardCurrencyRelease),
       engine::Message("Signal_OnSoftCurrencyRelease", &UIShopPopup::Signal_OnSoftCurrencyRelease),
       engine::Message("Signal_OnBagsRelease", &UIShopPopup::Signal_OnBagsRelease),
       engine::Message("Signal_OnStandardBagRelease", &UIShopPopup::Signal_OnStandardBagRelease),
       engine::Message("Signal_OnPremiumBagRelease", &UIShopPopup::Signal_OnPremiumBagRelease),
       engine::Message("Signal_OnVipBagRelease", &UIShopPopup::Signal_OnVipBagRelease),
       engine::Message("Signal_OnBackRelease", &UIShopPopup::Signal_OnBackRelease),
       engine::Message("Signal_OnTabStandardBallsRelease", &UIShopPopup::Signal_OnTabStandardBallsRelease),
       engine::Message("Signal_OnTabPremiumBallsRelease", &UIShopPopup::Signal_OnTabPremiumBallsRelease),
       engine::Message("Signal_OnTabCountryBallsRelease", &UIShopPopup::Signal_OnTabCountryBallsRelease),
       engine::Message("Signal_OnTabOwnedBallsRelease", &UIShopPopup::Signal_OnTabOwnedBallsRelease),
       engine::Message("Signal_OnBallsInfoRelease", &UIShopPopup::Signal_OnBallsInfoRelease),
       engine::Message("Signal_OnPromotionsRelease", &UIShopPopup::Signal_OnPromotionsRelease),
       engine::Message("Signal_OnBallsRelease", &UIShopPopup::Signal_OnBallsRelease),
       engine::Message("Signal_OnFreeCoinsRelease", &UIShopPopup::Signal_OnFreeCoinsRelease),
       engine::Message("Signal_OnActualItemChanged", &UIShopPopup::Signal_OnActualItemChanged)});
  return table;
}

void UIShopPopup::Awake() {
  // The first show was announced before this component woke.
  popupWatch_.Follow(gameObject(), [this](UIPopup* p) { Signal_OnShow(p); }, [this](UIPopup* p) { Signal_OnHide(p); });
}

void UIShopPopup::OnDestroy() {
  // The two callbacks given to the watch in Awake capture this, so they must not outlive the
  // component.
  popupWatch_.Release();
}

const char* UIShopPopup::TitleKey(State state) {
  switch (state) {
    case MenuPage: return "shop_title";
    // The two currency titles are swapped on purpose: the packaged texts name them so.
    case HardCurrency: return "menu_coins";
    case SoftCurrency: return "menu_cash";
    case Bags: return "shop_bags";
    case Balls: return "shop_balls";
    // GoToState returns before it asks for a title in this state, so the empty key is not looked
    // up there.
    case NONE: break;
  }
  return "";
}

// The result always ends in one half, so a cut-off item at the edge hints that the list goes on.
// 4.7 items of room give 4.5, while 4.3 give 3.5. Room below 0.5 gives -0.5, which BallScrollerFit
// treats as no fit.
float UIShopPopup::VisibleBallItems(float room) {
  const float whole = std::floor(room);
  return room >= whole + 0.5f ? whole + 0.5f : whole - 0.5f;
}

// Offline mode counts as not connected even while the connection is up. Without player data the
// connection alone decides.
bool UIShopPopup::Connected() {
  const ServerConnection* connection = ServerConnection::Instance();
  const PlayerData* player = PlayerData::Instance();
  return connection != nullptr && connection->IsConnected() && !(player != nullptr && player->loginData.offlineMode);
}

int32_t UIShopPopup::MenuBagCount() {
  int32_t total = 0;
  for (const BagRow& bag : kBags) total += Owned(bag.plain) + Owned(bag.promo);
  return total;
}

namespace {

// The two currency states share one section, so one slot.
size_t SectionSlot(UIShopPopup::State state) {
  switch (state) {
    case UIShopPopup::MenuPage: return 0;
    case UIShopPopup::Bags: return 2;
    case UIShopPopup::Balls: return 3;
    // NONE would land here as well, but the callers pass real sections only.
    default: return 1;
  }
}
const char* EnterClip(UIShopPopup::State state) {
  return state == UIShopPopup::MenuPage ? "shop_menusection_enter" : "shop_section_enter";
}
const char* ExitClip(UIShopPopup::State state) {
  return state == UIShopPopup::MenuPage ? "shop_menusection_exit" : "shop_section_exit";
}
engine::Animation* ClipsOf(engine::GameObject* section) {
  return section != nullptr ? section->GetComponent<engine::Animation>() : nullptr;
}
// HardCurrency stands for both currency states, since they share one section object; listing both
// would handle that section twice.
constexpr UIShopPopup::State kSections[] = {UIShopPopup::MenuPage, UIShopPopup::HardCurrency, UIShopPopup::Bags,
                                            UIShopPopup::Balls};

}  // namespace

// A page need not handle these messages: DontRequireReceiver lets them pass without a receiver,
// and with no active page nothing is sent.
void UIShopPopup::SendToActivePage(const char* message) const {
  UIManager* manager = UIManager::Instance();
  UIPage* page = manager != nullptr ? manager->ActivePage() : nullptr;
  if (page != nullptr) page->gameObject()->SendMessage(message, engine::SendMessageOptions::DontRequireReceiver);
}

// Prepares a whole visit. The order matters: one-time building first, then texts, then all
// sections off, then the first section, and last the enter animation with its messages to the
// page.
void UIShopPopup::Signal_OnShow(UIPopup* /*popup*/) {
  buyingObject = false;
  // Stays false until the end of this method, so OnBackButtonAction can't start closing a popup
  // that is only partly set up.
  onShowCompleted = false;
  if (hooks().keepReconnectionOnShop) hooks().keepReconnectionOnShop(true);
  if (currencyBarPlaceholder) {
    CurrencyBarManager* bars = CurrencyBarManager::GetOrCreate();
    bars->ShowCurrencyBar(currencyBarPlaceholder.get(), true);
    if (UICurrencyBar* bar = bars->CurrencyBar()) {
      // Without a connection the bar's plus buttons are turned off, as they lead to packs that
      // need the server.
      if (Connected()) {
        bar->EnableSoftCurrencyPlusButton();
        bar->EnableHardCurrencyPlusButton();
      } else {
        bar->DisableSoftCurrencyPlusButton();
        bar->DisableHardCurrencyPlusButton();
      }
    }
  }
  if (engine::MonoBehaviour* freeCash = btFreeCashButton.get()) {
    if (hooks().setupFreeCashButton) hooks().setupFreeCashButton(*freeCash, gameObject(), Connected());
    freeCash->gameObject()->SetActive(false);
  }
  // Done on the first show alone: MakePackItems instantiates its cells into the section, so
  // running it again would add a second set. The saved ball tab is static, which lets a new popup
  // open on the tab used last.
  if (!isInitialized) {
    MakePackItems();
    InitBagSection();
    ballCategory = SavedBallCategoryTab;
    FindBallsScroller();
    SetClipSpeeds();
    isInitialized = true;
  }
  if (tfTitle) tfTitle->SetText(LocalizationManager::Localized("shop_title"));
  const std::pair<engine::ui::Text*, const char*> menuLabels[] = {{tfCashBtnLabel.get(), "shop_bt_cash"},
                                                                  {tfGoldBtnLabel.get(), "shop_bt_gold"},
                                                                  {tfBallsBtnLabel.get(), "shop_bt_balls"},
                                                                  {tfBagsBtnLabel.get(), "shop_bt_bags"},
                                                                  {tfPromoBtnLabel.get(), "shop_bt_promo"}};
  for (const auto& [label, key] : menuLabels)
    if (label != nullptr) label->SetText(LocalizationManager::Localized(key));
  LocalizeBallTabs();
  const bool skills = hooks().skillsUnlocked && hooks().skillsUnlocked();
  // Follows the order of kBags, so index 2 gives "shop_balls_vip_title". The descriptions have a
  // second version for when skills are unlocked, and a hook that isn't set counts as locked.
  const char* names[] = {"standard", "premium", "vip"};
  for (size_t i = 0; i < kBags.size(); ++i) {
    const std::string bag = kBags[i].path;
    if (engine::ui::Text* title = TextAt(BagsSection.get(), bag + "/group/tfTitle"))
      title->SetText(LocalizationManager::Localized(std::string("shop_balls_") + names[i] + "_title"));
    if (engine::ui::Text* descr = TextAt(BagsSection.get(), bag + "/group/tfDescr"))
      descr->SetText(LocalizationManager::Localized(std::string("shop_balls_") + names[i] + (skills ? "_descr_skills" : "_descr")));
  }

  if (loadingFillScroller) loadingFillScroller->SetActive(false);
  // When true, Back closes the shop instead of going to the menu section. fromOpenBag also opens
  // the bags below but isn't counted here, so on its own it leaves Back leading to the menu.
  showDirectlySection =
      fromCustomizeBall || fromCustomizeBag || gotoSoftCurrency || gotoHardCurrency || gotoBalls || gotoBags || fromMinigamesMenu;
  hardSoftCurrencyInternal = false;
  // Clears what the last visit left behind: a section still showing, a clip still running, or an
  // exit still waiting for HideEndedExits, which would otherwise hide a section opened now.
  for (State s : kSections) {
    ShowSection(s, false);
    if (engine::Animation* clips = ClipsOf(SectionObject(s))) clips->Stop();
  }
  exitPending_ = {};
  // Starting from NONE makes the first section a plain entry for GoToState: enterShop is called,
  // but no exit clip plays and leaveShop isn't called.
  currentState = NONE;
  // The tests are in order of priority: with several flags set, balls win over bags, bags over
  // hard currency, and hard over soft.
  State first = MenuPage;
  if (fromCustomizeBall || gotoBalls)
    first = Balls;
  else if (gotoBags || fromCustomizeBag || fromOpenBag || fromMinigamesMenu)
    first = Bags;
  else if (gotoHardCurrency)
    first = HardCurrency;
  else if (gotoSoftCurrency)
    first = SoftCurrency;
  GoToState(first, true);

  if (!NoEnterAnim) Sound("menu_panel");
  // Locks the buttons until Update sees the enter animation finish.
  checkIfEnterFinished = true;
  startRemoveMsgSent = false;
  if (engine::Animator* a = anim.get()) {
    a->SetBool("entering", true);
    if (NoEnterAnim) {
      // Normalized time 1 puts the animator at the end of the enter state, so the popup appears in
      // its final pose.
      a->Play("PopupEnter", 0, 1.0f);
    } else {
      a->Play("PopupStart", 0, 0.0f);
    }
  }
  // With no animation to wait for, the page is told at once and the lock is lifted here instead of
  // in Update.
  if (NoEnterAnim || !anim) {
    SendToActivePage("OnShopPopupAppeared");
    checkIfEnterFinished = false;
  }
  exiting = false;
  SendToActivePage("OnShopPopupAppearing");
  onShowCompleted = true;
}

// Ends the visit: the entry flags and the current state are reset, so the next show starts afresh.
// It may also run for a popup that was removed without ClosePopupInternal, so it resets exiting
// and buyingObject itself.
void UIShopPopup::Signal_OnHide(UIPopup* /*popup*/) {
  if (hooks().keepReconnectionOnShop) hooks().keepReconnectionOnShop(false);
  ClearEntryFlags();
  notEnough = false;
  currentState = NONE;
  if (!startRemoveMsgSent) SendToActivePage(FromTimedBagPanel ? "OnChangingPanelOnPage" : "OnStartRemoveShopPopup");
  startRemoveMsgSent = false;
  SendToActivePage("OnShopPopupRemoved");
  buyingObject = false;
  exiting = false;
}

// Both currency states map to the same object. NONE, or a section that isn't set, gives null,
// which the callers test for.
engine::GameObject* UIShopPopup::SectionObject(State state) const {
  switch (state) {
    case MenuPage: return MenuSection.get();
    case HardCurrency:
    case SoftCurrency: return CurrenciesSection.get();
    case Bags: return BagsSection.get();
    case Balls: return BallsSection.get();
    case NONE: break;
  }
  return nullptr;
}


void UIShopPopup::ShowSection(State state, bool shown) {
  if (engine::GameObject* section = SectionObject(state)) section->SetActive(shown);
}

// Enter clips run three times as fast as they were made and exit clips four times. A section
// without clips, or without one of the two, is passed over.
void UIShopPopup::SetClipSpeeds() {
  for (State state : kSections) {
    engine::Animation* clips = ClipsOf(SectionObject(state));
    if (clips == nullptr) continue;
    if (engine::AnimationState* enter = clips->GetState(EnterClip(state))) enter->speed = 3.0f;
    if (engine::AnimationState* exit = clips->GetState(ExitClip(state))) exit->speed = 4.0f;
  }
}

void UIShopPopup::PlayEnter(State state, bool immediately) {
  // Drops an exit still under way for the same section; otherwise HideEndedExits could switch the
  // section off just after it was entered again.
  exitPending_[SectionSlot(state)] = false;
  engine::Animation* clips = ClipsOf(SectionObject(state));
  if (clips == nullptr) return;
  // A section first shown now has just loaded its clips.
  SetClipSpeeds();
  if (!clips->Play(EnterClip(state))) return;
  // Jumps to the clip's end, so the section stands in its final pose with no visible movement.
  if (immediately)
    if (engine::AnimationState* enter = clips->GetState(EnterClip(state))) enter->SetNormalizedTime(1.0f);
}

void UIShopPopup::PlayExit(State state) {
  engine::GameObject* section = SectionObject(state);
  if (section == nullptr) return;
  engine::Animation* clips = ClipsOf(section);
  // Without its exit clip the section goes at once.
  if (clips == nullptr || !section->activeInHierarchy() || !clips->Play(ExitClip(state))) {
    section->SetActive(false);
    return;
  }
  // The section has to stay active for its exit clip to play, so it is only marked here and
  // HideEndedExits switches it off later.
  exitPending_[SectionSlot(state)] = true;
}

// Called each frame from Update while the popup isn't closing, to finish what PlayExit began.
void UIShopPopup::HideEndedExits() {
  for (State state : kSections) {
    bool& pending = exitPending_[SectionSlot(state)];
    if (!pending) continue;
    engine::GameObject* section = SectionObject(state);
    engine::Animation* clips = ClipsOf(section);
    const engine::AnimationState* exit = clips != nullptr ? clips->GetState(ExitClip(state)) : nullptr;
    // Only a clip that is enabled and short of its end keeps the section up. A missing or stopped
    // exit counts as ended, so no section waits forever.
    if (exit != nullptr && exit->enabled && exit->normalizedTime() < 1.0f) continue;
    pending = false;
    if (section != nullptr) section->SetActive(false);
  }
}

// Makes newState current, sends the old section off and fills and shows the new one. Going to the
// current state again refreshes and re-enters it without an exit or a hook call. With immediately
// set there is no sound and the enter clip jumps to its end.
void UIShopPopup::GoToState(State newState, bool immediately) {
  const State old = currentState;
  currentState = newState;
  if (btInfoBall) btInfoBall->SetActive(newState == Balls);
  if (!immediately) Sound("menu_panel");
  // Hard and soft currency share one section object, so an exit clip would end by hiding the very
  // section being entered. A swap just refills the packs, and the enter and leave hooks aren't
  // called for it.
  const bool currencySwap =
      (old == HardCurrency || old == SoftCurrency) && (newState == HardCurrency || newState == SoftCurrency);
  if (newState != NONE && newState != old && old != NONE && !currencySwap) {
    // The fill must stop when the balls are left, or it would go on changing the list behind
    // another section.
    if (old == Balls) StopFillBallsScroller();
    PlayExit(old);
    if (hooks().leaveShop) hooks().leaveShop(old);
  }
  // Each section the shop goes to is an entry for the promotions, as the old one was a leave.
  if (newState != NONE && newState != old && !currencySwap && hooks().enterShop) hooks().enterShop(newState);
  // The contents are set before the section is shown, so it doesn't appear with those of an
  // earlier visit.
  switch (newState) {
    case MenuPage: SetupMenuSection(); break;
    // One set of cells serves both currencies and is filled anew for the one chosen. Places that
    // got no cell are skipped.
    case HardCurrency:
    case SoftCurrency:
      for (int32_t i = 0; i < howManyCurrencyItems; ++i)
        if (UIShopCashGoldItem* item = shopCashGoldItems[static_cast<size_t>(i)].get()) item->Setup(newState == HardCurrency, i);
      break;
    case Bags: SetupBagSection(); break;
    case Balls: SetupBallSection(); break;
    // Leaves the old section showing, because NONE is used when the whole popup is about to
    // animate out.
    case NONE: return;
  }
  ShowSection(newState, true);
  PlayEnter(newState, immediately);
  if (tfTitle) tfTitle->SetText(LocalizationManager::Localized(TitleKey(newState)));
}

// Replaces the section's placeholder children with cells made from the template, each taking over
// the position, rotation and scale of its place. Without a template or enough places it logs an
// error and leaves the cells empty, which GoToState allows for.
void UIShopPopup::MakePackItems() {
  engine::GameObject* section = CurrenciesSection.get();
  if (section == nullptr) return;
  const std::shared_ptr<engine::Template> item = packItemTemplate.empty() ? nullptr : engine::Template::Load(packItemTemplate);
  if (!item) {
    engine::Debug::LogError("UIShopPopup: no pack item template '" + packItemTemplate + "'");
    return;
  }
  engine::Transform* root = section->transform();
  if (root->childCount() < howManyCurrencyItems) {
    engine::Debug::LogError("UIShopPopup: the currency section holds fewer than six pack places");
    return;
  }
  for (int32_t i = 0; i < howManyCurrencyItems; ++i) {
    // Places are taken by child index, so they must be the first children of the section, in the
    // order of the packs.
    engine::Transform* place = root->GetChild(i);
    engine::GameObject* made = engine::Instantiate(*item, section);
    UIShopCashGoldItem* cell = made != nullptr ? made->GetComponent<UIShopCashGoldItem>() : nullptr;
    // The placeholder stays visible and this slot stays empty when the template yields no cell
    // component.
    if (cell == nullptr) continue;
    made->SetName("PackItem" + std::to_string(i));
    made->transform()->SetLocalPosition(place->localPosition());
    made->transform()->SetLocalRotation(place->localRotation());
    made->transform()->SetLocalScale(place->localScale());
    // For interface objects the anchored position is copied as well, provided both the cell and
    // its place have a rect.
    if (auto* to = made->GetComponent<engine::ui::RectTransform>())
      if (auto* from = place->gameObject()->GetComponent<engine::ui::RectTransform>()) to->SetAnchoredPosition(from->anchoredPosition());
    place->gameObject()->SetActive(false);
    cell->shopPopup = this;
    shopCashGoldItems[static_cast<size_t>(i)] = cell;
  }
}

// The badge adds up plain and promo bags of all three kinds and is hidden at zero.
void UIShopPopup::SetupMenuSection() {
  const int32_t owned = MenuBagCount();
  SetActiveAt(MenuSection.get(), "MenuRoot/btBags/badge", owned > 0);
  if (engine::ui::Text* value = TextAt(MenuSection.get(), "MenuRoot/btBags/badge/tfValue")) value->SetText(std::to_string(owned));
  if (PromoGo) PromoGo->SetActive(false);
}

// Decides which bag, if any, is on offer, then fills in prices. At most one discount flag ends up
// true, that of SelectedBagCategory, and OnBagRelease later reads the same flags to choose between
// the plain and the promo bag.
void UIShopPopup::InitBagSection() {
  standardBagDiscountActive = premiumBagDiscountActive = vipBagDiscountActive = false;
  // The category is a static that other code can set, so its range is checked before it indexes
  // the table.
  if (BagDiscountEnabled && SelectedBagCategory >= 0 && SelectedBagCategory <= 2) {
    const BagRow& bag = kBags[static_cast<size_t>(SelectedBagCategory)];
    const ConfigurationManager* config = ConfigurationManager::Instance();
    const std::shared_ptr<BagData> data = config != nullptr ? config->GetBagInfo(bag.plain) : nullptr;
    const ReroraABTests* tests = ReroraABTests::Instance();
    const bool available = data && tests != nullptr && tests->ArePromoBagsAvailable(data->id);
    // A player who already owns this bag sees a button to open it rather than a price, so there is
    // nothing to discount.
    const bool ownsNone = Owned(bag.plain) + Owned(bag.promo) == 0;
    if (available && ownsNone && !(hooks().giftBagOpening && hooks().giftBagOpening())) {
      standardBagDiscountActive = SelectedBagCategory == 0;
      premiumBagDiscountActive = SelectedBagCategory == 1;
      vipBagDiscountActive = SelectedBagCategory == 2;
    }
  }
  const std::array<engine::GameObject*, 3> roots{bagStandardDiscountRoot.get(), bagPremiumDiscountRoot.get(), bagVipDiscountRoot.get()};
  const std::array<bool, 3> discounts{standardBagDiscountActive, premiumBagDiscountActive, vipBagDiscountActive};
  const ConfigurationManager* config = ConfigurationManager::Instance();
  const ReroraABTests* tests = ReroraABTests::Instance();
  for (size_t i = 0; i < kBags.size(); ++i) {
    if (roots[i] != nullptr) roots[i]->SetActive(discounts[i]);
    // The base id is tested first, because IsBagABTested is asked about the plain id; the suffix
    // and prefix come after. A discounted VIP bag in the test becomes "promo_bag_vip_abtest".
    std::string id = kBags[i].productId;
    if (tests != nullptr && tests->IsBagABTested(id)) id += "_abtest";
    if (discounts[i]) id = "promo_" + id;
    const std::shared_ptr<ProductData> product = config != nullptr ? config->GetProductInfo(id) : nullptr;
    // The row keeps the price it already has and the remaining bags are still filled in.
    if (!product) {
      engine::Debug::LogWarning("UIShopPopup: no product '" + id + "' for the bag section");
      continue;
    }
    const CostData cost(product->price, product->currency);
    const std::string bag = std::string(kBags[i].path) + "/btCost/costRoot/";
    SetActiveAt(BagsSection.get(), bag + "icon_bucks", cost.currencyType() == CostData::CurrencyType::HardCurrency);
    SetActiveAt(BagsSection.get(), bag + "icon_coins", cost.currencyType() == CostData::CurrencyType::SoftCurrency);
    const std::string price = Quillon::Core::StringUtils::FormatGroupSeparator(cost.cost);
    engine::ui::Text* tfCost = TextAt(BagsSection.get(), bag + "tfCost");
    // A plain price goes into the row's own cost text. For a discounted bag that text is hidden,
    // and the discount root shows the new price, the old one and the percentage instead.
    if (!discounts[i]) {
      if (tfCost != nullptr) tfCost->SetText(price);
      continue;
    }
    if (tfCost != nullptr) tfCost->gameObject()->SetActive(false);
    if (engine::ui::Text* t = TextAt(roots[i], "tfCost")) t->SetText(price);
    if (engine::ui::Text* t = TextAt(roots[i], "tfPreviousPrice")) {
      t->SetText(Quillon::Core::StringUtils::FormatGroupSeparator(product->previousPrice));
      // The line through the old price follows the width of its text with 4 units to spare, up to
      // 164: a width of 100 gives 104, and 170 gives 164. It is measured after the text is set.
      if (engine::GameObject* line = Child(roots[i], "tfPreviousPrice/line"))
        if (auto* rect = line->GetComponent<engine::ui::RectTransform>())
          rect->SetSizeDelta({std::min(t->preferredWidth() + 4.0f, 164.0f), 2.0f});
    }
    if (engine::ui::Text* t = TextAt(roots[i], "tfDiscount")) {
      std::string text = LocalizationManager::Localized("menu_discount_perc");
      const std::string perc = std::to_string(product->freePercentage);
      // Puts the percentage in place of each "$" in the text, so "$%" with 30 becomes "30%". The
      // search goes on behind the inserted digits.
      for (size_t at = text.find('$'); at != std::string::npos; at = text.find('$', at + perc.size())) text.replace(at, 1, perc);
      t->SetText(text);
    }
  }
}

// A bag can either be opened or bought: owning one, plain or promo, shows the open button and the
// badge, and owning none shows the price button.
void UIShopPopup::SetupBagSection() {
  for (const BagRow& bag : kBags) {
    const std::string root = bag.path;
    const int32_t owned = Owned(bag.plain) + Owned(bag.promo);
    SetActiveAt(BagsSection.get(), root + "/badge", owned > 0);
    if (engine::ui::Text* count = TextAt(BagsSection.get(), root + "/badge/tfValue")) count->SetText(std::to_string(owned));
    SetActiveAt(BagsSection.get(), root + "/btCost", owned == 0);
    SetActiveAt(BagsSection.get(), root + "/btOpen", owned > 0);
    if (owned == 0) {
      if (engine::ui::Text* label = TextAt(BagsSection.get(), root + "/btCost/tfLabel")) label->SetText(LocalizationManager::Localized("menu_buy"));
    } else if (engine::ui::Text* label = TextAt(BagsSection.get(), root + "/btOpen/tfLabel")) {
      label->SetText(LocalizationManager::Localized("menu_open"));
    }
  }
}

void UIShopPopup::LocalizeBallTabs() {
  // The country tab carries no text of its own.
  const std::pair<ButtonStateSwapper*, const char*> tabs[] = {{btStandardBalls.get(), "shop_balls_tab_standard"},
                                                              {btPremiumBalls.get(), "shop_balls_tab_premium"},
                                                              {btOwnedBalls.get(), "shop_balls_tab_owned"}};
  for (const auto& [tab, key] : tabs) {
    if (tab == nullptr) continue;
    // Each tab has a separate label for its three looks, so all three need the text or it would
    // change as the tab is pressed or selected.
    for (const char* look : {"normal/tfLabel", "over/tfLabel", "selected/tfLabel"})
      if (engine::ui::Text* label = TextAt(tab->gameObject(), look)) label->SetText(LocalizationManager::Localized(key));
  }
  if (ButtonStateSwapper* premium = btPremiumBalls.get())
    if (engine::ui::Text* best = TextAt(premium->gameObject(), "bestBalls/tfLabel"))
      best->SetText(LocalizationManager::Localized("shop_best_balls"));
}

// Stretches or shrinks the items so that a number ending in one half exactly fills the height. For
// a height of 495, items of 90 and spacing of 10, the room is 4.95, so 4.5 are visible and each
// becomes (495 - 45) / 4.5 = 100. The offset is 247.5 - (5 + 50), cut to 192.
UIShopPopup::BallScrollerGeometry UIShopPopup::BallScrollerFit(float height, float itemSize, float spacing) {
  BallScrollerGeometry fit;
  const float pitch = itemSize + spacing;
  // Written as negated comparisons so that a NaN is turned away too. The default geometry is
  // returned, and the division below can't meet a zero pitch.
  if (!(pitch > 0.0f) || !(height > 0.0f)) return fit;
  fit.visible = VisibleBallItems(height / pitch);
  // Less than one item of room: keep the scroller's own sizes.
  if (!(fit.visible > 0.0f)) {
    fit.visible = 0.0f;
    fit.itemSize = itemSize;
  } else {
    fit.itemSize = (height - fit.visible * spacing) / fit.visible;
  }
  fit.offset = std::trunc(height / 2.0f - (spacing / 2.0f + fit.itemSize / 2.0f));
  return fit;
}

// Finds the parts of the balls list by name and fits the item size to the screen. Without a
// scroller it logs an error, and SetupBallSection then starts no fill.
void UIShopPopup::FindBallsScroller() {
  engine::GameObject* section = BallsSection.get();
  engine::Transform* found = section != nullptr ? section->transform()->Find("scroller") : nullptr;
  ScrollerController* scroller = found != nullptr ? found->gameObject()->GetComponent<ScrollerController>() : nullptr;
  if (scroller == nullptr) {
    engine::Debug::LogError("UIShopPopup: the balls section has no scroller");
    return;
  }
  ballsScroller = scroller;
  if (engine::Transform* bar = section->transform()->Find("scrollBar")) ballsScrollBar = bar->gameObject();
  if (engine::Transform* content = section->transform()->Find("scroller/scrollerContent")) ballsScrollerContent = content->gameObject();
  // The scroller's own setting is kept because a fill turns it off for a while; both the end of
  // the fill and StopFillBallsScroller put it back.
  disactivateItemsOutOfScroll = scroller->disactivateItemsOutOfScroll;

  float height = 0.0f;
  if (auto* rect = engine::ui::RectTransform::Of(scroller->gameObject())) {
    engine::Vector3 corners[4];
    rect->GetWorldCorners(corners);
    // Corner 1 is the upper left and corner 0 the lower left, so this is a height in world units.
    // Dividing by the root's scale below turns it into the units of itemSize.
    height = corners[1].y - corners[0].y;
  }
  float rootScale = 1.0f;
  if (const UIRoot* root = UIRoot::Instance()) rootScale = root->transform()->lossyScale().y;
  // A root scaled to zero would make the division below meaningless, so it counts as unscaled.
  if (rootScale == 0.0f) rootScale = 1.0f;
  const BallScrollerGeometry fit = BallScrollerFit(height / rootScale, scroller->itemSize, scroller->itemsSpace);
  howManyShopBallItemsOnScreen = fit.visible;
  if (fit.visible > 0.0f) {
    scroller->itemSize = fit.itemSize;
    scroller->offset = fit.offset;
  }
}

// Marks the chosen tab and starts the list afresh. A fill still running is stopped first, so two
// of them can't work on the same pool.
void UIShopPopup::SetupBallSection() {
  SavedBallCategoryTab = ballCategory;
  const std::pair<ButtonStateSwapper*, BallCategories> tabs[] = {{btStandardBalls.get(), BallCategories::Standard},
                                                                 {btPremiumBalls.get(), BallCategories::Premium},
                                                                 {btCountryBalls.get(), BallCategories::Country},
                                                                 {btOwnedBalls.get(), BallCategories::Owned}};
  for (const auto& [tab, category] : tabs)
    if (tab != nullptr) tab->SetSelected(category == ballCategory);
  StopFillBallsScroller();
  // Tests the popup's own object, not the section, since GoToState shows the section only after
  // this call. Routines need an active object to run on.
  if (!ballsScroller || !gameObject()->activeInHierarchy()) return;
  fillingBallsScroller = true;
  // The run number lets the routine tell whether it is still the latest one when it resumes.
  fillRoutine_ = StartRoutine(FillBallsScroller(this, ++fillRun_));
}

// Can be called with no fill running. It also undoes what a fill cut short leaves behind: the
// scroller's changed setting and the hidden content.
void UIShopPopup::StopFillBallsScroller() {
  if (fillRoutine_.valid()) StopRoutine(fillRoutine_);
  fillRoutine_ = {};
  // A routine that still resumes after this finds a different run number and ends without touching
  // the list.
  ++fillRun_;
  fillingBallsScroller = false;
  if (ScrollerController* scroller = ballsScroller.get()) scroller->disactivateItemsOutOfScroll = disactivateItemsOutOfScroll;
  if (ballsScrollerContent) ballsScrollerContent->SetActive(true);
}

// Returns null after logging when there is no template. A new item is set to the fitted height
// from the scroller, so FindBallsScroller has to run first.
engine::GameObject* UIShopPopup::MakeBallItem(int32_t index) {
  const std::shared_ptr<engine::Template> source = ballItemTemplate.empty() ? nullptr : engine::Template::Load(ballItemTemplate);
  if (!source) {
    engine::Debug::LogError("UIShopPopup: no ball item template '" + ballItemTemplate + "'");
    return nullptr;
  }
  engine::GameObject* item = engine::Instantiate(source, ballsScrollerContent.get());
  if (item == nullptr) return nullptr;
  item->SetName("item" + std::to_string(index));
  if (engine::ui::RectTransform* rect = engine::ui::RectTransform::Of(item)) {
    rect->SetAnchoredPosition({0, 0});
    if (const ScrollerController* scroller = ballsScroller.get())
      rect->SetSizeWithCurrentAnchors(engine::ui::Axis::Vertical, scroller->itemSize);
  }
  item->transform()->SetLocalScale(engine::Vector3::one());
  return item;
}

// Lays the pool out for the list a few items a frame, with the list hidden meanwhile.
engine::Routine UIShopPopup::FillBallsScroller(engine::Ref<UIShopPopup> self, uint64_t run) {
  ScrollerController* scroller = self->ballsScroller.get();
  engine::GameObject* content = self->ballsScrollerContent.get();
  if (scroller == nullptr || content == nullptr) {
    engine::Debug::LogError("UIShopPopup: no balls scroller content");
    self->fillingBallsScroller = false;
    co_return;
  }
  self->fillingBallsScroller = true;
  std::optional<float> scrollPos;
  // Snapping and the switching off of distant items would interfere with a list that is still
  // being laid out, so both are off until the items are in place.
  scroller->snappingOn = false;
  scroller->disactivateItemsOutOfScroll = false;
  content->SetActive(false);
  if (self->ballsScrollBar) self->ballsScrollBar->SetActive(false);
  // -1 means that nothing is placed yet, so the next Signal_OnActualItemChanged lays out the whole
  // pool instead of shifting it.
  self->prevActualItemIdx = -1;

  self->scrollerEntries.clear();
  const int32_t entries = static_cast<int32_t>(self->scrollerEntries.size());
  const float visible = self->howManyShopBallItemsOnScreen;
  // The pool covers the whole items on screen plus scrollerPlus spare ones above and below: 4.5
  // visible with one spare on each side would need 6.
  self->howManyItemsOnScroller = static_cast<int32_t>(visible) + 2 * self->scrollerPlus;

  const int32_t poolAtStart = static_cast<int32_t>(self->ballItemsPool.size());
  int32_t processed = 0, thisFrame = 0;
  for (int32_t i = 0; i < std::max(self->howManyItemsOnScroller, entries); ++i) {
    ++processed;
    if (i >= self->howManyItemsOnScroller) continue;
    // Items made by an earlier fill are used again. PlaceBallItem may have moved some out of the
    // content, so their parent is checked.
    if (i < poolAtStart) {
      if (engine::GameObject* item = self->ballItemsPool[static_cast<size_t>(i)].get()) {
        if (item->transform()->parent() != content->transform()) item->transform()->SetParent(content->transform(), false);
        item->SetActive(true);
      }
    } else if (engine::GameObject* item = self->MakeBallItem(i)) {
      self->ballItemsPool.emplace_back(item);
    }
    if (++thisFrame >= 3 && i < entries - 1) {
      co_await engine::NextFrame{};
      // The popup may be gone or a newer fill begun during the wait, so self is tested before
      // anything is read through it.
      if (!self || run != self->fillRun_) co_return;
      thisFrame = 0;
    }
  }
  // Items left over from a longer list leave the content.
  for (int32_t i = poolAtStart - 1; i >= entries; --i) {
    engine::GameObject* item = self->ballItemsPool[static_cast<size_t>(i)].get();
    if (item == nullptr) continue;
    item->transform()->SetParent(scroller->transform()->parent(), false);
    item->SetActive(false);
  }
  scroller->Init(entries);
  if (processed > 0) {
    scroller->SetScrollActualItemIdx(0);
    scrollPos = scroller->GetNormalizedScrollPos();
    // The upper limit doesn't go below 0.45, so a list that fits on the screen can still be pulled
    // slightly either way around its first item.
    scroller->SetupMinMaxDragIdx(-0.45f, std::max(0.45f, static_cast<float>(entries) - std::floor(visible) + 1.0f + 0.45f));
    self->fillingBallsScroller = false;
  }
  scroller->snappingOn = true;
  scroller->disactivateItemsOutOfScroll = self->disactivateItemsOutOfScroll;
  // The scroll bar shows only when the list is longer than the screen, and the scroller then gives
  // up 10 units on its right for it.
  const bool bar = visible < static_cast<float>(entries);
  if (engine::ui::RectTransform* rect = engine::ui::RectTransform::Of(scroller->gameObject()))
    rect->SetOffsetMax({bar ? -10.0f : 0.0f, rect->offsetMax().y});
  if (self->ballsScrollBar) self->ballsScrollBar->SetActive(bar);

  // The content stays hidden until the frame has ended, and the scroll position read earlier is
  // applied once it is active again.
  co_await engine::EndOfFrame{};
  if (!self || run != self->fillRun_) co_return;
  self->fillingBallsScroller = false;
  content->SetActive(true);
  if (scrollPos) scroller->SetNormalizedScrollPos(*scrollPos);
  // Clears the handle, so StopFillBallsScroller doesn't try to stop a routine that has ended.
  self->fillRoutine_ = {};
}

// Puts a pooled item at the place of a list entry. The window of the pool reaches past both ends
// of the list, so entries outside it are expected: their items are switched off and moved out of
// the content.
void UIShopPopup::PlaceBallItem(engine::GameObject* item, int32_t entry) {
  ScrollerController* scroller = ballsScroller.get();
  engine::GameObject* content = ballsScrollerContent.get();
  if (item == nullptr || scroller == nullptr || content == nullptr) return;
  if (entry < 0 || entry >= static_cast<int32_t>(scrollerEntries.size())) {
    const engine::Vector2 p = scroller->IdxToLocalPosition(-5.0f);
    item->transform()->SetLocalPosition({p.x, p.y, 0.0f});
    item->transform()->SetParent(scroller->transform()->parent(), false);
    item->SetActive(false);
    return;
  }
  if (item->transform()->parent() != content->transform()) item->transform()->SetParent(content->transform(), false);
  const engine::Vector2 p = scroller->IdxToLocalPosition(static_cast<float>(entry));
  item->transform()->SetLocalPosition({p.x, p.y, 0.0f});
  item->SetActive(true);
}

// Keeps the pool in list order, with its first item scrollerPlus entries above the current one. A
// move of the list takes items from one end and puts them at the other, so only those entering the
// window are placed anew.
void UIShopPopup::Signal_OnActualItemChanged(int32_t idx) {
  // The pool may be half built during a fill, and its order is set afterwards anyway.
  if (fillingBallsScroller) return;
  const int32_t pool = static_cast<int32_t>(ballItemsPool.size());
  if (pool == 0) return;
  const int32_t onScreen = static_cast<int32_t>(howManyShopBallItemsOnScreen);
  const int32_t p = prevActualItemIdx;
  // First layout after a fill: with idx 0 and one spare item, the pool gets entries -1, 0, 1 and
  // so on, and the item for -1 is parked.
  if (p < 0) {
    for (int32_t k = 0; k < std::min(howManyItemsOnScroller, pool); ++k)
      PlaceBallItem(ballItemsPool[static_cast<size_t>(k)].get(), idx + k - scrollerPlus);
  } else if (idx < p) {
    // Moving up, the last item becomes the first. From 5 to 3 with one spare item, the window
    // began at entry 4, so entries 3 and then 2 are placed.
    for (int32_t i = 0; i < p - idx; ++i) {
      engine::Ref<engine::GameObject> item = ballItemsPool.back();
      ballItemsPool.pop_back();
      ballItemsPool.insert(ballItemsPool.begin(), item);
      PlaceBallItem(item.get(), p - scrollerPlus - 1 - i);
    }
  } else if (idx > p) {
    // Moving down, the first item becomes the last. From 5 to 6 with four on screen and one spare,
    // the window ended at entry 9, so entry 10 is placed.
    for (int32_t i = 0; i < idx - p; ++i) {
      engine::Ref<engine::GameObject> item = ballItemsPool.front();
      ballItemsPool.erase(ballItemsPool.begin());
      ballItemsPool.push_back(item);
      PlaceBallItem(item.get(), i + onScreen + p + scrollerPlus);
    }
  }
  prevActualItemIdx = idx;
}

void UIShopPopup::Signal_OnBallsInfoRelease() {
  if (!UIRoot::IsInputValid() || checkIfEnterFinished) return;
  Sound("click");
  UIRoot::ShowInfoBallsPanel();
}

void UIShopPopup::Signal_OnPromotionsRelease() {
  if (checkIfEnterFinished) return;
  Sound("click");
}

// The tab is stored in the static as well, so a popup made later starts on it.
void UIShopPopup::SelectBallTab(BallCategories tab) {
  if (!UIRoot::IsInputValid()) return;
  Sound("click");
  ballCategory = tab;
  SavedBallCategoryTab = tab;
  SetupBallSection();
}

// Presses are refused while input is blocked, while the popup animates out and until its enter
// animation has finished, so a section can't change midway through either.
bool UIShopPopup::ButtonsLocked() const { return !UIRoot::IsInputValid() || exiting || checkIfEnterFinished; }

// Remembers the section where the purchase failed. Signal_OnBackRelease returns there: from the
// bags to the packs, then Back to the bags.
void UIShopPopup::OnNotEnoughSoftCurrency() {
  notEnough = true;
  notEnoughPrevState = currentState;
  GoToState(SoftCurrency, false);
}

void UIShopPopup::OnNotEnoughHardCurrency() {
  notEnough = true;
  notEnoughPrevState = currentState;
  GoToState(HardCurrency, false);
}

void UIShopPopup::OnSoftCurrencyPlusRelease() {
  if (currentState == SoftCurrency) return;
  // The section to return to is noted only when coming from outside the two currency states. Going
  // from bags to hard and then to soft currency still leads Back to the bags, not to hard
  // currency.
  if (currentState != HardCurrency) {
    hardSoftCurrencyInternal = true;
    hardSoftCurrencyInternalPrevState = currentState;
  }
  Sound("click");
  GoToState(SoftCurrency, false);
}

void UIShopPopup::OnHardCurrencyPlusRelease() {
  if (currentState == HardCurrency) return;
  if (currentState != SoftCurrency) {
    hardSoftCurrencyInternal = true;
    hardSoftCurrencyInternalPrevState = currentState;
  }
  Sound("click");
  GoToState(HardCurrency, false);
}

// A promo purchase changes the owned counts, so the section on view is refreshed if it shows them.
void UIShopPopup::UpdateOnPromoPurchase() {
  if (currentState == Bags) SetupBagSection();
  if (currentState == MenuPage) SetupMenuSection();
}

// The device's back key can arrive at any time, so it also waits for the show to be complete
// before it acts like the on-screen button.
void UIShopPopup::OnBackButtonAction() {
  if (!exiting && onShowCompleted && !checkIfEnterFinished) Signal_OnBackRelease();
}

void UIShopPopup::Signal_OnHardCurrencyRelease() {
  if (ButtonsLocked()) return;
  Sound("click");
  GoToState(HardCurrency);
}

void UIShopPopup::Signal_OnSoftCurrencyRelease() {
  if (ButtonsLocked()) return;
  Sound("click");
  GoToState(SoftCurrency);
}

void UIShopPopup::Signal_OnBagsRelease() {
  if (ButtonsLocked()) return;
  Sound("click");
  if (GameManager* game = GameManager::Instance()) game->BoughtAPromoBag = false;
  GoToState(Bags);
}

// The category is an index into kBags and isn't checked here, so callers must pass 0 to 2. An
// owned bag is opened at once; otherwise a purchase is requested, promo or plain according to the
// discount flags.
void UIShopPopup::OnBagRelease(int32_t category) {
  if (ButtonsLocked()) return;
  GameManager* game = GameManager::Instance();
  if (game != nullptr) game->BoughtAPromoBag = false;
  Sound("click");
  // Tested before the owned count, so without a network even a bag the player already has isn't
  // opened.
  if (!Online()) {
    if (game != nullptr) game->OnNetworkNotReachable();
    return;
  }
  SelectedBagCategory = category;
  const BagRow& bag = kBags[static_cast<size_t>(category)];
  if (Owned(bag.plain) + Owned(bag.promo) > 0) {
    OnBagBought();
    return;
  }
  const std::array<bool, 3> discounts{standardBagDiscountActive, premiumBagDiscountActive, vipBagDiscountActive};
  if (game != nullptr)
    game->BuyBag(static_cast<GameManager::BagCategory>(discounts[static_cast<size_t>(category)] ? bag.promo : bag.plain));
}

// Leads to the page that opens the bag, also when OnBagRelease found one already owned. The
// closing messages have to go out before GoToPage, while the page under the shop is still the
// active one.
void UIShopPopup::OnBagBought() {
  SendToActivePage("IgnoreNewsFeedUrgent");
  ClosePopupInternal();
  if (hooks().skillsPanelShown && hooks().skillsPanelShown())
    UIRoot::RemoveSkillsPanel();
  else if (hooks().ballsPanelShown && hooks().ballsPanelShown())
    UIRoot::RemoveBallsPanel();
  // Read before the page change, so that the hook gets the name of the page being left.
  const std::string active = UIManager::Instance() != nullptr ? UIManager::ActivePageName() : std::string();
  if (hooks().prepareBagPage) hooks().prepareBagPage(active);
  UIManager::GoToPage("OpenBagPage");
  if (GameManager* game = GameManager::Instance()) game->OnChangingToPage("OpenBagPage", false);
}

// The first matching case wins: bags or balls return to where the player came from, then a failed
// purchase or a plus button returns to its section, then the menu or a directly opened section
// closes the shop. In what remains, Back goes to the menu section.
void UIShopPopup::Signal_OnBackRelease() {
  if (!UIRoot::IsInputValid() || exiting || checkIfEnterFinished) return;
  Sound("click");
  if (currentState == Bags) {
    if (fromCustomizeBag || backToSkillsPanel || backToBallsPanel || backToTimedBagPanel) {
      if (backToSkillsPanel) {
        if (hooks().reopenSkillsPanel && !(hooks().skillsPanelShown && hooks().skillsPanelShown())) hooks().reopenSkillsPanel();
      } else if (backToBallsPanel) {
        UIRoot::ShowBallsPanel(-1);
      }
      ClosePopupInternal();
      return;
    }
    if (fromMinigamesMenu) {
      if (hooks().leaveMiniGame) hooks().leaveMiniGame("BAGS");
      ClosePopupInternal();
      return;
    }
  }
  if (currentState == Balls && fromCustomizeBall) {
    ClosePopupInternal();
    return;
  }
  const bool currency = currentState == HardCurrency || currentState == SoftCurrency;
  // Cleared before going back, so the next Back from that section follows the ordinary rules. A
  // failed purchase takes priority over a plus button.
  if (notEnough && currency) {
    notEnough = false;
    GoToState(notEnoughPrevState, false);
    return;
  }
  if (currency && hardSoftCurrencyInternal) {
    hardSoftCurrencyInternal = false;
    GoToState(hardSoftCurrencyInternalPrevState, false);
    return;
  }
  if (currentState == MenuPage || showDirectlySection) {
    GoToState(NONE);
    ClosePopupInternal();
    return;
  }
  GoToState(MenuPage);
}

// Only begins the closing; Update pops the popup once the animation has ended. The exiting flag
// makes a second call do nothing, so the page gets one message and the sound plays once.
void UIShopPopup::ClosePopupInternal() {
  if (exiting) return;
  SendToActivePage(FromTimedBagPanel ? "OnChangingPanelOnPage" : "OnStartRemoveShopPopup");
  startRemoveMsgSent = true;
  Sound("menu_panel");
  exiting = true;
  if (engine::Animator* a = anim.get()) a->SetBool("entering", false);
}

void UIShopPopup::Update() {
  engine::Animator* a = anim.get();
  if (checkIfEnterFinished && !exiting) {
    static const int32_t enter = engine::StringToHash("Base Layer.PopupEnter");
    // The state is checked along with the time, since the popup starts in a different animator
    // state whose own time could also reach 1. With no animator there is nothing to wait for.
    if (a == nullptr || (a->GetCurrentAnimatorStateInfo(0).fullPathHash == enter && a->GetCurrentAnimatorStateInfo(0).normalizedTime >= 1.0f)) {
      SendToActivePage("OnShopPopupAppeared");
      checkIfEnterFinished = false;
    }
  }
  // leaveShop is called before the pop, while currentState still holds its value; Signal_OnHide
  // resets it to NONE.
  if (exiting && UIDynamic::PopupExitEnded(a)) {
    if (hooks().leaveShop) hooks().leaveShop(currentState);
    exiting = false;
    if (UIManager* manager = UIManager::Instance()) manager->PopPopup();
  }
  if (engine::GameObject* spinner = loadingFillScroller.get()) {
    // The spinner is switched only when its state differs from the fill's. While a fill runs it
    // turns by 150 degrees a second.
    if (spinner->activeSelf() != fillingBallsScroller) spinner->SetActive(fillingBallsScroller);
    if (fillingBallsScroller) spinner->transform()->Rotate(engine::Vector3{0.0f, 0.0f, -150.0f * TimeManager::deltaTime()});
  }
  if (!exiting) HideEndedExits();
}
