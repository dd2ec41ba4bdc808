#pragma once
// One show request for an ad id: it picks the first ready placement of the
// ad's waterfall and, for a rewarded video, brackets the show with the
// game's token request before and its reward request after. Every request
// ends with exactly one shown outcome; a rewarded one that reached its shown
// event also gets exactly one reward outcome. A guard time-out ends a request
// that nothing else ends (a token that never comes, a show that starts
// nothing) as failed.

#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "ads/adcenter/AdCenterManager.h"
#include "engine/Ref.h"

namespace Adcenter {

template <class TRewardResponse>
class ShowAd : public std::enable_shared_from_this<ShowAd<TRewardResponse>> {
 public:
  using RewardCallback = std::function<void(bool, const std::optional<TRewardResponse>&)>;

  ShowAd(AdCenterManager* manager, std::shared_ptr<PlacementsEvents> events, std::string adId,
         AdCenterManager::ShownCallback onAdShownCallback, RewardCallback onAdRewardResponse,
         AdCenterManager::RevenueCallback onAdRevenueRegistered)
      : adCenterManager(manager),
        placementsEvents(std::move(events)),
        adId(std::move(adId)),
        onAdShownCallback(std::move(onAdShownCallback)),
        onAdRewardResponse(std::move(onAdRewardResponse)),
        onAdRevenueRegistered(std::move(onAdRevenueRegistered)) {}

  void Show() {
    std::shared_ptr<Ad> ad = RetrieveAdToShow();
    std::shared_ptr<Placement> placement = ad ? SelectPlacementToShow(*ad) : nullptr;
    if (ad == nullptr || placement == nullptr) {
      ReportShown(failedAdShownData);
      return;
    }
    ad_ = ad;
    placement_ = placement;
    StartGuard();
    auto self = this->shared_from_this();
    if (IsAdRewarded()) {
      RequestToken([self](const std::string& token, const std::string& rawToken) {
        self->ShowPlacement(self->placement_, token, [self, rawToken](const AdShownData& data) {
          if (!self->OnShownEvent(data)) return;
          self->RequestReward(rawToken, data.Result);
        });
      });
      return;
    }
    ShowPlacement(placement, "", [self](const AdShownData& data) { self->OnShownEvent(data); });
  }

  // The record of every show that never started.
  const AdShownData failedAdShownData{ShowResult::Failed, false, ""};

 private:
  std::shared_ptr<Ad> RetrieveAdToShow() const {
    AdCenterManager* manager = adCenterManager.get();
    if (manager == nullptr || !manager->Initialized() || adId.empty()) return nullptr;
    std::shared_ptr<Ad> ad = manager->GetAd(adId);
    if (ad == nullptr || !ad->IsAdReady()) return nullptr;
    return ad;
  }

  // An ad may mix both types: the placement selected for this show decides.
  bool IsAdRewarded() const { return placement_ != nullptr && placement_->Type() == PlacementType::RewardedVideo; }

  static std::shared_ptr<Placement> SelectPlacementToShow(Ad& ad) {
    for (size_t i = 0; i < ad.Placements.size(); ++i) {
      if (ad.Placements[i]->IsReady()) {
        ad.SetCurrentPlacement(static_cast<int32_t>(i));
        return ad.Placements[i];
      }
    }
    return nullptr;
  }

  void RequestToken(std::function<void(const std::string&, const std::string&)> onSuccess) {
    AdCenterManager* manager = adCenterManager.get();
    if (manager == nullptr) return;
    auto self = this->shared_from_this();
    manager->CallRequestToken(ad_->Id, [self, onSuccess](const std::optional<std::string>& rawToken) {
      // An answer after the guard ended the request is late.
      if (self->shownReported_) return;
      AdCenterManager* m = self->adCenterManager.get();
      std::optional<std::string> token;
      if (rawToken && !rawToken->empty() && m != nullptr) token = m->ExtractTokenFromRaw(*rawToken);
      if (!token || token->empty()) {
        self->ReportShown(self->failedAdShownData);
        return;
      }
      self->ad_->Token = *token;
      self->ad_->RawToken = *rawToken;
      onSuccess(*token, *rawToken);
    });
  }

  void ShowPlacement(const std::shared_ptr<Placement>& placement, const std::string& tokenForReward,
                     std::function<void(const AdShownData&)> onResult) {
    auto self = this->shared_from_this();
    placementsEvents->SubscribeToPlacementShown(placement, std::move(onResult));
    placementsEvents->SubscribeToPlacementRevenueRegistered(
        placement, [self](const AdRevenueData& data) { self->OnAdRevenueRegistered(data); });
    // A running show answers every request waiting on its placement.
    if (placement->IsShowing()) return;
    if (!tokenForReward.empty()) placement->SetToken(tokenForReward);
    placement->SetEventReportingName(adId);
    placement->IsShowing(true);
    placement->Show();
  }

  void OnAdRevenueRegistered(const AdRevenueData& data) const {
    if (onAdRevenueRegistered) onAdRevenueRegistered(data);
  }

