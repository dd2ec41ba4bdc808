/*
 * Keeps the player's piggy bank in step with the server and carries it from filling through
 * purchase to opening. A status answer sets the bank and its price, progress pushes raise it, and
 * a full bank is bought with currency or through the store, or claimed at once when its product is
 * already owned. Answers are applied when they arrive, while coroutines only bound the waiting and
 * drive the panel. These share isBuying, which marks a buy in progress, and generation_, which
 * lets a newer attempt retire the waits of an older one.
 */
#include "economy/CorvellPiggyBankManager.h"

#include <algorithm>
#include <charconv>

#include "config/ConfigurationManager.h"
#include "config/records/ProductData.h"
#include "core/RetroactiveEventDispatcher.h"
#include "controller/GameManager.h"
#include "economy/ZeviveDoVari.h"
#include "net/RequestLedger.h"
#include "net/ShopAnswerGrant.h"
#include "protocol/player.pb.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/Time.h"
#include "engine/TypeRegistry.h"
#include "net/ServerConnection.h"
#include "persistence/GrantApplier.h"
#include "persistence/LocalizationManager.h"
#include "persistence/PlayerData.h"
#include "persistence/PlayerPrefWrapper.h"
#include "protocol/prizes.pb.h"
#include "protocol/req.pb.h"
#include "ui/panels/UIWaitingPanel.h"
#include "ui/shell/UIDynamicManager.h"

ENGINE_REGISTER_TYPE(CorvellPiggyBankManager, engine::Component);

namespace {

using Prefs = RYPlayerPref::PlayerPrefWrapper;
using Currency = PlayerData::CurrencyType;

// The comma expression registers the callback during static initialisation and leaves true in the
// constant. The product id and the hooks are static and outlive the component, so a reset has to
// put them back by hand.
const bool registeredReset = (engine::OnEngineReset([] {
                                CorvellPiggyBankManager::PIGGY_BANK_ID = 100050;
                                CorvellPiggyBankManager::hooks() = {};
                              }),
                              true);

// The limits in this file compare differences of this one clock, so a start time must come from
// here as well.
double RealNow() { return engine::Time::realtimeSinceStartupAsDouble(); }

}  // namespace

// Built on the first call, so code that runs during static initialisation can use it whatever the
// order of the source files.
CorvellPiggyBankManager::Hooks& CorvellPiggyBankManager::hooks() {
  static Hooks h;
  return h;
}

// Null when the registered manager is of another class, so callers have to check the result.
CorvellPiggyBankManager* CorvellPiggyBankManager::Instance() {
  return dynamic_cast<CorvellPiggyBankManager*>(PiggyBank::PiggyBankManager::Manager::Get());
}

void CorvellPiggyBankManager::Start() {
  RetroactiveEventDispatcher::Get().Subscribe(ConfigurationManager::CONFIG_READY_EVENT,
                                              RetroactiveCallback::Of(this, &CorvellPiggyBankManager::OnConfigReady), true);
  configReadySubscribed_ = true;
}

// The subscription holds this object, so it has to go before the object does. The flag covers a
// component destroyed without Start having run, and a second call.
void CorvellPiggyBankManager::OnDestroy() {
  if (configReadySubscribed_) {
    RetroactiveEventDispatcher::Get().Unsubscribe(ConfigurationManager::CONFIG_READY_EVENT,
                                                  RetroactiveCallback::Of(this, &CorvellPiggyBankManager::OnConfigReady));
    configReadySubscribed_ = false;
  }
  PiggyBank::PiggyBankManager::OnDestroy();
}

void CorvellPiggyBankManager::OnConfigReady() {
  if (const ConfigurationManager* config = ConfigurationManager::Instance())
    SetMinLevelForFeature(config->GetGeneralParameter("piggyBankMinLevel", int32_t{3}));
}

// While there is no configuration the feature counts as enabled; only a loaded configuration can
// turn it off.
bool CorvellPiggyBankManager::PiggyEnabled() {
  const ConfigurationManager* config = ConfigurationManager::Instance();
  return config == nullptr || config->PiggyBankIsEnabled();
}

