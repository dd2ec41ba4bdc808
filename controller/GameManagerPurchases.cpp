// Purchases paid with the game's currencies and the server's answers to
// them, the free bonuses' timers, a lost connection and a language change.

#include <algorithm>
#include <utility>

#include "config/ConfigurationArchive.h"
#include "config/ConfigurationManager.h"
#include "config/ReroraABTests.h"
#include "config/records/ProductData.h"
#include "controller/GameManager.h"
#include "controller/GameManagerServices.h"
#include "controller/GameServerRequests.h"
#include "core/TimeManager.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/Time.h"
#include "controller/TutorialManager.h"
#include "net/RequestLedger.h"
#include "net/ServerConnection.h"
#include "persistence/GrantApplier.h"
#include "persistence/LocalizationManager.h"
#include "persistence/PlayerData.h"
#include "ui/shell/UIManager.h"
#include "ui/UIRoot.h"
#include "ui/panels/UIWaitingPanel.h"
#include "ui/shell/UIDynamicManager.h"
#include "ui/shell/UIPage.h"
#include "ui/shell/UIPanel.h"
#include "ui/shell/UIPopup.h"
#include "ui/WaitGuard.h"
#include "protocol/purchases.pb.h"

namespace {
using Result = protocol::purchase_product_result;
using Currency = PlayerData::CurrencyType;

// "coins" and "cash"; any other currency is a tier of the real-money price matrix.
Currency CurrencyOf(const std::string& currency) {
  if (currency == "coins") return Currency::SoftCurrency;
  if (currency == "cash") return Currency::HardCurrency;
  return Currency::Matrix;
}

// Null both without a manager and without an open popup, so callers need a single test.
UIPopup* FrontPopup() {
  UIManager* manager = UIManager::Instance();
  return manager != nullptr ? manager->FrontPopup() : nullptr;
}

// True when the shop popup is in front (and told of the missing currency).
bool TellShopPopup(Currency currency) {
  return GameManager::Services().TellFrontShopPopupNotEnough(static_cast<int32_t>(currency));
}

// Names the part of the shop that sells the missing currency. The price matrix has no such part
// and gives null, in which case OpenShopAt() leaves the start area as it was.
const char* AreaOf(Currency currency) {
  if (currency == Currency::HardCurrency) return "Cash";
  if (currency == Currency::SoftCurrency) return "Coins";
  return nullptr;
}

// The features that wait for a purchase of their own product hear its
// answer, whichever way it ended; false for a product no feature waits on.
bool TellWaitingFeature(const std::string& type, const Result& answer) {
  GameManagerServices& services = GameManager::Services();
  if (type == "type_daily_mission") services.MissionsOnSoftPurchaseResponse(answer);
  else if (type == "type_piggy_bank") services.PiggyBankOnSoftPurchaseResponse(answer);
  else if (type == "type_trickshot_ticket") services.TrickshotsOnSoftPurchaseResponse(answer);
  else return false;
  return true;
}

// A failed purchase (refused, unsent or unanswered) reaches them too, so their
// wait ends with the shop's answer rather than at their own limit.
void TellWaitingFeatureOfFailure(const std::string& purchaseId, Result::result_enum result) {
  // A feature is found by the product's type, which only the configuration knows; without it, or
  // for an unknown id, nobody is told. The answer is built here because the server sent none, or
  // to give each kind of failure the same form.
  const ConfigurationManager* config = ConfigurationManager::Get();
  const std::shared_ptr<ProductData> product = config != nullptr ? config->GetProductInfo(purchaseId) : nullptr;
  if (!product) return;
  Result failed;
  failed.set_purchase_id(purchaseId);
  failed.set_result(result);
  TellWaitingFeature(product->productType, failed);
}

void OpenShopAt(Currency currency) {
  if (const char* area = AreaOf(currency)) GameManager::Services().SetShopStartArea(area);
  if (UIManager* manager = UIManager::Instance()) manager->PushPopup("ShopScrollerPage");
}

// Takes down both forms of waiting: the panel BuyProductByPurchaseId() shows and the input block
// BuyDealProduct() puts up. The two share one answer path, so both are removed whichever was used.
void HideWaitingPanels() {
  if (UIDynamic::UIDynamicManager* dynamic = UIDynamic::UIDynamicManager::Instance()) dynamic->Hide<UIWaitingPanel>(true);
  UIRoot::RemoveInputBlockingPanel();
}

bool WheelPanelActive() {
  UIRoot* root = UIRoot::Instance();
  return root != nullptr && root->wheelPanel && root->wheelPanel->activeInHierarchy();
}

constexpr const char* kDailySpinType = "type_daily_spin";

bool ServerConnected() {
  const ServerConnection* connection = ServerConnection::Instance();
  return connection != nullptr && connection->ClientIsConnected();
}

bool InternetReachable() {
  return engine::Application::internetReachability() != engine::NetworkReachability::NotReachable;
}

// A screen without a handler for the message is no error, so the same message can go to whatever
// is open.
void SendToObject(engine::GameObject* target, const char* message) {
  if (target != nullptr) target->SendMessage(message, {}, engine::SendMessageOptions::DontRequireReceiver);
}

// Reaches the active page, the front popup and each active panel. The manager is used without a
// test, so callers must have made sure that it exists, as both of them do.
void SendToOpenScreens(const char* message) {
  UIManager* manager = UIManager::Instance();
  if (UIPage* page = manager->ActivePage()) SendToObject(page->gameObject(), message);
  if (UIPopup* front = manager->FrontPopup()) SendToObject(front->gameObject(), message);
  for (UIPanel* panel : UIRoot::GetActivePanelList()) {
    if (panel != nullptr) SendToObject(panel->gameObject(), message);
  }
}

// Results without a text of their own share the general error message.
const char* FailureText(Result::result_enum result) {
  switch (result) {
    case Result::TransientError: return "feedback_transient_error";
    case Result::InvalidPurchase: return "feedback_invalid_purchase";
    case Result::InsufficientFunds: return "feedback_insufficient_funds";
    default: return "feedback_error";
  }
}

constexpr float kShopScrollSeconds = 0.3f;
constexpr int32_t kCoinsBonus = 1;  // BallsBonuses::BallBonusType::coins
constexpr int32_t kNotificationFriendChallenge = 1;
constexpr int32_t kNotificationFriendOnline = 2;
constexpr int32_t kConsolationProductIndex = 3;
}  // namespace

