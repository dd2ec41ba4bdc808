/*
 * Plays a store: it parses a product catalogue, answers purchases as scripted and remembers what
 * is owned, in a file if one is given. The game's calls change state under one mutex and queue
 * tasks; a single worker thread runs the tasks in order and tells the delegate the outcome. A
 * product must be registered before it has a price or can be bought. A paid purchase stays owned,
 * and comes back through forceUpdate and restorePurchases, until finishTransaction succeeds for
 * its token. Code that holds the mutex must not call Post, which takes it too.
 */
#include "platform/DesktopPurchasePlugin.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include <nlohmann/json.hpp>

#include "platform/AtomicFile.h"
#include "platform/Crypto.h"

namespace platform {

namespace {

// The store knows a product by its full id; the catalogue by the part after the last ".".
std::string CatalogueIdOf(const std::string& fullId) {
  // "shop.game.coins_1" gives "coins_1", and an id without a dot is returned whole. A trailing dot
  // gives an empty id, which Parse never lets into a catalogue.
  const size_t dot = fullId.rfind('.');
  return dot == std::string::npos ? fullId : fullId.substr(dot + 1);
}

std::string Join(const std::vector<std::string>& ids) {
  std::string out;
  for (const std::string& id : ids) {
    if (!out.empty()) out += kPluginListSeparator;
    out += id;
  }
  return out;
}

void Note(std::string* error, const std::string& text) {
  // Null means the caller does not want the notes. Several notes end up in one string, separated
  // by "; ".
  if (error == nullptr) return;
  if (!error->empty()) *error += "; ";
  *error += text;
}

std::string RandomHex(size_t bytes) {
  const Bytes random = Crypto::RandomBytes(bytes);
  return Crypto::ToHex(random);
}

}  // namespace

const DesktopStoreProduct* DesktopStoreCatalogue::Find(const std::string& catalogueId) const {
  for (const DesktopStoreProduct& product : products) {
    if (product.id == catalogueId) return &product;
  }
  return nullptr;
}

DesktopStoreCatalogue DesktopStoreCatalogue::Parse(const std::string& text, std::string* error) {
  DesktopStoreCatalogue catalogue;
  // With exceptions turned off, bad JSON comes back as a discarded value, which the next line
  // tests.
  const nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
  if (root.is_discarded() || !root.is_object()) {
    Note(error, "the store's products are no JSON object");
    return catalogue;
  }
  const auto list = root.find("products");
  if (list == root.end() || !list->is_array()) {
    Note(error, "the store's products have no \"products\" list");
    return catalogue;
  }
  size_t index = 0;
  for (const nlohmann::json& entry : *list) {
    // Counts every entry from 0, skipped ones included, so a note names the place in the list.
    const std::string where = "product " + std::to_string(index++);
    if (catalogue.products.size() >= kMaxProducts) {
      Note(error, "more than " + std::to_string(kMaxProducts) + " products; the rest are skipped");
      break;
    }
    if (!entry.is_object()) {
      Note(error, where + " is no object");
      continue;
    }
    const auto id = entry.find("id");
    const auto price = entry.find("price");
    const auto value = entry.find("value");
    const auto currency = entry.find("currency");
    // A dot is refused because CatalogueIdOf returns only what follows the last one: an entry
    // "a.b" could never be found.
    if (id == entry.end() || !id->is_string() || id->get_ref<const std::string&>().empty() ||
        id->get_ref<const std::string&>().find('.') != std::string::npos) {
      Note(error, where + " has no usable id");
      continue;
    }
    // The price text and the number are both required but not compared with each other. Zero
    // passes, a negative number does not.
    if (price == entry.end() || !price->is_string() || value == entry.end() || !value->is_number() ||
        !std::isfinite(value->get<double>()) || value->get<double>() < 0) {
      Note(error, where + " has no usable price");
      continue;
    }
    // A missing currency is allowed and becomes an empty string; one that is present, even as
    // null, must be text.
    if (currency != entry.end() && !currency->is_string()) {
      Note(error, where + " has a currency that is no text");
      continue;
    }
    DesktopStoreProduct product;
    product.id = id->get<std::string>();
    if (catalogue.Find(product.id) != nullptr) {
      Note(error, where + " repeats " + product.id);
      continue;
    }
    product.priceString = price->get<std::string>();
    product.price = value->get<double>();
    product.currencyCode = currency != entry.end() ? currency->get<std::string>() : std::string();
    catalogue.products.push_back(std::move(product));
  }
  return catalogue;
}

DesktopStoreCatalogue DesktopStoreCatalogue::Load(const std::string& path, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    Note(error, "no store products at " + path);
    return {};
  }
  std::ostringstream text;
  text << in.rdbuf();
  return Parse(text.str(), error);
}

