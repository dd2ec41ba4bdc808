/*
 * Answers the conditions and carries out the actions that configured rows name. Conditions read
 * device counters, the current PlayerData, the ReroraRuledActions singleton, the A/B tests or a
 * callback in Sources; the actions go out through such callbacks. Singletons and callbacks are
 * tested before use, so a rule asked while one is absent gets a fallback answer. Values are read
 * at the moment of asking, and the registrations at the end tie the classes to the base they are
 * built as.
 */
#include "services/rules/GameRules.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "config/ReroraABTests.h"
#include "engine/Engine.h"
#include "engine/PlayerPrefs.h"
#include "engine/TypeRegistry.h"
#include "persistence/Mlp.h"
#include "persistence/PlayerData.h"
#include "services/ReroraRuledActions.h"

namespace Vel_RuledActions::GameRules {

namespace {
using Data = GameUtility::RuledActionData;
using Counter = Data::CounterType;

// Calling an empty std::function throws std::bad_function_call, so the emptiness test has to come
// first; an unbound source answers false.
bool Ask(const std::function<bool()>& source) { return source && source(); }

// Counters are floats; rules read them truncated toward zero. A stored value
// beyond the integer range (an edited or damaged store) reads as its bound, a
// value that is no number as 0.
int64_t DeviceCounter(Counter type) {
  // Widening float to double is exact, so only trunc changes the value: 2.9 becomes 2 and -2.9
  // becomes -2.
  const double value = std::trunc(static_cast<double>(Data::GetCounter(type, false)));
  if (std::isnan(value)) return 0;
  // 2^63 is exact as a double; anything at or past it does not fit.
  constexpr double kLimit = 9223372036854775808.0;
  // Casting a double outside the int64_t range is undefined behaviour, so both bounds come before
  // the cast. The upper test is >= because the largest int64_t is 2^63 - 1; the lower one is <
  // because -2^63 itself fits.
  if (value >= kLimit) return std::numeric_limits<int64_t>::max();
  if (value < -kLimit) return std::numeric_limits<int64_t>::min();
  return static_cast<int64_t>(value);
}

// Points into the PlayerData instance and is null when there is none. The rules fetch it afresh
// for each read instead of keeping it.
const PlayerData::UserData* User() {
  const PlayerData* player = PlayerData::Instance();
  return player != nullptr ? &player->userData : nullptr;
}

// Gives -1 when there is no ReroraRuledActions instance. Callers pass that on unchanged, so the
// promotion callbacks must be ready for it.
int32_t TierOfLastWonMatch() {
  const ReroraRuledActions* ruled = ReroraRuledActions::Instance();
  return ruled != nullptr ? ruled->TierOfLastWonMatch() : -1;
}
}  // namespace

Sources& sources() {
  static Sources s;
  // A function-local static is initialised once, so the handler is registered on the first call
  // only. It assigns an empty Sources to the same object: references taken earlier stay valid, but
  // the callbacks must be bound again afterwards.
  static const bool reset = (engine::OnEngineReset([] { s = Sources(); }), true);
  (void)reset;
  return s;
}

// The negation turns the fallback round: with no source bound, Ask gives false and this rule is
// met.
bool IsNotInSpecialEventMode::ConditionIsMet() { return !Ask(sources().isInSpecialEventMode); }
bool TutorialIsOver::ConditionIsMet() { return Ask(sources().tutorialIsOver); }
bool UserIsPurchaser::ConditionIsMet() { return Ask(sources().userIsPurchaser); }
bool RuleActionWasExecutedDuringLastEvent::ConditionIsMet() {
  const ReroraRuledActions* ruled = ReroraRuledActions::Instance();
  // Without an instance nothing can have been executed, so the rule is met.
  return ruled == nullptr || !ruled->RuleActionWasExecutedDuringLastEvent();
}

int64_t SecondsFromInstallation::CurrentValue() { return Data::SecondsFromInstallation(); }
// A missing player reads as level 0, which still goes through the configured range like a real
// level.
int64_t CurrentPlayerLevel::CurrentValue() { return User() ? User()->level() : 0; }
int64_t UserLevel::CurrentValue() { return User() ? User()->level() : 0; }
int64_t CurrentHardCurrencyAmount::CurrentValue() { return User() ? static_cast<int64_t>(User()->hardCurrency) : 0; }
int64_t CurrentSoftCurrencyAmount::CurrentValue() { return User() ? static_cast<int64_t>(User()->softCurrency) : 0; }
int64_t PlayedMatchesAmount_UserIndependent::CurrentValue() { return DeviceCounter(Counter::PlayedMatches); }
int64_t TotalPlaytimeSeconds_UserIndependent::CurrentValue() { return DeviceCounter(Counter::TotalPlaytimeSeconds); }
int64_t TotalHardCurrencySpent_UserIndependent::CurrentValue() { return DeviceCounter(Counter::HardCurrencySpent); }
int64_t TotalSoftCurrencySpent_UserIndependent::CurrentValue() { return DeviceCounter(Counter::SoftCurrencySpent); }
int64_t WatchedVideoAdsAmount_UserIndependent::CurrentValue() { return DeviceCounter(Counter::WatchedVideoAds); }
int64_t LastMatchTier::CurrentValue() { return Data::LastMatchTier(); }
// The -1 for a missing instance is compared like any tier: a range with only a superior endpoint
// of 3 takes it in, one with an inferior endpoint of 0 does not.
int64_t LastMatchWasWonInTier::CurrentValue() { return TierOfLastWonMatch(); }
double MlpComparison::CurrentValue() { return static_cast<double>(Mlp::Value); }

bool LastPurchasedProduct::ConditionIsMet(const std::optional<std::string>& v) {
  // Two empty optionals compare equal, so a row whose value is null is met while no product is
  // being purchased.
  return v == Data::CurrentPurchasedProductID();
}

bool LastPurchasedProductIsContainedInto::ConditionIsMet(const std::vector<std::string>& v) {
  const std::optional<std::string>& id = Data::CurrentPurchasedProductID();
  // The id is tested before it is dereferenced; with no current product, or an empty list, the
  // rule is not met.
  return id && std::find(v.begin(), v.end(), *id) != v.end();
}

std::optional<std::string> AbTestedRule::GetAbTestGroup(const std::string& testName) {
  const ReroraABTests* tests = ReroraABTests::Instance();
  // The group is looked up only for an active test; otherwise the caller gets no group at all.
  if (tests == nullptr || !tests->IsAbTestActive(testName)) return std::nullopt;
  return tests->GetGroupForAbTest(testName);
}

void SendAdjustEventAction::Execute(const std::optional<std::string>& eventId) {
  // The attribution manager may be absent (a build without it): report nothing.
  if (sources().trackAdjustEvent) sources().trackAdjustEvent(eventId.value_or(""));
}

void SendAdjustEventOneTimeAction::Execute(const std::optional<std::string>& eventId) {
  const std::string key = std::string(PPREFS_KEY_ONE_TIME_EVENT_PREFIX) + eventId.value_or("");
  // The flag is kept per event id: for an id "abc" the key is "ppk_adj_onetime_abc", so two ids
  // never block each other. A missing key reads as 0, meaning not yet sent.
  if (engine::PlayerPrefs::GetInt(key, 0) != 0) return;
  if (sources().trackAdjustEvent) sources().trackAdjustEvent(eventId.value_or(""));
  // The flag is written after the report, so if the callback throws, the key stays unset and a
  // later trigger tries again.
  engine::PlayerPrefs::SetInt(key, 1);
  engine::PlayerPrefs::Save();
}

bool HasAnyActivePromotion::ConditionIsMet() { return Ask(sources().hasAnyActivePromotion); }
bool HasNeverActivatedPromos::ConditionIsMet(const std::vector<std::string>& v) {
  return sources().hasNeverActivatedPromos && sources().hasNeverActivatedPromos(v);
}
bool NoBlockingTierPromotionIsActive::ConditionIsMet() { return Ask(sources().noBlockingTierPromotionIsActive); }
bool NeverTriggeredPromosForTierOfLastWonMatch::ConditionIsMet() {
  // The tier is read when the rule is asked, not when it is built, so it follows the latest match.
  return sources().neverTriggeredPromosForTier && sources().neverTriggeredPromosForTier(TierOfLastWonMatch());
}
void TriggerPromoActivationAction::Execute(const std::optional<std::string>& promoId) {
  if (sources().triggerPromoActivation) sources().triggerPromoActivation(promoId.value_or(""));
}
void TriggerPromoForTierOfLastWonMatchAction::Execute(const std::optional<std::string>& promoId) {
  if (sources().triggerPromoForTier) sources().triggerPromoForTier(promoId.value_or(""), TierOfLastWonMatch());
}

}  // namespace Vel_RuledActions::GameRules

