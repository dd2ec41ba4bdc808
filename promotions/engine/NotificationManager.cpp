/*
 * Works out, for each configured notification of each offer, how many seconds from now it is due.
 * The notification type picks a rule, the rule picks a case by the offer's state, and negative
 * results mean nothing to schedule. GetAllNotifications gathers the rest, localizes the messages
 * and adds a random spread. That random source is shared by all calls and can be replaced.
 */
#include "promotions/engine/NotificationManager.h"

#include <optional>
#include <random>
#include <utility>

#include "promotions/ILocalizationDelegate.h"
#include "promotions/PromoManager.h"
#include "promotions/engine/Offer.h"
#include "promotions/engine/OfferConfig.h"
#include "promotions/engine/PromoSystem.h"
#include "promotions/engine/Trigger.h"
#include "promotions/engine/TriggerOnDate.h"

namespace Quillon::PromoSystem {

namespace {

// Held in a function-local static, so it is created on first use and SetRandomSource can assign to
// it through the reference. The generator is seeded once, on the first draw.
std::function<int32_t()>& RandomSource() {
  static std::function<int32_t()> source = [] {
    static std::mt19937 generator{std::random_device{}()};
    return std::uniform_int_distribution<int32_t>(0, 3599)(generator);
  };
  return source;
}

// Differences of timestamps are taken on their low 32 bits.
int32_t Low(int64_t value) { return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(value))); }

// Zero counts as too late and becomes -1. Only the low 32 bits are judged: 4294967301 becomes 5,
// while 3000000000 wraps to a negative number and gives -1.
int32_t PositiveOr(int64_t value) { return Low(value) > 0 ? Low(value) : -1; }

// The begin of an offer that is not active yet; none when it cannot be told.
std::optional<int64_t> Begin(const Offer& offer) {
  const Trigger* start = offer.StartTrigger.get();
  const Trigger* wake = offer.WakeUpTrigger.get();
  const bool waking = offer.State() == OfferState::WaitWakeUpTrigger;
  // -1 stands for no known wake-up time; the waiting-for-wake-up rules rule that out before they
  // call Begin.
  const int64_t w = wake != nullptr ? wake->TimeOfNextActivation() : -1;
  if (start == nullptr) return waking ? w : offer.StartTimestamp;
  if (const auto* dates = dynamic_cast<const TriggerOnDateBase*>(start)) {
    const int64_t closest = dates->GetClosestActivationTimestamp(offer.CurrentTimestamp);
    // A date that is not later than the wake-up cannot be used: with a wake-up at 500, a date of
    // 400 gives none, and 600 gives 600.
    if (waking && closest <= w) return std::nullopt;
    return closest;
  }
  if (const auto* delta = dynamic_cast<const TriggerOnDeltaTimeConfig*>(start->Config())) {
    // The delay runs from the wake-up when waiting for one, otherwise from the offer's start: a
    // wake-up at 500 and a delay of 60 give 560.
    const int64_t from = waking ? w : offer.StartTimestamp;
    if (!waking && from < 0) return std::nullopt;
    return from + delta->DeltaTime;
  }
  // Other kinds of start trigger have no begin that can be foretold.
  return std::nullopt;
}

int32_t GetDeltaTimeForBeforeBeginNotificationNotStarted(int32_t d, const Offer& offer) {
  const std::optional<int64_t> b = Begin(offer);
  // Begin 1000, now 400 and d 100 give 500; with d 600 the moment is now, which gives -1.
  return b ? PositiveOr(*b - offer.CurrentTimestamp - d) : -1;
}

int32_t GetDeltaTimeForBeforeBeginNotificationWaitStart(int32_t d, const Offer& offer) {
  const int64_t n = offer.StartTrigger ? offer.StartTrigger->TimeOfNextActivation() : -1;
  // An activation exactly at the end of the activation period is already too late.
  if (n < 0 || n >= offer.EndOfActivationTimestamp) return -1;
  return PositiveOr(n - offer.CurrentTimestamp - d);
}

int32_t GetDeltaTimeForBeforeBeginNotificationWaitWakeUp(int32_t d, const Offer& offer) {
  if (!offer.WakeUpTrigger || offer.WakeUpTrigger->TimeOfNextActivation() == -1) return -1;
  const std::optional<int64_t> b = Begin(offer);
  if (!b || *b >= offer.EndOfActivationTimestamp) return -1;
  return PositiveOr(*b - offer.CurrentTimestamp - d);
}

int32_t GetDeltaTimeForAfterBeginNotificationNotStarted(int32_t d, const Offer& offer) {
  const int64_t c = offer.CurrentTimestamp;
  // Low lets zero through, unlike PositiveOr: start 1000, d 50 and now 1050 give 0, which
  // GetAllNotifications still accepts.
  if (!offer.StartTrigger) return Low(offer.StartTimestamp + d - c);
  const std::optional<int64_t> b = Begin(offer);
  // The notification itself must fall before the end, not just the begin: begin 1000 and d 200
  // with an end of 1200 give -1.
  if (!b || *b == -1 || *b + d >= offer.EndOfActivationTimestamp) return -1;
  return Low(*b + d - c);
}

int32_t GetDeltaTimeForAfterBeginNotificationWaitStart(int32_t d, const Offer& offer) {
  const int64_t n = offer.StartTrigger ? offer.StartTrigger->TimeOfNextActivation() : -1;
  if (n == -1) return -1;
  return n + d < offer.EndOfActivationTimestamp ? Low(n + d - offer.CurrentTimestamp) : -1;
}

int32_t GetDeltaTimeForAfterBeginNotificationActive(int32_t d, const Offer& offer) {
  // Last activation 1000, d 300 and now 1100 give 200; from 1300 on the result is -1.
  return PositiveOr(offer.LastActivationTimestamp + d - offer.CurrentTimestamp);
}

