/*
 * Stands between the game and the store: it loads the products, answers price questions by short
 * product id and passes purchases to the purchase flow. CreateInAppManager has to run before
 * loading or buying, as it sets up the store, the flow and the validator. A load ends with
 * products, a failure or a timeout, and each of these clears the in-progress flag and stops the
 * timer so that LoadProducts can run again.
 */
#include "economy/InAppManager.h"

#include "economy/purchase_flow/AbstractPurchaseFlow.h"
#include "engine/Component.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/Transform.h"

namespace InAppsFlowWrapper {

using Utils::InAppProduct;

InAppManager::InAppManager() : loadTimeOut_(std::make_unique<Quillon::Core::TimeOut>(kLoadTimeOutId)) {
  loadTimeOut_->SetTimeOutListener(this);
}

InAppManager::~InAppManager() {
  // Checked because another manager may have become the instance since; that one must stay
  // registered.
  if (instance_ == this) instance_ = nullptr;
}

void InAppManager::CreateInAppManager(engine::Component* host) {
  instance_ = this;
  loadTimeOut_->SetComponent(host);
  engine::GameObject* go = host->gameObject();
  engine::Transform* parent = go->transform()->parent();
  // The parent is kept across scene loads if there is one, otherwise the host object itself.
  engine::SceneManager::DontDestroyOnLoad(parent != nullptr ? parent->gameObject() : go);
  // Products of an earlier setup must not answer price questions for the new store.
  productsById_.clear();
  store_ = SetupStore();
  if (store_ != nullptr) store_->SetProductsLoadingListener(this);
  purchaseFlow_ = SetupPurchaseFlow();
  if (purchaseFlow_ != nullptr) {
    purchaseFlow_->SetStore(store_);
    purchaseFlow_->SetPurchaseFlowListener(this);
    purchaseFlow_->SetValidator(SetupValidator());
  }
  // Comes last, so that the listeners, the flow and its validator are in place for whatever the
  // store reports while starting.
  if (store_ != nullptr) store_->Init();
}

void InAppManager::DestroyInAppManager() {
  if (instance_ == this) instance_ = nullptr;
  loadTimeOut_->StopTimeOut();
}

void InAppManager::LoadProducts(const std::vector<std::string>& productIds,
                                const std::vector<std::string>& permanentProductIds) {
  // One load at a time: a call during a running load is dropped, not queued.
  if (loadProductsCallIsInProgress_ || store_ == nullptr) return;
  // Flag and timer are set before the store is asked. An answer given within the call then clears
  // them; set afterwards, they would block further loads until the timeout.
  loadProductsCallIsInProgress_ = true;
  loadTimeOut_->SetTimeOutSeconds(loadProductsTimeOutSeconds);
  loadTimeOut_->StartTimeOut();
  store_->LoadProducts(ProductIdHeader(), productIds, permanentProductIds);
}

void InAppManager::OnTimeOut(const std::string& /*timeoutId*/) {
  // A timeout that arrives after the answer has nothing left to give up.
  if (!loadProductsCallIsInProgress_) return;
  engine::Debug::LogWarning("[InAppManager] the store did not answer the product load; given up");
  OnProductsLoadingFailed();
}

bool InAppManager::PurchaseProduct(const std::string& productId, const std::string& payload, PurchaseAsker asker) {
  if (purchaseFlow_ == nullptr) {
    engine::Debug::LogWarning("[InAppManager] " + productId + " not bought: no purchase flow");
    // The asker hears a refusal even without a flow, so it is not left waiting; the id carries the
    // header here.
    if (asker) asker(PurchaseFlow::AbstractPurchaseFlow::Refused(ProductIdHeader() + productId));
    return false;
  }
  return purchaseFlow_->PurchaseProduct(ProductIdHeader(), productId, payload, std::move(asker));
}

void InAppManager::RequestRestoreAllPurchases() {
  if (purchaseFlow_ != nullptr) purchaseFlow_->RequestRestoreAllPurchases();
}

std::string InAppManager::RemoveProductIdHeader(const std::string& fullProductId) {
  // Cuts at the last dot: "com.game.gems" becomes "gems", and an id without a dot stays whole. A
  // short id that contains a dot itself would lose its front part.
  const size_t dot = fullProductId.rfind('.');
  return dot == std::string::npos ? fullProductId : fullProductId.substr(dot + 1);
}

const InAppProduct* InAppManager::Find(const std::string& productId) const {
  if (productId.empty()) return nullptr;
  auto found = productsById_.find(productId);
  return found != productsById_.end() ? &found->second : nullptr;
}

bool InAppManager::IsProductAvailable(const std::string& productId) const { return Find(productId) != nullptr; }

std::string InAppManager::GetPriceString(const std::string& productId) const {
  const InAppProduct* product = Find(productId);
  return product != nullptr ? product->DisplayPrice : PRICE_NOT_AVAILABLE;
}

std::string InAppManager::GetCurrencyCode(const std::string& productId) const {
  const InAppProduct* product = Find(productId);
  return product != nullptr ? product->CurrencyCode : std::string();
}

double InAppManager::GetLocalizedNumericPrice(const std::string& productId) const {
  const InAppProduct* product = Find(productId);
  // -1 marks an unknown product, which keeps it apart from a price of 0.
  return product != nullptr ? product->LocalizedPrice : -1.0;
}

std::string InAppManager::GetProductDescription(const std::string& productId) const {
  const InAppProduct* product = Find(productId);
  return product != nullptr ? product->Description : std::string();
}

namespace {
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
}  // namespace

bool InAppManager::CurrencySymbolComesBeforePrice(const std::string& priceString) {
  for (size_t i = 0; i < priceString.size(); ++i) {
    // The first digit decides: "$4.99" has it at 1, so the symbol leads; "4,99 €" has it at 0, so
    // it follows. Text without a digit gives false.
    if (IsDigit(priceString[i])) return i > 0;
  }
  return false;
}

std::string InAppManager::GetCurrencySymbol(const std::string& priceString) {
  if (priceString.empty()) return "";
  if (CurrencySymbolComesBeforePrice(priceString)) {
    size_t first = 0;
    while (!IsDigit(priceString[first])) ++first;
    // Everything ahead of the first digit is taken, spaces included: "USD 4.99" gives "USD " with
    // its space.
    return priceString.substr(0, first);
  }
  size_t last = std::string::npos;
  for (size_t i = 0; i < priceString.size(); ++i) {
    if (IsDigit(priceString[i])) last = i;
  }
  if (last == std::string::npos || last < 1) return "";
  // Everything behind the last digit, so "4,99 €" gives " €", and the space is there again when
  // GetPreviousPriceText joins the parts.
  return priceString.substr(last + 1);
}

std::string InAppManager::GetPreviousPriceText(const std::string& productId, float discountValue) {
  const std::string priceString = GetPriceString(productId);
  const std::string symbol = GetCurrencySymbol(priceString);
  // Without a symbol or a computed price the text is empty rather than a bare number or a lone
  // symbol.
  if (symbol.empty()) return "";
  const std::string previous = GetPreviousPrice(GetLocalizedNumericPrice(productId), discountValue);
  if (previous.empty()) return "";
  return CurrencySymbolComesBeforePrice(priceString) ? symbol + previous : previous + symbol;
}

void InAppManager::OnProductsLoaded(const std::vector<InAppProduct>& products) {
  // Stored under the short id, the form Find expects. emplace keeps an entry that already exists,
  // so the first product loaded under an id stays.
  for (const InAppProduct& product : products) productsById_.emplace(RemoveProductIdHeader(product.Id), product);
  loadProductsCallIsInProgress_ = false;
  loadTimeOut_->StopTimeOut();
  // Called after the flag is cleared, so a new load can be started from within this call.
  OnProductsLoaded();
}

void InAppManager::OnProductsLoadingFailed() {
  loadProductsCallIsInProgress_ = false;
  loadTimeOut_->StopTimeOut();
  // Runs for a store failure and for a timeout alike, since OnTimeOut ends here too.
  OnProductsLoadingError();
}

}  // namespace InAppsFlowWrapper
