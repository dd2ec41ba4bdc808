/*
 * Connects purchases, the currency bar and the shop page to the rest of the game by filling their
 * shared hook tables with lambdas. BindShop is the entry point and installs them all. The lambdas
 * look up their managers when they are called, not when they are bound, so binding does not need
 * those managers to exist, and a missing one ends in no action or a default answer. The daily-deal
 * answer works differently: its handler sits on the server connection, so a session step sets it
 * again. The GameControllerServices methods carry purchase results the other way, to the purchase
 * singleton and to the currency panel on screen.
 */
#include "app/ShopBindings.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ads/ui/UIFreeCashButton.h"
#include "analytics/events/ReroraAnalyticsEvents.h"
#include "app/GameControllerServices.h"
#include "app/Subsystems.h"
#include "controller/GameManager.h"
#include "controller/GameManagerServices.h"
#include "controller/TutorialManager.h"
#include "core/state/AppStateManager.h"
#include "customization/BallsManager.h"
#include "customization/SkillsManager.h"
#include "customization/catalogue/CharacterCustomizationManager.h"
#include "customization/catalogue/CustomizationDownloadsManager.h"
#include "customization/catalogue/CustomizationItemData.h"
#include "customization/equipment/PlayerCustomizationDataHolder.h"
#include "customization/equipment/PlayerCustomizationDataManager.h"
#include "customization/panels/UISkillsPanel.h"
#include "downloads/RYAssetBundles/RYAssetBundlesListeners.h"
#include "economy/OnShopDealPurchaseRequest.h"
#include "economy/UICurrencyBar.h"
#include "economy/UIShopPopup.h"
#include "economy/UIShopScrollerPage.h"
#include "economy/ZeviveDoVari.h"
#include "economy/panels/UIShopCurrencyDescriptionPanel.h"
#include "economy/shop/UIShopButton.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/ui/Selectable.h"
#include "events/SpecialEventsManager.h"
#include "events/cups/UISpecialEventCupRewardPage.h"
#include "lobby/UIMainPage.h"
#include "lobby/FooterBar.h"
#include "lobby/FooterManager.h"
#include "minigames/LuckyShotManager.h"
#include "net/ServerConnection.h"
#include "net/ServerConnectionServices.h"
#include "protocol/player.pb.h"
#include "protocol/purchases.pb.h"
#include "protocol/req.pb.h"
#include "rewards/BoostsHandler.h"
#include "rewards/bags/UIOpenBagPage.h"
#include "rewards/bags/UIReceiveCardPage.h"
#include "ui/ReroraBackButton.h"
#include "rewards/panels/UIWheelPanel.h"
#include "ui/UIRoot.h"
#include "ui/shell/UIManager.h"
#include "ui/shell/UIPage.h"
#include "ui/shell/UIPopup.h"