// The worker starts inside the initializer list and Run uses the mutex, the queue and the flags at
// once, so those members must be declared before worker_.
DesktopPurchasePlugin::DesktopPurchasePlugin(DesktopStoreCatalogue catalogue)
    : catalogue_(std::move(catalogue)), worker_([this] { Run(); }) {}

DesktopPurchasePlugin::~DesktopPurchasePlugin() {
  {
    std::lock_guard lock(mutex_);
    // Set under the mutex so that the worker cannot miss it between testing the flag and going to
    // sleep.
    stop_ = true;
  }
  changed_.notify_all();
  worker_.join();
}

void DesktopPurchasePlugin::registerProvider(std::shared_ptr<PurchasePluginDelegate> delegate) {
  std::lock_guard lock(mutex_);
  delegate_ = std::move(delegate);
}

void DesktopPurchasePlugin::Post(std::function<void(PurchasePluginDelegate&)> task) {
  {
    std::lock_guard lock(mutex_);
    tasks_.push_back(std::move(task));
  }
  changed_.notify_all();
}

void DesktopPurchasePlugin::Run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    changed_.wait(lock, [this] { return stop_ || !tasks_.empty(); });
    // Stopping comes before the queue: tasks still waiting are dropped, while a running one is
    // finished first, as the destructor joins.
    if (stop_) return;
    auto task = std::move(tasks_.front());
    tasks_.pop_front();
    // The queue may be empty while its last task still runs; this flag keeps WaitIdle waiting for
    // it.
    busy_ = true;
    // No lock is held while the delegate runs: it may wait for the main thread.
    const std::shared_ptr<PurchasePluginDelegate> delegate = delegate_;
    lock.unlock();
    // Without a delegate the task is dropped, along with any state change inside it, such as the
    // Pay of a purchase.
    if (delegate) task(*delegate);
    lock.lock();
    busy_ = false;
    changed_.notify_all();
  }
}

// Not to be called from a delegate callback: busy_ is set during it, so the worker would wait for
// itself.
void DesktopPurchasePlugin::WaitIdle() {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return stop_ || (tasks_.empty() && !busy_); });
}

const DesktopStoreProduct* DesktopPurchasePlugin::Registered(const std::string& fullId) const {
  // The caller holds mutex_. The full id itself must have been registered: after "a.coins",
  // "b.coins" is still refused, though both lead to the catalogue's "coins".
  if (registered_.count(fullId) == 0) return nullptr;
  return catalogue_.Find(CatalogueIdOf(fullId));
}

bool DesktopPurchasePlugin::registerProducts(const std::vector<std::string>& nonConsumableIds,
                                             const std::vector<std::string>& consumableIds,
                                             const std::vector<std::string>& subscriptionIds) {
  std::vector<std::string> known;
  std::vector<std::string> unknown;
  bool fails = false;
  bool answered = true;
  {
    std::lock_guard lock(mutex_);
    ++registrations_;
    fails = registrationFails_;
    answered = registrationAnswered_;
    for (const auto* ids : {&nonConsumableIds, &consumableIds, &subscriptionIds}) {
      for (const std::string& id : *ids) {
        if (catalogue_.Find(CatalogueIdOf(id)) != nullptr) {
          // A failing registration adds nothing but leaves products registered earlier in place.
          if (!fails) registered_.insert(id);
          known.push_back(id);
        } else {
          unknown.push_back(id);
        }
      }
    }
  }
  // Known products have been registered by now even though no answer follows, unless registration
  // is also set to fail.
  if (!answered) return true;
  if (fails) {
    // The failure names every id, known ones first: if only b is known, a and b are reported as b,
    // then a. The success below names the known ones only.
    std::vector<std::string> all = known;
    all.insert(all.end(), unknown.begin(), unknown.end());
    Post([list = Join(all)](PurchasePluginDelegate& d) { d.registerProductsFailed(list); });
  } else {
    Post([list = Join(known)](PurchasePluginDelegate& d) { d.registerProductsComplete(list); });
  }
  return true;
}