float CorvellPiggyBankManager::AnswerWaitSeconds() const {
  const ConfigurationManager* config = ConfigurationManager::Instance();
  return config != nullptr ? config->GetGeneralParameter("piggyBankAnswerTimeoutSeconds", kAnswerWaitSeconds)
                           : kAnswerWaitSeconds;
}

// The flag changes before the UI is looked up, so the buy state is right even with no dynamic
// manager. Clearing it does more than hide the panel: WaitForClaim watches it and ends.
void CorvellPiggyBankManager::SetIsBuying(bool value) {
  isBuying = value;
  UIDynamic::UIDynamicManager* dynamic = UIDynamic::UIDynamicManager::Instance();
  if (dynamic == nullptr) return;
  if (value) {
    if (UIWaitingPanel* panel = dynamic->Show<UIWaitingPanel>())
      panel->Setup(LocalizationManager::Localized("feedback_please_wait"), true, 0.0f);
  } else {
    dynamic->Hide<UIWaitingPanel>(true);
  }
}

// ---- the library's operations ----

bool CorvellPiggyBankManager::IsFeatureUnlocked() {
  // Reaching the minimum is enough: with a minimum of 3, level 3 is unlocked. Without player data
  // the feature stays locked.
  const PlayerData* player = PlayerData::Instance();
  return player != nullptr && player->userData.level() >= minLevelForFeature;
}

std::optional<PlayerData::ProductInfo> CorvellPiggyBankManager::PiggyBankProductInfo() {
  const std::shared_ptr<ProductData> product = PiggyBankProductData();
  const PlayerData* player = PlayerData::Instance();
  if (!product || player == nullptr) return std::nullopt;
  return player->GetProductInfo(product->productId);
}

bool CorvellPiggyBankManager::IsPiggyBankProductOwned() {
  // An unknown product or absent player data counts as not owned.
  const std::optional<PlayerData::ProductInfo> info = PiggyBankProductInfo();
  return info && info->quantity > 0;
}

void CorvellPiggyBankManager::StoreNow(const char* key) {
  Prefs::SaveString(key, Now().ToString(kDateFormat));
  Prefs::SaveUserData();
}

void CorvellPiggyBankManager::DeleteDates() {
  Prefs::DeleteUserKeyIfPresent(LAST_TIME_PIGGY_BANK_COMPLETED);
  Prefs::DeleteUserKeyIfPresent(LAST_TIME_PIGGY_BANK_POPUP_SHOWN);
  Prefs::SaveUserData();
}

void CorvellPiggyBankManager::SetPiggyBankPopupShown() { StoreNow(LAST_TIME_PIGGY_BANK_POPUP_SHOWN); }

// False when there is no connection or the request was not accepted for sending. True says nothing
// about an answer, which is why a claim is followed by a bounded wait.
bool CorvellPiggyBankManager::Send(int32_t type) {
  protocol::req request;
  request.set_type(static_cast<protocol::req::type_enum>(type));
  ServerConnection* connection = ServerConnection::Instance();
  return connection != nullptr && connection->SendRequest(request, false, true);
}

void CorvellPiggyBankManager::SendPiggyBankStatusRequest() { Send(protocol::req::GetPiggyStatus); }

void CorvellPiggyBankManager::InitializePiggyBankDataHolder() {
  piggyBankDataHolder = std::make_unique<PiggyBank::PiggyBankDataHolder>();
}

void CorvellPiggyBankManager::InitializePiggyBankPointsDataHolder() {
  piggyBankPointsDataHolder = std::make_unique<PiggyBank::PiggyBankPointsDataHolder>();
}

std::string CorvellPiggyBankManager::GetCompletedDataFromPersistence() {
  return Prefs::GetString(LAST_TIME_PIGGY_BANK_COMPLETED, "");
}

std::string CorvellPiggyBankManager::GetShowedDataFromPersistence() {
  return Prefs::GetString(LAST_TIME_PIGGY_BANK_POPUP_SHOWN, "");
}