// Turns a category into a purchase id through the configuration, then buys it like any other
// product.
void GameManager::BuyBag(BagCategory eBag) {
  // The configuration names the bag of each category and the product it is sold as.
  const ConfigurationManager* config = ConfigurationManager::Get();
  const std::shared_ptr<BagData> bag =
      config != nullptr ? config->GetBagInfo(static_cast<BagData::BagCategory>(eBag)) : nullptr;
  // A bag's id is also the id of its product, so the catalogue is asked with it. A missing
  // configuration, bag or product all end as a null product, and the one test below covers the
  // three.
  const std::shared_ptr<ProductData> product = bag != nullptr ? config->GetProductInfo(bag->id) : nullptr;
  if (product == nullptr) {
    engine::Debug::LogError("GameManager: the catalogue sells no bag of category " +
                            std::to_string(static_cast<int32_t>(eBag)));
    return;
  }
  std::string id = product->id;
  // A bag that is part of an A/B test is sold under a second id: "bag_vip" would be asked for as
  // "bag_vip_abtest".
  if (ReroraABTests* tests = ReroraABTests::Instance(); tests != nullptr && tests->IsBagABTested(id)) id += "_abtest";
  BuyProductByPurchaseId(id, 0, 0.0f);
}

// Looks up the price, checks the player's balance and only then sends the request. A purchase that
// cannot be priced or paid ends here and the promo action hears that it failed; one that was sent
// is finished by OnPurchaseProductResponse() or by the watch.
void GameManager::BuyProductByPurchaseId(const std::string& purchaseId, int32_t showMode, float visibilityDelay) {
  GameManagerServices& services = Services();
  ConfigurationManager* config = ConfigurationManager::Get();
  std::optional<CostData> cost;
  try {
    // A malformed price raises an exception; it is logged and leaves the cost empty, so it ends
    // the same way as a product without a price.
    if (config != nullptr) cost = config->GetProductCost(purchaseId);
  } catch (const ConfigurationFormatError& e) {
    engine::Debug::LogError(std::string("GameManager: cannot buy '") + purchaseId + "': " + e.what());
  }
  if (!cost) {
    if (config == nullptr) engine::Debug::LogError("GameManager: cannot buy '" + purchaseId + "' without a configuration");
    services.PromoActionPurchaseComplete(purchaseId, false);
    return;
  }
  const Currency currency = CurrencyOf(cost->currency);
  PlayerData* player = PlayerData::Instance();
  if (player == nullptr || !player->CanAfford(currency, cost->cost)) {
    services.PromoActionPurchaseComplete(purchaseId, false);
    // Only 1 and -1 say where the shop is opened from, and 1 means the footer. Any other value,
    // such as the 0 BuyBag() passes, leaves the shop's setting alone.
    if (showMode == -1 || showMode == 1) services.SetShopOpenedFromFooter(showMode == 1);
    // A shop popup that is already in front is told which currency is missing; a second one is not
    // pushed over it.
    if (TellShopPopup(currency)) return;
    OpenShopAt(currency);
    return;
  }
  // On failure SendPurchase() has already told everyone, and no waiting panel may go up because no
  // answer would take it down.
  if (!SendPurchase(purchaseId, false)) return;
  if (UIDynamic::UIDynamicManager* dynamic = UIDynamic::UIDynamicManager::Instance()) {
    if (UIWaitingPanel* panel = dynamic->Show<UIWaitingPanel>()) {
      panel->Setup(LocalizationManager::Localized("feedback_please_wait"), true, visibilityDelay);
    }
  }
}

