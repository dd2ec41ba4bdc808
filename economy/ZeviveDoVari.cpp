/*
 * Loads the store's products once both the configuration and the session have arrived, and tells
 * the shop and the registered listeners when prices are in. The two arrival callbacks and the
 * return from pause all end in LoadStore, which remembers one follow-up request while a load is
 * running; both load outcomes then run it. Validated purchases go on to the tracking hooks, with
 * repeats filtered through a set that OnPurchaseResult fills. The static helpers build and
 * recognise product ids, and GetPreviousPrice works back from a discounted price to the one before
 * it.
 */
#include "economy/ZeviveDoVari.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "config/ConfigurationManager.h"
#include "config/ReroraABTests.h"
#include "config/records/ProductData.h"
#include "economy/ReroraServerInappValidator.h"
#include "economy/ZeviveDoVariUiHelper.h"
#include "economy/purchase_flow/AndroidZoStore.h"
#include "economy/purchase_flow/MultiplayerFlow.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "services/PluginsUtils.h"
#include "services/ReroraNewsfeed.h"

ENGINE_REGISTER_TYPE(ZeviveDoVari, engine::Component);

namespace {
// The comma expression makes the registration run during static initialisation. After a reset the
// callback is unbound, so OnApplicationPause loads nothing until it is bound again.
const bool registeredReset = (engine::OnEngineReset([] { ZeviveDoVari::isGameConnected = nullptr; }), true);
}  // namespace

using InAppsFlowWrapper::Utils::InAppPurchase;

namespace {

bool StartsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

// Reads what follows the last underscore, or the whole id when there is none: "coins_pack_3" gives
// 3. An empty tail, trailing characters or a value too large for 32 bits gives no number.
std::optional<int32_t> LastNumber(const std::string& id) {
  const size_t bar = id.rfind('_');
  const std::string last = bar == std::string::npos ? id : id.substr(bar + 1);
  int32_t value = 0;
  auto [ptr, ec] = std::from_chars(last.data(), last.data() + last.size(), value);
  if (last.empty() || ec != std::errc() || ptr != last.data() + last.size()) return std::nullopt;
  return value;
}

// Digit grouping with "," and `decimals` places.
std::string Grouped(double value, int decimals) {
  std::string text = fmt::format("{:.{}f}", value, decimals);
  const bool negative = !text.empty() && text[0] == '-';
  const size_t point = text.find('.');
  size_t end = point == std::string::npos ? text.size() : point;
  // Walks left from the decimal point: "1234567.00" becomes "1234,567.00", then "1,234,567.00".
  // The bound keeps a comma from landing before the first digit or right after a minus sign, and
  // keeps the unsigned subtraction above zero.
  for (size_t at = end; at > (negative ? 4u : 3u); at -= 3) text.insert(at - 3, 1, ',');
  return text;
}

}  // namespace

void ZeviveDoVari::Awake() {
  Manager<ZeviveDoVari>::Awake();
  CreateInAppManager(this);
  awakeWasCalled_ = true;
}

void ZeviveDoVari::OnDestroy() {
  DestroyInAppManager();
  Manager<ZeviveDoVari>::OnDestroy();
}

std::string ZeviveDoVari::ProductIdHeader() const {
  if (PluginsUtils::IsDevelopmentBuild()) return kDevelopmentHeader;
  return PluginsUtils::GetBundleIdentifier() + ".";
}

InAppsFlowWrapper::Store::StoreImplementation* ZeviveDoVari::SetupStore() {
  return InAppsFlowWrapper::Store::Factories::ZeviveDoVariStoreImplementationFactory::CreateImplementation(
      gameObject(), PluginsUtils::IsDevelopmentBuild());
}

InAppsFlowWrapper::PurchaseFlow::AbstractPurchaseFlow* ZeviveDoVari::SetupPurchaseFlow() {
  // Kept for PurchaseIsInProgress and UnsettledPurchases, which answer false and 0 until the flow
  // exists.
  flow_ = gameObject()->AddComponent<InAppsFlowWrapper::PurchaseFlow::Implementations::MultiplayerFlow>();
  return flow_;
}

InAppsFlowWrapper::Validation::ValidatorImplementation* ZeviveDoVari::SetupValidator() {
  return Vel_InApps::Store::Factories::ZeviveDoVariValidatorFactory::CreateValidator(gameObject());
}

bool ZeviveDoVari::PurchaseIsInProgress() const { return flow_ != nullptr && flow_->PurchaseIsInProgress(); }

size_t ZeviveDoVari::UnsettledPurchases() const { return flow_ != nullptr ? flow_->pendingPurchases().Count() : 0; }

int32_t ZeviveDoVari::Dlp() const {
  const ReroraABTests* tests = ReroraABTests::Instance();
  return tests != nullptr ? tests->Dlp() : dlp_;
}

