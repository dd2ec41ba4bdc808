/*
 * Shows the shop as a scroller of configured sections over the active page. Signal_OnShow quiets
 * what lies behind, builds the section list and hands it to the scroller; Signal_OnHide empties
 * the scroller and wakes the pages again. Leaving takes two steps: GoToPageInternal notes a target
 * and ClosePopupInternal sets `exiting`, then the next Update pops the popup and goes to the
 * target. The buying handlers scroll to a currency section when the player is short of money.
 * Static fields set before the show choose the first area and the footer.
 */
#include "economy/UIShopScrollerPage.h"

#include <nlohmann/json.hpp>

#include "analytics/events/ReroraAnalyticsEvents.h"
#include "config/ConfigurationManager.h"
#include "config/records/BagData.h"
#include "config/records/CostData.h"
#include "config/records/ProductData.h"
#include "config/records/ShopSectionData.h"
#include "controller/GameManager.h"
#include "downloads/RYAssetBundles/RYAssetBundlesControl.h"
#include "economy/CurrencyBarManager.h"
#include "economy/UICurrencyBar.h"
#include "economy/UIShopPopup.h"
#include "economy/ZeviveDoVari.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Messages.h"
#include "engine/Template.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "engine/animation/Animator.h"
#include "engine/ui/Text.h"
#include "persistence/LocalizationManager.h"
#include "persistence/PlayerData.h"
#include "presentation/LightingManager.h"
#include "presentation/audio/GameAudioManager.h"
#include "ui/UIRoot.h"
#include "ui/shell/UI3DManager.h"
#include "ui/shell/UIBackgroundController.h"
#include "ui/shell/UIDynamicManager.h"
#include "ui/shell/UIElement.h"
#include "ui/shell/UIManager.h"
#include "ui/shell/UIPage.h"
#include "ui/shell/UIPopup.h"

ENGINE_REGISTER_TYPE(UIShopScrollerPage, engine::Component);

namespace {

// The statics outlive an engine reset, so they are put back by hand. The comma expression
// registers the callback during static initialisation and yields true merely to have a value to
// store. The hooks are emptied too and need binding again after a reset.
[[maybe_unused]] const bool registeredReset = (engine::OnEngineReset([] {
                                                 UIShopScrollerPage::areaToBeShownAtStartup.clear();
                                                 UIShopScrollerPage::areaToBeShownAtStartupExtraData.clear();
                                                 UIShopScrollerPage::startupAreaAnchor =
                                                     UIRuvivaScroller::ScrollAnchorPoint::Center;
                                                 UIShopScrollerPage::shopOpenedFromFooter = true;
                                                 UIShopScrollerPage::exiting = false;
                                                 UIShopScrollerPage::isFirstTimeInShop = false;
                                                 UIShopScrollerPage::hooks() = {};
                                               }),
                                               true);

void Sound(const char* name) {
  if (UIDynamic::UIElement::playSound) UIDynamic::UIElement::playSound(name, false);
}

// Without a manager the name is empty, so comparisons with a page name simply fail and callers
// need no check of their own.
std::string ActivePageName() { return UIManager::Instance() != nullptr ? UIManager::ActivePageName() : std::string(); }

void SendToActivePage(const char* message) {
  UIManager* manager = UIManager::Instance();
  UIPage* page = manager != nullptr ? manager->ActivePage() : nullptr;
  if (page != nullptr) page->gameObject()->SendMessage(message, engine::SendMessageOptions::DontRequireReceiver);
}

// The 3D menu scene and the menu background do not draw under the shop.
void PauseMenuRendering(bool pause) {
  if (UI3DManager* menus = UI3DManager::Get()) pause ? menus->PauseRendering() : menus->ResumeRendering();
  if (UIBackgroundController* background = UIBackgroundController::Instance())
    pause ? background->PauseRendering() : background->ResumeRendering();
}

// Looks at the device's network only, not at a server connection. When there is none it tells
// GameManager itself, so a caller just has to stop.
bool Online() {
  if (engine::Application::internetReachability() != engine::NetworkReachability::NotReachable) return true;
  if (GameManager* game = GameManager::Instance()) game->OnNetworkNotReachable();
  return false;
}

}  // namespace

UIShopScrollerPage::Hooks& UIShopScrollerPage::hooks() {
  static Hooks hooks;
  return hooks;
}

