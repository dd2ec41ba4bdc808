// The owned-products side of the profile: the session's product list,
// product updates from the server, items granted by passes, owned bags and
// the counts of daily spins and premium lucky shots. Balls and skills are
// kept by their managers, which these operations update through the hooks.

#include <algorithm>
#include <charconv>
#include <limits>

#include "engine/Debug.h"
#include "engine/Engine.h"
#include "persistence/PlayerData.h"
#include "protocol/session_state.pb.h"

namespace {
using Type = protocol::user_info_update;

// The comma expression registers the callback during static initialisation and yields true, so the
// constant exists only to run it. The flag is static and would otherwise keep its value across an
// engine reset.
const bool kResetRegistered = (engine::OnEngineReset([] { PlayerData::hasToResetLocalProduct = false; }), true);

// Sums in 64 bits before clamping, because signed 32-bit overflow is undefined: 2147483647 + 1
// stays 2147483647.
int32_t AddClamped(int32_t a, int32_t b) {
  return static_cast<int32_t>(std::clamp<int64_t>(static_cast<int64_t>(a) + b, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

// Accepts the text only as a whole. from_chars stops at the first foreign character, so "12x"
// parses 12 but ends early and gives nullopt; "99999999999" is out of range and reported through
// ec. A minus sign is accepted, a plus sign or leading space is not.
std::optional<int32_t> ParseDecimal(const std::string& text) {
  int32_t value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// The quantity of the last entry of the list with that id; 0 when none.
int32_t LastQuantityOf(const protocol::session_state& session, int32_t id) {
  int32_t quantity = 0;
  for (const protocol::product_info& entry : session.products()) {
    if (entry.id() == id) quantity = entry.quantity();
  }
  return quantity;
}

// Each asks its hook; an unset hook answers none, false or -1.
template <class R, class... Args>
R Ask(const std::function<R(Args...)>& hook, R none, Args... args) {
  // R and Args are deduced from the hook and from the arguments alike, so the fallback and the
  // passed values must have exactly the hook's types.
  return hook ? hook(args...) : none;
}

bool IsConfiguredBag(int32_t id) { return Ask(PlayerData::hooks().isConfiguredBag, false, id); }

bool IsSeasonPassProduct(int32_t id) { return Ask(PlayerData::hooks().isSeasonPassProduct, false, id); }

bool IsEndlessInfiniteMatchesProduct(int32_t id) {
  return Ask(PlayerData::hooks().isEndlessInfiniteMatchesProduct, false, id);
}

using Holding = std::optional<PlayerData::CardsHolding>;
// For the caller an unset hook and an unknown id look the same. Ask cannot serve here with
// std::nullopt as fallback, since R would then be deduced as two different types.
Holding Find(const std::function<Holding(int32_t)>& hook, int32_t id) { return hook ? hook(id) : std::nullopt; }
}  // namespace

bool PlayerData::ProductIsTrickshotTicket(int32_t id) {
  const int32_t ticket = Ask(hooks().trickshotTicketId, -1);
  // The sign check keeps an id of -1 from matching the -1 that stands for an unset hook.
  return ticket >= 0 && id == ticket;
}

bool PlayerData::ProductIsPiggyBank(int32_t id) {
  const int32_t piggyBank = Ask(hooks().piggyBankId, -1);
  return piggyBank >= 0 && id == piggyBank;
}

void PlayerData::initializeForOffline() {
  // An unset hook and one that answers false both end in the warning; neither stops the caller.
  if (!Ask(hooks().initializeSkillsAndBalls, false)) {
    engine::Debug::LogWarning("PlayerData: no configuration; skills and balls stay as they are");
  }
}

// Rebuilds the whole ownership state from one session list. The skills and balls hook runs first,
// so the setSkill and setBall calls below come after it and are not undone by it. Each entry then
// takes the first branch that matches its id, and an entry that matches none is dropped; card
// entries such as 9501 are read only through the skill or ball they belong to.
void PlayerData::InitializeAllProducts(const protocol::session_state& sessionData) {
  initializeForOffline();
  productsOwned.clear();
  bagsOwned.clear();
  dailySpinOwned = 0;
  premiumLuckyShotOwned = 0;
  // The lists are emptied either way; the flag decides only whether the replacement is logged.
  if (hasToResetLocalProduct) {
    engine::Debug::Log("PlayerData: the products of the player who logged out are replaced by this session's");
    hasToResetLocalProduct = false;
  }
  const Hooks& keepers = hooks();

  for (const protocol::product_info& p : sessionData.products()) {
    const int32_t id = p.id();
    // The last value is isNew: what the session lists was owned before, so it is not marked as
    // new.
    const ProductInfo record{id, p.quantity(), false, false};
    const bool kept = ProductIsCustomizationItem(id) || ProductIsPomItem(id) || ProductIsCupItem(id) ||
                      ProductIsSeasonPassBadge(id) || ProductIsPromotion(id) || ProductIsSpecialEventTicket(id) ||
                      IsEndlessInfiniteMatchesProduct(id) || ProductIsVipPass(id) || IsSeasonPassProduct(id) ||
                      ProductIsCrossPromoPlaceholder(id) || ProductIsBallCustomization(id) || ProductIsEmote(id) ||
                      (productIsBoost && productIsBoost(id)) || ProductIsSticker(id) || ProductIsTrickshotTicket(id);
    if (kept) {
      productsOwned.emplace(id, record);  // the first record of an id wins
    } else if (ProductIsSkill(id)) {
      // The holding supplies the id of the skill's cards and its highest level, neither of which
      // the session entry carries.
      const Holding skill = Find(keepers.skill, id);
      if (!skill) {
        engine::Debug::LogWarning("PlayerData: the session lists skill " + std::to_string(id) +
                                  ", which the configuration does not have; skipped");
        continue;
      }
      // A skill has at least one level.
      const int32_t level = std::clamp(p.quantity(), 1, std::max(1, skill->maxLevel));
      // A skill entry's quantity is its level, while the cards come from a separate entry anywhere
      // in the list, 0 if there is none. With four levels, a quantity of 12 becomes level 4 and a
      // quantity of 0 becomes level 1.
      if (keepers.setSkill) keepers.setSkill(id, LastQuantityOf(sessionData, skill->cardsId), level);
      continue;
    } else if (ProductIsBall(id)) {
      const Holding ball = Find(keepers.ball, id);
      if (!ball) {
        engine::Debug::LogWarning("PlayerData: the session lists ball " + std::to_string(id) +
                                  ", which the balls manager does not know; skipped");
        continue;
      }
      // Takes the level before the cards, the reverse of setSkill above; both are integers, so a
      // swap would compile. The level is passed on as listed, without the clamp used for skills.
      if (keepers.setBall) keepers.setBall(id, p.quantity(), LastQuantityOf(sessionData, ball->cardsId));
      continue;
    } else if (ProductIsDailySpin(id)) {
      // Assigned rather than added, so of several entries the last one counts.
      dailySpinOwned = p.quantity();
    } else if (ProductIsPremiumLuckyShot(id)) {
      premiumLuckyShotOwned = p.quantity();
    }
    // Stands outside the chain, so an id kept as a product can be recorded as a bag too if the
    // hook says so; skills and balls have already left through continue. emplace does not
    // overwrite, and its false result is what reveals the duplicate.
    if (IsConfiguredBag(id) && !bagsOwned.emplace(id, record).second) {
      engine::Debug::LogWarning("PlayerData: the session lists bag " + std::to_string(id) +
                                " twice; the first entry is kept");
    }
  }
}

// The amount applies only to a product already owned. A new one starts at 1 and is marked new: the
// first call with 6 stores 1, a second call with 6 stores 6.
void PlayerData::SetOrAddNewProduct(int32_t id, int32_t finalAmount) {
  auto it = productsOwned.find(id);
  if (it != productsOwned.end()) {
    it->second.quantity = finalAmount;
  } else {
    productsOwned.emplace(id, ProductInfo{id, 1, false, true});
  }
}

// Sorts an update by the form of its id. Text that is neither a pack nor in the catalogue must be
// a decimal id and is handled by range; the rest goes through the catalogue's numeric id at the
// end. An id that is a number but also catalogued therefore takes the catalogue path.
void PlayerData::UpdateOwnedProduct(const std::string& productId, int32_t finalAmount) {
  const Hooks& keepers = hooks();
  const std::optional<int32_t> catalogued =
      keepers.catalogueProductId ? keepers.catalogueProductId(productId) : std::nullopt;
  const bool pack = keepers.isPackPurchase && keepers.isPackPurchase(productId);

  if (!pack && !catalogued) {
    const std::optional<int32_t> parsed = ParseDecimal(productId);
    if (!parsed) {
      engine::Debug::LogWarning("PlayerData: product update for '" + productId +
                                "', which is neither a catalogue id nor a number; skipped");
      return;
    }
    const int32_t id = *parsed;
    if (ProductIsSkillQuantity(id)) {
      const Holding skill = Find(keepers.skillByCardsId, id);
      if (!skill) {
        engine::Debug::LogWarning("PlayerData: skill cards " + productId + " belong to no skill; skipped");
        return;
      }
      // For cards the amount is added to those held, not stored as the total: two updates of 4
      // leave 8.
      if (keepers.setSkillCards) keepers.setSkillCards(id, AddClamped(finalAmount, skill->cards));
      return;
    }
    if (ProductIsBallQuantity(id)) {
      const Holding ball = Find(keepers.ballByCardsId, id);
      if (!ball) {
        engine::Debug::LogWarning("PlayerData: ball cards " + productId + " belong to no ball; skipped");
        return;
      }
      if (keepers.setBallCards) keepers.setBallCards(id, AddClamped(finalAmount, ball->cards));
      return;
    }
    auto it = productsOwned.find(id);
    if (it == productsOwned.end()) {
      // Unlike SetOrAddNewProduct, a first record here gets the full amount at once.
      productsOwned.emplace(id, ProductInfo{id, finalAmount, false, true});
    } else if (ProductIsPomItem(id) || ProductIsCupItem(id) || ProductIsPromotion(id) || ProductIsSpecialEventItem(id)) {
      // Only these kinds take a new amount. Other owned items keep theirs: customisation item 130
      // held at 1 stays at 1 after an update of 9.
      it->second.quantity = finalAmount;
    }
    return;
  }
  if (!catalogued) return;  // a pack the catalogue does not describe
  const int32_t k = *catalogued;
  if (!pack && !ProductIsSpecialEventTicket(k)) SetOrAddNewProduct(k, finalAmount);
  // A VIP pass bought outside a pack passes both lines: the first adds it at 1, the second sets
  // the amount, so 6 ends as 6. An event ticket is excluded above and passes only this line, so
  // its first purchase ends at 1. From a pack, only these two kinds are recorded.
  if (ProductIsVipPass(k) || ProductIsSpecialEventTicket(k)) SetOrAddNewProduct(k, finalAmount);
}

// Routes a granted item by its id range. Balls and skill cards become cards at their managers,
// cosmetics take the route of a server update, and bags and currencies go to their own counters.
// An id of any other kind changes nothing.
void PlayerData::OnNewItemReceived(int32_t productId, int32_t quantity, bool skipCurrencies) {
  const Hooks& keepers = hooks();
  if (ProductIsBallQuantity(productId) || ProductIsBall(productId)) {
    // Own records only: a fallback ball must not take another ball's cards.
    const Holding ball = ProductIsBall(productId) ? Find(keepers.ownBall, productId)
                                                  : Find(keepers.ownBallByCardsId, productId);
    if (!ball) {
      engine::Debug::LogWarning("PlayerData: granted item " + std::to_string(productId) +
                                " has no ball behind it; skipped");
      return;
    }
    // Uses the card id of the holding, not the granted id, so granting ball 5001 and granting its
    // cards 6001 raise the same count. The callback below likewise reports the ball's id in both
    // cases.
    if (keepers.setBallCards) keepers.setBallCards(ball->cardsId, AddClamped(ball->cards, quantity));
    if (onBallCollected) onBallCollected(ball->id);
    return;
  }
  if (ProductIsSkillQuantity(productId)) {
    const Holding skill = Find(keepers.skillByCardsId, productId);
    if (!skill) {
      engine::Debug::LogWarning("PlayerData: granted skill cards " + std::to_string(productId) +
                                " belong to no skill; skipped");
      return;
    }
    if (keepers.setSkillCards) keepers.setSkillCards(productId, AddClamped(skill->cards, quantity));
    return;
  }
  if (ProductIsCustomizationItem(productId) || ProductIsBallCustomization(productId) || ProductIsEmote(productId)) {
    // Goes through UpdateProduct, so a granted ball customisation is reported as acquired just as
    // one sent by the server, and an owned item keeps its quantity.
    UpdateProduct(std::to_string(productId), Type::Product, quantity);
  } else if (ProductIsBag(productId)) {
    UpdateBagsOwned(productId, 1);
  } else if (ProductIsSoftCurrency(productId)) {
    // The flag affects only the two currencies; the other kinds are granted regardless of it.
    if (!skipCurrencies) AddSoftCurrency(quantity);
  } else if (ProductIsHardCurrency(productId)) {
    if (!skipCurrencies) AddHardCurrency(quantity);
  }
}

// Brings owned bags in line with the list but never adds one: a listed bag that is not owned is
// ignored, and an owned bag that is not listed is removed. An empty list therefore removes them
// all.
void PlayerData::UpdateBags(const std::vector<protocol::product_info>& list) {
  // Changes and removals are gathered first and applied after the loop, because erasing from the
  // container while the range-for walks it would invalidate its iterator.
  std::vector<std::pair<int32_t, int32_t>> changes;
  std::vector<int32_t> removals;
  for (const auto& [id, bag] : bagsOwned) {
    bool listed = false;
    for (const protocol::product_info& entry : list) {
      if (entry.id() != id) continue;
      listed = true;
      if (entry.quantity() != bag.quantity) changes.emplace_back(id, entry.quantity());
    }
    if (!listed) removals.push_back(id);
  }
  for (const auto& [id, quantity] : changes) bagsOwned[id].quantity = quantity;
  for (int32_t id : removals) bagsOwned.erase(id);
}

// The quantity is an increment here, not a total: 1 and then 2 give 3. In UpdateBags the server's
// number replaces the old one.
void PlayerData::UpdateBagsOwned(int32_t id, int32_t quantity) {
  auto it = bagsOwned.find(id);
  if (it == bagsOwned.end()) {
    bagsOwned.emplace(id, ProductInfo{id, quantity, false, false});
  } else {
    it->second.quantity = AddClamped(it->second.quantity, quantity);
  }
}

// Returns a copy, so changing the result does not touch the owned record; nullopt means not owned.
std::optional<PlayerData::ProductInfo> PlayerData::GetProductInfo(int32_t id) const {
  auto it = productsOwned.find(id);
  if (it == productsOwned.end()) return std::nullopt;
  return it->second;
}

std::optional<PlayerData::ProductInfo> PlayerData::GetBagsInfo(int32_t id) const {
  auto it = bagsOwned.find(id);
  if (it == bagsOwned.end()) return std::nullopt;
  return it->second;
}

void PlayerData::IncreaseProductQuantity(int32_t productId, int32_t increase) {
  auto it = productsOwned.find(productId);
  // Raises only what is owned; an unknown id is not added.
  if (it != productsOwned.end()) it->second.quantity = AddClamped(it->second.quantity, increase);
}

void PlayerData::AddProduct(int32_t productId, int32_t quantity) {
  // Replaces the whole record if there is one, so the old quantity is lost and a new item stops
  // being marked as new.
  productsOwned[productId] = ProductInfo{productId, quantity, false, false};
}

void PlayerData::ConsumeProduct(int32_t productId, int32_t quantityConsumed) {
  auto it = productsOwned.find(productId);
  if (it == productsOwned.end()) return;
  // The inner max limits the amount to -2147483647 at the lowest, because negating the smallest
  // 32-bit value would overflow. Holding 2 and consuming 1 leaves 1.
  it->second.quantity = AddClamped(it->second.quantity, -std::max(quantityConsumed, -std::numeric_limits<int32_t>::max()));
  // A record that reaches 0 is erased, so a consumed product counts as not owned rather than as
  // owned with nothing left.
  if (it->second.quantity < 1) productsOwned.erase(it);
}

// The quantity is a change and may be negative; 3 spins with -5 give -2, which is stored as 0.
void PlayerData::UpdateDailySpinOwned(int32_t quantity) { dailySpinOwned = std::max(0, AddClamped(dailySpinOwned, quantity)); }

void PlayerData::UpdateLuckyShotOwned(int32_t quantity) {
  premiumLuckyShotOwned = std::max(0, AddClamped(premiumLuckyShotOwned, quantity));
}

// Reports only product updates whose id is a plain number in the ball customisation range. Any
// other type, a textual id or another range returns without a log line.
void PlayerData::SendUpdateProductAnalyticEvent(const std::string& productId, int32_t type) {
  if (type != Type::Product) return;
  const std::optional<int32_t> id = ParseDecimal(productId);
  if (!id || !ProductIsBallCustomization(*id)) return;
  if (onBallCustomizationAcquired) onBallCustomizationAcquired(*id);
}
