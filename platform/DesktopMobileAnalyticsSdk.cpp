/*
 * Turns each SDK call into a line of text in one mutex-guarded list, which Calls returns as a copy
 * and Events filters. The dependency check is the one call that answers: it starts a thread with
 * the status scripted at that moment, and the destructor waits for these threads. The process-wide
 * current SDK is a separate shared pointer with its own mutex, set and read through
 * MobileAnalyticsSdk.
 */
#include "platform/DesktopMobileAnalyticsSdk.h"

#include <sstream>
#include <utility>

namespace platform {

namespace {

std::mutex& currentMutex() {
  static std::mutex m;
  return m;
}

// Hands out a reference to the shared slot, so the caller must hold currentMutex() while using it.
std::shared_ptr<MobileAnalyticsSdk>& current() {
  static std::shared_ptr<MobileAnalyticsSdk> sdk;
  return sdk;
}

}  // namespace

const char* MobileAnalyticsDependencyStatusName(MobileAnalyticsDependencyStatus status) {
  switch (status) {
    case MobileAnalyticsDependencyStatus::Available: return "Available";
    case MobileAnalyticsDependencyStatus::UnavailableDisabled: return "UnavailableDisabled";
    case MobileAnalyticsDependencyStatus::UnavailableInvalid: return "UnavailableInvalid";
    case MobileAnalyticsDependencyStatus::UnavailableMissing: return "UnavailableMissing";
    case MobileAnalyticsDependencyStatus::UnavailablePermission: return "UnavailablePermission";
    case MobileAnalyticsDependencyStatus::UnavailableUpdating: return "UnavailableUpdating";
    case MobileAnalyticsDependencyStatus::UnavailableUpdaterequired: return "UnavailableUpdaterequired";
    case MobileAnalyticsDependencyStatus::UnavailableOther: return "UnavailableOther";
  }
  // Reached by a value that matches no case, such as one cast from an integer.
  return "UnavailableOther";
}

std::shared_ptr<MobileAnalyticsSdk> MobileAnalyticsSdk::Current() {
  std::lock_guard<std::mutex> lock(currentMutex());
  return current();
}

void MobileAnalyticsSdk::SetCurrent(std::shared_ptr<MobileAnalyticsSdk> sdk) {
  std::lock_guard<std::mutex> lock(currentMutex());
  current() = std::move(sdk);
}

DesktopMobileAnalyticsSdk::~DesktopMobileAnalyticsSdk() {
  // Destroying a std::thread that is still joinable ends the program. Joining here, before the
  // members go, also lets a late callback still use this object.
  for (std::thread& check : checks_) {
    if (check.joinable()) check.join();
  }
}

void DesktopMobileAnalyticsSdk::SetDependencyStatus(MobileAnalyticsDependencyStatus status) {
  std::lock_guard<std::mutex> lock(mutex_);
  status_ = status;
}

void DesktopMobileAnalyticsSdk::CheckAndFixDependenciesAsync(std::function<void(MobileAnalyticsDependencyStatus)> done) {
  Record("check dependencies");
  MobileAnalyticsDependencyStatus status;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // The status is copied before the thread starts, so a later SetDependencyStatus changes only
    // later checks.
    status = status_;
  }
  std::thread answer([done = std::move(done), status] {
    if (done) done(status);
  });
  std::lock_guard<std::mutex> lock(mutex_);
  checks_.push_back(std::move(answer));
}

void DesktopMobileAnalyticsSdk::SetLogLevelErrorsOnly() { Record("log level errors"); }

void DesktopMobileAnalyticsSdk::SetAnalyticsCollectionEnabled(bool enabled) {
  Record(std::string("collection ") + (enabled ? "on" : "off"));
}

void DesktopMobileAnalyticsSdk::SetSessionTimeoutSeconds(int seconds) {
  Record("session timeout " + std::to_string(seconds));
}

void DesktopMobileAnalyticsSdk::SetUserId(const std::string& userId) { Record("user " + userId); }

void DesktopMobileAnalyticsSdk::LogEvent(const std::string& name, const std::vector<MobileAnalyticsParameter>& parameters) {
  std::ostringstream line;
  line << "event " << name;
  for (const MobileAnalyticsParameter& p : parameters) {
    line << ' ' << p.name << '=';
    if (const auto* text = std::get_if<std::string>(&p.value)) {
      line << *text;
    } else {
      // Default stream formatting keeps six significant digits: 0.99 stays "0.99", while 1234567
      // becomes "1.23457e+06".
      line << std::get<double>(p.value);
    }
  }
  Record(line.str());
}

std::vector<std::string> DesktopMobileAnalyticsSdk::Calls() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return calls_;
}

std::vector<std::string> DesktopMobileAnalyticsSdk::Events() const {
  std::vector<std::string> events;
  for (const std::string& call : Calls()) {
    // rfind from position 0 tests the start only, so "user event x" is passed over; "event
    // app_open" gives "app_open".
    if (call.rfind("event ", 0) == 0) events.push_back(call.substr(6));
  }
  return events;
}

void DesktopMobileAnalyticsSdk::Record(std::string line) {
  std::lock_guard<std::mutex> lock(mutex_);
  calls_.push_back(std::move(line));
}

}  // namespace platform