void UIShopScrollerPage::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("shopScroller", shopScroller);
  v.Field("currencyBarPlaceholder", currencyBarPlaceholder);
  v.Field("genericFooterBar", genericFooterBar);
  v.Field("tfTitle", tfTitle);
  v.Field("anim", anim);
  v.Field("inputBlocker", inputBlocker);
  v.Field("sectionTemplates", sectionTemplates);
  v.Field("fallbackSectionTemplate", fallbackSectionTemplate);
  v.Field("itemTemplates", itemTemplates);
  v.Field("fallbackItemTemplate", fallbackItemTemplate);
}

// Handlers that can be reached by name through SendMessage. The buying handlers and
// PlayWithFriendsClick are not listed and need a direct call. The table is built once, on top of
// the base class's.
const engine::MessageTable& UIShopScrollerPage::Messages() const {
  static const engine::MessageTable table(
      engine::MonoBehaviour::Messages(),
      {engine::Message("Signal_OnBackRelease", &UIShopScrollerPage::Signal_OnBackRelease),
       engine::Message("Signal_OnHomeRelease", &UIShopScrollerPage::Signal_OnHomeRelease),
       engine::Message("Signal_OnCustomizeRelease", &UIShopScrollerPage::Signal_OnCustomizeRelease),
       engine::Message("Signal_OnLeaderboardRelease", &UIShopScrollerPage::Signal_OnLeaderboardRelease),
       engine::Message("Signal_OnClubsRelease", &UIShopScrollerPage::Signal_OnClubsRelease),
       engine::Message("OnBackButtonAction", &UIShopScrollerPage::OnBackButtonAction),
       engine::Message("UpdateOnPromoPurchase", &UIShopScrollerPage::UpdateOnPromoPurchase)});
  return table;
}

void UIShopScrollerPage::Awake() {
  // The first show was announced before this component woke.
  popupWatch_.Follow(gameObject(), [this](UIPopup* p) { Signal_OnShow(p); }, [this](UIPopup* p) { Signal_OnHide(p); });
}

// The callbacks given to the watch in Awake hold `this`, so they have to go before the component
// does.
void UIShopScrollerPage::OnDestroy() {
  popupWatch_.Release();
}

// Matches the name stored inside the template's data, not its path. The first match in list order
// wins, and a path that does not load is passed over. Null means no match; BuildConfigurations
// then turns to the fallback.
std::shared_ptr<engine::Template> UIShopScrollerPage::SectionTemplate(const std::string& name) const {
  for (const std::string& path : sectionTemplates) {
    std::shared_ptr<engine::Template> found = engine::Template::Load(path);
    if (found && found->data().value("name", std::string()) == name) return found;
  }
  return nullptr;
}

// Unlike SectionTemplate, this applies the fallback itself: an empty name, "none" or an unknown
// name all end there. The result is null when no fallback is set or it does not load.
std::shared_ptr<engine::Template> UIShopScrollerPage::GetPurchaseItemTemplate(const std::string& name) const {
  if (!name.empty() && name != "none") {
    for (const std::string& path : itemTemplates) {
      std::shared_ptr<engine::Template> found = engine::Template::Load(path);
      if (found && found->data().value("name", std::string()) == name) return found;
    }
  }
  return fallbackItemTemplate.empty() ? nullptr : engine::Template::Load(fallbackItemTemplate);
}

