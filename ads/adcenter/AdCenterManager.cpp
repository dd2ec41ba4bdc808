/*
 * Starts the ad center once and holds back work that arrives before it is ready. Initialize builds
 * the shared objects, the Initializer turns the chosen configuration into placements and ads, and
 * the configurator's end callback leads to OnInitializationComplete, which opens GetAd and runs
 * the queue. Work with a time limit is queued beside a running timer, and a flag shared by the two
 * decides which of them acts.
 */
#include "ads/adcenter/AdCenterManager.h"

#include <algorithm>

#include "ads/adcenter/PreloadAd.h"
#include "engine/Ref.h"

namespace Adcenter {

AdCenterManager::AdCenterManager() = default;
AdCenterManager::~AdCenterManager() { alive_->store(false); }

void AdCenterManager::OnDestroy() {
  alive_->store(false);
  // Waiting requests and their timers go with the manager.
  if (placementsEvents) placementsEvents->Clear();
  actionsAfterInitialization.clear();
  engine::MonoBehaviour::OnDestroy();
}

void AdCenterManager::Initialize(const std::vector<AdCenterConfiguration>& configurations) {
  // The first flag covers a start whose end callback is still awaited, the second a finished one.
  if (isInitializing || initialized_) return;
  isInitializing = true;
  configurator = CreateConfigurator();
  placementsEvents = std::make_shared<PlacementsEvents>();
  adsContainer = std::make_shared<AdsContainer>();
  adUtils = std::make_shared<AdUtils>(configurator, adsContainer);
  // The context copies the container and event pointers, so it has to be built after both exist.
  const AdCenterContext context = GetCurrentContext();
  engine::Ref<AdCenterManager> self(this);
  // This object is gone when Initialize returns; the end callback therefore captures just the
  // manager reference and may run much later.
  Initializer initializer(adsContainer, placementsEvents, configurator);
  initializer.StartInitialization(configurations, context, [self] {
    if (AdCenterManager* manager = self.get()) manager->OnInitializationComplete();
  });
}

AdCenterContext AdCenterManager::GetCurrentContext() {
  AdCenterContext context;
  context.Environment = GetCurrentEnvironment();
  context.OperatingSystem = GetCurrentOS();
  context.Container = adsContainer;
  context.Events = placementsEvents;
  context.Policy = GetCurrentDataProtectionPolicy();
  context.Manager = this;
  return context;
}

void AdCenterManager::UpdateDataProtectionPolicy() {
  if (adUtils) adUtils->SetDataProtectionPolicy(GetCurrentDataProtectionPolicy());
}

void AdCenterManager::OnInitializationComplete() {
  // Set before the queue runs, so that actions can use GetAd and anything they schedule runs at
  // once instead of being queued again.
  initialized_ = true;
  isInitializing = false;
  if (adUtils) adUtils->SetUserId(GetCurrentUserId());
  // Actions queued by the actions themselves run too, in order.
  std::vector<std::function<void()>> queued = std::move(actionsAfterInitialization);
  actionsAfterInitialization.clear();
  for (const auto& action : queued) {
    if (action) action();
  }
}

void AdCenterManager::ScheduleAfterInitialization(std::function<void()> action) {
  if (initialized_) {
    if (action) action();
    return;
  }
  actionsAfterInitialization.push_back(std::move(action));
}

void AdCenterManager::ScheduleAfterInitializationWithTimeout(std::function<void()> action,
                                                             std::function<void()> onTimeoutAction,
                                                             float timerSeconds, const std::string& timerId) {
  // Shared by the timer callback and the queued action. With a 2 second limit and completion after
  // 3, the fallback runs at 2; the action is still in the queue, runs at 3, finds the flag set and
  // does nothing.
  auto timedOut = std::make_shared<bool>(false);
  std::shared_ptr<Utils::Timer> timer =
      timerFactory.CreateTimer(timerId, this, [timedOut, onTimeoutAction = std::move(onTimeoutAction)] {
        *timedOut = true;
        if (onTimeoutAction) onTimeoutAction();
      });
  timer->SetTimeOutSeconds(timerSeconds);
  // Started before scheduling: once initialised, the action runs inside the next call and has to
  // find the timer already running to stop it.
  timer->ResetAndStartTimer();
  ScheduleAfterInitialization([timer, timedOut, action = std::move(action)] {
    timer->StopTimer();
    if (!*timedOut && action) action();
  });
}

void AdCenterManager::PreloadAd(const std::string& adId, std::function<void(bool)> onAdPreloadedCallback) {
  engine::Ref<AdCenterManager> self(this);
  // Both lambdas below need the same function, so it is moved into shared storage.
  auto callback = std::make_shared<std::function<void(bool)>>(std::move(onAdPreloadedCallback));
  ScheduleAfterInitializationWithTimeout(
      [self, adId, callback] {
        AdCenterManager* manager = self.get();
        if (manager == nullptr) return;
        // The namespace is spelled out because inside this class the plain name means the method.
        auto request = std::make_shared<Adcenter::PreloadAd>(manager, manager->placementsEvents, adId, *callback);
        request->Preload();
      },
      [callback] {
        if (*callback) (*callback)(false);
      },
      GetPreloadTimeoutSeconds(), "PreloadAd");
}

std::shared_ptr<Ad> AdCenterManager::GetAd(const std::string& adId) const {
  // The container is filled before the providers have started, so finding an ad there is not
  // enough.
  if (!initialized_ || !adsContainer) return nullptr;
  return adsContainer->GetAd(adId);
}

Initializer::Initializer(std::shared_ptr<AdsContainer> container, std::shared_ptr<PlacementsEvents> events,
                         std::shared_ptr<Configurator> configurator)
    : container_(std::move(container)), events_(std::move(events)), configurator_(std::move(configurator)) {}

const AdCenterConfiguration* Initializer::Select(const std::vector<AdCenterConfiguration>& configurations,
                                                 EnvironmentType environment, OSType os) {
  // The editor plays the development Android configuration.
  if (os == OSType::Editor) {
    // Both values are replaced, so a configuration marked Editor is not picked even when one
    // exists.
    environment = EnvironmentType::Development;
    os = OSType::Android;
  }
  for (const AdCenterConfiguration& configuration : configurations) {
    // The first match wins. The pointer leads into the caller's vector and is valid as long as
    // that vector is unchanged.
    if (configuration.Environment == environment && configuration.OperatingSystem == os) return &configuration;
  }
  return nullptr;
}

void Initializer::StartInitialization(const std::vector<AdCenterConfiguration>& configurations,
                                      const AdCenterContext& context, std::function<void()> onEnd) {
  const AdCenterConfiguration* configuration =
      Select(configurations, context.Environment, context.OperatingSystem);
  // onEnd is not called here, so the manager stays in its initializing state and timed requests
  // end through their fallback.
  if (configuration == nullptr || configurator_ == nullptr) return;
  std::vector<std::shared_ptr<Placement>> placements;
  for (const PlacementConfig& config : configuration->PlacementConfigs) {
    std::shared_ptr<Placement> placement;
    if (config.Type == PlacementType::Interstitial) {
      placement = configurator_->CreateInterstitialPlacement(config);
    } else if (config.Type == PlacementType::RewardedVideo) {
      placement = configurator_->CreateRewardedVideoPlacement(config);
    }
    // A type without a create call, or a placement the configurator declined, leaves null and
    // drops out here.
    if (placement != nullptr) placements.push_back(std::move(placement));
  }
  std::vector<std::shared_ptr<Ad>> ads;
  for (const AdConfig& config : configuration->AdConfigs) {
    auto ad = std::make_shared<Ad>();
    ad->Id = config.Id;
    // The outer walk is over the created placements, which sets the waterfall order: a list of
    // first, second gives that order even to an ad that names second, first.
    for (const auto& placement : placements) {
      if (std::find(config.PlacementsId.begin(), config.PlacementsId.end(), placement->Id()) != config.PlacementsId.end()) {
        ad->Placements.push_back(placement);
      }
    }
    if (!ad->Placements.empty()) ads.push_back(std::move(ad));
  }
  // Filled before the configurator starts, since its end callback may come before Initialize
  // returns and make GetAd answer.
  container_->SetPlacements(placements);
  container_->SetAds(ads);
  configurator_->Initialize(*configuration, context, std::move(onEnd));
}

}  // namespace Adcenter
