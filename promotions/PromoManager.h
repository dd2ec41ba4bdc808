#pragma once
// The promotion engine's facade: the single instance through which the game
// drives the engine, holding the ten delegates the engine reaches the game
// through, and forwarding the rest to the engine core.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/TimeSpan.h"
#include "promotions/ILocalizationDelegate.h"
#include "promotions/ITimerDelegate.h"
#include "promotions/PersistenceDelegate.h"
#include "promotions/engine/OfferKinds.h"

namespace engine {
class AssetBundle;
}

namespace Quillon::PromoSystem {

class IPromoActionDelegate;
class IProductInfoDelegate;
class IDataAccessDelegate;
class PromoDeliveryDelegate;
class ILayoutDelegate;
class IAnalyticsDelegate;
class INotificationDelegate;
class IPromotionComponent;
class Offer;
class OfferConfig;
struct Notification;

class PromoManager {
 public:
  PromoManager();
  // Empty delegates take the engine's defaults, except data access and delivery, which stay empty.
  PromoManager(std::shared_ptr<IPromoActionDelegate> actionDelegate,
               std::shared_ptr<IProductInfoDelegate> productInfoDelegate,
               std::shared_ptr<ILocalizationDelegate> localizationDelegate,
               std::shared_ptr<IDataAccessDelegate> dataAccessDelegate,
               std::shared_ptr<PromoDeliveryDelegate> deliveryDelegate,
               std::shared_ptr<ILayoutDelegate> promotionDelegate,
               std::shared_ptr<IAnalyticsDelegate> analyticsDelegate,
               std::shared_ptr<INotificationDelegate> notificationDelegate,
               std::shared_ptr<ITimerDelegate> timerDelegate,
               std::shared_ptr<PersistenceDelegate> persistenceDelegate);
  // Texts and timer only; the defaults for the rest.
  PromoManager(std::shared_ptr<ILocalizationDelegate> localizationDelegate, std::shared_ptr<ITimerDelegate> timerDelegate);
  ~PromoManager();

  void SetupPromoManager(std::shared_ptr<IPromoActionDelegate> actionDelegate,
                         std::shared_ptr<IProductInfoDelegate> productInfoDelegate,
                         std::shared_ptr<ILocalizationDelegate> localizationDelegate,
                         std::shared_ptr<IDataAccessDelegate> dataAccessDelegate,
                         std::shared_ptr<PromoDeliveryDelegate> deliveryDelegate,
                         std::shared_ptr<ILayoutDelegate> promotionDelegate,
                         std::shared_ptr<IAnalyticsDelegate> analyticsDelegate,
                         std::shared_ptr<INotificationDelegate> notificationDelegate,
                         std::shared_ptr<ITimerDelegate> timerDelegate,
                         std::shared_ptr<PersistenceDelegate> persistenceDelegate);

  // Absent until the game creates the engine; cleared with the engine.
  static PromoManager* Instance();
  static void SetInstance(std::unique_ptr<PromoManager> manager);
  // The running engine's layout delegate and clock: none and 0 without an engine.
  static ILayoutDelegate* ActiveLayout();
  static int64_t ActiveTimestamp();

  // A new core, made current, with the stored clock and frozen values loaded.
  void InitializeAndLoadSystems();

  // Campaigns and stored data.
  // Every offer configuration a fetched campaign bundle holds.
  void LoadCampaignBundle(const engine::AssetBundle& bundle);
  void LoadCampaign(const std::vector<std::shared_ptr<OfferConfig>>& offerConfigs);
  void DeletePackFromDisk(const std::string& packId);
  void DeleteOldData(const std::vector<std::string>& newDomains);
  void SaveAllData();
  void SaveAllDataAndCleanUp();
  void SaveInPromoSystemDomain(const std::string& key, const std::string& document);
  bool LoadFromPromoSystemDomain(const std::string& key, std::string& document);

  // Clock: Unix seconds, forward only unless forced.
  void SetCurrentTimestamp(int64_t newTimestamp, bool forceNewTimestamp);
  int64_t CurrentTimestamp() const;

