#pragma once
// The in-app review's own rule: sessions, active time in the session, prompts
// per version, days between prompts and positive experiences, over counters
// kept per application version.

#include <functional>
#include <memory>
#include <string>

#include "platform/DateTime.h"
#include "services/rate/inappreview/InAppReviewPersistence.h"

namespace Vel_ServicesUtils {
class CallbackEvents;
}

namespace Plugins::Services::InAppReview {

struct Thresholds {
  Thresholds() = default;
  Thresholds(float positive, float sessions, float activeTime, float questionLimit, float daysInterval)
      : MinimumPositiveExperiences(positive),
        MinimumSessionStarts(sessions),
        MinimumActiveTimePerSession(activeTime),
        QuestionLimitPerVersion(questionLimit),
        MinimumDaysInterval(daysInterval) {}
  float MinimumPositiveExperiences = 0.0f;
  float MinimumSessionStarts = 0.0f;
  float MinimumActiveTimePerSession = 0.0f;
  float QuestionLimitPerVersion = 0.0f;
  float MinimumDaysInterval = 0.0f;
};

class InAppReviewFlow {
 public:
  static constexpr double kSecondsPerDay = 86400.0;

  // The device's local clock; tests replace it. Reset with the engine.
  static std::function<platform::DateTime()>& now();

  InAppReviewFlow(Thresholds thresholds, std::shared_ptr<Vel_ServicesUtils::CallbackEvents> events);

  bool CanShowRatePopup() const;
  // Any thread: the prompt ended; the counters change on the main thread.
  static void OnRated();
  static void OnRatedBehaviour();
  void ExperienceCompleted();
  void IncreaseSessionStarts();
  void ResetActiveTime();
  void SetThresholds(Thresholds value) { thresholds = value; }

  static const Attributes& CurrentAttributes() { return attributes(); }
  static bool ShownPopUpInSession() { return shownPopUpInSession(); }

 private:
  static Attributes& attributes();
  static bool& shownPopUpInSession();
  static std::shared_ptr<Vel_ServicesUtils::CallbackEvents>& callbackEvents();
  static void Save();

  Thresholds thresholds;
  platform::DateTime sessionStartedTimeStamp;
};

}  // namespace Plugins::Services::InAppReview