void GameManager::BuyDealProduct(const std::string& purchaseId, int32_t cost, const std::string& currency) {
  // A deal is paid with coins or cash, so unlike CurrencyOf() this takes any name other than
  // "coins" for cash.
  const Currency type = currency == "coins" ? Currency::SoftCurrency : Currency::HardCurrency;
  PlayerData* player = PlayerData::Instance();
  if (player != nullptr && player->CanAfford(type, cost)) {
    // The deal's answer takes it down; a lost answer frees the player at the default deadline.
    if (SendPurchase(purchaseId, true)) UIRoot::ShowInputBlockingPanel("deal product purchase", WaitGuard::kDefaultDeadline);
    return;
  }
  SendToShopFor(static_cast<int32_t>(type));
}

// Three outcomes: with no popup open the shop is pushed; a shop popup in front is told of the
// missing currency; for any other popup the front shop page is asked to scroll to the currency's
// area.
void GameManager::SendToShopFor(int32_t currency) {
  const Currency type = static_cast<Currency>(currency);
  if (FrontPopup() == nullptr) {
    OpenShopAt(type);
  } else if (!TellShopPopup(type)) {
    Services().ScrollFrontShopPageTo(AreaOf(type), kShopScrollSeconds);
  }
}

// Sends the request and starts the watch that limits the wait for its answer. When the request
// cannot be sent, the player, the shop and a waiting feature are told at once, since neither an
// answer nor a watch will follow.
bool GameManager::SendPurchase(const std::string& purchaseId, bool isDeal) {
  if (!GameServerRequests::PurchaseProduct(purchaseId, 1, isDeal)) {
    engine::Debug::LogWarning("GameManager: purchase '" + purchaseId + "' not sent: no connection");
    Services().ShowFeedbackNegativeMessage(LocalizationManager::Localized("feedback_transient_error"));
    Services().PurchaseProductFailed(purchaseId);
    TellWaitingFeatureOfFailure(purchaseId, Result::TransientError);
    return false;
  }
  // One purchase is waited for at a time. A second one moves the first to the timed-out list,
  // where its answer is still recognised and a success is still applied, but it no longer controls
  // the waiting panels.
  if (pendingPurchase_) {
    // Its answer may still come; it is applied then.
    StopRoutine(pendingPurchase_->watch);
    timedOutPurchases_.push_back(pendingPurchase_->purchaseId);
  }
  // Stored before the watch starts, because the watch compares its id with this record; its handle
  // is filled in on the next line.
  pendingPurchase_ = PendingPurchase{purchaseId, {}};
  pendingPurchase_->watch = StartRoutine(WatchPurchase(purchaseId, purchaseAnswerTimeout));
  return true;
}