// ---- reads ----

int32_t CorvellPiggyBankManager::GetPiggyBankCurrentLevel() const {
  // The level is the bank's id read as a whole number, and the entire id must parse: "7" gives 7,
  // while "7a" stops before the end and gives 0. A number too large for int32_t gives 0 as well.
  if (!status) return 0;
  int32_t level = 0;
  const std::string& id = status->id;
  const auto [end, error] = std::from_chars(id.data(), id.data() + id.size(), level);
  return error == std::errc() && end == id.data() + id.size() ? level : 0;
}

// Zero stands for "no bank or no entry" as well as for a free one, so a caller cannot tell these
// apart by the cost.
uint32_t CorvellPiggyBankManager::GetPiggyBankCost() const {
  const PiggyBank::PiggyBankConfigData* entry =
      status && piggyBankDataHolder ? piggyBankDataHolder->GetPiggyBankConfigData(status->id) : nullptr;
  return entry != nullptr ? entry->cost : 0;
}

std::vector<PiggyBank::PiggyBankPointsConfigData> CorvellPiggyBankManager::GetPiggyBankBagPoints() const {
  return piggyBankPointsDataHolder ? piggyBankPointsDataHolder->GetPiggyBankBagIdsListContainedOrderedByPoints()
                                   : std::vector<PiggyBank::PiggyBankPointsConfigData>{};
}

std::shared_ptr<ProductData> CorvellPiggyBankManager::PiggyBankProductData() {
  // The product is looked up once per bank and kept until ConvertProtoStatus clears it. A lookup
  // that finds nothing is not remembered, so a call made before the configuration is there can
  // succeed later.
  if (piggyBankProductData) return piggyBankProductData;
  const std::string id = status ? PIGGY_BANK_PRODUCT_ID() : std::string();
  const ConfigurationManager* config = ConfigurationManager::Instance();
  if (!id.empty() && config != nullptr) piggyBankProductData = config->GetProductInfo(id);
  return piggyBankProductData;
}

bool CorvellPiggyBankManager::IsPiggyBankInAppPurchase() {
  const std::shared_ptr<ProductData> product = status ? PiggyBankProductData() : nullptr;
  return product && product->purchaseType == "inapp_purchase";
}

// ---- the server's messages ----

void CorvellPiggyBankManager::SetupPiggyBankPoints(const std::vector<protocol::piggy_points>& piggyPoints) {
  // Entries worth 0 points are left out. For products 10, 11 and 12 with 5, 5 and 8 points, the
  // table holds 10 and 12. The table is keyed by product, so a product listed twice with different
  // points keeps the later value.
  PiggyBank::PiggyBankPointsDataHolder::Map table;
  std::vector<uint32_t> taken;
  for (const protocol::piggy_points& entry : piggyPoints) {
    if (entry.points() == 0) continue;
    // The first product with a given points value wins.
    if (std::find(taken.begin(), taken.end(), entry.points()) != taken.end()) continue;
    taken.push_back(entry.points());
    table[std::to_string(entry.product_id())] = {entry.product_id(), entry.points()};
  }
  SetupPiggyBankPointsData(std::move(table));
}

void CorvellPiggyBankManager::OnSessionStateReceived(const std::vector<protocol::piggy_points>& piggyPoints) {
  // An empty list leaves the earlier table in place. The status is dropped only when the feature
  // is off or locked; otherwise the old one stands until the server answers.
  if (!piggyPoints.empty()) SetupPiggyBankPoints(piggyPoints);
  if (PiggyEnabled() && IsFeatureUnlocked()) {
    SendPiggyBankStatusRequest();
  } else {
    status.reset();
  }
}

void CorvellPiggyBankManager::OnLevelUp(int32_t level) {
  if (PiggyEnabled()) OnLevelChanged(level);
}

PiggyBank::PiggyBankConfigData CorvellPiggyBankManager::GetItemForDataHolder(const protocol::piggy& piggy) {
  PiggyBank::PiggyBankConfigData entry{piggy.id(), piggy.product_id(), piggy.currency(), piggy.cost(), {}};
  for (const protocol::piggy_reward& reward : piggy.rewards()) entry.rewards.push_back({reward.product_id(), reward.amount()});
  return entry;
}

