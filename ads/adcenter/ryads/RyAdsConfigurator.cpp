/*
 * Turns ad-center calls into calls on the ads wrapper: it wraps the wrapper's placements as
 * RyAdsPlacement, starts the configured providers, and forwards tracking events. Initialize
 * installs the listeners first and then starts the providers, keeping a count for each provider it
 * has to wait for. The providers answer through OnAdMobInitialized and OnIronSourceInitialized,
 * and the stored end callback runs once no count is left above zero. The tracking methods share
 * one path: find the ad's current placement, put the ad's id on it as reporting name, then raise
 * the event.
 */
#include "ads/adcenter/ryads/RyAdsConfigurator.h"

#include "ads/adcenter/Ad.h"
#include "ads/adcenter/ryads/RyAdsEventsListener.h"
#include "ads/adcenter/ryads/RyAdsPlacement.h"
#include "ads/ryads/AdMobWrapper.h"
#include "ads/ryads/EventReport.h"
#include "ads/ryads/Interstitials.h"
#include "engine/Debug.h"

#include <typeinfo>

namespace Adcenter::RyAds {

namespace {

// Passes a null placement through as null, so a caller can tell a refused creation from a usable
// placement instead of getting a wrapper around nothing.
std::shared_ptr<Adcenter::Placement> Wrap(const PlacementConfig& config, std::shared_ptr<Ry::Ads::Placement> placement) {
  if (placement == nullptr) return nullptr;
  return std::make_shared<RyAdsPlacement>(config.Id, config.Type, std::move(placement));
}

// Null means the ad has no current placement, and the tracking methods then do nothing. A current
// placement of another type is a programming error and throws std::bad_cast.
std::shared_ptr<RyAdsPlacement> CurrentBridged(const Ad& ad) {
  std::shared_ptr<Adcenter::Placement> current = ad.GetCurrentPlacement();
  if (current == nullptr) return nullptr;
  auto bridged = std::dynamic_pointer_cast<RyAdsPlacement>(current);
  if (bridged == nullptr) throw std::bad_cast();
  return bridged;
}

}  // namespace

std::shared_ptr<Adcenter::Placement> RyAdsConfigurator::CreateRewardedVideoPlacement(const PlacementConfig& config) {
  switch (config.Provider) {
    case ProviderType::Admob: return Wrap(config, Ry::Ads::RewardedVideos::CreateAdMobPlacement(config.UnitIdKey));
    case ProviderType::IronSource:
      return Wrap(config, Ry::Ads::RewardedVideos::CreateIronSourcePlacement(config.UnitIdKey));
    // A provider without a case here yields no placement rather than an error, so callers must
    // expect null.
    default: return nullptr;
  }
}

std::shared_ptr<Adcenter::Placement> RyAdsConfigurator::CreateInterstitialPlacement(const PlacementConfig& config) {
  switch (config.Provider) {
    case ProviderType::Admob: return Wrap(config, Ry::Ads::Interstitials::CreateAdMobPlacement(config.UnitIdKey));
    case ProviderType::IronSource:
      return Wrap(config, Ry::Ads::Interstitials::CreateIronSourcePlacement(config.UnitIdKey));
    default: return nullptr;
  }
}

std::shared_ptr<Ry::Ads::IDataProtection> RyAdsConfigurator::MakeDataProtection(const DataProtectionPolicy& policy) {
  switch (policy.PolicyType) {
    case DataProtectionPolicyType::CCPA: return std::make_shared<Ry::Ads::CCPADataProtection>(policy.ConsentGiven);
    case DataProtectionPolicyType::GDPR: return std::make_shared<Ry::Ads::GDPRDataProtection>(policy.ConsentGiven);
    // A policy that is neither CCPA nor GDPR gets the no-protection object, so the result is never
    // null.
    default: return std::make_shared<Ry::Ads::NoDataProtection>();
  }
}

void RyAdsConfigurator::Initialize(const AdCenterConfiguration& configuration, const AdCenterContext& context,
                                   std::function<void()> onEnd) {
  onEndCallback = std::move(onEnd);
  providersWaitingInitialization.clear();
  Ry::Ads::Configurator::SetEventReportingEnabled(true);
  listener_ = std::make_shared<RyAdsEventsListener>(context);
  Ry::Ads::RewardedVideos::SetListener(listener_);
  Ry::Ads::Interstitials::SetListener(listener_);
  // shared_from_this needs this object to be owned by a shared_ptr already; otherwise it throws
  // std::bad_weak_ptr. The listeners are set before any provider starts, so early callbacks have
  // somewhere to go.
  Ry::Ads::Configurator::SetListener(shared_from_this());
  // A refused show is reported through the listener of this initialisation.
  if (context.Container) {
    for (const auto& [id, placement] : context.Container->Placements) {
      // Placements of other types in the container are skipped. The placement keeps just a weak
      // pointer, so listener_ here is an owner that must stay set.
      if (auto bridged = std::dynamic_pointer_cast<RyAdsPlacement>(placement)) bridged->SetEventsListener(listener_);
    }
  }
  const bool sandbox = configuration.Environment == EnvironmentType::Development;
  for (const auto& [provider, settings] : configuration.ProviderConfigs) {
    std::shared_ptr<Ry::Ads::IDataProtection> protection = MakeDataProtection(context.Policy);
    if (provider == ProviderType::Admob) {
      const std::optional<std::string> key = SafeGet(settings, std::string(kAdMobAppKey));
      // A provider with no key is neither started nor waited for. For AdMob the key acts as a gate
      // only: it is not handed to SetupAdMob.
      if (!key || key->empty()) continue;
      // The entry goes in before the set-up call, so that the provider's report has a count to
      // lower.
      providersWaitingInitialization[ProviderType::Admob] = 1;
      Ry::Ads::Configurator::SetupAdMob(protection, sandbox);
    } else if (provider == ProviderType::IronSource) {
      const std::optional<std::string> key = SafeGet(settings, std::string(kIronSourceAppKey));
      if (!key || key->empty()) continue;
      providersWaitingInitialization[ProviderType::IronSource] = 1;
      // A provider that refused its set-up never reports: waiting for it would
      // leave the ad center uninitialised for good.
      if (!Ry::Ads::Configurator::SetupIronSource(*key, protection, std::nullopt, std::nullopt)) {
        engine::Debug::LogWarning("ads: the IronSource set-up was refused; the ad center does not wait for it");
        providersWaitingInitialization.Erase(ProviderType::IronSource);
      }
    }
  }
  // With nothing to wait for, no report would ever end the initialisation, so it ends here.
  if (providersWaitingInitialization.empty() && onEndCallback) onEndCallback();
}

// Example with both providers waiting at 1: AdMob's report lowers its count to 0, but IronSource
// still holds 1, so the loop returns. IronSource's report brings the last count to 0 and the
// callback runs. Entries stay in the map at zero, and a provider without an entry changes no
// count.
void RyAdsConfigurator::ProviderReported(ProviderType provider) {
  if (int32_t* waiting = providersWaitingInitialization.Find(provider)) --*waiting;
  for (const auto& [each, count] : providersWaitingInitialization) {
    if (count >= 1) return;
  }
  if (onEndCallback) onEndCallback();
}

void RyAdsConfigurator::OnAdMobInitialized() { ProviderReported(ProviderType::Admob); }
void RyAdsConfigurator::OnIronSourceInitialized() { ProviderReported(ProviderType::IronSource); }

void RyAdsConfigurator::SetUserId(const std::string& userId) { Ry::Ads::Configurator::SetUserId(userId); }

void RyAdsConfigurator::SetDataProtectionPolicy(const DataProtectionPolicy& policy) {
  // The providers keep the regime they started with; the request flags follow the change.
  std::shared_ptr<Ry::Ads::IDataProtection> protection = MakeDataProtection(policy);
  protection->Setup(Ry::Ads::AdMobWrapper::Instance().DataProtectionHandler());
}

void RyAdsConfigurator::TrackRewardedVideosRewardAttribution(const Ad& ad) {
  auto placement = CurrentBridged(ad);
  if (!placement) return;
  // The event call receives the placement and not the ad, so the ad's id has to be on the
  // placement beforehand.
  placement->SetEventReportingName(ad.Id);
  Ry::Ads::EventReport::RewardedVideosRewardAttribution(placement->WrapperPlacement().get(), "unknown", 0);
}

void RyAdsConfigurator::TrackRewardedVideoButtonPress(const Ad& ad) {
  auto placement = CurrentBridged(ad);
  if (!placement) return;
  placement->SetEventReportingName(ad.Id);
  Ry::Ads::EventReport::RewardedVideosButtonPress(placement->WrapperPlacement().get());
}

void RyAdsConfigurator::TrackInterstitialOpportunity(const Ad& ad) {
  auto placement = CurrentBridged(ad);
  if (!placement) return;
  placement->SetEventReportingName(ad.Id);
  Ry::Ads::EventReport::AdOpportunity(placement->WrapperPlacement().get());
}

}  // namespace Adcenter::RyAds