// Ends the wait for an answer that does not come: after the time-out (the
// answer may still arrive late) or when the connection drops (the next
// session's product list tells what the player owns).
engine::Routine GameManager::WatchPurchase(std::string purchaseId, float timeout) {
  // Real time is used, so the limit does not depend on how fast game time runs. The id is taken by
  // value because the routine outlives the call that started it.
  const double start = engine::Time::realtimeSinceStartupAsDouble();
  auto expired = [start, timeout] { return engine::Time::realtimeSinceStartupAsDouble() - start >= timeout; };
  co_await engine::WaitUntil{[expired] { return expired() || !ServerConnected(); }};
  // The wait may have been settled, or passed to another purchase, before this routine got its
  // turn; then there is nothing left for it to end.
  if (!pendingPurchase_ || pendingPurchase_->purchaseId != purchaseId) co_return;
  if (ServerConnected()) {
    engine::Debug::LogWarning("GameManager: no answer to purchase '" + purchaseId + "' in time");
    // Remembered only while the connection stands, since only then can the answer still come.
    // After a drop the id is not kept, and an answer to it would be ignored.
    timedOutPurchases_.push_back(purchaseId);
  } else {
    engine::Debug::LogWarning("GameManager: connection lost while purchase '" + purchaseId + "' waited");
  }
  // Cleared before EndPurchaseWait(), which stops the watch of any pending purchase; here that
  // would be this very routine, with the failure not yet passed on.
  pendingPurchase_.reset();
  EndPurchaseWait(true);
  Services().PurchaseProductFailed(purchaseId);
  TellWaitingFeatureOfFailure(purchaseId, Result::TransientError);
}

// Frees the screen whether or not a purchase is pending, so it also serves callers that have
// already cleared the record themselves.
void GameManager::EndPurchaseWait(bool showTransientError) {
  if (pendingPurchase_) {
    StopRoutine(pendingPurchase_->watch);
    pendingPurchase_.reset();
  }
  HideWaitingPanels();
  if (showTransientError) Services().ShowFeedbackNegativeMessage(LocalizationManager::Localized("feedback_transient_error"));
}

void GameManager::OnPurchaseProductResponse(const protocol::purchase_product_result& data,
                                            const std::vector<protocol::user_info_update>& productUpdates) {
  const std::string& id = data.purchase_id();
  bool late = false;
  // Sorts the answer into three kinds: the one being waited for, one whose wait has ended, and one
  // nobody asked for. The last is ignored, so an answer that comes twice is applied once: the
  // first copy clears the pending record or the list entry.
  if (pendingPurchase_ && pendingPurchase_->purchaseId == id) {
    StopRoutine(pendingPurchase_->watch);
    pendingPurchase_.reset();
    HideWaitingPanels();
  } else if (auto it = std::find(timedOutPurchases_.begin(), timedOutPurchases_.end(), id);
             it != timedOutPurchases_.end()) {
    // Erases one entry, not all with this id; if the same product timed out twice, the second
    // answer still finds its own.
    timedOutPurchases_.erase(it);
    late = true;
  } else {
    engine::Debug::LogWarning("GameManager: answer to purchase '" + id + "' that no request waits for; ignored");
    return;
  }

  if (data.result() == Result::Success) {
    if (late) engine::Debug::Log("GameManager: purchase '" + id + "' answered late; applied");
    ApplyPurchaseSuccess(data, productUpdates, late);
  } else if (!late) {
    Services().ShowFeedbackNegativeMessage(LocalizationManager::Localized(FailureText(data.result())));
    Services().PurchaseProductFailed(id);
    TellWaitingFeatureOfFailure(id, data.result());
    // The catalogue says what was bought: a spin's wheel gets its buttons back.
    const ConfigurationManager* config = ConfigurationManager::Get();
    const std::shared_ptr<ProductData> product = config != nullptr ? config->GetProductInfo(id) : nullptr;
    if (product && product->productType == kDailySpinType && WheelPanelActive()) Services().WheelSpinPurchaseEnded(false);
  } else {
    engine::Debug::LogWarning("GameManager: purchase '" + id + "' failed after its wait ended");
  }
  // Cleared for failures too, so the mark does not pass from this purchase to the next.
  BoughtAPromoBag = false;
}