// With `atShow` true, disabled sections and one of the two deals sections are left out. With
// false, as in RefreshItems, these filters are off and each section that names a template and
// finds one, or the fallback, is passed on. The configured order is kept.
std::vector<UIRuvivaScroller::ScrollableAreaConfiguration> UIShopScrollerPage::BuildConfigurations(bool atShow) const {
  std::vector<UIRuvivaScroller::ScrollableAreaConfiguration> out;
  ConfigurationManager* config = ConfigurationManager::Instance();
  if (config == nullptr || !config->shopSectionsList) return out;
  const bool newShop = atShow && config->IsNewShopEnabled();
  std::shared_ptr<engine::Template> fallback;
  // Tells "not looked up yet" from "looked up and not found", so a fallback that is missing is not
  // loaded again for each section that needs it.
  bool fallbackLooked = false;
  for (const std::shared_ptr<ShopSectionData>& section : *config->shopSectionsList) {
    if (!section || section->sectionTemplateName.empty()) continue;
    if (atShow) {
      // The two deals sections exclude each other: the new shop drops the plain deals, the old
      // shop the daily ones.
      if (newShop && section->sectionName == "shop_category_deals") continue;
      if (!newShop && section->sectionName == "shop_category_daily_deals") continue;
      if (!section->enabled) continue;
    }
    if (std::shared_ptr<engine::Template> chosen = SectionTemplate(section->sectionTemplateName)) {
      out.push_back({section->sectionID, chosen, section, section->spaceBelow});
      continue;
    }
    if (!fallbackLooked) {
      fallbackLooked = true;
      if (!fallbackSectionTemplate.empty()) fallback = engine::Template::Load(fallbackSectionTemplate);
    }
    engine::Debug::LogWarning("[UIShopScrollerPage] no section template '" + section->sectionTemplateName + "' for " +
                              section->Log() + (fallback ? " The fallback template shows it." : " It is left out."));
    if (fallback) out.push_back({section->sectionID, fallback, section, 0.0f});
  }
  return out;
}

// The requested area comes first, then an active Pom promotion, then the number of common
// promotions: 0 gives "DailyDeals", 2 gives "Promo". An unbound hook counts as nothing active.
std::string UIShopScrollerPage::AnalyticsSection(const std::string& startArea) {
  if (!startArea.empty()) return startArea;
  if (hooks().pomPromoActive && hooks().pomPromoActive()) return "Pom";
  const int32_t common = hooks().activeCommonPromos ? hooks().activeCommonPromos() : 0;
  return common < 1 ? "DailyDeals" : "Promo";
}

// Runs in two parts. The first, down to the title, quiets the scene behind and sets the footer on
// each call. The second, past the `entering_` check, builds and announces the shop once per
// showing.
void UIShopScrollerPage::Signal_OnShow(UIPopup* /*popup*/) {
  justBoughtBag = false;
  openBagAutomaticallyEnabled = true;
  pendingOpenBagAutomatically = false;
  if (hooks().openShopState) hooks().openShopState();
  if (hooks().pauseSceneBehind) hooks().pauseSceneBehind();
  const std::string active = ActivePageName();
  if (active == "MainPage" && hooks().mainPagePromoOff) hooks().mainPagePromoOff();
  if (UIManager* manager = UIManager::Instance()) manager->PauseCurrentPage();
  if (auto* dynamic = UIDynamic::UIDynamicManager::Instance()) dynamic->PauseCurrentPage();
  if (active != "SpecialEventCupRewardPage")
    if (UI3DManager* menus = UI3DManager::Get()) menus->HideScene(true);
  if (auto* lights = Rerora::Lighting::LightingManager::Instance()) lights->SetState(Rerora::Lighting::LightStates::None);
  Quillon::RYAssetBundles::RYAssetBundlesControl::PauseAllAssetBundleManagers(false);
  if (GameAudioManager* audio = GameAudioManager::Instance()) audio->StopSound("lucky_ball_ready");

  // The main footer is lent to the shop only when it was opened from there and not over the game;
  // otherwise the shop shows its own bar and hides the main one.
  if (!shopOpenedFromFooter || active == "IngamePage") {
    if (genericFooterBar) genericFooterBar->SetActive(true);
    if (hooks().hideMainFooter) hooks().hideMainFooter();
  } else {
    Setup();
  }
  if (tfTitle) tfTitle->SetText(LocalizationManager::Localized("menu_shop"));
  // Set further down and cleared in Signal_OnHide. A second show without a hide between them would
  // otherwise rebuild the scroller and announce the entry twice.
  if (entering_) return;

  if (CurrencyBarManager* bars = CurrencyBarManager::Get())
    bars->ShowCurrencyBar(currencyBarPlaceholder.get(), true)->SetLerpingActiveForBoth(true);
  entering_ = true;
  if (engine::Animator* animator = anim.get()) {
    animator->SetBool("entering", true);
    animator->Play("MainPageStart");
  }
  // A start-up area that no section holds opens at the top.
  std::vector<UIRuvivaScroller::ScrollableAreaConfiguration> configurations = BuildConfigurations(true);
  // A copy, because an unknown name is dropped from `startAt` while enterShopEvent still gets the
  // area as requested. The check also has to come before the list is moved into the scroller.
  std::string startAt = areaToBeShownAtStartup;
  bool held = startAt.empty();
  for (const auto& c : configurations) held = held || c.name == startAt;
  if (!held) {
    engine::Debug::LogWarning("[UIShopScrollerPage] no section '" + startAt + "': the shop opens at the top");
    startAt.clear();
  }
  PauseMenuRendering(true);
  if (UIRuvivaScroller* scroller = shopScroller.get())
    scroller->Configure(std::move(configurations), startAt, areaToBeShownAtStartupExtraData, startupAreaAnchor, 0.0f);
  UIRoot::ActivateParticleCamera();
  if (hooks().shopEnter) hooks().shopEnter(AnalyticsSection(startAt));
  if (hooks().enterShopEvent) hooks().enterShopEvent(areaToBeShownAtStartup);
  if (GameManager* game = GameManager::Instance()) game->CheckFirstSessionGift();
  // The start-up request is used up, so the next show does not inherit it. A leftover `pageToGo`
  // would block GoToPageInternal, where the first request wins, and a leftover `exiting` would
  // make Update pop the new shop.
  areaToBeShownAtStartup.clear();
  startupAreaAnchor = UIRuvivaScroller::ScrollAnchorPoint::Center;
  pageToGo.clear();
  exiting = false;
  if (!GameManager::isInCareerMode)
    if (ReroraAnalyticsEvents* hub = ReroraAnalyticsEvents::Instance()) hub->OnUICareerPageExit("UIShopScrollerPage");
}

