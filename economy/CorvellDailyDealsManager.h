#pragma once
// The game's daily deals: turns the server's deal status into the set of
// offers, buys an offer with coins or cash at the game server or with real
// money through the store, applies what a confirmed purchase grants and
// files the items that replaced random placeholders so that the deal panel
// can reveal them. A purchase counts, and its price leaves the balance, only
// once the server has answered it with success.

#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/Hook.h"
#include "config/records/DailyDealConfigDataData.h"
#include "config/records/FakeProductData.h"
#include "economy/DailyDealsManager.h"
#include "engine/Event.h"

namespace protocol {
class shop_deal_status;
class user_info_update;
}

class CorvellDailyDealsManager : public DailyDeals::DailyDealsManager {
 public:
  using DailyDealConfigDataData = ::DailyDealConfigDataData;
  using Products = std::vector<protocol::user_info_update>;
  static constexpr const char* BallDealId = "deal_daily";
  // Seconds a coin or cash purchase waits for the server's answer.
  static constexpr float kAnswerWaitSeconds = 3.0f;

  // What the deals need of areas above the shop's manager; unbound, each does nothing.
  struct Hooks {
    FK_HOOKS_OF("CorvellDailyDealsManager::Hooks", Quillon::Core::Area::kDeals);
    // The ball of a card id: its id and category (0 common, 1 premium, 2 vip); the cards are the grant applier's.
    FK_HOOK(ballOfCards, std::optional<std::pair<int32_t, int32_t>>(int32_t cardId));
    FK_HOOK(equipBall, void(int32_t ballId));
    // The stat of a card id.
    FK_HOOK(skillOfCards, std::optional<int32_t>(int32_t cardId));
    // Equips a customisation item on the best slot; false when none fits.
    FK_HOOK(equipItem, bool(int32_t itemId));
    // An official kit worn on the item's best slot keeps the item off.
    FK_HOOK(itemBlockedByOfficialKit, bool(int32_t itemId));
    FK_HOOK(itemRarity, int32_t(int32_t itemId));
    // A bag bought with a deal: the bag page opens on it.
    FK_HOOK(bagBought, void(int32_t bagId));
    // The store purchase of a real-money deal (177/178, then the store).
    FK_HOOK(purchaseShopDeal, void(const std::string& dealId, const std::string& storeProductId));
    FK_HOOK(storeKnows, bool(const std::string& storeProductId));
    FK_HOOK(purchaseStarted, void(const std::string& dealId));
  };
  static Hooks& hooks();

  static CorvellDailyDealsManager* GetInstance();

  void Update() override;

  void ReceivedDataFromServer(const protocol::shop_deal_status* serverData);
  bool TryBuyDeal(const std::string& dealId) override;
  bool BuyDealCardRequest(const std::string& dealId) override;
  bool BoughtResult(const std::string& purchase_id) override;
  // The server's answer to a coin or cash purchase (41): a success is paid
  // through the grant applier under `key` (with the deal's price) and counted,
  // whenever it comes; a repeat of it changes nothing; a refusal changes
  // nothing and says so.
  void OnPurchaseAnswer(const std::string& purchaseId, bool success, const Products& products, const std::string& key);
  // What a paid purchase shows: the named items worn, the random ones filed.
  void ProcessResult(const std::string& dealId, const Products& products);
  // A store deal's items (its wallet is the purchase's), paid under `key`.
  void ProcessInAppResult(const std::string& dealId, const Products& products, const std::string& key);

  bool IsDailyDeal(const std::string& purchase_id) const { return GetCurrentOfferById(purchase_id) != nullptr; }
  bool AreOffersAvaiableAndBuyable() const;
  void SetWaitingForConfirmDeal(const std::string& dealId) { waitingForConfirmDeal = dealId; }
  std::shared_ptr<DailyDeals::DailyOffer> GetWaitingDeal() const { return GetCurrentOfferById(waitingForConfirmDeal); }
  const std::string& GetWaitingInAppDealId() const { return waitingInAppDeal; }
  // The server did not open the real-money deal: it no longer waits for the store.
  void InAppDealNotOpened(const std::string& dealId);
  void OnWaitingDealConfirmed(int32_t productId);
  // The oldest product filed for that kind and rarity, taken out; -1 when none.
  int32_t GetReceivedItemFromRandom(const FakeProductData& type);
  bool ProductIsExpected(const std::string& dealId, int32_t productId);
  void AddRandomItem(const FakeProductData& type, int32_t productId);
  bool IsWaitingForResponse() const { return waitingForResponse; }

  engine::Event<const std::string&> OnDealBought;
  // A deal purchase ended without the deal: refused, not sent, or the store deal not opened.
  engine::Event<const std::string&> OnDealPurchaseFailed;
  // No answer in time to a coin or cash purchase, even when a new status
  // ended the wait first: the one who waits stops waiting; the answer, should
  // it still come, is applied and told then.
  engine::Event<const std::string&> OnDealAnswerTimedOut;

 private:
  void ShowProducts(const Products& products, bool matched);
  void EndWait();
  void AnswerNoLongerDue(const std::string& dealId);

  std::string waitingForConfirmDeal;
  std::string waitingInAppDeal;
  std::shared_ptr<DailyDeals::DailyOffer> inAppDealOffer;
  // The price of each coin or cash deal sent and not yet answered, by deal:
  // answers may overlap, and each spends its own deal's price.
  struct ProcessingPrice {
    int32_t currencyType = 0;
    int32_t price = 0;
  };
  std::unordered_map<std::string, ProcessingPrice> processingProductPrice;
  bool waitingForResponse = false;
  // The coin or cash deal whose answer is due, and the seconds since it was sent.
  std::string answerDueFor;
  float answerDueSeconds = 0;
  std::unordered_map<FakeProductData, std::list<int32_t>> receivedRandomItem;
  std::vector<DailyDeals::OfferItemData> expectedItems;
  float waitingTime = 0;
};