namespace freekick::app {

// A pack bought with coins or cash is applied as a real-money pack is.
void GameControllerServices::FakePackPurchaseCompleted(const std::string& purchaseId,
                                                       const std::vector<protocol::user_info_update>& updates) {
  // With no purchase singleton the updates go nowhere: nothing here keeps them for later.
  if (ZeviveDoVari* purchases = ZeviveDoVari::Instance()) purchases->OnFakePackPurchaseCompleted(purchaseId, updates);
}

namespace {

// Null unless the panel's object is active together with all its parents, so a panel that exists
// but is hidden counts as no panel. The callers need only this one null check.
UIShopCurrencyDescriptionPanel* ActiveCurrencyPanel() {
  UIRoot* root = UIRoot::Instance();
  if (root == nullptr || !root->shopCurrencyDescriptionPanel || !root->shopCurrencyDescriptionPanel->activeInHierarchy())
    return nullptr;
  return root->shopCurrencyDescriptionPanel->GetComponent<UIShopCurrencyDescriptionPanel>();
}

}  // namespace

// False has two meanings: no panel is on screen, or the one shown is for another product.
bool GameControllerServices::ShopCurrencyPanelRepresents(const std::string& purchaseId) {
  const UIShopCurrencyDescriptionPanel* panel = ActiveCurrencyPanel();
  return panel != nullptr && panel->RepresentPurchase(purchaseId);
}

// Takes no purchase id and plays on whatever product the panel shows. A caller that needs a match
// has to ask ShopCurrencyPanelRepresents first.
void GameControllerServices::ShopCurrencyPanelShowAcquisition() {
  if (UIShopCurrencyDescriptionPanel* panel = ActiveCurrencyPanel()) panel->ShowAcquisitionAnimation();
}

// The panel that started the purchase takes presses again, so the player can close it.
void GameControllerServices::PurchaseProductFailed(const std::string& purchaseId) {
  // An offer's button waiting for this purchase ends as failed too (an unanswered one included).
  PromoActionPurchaseComplete(purchaseId, false);
  // The id is compared because the panel may by now show another product, whose own state must not
  // be changed by this failure.
  UIShopCurrencyDescriptionPanel* panel = ActiveCurrencyPanel();
  if (panel != nullptr && panel->RepresentPurchase(purchaseId)) panel->OnPurchaseFailed();
}

namespace {

// Looked up again at each call, so a hook bound once still reaches the connection that is current
// when it runs.
ServerConnection* Connection() { return ServerConnection::Instance(); }

// Packs waiting for their items' art hear of every customisation bundle loaded.
class PackArtListener : public Quillon::RYAssetBundles::ILoadManagedContentBundleListener {
 public:
  // The bundle's name and assets are ignored. The purchase singleton is only told that something
  // arrived, and can ask isItemArtReady again for the items it waits for.
  void OnManagedContentBundleLoaded(const std::string& /*bundleName*/,
                                    const std::vector<std::shared_ptr<engine::BundleAsset>>& /*allAssets*/) override {
    if (ZeviveDoVari* purchases = ZeviveDoVari::Instance()) purchases->OnCustomizationBundleLoaded();
  }
};

// Called on each art request, so it has to cope with repeats: a second request to the same manager
// returns early, while a new manager gets the listener added.
void ListenForPackArt(CustomizationDownloadsManager& downloads) {
  // Outlives every manager; added once to each.
  static PackArtListener listener;
  static engine::Ref<CustomizationDownloadsManager> listenedTo;
  if (listenedTo.get() == &downloads) return;
  listenedTo = &downloads;
  downloads.AddListener(&listener);
}

// Requests are not queued here: with no connection a call simply does nothing, and
// sessionClosedByForce answers false.
void BindPayOutServer(ZeviveDoVari::Hooks& h) {
  h.connectionTimeout = [](bool on) {
    if (ServerConnection* c = Connection()) on ? c->EnableConnectionTimeout() : c->DisableConnectionTimeout();
  };
  h.spinRequest = [] {
    if (ServerConnection* c = Connection()) c->SpinRequest();
  };
  h.dealsStatusRequest = [] {
    if (ServerConnection* c = Connection()) c->RequestDailyDealsUpdate();
  };
  h.careerInfiniteMatches = [] {
    if (ServerConnection* c = Connection()) c->SendCareerInfiniteMatchesRequest();
  };
  h.sessionClosedByForce = [] {
    const ServerConnection* c = Connection();
    return c != nullptr && c->ClosedByForce();
  };
  h.careerEndlessMatchesOwned = [] {
    // The refill panel's access check comes first; when it fails, the career refill is not told of
    // the product at all.
    if (!UIRoot::CanAccessCareerRefillPanel()) return;
    GameManager::Services().CareerRefillOnInfiniteMatchesProductPurchased();
  };
}

void BindPayOutFeatures(ZeviveDoVari::Hooks& h) {
  h.wheelShown = [] {
    UIRoot* root = UIRoot::Instance();
    return root != nullptr && root->wheelPanel && root->wheelPanel->activeInHierarchy();
  };
  h.startWheel = [] {
    if (UIRoot* root = UIRoot::Instance(); root != nullptr && root->wheelPanel)
      if (UIWheelPanel* wheel = root->wheelPanel->GetComponent<UIWheelPanel>()) wheel->StartWheel();
  };
  h.luckyShotPurchased = [] {
    // A purchase that completes with no challenge running is not passed on to the lucky shot.
    if (LuckyShotManager* lucky = LuckyShotManager::Instance(); lucky != nullptr && lucky->ChallengeOnGoing)
      lucky->OnLuckyShotPurchaseSuccessful();
  };
  h.checkBoosts = [] {
    if (BoostsHandler* boosts = BoostsHandler::Instance()) boosts->CheckBoosts();
  };
  h.isBoost = [](int32_t id) {
    const BoostsHandler* boosts = BoostsHandler::Instance();
    return boosts != nullptr && boosts->ProductIsBoost(id);
  };
  h.updateInterface = [] {
    // DontRequireReceiver makes it fine for no object to handle the message, which depends on what
    // is on screen at the time.
    if (UIManager* manager = UIManager::Instance())
      manager->gameObject()->BroadcastMessage("UpdateInterface", {}, engine::SendMessageOptions::DontRequireReceiver);
  };
  h.refreshFooter = [] {
    if (FooterManager* footer = FooterManager::Instance()) footer->RequestUpdate();
  };
  h.isSpecialEventActive = [] {
    SpecialEventsManager* events = SpecialEventsManager::Instance();
    return events != nullptr && events->HasActiveEvent();
  };
  h.isCustomizationItem = [](int32_t id) {
    const CharacterCustomizationManager* catalogue = CharacterCustomizationManager::Get();
    return catalogue != nullptr && catalogue->IsCustomizationItem(id);
  };
  h.isItemArtReady = [](int32_t id) {
    const CharacterCustomizationManager* catalogue = CharacterCustomizationManager::Get();
    // The default is true here, unlike isCustomizationItem above. Without a catalogue
    // requestItemArt returns early and loads nothing, so answering false would have a pack wait
    // for art that was never requested.
    return catalogue == nullptr || catalogue->IsExternalCustomizationItemReady(id);
  };
  h.requestItemArt = [](const std::vector<int32_t>& ids) {
    const CharacterCustomizationManager* catalogue = CharacterCustomizationManager::Get();
    CustomizationDownloadsManager* downloads = CustomizationDownloadsManager::Get();
    if (catalogue == nullptr || downloads == nullptr) return;
    // Listening starts before the bundles are queued, so a bundle that loads quickly cannot finish
    // unheard.
    ListenForPackArt(*downloads);
    const std::vector<std::string> bundles = catalogue->GetCustomizationItemsAssetBundlePacks(&ids);
    downloads->SetBundlesAsDownloadableAndLoadable(bundles);
    downloads->SetBundlesPriority(bundles, Quillon::RYAssetBundles::PriorityLayer::Standard, -1, true, false);
  };
  // Returns true only if the item was really equipped. An id missing from the catalogue, an absent
  // manager or no fitting slot all give false.
  h.equipItem = [](int32_t id) {
    const CharacterCustomizationManager* catalogue = CharacterCustomizationManager::Get();
    rerora::PlayerCustomizationDataManager* player = rerora::PlayerCustomizationDataManager::Get();
    CustomizationItemData* item = catalogue != nullptr ? catalogue->GetCustomizationItem(id) : nullptr;
    if (item == nullptr || player == nullptr) return false;
    const int32_t slot = player->GetBestFitActiveSlotForCharacter(static_cast<CharacterFilterFlag>(item->availableForCharacters));
    // A negative slot means that none fits. The check must stay on the left of the && so that
    // Equip is never called with such an index.
    return slot >= 0 && player->Equip(slot, id);
  };
  h.sendEquipment = [] {
    if (PlayerCustomizationDataHolder* holder = PlayerCustomizationDataHolder::Get()) holder->SendPlayerDataToServer();
  };
}

void BindShopDealAnswers() {
  // The handler goes on the connection that exists now; with none, nothing is bound until the next
  // call.
  if (ServerConnection* connection = Connection()) {
    connection->SetMessageHandler(protocol::req::ShopDealResponse, [](const protocol::req& r) {
      // Reading an absent protobuf sub-message yields a default one, which would pass for an
      // answer about a deal with an empty id. Returning early leaves the waiting request
      // unanswered, to end by its own timeout.
      if (!r.has_shop_deal_response_data()) {
        engine::Debug::LogWarning("[ShopDeal] an answer without its deal");
        return;
      }
      OnShopDealPurchaseRequest::OnResponseReceived(r.shop_deal_response_data());
    });
  }
}

void BindShopPage() {
  UIShopScrollerPage::Hooks& page = UIShopScrollerPage::hooks();
  page.showMainFooter = [] {
    FooterManager* footer = FooterManager::Instance();
    UIManager* manager = UIManager::Instance();
    UIPopup* shop = manager != nullptr ? manager->GetPopup("ShopScrollerPage") : nullptr;
    // Both are checked before anything changes, so a failed lookup leaves the footer as it was.
    // After that the bar is hidden first and then set up under the shop popup's object in its shop
    // status.
    if (footer == nullptr || shop == nullptr) return;
    footer->HideBar();
    footer->Setup(shop->gameObject(), FooterBar::FooterStatus::shop);
  };
  page.hideMainFooter = [] {
    if (FooterManager* footer = FooterManager::Instance()) footer->HideBar();
  };
  page.shopEnter = [](const std::string& section) {
    // Logged even when there is no analytics hub. The shop journey test counts this exact text,
    // for example "[journey] shop opened on Cash", so a change of wording breaks it.
    engine::Debug::Log("[journey] shop opened on " + section);
    if (ReroraAnalyticsEvents* hub = ReroraAnalyticsEvents::Instance()) hub->OnUIShopEnter(section);
  };

  UICurrencyBar::hooks().plusBlocked = [] {
    // A stat upgrade playing on the shown stats panel keeps the player there.
    const UIRoot* root = UIRoot::Instance();
    // The flag alone does not block the plus: the panel must be visible too, so a flag still set
    // after the panel is gone cannot lock the player out of the shop.
    if (UISkillsPanel::upgradingStat && root != nullptr && root->skillsPanel && root->skillsPanel->activeInHierarchy())
      return true;
    return TutorialManager::IsInState("BeforeTimedBagsTutorial") || TutorialManager::IsInState("TimedBagsTutorial") ||
           TutorialManager::IsInState("OpenTimedBagsTutorial");
  };
  // The footer's shop button counts the bags waiting to be opened.
  FooterManager::hooks().setupShopButton = [] {
    FooterManager* footer = FooterManager::Instance();
    FooterBar* bar = footer != nullptr ? footer->Footer.get() : nullptr;
    if (bar == nullptr || !bar->BtnShop) return;
    if (UIShopButton* button = bar->BtnShop->GetComponent<UIShopButton>()) button->Setup();
  };
  // The popup shop: a reconnection leaves it open, and its way back reopens the panels it came from.
  UIShopPopup::Hooks& popup = UIShopPopup::hooks();
  popup.keepReconnectionOnShop = [](bool keep) {
    if (ServerConnection* c = Connection()) c->keepReconnectionOnShop = keep;
  };
  popup.skillsPanelShown = [] {
    UIRoot* root = UIRoot::Instance();
    return root != nullptr && root->skillsPanel && root->skillsPanel->activeInHierarchy();
  };
  popup.ballsPanelShown = [] {
    UIRoot* root = UIRoot::Instance();
    return root != nullptr && root->ballsPanel && root->ballsPanel->activeInHierarchy();
  };
  popup.reopenSkillsPanel = [] { UIRoot::ShowSkillsPanel(-1); };
  popup.skillsUnlocked = [] { return Rerora::SkillsManager::Instance().AreSkillsUnlocked(); };
  popup.setupFreeCashButton = [](engine::MonoBehaviour& button, engine::GameObject* shop, bool online) {
    auto* freeCash = dynamic_cast<UIFreeCashButton*>(&button);
    // The hook receives a plain MonoBehaviour, so the cast decides: a component of another type is
    // left untouched.
    if (freeCash == nullptr) return;
    freeCash->Setup(shop);
    if (freeCash->button) freeCash->button->SetInteractable(online);
  };
  page.showCurrencyDescription = [](const ProductData& product) { UIRoot::ShowShopCurrencyDescriptionPanel(product); };
  page.removeDescriptionPanels = [] {
    // Takes down all four kinds without asking which is open, so the caller need not know what the
    // player last tapped.
    UIRoot::RemoveShopBagsDescriptionPanel();
    UIRoot::RemoveShopCurrencyDescriptionPanel();
    UIRoot::RemoveDailyDealDescriptionPanel();
    UIRoot::RemoveShopBallsDescriptionPanel();
  };
  // The main page's promotion object goes under the shop and stays off as the shop pops off it.
  const auto mainPage = [] {
    // Null when the active page is not the main page, so the two hooks below do nothing when the
    // shop was opened over some other page.
    UIManager* pages = UIManager::Instance();
    UIPage* shown = pages != nullptr ? pages->ActivePage() : nullptr;
    return shown != nullptr ? shown->GetComponent<UIMainPage>() : nullptr;
  };
  // Captured by copy because the hook is called long after BindShopPage has returned, when a
  // reference to the local lambda would dangle.
  page.mainPagePromoOff = [mainPage] {
    if (UIMainPage* main = mainPage()) main->DisablePromoObject();
  };
  page.keepMainPagePromoOnHide = [mainPage] {
    if (UIMainPage* main = mainPage()) main->SkipDisablingPromoGoWhenHiding = true;
  };
  ReroraBackButton::hooks().isShopDealPurchaseWaiting = [] { return OnShopDealPurchaseRequest::IsWaitingForResponse(); };
}

}  // namespace

// Every hook is assigned, not appended, so a second call replaces the same entries and does not
// make them run twice.
void BindShop(UnwiredList& /*waiting*/) {
  ZeviveDoVari::Hooks& h = ZeviveDoVari::hooks();
  BindPayOutServer(h);
  BindPayOutFeatures(h);
  BindShopPage();

  net::ServerConnectionServices::OnSession(net::SessionArea::Shop) = [](const net::SessionStep& step) {
    if (step.step != 17) return;
    // A new session for the same user, such as after a reconnection, keeps the flag as it is; only
    // a change of user makes the shop count as not yet visited.
    if (step.userChanged) UIShopScrollerPage::isFirstTimeInShop = true;
    // The handler table is the connection's own: bound again for each session.
    BindShopDealAnswers();
  };

  ZeviveDoVari::hooks().ballCardCollected = [](int32_t ballCardId, bool makeCurrent) {
    BallsManager* balls = BallsManager::Get();
    const BallObj* ball = balls != nullptr ? balls->GetBallByQuantityId(ballCardId) : nullptr;
    // Sent even when the ball was not found, so the receiver gets a null pointer in that case.
    // Only the equip below requires a ball.
    UIReceiveCardPage::SendBallCollectedAchievementEvent(ball);
    if (ball != nullptr && makeCurrent) balls->onEquipBall(ball, true);
  };
  // Leaving the shop for another page: the bag page, if it was open, goes back
  // to where the shop was opened from and is put away.
  UIShopScrollerPage::hooks().prepareBagOpening = [](const std::string& fromPage) {
    // An empty name keeps the page remembered earlier.
    if (!fromPage.empty()) UIOpenBagPage::prevPage = fromPage;
    // A bag of the shop is no career prize, whatever bag page came before.
    UIOpenBagPage::isInCareer = false;
    // The two static values above are set whether or not a bag page exists, so they also hold for
    // one created later.
    if (UIOpenBagPage* bagPage = UIOpenBagPage::Instance()) {
      bagPage->backClose = true;
      bagPage->Hide();
      bagPage->gameObject()->SetActive(false);
    }
  };

  // A bought emote the profile marks new joins the new items, as a prize's does.
  ZeviveDoVari::hooks().emoteReceived = [](int32_t emoteId) { ServerConnection::MarkNewItem(emoteId); };
  // The shop is a sub-flow of the application states: entered over the page
  // it was opened from, left either back to it or dropped.
  UIShopScrollerPage::hooks().openShopState = [] {
    if (auto* states = StateManagement::AppStateManager::Get()) {
      // The parenthesis must open before the state changes, so that the Shop state lies inside it
      // and the state underneath is still there to return to.
      states->OpenParenthesis(std::string("Shop"), false);
      states->ChangeState(StateManagement::State::Shop, std::nullopt);
    }
  };
  UIShopScrollerPage::hooks().backToCupRewardPage = [] {
    UIManager* pages = UIManager::Instance();
    UIPage* page = pages != nullptr ? pages->GetPage(UISpecialEventCupRewardPage::kPageName) : nullptr;
    // Each lookup may fail, and then the return from the shop is simply not announced to a cup
    // page.
    if (auto* cup = page != nullptr ? page->GetComponent<UISpecialEventCupRewardPage>() : nullptr) cup->OnBackFromShop();
  };
  UIShopScrollerPage::hooks().closeShopState = [](bool backToOpeningState) {
    auto* states = StateManagement::AppStateManager::Get();
    if (states == nullptr) return;
    // Both branches end the parenthesis that openShopState opened, so the name must be the same
    // "Shop" there and here. True closes it and goes back to the opening state; false drops it
    // without going back, for when the player moves on elsewhere. Either way a later visit starts
    // from none: the journey test counts one "Shop" entry while the shop is open and zero after
    // its back button.
    if (backToOpeningState)
      states->CloseParenthesis(std::string("Shop"));
    else
      states->RemoveParenthesis(std::string("Shop"));
  };
}

}  // namespace freekick::app
