/*
 * Sets the contracts between promotion code and the game, one interface per concern: actions,
 * product data, data access, delivery, layout, analytics and notifications. Most methods are pure
 * virtual, so the game must supply them; the few with bodies are defaults it may override. Simple
 * queries return their answer directly, while layouts and game assets arrive through callbacks.
 * Values whose type belongs to the game travel as std::any, so both sides must agree on what is
 * inside.
 */
#pragma once
// How the engine reaches the game: the delegate interfaces the promotion
// manager holds (besides texts, timers and the storage user, which have
// headers of their own in promotions/).

#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Quillon::PromoSystem {

// Forward declarations are enough here because these types appear only as pointers and references.
// An implementation that looks inside one must include its header.
class Offer;
class OfferConfig;
class IPromotionComponent;

enum class ActionResult : int32_t { Success = 0, Delayed = 1, Fail = 2 };

class IPromoActionDelegate {
 public:
  // Each interface here has a virtual destructor, so an implementation can be deleted through a
  // pointer to its interface.
  virtual ~IPromoActionDelegate() = default;
  virtual ActionResult RedirectToTarget(const std::string& target, Offer* offer) = 0;
  virtual ActionResult Purchase(const std::string& transactionId) = 0;
  // The outcome comes back under the transaction id alone, with nothing to tell two attempts at
  // the same transaction apart.
  virtual void OnPurchaseComplete(const std::string& transactionId, bool success) = 0;
  // A new purchase of the transaction starts: earlier attempts will get no answer of their own.
  virtual void OnPurchaseStarted(const std::string& /*transactionId*/) {}
  virtual ActionResult OpenURL(const std::string& url) = 0;
  virtual ActionResult Dismiss() = 0;
  // Both the argument and the result can be absent, so an implementation must handle a missing
  // type and a caller a missing mapping.
  virtual std::optional<std::string> MapActionTypeName(const std::optional<std::string>& actionType) = 0;
};

class IProductInfoDelegate {
 public:
  virtual ~IProductInfoDelegate() = default;
  // ProductTextComponent displays these strings as they are or inside a sentence. An empty string
  // makes it show nothing, so that is the way to say there is no value.
  virtual std::string GetPrice(const std::string& transactionId) = 0;
  virtual std::string GetTransactionDescription(const std::string& transactionId) = 0;
  virtual std::string GetProductDescription(const std::string& productId) = 0;
  virtual std::string GetAmount(const std::string& productId, const std::string& transactionId) = 0;
  virtual std::string GetUndiscountedPrice(const std::string& transactionId) = 0;
  virtual std::string GetDiscountPercentage(const std::string& transactionId) = 0;
  // The optional keeps "no answer" apart from a transaction that has an empty product list; check
  // it before reading the vector.
  virtual std::optional<std::vector<std::string>> GetTransactionProductIds(const std::string& transactionId) = 0;
};

class IDataAccessDelegate {
 public:
  virtual ~IDataAccessDelegate() = default;
  // The name of the enumeration whose members name the method ids.
  virtual std::string GetEnumType() = 0;
  // Arguments and result are untyped: std::any_cast succeeds only for the exact stored type, so an
  // int32_t read as int64_t fails.
  virtual std::any Execute(int32_t methodId, const std::vector<std::any>& parameters) = 0;
};

// Run with a loaded display template and the offer it was asked for.
using LayoutLoadCompleted = std::function<void(std::any layout, const std::string& offerName)>;

// Where campaigns, display templates and assets come from.
class PromoDeliveryDelegate {
 public:
  using OfferCallback = std::function<void(const OfferConfig&)>;
  virtual ~PromoDeliveryDelegate() = default;