// Rule and RuleAction are unrelated bases, so a class has to go through the macro of the base it
// derives from. A new class needs a line below besides its declaration.
#define FREEKICK_RULE(Name) ENGINE_REGISTER_TYPE(Vel_RuledActions::GameRules::Name, Vel_RuledActions::Core::Rule)
#define FREEKICK_ACTION(Name) ENGINE_REGISTER_TYPE(Vel_RuledActions::GameRules::Name, Vel_RuledActions::RuleAction)
FREEKICK_RULE(IsNotInSpecialEventMode);
FREEKICK_RULE(TutorialIsOver);
FREEKICK_RULE(UserIsPurchaser);
FREEKICK_RULE(RuleActionWasExecutedDuringLastEvent);
FREEKICK_RULE(SecondsFromInstallation);
FREEKICK_RULE(CurrentPlayerLevel);
FREEKICK_RULE(UserLevel);
FREEKICK_RULE(CurrentHardCurrencyAmount);
FREEKICK_RULE(CurrentSoftCurrencyAmount);
FREEKICK_RULE(PlayedMatchesAmount_UserIndependent);
FREEKICK_RULE(TotalPlaytimeSeconds_UserIndependent);
FREEKICK_RULE(TotalHardCurrencySpent_UserIndependent);
FREEKICK_RULE(TotalSoftCurrencySpent_UserIndependent);
FREEKICK_RULE(WatchedVideoAdsAmount_UserIndependent);
FREEKICK_RULE(LastMatchTier);
FREEKICK_RULE(LastMatchWasWonInTier);
FREEKICK_RULE(MlpComparison);
FREEKICK_RULE(LastPurchasedProduct);
FREEKICK_RULE(LastPurchasedProductIsContainedInto);
FREEKICK_RULE(AbTestedRule);
FREEKICK_RULE(HasAnyActivePromotion);
FREEKICK_RULE(HasNeverActivatedPromos);
FREEKICK_RULE(NoBlockingTierPromotionIsActive);
FREEKICK_RULE(NeverTriggeredPromosForTierOfLastWonMatch);
FREEKICK_RULE(PromoStartEventCanBeTriggered);
FREEKICK_RULE(ThereAreNoPendingPromoRequests);
FREEKICK_ACTION(SendAdjustEventAction);
FREEKICK_ACTION(SendAdjustEventOneTimeAction);
FREEKICK_ACTION(TriggerPromoActivationAction);
FREEKICK_ACTION(TriggerPromoForTierOfLastWonMatchAction);