// More than a conversion: it forgets the cached product, even for a null bank, and installs the
// price and rewards under the bank's id, where GetPiggyBankConfigData(status->id) looks for them.
// Anything still needed from the old bank must be read before this call. Progress is capped at the
// goal, so 120 of 100 becomes 100.
std::optional<PiggyBank::PiggyBankStatus> CorvellPiggyBankManager::ConvertProtoStatus(const protocol::piggy* piggy) {
  piggyBankProductData.reset();
  if (piggy == nullptr) return std::nullopt;
  SetupPiggyBankData({{piggy->id(), GetItemForDataHolder(*piggy)}});
  return PiggyBank::PiggyBankStatus{piggy->id(), std::min(piggy->current_progression(), piggy->goal()), piggy->goal()};
}

void CorvellPiggyBankManager::PiggyStatusResponse(const protocol::piggy_status_response& data) {
  // A status answer also ends a buy in progress, and with it the wait for the claim.
  SetIsBuying(false);
  OnPiggyBankStatusReceived(ConvertProtoStatus(data.has_piggy_bank() ? &data.piggy_bank() : nullptr));
  if (!status) return;
  // The completion date must agree with the bank. A full bank without a date gets one now, and a
  // full bank with a date keeps it, so the first completion time stands. A date on an unfilled
  // bank belongs to an earlier one and goes, together with the popup date.
  const bool stored = !GetCompletedDataFromPersistence().empty();
  if (status->IsComplete() && !stored) {
    StoreNow(LAST_TIME_PIGGY_BANK_COMPLETED);
  } else if (!status->IsComplete() && stored) {
    DeleteDates();
  }
}

void CorvellPiggyBankManager::ReceivePiggyBankProgressionUpdateResponse(const protocol::update_piggy_status* data) {
  if (data == nullptr || !status) {
    // The server sends pushes only to players with a bank; anything else is not ours to apply.
    engine::Debug::LogWarning("[CorvellPiggyBankManager] progress push skipped: no piggy bank status");
    return;
  }
  isJustCompleted = false;
  // The push carries the total, not an increment. With a goal of 100 and 90 saved, a push of 120
  // becomes 100 and fills the bank; a further push of 130 also becomes 100, equals the previous
  // value and returns, so the filled hook does not run again.
  const uint32_t next = std::min(data->current_progression(), status->max_progression);
  const uint32_t previous = status->current_progression;
  if (next == previous) return;
  // Both values are passed along because the new progress is written to status only further down.
  InvokeOnPiggyBankStatusUpdated(previous, next);
  // At most one notice is kept. Pushes from 10 to 20 and then from 20 to 30 leave only the second,
  // and a notice queued directly during a bag reveal also discards the one held.
  cachedPiggyBankProgressNotifData.reset();
  const ProgressNotice notice{GetPiggyBankCurrentLevel(), previous, next, status->max_progression};
  if (hooks().bagRevealing && hooks().bagRevealing()) {
    if (hooks().enqueueNotice) hooks().enqueueNotice(notice);
  } else {
    cachedPiggyBankProgressNotifData = notice;
  }
  status->current_progression = next;
  if (!status->IsComplete()) return;
  isJustCompleted = true;
  if (hooks().filled) hooks().filled(GetPiggyBankCurrentLevel());
  StoreNow(LAST_TIME_PIGGY_BANK_COMPLETED);
  // A bank that has just filled starts without the popup date of an earlier one.
  Prefs::DeleteUserKeyIfPresent(LAST_TIME_PIGGY_BANK_POPUP_SHOWN);
  Prefs::SaveUserData();
}

