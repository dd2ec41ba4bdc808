/*
 * Keeps the counters behind the in-app review prompt and decides from them whether it may show.
 * Building a flow loads the stored counters, clears them if they belong to another application
 * version and counts a session start. CanShowRatePopup only reads, while the methods that change a
 * counter save it at once. The counters are shared by all flows; thresholds and the session's
 * start time belong to one.
 */
#include "services/rate/inappreview/InAppReviewFlow.h"

#include "engine/Engine.h"
#include "services/CallbackEvents.h"
#include "services/PluginsUtils.h"
#include "services/UnixTimeStampUtil.h"

namespace Plugins::Services::InAppReview {

namespace {

struct Shared {
  Attributes attributes;
  bool shownPopUpInSession = false;
  std::shared_ptr<Vel_ServicesUtils::CallbackEvents> events;
  std::function<platform::DateTime()> now = [] { return platform::DateTime::Now(); };
};

Shared& State() {
  static Shared shared;
  static const bool registered = (engine::OnEngineReset([] { shared = Shared{}; }), true);
  (void)registered;
  return shared;
}

double Seconds(const platform::DateTime& at) { return Vel_ServicesUtils::UnixTimeStampUtil::ConvertToSeconds(at); }

}  // namespace

std::function<platform::DateTime()>& InAppReviewFlow::now() { return State().now; }
Attributes& InAppReviewFlow::attributes() { return State().attributes; }
bool& InAppReviewFlow::shownPopUpInSession() { return State().shownPopUpInSession; }
std::shared_ptr<Vel_ServicesUtils::CallbackEvents>& InAppReviewFlow::callbackEvents() { return State().events; }

InAppReviewFlow::InAppReviewFlow(Thresholds value, std::shared_ptr<Vel_ServicesUtils::CallbackEvents> events)
    : thresholds(value), sessionStartedTimeStamp(now()()) {
  const std::string version = PluginsUtils::GetVersionString();
  attributes() = InAppReviewPersistence::LoadAttributes();
  // Counters of version 1.1 read under 1.2 become zeros before the session is counted, so the new
  // version starts with one session.
  if (attributes().Version != version) attributes() = Attributes(0.0f, 0.0f, 0.0f, 0.0, version);
  IncreaseSessionStarts();
  Save();
  callbackEvents() = std::move(events);
}

bool InAppReviewFlow::CanShowRatePopup() const {
  const Attributes& a = attributes();
  if (shownPopUpInSession()) return false;
  if (a.CurrentShownPopUps >= thresholds.QuestionLimitPerVersion) return false;
  const double active = Seconds(now()()) - Seconds(sessionStartedTimeStamp);
  if (active < thresholds.MinimumActiveTimePerSession) return false;
  if (a.CurrentSessionStarts < thresholds.MinimumSessionStarts) return false;
  // Before the first prompt of a version no interval applies, since there is no last prompt to
  // count from.
  if (a.CurrentShownPopUps < 1.0f) return a.CurrentPositiveExperiences >= thresholds.MinimumPositiveExperiences;
  // Whole days of 86400 seconds since the last prompt.
  const double days = (Seconds(now()()) - a.LastPopUpTimestamp) / kSecondsPerDay;
  // The quotient keeps its fraction: 6.5 days after the last prompt is still below an interval of
  // 7.
  if (days < thresholds.MinimumDaysInterval) return false;
  // After a prompt, one new experience is enough even if the minimum is higher; a minimum of 0
  // asks for none.
  if (a.CurrentPositiveExperiences < 1.0f && thresholds.MinimumPositiveExperiences > 0.0f) return false;
  return true;
}

void InAppReviewFlow::OnRated() {
  // The local pointer keeps the queue alive for this call; without a queue the prompt is not
  // counted.
  const std::shared_ptr<Vel_ServicesUtils::CallbackEvents> events = callbackEvents();
  if (!events) return;
  events->AddEvent([] { OnRatedBehaviour(); });
}

void InAppReviewFlow::OnRatedBehaviour() {
  Attributes& a = attributes();
  a.LastPopUpTimestamp = Seconds(now()());
  a.CurrentShownPopUps += 1.0f;
  a.CurrentPositiveExperiences = 0.0f;
  // Bars further prompts until IncreaseSessionStarts clears the flag.
  shownPopUpInSession() = true;
  Save();
}

void InAppReviewFlow::ExperienceCompleted() {
  attributes().CurrentPositiveExperiences += 1.0f;
  Save();
}

void InAppReviewFlow::IncreaseSessionStarts() {
  attributes().CurrentSessionStarts += 1.0f;
  shownPopUpInSession() = false;
  Save();
}

void InAppReviewFlow::ResetActiveTime() { sessionStartedTimeStamp = now()(); }

void InAppReviewFlow::Save() { InAppReviewPersistence::SaveAttributes(attributes()); }

}  // namespace Plugins::Services::InAppReview
