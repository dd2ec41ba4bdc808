/*
 * Checks which names each ReroraPromoEvents call leaves in the dispatcher's queue, and in what
 * order. A table pairs a moment with its full list of names, and one loop clears the queue, runs
 * the moment and compares the whole list, so a missing, extra or swapped name fails. The other
 * tests cover the reading of shop area names and what a full queue keeps. The queue is static and
 * shared, so it is emptied before anything is measured.
 */
#include "promotions/ReroraPromoEvents.h"

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "config/records/ProductData.h"
#include "config/records/TierData.h"
#include "promotions/engine/PromoEventDispatcher.h"
#include "testing/EngineFixture.h"

namespace promo_events_test {

using Dispatch = Quillon::PromoSystem::PromoEventDispatcher;
using Rerora::GameplayTypes;
using E = ReroraPromoEvents;

// Sets the two fields the match events read: the id for the numbered names and the type for the
// prefix.
Rerora::TierData Tier(int32_t id, GameplayTypes type) {
  Rerora::TierData tier;
  tier.id = id;
  tier.gameplayType = type;
  return tier;
}

// The purchase type selects the branch in TriggerPurchaseEvent and the id ends the specific name.
ProductData Product(const std::string& id, const std::string& purchaseType) {
  ProductData product;
  product.id = id;
  product.purchaseType = purchaseType;
  return product;
}

class ReroraPromoEventsTest : public EngineFixture {};

// Before campaigns load every name waits in the queue, so the queue is the record of what a moment published.
TEST_F(ReroraPromoEventsTest, EachMomentPublishesItsNamesInOrder) {
  // The moment is a function, so a row can call several triggers in turn and expect their names
  // one after the other.
  struct Case {
    const char* moment;
    std::function<void()> publish;
    std::vector<std::string> names;
  };
  // A finished match shows the rule for prefixes: a race or penalty match gives eight names, four
  // for the end and four for the result, while a mini-game has no prefix and gives four. Rows with
  // an empty or shorter list matter as much as the others, since they prove that nothing more is
  // published.
  const std::vector<Case> cases = {
      {"tier 12 race lost", [] { E::TriggerMatchFinishedEvents(Tier(12, GameplayTypes::TargetRace), false); },
       {"MATCH_FINISHED", "MATCH_FINISHED_12", "SH_MATCH_FINISHED", "SH_MATCH_FINISHED_12", "MATCH_LOST", "MATCH_LOST_12",
        "SH_MATCH_LOST", "SH_MATCH_LOST_12"}},
      {"penalty match won", [] { E::TriggerMatchFinishedEvents(Tier(3, GameplayTypes::Penaltykick), true); },
       {"MATCH_FINISHED", "MATCH_FINISHED_3", "AD_MATCH_FINISHED", "AD_MATCH_FINISHED_3", "MATCH_WON", "MATCH_WON_3",
        "AD_MATCH_WON", "AD_MATCH_WON_3"}},
      {"mini-game finished", [] { E::TriggerMatchFinishedEvents(Tier(5, GameplayTypes::MiniGame), true); },
       {"MATCH_FINISHED", "MATCH_FINISHED_5", "MATCH_WON", "MATCH_WON_5"}},
      {"race started", [] { E::TriggerMatchStartedEvents(Tier(4, GameplayTypes::TargetRace)); },
       {"MATCH_STARTED", "MATCH_STARTED_4", "SH_MATCH_STARTED", "SH_MATCH_STARTED_4"}},
      {"level 7", [] { E::TriggerLevelUpEvents(7); }, {"PLAYER_LEVEL_UP", "PLAYER_LEVEL_UP_7", "PLAYER_ODD_LEVEL_UP"}},
      {"level 8", [] { E::TriggerLevelUpEvents(8); }, {"PLAYER_LEVEL_UP", "PLAYER_LEVEL_UP_8", "PLAYER_EVEN_LEVEL_UP"}},
      {"shop entered at its menu", [] { E::TriggerEnterShopEvent(E::MenuPage); }, {"ENTER_SHOP", "ENTER_SHOP_NORMAL"}},
      {"shop left at its menu", [] { E::TriggerLeaveShopEvent(E::MenuPage); }, {"LEAVE_SHOP"}},
      {"shop entered at coins by name", [] { E::TriggerEnterShopEvent(std::optional<std::string>("Coins")); },
       {"ENTER_SHOP", "ENTER_SHOP_GOLD"}},
      {"shop left at cash", [] { E::TriggerLeaveShopEvent(E::HardCurrency); }, {"LEAVE_SHOP", "LEAVE_SHOP_CASH"}},
      {"spin entered", [] { E::TriggerEnterMiniGameEvent("SPIN"); }, {"ENTER_MINIGAME", "ENTER_MINIGAME_SPIN"}},
      {"bags left", [] { E::TriggerLeaveMiniGameEvent("BAGS"); }, {"LEAVE_MINIGAME", "LEAVE_MINIGAME_BAGS"}},
      {"guest, first session", [] { E::TriggerSessionStateEvents(true, E::kRealmGuest, false); },
       {"SESSION_STARTED", "USER_LOGGED_IN", "USER_LOGGED_IN_AS_GUEST", "IS_NONPAYING_USER", "USER_LOGGED_IN_FIRST_SESSION"}},
      {"apple, reconnection", [] { E::TriggerSessionStateEvents(false, E::kRealmApple, true); },
       {"SESSION_STARTED", "USER_LOGGED_IN", "USER_LOGGED_IN_AS_APPLE", "IS_PAYING_USER"}},
      {"another realm", [] { E::TriggerSessionStateEvents(false, 5, false); },
       {"SESSION_STARTED", "USER_LOGGED_IN", "IS_NONPAYING_USER"}},
      {"no country", [] { E::TriggerUserLoggedInInCountry(std::nullopt); }, {"USER_LOGGED_IN_IN_COUNTRY_"}},
      {"store purchase",
       [] {
         // The product lives only as long as the lambda. That is enough, because
         // TriggerPurchaseEvent reads it during the call and does not keep the pointer.
         const ProductData product = Product("cash_pack_1", "inapp_purchase");
         E::TriggerPurchaseEvent(&product);
       },
       {"IS_PAYING_USER", "IN_APP_PURCHASE", "IN_APP_PURCHASE_cash_pack_1"}},
      {"coins purchase",
       [] {
         // Paying with game currency does not make a paying user, so IS_PAYING_USER must not
         // appear.
         const ProductData product = Product("ball_7", "soft_purchase");
         E::TriggerPurchaseEvent(&product);
       },
       {"VIRTUAL_CURRENCY_PURCHASE", "VIRTUAL_CURRENCY_PURCHASE_ball_7"}},
      {"the catalogue's coins and cash purchases",
       [] {
         // Two purchases in one row: the general name is expected twice, because the queue does
         // not merge equal names.
         const ProductData coins = Product("coins_ball", "coins_purchase");
         const ProductData cash = Product("cash_ball", "cash_purchase");
         E::TriggerPurchaseEvent(&coins);
         E::TriggerPurchaseEvent(&cash);
       },
       {"VIRTUAL_CURRENCY_PURCHASE", "VIRTUAL_CURRENCY_PURCHASE_coins_ball", "VIRTUAL_CURRENCY_PURCHASE",
        "VIRTUAL_CURRENCY_PURCHASE_cash_ball"}},
      {"no product or another kind",
       [] {
         // A "reward" is neither bought in the store nor paid for in the game, and a null product
         // is ignored, so the queue has to stay empty.
         const ProductData gift = Product("gift", "reward");
         E::TriggerPurchaseEvent(&gift);
         E::TriggerPurchaseEvent(nullptr);
       },
       {}},
      {"season and cup", [] {
         E::TriggerSeasonStartedEvent("s9");
         E::TriggerCupEventStartedEvent("41");
       },
       {"s9_SEASON_STARTED", "41_CUP_EVENT_ACTIVATION"}},
      {"promotion control", [] {
         // Setting the clock before a start leaves no trace in the queue; only the name itself is
         // expected.
         E::TriggerStartEvent("OutOfCoins");
         E::TriggerKillEvent("pom1");
         E::TriggerPomEventsToSuppressOtherPromos();
       },
       {"OutOfCoins_START_EVENT", "pom1_KILL_EVENT", "KILL_ALL_TIER_PROMOS", "POM_PROMO_ACTIVATION_EVENT"}},
  };
  for (const Case& c : cases) {
    // Without this, a row would also see the names of the rows before it.
    Dispatch::CleanUp();
    c.publish();
    // The moment is added to the message because all rows fail at this same line.
    EXPECT_EQ(Dispatch::QueuedEvents(), c.names) << c.moment;
  }
}

TEST_F(ReroraPromoEventsTest, ShopAreaNamesIgnoreCase) {
  EXPECT_EQ(E::ConvertToShopState(std::optional<std::string>("Coins")), E::SoftCurrency);
  EXPECT_EQ(E::ConvertToShopState(std::optional<std::string>("CASH")), E::HardCurrency);
  // GOLD is the section name in the events, not an area name, so this text is not recognised.
  EXPECT_EQ(E::ConvertToShopState(std::optional<std::string>("gold")), E::NONE);
  EXPECT_EQ(E::ConvertToShopState(std::nullopt), E::NONE);
}

// Campaigns that never arrive must not let the queue grow without end.
TEST_F(ReroraPromoEventsTest, AFullQueueDropsTheOldestName) {
  // Emptied before the limit is set, so the three places are filled only by the names below.
  Dispatch::CleanUp();
  Dispatch::SetQueueLimit(3);
  // Two level-ups publish six names into three places. Those of level 1 are pushed out one by one,
  // and exactly the three of level 2 remain, still in order.
  for (int level = 1; level <= 2; ++level) E::TriggerLevelUpEvents(level);
  EXPECT_EQ(Dispatch::QueuedEvents(), (std::vector<std::string>{"PLAYER_LEVEL_UP", "PLAYER_LEVEL_UP_2", "PLAYER_EVEN_LEVEL_UP"}));
}

}  // namespace promo_events_test