void CorvellPiggyBankManager::CheckCachedNotification() {
  if (!cachedPiggyBankProgressNotifData) return;
  // Copied and cleared before the hook runs, so a hook that leads back here finds nothing to send
  // twice.
  const ProgressNotice notice = *cachedPiggyBankProgressNotifData;
  cachedPiggyBankProgressNotifData.reset();
  if (hooks().enqueueNotice) hooks().enqueueNotice(notice);
}

// ---- buying and opening ----

void CorvellPiggyBankManager::SendClaimPiggyBankRequest() {
  SetIsBuying(true);
  // Taking a new generation retires the waits of earlier attempts: they compare their own number
  // after each suspension and leave without touching the panel.
  const int32_t mine = ++generation_;
  if (!Send(protocol::req::ClaimPiggy)) {
    engine::Debug::LogWarning("[CorvellPiggyBankManager] the claim was not sent: no connection");
    SetIsBuying(false);
    return;
  }
  StartRoutine(WaitForClaim(mine, AnswerWaitSeconds()));
}

void CorvellPiggyBankManager::SendPiggyBankBuyRequest() {
  // isBuying keeps a second tap from paying again while an answer is due.
  if (!IsPiggyBankCompleted() || isBuying) return;
  // An owned product means that the bank was paid for but not yet opened, for example after a
  // claim that got no answer. It is claimed without a second payment.
  if (IsPiggyBankProductOwned()) {
    SendClaimPiggyBankRequest();
    return;
  }
  const std::string productId = PIGGY_BANK_PRODUCT_ID();
  if (productId.empty()) return;
  if (IsPiggyBankInAppPurchase()) {
    ZeviveDoVari* store = ZeviveDoVari::Instance();
    if (store != nullptr && store->IsProductAvailable(productId)) store->PurchaseProduct(productId);
    return;
  }
  const PiggyBank::PiggyBankConfigData* entry = piggyBankDataHolder->GetPiggyBankConfigData(status->id);
  // Any currency other than "cash" is treated as coins, also when the entry is absent. A player
  // who cannot afford the price is sent to the shop for that same currency.
  const Currency currency = entry != nullptr && entry->currency == "cash" ? Currency::HardCurrency : Currency::SoftCurrency;
  const PlayerData* player = PlayerData::Instance();
  if (player != nullptr && player->CanAfford(currency, static_cast<int32_t>(GetPiggyBankCost()))) {
    SoftPurchase();
  } else {
    GameManager::SendToShopFor(static_cast<int32_t>(currency));
  }
}

void CorvellPiggyBankManager::SoftPurchase() {
  SetIsBuying(true);
  // The old result is cleared and the flag raised before the purchase goes out, because
  // OnSoftPurchaseResponse writes both. Done afterwards, this would wipe out an answer that came
  // during the call.
  purchaseProductResult.reset();
  waitingForPurchaseResponse = true;
  if (GameManager* game = GameManager::Instance()) game->BuyProductByPurchaseId(PIGGY_BANK_PRODUCT_ID(), 0, 0.0f);
  StartRoutine(WaitForPurchase(AnswerWaitSeconds()));
}

// Waits in turn for the purchase answer, the product and the opening, each with its own limit: at
// 5 seconds the whole can take about 15. No claim is sent from here, since the opening can follow
// the purchase unasked.
engine::Routine CorvellPiggyBankManager::WaitForPurchase(float limit) {
  const int32_t mine = ++generation_;
  const double start = RealNow();
  engine::WaitWhile answered{[this, start, limit] { return waitingForPurchaseResponse && RealNow() - start < limit; }};
  co_await answered;
  if (mine != generation_) co_return;
  // No answer and a refusal end alike. An answer that comes after this is still applied by
  // OnSoftPurchaseResponse.
  if (!purchaseProductResult || purchaseProductResult->result() != protocol::purchase_product_result::Success) {
    waitingForPurchaseResponse = false;
    SetIsBuying(false);
    co_return;
  }
  // The grant and the claim may come in either order, but not never: the wait is bounded.
  const double granted = RealNow();
  engine::WaitUntil owned{[this, granted, limit] { return IsPiggyBankProductOwned() || RealNow() - granted >= limit; }};
  co_await owned;
  if (mine != generation_) co_return;
  co_await WaitForClaim(mine, limit);
}

