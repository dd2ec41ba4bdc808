/*
 * Pays a Payout into the player record and refuses a key it still remembers. Apply checks the key,
 * finds the player, remembers the key, runs the lines and only then announces the result; each
 * step relies on the one before. The keys are held twice, in keys_ by age and in known_ for
 * lookup, and the two must change together. SyncWithStore swaps in the stored list when another
 * user's data becomes ready, and merges the keys that were waiting in unsaved_.
 */
#include "persistence/GrantApplier.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <memory>

#include "core/extensions/StringExtensions.h"
#include "core/gameevents/GameEventsSystem.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/TypeRegistry.h"
#include "persistence/PlayerData.h"
#include "persistence/PlayerPrefWrapper.h"
#include "persistence/grant_applied.h"
#include "protocol/player.pb.h"

ENGINE_REGISTER_TYPE(RYGameEvents::grant_applied, RYGameEvents::GameEventFunction);

namespace {

using Prefs = RYPlayerPref::PlayerPrefWrapper;
using Target = GrantLine::Target;
using Rule = GrantLine::Rule;
using Update = protocol::user_info_update;

// Saturates instead of wrapping: 3000000000 becomes 2147483647, where a plain cast could turn a
// large gain into a negative amount.
int32_t Clamp32(int64_t value) {
  return static_cast<int32_t>(
      std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// The quantity a line leaves of what the player holds.
int32_t Wanted(Rule rule, int32_t held, int32_t amount) {
  if (rule == Rule::Total) return amount;
  // The sum is made in 64 bits, since two large int32_t values could overflow before the clamp
  // sees them.
  if (rule == Rule::Delta) return Clamp32(int64_t{held} + amount);
  // Once: an item already held keeps its quantity, so held 1 with amount 3 stays 1. Held 0 with
  // amount 3 gives 3, and an amount of 0 or less still grants 1.
  return held > 0 ? held : std::max(amount, 1);
}

// Owns the single applier. The static flag registers the reset hook on the first call only; after
// an engine reset the slot is empty and Instance builds a fresh applier that knows no keys until
// it reads the store. A reference kept across a reset would dangle.
std::unique_ptr<GrantApplier>& Slot() {
  static std::unique_ptr<GrantApplier> slot;
  static const bool registered = (engine::OnEngineReset([] { slot.reset(); }), true);
  (void)registered;
  return slot;
}

using Holding = std::optional<PlayerData::CardsHolding>;
// Calling an empty std::function throws, so an unset hook is answered with "no holding" here.
Holding Ask(const std::function<Holding(int32_t)>& hook, int32_t id) { return hook ? hook(id) : std::nullopt; }

bool IsConfiguredBag(int32_t id) {
  const auto& hook = PlayerData::hooks().isConfiguredBag;
  return hook && hook(id);
}

}  // namespace

std::optional<GrantLine> GrantLine::FromUpdate(const Update& update) {
  switch (update.type()) {
    case Update::Coins:
      return Total(Target::Coins, update.final_amount());
    case Update::Cash:
      return Total(Target::Cash, update.final_amount());
    case Update::Xp:
      return Total(Target::Xp, update.final_amount());
    case Update::Level:
      return Total(Target::Level, update.final_amount());
    case Update::Product:
      // Without an id there is no holding to set, so the update yields no line.
      if (!update.has_product_id()) return std::nullopt;
      if (PlayerData::ProductIsSoftCurrency(update.product_id())) return Total(Target::Coins, update.final_amount());
      if (PlayerData::ProductIsHardCurrency(update.product_id())) return Total(Target::Cash, update.final_amount());
      return Total(Target::Product, update.final_amount(), update.product_id());
    default:
      return std::nullopt;
  }
}

Payout& Payout::AddUpdate(const Update& update) {
  if (std::optional<GrantLine> line = GrantLine::FromUpdate(update)) lines.push_back(*line);
  return *this;
}

Payout& Payout::AddUpdates(const std::vector<Update>& updates) { return AddUpdateRange(updates); }

GrantApplier& GrantApplier::Instance() {
  std::unique_ptr<GrantApplier>& slot = Slot();
  // The constructor is private, which std::make_unique could not reach; hence the plain new.
  if (!slot) slot.reset(new GrantApplier());
  return *slot;
}

engine::Event<const Payout&, const GrantReport&>& GrantApplier::OnGranted() {
  static engine::Event<const Payout&, const GrantReport&> event;
  // Clearing the event on an engine reset drops subscribers that belong to the old run; the flag
  // keeps the hook from being registered again on each call.
  static const bool registered = (engine::OnEngineReset([] { event.Clear(); }), true);
  (void)registered;
  return event;
}

std::string GrantApplier::Key(std::string_view kind, std::string_view serverId) {
  std::string key;
  key.reserve(kind.size() + 1 + serverId.size());
  key.append(kind).append(":").append(serverId);
  // One key per stored line.
  std::replace(key.begin(), key.end(), '\n', ' ');
  return key;
}

const std::deque<std::string>& GrantApplier::Keys() {
  SyncWithStore();
  return keys_;
}

bool GrantApplier::WasApplied(const std::string& key) {
  // Synchronised before the lookup, so that the answer comes from the signed-in user's list once
  // it can be read.
  SyncWithStore();
  return !key.empty() && known_.count(key) > 0;
}

GrantApplier::Outcome GrantApplier::Apply(const Payout& payout) {
  if (WasApplied(payout.key)) {
    engine::Debug::Log("[GrantApplier] " + payout.key + " was applied before; nothing changes");
    return Outcome::AlreadyApplied;
  }
  PlayerData* player = PlayerData::Instance();
  // This test has to come before Remember: a key stored without a player to pay would turn the
  // next attempt into AlreadyApplied.
  if (player == nullptr) {
    engine::Debug::LogWarning("[GrantApplier] no player for " + payout.kind + " " + payout.key +
                              "; the session's holdings will carry it");
    return Outcome::NoPlayer;
  }
  if (payout.key.empty()) {
    engine::Debug::Log("[GrantApplier] a " + payout.kind + " pay-out without the server's key: applied, not remembered");
  } else {
    // Remembered before the lines run: a throwing line must not let a repeat pay again.
    Remember(payout.key);
  }
  const GrantReport report = ApplyLines(*player, payout);
  engine::Debug::Log("[GrantApplier] " + payout.kind + " " + payout.key + (payout.late ? " (late)" : "") +
                     ": coins " + std::to_string(report.coins) + ", cash " + std::to_string(report.cash) + ", items " +
                     std::to_string(report.items));
  // Listeners run after the lines, so they see the new holdings, and the key is already known if
  // one of them applies the same pay-out again.
  OnGranted().Invoke(payout, report);
  RYGameEvents::GameEventTriggerData data;
  data.AddData("kind", payout.kind);
  data.AddData("key", payout.key);
  data.AddData("source", payout.source);
  data.AddData("coins", report.coins);
  data.AddData("cash", report.cash);
  data.AddData("items", report.items);
  data.AddData("late", payout.late);
  RYGameEvents::GameEventsSystem::TriggerGameEvent<RYGameEvents::grant_applied>(data);
  return Outcome::Applied;
}

// Runs the lines in order against the live record, so a later line sees what an earlier one left:
// a coins total of 500 followed by a delta of 20 ends at 520. The report is gathered from the
// changes observed, not from the amounts asked for.
GrantReport GrantApplier::ApplyLines(PlayerData& player, const Payout& payout) {
  GrantReport report;
  PlayerData::UserData& user = player.userData;
  for (const GrantLine& line : payout.lines) {
    const int32_t amount = Clamp32(line.amount);
    switch (line.target) {
      case Target::Coins:
      case Target::Cash: {
        const bool cash = line.target == Target::Cash;
        const uint64_t before = cash ? user.hardCurrency : user.softCurrency;
        if (line.rule == Rule::Total) {
          player.UpdateProduct(payout.source, cash ? Update::Cash : Update::Coins, amount);
        } else if (cash) {
          player.AddHardCurrency(amount);
        } else {
          player.AddSoftCurrency(amount);
        }
        const uint64_t after = cash ? user.hardCurrency : user.softCurrency;
        (cash ? report.cash : report.coins) += static_cast<int64_t>(after) - static_cast<int64_t>(before);
        break;
      }
      case Target::Xp:
        if (line.rule == Rule::Total) {
          player.UpdateProduct(payout.source, Update::Xp, amount);
        } else {
          // UpdateProduct is given the new total, so a delta is first added to the current value;
          // Level below does the same.
          player.UpdateProduct(payout.source, Update::Xp, Clamp32(int64_t{user.xp} + amount));
        }
        break;
      case Target::Level:
        player.UpdateProduct(payout.source, Update::Level,
                             line.rule == Rule::Total ? amount : Clamp32(int64_t{user.level()} + amount));
        break;
      case Target::Bag: {
        // A bag line is a bag whatever the catalogue's ranges say.
        auto bag = player.bagsOwned.find(line.productId);
        const int32_t held = bag != player.bagsOwned.end() ? bag->second.quantity : 0;
        const int32_t wanted = Wanted(line.rule, held, amount);
        // Leaves the switch before the counter, so a line that changes nothing is not reported as
        // an item.
        if (wanted == held) break;
        if (wanted <= 0) {
          player.bagsOwned.erase(line.productId);
        } else if (bag != player.bagsOwned.end()) {
          bag->second.quantity = wanted;
        } else {
          player.bagsOwned.emplace(line.productId, PlayerData::ProductInfo{line.productId, wanted, false, false});
        }
        ++report.items;
        break;
      }
      case Target::Product:
      case Target::DailySpin:
      case Target::LuckyShot: {
        // Spin and shot lines carry no product id; these fixed ids lead them through the same read
        // and write path as other products.
        const int32_t id = line.target == Target::DailySpin   ? 99990
                           : line.target == Target::LuckyShot ? 99991
                                                              : line.productId;
        const int32_t held = ProductQuantity(player, id);
        const int32_t wanted = Wanted(line.rule, held, amount);
        if (wanted == held) break;
        SetProductQuantity(player, id, wanted);
        // A product update would report a ball trail or goal effect the player gains; this is that update.
        if (wanted > held) PlayerData::SendUpdateProductAnalyticEvent(std::to_string(id), Update::Product);
        ++report.items;
        break;
      }
    }
  }
  return report;
}

// Adds a key to both containers, trims, and then either saves or queues it in unsaved_. A key
// already known returns early, so it is neither listed twice nor moved to the young end.
void GrantApplier::Remember(const std::string& key) {
  SyncWithStore();
  if (!known_.insert(key).second) return;
  keys_.push_back(key);
  Trim();
  if (StoreHoldsKeys()) {
    Save();
  } else {
    // The signed-in user's keys are not read yet: these join them once they are.
    unsaved_.push_back(key);
  }
}

// All three conditions guard the store: the list in memory must have been read for the user who is
// signed in now, or one user's keys would be written over another's.
bool GrantApplier::StoreHoldsKeys() const {
  return !storeUser_.empty() && Prefs::AreCurrentUserDataReady() && Prefs::CurrentUserId() == storeUser_;
}

void GrantApplier::Trim() {
  while (keys_.size() > kMaxKeys) {
    // The set entry goes first, because front() is the key to erase and is gone after pop_front.
    known_.erase(keys_.front());
    keys_.pop_front();
  }
}

// Loads the signed-in user's list once per change of user. While no user's data is ready it does
// nothing, and the keys in memory go on serving lookups.
void GrantApplier::SyncWithStore() {
  if (!Prefs::AreCurrentUserDataReady()) return;
  const std::string& user = Prefs::CurrentUserId();
  if (user.empty() || user == storeUser_) return;
  // The old list is dropped whole, since keys of the previous user must not block pay-outs of the
  // next. Keys waiting in unsaved_ survive this and are added below.
  keys_.clear();
  known_.clear();
  storeUser_ = user;
  for (std::string& key : StringExtensions::GetStringsFromCSV(Prefs::GetString(kStoreKey, std::string()), '\n', false)) {
    if (known_.insert(key).second) keys_.push_back(std::move(key));
  }
  const bool merged = !unsaved_.empty();
  // Appended after the stored keys, so they count as the youngest and Trim drops older ones first.
  for (std::string& key : unsaved_) {
    if (known_.insert(key).second) keys_.push_back(std::move(key));
  }
  unsaved_.clear();
  Trim();
  // Only a merge makes the list differ from the store in a way that must be written back at once;
  // until then the waiting keys exist in memory alone.
  if (merged) Save();
}

void GrantApplier::Save() {
  if (!StoreHoldsKeys()) return;
  std::string text;
  // One key per line, as SyncWithStore splits them: "bag:1" and "bag:2" are stored as two lines.
  for (const std::string& key : keys_) text.append(key).append("\n");
  Prefs::SaveString(kStoreKey, text);
  // Written now rather than at the next periodic save: a kill right after a
  // pay-out must still find its key.
  Prefs::SaveUserData();
}

// The first range that matches decides where a quantity lives: cards with their hooks, spins and
// shots in their own fields, the rest in one of two maps. SetProductQuantity tests in the same
// order, and the two must stay in step, or a quantity would be written in one place and read from
// another.
int32_t GrantApplier::ProductQuantity(const PlayerData& player, int32_t productId) {
  const PlayerData::Hooks& keepers = PlayerData::hooks();
  if (PlayerData::ProductIsBallQuantity(productId)) {
    const std::optional<PlayerData::CardsHolding> ball = Ask(keepers.ballByCardsId, productId);
    return ball ? ball->cards : 0;
  }
  if (PlayerData::ProductIsSkillQuantity(productId)) {
    const std::optional<PlayerData::CardsHolding> skill = Ask(keepers.skillByCardsId, productId);
    return skill ? skill->cards : 0;
  }
  if (PlayerData::ProductIsDailySpin(productId)) return player.dailySpinOwned;
  if (PlayerData::ProductIsPremiumLuckyShot(productId)) return player.premiumLuckyShotOwned;
  // The configuration can name bags outside the usual range; both this test and the setter's must
  // ask it, or such a bag would be looked up among the owned products.
  if (PlayerData::ProductIsBag(productId) || IsConfiguredBag(productId)) {
    auto bag = player.bagsOwned.find(productId);
    return bag != player.bagsOwned.end() ? bag->second.quantity : 0;
  }
  auto owned = player.productsOwned.find(productId);
  return owned != player.productsOwned.end() ? owned->second.quantity : 0;
}

void GrantApplier::SetProductQuantity(PlayerData& player, int32_t productId, int32_t quantity) {
  const PlayerData::Hooks& keepers = PlayerData::hooks();
  if (PlayerData::ProductIsBallQuantity(productId)) {
    const std::optional<PlayerData::CardsHolding> ball = Ask(keepers.ballByCardsId, productId);
    if (!ball) {
      engine::Debug::LogWarning("PlayerData: ball cards " + std::to_string(productId) + " belong to no ball; skipped");
      return;
    }
    if (keepers.setBallCards) keepers.setBallCards(productId, std::max(quantity, 0));
    return;
  }
  if (PlayerData::ProductIsSkillQuantity(productId)) {
    const std::optional<PlayerData::CardsHolding> skill = Ask(keepers.skillByCardsId, productId);
    if (!skill) {
      engine::Debug::LogWarning("PlayerData: skill cards " + std::to_string(productId) + " belong to no skill; skipped");
      return;
    }
    if (keepers.setSkillCards) keepers.setSkillCards(productId, std::max(quantity, 0));
    return;
  }
  if (PlayerData::ProductIsDailySpin(productId)) {
    player.dailySpinOwned = std::max(quantity, 0);
    return;
  }
  if (PlayerData::ProductIsPremiumLuckyShot(productId)) {
    player.premiumLuckyShotOwned = std::max(quantity, 0);
    return;
  }
  const bool bag = PlayerData::ProductIsBag(productId) || IsConfiguredBag(productId);
  std::map<int32_t, PlayerData::ProductInfo>& table = bag ? player.bagsOwned : player.productsOwned;
  if (quantity <= 0) {
    // A holding of 0 is kept as no entry at all; erasing an absent id does nothing.
    table.erase(productId);
    return;
  }
  auto it = table.find(productId);
  if (it != table.end()) {
    // Only the quantity is replaced, so the entry's other fields keep their values.
    it->second.quantity = quantity;
  } else {
    table.emplace(productId, PlayerData::ProductInfo{productId, quantity, false, !bag});
  }
}
