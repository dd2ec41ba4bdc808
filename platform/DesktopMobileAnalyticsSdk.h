#pragma once
// The desktop mobile analytics SDK: it sends nothing anywhere and keeps every
// call it receives, in order, as one line each ("user u-1", "event app_open",
// "event purchase transaction_id=coins_1 value=0.99 currency=EUR"), so that a
// run or a test can read what a device's SDK would have been told. Its
// dependency check answers on a thread of its own, with the status a test
// scripts (available unless told otherwise).

#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/MobileAnalyticsSdk.h"

namespace platform {

class DesktopMobileAnalyticsSdk : public MobileAnalyticsSdk {
 public:
  ~DesktopMobileAnalyticsSdk() override;

  void SetDependencyStatus(MobileAnalyticsDependencyStatus status);

  void CheckAndFixDependenciesAsync(std::function<void(MobileAnalyticsDependencyStatus)> done) override;
  void SetLogLevelErrorsOnly() override;
  void SetAnalyticsCollectionEnabled(bool enabled) override;
  void SetSessionTimeoutSeconds(int seconds) override;
  void SetUserId(const std::string& userId) override;
  void LogEvent(const std::string& name, const std::vector<MobileAnalyticsParameter>& parameters) override;

  std::vector<std::string> Calls() const;
  // Only the logged events' lines.
  std::vector<std::string> Events() const;

 private:
  void Record(std::string line);

  mutable std::mutex mutex_;
  std::vector<std::string> calls_;
  MobileAnalyticsDependencyStatus status_ = MobileAnalyticsDependencyStatus::Available;
  std::vector<std::thread> checks_;
};

}  // namespace platform