// Records the purchase, then branches on the product's type to refresh the screens and features
// that show it. The rule-driven actions are told at the end, and also when the catalogue does not
// know the product, so they hear of each success.
void GameManager::ApplyPurchaseSuccess(const protocol::purchase_product_result& data,
                                       const std::vector<protocol::user_info_update>& productUpdates, bool /*late*/) {
  GameManagerServices& services = Services();
  const std::string& id = data.purchase_id();
  BoughtAPromoBag = false;
  ConfigurationManager* config = ConfigurationManager::Get();
  const std::shared_ptr<ProductData> product = config != nullptr ? config->GetProductInfo(id) : nullptr;
  if (!product) {
    engine::Debug::LogError("GameManager: purchase '" + id + "' succeeded but the catalogue does not have it");
    services.RuledActionsOnPurchaseCompleted(id);
    return;
  }
  PlayerData* player = PlayerData::Instance();
  if (player != nullptr) player->UpdatePurchaseHistory(product->productId, 1);
  services.PromoTriggerPurchaseValidated(id);

  const std::string& type = product->productType;
  // Asked before the type, so a pack takes the pack's path whatever its product type says.
  if (config->IsPackPurchase(id)) {
    services.FakePackPurchaseCompleted(id, productUpdates);
  } else if (type == "type_bag") {
    // The bag, the spins and the golden shots came with the answer's pay-out.
    UIPopup* front = FrontPopup();
    if (front != nullptr && front->gameObject()->name() == "ShopScrollerPage") {
      // Reduced to a category first, since the product may be the A/B variant of a bag and would
      // not match the plain names below.
      const std::string category = ReroraABTests::BagCategoryOf(product->productId);
      if (category == "bag_common") services.SetShopSelectedBagCategory(static_cast<int32_t>(BagCategory::common));
      if (category == "bag_premium") services.SetShopSelectedBagCategory(static_cast<int32_t>(BagCategory::premium));
      if (category == "bag_vip") services.SetShopSelectedBagCategory(static_cast<int32_t>(BagCategory::vip));
      services.FrontShopPageOnBagBought();
    } else if (services.RefreshOpenBagPageIfActive()) {
      BroadcastUpdateInterface();
    }
  } else if (type == kDailySpinType) {
    BroadcastUpdateInterface();
    // The spin follows at once if the wheel is still on screen. If the player has closed it, the
    // bought spin is left for later and only the interface is updated.
    if (WheelPanelActive()) {
      services.WheelSpinPurchaseEnded(true);
      services.SpinRequest();
    }
  } else if (type == "type_golden_shot") {
    BroadcastUpdateInterface();
    services.LuckyShotOnPurchaseSuccessful();
  } else if (type == "type_career_refill") {
    BroadcastUpdateInterface();
    // The lives come from the server's answer, whether or not the refill panel is open.
    services.SendCareerRefillRequest();
    if (UIRoot::CanAccessCareerRefillPanel()) services.CareerRefillOnRefillProductPurchased();
  } else if (type == "type_career_infinite_matches") {
    services.SendCareerInfiniteMatchesRequest();
    // The request above goes out in any case; only the panel's own reaction depends on whether it
    // can be reached.
    if (UIRoot::CanAccessCareerRefillPanel()) services.CareerRefillOnInfiniteMatchesProductPurchased();
  } else if (type == "type_try_again_refill") {
    BroadcastUpdateInterface();
    services.ContinuePlayOnTryAgainRefillProductPurchased();
  } else if (type == "type_cup_event_ticket") {
    if (data.has_virtual_purchase_event_id()) services.AnalyticsOnCupEventStartVirtualPurchase(data.virtual_purchase_event_id());
    // The ticket is used up as soon as it is bought, because the entry request that follows is
    // what it was bought for.
    if (player != nullptr) player->ConsumeProduct(product->productId, 1);
    services.SendSpecialEventEntryRequest();
  } else if (type == "type_cross_promo") {
    services.FakePackPurchaseCompleted(id, productUpdates);
    if (UIRoot::IsInShopPage()) services.PromoOnCrossPromoPurchase();
  } else if ((type == "type_coins" && product->currency == "cash") || (type == "type_cash" && product->currency == "coins")) {
    // A pack paid with the other currency: its panel plays the collect.
    if (services.ShopCurrencyPanelRepresents(id)) services.ShopCurrencyPanelShowAcquisition();
  } else {
    // What remains is a product a feature may be waiting for. The return value is not needed, as a
    // type nobody waits on has nothing more to do here.
    TellWaitingFeature(type, data);
  }
  services.RuledActionsOnPurchaseCompleted(id);
}