std::string DesktopPurchasePlugin::getPriceString(const std::string& productId) {
  std::lock_guard lock(mutex_);
  const DesktopStoreProduct* product = Registered(productId);
  return product != nullptr ? product->priceString : std::string();
}

double DesktopPurchasePlugin::getPrice(const std::string& productId) {
  std::lock_guard lock(mutex_);
  const DesktopStoreProduct* product = Registered(productId);
  return product != nullptr ? product->price : 0.0;
}

std::string DesktopPurchasePlugin::getCurrencyCode(const std::string& productId) {
  std::lock_guard lock(mutex_);
  const DesktopStoreProduct* product = Registered(productId);
  return product != nullptr ? product->currencyCode : std::string();
}

PluginTransaction DesktopPurchasePlugin::NewTransaction(const std::string& fullId) {
  PluginTransaction t;
  // The token is the key for owning, finishing and scripted consume failures, so each purchase
  // draws a new random one.
  t.token = "desktop-token-" + RandomHex(12);
  t.orderId = "DESKTOP." + RandomHex(8);
  t.productId = fullId;
  t.receiptData = nlohmann::json{{"orderId", t.orderId}, {"productId", fullId}, {"purchaseToken", t.token}}.dump();
  // Computed last, because it is the SHA-1 of the finished receipt text.
  t.signature = Crypto::ToHex(Crypto::Sha1(Crypto::AsBytes(t.receiptData)));
  return t;
}

int32_t DesktopPurchasePlugin::performPurchase(const std::string& productId, const std::string& /*accountId*/) {
  Scripted next;
  bool known = false;
  {
    std::lock_guard lock(mutex_);
    known = Registered(productId) != nullptr;
    // An unknown product does not use up a script step. With no step left, the default-constructed
    // Scripted decides the outcome.
    if (known && !script_.empty()) {
      next = script_.front();
      script_.pop_front();
    }
  }
  // Posting takes the lock itself.
  if (!known) {
    Post([productId](PurchasePluginDelegate& d) { d.purchaseFailed(productId, 4, "item unavailable"); });
    return static_cast<int32_t>(RequestResult::Invalid);
  }
  Answer(productId, next);
  return static_cast<int32_t>(RequestResult::OK);
}

void DesktopPurchasePlugin::Answer(const std::string& productId, const Scripted& next) {
  switch (next.outcome) {
    case Outcome::Paid:
    case Outcome::PendingThenPaid:
    case Outcome::PaidForOther: {
      const std::string paidId = next.outcome == Outcome::PaidForOther ? next.otherProductId : productId;
      // Made once, so that the pending and the paid report carry the same token and order id.
      const PluginTransaction paid = NewTransaction(paidId);
      if (next.consumeFails) {
        std::lock_guard lock(mutex_);
        failingConsumes_.insert(paid.token);
      }
      if (next.outcome == Outcome::PendingThenPaid) {
        PluginTransaction pending = paid;
        pending.isPendingPayment = true;
        Post([pending](PurchasePluginDelegate& d) { d.purchaseComplete(pending); });
      }
      Post([this, paid](PurchasePluginDelegate& d) {
        // Paying runs first, on the worker, so a delegate that calls finishTransaction from
        // purchaseComplete finds the token owned. A pending purchase is not owned until this step.
        Pay(paid);
        d.purchaseComplete(paid);
      });
      break;
    }
    case Outcome::Cancelled:
      Post([productId](PurchasePluginDelegate& d) { d.purchaseCancelled(productId); });
      break;
    case Outcome::Failed:
      Post([productId](PurchasePluginDelegate& d) { d.purchaseFailed(productId, 6, "payment declined"); });
      break;
    case Outcome::Silent:
      break;
    case Outcome::Held: {
      std::lock_guard lock(mutex_);
      held_.push_back(productId);
      break;
    }
  }
}