engine::Routine CorvellPiggyBankManager::WaitForClaim(int32_t mine, float limit) {
  // The claim answer ends the buy; without it in time the panel goes so that
  // "open" can claim again.
  const double claimed = RealNow();
  engine::WaitUntil opened{[this, claimed, limit] { return !isBuying || RealNow() - claimed >= limit; }};
  co_await opened;
  // With isBuying already false the claim was answered, so the warning is left out. After a
  // timeout an owned product takes the claim path at the next attempt, without payment.
  if (mine != generation_ || !isBuying) co_return;
  engine::Debug::LogWarning("[CorvellPiggyBankManager] no claim answer in time; the bank can be opened again");
  SetIsBuying(false);
}

namespace {

// Tells whether the answer carries the balance of the currency that was spent, as a currency
// record or as a product record of that currency. Coins in the answer to a cash purchase do not
// count, and the cash price is then still to be taken.
bool SetsBalance(const protocol::purchase_product_result& data, bool hard) {
  using Update = protocol::user_info_update;
  for (const Update& u : data.product_updates()) {
    if (u.type() == (hard ? Update::Cash : Update::Coins)) return true;
    if (u.type() == Update::Product && u.has_product_id() &&
        (hard ? PlayerData::ProductIsHardCurrency(u.product_id()) : PlayerData::ProductIsSoftCurrency(u.product_id())))
      return true;
  }
  return false;
}

}  // namespace

void CorvellPiggyBankManager::OnSoftPurchaseResponse(const protocol::purchase_product_result& data) {
  purchaseProductResult = data;
  waitingForPurchaseResponse = false;
  if (data.result() != protocol::purchase_product_result::Success) return;
  // The server charged with its answer, which may come after the wait ended;
  // a balance it sent already has the price taken.
  const PiggyBank::PiggyBankConfigData* entry =
      status && piggyBankDataHolder ? piggyBankDataHolder->GetPiggyBankConfigData(status->id) : nullptr;
  if (entry == nullptr || entry->cost == 0) return;
  const bool hard = entry->currency == "cash";
  if (SetsBalance(data, hard)) return;
  Payout price;
  price.kind = "piggy_bank_price";
  price.key = net::ShopAnswerKey(price.kind, data);
  price.source = data.purchase_id();
  // Widened to a signed 64-bit value before the minus: a price of 50 gives -50, whereas negating
  // an unsigned 32-bit 50 would give 4294967246.
  price.lines.push_back(GrantLine::Delta(hard ? GrantLine::Target::Cash : GrantLine::Target::Coins,
                                         -static_cast<int64_t>(entry->cost)));
  GrantApplier::Instance().Apply(price);
}

namespace {

std::vector<GrantLine> CurrencyLines(const protocol::claim_piggy_response& data) {
  // Counted once: the server's own currency records are the truth; without
  // them the won currencies (not duplicates turned into currency) count.
  std::vector<GrantLine> lines;
  for (const protocol::user_info_update& prize : data.prizes()) {
    if (prize.type() == protocol::user_info_update::Coins)
      lines.push_back(GrantLine::Delta(GrantLine::Target::Coins, prize.delta_amount()));
    if (prize.type() == protocol::user_info_update::Cash)
      lines.push_back(GrantLine::Delta(GrantLine::Target::Cash, prize.delta_amount()));
  }
  // One currency record is enough to set items_won aside entirely: a coins record next to won cash
  // yields only the coins. This keeps 500 coins listed in both places from being paid as 1000.
  if (!lines.empty()) return lines;
  for (const protocol::item_won& won : data.items_won()) {
    if (won.duplicate_id() != 0 || won.quantity() <= 0) continue;
    if (PlayerData::ProductIsSoftCurrency(won.items_id()))
      lines.push_back(GrantLine::Delta(GrantLine::Target::Coins, won.quantity()));
    if (PlayerData::ProductIsHardCurrency(won.items_id()))
      lines.push_back(GrantLine::Delta(GrantLine::Target::Cash, won.quantity()));
  }
  return lines;
}

}  // namespace

