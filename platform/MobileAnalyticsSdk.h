#pragma once
// The mobile analytics SDK as the game sees it: a dependency check that
// answers on the SDK's own thread, a few settings, the user id and logged
// events with their parameters. The desktop build carries its own
// implementation (DesktopMobileAnalyticsSdk); a device build would put the
// real SDK behind it.

#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace platform {

enum class MobileAnalyticsDependencyStatus {
  Available,
  UnavailableDisabled,
  UnavailableInvalid,
  UnavailableMissing,
  UnavailablePermission,
  UnavailableUpdating,
  UnavailableUpdaterequired,
  UnavailableOther
};
const char* MobileAnalyticsDependencyStatusName(MobileAnalyticsDependencyStatus status);

struct MobileAnalyticsParameter {
  std::string name;
  std::variant<std::string, double> value;
};

class MobileAnalyticsSdk {
 public:
  // The SDK's standard events and parameters.
  static constexpr const char* kEventAppOpen = "app_open";
  static constexpr const char* kEventPurchase = "purchase";
  static constexpr const char* kParameterTransactionId = "transaction_id";
  static constexpr const char* kParameterValue = "value";
  static constexpr const char* kParameterCurrency = "currency";

  virtual ~MobileAnalyticsSdk() = default;
  // Checks and, where it can, fixes what the SDK needs; answers on a thread of the SDK's.
  virtual void CheckAndFixDependenciesAsync(std::function<void(MobileAnalyticsDependencyStatus)> done) = 0;
  virtual void SetLogLevelErrorsOnly() = 0;
  virtual void SetAnalyticsCollectionEnabled(bool enabled) = 0;
  virtual void SetSessionTimeoutSeconds(int seconds) = 0;
  virtual void SetUserId(const std::string& userId) = 0;
  virtual void LogEvent(const std::string& name, const std::vector<MobileAnalyticsParameter>& parameters) = 0;

  // The SDK of this process; none until the application sets one.
  static std::shared_ptr<MobileAnalyticsSdk> Current();
  static void SetCurrent(std::shared_ptr<MobileAnalyticsSdk> sdk);
};

}  // namespace platform