// Undoes the show: pages resume, the scroller's content is deleted and built anew next time, and
// clearing `entering_` lets the next show run in full.
void UIShopScrollerPage::Signal_OnHide(UIPopup* /*popup*/) {
  if (UIManager* manager = UIManager::Instance()) manager->ResumeCurrentPage();
  entering_ = false;
  if (engine::Animator* animator = anim.get()) animator->SetBool("entering", false);
  if (UIRuvivaScroller* scroller = shopScroller.get()) scroller->DeleteAll();
  if (hooks().removeDescriptionPanels) hooks().removeDescriptionPanels();
  UIRoot::DeActivateParticleCamera();
  OnHide();
  if (auto* dynamic = UIDynamic::UIDynamicManager::Instance()) dynamic->ResumeCurrentPage();
  if (hooks().shopExit) hooks().shopExit();
  if (hooks().resumeSceneBehind) hooks().resumeSceneBehind();
  if (genericFooterBar) genericFooterBar->SetActive(false);
  // Opening from the footer is the resting value, so an opener elsewhere has to set false before
  // each show.
  shopOpenedFromFooter = true;
  if (hooks().leaveShopEvent) hooks().leaveShopEvent(areaToBeShownAtStartup);
}

// The checks come first because BuildConfigurations answers a missing section list with an empty
// one, which could not be told from a shop that has no sections.
void UIShopScrollerPage::RefreshItems() {
  if (ConfigurationManager::Instance() == nullptr || !shopScroller) {
    engine::Debug::Log("No shop Scroller, prevent crash.");
    return;
  }
  if (!ConfigurationManager::Instance()->shopSectionsList) {
    engine::Debug::Log("No shop sections defined, prevent crash.");
    return;
  }
  shopScroller->RefreshData(BuildConfigurations(false));
}

void UIShopScrollerPage::UpdateCurrencyBar() {
  if (!gameObject()->activeInHierarchy()) return;
  CurrencyBarManager* bars = CurrencyBarManager::Get();
  UICurrencyBar* bar = bars != nullptr ? bars->CurrencyBar() : nullptr;
  if (bar == nullptr) return;
  bar->UpdateInterfaceCurrency(true);
  bar->UpdateInterfaceCurrency(false);
}

// The blocker is the inverse of the flag: it is active while interaction is off. Switching on
// again releases the hold, so its deadline no longer applies.
void UIShopScrollerPage::SetShopInteraction(bool enabled) {
  if (inputBlocker) inputBlocker->SetActive(!enabled);
  if (enabled) {
    interactionOff_.Release();
    return;
  }
  // A card that never reports its animation's end must not leave the shop
  // inert, nor keep a bag bought now from opening.
  interactionOff_.Hold("shop cards animating", kInteractionOffDeadline, [this] {
    if (inputBlocker) inputBlocker->SetActive(false);
    if (!openBagAutomaticallyEnabled) SetOpenBagAutomatically(true);
  });
}

