#pragma once
// The mobile advertising SDK with mediation, as the ads wrapper sees it: one
// initialisation, privacy settings for the mediation adapters, and advert
// objects (one loaded advert each) that raise their events on the SDK's own
// thread. The desktop build carries its own implementation
// (DesktopAdvertisingSdk); a device build would put the real SDK behind it.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace platform {

enum class AdvertFormat { Interstitial, Rewarded };

// Extras travel with each load request, in order.
struct AdvertRequest {
  std::vector<std::pair<std::string, std::string>> extras;
};

// A paid impression: the value in micro-units of the currency.
struct AdvertValue {
  int64_t valueMicros = 0;
  std::string currencyCode;
};

struct AdvertReward {
  std::string type;
  double amount = 0.0;
};

class AdvertObject {
 public:
  // Every handler gets the object that raised the event (the sender).
  struct Handlers {
    std::function<void(AdvertObject*)> loaded;
    std::function<void(AdvertObject*, const std::string& error, const std::string& responseInfo)> failedToLoad;
    std::function<void(AdvertObject*)> opening;
    std::function<void(AdvertObject*)> closed;
    std::function<void(AdvertObject*, const std::string& error)> failedToShow;
    std::function<void(AdvertObject*)> clicked;
    std::function<void(AdvertObject*, const AdvertValue&)> paid;
    std::function<void(AdvertObject*, const AdvertReward&)> earnedReward;  // rewarded adverts only
  };

  virtual ~AdvertObject() = default;
  virtual AdvertFormat Format() const = 0;
  virtual const std::string& UnitId() const = 0;
  // Replaces the attached handlers; empty handlers detach them.
  virtual void SetHandlers(Handlers handlers) = 0;
  virtual void Load(const AdvertRequest& request) = 0;
  virtual bool IsLoaded() const = 0;
  // Rewarded adverts: who is rewarded and the custom data the reward server checks.
  virtual void SetServerSideVerification(const std::string& userId, const std::optional<std::string>& customData) = 0;
  virtual void Show() = 0;
  // The class name of the mediation adapter that served the loaded advert.
  virtual std::optional<std::string> ResponseAdapterClassName() const = 0;
  // No event of a destroyed object is raised afterwards.
  virtual void Destroy() = 0;
};

class AdvertisingSdk {
 public:
  virtual ~AdvertisingSdk() = default;
  // onComplete runs once, on the SDK's thread, when the SDK is ready.
  virtual void Initialize(std::function<void()> onComplete) = 0;
  virtual void SetTestDeviceIds(std::vector<std::string> ids) = 0;
  // The consent setting of the mediation adapters that take one.
  virtual void SetAdapterConsent(bool consent) = 0;
  // The data-processing options of the adapter that supports limited data use.
  virtual void SetLimitedDataUse(std::vector<std::string> options, int32_t country, int32_t state) = 0;
  virtual std::shared_ptr<AdvertObject> CreateAdvert(AdvertFormat format, const std::string& unitId) = 0;

  // The SDK in use: the desktop one unless another was set.
  static std::shared_ptr<AdvertisingSdk> Current();
  static void SetCurrent(std::shared_ptr<AdvertisingSdk> sdk);
};

}  // namespace platform
