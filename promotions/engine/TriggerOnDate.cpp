/*
 * Drives triggers from calendar dates: a clock step compares the promotion clock with a cached
 * next activation, activates when it is reached, then looks up the following one. The two kinds
 * differ in that lookup: one scans fixed dates, the other computes occurrences of weekly rules in
 * UTC. Both resets clear the cache, so the next step that gets that far computes it again.
 */
#include "promotions/engine/TriggerOnDate.h"

#include "core/UnixTimeHelper.h"
#include "platform/DateTime.h"
#include "platform/TimeSpan.h"
#include "platform/Xml.h"
#include "promotions/engine/PromoXml.h"

namespace Quillon::PromoSystem {

namespace {
// C++ % keeps the sign of the dividend, so -5 % 60 is -5; this gives 55, which keeps minute starts
// right for times before 1970.
int64_t FloorMod(int64_t value, int64_t by) { return ((value % by) + by) % by; }
}  // namespace

void TriggerOnDateBase::SetCurrentTimestamp(int64_t time) {
  if (!Enabled || ReachedMaxActivations()) return;
  if (CanActivate() && time > currentTimestamp_) currentTimestamp_ = time;
  if (timeOfNextActivation == -1) timeOfNextActivation = GetClosestActivationTimestamp(currentTimestamp_);
  if (currentTimestamp_ < timeOfNextActivation) return;
  // Passes the scheduled time, not the clock. With dates 100, 200 and 300 and 100 cached, a jump
  // to 250 activates once for 100 and then caches 300, so 200 is passed over.
  Activate(timeOfNextActivation);
  // The callback may have soft-reset the trigger.
  if (currentTimestamp_ != -1) timeOfNextActivation = GetClosestActivationTimestamp(currentTimestamp_);
}

void TriggerOnDateBase::ResetTrigger() {
  Trigger::ResetTrigger();
  timeOfNextActivation = -1;
}

// NumActivations isn't touched here. With the clock back at -1, a time earlier than the last one
// can be taken again.
void TriggerOnDateBase::SoftResetTrigger() {
  timeOfNextActivation = -1;
  currentTimestamp_ = -1;
}

void TriggerOnDateBase::WriteKind(XmlOut& out) const { out.Value("timeOfNextActivation", timeOfNextActivation); }

void TriggerOnDateBase::ReadKind(const platform::XmlNode& node) {
  timeOfNextActivation = xmlin::Int64(node, "timeOfNextActivation");
}

int64_t TriggerOnDate::GetClosestActivationTimestamp(int64_t time) const {
  int64_t best = -1;
  for (int64_t date : static_cast<const TriggerOnDateConfig*>(config_)->ActivationDates)
    if (date > time && (best == -1 || date < best)) best = date;
  return best;
}

int64_t TriggerOnRecurringDate::GetClosestActivationTimestamp(int64_t time) const {
  int64_t best = -1;
  for (const DateComponents& rule : static_cast<const TriggerOnRecurringDateConfig*>(config_)->ActivationDates) {
    int64_t candidate = CalculateNextTimestamp(rule, time);
    // Inside the rule's own minute the candidate is that minute, already begun: the occurrence
    // to wait for is the next one. Taking none instead would fire at once, every update.
    if (candidate <= time) candidate = CalculateNextTimestamp(rule, time - FloorMod(time, 60) + 60);
    if (candidate > time && (best == -1 || candidate < best)) best = candidate;
  }
  return best;
}

// Each part only moves the time forward, minutes first, because a minute step can carry into the
// hour and an hour step into the day. For Monday 09:15 seen on Wednesday 10:20:30: cut to 10:20,
// plus 55 minutes is 11:15, plus 22 hours is Thursday 09:15, plus 4 days is Monday 09:15.
int64_t TriggerOnRecurringDate::CalculateNextTimestamp(const DateComponents& rule, int64_t time) {
  using platform::TimeSpan;
  platform::DateTime at = Core::UnixTimeHelper::ToDateTime(static_cast<double>(time), platform::DateTimeKind::Utc);
  at = at.Add(TimeSpan::FromSeconds(-at.Second()));
  at = at.Add(TimeSpan::FromTicks(-(at.Ticks() % TimeSpan::TicksPerSecond)));
  if (rule.minute >= 0) {
    int32_t add = rule.minute - at.Minute();
    if (add < 0) add += 60;
    at = at.Add(TimeSpan::FromMinutes(add));
  }
  if (rule.hour >= 0) {
    int32_t add = rule.hour - at.Hour();
    if (add < 0) add += 24;
    at = at.Add(TimeSpan::FromHours(add));
  }
  if (static_cast<int32_t>(rule.weekday) > 0) {
    int32_t add = (static_cast<int32_t>(rule.weekday) - 1) - static_cast<int32_t>(at.GetDayOfWeek());
    if (add < 0) add += 7;
    at = at.Add(TimeSpan::FromDays(add));
  }
  return static_cast<int64_t>(Core::UnixTimeHelper::ToUnixTimestamp(at));
}

}  // namespace Quillon::PromoSystem