void GameManager::OnEquipBall() { Services().SendEquippedItems(); }

// Any id other than premium or VIP opens as a common bag. The category and the page's setup are
// given before the page changes, so the page finds them when it opens.
void GameManager::OpenGiftBag(const std::string& productId) {
  BagCategory category = BagCategory::common;
  if (productId == "bag_premium") category = BagCategory::premium;
  if (productId == "bag_vip") category = BagCategory::vip;
  GameManagerServices& services = Services();
  services.SetShopSelectedBagCategory(static_cast<int32_t>(category));
  services.OpenBagPageSetup("MainPage", true, false);
  UIManager::GoToPage("OpenBagPage");
  OnChangingToPage("OpenBagPage", false);
}

// The id is translated to the catalogue's product id before ownership is asked. An unknown promo,
// or no player record, counts as not purchased.
bool GameManager::IsPromoAlreadyPurchased(const std::string& promoId) const {
  const ConfigurationManager* config = ConfigurationManager::Get();
  const std::shared_ptr<ProductData> product = config != nullptr ? config->GetProductInfo(promoId) : nullptr;
  const PlayerData* player = PlayerData::Instance();
  return product && player != nullptr && player->OwnProduct(product->productId);
}

void GameManager::UpdateUiForZoPromo() {
  UIManager* manager = UIManager::Instance();
  if (manager == nullptr) return;
  SendToOpenScreens("OnUpdateUiForZoPromo");
}

// Seconds left until the bonus, or -1 both when it is due and when no bonus data has come.
// IsFreeCoinsBonusReady() therefore tests the receive time as well.
float GameManager::TimeToNextFreeCoinsBonus() const {
  GameManagerServices& services = Services();
  const FreeBonusData bonus = services.FreeBonus();
  if (bonus.freeCoinsBonusDataReceiveTime <= 0) return -1.0f;
  const float elapsed = services.NativeRealtimeSinceStartup() - bonus.freeCoinsBonusDataReceiveTime;
  // The server told how long ago the last bonus was, and the time since that message is added.
  // With an interval of 3600, 600 seconds since the last bonus and 1000 since the data came, 3600
  // - (1000 + 600) = 2000 remain.
  const float remaining = static_cast<float>(bonus.intervalInSecs) - (elapsed + static_cast<float>(bonus.secsSinceLast));
  return remaining < 0 ? -1.0f : remaining;
}

bool GameManager::IsFreeCoinsBonusReady(bool checkingInternetAvaiable) const {
  if (checkingInternetAvaiable && !InternetReachable()) return false;
  // The receive time has to be tested beside the remaining time: without data the remaining time
  // is -1 as well, and the bonus would look ready before the server had said anything.
  return ServerConnected() && Services().FreeBonus().freeCoinsBonusDataReceiveTime > 0 && TimeToNextFreeCoinsBonus() < 0;
}

int32_t GameManager::FreeCoinsBonusAmount() const {
  GameManagerServices& services = Services();
  const FreeBonusData bonus = services.FreeBonus();
  const int32_t serverAmount = bonus.freeCoinsBonusDataReceiveTime > 0 ? bonus.deltaAmount : 0;
  const ConfigurationManager* config = ConfigurationManager::Get();
  const int32_t configured = config != nullptr ? config->GetGeneralParameter("freeCoinsBonus", 500) : 500;
  const int32_t local = static_cast<int32_t>(services.EquippedBallBonusValue(kCoinsBonus)) + configured;
  // The larger of the two amounts counts. With 500 configured and a ball bonus of 50 the local
  // amount is 550, so a server amount of 600 gives 600, and 0, used when no data has come, gives
  // 550.
  return std::max(serverAmount, local);
}