bool UIShopScrollerPage::GetShopInteraction() const { return !inputBlocker || !inputBlocker->activeInHierarchy(); }

// Switching on also opens the bag whose opening was held back meanwhile.
void UIShopScrollerPage::SetOpenBagAutomatically(bool enabled) {
  openBagAutomaticallyEnabled = enabled;
  if (enabled && pendingOpenBagAutomatically) OnBagBought();
}

// While opening is switched off, the purchase is just remembered. It is a flag and not a count, so
// two bags bought in that time lead to one visit to the bag page.
void UIShopScrollerPage::OnBagBought() {
  if (!openBagAutomaticallyEnabled) {
    pendingOpenBagAutomatically = true;
    return;
  }
  pendingOpenBagAutomatically = false;
  GoToPageFromSection("OpenBagPage");
  // Read by the next Update, so setting it after the closing call is in time. It makes Update
  // enter OpenBagPage even when that page already lies beneath.
  justBoughtBag = true;
}

void UIShopScrollerPage::GoToPageFromSection(const std::string& pageName) {
  if (hooks().removeDescriptionPanels) hooks().removeDescriptionPanels();
  SendToActivePage("IgnoreNewsFeedUrgent");
  const std::string active = ActivePageName();
  // The bag page is told where it was opened from; an empty name stands for the bag page itself,
  // which cannot be its own way back.
  if (hooks().prepareBagOpening) hooks().prepareBagOpening(active == "OpenBagPage" ? std::string() : active);
  GoToPageInternal(pageName);
  ClosePopupInternal();
}

// Splits by the configured cost: a Matrix cost starts a real-money purchase at once, while other
// costs show a description panel and buy nothing yet.
void UIShopScrollerPage::OnCurrencyReleased(const ProductData& product) {
  if (exiting) return;
  const ConfigurationManager* config = ConfigurationManager::Instance();
  if (config == nullptr) return;
  const CostData cost = config->GetProductCost(product.id);
  if (cost.currencyType() == CostData::CurrencyType::Matrix) {
    // The tap on a real-money pack holds the shop busy until its feedback.
    UIShopPopup::buyingObject = true;
    // The busy flag is raised before the call, so feedback that arrives during it is not
    // overwritten afterwards.
    ZeviveDoVari* purchases = ZeviveDoVari::Instance();
    // A refused start (another purchase or a restore runs) ends the tap at once.
    if (purchases == nullptr || !purchases->PurchaseProduct(product.id)) UIShopPopup::buyingObject = false;
  } else if (hooks().showCurrencyDescription) {
    hooks().showCurrencyDescription(product);
  }
}

// Buys at once when the player can pay; a missing player counts as unable to. A currency other
// than "cash" is treated as coins, here and in the bag handler.
void UIShopScrollerPage::Signal_OnBuyCurrencyWithSoftPurchaseRelease(const ProductData& product) {
  if (exiting || !Online()) {
    UIShopPopup::buyingObject = false;  // nothing is being bought
    return;
  }
  Sound("click");
  const bool cash = product.currency == "cash";
  const PlayerData* player = PlayerData::Instance();
  const auto currency = cash ? PlayerData::CurrencyType::HardCurrency : PlayerData::CurrencyType::SoftCurrency;
  if (player != nullptr && player->CanAfford(currency, product.price)) {
    if (GameManager* game = GameManager::Instance()) game->BuyProductByPurchaseId(product.id, 0, 0);
    return;
  }
  UIShopPopup::buyingObject = false;  // nothing is being bought
  if (hooks().removeDescriptionPanels) hooks().removeDescriptionPanels();
  AnimateShopScrollerTo(cash ? "Cash" : "Coins", 0.3f);
}

