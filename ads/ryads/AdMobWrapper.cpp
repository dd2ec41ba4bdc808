/*
 * Starts the advertising SDK and turns the data-protection policy into flags for ad requests and
 * consent for the adapters. Init applies the policy through the handler first and only then asks
 * the SDK to initialise; completion sets an atomic flag and tells the configurator's listener
 * through the dispatcher. The two optional flags are guarded by a mutex, since requests read them
 * separately from the code that sets them.
 */
#include "ads/ryads/AdMobWrapper.h"

#include <algorithm>
#include <cctype>
#include <span>

#include "ads/ryads/Configurator.h"
#include "ads/ryads/RYAdsDebug.h"
#include "core/EngineThreadDispatcher.h"
#include "engine/BuildInfo.h"
#include "engine/Debug.h"
#include "engine/SystemInfo.h"
#include "platform/AdvertisingSdk.h"
#include "platform/Crypto.h"

namespace Ry::Ads {

namespace {

void PassConsentToAdapters(bool consent) { platform::AdvertisingSdk::Current()->SetAdapterConsent(consent); }

}  // namespace

AdMobWrapper& AdMobWrapper::Instance() {
  static AdMobWrapper instance;
  return instance;
}

bool AdMobWrapper::Init(const std::shared_ptr<IDataProtection>& policy, bool isSandboxMode) {
  RYAdsDebug::Log("AdMobWrapper Init");
  if (initialized_.load()) {
    // A later setup (another configurator) hears at once that the SDK is up.
    Quillon::Core::EngineThreadDispatcher::Invoke([] { Configurator::Listener()->OnAdMobInitialized(); }, true);
    return true;
  }
  // Must precede Initialize: the handler passes consent to the adapters only while the SDK is not
  // yet initialised. Without a policy both flags keep their values.
  if (policy) policy->Setup(handler_);
  std::shared_ptr<platform::AdvertisingSdk> sdk = platform::AdvertisingSdk::Current();
  if (isSandboxMode || engine::BuildInfo::isDebugBuild()) {
    std::string device = engine::SystemInfo::deviceUniqueIdentifier();
    // The unsigned char parameter matters, as toupper is undefined for negative char values.
    std::transform(device.begin(), device.end(), device.begin(), [](unsigned char c) { return std::toupper(c); });
    sdk->SetTestDeviceIds({device});
  }
  sdk->Initialize([this] {
    // The SDK's thread: only the flag here, the listener on the main thread.
    initialized_.store(true);
    Quillon::Core::EngineThreadDispatcher::Invoke([] { Configurator::Listener()->OnAdMobInitialized(); }, true);
  });
  return true;
}

void AdMobWrapper::SetUserID(const std::string&) {}

std::string AdMobWrapper::encodeMD5string(const std::string& encodedDeviceID) {
  const auto* bytes = reinterpret_cast<const uint8_t*>(encodedDeviceID.data());
  return platform::Crypto::ToHex(platform::Crypto::Md5(std::span<const uint8_t>(bytes, encodedDeviceID.size())));
}

std::optional<bool> AdMobWrapper::NPA() const {
  std::lock_guard lock(mutex_);
  return npa_;
}
void AdMobWrapper::NPA(std::optional<bool> value) {
  std::lock_guard lock(mutex_);
  npa_ = value;
}
std::optional<bool> AdMobWrapper::RDP() const {
  std::lock_guard lock(mutex_);
  return rdp_;
}
void AdMobWrapper::RDP(std::optional<bool> value) {
  std::lock_guard lock(mutex_);
  rdp_ = value;
}

std::vector<std::pair<std::string, std::string>> AdMobWrapper::RequestExtras() const {
  std::lock_guard lock(mutex_);
  std::vector<std::pair<std::string, std::string>> extras;
  // An unset flag adds no entry, which differs from "0". With GDPR consent refused and no CCPA
  // policy applied, the list is just npa = "1".
  if (npa_) extras.emplace_back("npa", *npa_ ? "1" : "0");
  if (rdp_) extras.emplace_back("rdp", *rdp_ ? "1" : "0");
  return extras;
}

void AdMobWrapper::Reset() {
  std::lock_guard lock(mutex_);
  npa_.reset();
  rdp_.reset();
  initialized_.store(false);
}

void AdMobWrapper::PolicyHandler::SetDataProtectionPolicy(const NoDataProtection&) {}

void AdMobWrapper::PolicyHandler::SetDataProtectionPolicy(const GDPRDataProtection& policy) {
  // Consent and flag are opposites: consent true stores false, sent as "0". The flag is updated
  // even after initialisation, while the adapters are not told again.
  owner_.NPA(!policy.Consent);
  if (!owner_.IsInitialized()) PassConsentToAdapters(policy.Consent);
}

void AdMobWrapper::PolicyHandler::SetDataProtectionPolicy(const CCPADataProtection& policy) {
  owner_.RDP(!policy.Consent);
  // Past this point the limited-data setting and the adapter consent are left as they were; only
  // the request flag has changed.
  if (owner_.IsInitialized()) return;
  std::shared_ptr<platform::AdvertisingSdk> sdk = platform::AdvertisingSdk::Current();
  if (policy.Consent) {
    sdk->SetLimitedDataUse({}, 0, 0);
  } else {
    sdk->SetLimitedDataUse({"LDU"}, 1, 1000);
  }
  PassConsentToAdapters(policy.Consent);
}

}  // namespace Ry::Ads