void ZeviveDoVari::AddListener(ZeviveDoVariPricesRefreshListener* listener) {
  if (listener == nullptr) return;
  // A listener added twice is still told once. The list holds plain pointers, so a listener must
  // remove itself before it is destroyed.
  if (std::find(activeListeners_.begin(), activeListeners_.end(), listener) == activeListeners_.end()) {
    activeListeners_.push_back(listener);
  }
}

void ZeviveDoVari::RemoveListener(ZeviveDoVariPricesRefreshListener* listener) {
  activeListeners_.erase(std::remove(activeListeners_.begin(), activeListeners_.end(), listener), activeListeners_.end());
}

void ZeviveDoVari::OnConfigDataParsed() {
  dataParsed_ = true;
  // Whichever of the two arrivals comes second starts the load. Neither flag is cleared
  // afterwards, so a later arrival of either kind loads again.
  if (serverConnected_) LoadStore();
}

void ZeviveDoVari::OnSessionStateReceived() {
  serverConnected_ = true;
  if (dataParsed_) LoadStore();
}

void ZeviveDoVari::OnApplicationPause(bool paused) {
  // Returning to the game is a further chance to load, taken only until a first load has
  // succeeded.
  if (paused || !awakeWasCalled_ || productsHaveBeenLoadedOnce_) return;
  if (ConfigurationManager::Instance() == nullptr) return;
  if (!isGameConnected || !isGameConnected()) return;
  LoadStore();
}

void ZeviveDoVari::LoadStore() {
  if (LoadProductsCallIsInProgress()) {
    // A flag rather than a count: several requests made during one load collapse into a single
    // reload.
    enqueueNewLoadProductsCall_ = true;
    return;
  }
  const ConfigurationManager* config = ConfigurationManager::Instance();
  if (config == nullptr) return;
  loadProductsTimeOutSeconds = config->GetGeneralParameter("storeLoadTimeoutSeconds", 60.0f);
  LoadProducts(config->GetAllInappProductIds(), {});
}

void ZeviveDoVari::EvaluateQueuedLoad() {
  if (!enqueueNewLoadProductsCall_) return;
  // Cleared before the call, because LoadStore may set it again when a load is still running;
  // clearing it afterwards would lose that request.
  enqueueNewLoadProductsCall_ = false;
  LoadStore();
}

void ZeviveDoVari::OnProductsLoaded() {
  // A shop already open shows its real-money packs with the prices that just came.
  uiHelper().RefreshShop();
  // A copy: a listener may leave while it is told.
  const std::vector<ZeviveDoVariPricesRefreshListener*> listeners = activeListeners_;
  for (ZeviveDoVariPricesRefreshListener* listener : listeners) listener->RefreshPrices();
  // Set after the listeners are told, so during the first refresh ProductsHaveBeenLoadedOnce still
  // answers false. A failed load never sets it, which leaves the retry on resume open.
  productsHaveBeenLoadedOnce_ = true;
  OnStoreProductsLoaded.Invoke(LoadedProductCount());
  EvaluateQueuedLoad();
}

void ZeviveDoVari::OnProductsLoadingError() {
  engine::Debug::LogWarning("[ZeviveDoVari] the store could not load the products");
  EvaluateQueuedLoad();
}

void ZeviveDoVari::TrackPurchase(const InAppPurchase& purchase) {
  engine::Debug::Log("[ZeviveDoVari] purchase of " + RemoveProductIdHeader(purchase.fullProductId) + " tracked");
  if (!purchase.validationIsSuccessful) return;
  // A purchase paid before is no new revenue: it was tracked when it was paid.
  const std::string report = PurchaseKeyOf("report", purchase);
  // OnPurchaseResult stores this key when it finds the purchase paid before. Erasing it uses the
  // mark up, so one mark silences one report. Without a store token the key is empty, and only the
  // validator's already-paid flag below can stop a repeat.
  if (!report.empty() && repeatedReports_.erase(report) > 0) return;
  if (purchase.extraParameters.TryGetParamterValue<bool>(
          Vel_InApps::Validation::Implementations::ReroraServerInappValidator::kAlreadyPaid, false))
    return;
  // A restored purchase marks the payer too.
  if (ReroraNewsfeed* newsfeed = ReroraNewsfeed::Instance()) newsfeed->SetPayingUser(true);
  if (purchase.IsNativeRestore()) return;
  const std::string productId = RemoveProductIdHeader(purchase.fullProductId);
  const double price = GetLocalizedNumericPrice(productId);
  const std::string currency = GetCurrencyCode(productId);
  if (hooks().socialPurchaseLogged) hooks().socialPurchaseLogged(static_cast<float>(price), currency);
  if (hooks().purchaseTracked) hooks().purchaseTracked(productId, price, currency);
}

float ZeviveDoVari::GetTrackablePrice(int32_t productPrice) const {
  auto found = priceMatrix_.find(productPrice);
  // -1 marks an unknown tier, which stays distinct from a tier priced at 0; TrackablePrice returns
  // an empty optional instead.
  return found != priceMatrix_.end() ? found->second : -1.0f;
}

