/*
 * Drives one SDK advert at a time for a placement and turns its events into the placement's own
 * callbacks. Make builds the object and then calls Create, which takes the first advert; each
 * preload swaps in a fresh one and queues its load, and a show is queued in the same way. The
 * advert pointer and the registered flag are shared between threads under advertMutex_, which is
 * held just long enough to read or change them and is released before calls into the advert.
 * Results of loading and showing come back later through the handlers.
 */
#include "ads/ryads/AdMobPlacements.h"

#include <cmath>
#include <limits>

#include "ads/ryads/AdMobWrapper.h"
#include "ads/ryads/Configurator.h"
#include "ads/ryads/NetworkNames.h"
#include "ads/ryads/RYAdsDebug.h"
#include "core/EngineThreadDispatcher.h"

namespace Ry::Ads {

namespace {

// Micro-units to the currency's units as the SDK's own bindings do it: in
// 32-bit floats, widened at the end.
double RevenueFromMicros(int64_t micros) {
  // 2,500,000 micros give exactly 2.5. A float holds about seven significant digits, so larger
  // amounts are rounded: 16,777,217 micros are already 16,777,216 after the cast.
  const float value = static_cast<float>(micros) / 1000000.0f;
  return static_cast<double>(value);
}

// Drops the fraction towards zero and clamps: 2.9 gives 2, -2.9 gives -2, 3e9 gives 2147483647.
// The checks must come before the cast, as converting NaN or an out-of-range double to an integer
// is undefined behaviour.
int32_t TruncatedAmount(double amount) {
  if (std::isnan(amount)) return 0;
  const double truncated = std::trunc(amount);
  if (truncated >= static_cast<double>(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
  if (truncated <= static_cast<double>(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(truncated);
}

}  // namespace

AdMobPlacement::AdMobPlacement(AdFormat format, const std::string& adUnitId)
    : Placement(format, ADMOB_PROVIDER_NAME, adUnitId) {}

platform::AdvertFormat AdMobPlacement::SdkFormat() const {
  return Format() == AdFormat::RewardedVideos ? platform::AdvertFormat::Rewarded : platform::AdvertFormat::Interstitial;
}

void AdMobPlacement::Create() {
  NetworkNames::EnsureLoaded();
  {
    std::lock_guard lock(advertMutex_);
    // The scope ends before RegisterHandlers, which locks the same non-recursive mutex.
    advert_ = platform::AdvertisingSdk::Current()->CreateAdvert(SdkFormat(), MediatorKey());
  }
  RegisterHandlers();
}

std::shared_ptr<platform::AdvertObject> AdMobPlacement::CurrentAdvert() const {
  std::lock_guard lock(advertMutex_);
  return advert_;
}

bool AdMobPlacement::FromCurrent(platform::AdvertObject* sender) const {
  std::lock_guard lock(advertMutex_);
  // Compares identity only, so a late event from a replaced advert is turned down, and after
  // Dispose every sender is.
  return sender != nullptr && advert_ != nullptr && advert_.get() == sender;
}

void AdMobPlacement::RegisterHandlers() {
  std::shared_ptr<platform::AdvertObject> advert;
  {
    std::lock_guard lock(advertMutex_);
    // A second call does nothing until DeregisterHandlers clears the flag.
    if (registered_ || advert_ == nullptr) return;
    registered_ = true;
    // The copy lets SetHandlers run without the lock; a handler fired from inside that call would
    // need the mutex in FromCurrent.
    advert = advert_;
  }
  // A strong pointer here would close an ownership ring from placement to advert to handlers and
  // back, and the placement would never be freed.
  std::weak_ptr<Placement> weak = weak_from_this();
  auto owner = [weak](platform::AdvertObject* sender) -> std::shared_ptr<AdMobPlacement> {
    // The downcast holds because the weak pointer was taken from this very AdMobPlacement. The
    // returned shared pointer keeps the placement alive while the handler runs.
    auto placement = std::static_pointer_cast<AdMobPlacement>(weak.lock());
    if (!placement || !placement->FromCurrent(sender)) return nullptr;
    return placement;
  };
  platform::AdvertObject::Handlers handlers;
  handlers.loaded = [owner](platform::AdvertObject* sender) {
    if (auto p = owner(sender)) p->OnPlacementLoaded(p->GetMediationNetworkName(), true, "");
  };
  handlers.failedToLoad = [owner](platform::AdvertObject* sender, const std::string& error, const std::string& info) {
    auto p = owner(sender);
    if (!p) return;
    // The SDK's error text goes to the log only; the placement gets a plain failure with an empty
    // message.
    RYAdsDebug::Log(error + ", Response Info: " + info);
    p->OnPlacementLoaded(p->GetMediationNetworkName(), false, "");
  };
  handlers.opening = [owner](platform::AdvertObject* sender) {
    if (auto p = owner(sender)) p->OnPlacementShown(p->GetMediationNetworkName(), true, "");
  };
  handlers.failedToShow = [owner](platform::AdvertObject* sender, const std::string&) {
    if (auto p = owner(sender)) p->OnPlacementShown(p->GetMediationNetworkName(), false, "");
  };
  handlers.closed = [owner](platform::AdvertObject* sender) {
    if (auto p = owner(sender)) p->OnPlacementDismissed(p->GetMediationNetworkName());
  };
  handlers.clicked = [owner](platform::AdvertObject* sender) {
    if (auto p = owner(sender)) p->OnPlacementClicked(p->GetMediationNetworkName());
  };
  handlers.paid = [owner](platform::AdvertObject* sender, const platform::AdvertValue& value) {
    if (auto p = owner(sender)) {
      p->OnPlacementImpressionRegistered(p->GetMediationNetworkName(),
                                         ImpressionData(RevenueFromMicros(value.valueMicros), value.currencyCode, "", ""));
    }
  };
  if (Format() == AdFormat::RewardedVideos) {
    handlers.earnedReward = [owner](platform::AdvertObject* sender, const platform::AdvertReward& reward) {
      if (auto p = owner(sender)) p->OnPlacementRewarded(p->GetMediationNetworkName(), reward.type, TruncatedAmount(reward.amount));
    };
  }
  advert->SetHandlers(std::move(handlers));
}

void AdMobPlacement::DeregisterHandlers() {
  std::shared_ptr<platform::AdvertObject> advert;
  {
    std::lock_guard lock(advertMutex_);
    if (!registered_) return;
    registered_ = false;
    advert = advert_;
  }
  if (advert) advert->SetHandlers({});
}

// Works only after Create and before Dispose, since it needs an advert to replace. True means that
// the load was queued; whether it succeeded arrives through the loaded or failedToLoad handler.
bool AdMobPlacement::PreloadImpl() {
  std::shared_ptr<platform::AdvertObject> previous;
  {
    std::lock_guard lock(advertMutex_);
    previous = advert_;
  }
  if (previous == nullptr) {
    RYAdsDebug::LogError(Format() == AdFormat::RewardedVideos
                             ? "Trying to load AdMob Rewarded Video but it hasn't been created yet!"
                             : "Trying to load AdMob interstitial but it wasn't created yet!");
    return false;
  }
  // Must come before the swap: it clears registered_, without which RegisterHandlers would return
  // early and the fresh advert would have no handlers.
  DeregisterHandlers();
  // The earlier advert is done with: destroyed, so it neither leaks nor speaks again.
  previous->Destroy();
  std::shared_ptr<platform::AdvertObject> fresh = platform::AdvertisingSdk::Current()->CreateAdvert(SdkFormat(), MediatorKey());
  {
    std::lock_guard lock(advertMutex_);
    advert_ = fresh;
  }
  RegisterHandlers();
  // The queued load does not keep the advert alive: if another preload or Dispose drops it first,
  // the call finds nothing and does nothing.
  std::weak_ptr<platform::AdvertObject> weakAdvert = fresh;
  Quillon::Core::EngineThreadDispatcher::Invoke(
      [weakAdvert] {
        if (auto advert = weakAdvert.lock()) {
          platform::AdvertRequest request;
          // Read when the queued call runs, so privacy flags changed since the preload still reach
          // this request.
          request.extras = AdMobWrapper::Instance().RequestExtras();
          advert->Load(request);
        }
      },
      true);
  return true;
}

// Every refusal happens here, before anything is queued. True means that the show was handed over;
// the opening or failedToShow handler tells the outcome.
bool AdMobPlacement::ShowImpl() {
  std::shared_ptr<platform::AdvertObject> advert = CurrentAdvert();
  const bool rewarded = Format() == AdFormat::RewardedVideos;
  if (advert == nullptr) {
    RYAdsDebug::LogError(rewarded ? "Trying to show an AdMob Rewarded Video but it's null!"
                                  : "Tried to call Shown on a Placement that is null.");
    return false;
  }
  if (!advert->IsLoaded()) {
    RYAdsDebug::LogError(rewarded ? "Trying to display AdMob rewarded video that isn't loaded!"
                                  : "Trying to display AdMob interstitial that isn't loaded yet.");
    return false;
  }
  std::optional<std::string> customData;
  if (rewarded) {
    const std::optional<CustomParamsMap> params = CustomParams();
    // No parameters leave customData unset, one passes its value and drops its key, and two or
    // more refuse the show.
    if (params && params->size() >= 2) {
      RYAdsDebug::LogError("AdMob mediation doesn't support more than 1 custom parameter!");
      return false;
    }
    if (params && !params->empty()) customData = params->begin()->second;
  }
  std::weak_ptr<platform::AdvertObject> weakAdvert = advert;
  Quillon::Core::EngineThreadDispatcher::Invoke(
      [weakAdvert, rewarded, customData] {
        auto target = weakAdvert.lock();
        if (!target) return;
        // Has to precede Show so that the verification data is in place when the rewarded advert
        // starts. The user id is the one set at that moment, not at the time of the request.
        if (rewarded) target->SetServerSideVerification(Configurator::GetUserId(), customData);
        target->Show();
      },
      true);
  return true;
}

std::string AdMobPlacement::GetMediationNetworkName() const {
  std::shared_ptr<platform::AdvertObject> advert = CurrentAdvert();
  if (advert == nullptr) {
    RYAdsDebug::Log(Format() == AdFormat::RewardedVideos ? "Can't figure out network name because RewardedVideo is null"
                                                          : "Can't figure out network name because Interstitial is null");
    return UNKNOWN;
  }
  // An advert without an adapter class name is passed to the filter as an empty string; UNKNOWN is
  // kept for having no advert.
  return NetworkNames::FilterNetworkNameFromAdapter(advert->ResponseAdapterClassName().value_or(""));
}

// Handlers go first so that destroying the advert raises no placement events. The pointer is moved
// out under the lock, so other threads see either the advert or null, and Destroy runs outside it.
// A later preload or show then fails on the null check.
void AdMobPlacement::Dispose() {
  DeregisterHandlers();
  std::shared_ptr<platform::AdvertObject> advert;
  {
    std::lock_guard lock(advertMutex_);
    advert = std::move(advert_);
    advert_.reset();
  }
  if (advert) advert->Destroy();
  Placement::Dispose();
}

std::shared_ptr<AdMobInterstitialsPlacement> AdMobInterstitialsPlacement::Make(const std::string& adUnitId) {
  auto placement = std::make_shared<AdMobInterstitialsPlacement>(adUnitId);
  // Calling this from the constructor would not work: weak_from_this is empty until a shared_ptr
  // owns the object, and the handlers would then ignore every event.
  placement->Create();
  return placement;
}

std::shared_ptr<AdMobRewardedVideosPlacement> AdMobRewardedVideosPlacement::Make(const std::string& adUnitId) {
  auto placement = std::make_shared<AdMobRewardedVideosPlacement>(adUnitId);
  placement->Create();
  return placement;
}

}  // namespace Ry::Ads
