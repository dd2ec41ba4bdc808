#pragma once
// The RYAds wrapper's start-up side: its switches, the user id, the listener
// of the SDK's initialisation and the set-up of each mediation provider.
// One set of values per process.

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "ads/ryads/DataProtection.h"

namespace Ry::Ads {

struct AssemblyInfo {
  static constexpr const char* Version = "6.0.2";
};

class IConfiguratorListener {
 public:
  virtual ~IConfiguratorListener() = default;
  virtual void OnAdMobInitialized() = 0;
  virtual void OnIronSourceInitialized() = 0;
};

class Configurator {
 public:
  class StubListener : public IConfiguratorListener {
   public:
    void OnAdMobInitialized() override {}
    void OnIronSourceInitialized() override {}
  };

  static void SetListener(std::shared_ptr<IConfiguratorListener> externalListener);
  static std::shared_ptr<IConfiguratorListener> Listener();
  static bool IsLoggingEnabled();
  static void SetLoggingEnabled(bool loggingEnabled);
  static void SetEventReportingEnabled(bool eventReporting);
  static std::string GetUserId();
  static void SetUserId(const std::string& userId);
  // True whatever the SDK does.
  static bool SetupAdMob(std::shared_ptr<IDataProtection> policy, bool isSandboxMode);
  // The second mediation provider is not in this build: always false.
  static bool SetupIronSource(const std::string& appkey, std::shared_ptr<IDataProtection> policy,
                              const std::optional<std::string>& segmentName,
                              const std::optional<std::map<std::string, std::string>>& customParams);
  static void CheckDataProtectionConsistency(std::shared_ptr<IDataProtection> policy);

  // Back to the values of a fresh process (the engine's teardown calls it).
  static void Reset();
};

}  // namespace Ry::Ads
