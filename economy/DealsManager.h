#pragma once
// Ball card deals, the older shop deals: the server's cards, each selling
// cards of one ball with a price that rises with each purchase, for a limited
// time; the first three positions can be bought. The shop's deals section,
// the ball description panel and the balls listen here.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/Manager.h"
#include "economy/PriceLadder.h"
#include "protocol/purchases.pb.h"

class BallObj;

class DealsManager : public Manager<DealsManager> {
 public:
  static inline const std::array<std::string, 3> DEALS_NAMES = {"deal_common", "deal_premium", "deal_vip"};

  struct ShopCard {
    protocol::shop_card serverData;
    int32_t boughtInThisSession = 0;

    int32_t GetProductId() const { return serverData.id(); }
    int32_t GetQuantity() const { return serverData.quantity(); }
    int32_t GetRemaining() const { return PriceLadder::CountLeft(serverData.remaining(), boughtInThisSession); }
    bool GetCanBeBought() const { return GetRemaining() > 0; }
    int32_t GetPrice() const;
    // Empty with an empty price list.
    std::string GetCurrency() const;
  };

  class IListener {
   public:
    virtual ~IListener() = default;
    virtual void OnDealsChanged() {}
    virtual void OnDealsAreEnding() {}
    virtual void OnDealCardUpdated(int32_t /*idx*/, const ShopCard& /*card*/) {}
  };

  void Update() override;

  void SetupDeals(const protocol::shop_cards& serverData);
  void Subscribe(IListener* listener);
  void Unsubscribe(IListener* listener);
  float GetThisDealRemainingTime() const;
  bool GetThisDealIsEndingIn5Secs() const;
  int32_t GetThisDealNumberOfCards() const;
  const ShopCard* GetThisDealCard(int32_t cardNumber) const;
  // Buys the card at a position through the game controller (only the first three).
  void BuyDealCardRequest(int32_t idx);
  static bool IsDealBought(const protocol::purchase_product_result& data);
  // A confirmed purchase: the first card of that purchase id counts it; a refusal counts nothing.
  bool BoughtResult(const protocol::purchase_product_result& data);
  void CardBoughtUpdate(int32_t idx);
  // Every card offering this ball is told again (after an upgrade).
  void RequestCardUpdate(const BallObj& ball);

 private:
  std::vector<IListener*> Listeners() const { return allListeners; }

  float dealsEndsAtGameTime = 0;
  std::optional<std::vector<ShopCard>> thisDealCards;
  bool dealIsEndingSignalled = false;
  std::vector<IListener*> allListeners;
};