bool DesktopPurchasePlugin::AnswerHeld(Scripted answer) {
  std::string productId;
  {
    std::lock_guard lock(mutex_);
    // An answer of Held would only put the purchase back in the queue, so it is refused and the
    // queue stays as it is.
    if (held_.empty() || answer.outcome == Outcome::Held) return false;
    productId = held_.front();
    held_.pop_front();
  }
  Answer(productId, answer);
  return true;
}

size_t DesktopPurchasePlugin::HeldCount() const {
  std::lock_guard lock(mutex_);
  return held_.size();
}

void DesktopPurchasePlugin::SetFinishFails(bool fails) {
  std::lock_guard lock(mutex_);
  finishFails_ = fails;
}

void DesktopPurchasePlugin::Pay(const PluginTransaction& paid) {
  std::lock_guard lock(mutex_);
  owned_[paid.token] = paid;
  SaveOwned();
}

void DesktopPurchasePlugin::forceUpdate() {
  std::vector<PluginTransaction> owned;
  {
    std::lock_guard lock(mutex_);
    for (const auto& [token, t] : owned_) owned.push_back(t);
  }
  // Posted from a copy, after the lock is released. Unlike restorePurchases, this does not set
  // isRestore and sends no closing message.
  for (const PluginTransaction& t : owned) Post([t](PurchasePluginDelegate& d) { d.purchaseComplete(t); });
}

std::vector<PluginTransaction> DesktopPurchasePlugin::ParseOwned(const std::string& text, std::string* error) {
  std::vector<PluginTransaction> owned;
  const nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
  // contains comes first, as reading a missing key of a const JSON object with [] is undefined.
  const nlohmann::json* list = root.is_object() && root.contains("owned") ? &root["owned"] : nullptr;
  if (list == nullptr || !list->is_array()) {
    Note(error, "the owned purchases are no {\"owned\": [...]} object");
    return owned;
  }
  auto field = [](const nlohmann::json& entry, const char* key) {
    const auto it = entry.find(key);
    // A missing or non-text field reads as empty; of the five, only the token and the product id
    // are then required.
    return it != entry.end() && it->is_string() ? it->get<std::string>() : std::string();
  };
  for (const nlohmann::json& entry : *list) {
    if (owned.size() >= kMaxOwned) {
      Note(error, "more than " + std::to_string(kMaxOwned) + " owned purchases; the rest are skipped");
      break;
    }
    if (!entry.is_object()) continue;
    PluginTransaction t;
    t.token = field(entry, "token");
    t.productId = field(entry, "productId");
    t.receiptData = field(entry, "receiptData");
    t.signature = field(entry, "signature");
    t.orderId = field(entry, "orderId");
    if (t.token.empty() || t.productId.empty()) {
      Note(error, "an owned purchase without its token or product is skipped");
      continue;
    }
    owned.push_back(std::move(t));
  }
  return owned;
}

void DesktopPurchasePlugin::KeepOwnedIn(const std::string& path, std::string* error) {
  std::vector<PluginTransaction> read;
  std::ifstream in(path, std::ios::binary);
  // A file that cannot be opened counts as no purchases and leaves no note.
  if (in) {
    std::ostringstream text;
    text << in.rdbuf();
    read = ParseOwned(text.str(), error);
  }
  std::lock_guard lock(mutex_);
  ownedFile_ = path;
  // emplace keeps what is there: a purchase already in memory wins over one from the file with the
  // same token, and the first of two in the file wins.
  for (PluginTransaction& t : read) owned_.emplace(t.token, std::move(t));
}

