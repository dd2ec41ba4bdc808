/*
 * Keeps the wrapper's process-wide settings in one lazily built State and forwards the set-up to
 * the AdMob wrapper. Accessors lock its mutex and return copies, so callers use the values without
 * holding the lock. SetupAdMob first compares the policy with the one stored by the previous
 * set-up, then starts the SDK. The engine's reset hook brings everything back to the defaults.
 */
#include "ads/ryads/Configurator.h"

#include <mutex>

#include "ads/ryads/AdMobWrapper.h"
#include "ads/ryads/EventReport.h"
#include "ads/ryads/RYAdsDebug.h"
#include "engine/BuildInfo.h"
#include "engine/Debug.h"
#include "engine/Engine.h"

namespace Ry::Ads {

namespace {

struct State {
  std::mutex mutex;
  bool loggingEnabled = engine::BuildInfo::isDebugBuild();
  std::string userId;
  std::shared_ptr<IDataProtection> storedDataProtection;
  std::shared_ptr<IConfiguratorListener> listener = std::make_shared<Configurator::StubListener>();
};

State& state() {
  static State s;
  // The comma expression registers the hook and yields true; being a static's initialiser, it runs
  // once, on the first call, even with several threads.
  static const bool reset = (engine::OnEngineReset([] { Configurator::Reset(); }), true);
  (void)reset;
  return s;
}

}  // namespace

void Configurator::SetListener(std::shared_ptr<IConfiguratorListener> externalListener) {
  std::lock_guard lock(state().mutex);
  // Null installs the stub, so Listener() never returns null and its callers can use the result
  // unchecked.
  state().listener = externalListener ? std::move(externalListener) : std::make_shared<StubListener>();
}

std::shared_ptr<IConfiguratorListener> Configurator::Listener() {
  std::lock_guard lock(state().mutex);
  return state().listener;
}

bool Configurator::IsLoggingEnabled() {
  std::lock_guard lock(state().mutex);
  return state().loggingEnabled;
}

void Configurator::SetLoggingEnabled(bool loggingEnabled) {
  std::lock_guard lock(state().mutex);
  state().loggingEnabled = loggingEnabled;
}

void Configurator::SetEventReportingEnabled(bool eventReporting) { EventReport::EventLogging(eventReporting); }

std::string Configurator::GetUserId() {
  std::lock_guard lock(state().mutex);
  return state().userId;
}

void Configurator::SetUserId(const std::string& userId) {
  std::lock_guard lock(state().mutex);
  if (state().userId != userId) state().userId = userId;
}

bool Configurator::SetupAdMob(std::shared_ptr<IDataProtection> policy, bool isSandboxMode) {
  CheckDataProtectionConsistency(policy);
  AdMobWrapper::Instance().Init(policy, isSandboxMode);
  return true;
}

bool Configurator::SetupIronSource(const std::string&, std::shared_ptr<IDataProtection>,
                                   const std::optional<std::string>&,
                                   const std::optional<std::map<std::string, std::string>>&) {
  RYAdsDebug::LogError("Trying to setup IronSource mediation but it was not included!");
  return false;
}

void Configurator::CheckDataProtectionConsistency(std::shared_ptr<IDataProtection> policy) {
  bool changed = false;
  {
    std::lock_guard lock(state().mutex);
    // The first policy has nothing to differ from and is no change. Consent going from true to
    // false is one, and so is a stored policy followed by null. The new policy is stored either
    // way.
    changed = state().storedDataProtection != nullptr && !state().storedDataProtection->IsSamePolicy(policy.get());
    state().storedDataProtection = std::move(policy);
  }
  // Logged after unlocking: the mutex is not recursive, so logging that asked for a setting here
  // would deadlock.
  if (changed) RYAdsDebug::LogError("ATTENTION! Changes in the data protection policy detected. This may not work as intended.");
}

void Configurator::Reset() {
  {
    std::lock_guard lock(state().mutex);
    state().loggingEnabled = engine::BuildInfo::isDebugBuild();
    state().userId.clear();
    state().storedDataProtection.reset();
    state().listener = std::make_shared<StubListener>();
  }
  AdMobWrapper::Instance().Reset();
  EventReport::Reset();
}

}  // namespace Ry::Ads