std::optional<float> ZeviveDoVari::TrackablePrice(int32_t tier) const {
  auto found = priceMatrix_.find(tier);
  if (found == priceMatrix_.end()) return std::nullopt;
  return found->second;
}

std::string ZeviveDoVari::GetShopProductId(int32_t index, bool isCash) {
  // Ids count down as the shop index goes up: index 2 for cash gives "cash_pack_3", and
  // GetShopProductIndex turns that back into 2.
  return std::string(isCash ? cash_header : coins_header) + std::to_string(MAX_SHOP_INDEX - index);
}

int32_t ZeviveDoVari::GetShopProductIndex(const std::string& productId) {
  return MAX_SHOP_INDEX - LastNumber(productId).value_or(0);
}

int32_t ZeviveDoVari::GetShopIndex(const std::string& headerlessProductId, bool /*isCash*/) {
  const int32_t n = LastNumber(headerlessProductId).value_or(0);
  // Unlike GetShopProductIndex, this never goes below 0: an id ending in 8 gives 0 here and -3
  // there. An id without a number counts as 0 and gives 5 in both.
  return std::max(0, MAX_SHOP_INDEX - n);
}

std::string ZeviveDoVari::GetLuckyShotProductId() {
  const ConfigurationManager* config = ConfigurationManager::Instance();
  const int32_t price = config != nullptr ? config->GetGeneralParameter("luckyShotPrice", 0, true) : 0;
  return std::string(lucky_shot_header) + std::to_string(price);
}

namespace {
bool IsSpecial(const std::string& productId, const char* word, const char* productType) {
  // The word may stand anywhere in the id, so it only rules products out; the catalogue record
  // decides. With no configuration or no record the answer is false.
  if (productId.find(word) == std::string::npos) return false;
  const ConfigurationManager* config = ConfigurationManager::Instance();
  const std::shared_ptr<ProductData> record = config != nullptr ? config->GetProductInfo(productId) : nullptr;
  return record && record->purchaseType == "inapp_purchase" && record->productType == productType;
}
}  // namespace

bool ZeviveDoVari::ProductIsSpecialCash(const std::string& productId) { return IsSpecial(productId, "cash", "type_cash"); }
bool ZeviveDoVari::ProductIsSpecialCoins(const std::string& productId) {
  return IsSpecial(productId, "coins", "type_coins");
}
bool ZeviveDoVari::ProductIsCash(const std::string& productId) {
  return StartsWith(productId, cash_header) || ProductIsSpecialCash(productId);
}
bool ZeviveDoVari::ProductIsCoins(const std::string& productId) {
  return StartsWith(productId, coins_header) || ProductIsSpecialCoins(productId);
}
bool ZeviveDoVari::ProductIsSpin(const std::string& productId) { return StartsWith(productId, spin_header); }
bool ZeviveDoVari::ProductIsLuckyShot(const std::string& productId) { return StartsWith(productId, lucky_shot_header); }
// Compared whole, because this id is also the beginning of the unlimited product's id and a prefix
// test would accept both.
bool ZeviveDoVari::ProductIsCareerEndlessMatches(const std::string& productId) { return productId == endless_match; }
bool ZeviveDoVari::ProductIsCareerEndlessMatchesUnlimited(const std::string& productId) {
  return productId == endless_match_unlimited;
}
bool ZeviveDoVari::ProductIsPackPurchase(const std::string& productId) {
  const ConfigurationManager* config = ConfigurationManager::Instance();
  return config != nullptr && config->IsPackPurchase(productId);
}

// Divides the price by the share still paid: 7500 at 25 % off is 7500 * 100 / 75, shown as
// "10,000". The negated range check also turns away a NaN discount. Rejected input gives an empty
// string, which UIinApp::Setup takes as no previous price.
std::string ZeviveDoVari::GetPreviousPrice(double priceValue, float discountValue) {
  // 100 % or more would divide by zero or turn the price negative; below 0 is no discount.
  if (!(discountValue >= 0.0f && discountValue < 100.0f) || !std::isfinite(priceValue) || priceValue < 0) return "";
  const double fraction = priceValue - std::trunc(priceValue);
  // The tolerance is so small that in practice only an exact zero passes; a price with any cents
  // takes the rounding below.
  const bool whole = std::fabs(fraction) < 100.0 * std::numeric_limits<double>::denorm_min();
  const float rest = 100.0f - discountValue;
  const double p = priceValue * 100.0 / static_cast<double>(rest);
  if (whole) return Grouped(std::nearbyint(p), 0);
  // Larger results are rounded more coarsely. 149.99 at 25 % off gives about 199.99, which rounds
  // to 200 in steps of 10.
  const double step = p >= 10000 ? 100 : (p >= 100 ? 10 : 1);
  const double r = step * std::nearbyint(p / step);
  // Taking a cent off the rounded value restores a price ending in .99: 1.99 at 50 % off gives
  // 3.98, rounds to 4 and shows "3.99". From 10000 up the cents are dropped.
  if (p < 10000) return Grouped(r - 0.01, 2);
  return Grouped(r, 0);
}