void UIShopScrollerPage::Signal_OnBuyBagRelease(const ProductData& product, bool forDailyDeal) {
  if (exiting || !Online()) return;
  if (hooks().removeDescriptionPanels) hooks().removeDescriptionPanels();
  Sound("click");
  const bool cash = product.currency == "cash";
  const PlayerData* player = PlayerData::Instance();
  const auto currency = cash ? PlayerData::CurrencyType::HardCurrency : PlayerData::CurrencyType::SoftCurrency;
  if (player == nullptr || !player->CanAfford(currency, product.price)) {
    AnimateShopScrollerTo(cash ? "Cash" : "Coins", 0.3f);
    return;
  }
  GameManager* game = GameManager::Instance();
  if (game != nullptr) game->BoughtAPromoBag = false;
  const ConfigurationManager* config = ConfigurationManager::Instance();
  const std::shared_ptr<BagData> bag = config != nullptr ? config->GetBagInfo(product.productId) : nullptr;
  // A premium category stands in until the bag is known. A daily deal returns before the real
  // category is read, so it keeps this one and needs no bag description.
  UIShopPopup::SelectedBagCategory = static_cast<int32_t>(BagData::BagCategory::premium);
  if (forDailyDeal) {
    if (hooks().dailyDealConfirmed) hooks().dailyDealConfirmed(product.productId);
    return;
  }
  if (!bag) {
    engine::Debug::LogWarning("[UIShopScrollerPage] no bag description for product " + std::to_string(product.productId));
    return;
  }
  UIShopPopup::SelectedBagCategory = static_cast<int32_t>(bag->category);
  // Ownership is looked up by the id of the bag found for the category, which may differ from the
  // product's own id. `config` is not null here, since `bag` came from it. With one or more owned,
  // the tap opens a bag instead of buying.
  const std::shared_ptr<BagData> kind = config->GetBagInfo(bag->category);
  const auto owned = kind ? player->GetBagsInfo(kind->id) : std::nullopt;
  if (owned && owned->quantity > 0) {
    OnBagBought();
  } else if (game != nullptr) {
    game->BuyBag(static_cast<GameManager::BagCategory>(bag->category));
  }
}

// Notes where to go; the change itself waits for Update, though GameManager hears of it now. An
// empty name does not count as a request, so a later one can still be taken.
void UIShopScrollerPage::GoToPageInternal(const std::string& pageName) {
  // The first request wins.
  if (!pageToGo.empty()) return;
  if (ActivePageName() == "HubPage") {
    UIRoot* root = UIRoot::Instance();
    if (root != nullptr && root->skillsPanel && root->skillsPanel->activeInHierarchy()) UIRoot::RemoveSkillsPanel();
    if (root != nullptr && root->ballsPanel && root->ballsPanel->activeInHierarchy()) UIRoot::RemoveBallsPanel();
  }
  pageToGo = pageName;
  if (GameManager* game = GameManager::Instance()) game->OnChangingToPage(pageName, false);
}

// Starts the leaving but does not pop the popup. A target has to be noted before the next Update,
// or the shop closes onto the page beneath.
void UIShopScrollerPage::ClosePopupInternal() {
  if (ActivePageName() == "RewardPage") UIRoot::ResetRewardPageComingBackFromShop();
  SendToActivePage("OnStartRemoveBigPanel");
  Sound("menu_big_panel_close");
  exiting = true;
  if (engine::Animator* animator = anim.get()) animator->SetBool("entering", false);
}

void UIShopScrollerPage::Update() {
  if (!exiting) return;
  UIManager* manager = UIManager::Instance();
  if (manager == nullptr) return;
  PauseMenuRendering(false);
  if (ActivePageName() == "MainPage" && hooks().keepMainPagePromoOnHide) hooks().keepMainPagePromoOnHide();
  // Read first: popping hides the page, which may clear the state.
  std::string target = std::move(pageToGo);
  // A moved-from string has no guaranteed content, and GoToPageInternal relies on an empty one to
  // accept the next request.
  pageToGo.clear();
  const bool boughtBag = justBoughtBag;
  manager->PopPopup();
  exiting = false;
  justBoughtBag = false;
  if (target.empty()) return;
  // Coming back to a bag page that already lies beneath needs no page change. After a purchase it
  // is entered again, for the new bag.
  if (target == "OpenBagPage" && ActivePageName() == "OpenBagPage" && !boughtBag) return;
  // These two are dynamic pages, shown over the page below rather than in its place.
  if (target == "UIClubPage" || target == "UIModeSelectionPage") {
    // With no dynamic manager, these names fall through to the ordinary page change below.
    if (auto* dynamic = UIDynamic::UIDynamicManager::Instance()) {
      dynamic->ShowElement(target);
      return;
    }
  }
  UIManager::GoToPage(target);
}