// The server sends the seconds left, so only the time since the message is taken off: 300 seconds
// received at 50 and read at 120 leave 300 - 70 = 230. As with the coins, -1 covers both a spin
// that is due and missing data.
float GameManager::TimeToNextFreeSpin() const {
  GameManagerServices& services = Services();
  const FreeBonusData bonus = services.FreeBonus();
  if (bonus.freeSpinSecsUntilNext <= 0) return -1.0f;
  const float remaining = static_cast<float>(bonus.freeSpinSecsUntilNext) -
                          (services.NativeRealtimeSinceStartup() - bonus.freeSpinDataReceiveTime);
  return remaining < 0 ? -1.0f : remaining;
}

bool GameManager::UpdateFreeSpinReady(bool checkingInternetAvaiable) const {
  // Tells missing data apart from a countdown that has run out; TimeToNextFreeSpin() gives -1 for
  // both and would report a spin as ready.
  if (Services().FreeBonus().freeSpinSecsUntilNext <= 0) return false;
  if (checkingInternetAvaiable && !InternetReachable()) return false;
  return TimeToNextFreeSpin() <= 0;
}

float GameManager::TimeToNextFreeLS() const {
  const float remaining = Services().LuckyShotRemainingTime();
  return remaining < 0 ? -1.0f : remaining;
}

float GameManager::TimeToNextWelcomeBonus() const {
  const float remaining = Services().WelcomeBonusRemainingTime();
  return remaining < 0 ? -1.0f : remaining;
}

// Needs the feature enabled, a player at the unlock level and the timed-bags tutorial finished.
// Without a configuration or a player record the answer is no.
bool GameManager::CanSeeLuckyShot() const {
  const ConfigurationManager* config = ConfigurationManager::Get();
  const PlayerData* player = PlayerData::Instance();
  return config != nullptr && config->LuckyShotIsEnabled() && player != nullptr &&
         player->userData.level() >= Services().LuckyShotUnlockLevel() &&
         Services().TutorialStateDone("OpenTimedBagsTutorial");
}

bool GameManager::CanSeeWelcomeBonus() const {
  GameManagerServices& services = Services();
  const PlayerData* player = PlayerData::Instance();
  return services.WelcomeBonusEnabled() &&
         services.WelcomeBonusStillValuableForLevel(player != nullptr ? player->userData.level() : 0);
}

bool GameManager::CanPiggyBankPopupBeShown() const { return Services().PiggyBankPopupCanBeShown(); }

void GameManager::OnConsolationPrizeReceived(const protocol::user_info_update* updateData) {
  if (updateData == nullptr) return;
  // The server's update carries the balance after the prize; the popup only tells of it.
  Payout payout;
  payout.kind = "consolation";
  payout.key = net::RequestLedger::KeyOfAnswer("consolation");
  payout.AddUpdate(*updateData);
  // A copy of an answer already paid tells of nothing new.
  if (GrantApplier::Instance().Apply(payout) == GrantApplier::Outcome::AlreadyApplied) {
    engine::Debug::LogWarning("[GameManager] the same consolation prize came again; shown once");
    return;
  }
  Services().ShowAcquisitionFeedback(LocalizationManager::Localized("consolation_prize_title"), LocalizationManager::Localized("consolation_prize_desc"),
                                     updateData->delta_amount(),
                                     updateData->type() == protocol::user_info_update::Cash, kConsolationProductIndex,
                                     false, {});
}