int32_t GetDeltaTimeForAfterBeginNotificationWaitWakeUp(int32_t d, const Offer& offer) {
  if (!offer.WakeUpTrigger || offer.WakeUpTrigger->TimeOfNextActivation() == -1) return -1;
  const std::optional<int64_t> b = Begin(offer);
  if (!b) return -1;
  return *b + d < offer.EndOfActivationTimestamp ? Low(*b + d - offer.CurrentTimestamp) : -1;
}

}  // namespace

// One rule per notification type, each switching on the offer's state.

int32_t NotificationManager::GetDeltaTimeForBeforeBeginNotification(int32_t d, const Offer& offer) {
  switch (offer.State()) {
    case OfferState::NotStarted: return GetDeltaTimeForBeforeBeginNotificationNotStarted(d, offer);
    case OfferState::WaitStartTrigger: return GetDeltaTimeForBeforeBeginNotificationWaitStart(d, offer);
    case OfferState::WaitWakeUpTrigger: return GetDeltaTimeForBeforeBeginNotificationWaitWakeUp(d, offer);
    default: return -1;
  }
}

int32_t NotificationManager::GetDeltaTimeForAfterBeginNotification(int32_t d, const Offer& offer) {
  switch (offer.State()) {
    case OfferState::NotStarted: return GetDeltaTimeForAfterBeginNotificationNotStarted(d, offer);
    case OfferState::WaitStartTrigger: return GetDeltaTimeForAfterBeginNotificationWaitStart(d, offer);
    case OfferState::Active: return GetDeltaTimeForAfterBeginNotificationActive(d, offer);
    case OfferState::WaitWakeUpTrigger: return GetDeltaTimeForAfterBeginNotificationWaitWakeUp(d, offer);
    default: return -1;
  }
}

int32_t NotificationManager::GetDeltaTimeForBeforeEndNotification(int32_t d, const Offer& offer) {
  if (offer.State() != OfferState::Active) return -1;
  // With 600 seconds remaining and d 120 it is due in 480.
  return PositiveOr(offer.GetBadgeRemainingTime() - d);
}

int32_t NotificationManager::GetDeltaTimeForAfterStartDateNotification(int32_t d, const Offer& offer) {
  // Any earlier activation rules this type out, since it is meant for offers that have not been
  // active yet.
  if (offer.LastActivationTimestamp != -1) return -1;
  if (offer.State() != OfferState::NotStarted && offer.State() != OfferState::WaitStartTrigger) return -1;
  const int64_t t = offer.StartTimestamp + d;
  if (t >= offer.EndTimestamp || t >= offer.EndOfActivationTimestamp) return -1;
  return PositiveOr(t - offer.CurrentTimestamp);
}

int32_t NotificationManager::GetDeltaTimeForBeforeEndDateNotification(int32_t d, const Offer& offer) {
  // End 2000, d 300 and now 1000 give 700. An active offer takes that as it is; a waiting one
  // needs 1700 to be before its end of activation.
  const int32_t delta = Low(offer.EndTimestamp - d - offer.CurrentTimestamp);
  if (delta < 1) return -1;
  switch (offer.State()) {
    case OfferState::Active:
      return delta;
    case OfferState::Killed:
      return -1;
    default:
      return offer.CurrentTimestamp + delta < offer.EndOfActivationTimestamp ? delta : -1;
  }
}

void NotificationManager::SetRandomSource(std::function<int32_t()> source) {
  // An empty function is ignored, so the source can always be called.
  if (source) RandomSource() = std::move(source);
}

int32_t NotificationManager::GetDeltaTimeForNotification(const NotificationConfig& config, const Offer& offer) {
  switch (config.notificationType) {
    case NotificationType::BeforeBegin: return GetDeltaTimeForBeforeBeginNotification(config.DeltaTime, offer);
    case NotificationType::AfterBegin: return GetDeltaTimeForAfterBeginNotification(config.DeltaTime, offer);
    case NotificationType::BeforeEnd: return GetDeltaTimeForBeforeEndNotification(config.DeltaTime, offer);
    case NotificationType::AfterStartDate: return GetDeltaTimeForAfterStartDateNotification(config.DeltaTime, offer);
    case NotificationType::BeforeEndDate: return GetDeltaTimeForBeforeEndDateNotification(config.DeltaTime, offer);
  }
  // Reached only by a type value outside the cases above.
  return -1;
}

// Results are collected in a local list first, so the caller's list stays untouched when nothing
// is due and is replaced, not extended, otherwise.
bool NotificationManager::GetAllNotifications(const PromoSystem& system, std::vector<Notification>& allNotifications) {
  PromoManager* manager = PromoManager::Instance();
  ILocalizationDelegate* texts = manager != nullptr ? manager->LocalizationDelegate() : nullptr;
  std::vector<Notification> found;
  for (const auto& offer : system.Offers()) {
    for (const NotificationConfig& config : offer->Config().notificationConfigs) {
      if (!offer->IsEnabled || offer->InterruptPromotion) continue;
      const int32_t d = GetDeltaTimeForNotification(config, *offer);
      // Zero passes and means due now, before the spread is added.
      if (d < 0) continue;
      // Without a localization delegate the configured message is used unchanged. A delay of 480
      // ends up between 480 and 4079 with the default spread.
      found.push_back({config.Identifier, texts != nullptr ? texts->GetLocalizedString(config.Message) : config.Message,
                       d + RandomSource()()});
    }
  }
  if (found.empty()) return false;
  allNotifications = std::move(found);
  return true;
}

}  // namespace Quillon::PromoSystem
