#include "ads/adcenter/ryads/RyAdsPlacement.h"

#include "ads/adcenter/ryads/RyAdsEventsListener.h"

namespace Adcenter::RyAds {

bool RyAdsPlacement::IsReady() const { return placement_ != nullptr && placement_->IsReady(); }

void RyAdsPlacement::Show() {
  const bool started = IsReady() && placement_->Show();
  if (started) return;
  if (auto listener = listener_.lock()) {
    listener->ReportShowNotStarted(shared_from_this());
  }
}

void RyAdsPlacement::Preload() {
  if (placement_ == nullptr || placement_->IsReady()) return;
  if (placement_->Preload()) return;
  // A load the wrapper refused never answers: without a failed answer the
  // placement would stay marked as loading and no preload would ask again.
  if (auto listener = listener_.lock()) listener->ReportLoadRefused(shared_from_this());
}

void RyAdsPlacement::SetToken(const std::string& token) {
  if (token.empty() || placement_ == nullptr) return;
  Ry::Ads::Placement::CustomParamsMap params = placement_->CustomParams().value_or(Ry::Ads::Placement::CustomParamsMap{});
  params.erase(kTokenKey);
  params.emplace(kTokenKey, token);
  placement_->CustomParams(std::move(params));
}

void RyAdsPlacement::SetEventReportingName(const std::string& name) {
  if (placement_ != nullptr) placement_->EventReportingName(name);
}

}  // namespace Adcenter::RyAds