  // False when the request had already ended (the guard).
  bool OnShownEvent(const AdShownData& data) {
    if (shownReported_) return false;
    ad_->SetToNextPlacement();
    ReportShown(data);
    return true;
  }

  void RequestReward(const std::string& rawToken, ShowResult result) {
    if (result != ShowResult::Success || rawToken.empty()) {
      ReportReward(false, std::nullopt);
      return;
    }
    AdCenterManager* manager = adCenterManager.get();
    if (manager == nullptr) {
      ReportReward(false, std::nullopt);
      return;
    }
    auto self = this->shared_from_this();
    StartRewardTimeout(*manager);
    manager->CallRequestReward(ad_->Id, rawToken, [self](bool success, const std::any& response) {
      if (self->rewardTimer_) self->rewardTimer_->StopTimer();
      if (self->rewardTimedOut_) return;
      if (!success) {
        self->ReportReward(false, std::nullopt);
        return;
      }
      // An answer of another type is a fault of the caller: bad_any_cast reaches it.
      self->ReportReward(true, std::any_cast<TRewardResponse>(response));
    });
  }

  void StartRewardTimeout(AdCenterManager& manager) {
    // The timer is this request's own: it holds it weakly, or the two would keep each other. The
    // reward answer's callback keeps the request alive while it waits.
    std::weak_ptr<ShowAd> weak = this->weak_from_this();
    rewardTimer_ = timerFactory.CreateTimer("RewardResponseTimeout_" + ad_->Id, &manager, [weak] {
      auto self = weak.lock();
      if (!self) return;
      self->rewardTimedOut_ = true;
      self->ReportReward(false, std::nullopt);
    });
    rewardTimer_->SetTimeOutSeconds(manager.GetRewardTimeoutSeconds());
    rewardTimer_->ResetAndStartTimer();
  }

  void StartGuard() {
    AdCenterManager* manager = adCenterManager.get();
    if (manager == nullptr) return;
    std::weak_ptr<ShowAd> weak = this->weak_from_this();
    guardTimer_ = timerFactory.CreateTimer("ShowGuard_" + adId, manager, [weak] {
      auto self = weak.lock();
      if (!self || self->shownReported_) return;
      // Nothing ended the show: free the placement for the next one.
      if (self->placement_ && self->placement_->IsShowing()) self->placement_->IsShowing(false);
      self->ReportShown(self->failedAdShownData);
    });
    guardTimer_->SetTimeOutSeconds(manager->showGuardTimeoutSeconds);
    guardTimer_->ResetAndStartTimer();
  }

  void ReportShown(const AdShownData& data) {
    if (shownReported_) return;
    shownReported_ = true;
    if (guardTimer_) {
      guardTimer_->StopTimer();
      guardTimer_.reset();
    }
    if (onAdShownCallback) onAdShownCallback(data);
  }

  void ReportReward(bool success, const std::optional<TRewardResponse>& response) {
    if (rewardReported_) return;
    rewardReported_ = true;
    rewardTimer_.reset();
    if (onAdRewardResponse) onAdRewardResponse(success, response);
  }

  engine::Ref<AdCenterManager> adCenterManager;
  std::shared_ptr<PlacementsEvents> placementsEvents;
  std::string adId;
  AdCenterManager::ShownCallback onAdShownCallback;
  RewardCallback onAdRewardResponse;
  AdCenterManager::RevenueCallback onAdRevenueRegistered;
  Utils::TimeOutTimerFactory timerFactory;
  std::shared_ptr<Ad> ad_;
  std::shared_ptr<Placement> placement_;
  std::shared_ptr<Utils::Timer> guardTimer_;
  std::shared_ptr<Utils::Timer> rewardTimer_;
  bool rewardTimedOut_ = false;
  bool shownReported_ = false;
  bool rewardReported_ = false;
};

template <class TRewardResponse>
void AdCenterManager::ShowAd(const std::string& adId, ShownCallback onAdShownCallback,
                             std::function<void(bool, const std::optional<TRewardResponse>&)> onRewardResponseCallback,
                             RevenueCallback onAdRevenueRegistered) {
  engine::Ref<AdCenterManager> self(this);
  auto shown = std::make_shared<ShownCallback>(std::move(onAdShownCallback));
  ScheduleAfterInitializationWithTimeout(
      [self, adId, shown, reward = std::move(onRewardResponseCallback), revenue = std::move(onAdRevenueRegistered)] {
        AdCenterManager* manager = self.get();
        if (manager == nullptr) return;
        auto request = std::make_shared<Adcenter::ShowAd<TRewardResponse>>(manager, manager->Events(), adId, *shown,
                                                                           reward, revenue);
        request->Show();
      },
      [shown] {
        if (*shown) (*shown)(AdShownData{ShowResult::Failed, false, ""});
      },
      GetPreloadTimeoutSeconds(), "ShowAd");
}

}  // namespace Adcenter