void CorvellPiggyBankManager::ReceiveClaimPiggyBankResponse(const protocol::claim_piggy_response& data) {
  if (data.status() == protocol::claim_piggy_response::Success) {
    // Named by the claim it answers, or by the purchase it follows when it
    // came unasked: a copy of an opening paid before opens nothing.
    const std::string key = net::RequestLedger::KeyOfAnswer("piggy_bank");
    if (GrantApplier::Instance().WasApplied(key)) {
      engine::Debug::LogWarning("[CorvellPiggyBankManager] the same piggy bank opening came again; opened once");
      return;
    }
    // Paid on the answer, however late and whatever the page does next.
    const std::vector<protocol::item_won> won(data.items_won().begin(), data.items_won().end());
    if (hooks().payOpenedBag) hooks().payOpenedBag(won, key, CurrencyLines(data));
    // The level is read now because ApplyClaim later moves status on to the next bank.
    if (hooks().opened) hooks().opened(GetPiggyBankCurrentLevel());
  }
  // Refusals go this way too, since ApplyClaim is what ends the buy and takes the panel away.
  StartRoutine(ApplyClaim(data, AnswerWaitSeconds()));
}

// The answer is taken by value because the coroutine outlives the call that delivered it. It
// handles the used-up product, the next bank and the page; the prizes were paid before it started.
engine::Routine CorvellPiggyBankManager::ApplyClaim(protocol::claim_piggy_response data, float limit) {
  co_await engine::NextFrame{};
  const double start = RealNow();
  const bool success = data.status() == protocol::claim_piggy_response::Success;
  // A refusal goes straight through. A success waits for the product grant, which may arrive after
  // the claim answer, but no longer than the limit.
  engine::WaitUntil owned{[this, success, start, limit] {
    return !success || IsPiggyBankProductOwned() || RealNow() - start >= limit;
  }};
  co_await owned;
  co_await engine::NextFrame{};
  if (success && IsPiggyBankProductOwned()) {
    PlayerData* player = PlayerData::Instance();
    const std::shared_ptr<ProductData> product = PiggyBankProductData();
    if (player != nullptr && product) {
      // UpdateProduct is given the resulting amount, so owning 1 writes 0. Were the product left
      // in place, a next bank with the same product would look paid for and be claimed without a
      // purchase.
      const int32_t owned = PiggyBankProductInfo()->quantity;
      // By its catalogue id, as the server's grant came: the owned record then follows.
      player->UpdateProduct(product->id, protocol::user_info_update::Product, owned - 1);
    }
    const std::vector<protocol::item_won> won(data.items_won().begin(), data.items_won().end());
    // Paid with the answer; the opening page only shows them.
    std::vector<BagsProduct> items = hooks().openedBagItems ? hooks().openedBagItems(won) : std::vector<BagsProduct>{};
    // This has to follow the removal of the used product, because it clears the cached product and
    // replaces the status on which the lookup depends.
    status = ConvertProtoStatus(data.has_next_piggy_bank() ? &data.next_piggy_bank() : nullptr);
    if (status) {
      items.emplace_back(PIGGY_BANK_ID, 1, -1);
      if (player != nullptr) player->UpdateProduct(std::to_string(PIGGY_BANK_ID), protocol::user_info_update::Product, 1);
    }
    if (hooks().openPiggyPage) hooks().openPiggyPage(items);
    // The dates belong to the bank just opened; the next one starts without any.
    DeleteDates();
  } else if (success) {
    // The server opened the bank all the same: left full here, "open" would buy it again.
    engine::Debug::LogWarning("[CorvellPiggyBankManager] claim answer without the piggy bank product; paid, not shown");
    status = ConvertProtoStatus(data.has_next_piggy_bank() ? &data.next_piggy_bank() : nullptr);
    DeleteDates();
  }
  // Reached on each path through this routine. After a refusal the status is unchanged, so the
  // full bank can be tried again.
  SetIsBuying(false);
}