// Stops whatever was waiting on the server, tells its listeners that it failed, clears the screen
// and then, if asked, logs in again. The login comes last so that nothing of the old session is
// still being closed when the new one starts.
void GameManager::OnConnectionLost(bool forced, bool doLogin) {
  GameManagerServices& services = Services();
  services.SetBackgroundStandardMaterial();
  // A forced loss ends practice too; otherwise the return comes before any routine is stopped or
  // any panel closed.
  if (IsInPracticeGameplay() && !forced) return;  // offline play goes on

  // A reward sequence stops as StopReward stops it, so the main page puts the
  // camera back from the emote joint.
  if (rewardRoutine.valid() && engine::IsRoutineRunning(rewardRoutine)) StopReward();
  StopAllRoutines();
  rewardRoutine = {};
  // The purchase watch was one of those routines: its panels go now, and
  // whoever waits for the purchase hears it failed, as the watch would say.
  if (pendingPurchase_) {
    // Copied out because the record holding it is cleared on the next line, while the id is still
    // needed to tell who was waiting. With the record gone, EndPurchaseWait() only frees the
    // screen and shows the message.
    const std::string purchaseId = pendingPurchase_->purchaseId;
    pendingPurchase_.reset();
    EndPurchaseWait(true);
    services.PurchaseProductFailed(purchaseId);
    TellWaitingFeatureOfFailure(purchaseId, Result::TransientError);
  }
  ServerConnection* connection = ServerConnection::Instance();
  if (connection != nullptr && connection->CurrentState() == ClientState::Playing) OnAbortMatch("connection_lost");
  services.FriendsOnConnectionLost();
  services.ConsentsOnDisconnection();
  UIRoot::RemovePanelsConnectionLost(forced);

  UIManager* manager = UIManager::Instance();
  UIPopup* front = manager != nullptr ? manager->FrontPopup() : nullptr;
  const bool hadFront = front != nullptr;
  // Asked before the mini-game challenges are quit and any popup is closed, so the answer
  // describes the popup that was in front when the connection went.
  const bool keepShop = front != nullptr && services.FrontShopPopupBusy();
  services.QuitMiniGameChallenges(forced);
  if (hadFront) {
    // Without a new login the front popup goes, even a busy shop. With one, a busy shop stays open
    // so that it can go on after the login, and other popups are closed.
    if (!doLogin) {
      if (manager != nullptr) manager->PopPopup();
      return;
    }
    if (!keepShop && manager != nullptr) manager->PopPopup();
  } else if (!doLogin) {
    return;
  }
  services.LoginWithLastUsedCredentials(false);
}

void GameManager::OnNetworkNotReachable() {
  UIRoot* root = UIRoot::Instance();
  // A lost network may be reported again and again; while the error is on screen it is not opened
  // anew.
  if (root != nullptr && root->networkErrorGo && root->networkErrorGo->activeInHierarchy()) return;
  UIRoot::ShowNetworkError(UINetworkError::NetworkErrorTypes::NETWORK_NOT_REACHABLE);
}

void GameManager::OnChangeLanguage() {
  UIManager* manager = UIManager::Instance();
  if (manager == nullptr) return;
  // Sent before the page is looked for, so the server learns the new language even when no page is
  // open yet and the texts need no refresh.
  GameServerRequests::ChangeLocaleRequest();
  if (manager->ActivePage() == nullptr) return;
  SendToOpenScreens("OnChangeLanguage");
  GameManagerServices& services = Services();
  // These three are told directly, in addition to the message that went to the open page, popup
  // and panels.
  services.TrickshotsEnterPanelOnChangeLanguage();
  services.OptionsPopupOnChangeLanguage();
  services.NewsfeedOnChangeLanguage();
}

// A panel that shows a friend's notification, whether a challenge or a friend coming online, does
// not have to hold the caller up.
bool GameManager::CanIgnorePanel() const {
  GameManagerServices& services = Services();
  return services.IsShowingNotificationOfType(kNotificationFriendOnline) ||
         services.IsShowingNotificationOfType(kNotificationFriendChallenge);
}

void GameManager::ResetShowPromotionPopup() {
  const ConfigurationManager* config = ConfigurationManager::Get();
  // The cooldown the main parse read from "promotionPopUpCooldownTime".
  const float cooldown = config != nullptr ? static_cast<float>(config->GetPromotionPopUpCooldownTime()) : 0.0f;
  // Holds the moment the cooldown ends, not a remaining time: at time 100 with a cooldown of 60 it
  // becomes 160. Without a configuration the cooldown is 0 and ends at once.
  showPromotionPopupTimer = TimeManager::time() + cooldown;
}
