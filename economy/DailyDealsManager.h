#pragma once
// The daily deals: the set of offers the game server rotates for a limited
// time, each with a price ladder that rises with every purchase, a shared end
// time, the views that follow the set, and two per-user marks (seen, hidden).
// It knows nothing of the protocol or the shop: the game's manager derives
// from it and installs the server's sets.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Manager.h"
#include "economy/PriceLadder.h"

namespace DailyDeals {

enum class DailyDealType : int32_t { SMALL = 0, BIG = 1, MEDIUM = 2 };

struct OfferItemData {
  int32_t productId = 0;
  int32_t productQuantity = 0;
  std::string customDescription;
};

struct DailyOfferData {
  std::vector<int32_t> prizes;
  std::vector<std::string> currencies;
  std::vector<int32_t> discounts;
  int32_t remaining = 0;
  int32_t max_buyable = 0;
  int32_t quantity = 0;
  std::string offerID;
  std::string titleTag;
  std::string descriptionTag;
  std::vector<OfferItemData> items;
  DailyDealType OfferType = DailyDealType::SMALL;
  bool IsInappPurchase = false;
  std::string InappPurchaseId;
};

struct DailyOffers {
  std::vector<std::shared_ptr<DailyOfferData>> offers;
  float seconds_remaining = 0;
  int64_t generation_timestamp = 0;
};

// One current offer; views keep it, and it stays valid after a new set.
class DailyOffer {
 public:
  int32_t boughtInThisSession = 0;
  std::shared_ptr<DailyOfferData> offerData;
  int32_t index = -1;

  int32_t GetQuantity() const { return offerData ? offerData->quantity : 0; }
  int32_t GetRemaining() const { return offerData ? PriceLadder::CountLeft(offerData->remaining, boughtInThisSession) : 0; }
  bool GetCanBeBought() const { return GetRemaining() > 0; }
  // The current step of the ladder; past the end the last entry holds.
  int32_t GetPrice() const;
  std::string GetCurrency() const;
  int32_t GetDiscount() const;

 private:
  size_t Step() const;
};

class IDealsListener {
 public:
  virtual ~IDealsListener() = default;
  virtual void OnDealsChanged() {}
  // meant: optional (only the pages that show the deals hear their end and their cards)
  virtual void OnDealsAreEnding() {}
  // meant: optional
  virtual void OnDealCardUpdated(const std::string& /*id*/, const std::shared_ptr<DailyOffer>& /*card*/) {}
};

class DailyDealsManager : public Manager<DailyDealsManager> {
 public:
  static constexpr const char* ppDealTimestamp = "_deal_timestamp";
  static constexpr const char* ppDealKilled = "_deal_killed";

  static DailyDealsManager* Instance() { return Get(); }

  // ---- scene data ----
  bool isDailyDealsAvailable = false;

  void Fields(engine::FieldVisitor& visitor) override;
  void Update() override;

  // ---- the set ----
  void SetupDeals(const DailyOffers& serverData);
  // Empty offers in place of the set; listeners are not told, end time and timestamp stay.
  void ClearOffers();
  int32_t GetThisDealNumberOfCards() const;
  std::shared_ptr<DailyOffer> GetThisDealCard(int32_t offerNumber) const;
  std::shared_ptr<DailyOffer> GetCurrentOfferById(const std::string& dealId) const;
  bool AreSpecialOffersAvailable() const;
  // Drops the first "OLD" offer from the current list and hands the list itself.
  std::vector<std::shared_ptr<DailyOffer>>& GetSpecialOffers();
  // -1 before the first set; negative once the set has ended.
  float GetThisDealRemainingTime() const;
  bool GetThisDealIsEndingIn5Secs() const;
  int64_t GetDealsGenerationTimestamp() const { return dealsGenerationTimestamp; }
  bool isAvailable() const { return isDailyDealsAvailable; }
  virtual std::shared_ptr<DailyOffer> GetOldItem() { return nullptr; }

  // ---- listeners ----
  void Subscribe(IDealsListener* listener);
  void Unsubscribe(IDealsListener* listener);
  void RequestDealUpdate(const std::string& offerID);
  // Every view re-reads its offers (the player's items changed).
  void RequestAllDealUpdate();

  // ---- purchases (the game's manager overrides these) ----
  virtual bool TryBuyDeal(const std::string& dealId);
  virtual bool BuyDealCardRequest(const std::string& dealId);
  virtual bool BoughtResult(const std::string& purchase_id);
  void CardBoughtUpdate(const std::string& ID);
  void SimulateDealSuccesful(const std::string& purchase_id) { BoughtResult(purchase_id); }

  // ---- per-user marks ----
  void SaveCurrentDealsGenerationTimestamp(const std::string& forUser);
  bool isDealNew(const std::string& forUser) const;
  int64_t GetSavedDealsGenerationTimestamp(const std::string& forUser) const;
  void SaveCurrentDealsAsKilled(const std::string& forUser);
  void SaveCurrentDealsAsKilled(const std::string& forUser, int64_t timestamp);
  bool IsDealKilled(const std::string& forUser) const;
  int64_t GetSavedDealsAsKilledTimestamp(const std::string& forUser) const;

 private:
  static int64_t ReadMark(const std::string& key);
  static void WriteMark(const std::string& key, int64_t value);
  std::vector<IDealsListener*> Listeners() const { return allListeners; }

  std::optional<std::vector<std::shared_ptr<DailyOffer>>> thisDailyDealsOffers;
  std::map<std::string, std::shared_ptr<DailyOffer>> DailyDealsOfferDictionaryById;
  float dealsEndsAtGameTime = 0;
  bool dealIsEndingSignalled = false;
  int64_t dealsGenerationTimestamp = 0;
  std::vector<IDealsListener*> allListeners;
};

}  // namespace DailyDeals