  // Offers and displays.
  void SetIsReady(bool isReady, const std::string& offerName);
  // The offers' notifications due from now; false when there is none.
  bool GetAllNotifications(std::vector<Notification>& allNotifications) const;
  // The game's outcome of an offer action that answered Delayed.
  void NotifyActionSuccess(const std::string& methodName, const std::string& parameter, bool success);
  void RegisterDisplayComponent(IPromotionComponent* component);
  void UnregisterDisplayComponent(IPromotionComponent* component);

  // Events: queued until the campaigns are loaded, then published at once.
  static void Publish(const std::string& eventName);
  static void PublishQueuedEvents();

  // Queries.
  int32_t TotalActiveOffers() const;
  int32_t TotalActiveReadyAndVisibleOffers() const;
  int32_t TotalActiveReadyAndVisibleAndNotShownOffersForDisplay(DisplayType displayType) const;
  std::vector<std::string> GetActiveOfferIds() const;
  bool HasActiveOffersForDisplay(int32_t displayType) const;
  platform::TimeSpan GetOfferRemainingActiveTime(const std::string& offerName) const;
  // The engine knows offers by their configuration's name, the game by offer id:
  // the name of the active offer with that id, or empty.
  std::string ActiveOfferName(const std::string& offerId) const;
  // The remaining active time of the active offer with that id; zero when none is active.
  platform::TimeSpan GetActiveOfferRemainingTime(const std::string& offerId) const;
  // Whether a component of that display type holds the named offer in focus; false for an unknown name.
  bool IsOfferInFocusForDisplayType(const std::string& offerName, DisplayType displayType) const;
  bool TryGetReplacementProduct(const std::string& productId, std::string& newProductId) const;
  // The first component of that display type's name that shows the offer; false without one.
  bool ShowOfferForDisplayType(const std::string& displayType, Offer& offer);

  // The current core's callbacks: told when an offer enters or leaves its active list.
  // A new core starts without them; none without a core.
  std::function<void(const OfferConfig&)> OnOfferActivated() const;
  void SetOnOfferActivated(std::function<void(const OfferConfig&)> callback);
  std::function<void(const OfferConfig&)> OnOfferDeactivated() const;
  void SetOnOfferDeactivated(std::function<void(const OfferConfig&)> callback);

  IPromoActionDelegate* ActionDelegate() const { return actionDelegate_.get(); }
  IProductInfoDelegate* ProductInfoDelegate() const { return productInfoDelegate_.get(); }
  ILocalizationDelegate* LocalizationDelegate() const { return localizationDelegate_.get(); }
  IDataAccessDelegate* DataAccessDelegate() const { return dataAccessDelegate_.get(); }
  PromoDeliveryDelegate* DeliveryDelegate() const { return deliveryDelegate_.get(); }
  ILayoutDelegate* LayoutDelegate() const { return layoutDelegate_.get(); }
  IAnalyticsDelegate* AnalyticsDelegate() const { return analyticsDelegate_.get(); }
  INotificationDelegate* NotificationDelegate() const { return notificationDelegate_.get(); }
  ITimerDelegate* TimerDelegate() const { return timerDelegate_.get(); }
  PersistenceDelegate* PersistenceDelegateOf() const { return persistenceDelegate_.get(); }

 private:
  std::shared_ptr<IPromoActionDelegate> actionDelegate_;
  std::shared_ptr<IProductInfoDelegate> productInfoDelegate_;
  std::shared_ptr<ILocalizationDelegate> localizationDelegate_;
  std::shared_ptr<IDataAccessDelegate> dataAccessDelegate_;
  std::shared_ptr<PromoDeliveryDelegate> deliveryDelegate_;
  std::shared_ptr<ILayoutDelegate> layoutDelegate_;
  std::shared_ptr<IAnalyticsDelegate> analyticsDelegate_;
  std::shared_ptr<INotificationDelegate> notificationDelegate_;
  std::shared_ptr<ITimerDelegate> timerDelegate_;
  std::shared_ptr<PersistenceDelegate> persistenceDelegate_;
};

}  // namespace Quillon::PromoSystem
