#pragma once
// The one object that starts the advertising SDK and keeps the two privacy
// flags every ad request carries: "npa" (non-personalised ads, from GDPR)
// and "rdp" (restricted data processing, from CCPA).

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ads/ryads/DataProtection.h"

namespace Ry::Ads {

class AdMobWrapper {
 public:
  class PolicyHandler : public IDataProtectionHandler {
   public:
    explicit PolicyHandler(AdMobWrapper& owner) : owner_(owner) {}
    void SetDataProtectionPolicy(const NoDataProtection& policy) override;
    void SetDataProtectionPolicy(const GDPRDataProtection& policy) override;
    void SetDataProtectionPolicy(const CCPADataProtection& policy) override;

   private:
    AdMobWrapper& owner_;
  };

  static AdMobWrapper& Instance();

  // Always true; the SDK is asked again until its first completion arrives.
  bool Init(const std::shared_ptr<IDataProtection>& policy, bool isSandboxMode);
  void SetUserID(const std::string& userId);
  static std::string encodeMD5string(const std::string& encodedDeviceID);

  std::optional<bool> NPA() const;
  void NPA(std::optional<bool> value);
  std::optional<bool> RDP() const;
  void RDP(std::optional<bool> value);
  PolicyHandler& DataProtectionHandler() { return handler_; }
  bool IsInitialized() const { return initialized_.load(); }
  // The extras of the next ad request, in order.
  std::vector<std::pair<std::string, std::string>> RequestExtras() const;

  void Reset();

 private:
  AdMobWrapper() : handler_(*this) {}
  mutable std::mutex mutex_;
  std::optional<bool> npa_;
  std::optional<bool> rdp_;
  PolicyHandler handler_;
  std::atomic<bool> initialized_{false};
};

}  // namespace Ry::Ads
