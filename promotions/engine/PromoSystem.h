#pragma once
// The engine core: every loaded offer, the active ones in display order, the
// store changes they apply, the display components per display type, and the
// clock that drives them all.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/TimeSpan.h"
#include "promotions/engine/DataAccessPersistenceManager.h"
#include "promotions/engine/OfferConfig.h"

namespace Quillon::PromoSystem {

class IPromotionComponent;
class Offer;

class PromoSystem {
 public:
  static constexpr const char* PromoSystemDomain = "PromoSystem";
  static constexpr const char* TimestampSaveKey = "Timestamp";

  PromoSystem();
  ~PromoSystem();

  static PromoSystem* Instance();
  static void SetInstance(std::unique_ptr<PromoSystem> system);

  // Loading and saving.
  void LoadSystemState();
  void LoadStateWithConfiguration(const std::vector<std::shared_ptr<OfferConfig>>& offerConfigs);
  void AddOffer(std::unique_ptr<Offer> offer);
  void SaveOfferData(Offer& offer);
  void SaveCampaignData(const std::string& packId);
  void SaveAllData();
  void CleanUp();
  void SaveAllDataAndCleanUp();
  void UnloadLayoutsAndConfigurations();
  void DeleteOldData(const std::vector<std::string>& newDomains);

  // Clock.
  void SetCurrentTimestamp(int64_t newTimestamp, bool forceNewTimestamp);
  // The developer's fresh start: every offer back to its first state, the clock at 0.
  void Reset();

  // Activation bookkeeping, called by offers.
  void OfferActivated(Offer& offer);
  void OfferDeactivated(Offer& offer);
  void ActivateStoreChange(const std::vector<StoreChanges>& storeChanges);
  void DeactivateStoreChange(const std::vector<StoreChanges>& storeChanges);
  bool TryGetReplacementProduct(const std::string& productId, std::string& newProductId) const;
  void SetIsReady(bool isReady, const std::string& offerName);
  Offer* GetOffer(const std::string& offerName) const;

  // Display components.
  void RegisterDisplayComponent(IPromotionComponent* component);
  void UnregisterDisplayComponent(IPromotionComponent* component);
  std::vector<Offer*> GetOffersForComponent(IPromotionComponent* component);
  std::vector<IPromotionComponent*> GetComponentsWithDisplayTypesOfOffer(Offer& offer);
  void ShowOfferDisplay(Offer& offer);
  void HideOfferDisplay(Offer& offer);
  // After `caller` showed the offer, the other auto-showing components of its type drop it.
  void HideOfferDisplayForNotShownDisplays(Offer& offer, IPromotionComponent* caller);
  bool IsOfferInFocusForDisplay(Offer& offer, int32_t displayType, std::function<void()> callback);
  // Only the offer's first display is asked.
  bool IsOfferInFocusForAnyDisplay(Offer& offer, std::function<void()> callback);
  bool ShowOfferForDisplayType(const std::string& displayType, Offer& offer);

  // Queries.
  bool HasActiveOffers() const { return !activeOffers_.empty(); }
  int32_t TotalActiveOffers() const { return static_cast<int32_t>(activeOffers_.size()); }
  int32_t TotalActiveReadyAndVisibleOffers() const;
  // Those of them with a display of the type that has not been shown yet.
  int32_t TotalActiveReadyAndVisibleAndNotShownOffersForDisplay(int32_t displayType) const;
  std::vector<std::string> GetActiveOfferIds() const;
  bool HasActiveOffersForDisplay(int32_t displayType) const;
  bool IsOfferActive(const std::string& offerName) const;
  // Not visible, disabled, not ready or interrupted; no for a name no offer has.
  bool IsOfferHidden(const std::string& offerName);
  // The soonest start date or start-trigger time ahead among the offers with a display of the
  // type (of any type for the invalid value); -1 when all offers are active or none lies ahead.
  double GetTimeUntilNextOfferActivation(int32_t displayType = DisplayType::InvalidValue) const;
  platform::TimeSpan GetOfferRemainingActiveTime(const std::string& offerName) const;

  const std::vector<std::unique_ptr<Offer>>& Offers() const { return offers_; }
  // Every configuration loaded, in load order (one loaded twice is listed twice).
  const std::vector<std::shared_ptr<OfferConfig>>& OfferConfigurations() const { return offerConfiguration_; }
  const std::vector<Offer*>& ActiveOffers() const { return activeOffers_; }
  const std::vector<StoreChanges>& ActiveStoreChanges() const { return activeStoreChanges_; }
  DataAccessPersistenceManager& DataAccessPersistence() { return dataAccessPersistence_; }

  std::function<void(const OfferConfig&)> OfferActivatedCallback;
  std::function<void(const OfferConfig&)> OfferDeactivatedCallback;
  int64_t CurrentTimestamp = 0;

 private:
  void RemoveOfferFromComponents(Offer& offer);
  void ForgetOffersInComponents();
  void SaveClock();
  std::vector<Offer*> OfferPointers() const;

  std::vector<std::unique_ptr<Offer>> offers_;
  std::vector<Offer*> activeOffers_;
  std::vector<std::shared_ptr<OfferConfig>> offerConfiguration_;
  std::vector<StoreChanges> activeStoreChanges_;
  std::map<int32_t, std::vector<IPromotionComponent*>> componentsPerDisplayType_;
  DataAccessPersistenceManager dataAccessPersistence_;
};

}  // namespace Quillon::PromoSystem
