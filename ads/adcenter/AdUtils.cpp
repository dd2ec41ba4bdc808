#include "ads/adcenter/Ad.h"
#include "ads/adcenter/Configurator.h"
#include "engine/Debug.h"

namespace Adcenter {

AdUtils::AdUtils(std::shared_ptr<Configurator> configurator, std::shared_ptr<AdsContainer> container)
    : configurator_(std::move(configurator)), container_(std::move(container)) {}

void AdUtils::SetUserId(const std::string& userId) {
  if (configurator_) configurator_->SetUserId(userId);
}

void AdUtils::SetDataProtectionPolicy(const DataProtectionPolicy& policy) {
  if (configurator_) configurator_->SetDataProtectionPolicy(policy);
}

void AdUtils::TrackRewardedVideoButtonPress(const std::string& adId) {
  if (!configurator_ || !container_) return;
  if (auto ad = container_->GetAd(adId)) configurator_->TrackRewardedVideoButtonPress(*ad);
}

void AdUtils::TrackRewardedVideosRewardAttribution(const std::string& adId) {
  if (!configurator_ || !container_) return;
  if (auto ad = container_->GetAd(adId)) configurator_->TrackRewardedVideosRewardAttribution(*ad);
}

void AdUtils::TrackInterstitialOpportunity(const std::string& adId) {
  if (!configurator_ || !container_) return;
  if (auto ad = container_->GetAd(adId)) configurator_->TrackInterstitialOpportunity(*ad);
}

std::function<void(const std::string&)>& AdCenterLogger::Logger() {
  static std::function<void(const std::string&)> logger = [](const std::string& text) { engine::Debug::Log(text); };
  return logger;
}

std::function<void(const std::string&)>& AdCenterLogger::ErrorLogger() {
  static std::function<void(const std::string&)> logger = [](const std::string& text) { engine::Debug::Log(text); };
  return logger;
}

}  // namespace Adcenter
