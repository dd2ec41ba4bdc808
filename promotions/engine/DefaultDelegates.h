/*
 * Declares default behaviour that a game can replace method by method, as the delegates' methods
 * are virtual. Some defaults only keep callers going: product texts are bracketed marks, redirects
 * and purchases fail, and analytics events are dropped. Others do real work, such as opening
 * addresses, filling in texts and writing countdowns. Layout comes in two layers:
 * PromoLayoutDelegate finds the components, and DefaultPromotionLayoutDelegate adds the rule on
 * which of them may show.
 */
#pragma once
// The engine's own delegates, used where the game gives none.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/DateTime.h"
#include "promotions/ILocalizationDelegate.h"
#include "promotions/ITimerDelegate.h"
#include "promotions/PersistenceDelegate.h"
#include "promotions/engine/PromoDelegates.h"

namespace Quillon::PromoSystem {

// A game that sells or redirects overrides those two methods; opening addresses and dismissing
// work as they are.
class DefaultActionDelegate : public IPromoActionDelegate {
 public:
  // The address schemes an offer may open: the web over TLS and the stores' pages.
  static bool IsAllowedAddress(const std::string& url);

  ActionResult RedirectToTarget(const std::string& target, Offer* offer) override;
  ActionResult Purchase(const std::string& transactionId) override;
  // Reports the outcome to whatever waits for this transaction, while OnPurchaseStarted drops what
  // is still waiting for it.
  void OnPurchaseComplete(const std::string& transactionId, bool success) override;
  void OnPurchaseStarted(const std::string& transactionId) override;
  ActionResult OpenURL(const std::string& url) override;
  // There is nothing to carry out here, so the action counts as done.
  ActionResult Dismiss() override { return ActionResult::Success; }
  std::optional<std::string> MapActionTypeName(const std::optional<std::string>& actionType) override;
};

// The arguments are ignored: a bracketed text on screen shows that the game has given no product
// information, and which piece is lacking.
class DefaultProductInfoDelegate : public IProductInfoDelegate {
 public:
  std::string GetPrice(const std::string&) override { return "[Price]"; }
  std::string GetTransactionDescription(const std::string&) override { return "[TransactionDesc]"; }
  std::string GetProductDescription(const std::string&) override { return "[ProductDesc]"; }
  std::string GetAmount(const std::string&, const std::string&) override { return "[Amount]"; }
  std::string GetUndiscountedPrice(const std::string&) override { return "[UndiscountedPrice]"; }
  std::string GetDiscountPercentage(const std::string&) override { return "[DiscountPercentage]"; }
  // No value, rather than an empty list: the products are unknown, which differs from a
  // transaction that has none.
  std::optional<std::vector<std::string>> GetTransactionProductIds(const std::string&) override { return std::nullopt; }
};

class DefaultLocalizationDelegate : public ILocalizationDelegate {
 public:
  // The tag serves as its own text, so an untranslated tag shows up as it is.
  std::string GetLocalizedString(const std::string& localizationTag) override { return localizationTag; }
  // Numbered placeholders: "{0}" takes the first replacement.
  std::string ReplaceString(const std::string& stringToReplace, const std::vector<std::string>& replacements) override;
  // The five unit methods receive the number already formatted and only add the unit. A
  // translation overrides them to change the wording or put the unit in front.
  std::string ReplaceTimeStringWeeksComponent(const std::string& n) override { return n + "w"; }
  std::string ReplaceTimeStringDaysComponent(const std::string& n) override { return n + "d"; }
  std::string ReplaceTimeStringHoursComponent(const std::string& n) override { return n + "h"; }
  std::string ReplaceTimeStringMinutesComponent(const std::string& n) override { return n + "m"; }
  std::string ReplaceTimeStringSecondsComponent(const std::string& n) override { return n + "s"; }
};

// The base of layout delegates.
class PromoLayoutDelegate : public ILayoutDelegate {
 public:
  // The display components under the active scene's active roots, root by root, depth first.
  std::vector<IPromotionComponent*> GetIPromotionComponents() override;
  // Empty hooks: a layout delegate that has to react to displays opening and closing overrides
  // them, the others need not.
  void ComponentWillShowDisplay(IPromotionComponent*) override {}
  void ComponentClosedDisplay(IPromotionComponent*) override {}
  void RefreshPromotionComponents() override;
  IPromotionComponent* GetActiveComponentWithName(const std::string& componentId, bool searchesAlsoComponentFamily) override;
};

class DefaultPromotionLayoutDelegate : public PromoLayoutDelegate {
 public:
  // The values are written out, so reordering the names does not change their numbers, and the
  // gaps leave room for more in between.
  enum class DefaultPromotionLayout : int32_t {
    Badge = 10, StartPagePopup = 20, MiniBadge = 30, ShopOffersSection = 40, Banner = 50, GameplayPopup = 60
  };
  // Must stay the same as the enum's name above; the compiler does not check the text against it.
  std::string GetPromotionDisplayEnumType() override { return "DefaultPromotionLayout"; }
  bool CanShowPromotionDisplayForComponent(IPromotionComponent* component) override;
};

// Builds the parameter lists in full but sends nothing, so a subclass may override the posting
// alone and keep the lists.
class DefaultHalvardDelegate : public IAnalyticsDelegate {
 public:
  // These keys are the names under which the values leave in an event; changing one changes the
  // data for whoever reads it.
  static constexpr const char* keyOfferId = "offer_id";
  static constexpr const char* keyFamilyId = "family_id";
  static constexpr const char* keySubFamilyId = "sub_family_id";
  static constexpr const char* keyGenerationType = "generation_type";
  static constexpr const char* keyActionId = "action_id";
  static constexpr const char* keyActionType = "action_type";
  static constexpr const char* keyActionTarget = "action_target";
  static constexpr const char* keyInteractionType = "interaction_type";