// Leaves by one of two ways. Over the reward, in-game and cup reward pages no target is noted, so
// popping the shop uncovers the page as it was. Over other pages the active page becomes the
// target and is entered again, except for a paused dynamic one.
void UIShopScrollerPage::Signal_OnBackRelease() {
  Sound("click");
  const std::string active = ActivePageName();
  if (active != "RewardPage" && active != "IngamePage" && active != "SpecialEventCupRewardPage") {
    if (active == "OpenBagPage")
      if (ReroraAnalyticsEvents* hub = ReroraAnalyticsEvents::Instance()) hub->OnReturningToOpenBagPageFromShopParenthesis();
    // The friends page opens again on the tab it showed before the shop.
    if (active == "PlayWithFriendsPage" && hooks().openFriendsAtPreviousSection) hooks().openFriendsAtPreviousSection();
    if (UI3DManager* menus = UI3DManager::Get()) menus->ResumeRendering();
    if (hooks().closeShopState) hooks().closeShopState(false);
    auto* dynamic = UIDynamic::UIDynamicManager::Instance();
    // A paused dynamic page gets an empty target: Signal_OnHide resumes it, so there is no page to
    // go to.
    GoToPageInternal(dynamic != nullptr && dynamic->IsPaused(active) ? std::string() : active);
  } else {
    if (active == "SpecialEventCupRewardPage" && hooks().backToCupRewardPage) hooks().backToCupRewardPage();
    if (hooks().closeShopState) hooks().closeShopState(true);
  }
  if (CurrencyBarManager* bars = CurrencyBarManager::Get()) bars->BackToPrevious();
  ClosePopupInternal();
}

void UIShopScrollerPage::Signal_OnHomeRelease() {
  if (!UIRoot::IsInputValid()) return;
  Sound("click");
  GoToPageInternal("MainPage");
  ClosePopupInternal();
}

void UIShopScrollerPage::Signal_OnCustomizeRelease() {
  if (!UIRoot::InputsEnabled() || exiting) return;
  Sound("click");
  GoToPageInternal("HubPage");
  ClosePopupInternal();
}

void UIShopScrollerPage::Signal_OnLeaderboardRelease() {
  if (!UIRoot::InputsEnabled() || exiting || !UIRoot::IsInputValid()) return;
  Sound("click");
  GoToPageInternal("LeaderboardPage");
  ClosePopupInternal();
}

void UIShopScrollerPage::Setup() {
  if (genericFooterBar) genericFooterBar->SetActive(false);
  if (hooks().showMainFooter) hooks().showMainFooter();
}

// The reward page keeps the footer it lent.
void UIShopScrollerPage::OnHide() {
  if (hooks().hideMainFooter && ActivePageName() != "RewardPage") hooks().hideMainFooter();
}

// The hook decides whether the friends page may open. Any answer but Open keeps the shop in place;
// LoginInvited just adds a second sound.
void UIShopScrollerPage::PlayWithFriendsClick() {
  if (exiting) return;
  Sound("click");
  const FriendsEntry entry = hooks().enterFriends();
  if (entry == FriendsEntry::LoginInvited) Sound("menu_click");
  if (entry != FriendsEntry::Open) return;
  if (hooks().openFriendsAtPreviousSection) hooks().openFriendsAtPreviousSection();
  GoToPageInternal("PlayWithFriendsPage");
  ClosePopupInternal();
}

void UIShopScrollerPage::Signal_OnClubsRelease() {
  if (exiting || !UIRoot::IsInputValid()) return;
  Sound("click");
  GoToPageInternal("ClubsPage");
  ClosePopupInternal();
}

// Follows the way in: a shop opened from the footer goes home to MainPage, one opened elsewhere
// returns to the page it covers.
void UIShopScrollerPage::OnBackButtonAction() {
  if (exiting) return;
  if (shopOpenedFromFooter)
    Signal_OnHomeRelease();
  else
    Signal_OnBackRelease();
}

void UIShopScrollerPage::AnimateShopScrollerTo(const std::string& area, float seconds) {
  if (UIRuvivaScroller* scroller = shopScroller.get()) scroller->AnimateTo(area, seconds);
}
