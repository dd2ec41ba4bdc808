#pragma once
// The game's season component: asks the game server for the season's status
// and applies its answers and pushes, sends claims and rank skips and waits
// for their answers with the input blocked (10 s of game clock at most), pays
// a claimed prize into the profile, and answers the season pages. The one
// season instance of the application.

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Hook.h"
#include "config/records/TimedBagReward.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "seasonpass/SeasonManager.h"

class ZeviveDoVari;
namespace InAppsFlowWrapper::Utils {
class InAppPurchase;
}  // namespace InAppsFlowWrapper::Utils

namespace protocol {
class item_won;
class season_pass_prize_response;
class season_pass_response;
class season_state;
class skip_rank_response;
class user_info_update;
}  // namespace protocol

class CorvellSeasonPassManager : public RYSeasonPass::SeasonManager {
 public:
  static constexpr const char* PP_SEASON_WELCOME_SEEN = "season_welcome_seen_";
  static constexpr const char* PP_SEASON_SEEN = "season_seen";
  static constexpr float kAnswerWaitSeconds = 10.0f;

  // Areas not built yet that a claim or a status reaches; unbound, each does
  // nothing. Bound in the composition root; reset with the engine.
  struct Hooks {
    FK_HOOKS_OF("CorvellSeasonPassManager::Hooks", Quillon::Core::Area::kPromotions);
    // The season page shows the collected currency (UISeasonMenu::OnClaimPrizeStartCollect).
    FK_HOOK(seasonPageCollect, void(bool cash));
    // The pass offer (UISeasonPassIncentivizerPopup).
    FK_HOOK(showPassOffer, void());
    // The congratulations popup of a season badge.
    FK_HOOK(showCongratulations, void());
    // The bag page takes a claimed bag (opened from the season pass, single-bag mode).
    FK_HOOK(openClaimedBag, void(const TimedBagReward& reward));
    // Analytics: a rank-up. (A claimed ball's achievement and a claimed
    // emote's report come with the grant itself, once.)
    FK_HOOK(rankUpReport, void(const std::string& seasonId, int32_t rank));
    // Promotions: a season started (its id) or ended.
    FK_HOOK(seasonStarted, void(const std::string& seasonId));
    FK_HOOK(seasonEnded, void());
  };
  static Hooks& hooks();

  // The library's instance when it is this class.
  static CorvellSeasonPassManager* Get();

  int32_t SeasonPointsWon = 0;
  bool cachedUserChanged = false;
  bool thereIsSilentPrize = false;
  // Game-clock seconds the pass offer after a claim waits for the bag page or
  // a prize's feedback to leave the front.
  float passOfferWaitSeconds = 60.0f;

  // ---- the library's operations ----
  void OnSessionStateReceived(bool userHasChanged) override;
  void OnConfigFileReady() override;
  void OnStartMatch() override;
  void OnSeasonPoints(int32_t pointsToAdd) override;
  void OnSeasonRankUp() override;
  void TryRequestStatusUpdateForComingSoon() override;

  // ---- the server's messages ----
  void ReceiveSeasonStatusRequestResponse(const protocol::season_pass_response& data);
  void ReceiveClaimPrizeResponse(const protocol::season_pass_prize_response& data);
  void ReceiveSeasonState(const protocol::season_state& data);
  void ReceiveSkipRankResponse(const protocol::skip_rank_response& data);
  static SeasonStatusServerData ConvertProtoSeasonState(const protocol::season_state& state);

  // ---- requests ----
  void ClaimPrizeRequest(int32_t itemRank, PrizeType prizeType);
  void SendSkipRankRequest();
  void SetSecondSilentPrize(bool silent) { thereIsSilentPrize = silent; }

  // ---- for the pages ----
  void OnLevelUp(int32_t level);
  int32_t GetFirstRankWithPrizeOrLast() const;
  int32_t GetPrizeId(int32_t rank, PrizeType prizeType) const;
  bool ShouldSeeWelcomePopup() const;
  void UpdateWelcomePopupSeen();
  int32_t GetBundlePackageCount() const;
  void AddSeasonBundleData(const std::string& packageName, std::shared_ptr<RYSeasonPass::SeasonBundleData> data);
  void DeregisterListener(RYSeasonPass::SeasonBundleDataHolder::ISeasonPassStateListener* listener);
  void CheckPromoToActivate();
  void CheckPromoToKill();
  bool ShouldTriggerStartEventForSeasonPromo() const;
  bool ShouldTriggerKillEventForSeasonPromo() const;
  // A popup is in front and it is a prize's feedback: the generic prize popup
  // is up among the dynamic elements, or the congratulations are the front.
  static bool PrizeFeedbackInFront();

  // The claim or skip whose answer is awaited; none once answered or given up.
  const std::optional<ClaimedPrize>& PendingClaim() const { return pendingClaim_; }

  void Start() override;
  void OnDestroy() override;
  // The store reported a purchase: a validated season pass unlocks the
  // premium prizes, once per purchase however often it is reported.
  void OnStorePurchaseReported(const InAppsFlowWrapper::Utils::InAppPurchase& purchase);

 protected:
  engine::Routine ClaimPrizeRoutine(int32_t itemRank, PrizeType type) override;
  engine::Routine SkipRankRoutine() override;
  void RequestSeasonStatus(bool userChanged) override;
  float GetNativeRealtimeSinceStartup() override;
  void InitializeConfigurationHolder() override;
  void InitializeBundleHolder() override;

 private:
  engine::Routine ClaimSilentPrizeRoutine(int32_t itemRank, PrizeType type);
  // Waits for the answer to the claim (or skip) just sent; false on the time-out.
  engine::Routine WaitForAnswer(bool* arrived, bool* timedOut);
  void ApplyPrize(const protocol::user_info_update& prize, const std::vector<protocol::item_won>& itemsWon,
                  const ClaimedPrize& claim);
  void ApplyBagPrize(int32_t bagId, const std::vector<protocol::item_won>& itemsWon, const std::string& key);
  void OfferPassWhenFree();
  static void ShowErrorNotice();

  std::optional<ClaimedPrize> pendingClaim_;
  // Every claim sent and not answered yet, in the order sent: the one
  // connection answers in that order. A claim whose wait gave up stays, marked
  // late: its answer, however late, still pays once, and the claims after it
  // get their own answers.
  struct AskedClaim {
    ClaimedPrize prize;
    bool late = false;
  };
  std::deque<AskedClaim> claimsAsked_;
  void GiveUpWaitingForClaim();
  bool skipPending_ = false;
  // The rank a skip was asked on; its answer charges that rank's cost, late or not.
  int32_t skipRank_ = 0;
  // The skip whose wait gave up: its success, however late, is still charged once.
  bool lateSkip_ = false;
  bool subscribed_ = false;
  engine::Ref<ZeviveDoVari> purchases_;
  engine::EventToken purchaseToken_ = 0;
};