  void PostHalvardEvent(const std::pair<std::string, std::string>&, const AnalyticsParameters&) override {}
  AnalyticsParameters GenerateImpressionEventData(const std::string& offerId, const std::string& familyId,
                                                  const std::string& subFamily, const std::string& generationType) override;
  // The two click overloads differ only in their number of strings, five here and eight below.
  // Since all are strings, the compiler will not notice two that are swapped.
  AnalyticsParameters GenerateClickEventData(const std::string& offerId, const std::string& familyId,
                                             const std::string& subFamily, const std::string& generationType,
                                             const std::string& interactionType) override;
  AnalyticsParameters GenerateClickEventData(const std::string& offerId, const std::string& familyId,
                                             const std::string& subFamily, const std::string& generationType,
                                             const std::string& actionId, const std::string& actionType,
                                             const std::string& actionTarget, const std::string& interactionType) override;
};

class DefaultNotificationDelegate : public INotificationDelegate {
 public:
  // Hours of the day from 0 to 23. The beginning is larger than the end because the quiet time
  // runs across midnight.
  int32_t ProhibitedTimeSpanBegin() override { return 22; }
  // Hour 7 is itself allowed, as ForceDaytime moves only hours below it.
  int32_t ProhibitedTimeSpanEnd() override { return 7; }
  // A delay that would end in the quiet hours moves to the same minute past their end.
  int32_t ForceDaytime(int32_t deltaSeconds) override;
  // Spreads arrivals over the hour that follows the given delay; being virtual, it can be
  // overridden to give a fixed result.
  virtual int32_t AddRandomHour(int32_t deltaSeconds);

  // The device's local time; tests set it.
  std::function<platform::DateTime()> localNow = [] { return platform::DateTime::Now(); };
};

class DefaultTimerDelegate : public ITimerDelegate {
 public:
  // The number is an upper limit: units that are left out, such as zero hours in a long span, make
  // room for the next smaller one.
  std::string GetTimeLeftString(platform::TimeSpan span, uint32_t numberOfDateComponents) override;
};

// Adds nothing to its base, whose behaviour is the default as it stands.
class DefaultPersistenceDelegate : public PersistenceDelegate {};

// Not a data-access delegate: a helper a game's delegate may answer with.
class DefaultDataAccessImplementation {
 public:
  // Uniform over [min, max], both included; the bounds may come in either order.
  static int32_t RandomInt(int32_t min, int32_t max);
};

}  // namespace Quillon::PromoSystem
