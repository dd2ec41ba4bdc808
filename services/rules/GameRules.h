/*
 * Splits the game's conditions and actions into small classes, each overriding a single function
 * of a CommonRules base: ConditionIsMet, CurrentValue, GetAbTestGroup or Execute. The bases hold
 * the configured parameters, and the overrides supply the live value or the effect. What belongs
 * to other areas comes in through the callbacks of Sources, so this header needs no include from
 * them. The callbacks are looked up on use, so they may be bound after the rules are built, but
 * before an event relies on them.
 */
#pragma once
// The game's rules and actions that configured rows may name, and what they
// read from the areas above this one (bound by the composition root; an
// unbound source reads as "not met" or does nothing).

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "services/rules/CommonRules.h"

namespace Vel_RuledActions::GameRules {

// A new Sources has all its callbacks empty, and assigning one over the shared object unbinds
// everything at once. A new field therefore needs an emptiness test wherever it is called.
struct Sources {
  std::function<bool()> isInSpecialEventMode;
  // The tutorial state OpenTimedBagsTutorial is done.
  std::function<bool()> tutorialIsOver;
  std::function<bool()> userIsPurchaser;
  // Reports an attribution event by the game's event id.
  std::function<void(const std::string& eventId)> trackAdjustEvent;
  // The promotions' rules and actions.
  std::function<bool()> hasAnyActivePromotion;
  // Receives the row's configured list as it stands, which may be empty.
  std::function<bool(const std::vector<std::string>& promoIds)> hasNeverActivatedPromos;
  std::function<bool()> noBlockingTierPromotionIsActive;
  // The tier can be -1 when there is no ReroraRuledActions instance to ask.
  std::function<bool(int32_t tier)> neverTriggeredPromosForTier;
  std::function<void(const std::string& promoId)> triggerPromoActivation;
  // The id comes from the row, the tier from the last won match at the time the action runs.
  std::function<void(const std::string& promoId, int32_t tier)> triggerPromoForTier;
};
// The one shared, writable object; binding means assigning to its fields.
Sources& sources();

class IsNotInSpecialEventMode : public CommonRules::NoParametersRule {
 public:
  bool ConditionIsMet() override;
};
class TutorialIsOver : public CommonRules::NoParametersRule {
 public:
  bool ConditionIsMet() override;
};
class UserIsPurchaser : public CommonRules::NoParametersRule {
 public:
  bool ConditionIsMet() override;
};
// Met while no earlier definition of the event being walked has fired.
class RuleActionWasExecutedDuringLastEvent : public CommonRules::NoParametersRule {
 public:
  bool ConditionIsMet() override;
};

// The semicolon after each use closes the class definition. The type given must be the one
// CurrentValue returns, as it is also the type the endpoints are compared in.
#define FREEKICK_RANGE_RULE(Name, T)                        \
  class Name : public CommonRules::RangeComparisonRule<T> { \
   public:                                                  \
    T CurrentValue() override;                              \
  }
FREEKICK_RANGE_RULE(SecondsFromInstallation, int64_t);
FREEKICK_RANGE_RULE(CurrentPlayerLevel, int64_t);
FREEKICK_RANGE_RULE(UserLevel, int64_t);
FREEKICK_RANGE_RULE(CurrentHardCurrencyAmount, int64_t);
FREEKICK_RANGE_RULE(CurrentSoftCurrencyAmount, int64_t);
FREEKICK_RANGE_RULE(PlayedMatchesAmount_UserIndependent, int64_t);
FREEKICK_RANGE_RULE(TotalPlaytimeSeconds_UserIndependent, int64_t);
FREEKICK_RANGE_RULE(TotalHardCurrencySpent_UserIndependent, int64_t);
FREEKICK_RANGE_RULE(TotalSoftCurrencySpent_UserIndependent, int64_t);
FREEKICK_RANGE_RULE(WatchedVideoAdsAmount_UserIndependent, int64_t);
FREEKICK_RANGE_RULE(LastMatchTier, int64_t);
FREEKICK_RANGE_RULE(LastMatchWasWonInTier, int64_t);
// A double rule takes only numbers written as real ones: the row must say 20.0, since a plain 20
// is a type error that drops it.
FREEKICK_RANGE_RULE(MlpComparison, double);
#undef FREEKICK_RANGE_RULE

// An override with a parameter hides the base's ConditionIsMet without one; the using line keeps
// that one callable on this type. The classes below with a using line need it for the same reason.
class LastPurchasedProduct : public CommonRules::OneParameterNamedValueRule<std::optional<std::string>> {
 public:
  using OneParameterNamedValueRule::ConditionIsMet;
  bool ConditionIsMet(const std::optional<std::string>& v) override;
};
class LastPurchasedProductIsContainedInto : public CommonRules::OneParameterNamedValueRule<std::vector<std::string>> {
 public:
  using OneParameterNamedValueRule::ConditionIsMet;
  // Ids are compared as whole strings, case included.
  bool ConditionIsMet(const std::vector<std::string>& v) override;
};

class AbTestedRule : public CommonRules::AbstractAbTestedRule {
 public:
  std::optional<std::string> GetAbTestGroup(const std::string& testName) override;
};

class SendAdjustEventAction : public CommonRules::OneParameterNamedValueActionRule<std::optional<std::string>> {
 public:
  using OneParameterNamedValueActionRule::Execute;
  void Execute(const std::optional<std::string>& eventId) override;
};
// At most once per device, whatever definition or player triggers it.
class SendAdjustEventOneTimeAction : public CommonRules::OneParameterNamedValueActionRule<std::optional<std::string>> {
 public:
  // Part of the stored key: changing it would orphan the flags already on devices, and their
  // events would be sent once more.
  static constexpr const char* PPREFS_KEY_ONE_TIME_EVENT_PREFIX = "ppk_adj_onetime_";
  using OneParameterNamedValueActionRule::Execute;
  void Execute(const std::optional<std::string>& eventId) override;
};

// Rules and actions of the promotions.
class HasAnyActivePromotion : public CommonRules::NoParametersRule {
 public:
  bool ConditionIsMet() override;
};
class HasNeverActivatedPromos : public CommonRules::OneParameterNamedValueRule<std::vector<std::string>> {
 public:
  using OneParameterNamedValueRule::ConditionIsMet;
  bool ConditionIsMet(const std::vector<std::string>& v) override;
};
class NoBlockingTierPromotionIsActive : public CommonRules::NoParametersRule {
 public:
  bool ConditionIsMet() override;
};
// Joins two areas: the tier comes from the ruled actions, the answer from the promotions'
// callback.
class NeverTriggeredPromosForTierOfLastWonMatch : public CommonRules::NoParametersRule {
 public:
  bool ConditionIsMet() override;
};
class PromoStartEventCanBeTriggered : public CommonRules::OneParameterNamedValueRule<std::optional<std::string>> {
 public:
  using OneParameterNamedValueRule::ConditionIsMet;
  bool ConditionIsMet(const std::optional<std::string>&) override { return true; }
};
class ThereAreNoPendingPromoRequests : public CommonRules::NoParametersRule {
 public:
  bool ConditionIsMet() override { return true; }
};
class TriggerPromoActivationAction : public CommonRules::OneParameterNamedValueActionRule<std::optional<std::string>> {
 public:
  using OneParameterNamedValueActionRule::Execute;
  void Execute(const std::optional<std::string>& promoId) override;
};
// Only the promotion id is configured; the tier is not a parameter of the row.
class TriggerPromoForTierOfLastWonMatchAction
    : public CommonRules::OneParameterNamedValueActionRule<std::optional<std::string>> {
 public:
  using OneParameterNamedValueActionRule::Execute;
  void Execute(const std::optional<std::string>& promoId) override;
};

}  // namespace Vel_RuledActions::GameRules