  virtual bool UseAssetBundles() { return false; }
  virtual bool SplitBundleVisuals() { return false; }
  // These defaults are separate literals. Overriding PromotionsPath does not move
  // CampaignsInfoAssetPath, so a game with another folder must override both.
  virtual std::string PromotionsPath() { return "Assets/Promotions/ActiveCampaigns"; }
  virtual std::string CampaignsInfoAssetPath() { return "Assets/Promotions/ActiveCampaigns/CampaignsInfo.asset"; }
  virtual std::string CampaignsInfoBundleName() { return "campaigns_info"; }
  virtual std::string CampaignsInfoAssetName() { return "CampaignsInfo"; }
  // Fetches what the offer's displays need; by default the offer is ready at once.
  virtual void RequestVisualAssets(const OfferConfig& offerConfig);
  virtual std::string GetCampaignBundleName() = 0;
  virtual void RequestPromoConfiguration() = 0;
  virtual void LoadLayoutForOffer(const std::string& campaignName, const std::string& offerName,
                                  const std::string& layoutName,
                                  LayoutLoadCompleted onLoaded) = 0;
  virtual void UnloadLayout(const std::string& campaignName, const std::string& layoutName) = 0;
  virtual void UnloadConfiguration(const std::string& campaignName) = 0;
  // The asset comes through the callback, not as a return value. Code must not count on it being
  // there when this call returns, and whatever the callback captures must live until it runs.
  virtual void LoadGameAsset(const std::string& assetBundleName, const std::string& assetName,
                             std::function<void(std::any asset)> callback) = 0;
  virtual void UnloadGameAsset(const std::string& assetBundleName, const std::string& assetName) = 0;

  bool AreConfigurationsLoaded = false;
  // Both callbacks start as functions that do nothing, so they can be called without a check.
  // Assigning an empty std::function would break that: calling it throws std::bad_function_call.
  OfferCallback OfferSetStateActiveCallback = [](const OfferConfig&) {};
  OfferCallback OfferIsReadyCallback = [](const OfferConfig&) {};
};

class ILayoutDelegate {
 public:
  virtual ~ILayoutDelegate() = default;
  virtual std::vector<IPromotionComponent*> GetIPromotionComponents() = 0;
  virtual std::string GetPromotionDisplayEnumType() = 0;
  virtual bool CanShowPromotionDisplayForComponent(IPromotionComponent* component) = 0;
  virtual void ComponentWillShowDisplay(IPromotionComponent* component) = 0;
  virtual void ComponentClosedDisplay(IPromotionComponent* component) = 0;
  virtual void RefreshPromotionComponents() = 0;
  // The flag has no default, so each caller must choose whether the family is searched as well.
  virtual IPromotionComponent* GetActiveComponentWithName(const std::string& componentId, bool searchesAlsoComponentFamily) = 0;
};

using AnalyticsParameters = std::vector<std::pair<std::string, std::string>>;

class IAnalyticsDelegate {
 public:
  virtual ~IAnalyticsDelegate() = default;
  // `pair` holds the event name first and the name of its enabling switch second, as
  // PromoAnalytics builds it. The parameters come from one of the Generate methods below, called
  // before posting. As a vector of pairs they keep their order and can repeat a key.
  virtual void PostHalvardEvent(const std::pair<std::string, std::string>& pair, const AnalyticsParameters& parameters) = 0;
  virtual AnalyticsParameters GenerateImpressionEventData(const std::string& offerId, const std::string& familyId,
                                                          const std::string& subFamily, const std::string& generationType) = 0;
  virtual AnalyticsParameters GenerateClickEventData(const std::string& offerId, const std::string& familyId,
                                                     const std::string& subFamily, const std::string& generationType,
                                                     const std::string& interactionType) = 0;
  // Told apart from the overload above by argument count alone, eight strings against five. The
  // action values sit before the interaction type, not at the end.
  virtual AnalyticsParameters GenerateClickEventData(const std::string& offerId, const std::string& familyId,
                                                     const std::string& subFamily, const std::string& generationType,
                                                     const std::string& actionId, const std::string& actionType,
                                                     const std::string& actionTarget, const std::string& interactionType) = 0;
};

class INotificationDelegate {
 public:
  virtual ~INotificationDelegate() = default;
  virtual int32_t ProhibitedTimeSpanBegin() = 0;
  virtual int32_t ProhibitedTimeSpanEnd() = 0;
  virtual int32_t ForceDaytime(int32_t deltaSeconds) = 0;
};

}  // namespace Quillon::PromoSystem