// The caller holds mutex_, since this walks owned_. The whole list is written each time, without
// the pending and restore marks; with no path set, purchases live in memory only.
void DesktopPurchasePlugin::SaveOwned() const {
  if (ownedFile_.empty()) return;
  nlohmann::json list = nlohmann::json::array();
  for (const auto& [token, t] : owned_) {
    list.push_back({{"token", t.token}, {"productId", t.productId}, {"receiptData", t.receiptData},
                    {"signature", t.signature}, {"orderId", t.orderId}});
  }
  // Purchase tokens, receipts and signatures: the owner's only.
  try {
    AtomicFile::Replace(ownedFile_, nlohmann::json{{"owned", list}}.dump(), AtomicFile::Access::Private);
  } catch (const std::system_error&) {
    // The purchases stay owned in memory; the next change writes them again.
  }
}

void DesktopPurchasePlugin::finishTransaction(const std::string& token) {
  std::string productId;
  bool known = false, failed = false;
  {
    std::lock_guard lock(mutex_);
    // While finishes are set to fail, no token is looked up, so the call ends in the "unknown
    // purchase token" answer and a scripted consume failure is not spent.
    auto found = finishFails_ ? owned_.end() : owned_.find(token);
    // erase uses the scripted failure up: the first finish of such a token fails, the next one can
    // succeed.
    if (found != owned_.end() && failingConsumes_.erase(token) > 0) {
      // The consume fails: the store keeps the purchase owned.
      productId = found->second.productId;
      failed = true;
    } else if (found != owned_.end()) {
      productId = found->second.productId;
      owned_.erase(found);
      SaveOwned();
      finished_.push_back(token);
      known = true;
    }
  }
  if (failed) {
    Post([productId](PurchasePluginDelegate& d) { d.finishPurchaseFailed(productId, "consume failed"); });
  } else if (known) {
    Post([productId](PurchasePluginDelegate& d) { d.finishPurchaseComplete(productId); });
  } else {
    Post([](PurchasePluginDelegate& d) { d.finishPurchaseFailed("", "unknown purchase token"); });
  }
}

void DesktopPurchasePlugin::restorePurchases() {
  std::vector<PluginTransaction> owned;
  {
    std::lock_guard lock(mutex_);
    // Silent means that the closing restorePurchasesComplete is left out as well.
    if (restoreSilent_) return;
    for (const auto& [token, t] : owned_) owned.push_back(t);
  }
  for (PluginTransaction t : owned) {
    t.isRestore = true;
    Post([t](PurchasePluginDelegate& d) { d.purchaseRestored(t); });
  }
  // The queue keeps its order, so this arrives after every restored purchase, and also when
  // nothing is owned.
  Post([](PurchasePluginDelegate& d) { d.restorePurchasesComplete(); });
}

size_t DesktopPurchasePlugin::ScriptedLeft() const {
  std::lock_guard lock(mutex_);
  return script_.size();
}

void DesktopPurchasePlugin::Script(Scripted next) {
  std::lock_guard lock(mutex_);
  script_.push_back(std::move(next));
}

void DesktopPurchasePlugin::SetRegistrationFails(bool fails) {
  std::lock_guard lock(mutex_);
  registrationFails_ = fails;
}

void DesktopPurchasePlugin::SetRegistrationAnswered(bool answer) {
  std::lock_guard lock(mutex_);
  registrationAnswered_ = answer;
}

void DesktopPurchasePlugin::SetRestoreSilent(bool silent) {
  std::lock_guard lock(mutex_);
  restoreSilent_ = silent;
}

std::vector<std::string> DesktopPurchasePlugin::FinishedTokens() const {
  std::lock_guard lock(mutex_);
  return finished_;
}

size_t DesktopPurchasePlugin::OwnedCount() const {
  std::lock_guard lock(mutex_);
  return owned_.size();
}

std::map<std::string, std::string> DesktopPurchasePlugin::OwnedProducts() const {
  std::lock_guard lock(mutex_);
  std::map<std::string, std::string> products;
  // Keyed by token, so two unfinished purchases of one product appear as two entries.
  for (const auto& [token, transaction] : owned_) products[token] = transaction.productId;
  return products;
}

// Counts each registerProducts call, failed and unanswered ones included.
int32_t DesktopPurchasePlugin::Registrations() const {
  std::lock_guard lock(mutex_);
  return registrations_;
}

}  // namespace platform
