/*
 * Maps the type number of an incoming message to the name of its handler and the condition under
 * which it may run. The rows sit in one constant table sorted by type; a compile-time check guards
 * that order, and the lookup's binary search depends on it. A lookup only returns the row: testing
 * the condition and calling the handler are left to the caller. Nothing here changes at run time,
 * so lookups need no lock, and the rows handed out stay valid for the whole run.
 */
#include "net/IncomingDispatch.h"

#include <algorithm>
#include <array>

#include "protocol/req.pb.h"

namespace net {

namespace {

using protocol::req;
using C = PostCondition;

// Sorted by the numeric value of the type, not by name or feature, so a new row goes where its
// number falls. Each type has one row, since the order check refuses equal neighbours. The array's
// size is deduced from the list and needs no upkeep. Six kinds carry a condition other than
// Always: ShotTaken, ShotOutcome, TurnStart, TurnTimeout, ExtraTimeEvent and TimeOut. They belong
// to a running match, so Always on one of them would let it through when no match is there to take
// it. RequestLedger keeps its own table of kinds the server sends unasked; such a kind added here
// belongs there too.
constexpr std::array kRows = {
    DispatchRow{req::SessionState, "SessionStateReceived", C::Always},
    DispatchRow{req::GameStarting, "GameStartingReceived", C::Always},
    DispatchRow{req::GameStarted, "GameStartedReceived", C::Always},
    DispatchRow{req::GameEnded, "GameEndedReceived", C::Always},
    DispatchRow{req::Disconnect, "ClientDisconnectReceived", C::Always},
    DispatchRow{req::ShotTaken, "OpponentShot", C::ShotTaken},
    DispatchRow{req::ShotOutcome, "OpponentShotOutcome", C::MatchActiveOrPlaying},
    DispatchRow{req::Pang, "UpdateRTT", C::Always},
    DispatchRow{req::UserInfoResponse, "UserInfoReceived", C::Always},
    DispatchRow{req::ConfigurationChanged, "ConfigurationChangedReceived", C::Always},
    DispatchRow{req::EnterGameQueueResponse, "EnterGameQueueResultReceived", C::Always},
    DispatchRow{req::MatchRequest, "MatchRequestReceived", C::Always},
    DispatchRow{req::GetFriendResponse, "PlayWithFriendsManager::FriendsResponseReceived", C::Always},
    DispatchRow{req::ChatMessageNotification, "OnChatReceived", C::Always},
    DispatchRow{req::UserInfoUpdate, "UserInfoUpdated", C::Always},
    DispatchRow{req::CollectFreeCoinsResponse, "ReceiveFreeCoinsResponse", C::Always},
    DispatchRow{req::ValidateTransactionResponse, "ReceiveValidateTransactionResult", C::Always},
    DispatchRow{req::PurchaseProductResponse, "PurchaseProductResponse", C::Always},
    DispatchRow{req::UpgradeGuestResponse, "UpgradeGuestResponse", C::Always},
    DispatchRow{req::MatchRequestDeclined, "RematchDeclinedReceived", C::Always},
    DispatchRow{req::SpinResponse, "SpinResponse", C::Always},
    DispatchRow{req::RefereeRequest, "RefereeRequestReceived", C::Always},
    DispatchRow{req::GiftActionRequest, "OnGiftAction::OnGiftActionRequestReceived", C::Always},
    DispatchRow{req::GiftActionResponse, "OnGiftAction::OnGiftActionResponseReceived", C::Always},
    DispatchRow{req::TurnStart, "StartTurnReceived", C::StatePlaying},
    DispatchRow{req::TurnTimeout, "TurnTimeoutReceived", C::MatchActive},
    DispatchRow{req::ExtraTimeEvent, "ExtraTimeReceived", C::MatchActive},
    DispatchRow{req::BotMatchReward, "BotMatchRewardResponse", C::Always},
    DispatchRow{req::TimeOut, "TimeOutReceived", C::MatchActive},
    DispatchRow{req::BagResponse, "ReceiveBagResponse", C::Always},
    DispatchRow{req::BotMatchStart, "BotMatchStartResponse", C::Always},
    DispatchRow{req::TriggerDailyBonus, "DailyBonusTriggerEvent", C::Always},
    DispatchRow{req::MinimizeGame, "MinimizeGameReceived", C::Always},
    DispatchRow{req::GetLeaderboardResponse, "LeaderboardReceived", C::Always},
    DispatchRow{req::UpdateState, "UpdateStateReceived", C::Always},
    DispatchRow{req::UpdateClientState, "UpdateClientStateReceived", C::Always},
    DispatchRow{req::GoalkeeperOutcome, "OpponentPlunge", C::Always},
    DispatchRow{req::LuckyBall, "LuckyBallEventReceived", C::Always},
    DispatchRow{req::CareerStatusUpdate, "CareerStatusUpdateReceived", C::Always},
    DispatchRow{req::CareerReward, "CareerRewardReceived", C::Always},
    DispatchRow{req::CareerFriendsProgressResponse, "CareerFriendProgressReceived", C::Always},
    DispatchRow{req::FriendOnline, "FriendOnlineInfoReceived", C::Always},
    DispatchRow{req::FriendsActivity, "FriendsActivityReceived", C::Always},
    DispatchRow{req::PurchaseOtherResponse, "PurchaseOtherResponse", C::Always},
    DispatchRow{req::OpenTimedBagForProductResponse, "ReceivedOpenWaitingTimedBagResponse", C::Always},
    DispatchRow{req::StartTimedBagForSlotResponse, "ReceivedStartTimedBagResponse", C::Always},
    DispatchRow{req::OpenTimedBagForSlotResponse, "ReceivedOpenReadyTimedBagResponse", C::Always},
    DispatchRow{req::ShopCards, "ReceivedShopCardsUpdate", C::Always},
    DispatchRow{req::GetAdsRewardTokenResponse, "", C::Always},
    DispatchRow{req::NewAchievementResponse, "NewAchievementResponseReceived", C::Always},
    DispatchRow{req::AchievementRewardResponse, "RewardAchievementResponseReceived", C::Always},
    DispatchRow{req::RefereeRequestGoalkeeper, "RefereeRequestGoalkeeperReceived", C::Always},
    DispatchRow{req::OpponentLeave, "OpponentLeaveReceived", C::Always},
    DispatchRow{req::CupEventStatusUpdate, "OnSpecialEventUpdate", C::Always},
    DispatchRow{req::CupEventReward, "OnSpecialEventReward", C::Always},
    DispatchRow{req::ServerTimeResponse, "ServerTimeReceived", C::Always},
    DispatchRow{req::SeasonalLeaderboardResponse, "SeasonalLeaderboardResponse", C::Always},
    DispatchRow{req::SeasonalLeaderboardCountryResponse, "SeasonalLeaderboardTopContributorsResponse", C::Always},
    DispatchRow{req::SeasonalLeaderboardAwardResponse, "SpecialEventAwardResponse", C::Always},
    DispatchRow{req::VideoAdsResponse, "ReroraVideoAds::ProcessRewardResponse", C::Always},
    DispatchRow{req::VideoAdsResetProgressiveResponse, "OnVideoAdsResetProgressiveResponse", C::Always},
    DispatchRow{req::ClientTriggerResponse, "OnTriggerResponse", C::Always},
    DispatchRow{req::MinigameResponse, "ReceiveMinigameResponse", C::Always},
    DispatchRow{req::LuckyShotUpdateResponse, "ReceiveLuckyShotUpdateResponse", C::Always},
    DispatchRow{req::VideoAdsTokenResponse, "OnVideoAdsTokenResponse", C::Always},
    DispatchRow{req::LuckyShotConsolationResponse, "ReceiveLSConsolationResponse", C::Always},
    DispatchRow{req::UpdateShopCards, "ReceivedDailyDealsUpdate", C::Always},
    DispatchRow{req::ShopDealResponse, "OnShopDealPurchaseRequest::OnResponseReceived", C::Always},
    DispatchRow{req::SeasonPassResponse, "CorvellSeasonPassManager::ReceiveSeasonStatusRequestResponse", C::Always},
    DispatchRow{req::SeasonPassPrizeResponse, "CorvellSeasonPassManager::ReceiveClaimPrizeResponse", C::Always},
    DispatchRow{req::SeasonStateUpdate, "CorvellSeasonPassManager::ReceiveSeasonState", C::Always},
    DispatchRow{req::BoosterUpdate, "BoostsHandler::OnBoostUpdateReceived", C::Always},
    DispatchRow{req::SeasonSkipRankResponse, "CorvellSeasonPassManager::ReceiveSkipRankResponse", C::Always},
    DispatchRow{req::BoosterResponse, "BoostsHandler::OnBoostResponseReceived", C::Always},
    DispatchRow{req::BallTweak, "BallsManager::OnBallTweakReceived", C::Always},
    DispatchRow{req::StatReportResponse, "SkillsManager::SkillReportReceived", C::Always},
    DispatchRow{req::GetMissionsResponse, "ReroraMissionsManager::MissionStatusReceived", C::Always},
    DispatchRow{req::ScoreMissionResponse, "ReroraMissionsManager::ReceiveMissionScoreUpdateResponse", C::Always},
    DispatchRow{req::ReplaceMissionResponse, "ReroraMissionsManager::ReceiveReplaceMissionResponse", C::Always},
    DispatchRow{req::ClaimMissionResponse, "ReroraMissionsManager::ReceiveClaimPrizeResponse", C::Always},
    DispatchRow{req::CareerRewardTrackResponse, "CareerRanksHandler::OnCareerRankStatusReceived", C::Always},
    DispatchRow{req::CareerRewardTrackPrizeResponse, "CareerRanksHandler::ReceiveClaimPrizeResponse", C::Always},
    DispatchRow{req::PiggyStatusResponse, "CorvellPiggyBankManager::PiggyBankStatusReceived", C::Always},
    DispatchRow{req::ClaimPiggyResponse, "CorvellPiggyBankManager::ReceiveClaimPiggyBankResponse", C::Always},
    DispatchRow{req::UpdatePiggyStatus, "CorvellPiggyBankManager::ReceivePiggyBankProgressionUpdateResponse", C::Always},
    DispatchRow{req::CareerSpEndResponse, "ReroraAnalyticsEvents::OnReceiveMatchId", C::Always},
    DispatchRow{req::SilentRewardResponse, "GenericPrizeHandler::SilentHandlePrizes", C::Always},
    DispatchRow{req::ClubResponse, "CorvellClubServerModule::OnServerMessage", C::Always},
    DispatchRow{req::ClubsNotificationEvent, "CorvellClubServerModule::OnServerMessageEvent", C::Always},
    DispatchRow{req::ClubLeaguesClaimResponse, "CorvellClubServerModule::OnLeagueClaimResponse", C::Always},
    DispatchRow{req::ClubLeaguesEntryResponse, "CorvellClubServerModule::OnLeagueEntryResponse", C::Always},
    DispatchRow{req::SystemMessageResponse, "CorvellClubServerModule::OnSystemMessageResponse", C::Always},
    DispatchRow{req::ClubLeaguesResponse, "CorvellClubServerModule::OnLeagueResponse", C::Always},
    DispatchRow{req::StreetsoccerRewardTrackResponse, "TrickshotsServerHandler::OnRewardTrackStatusResponse", C::Always},
    DispatchRow{req::StreetsoccerRewardTrackPrizeResponse, "TrickshotsServerHandler::OnCollectPrizeResponse", C::Always},
    DispatchRow{req::StreetsoccerScoreResponse, "TrickshotsServerHandler::OnScoreResponse", C::Always},
};

// Compares each row with the one before it, which is enough to prove the order of the whole table.
// It is constexpr so that the static_assert below can run it while compiling, at no cost at run
// time.
constexpr bool Ascending() {
  for (size_t i = 1; i < kRows.size(); ++i) {
    // Using >= refuses duplicates as well as wrong order: types 5, 7, 7 fail at i = 2 because 7 >=
    // 7. With a duplicate let through, the search would find the first of the two rows and the
    // second would never be used.
    if (kRows[i - 1].type >= kRows[i].type) return false;
  }
  return true;
}
// Without this check a misplaced row would still compile, but the binary search could step past
// it. Its messages would then look like an unlisted kind and be dropped with no error.
static_assert(Ascending(), "dispatch rows must be in ascending type order");

}  // namespace

// The span is a view of the static table, not a copy, so it costs nothing to return and the caller
// must not try to change or free it.
std::span<const DispatchRow> IncomingDispatch::Rows() { return kRows; }

// Returns nullptr for a type that has no row, which callers must check before reading the result.
// Any int32_t may be passed, also one the protocol does not define, because the number is only
// compared. The table has fewer than 128 rows, so a search takes at most seven comparisons before
// the final equality test.
const DispatchRow* IncomingDispatch::Find(int32_t type) {
  // Finds the first row whose type is not less than the one asked for. The comparison takes a row
  // on the left and a bare number on the right, the only order in which lower_bound calls it, so
  // no dummy row has to be built for the search.
  auto it = std::lower_bound(kRows.begin(), kRows.end(), type,
                             [](const DispatchRow& row, int32_t t) { return row.type < t; });
  // Two ways to miss. With rows 3, 5 and 9, asking for 10 gives end(), while asking for 6 gives
  // row 9, the next larger one, whose type differs. The end() test must stay first, since end()
  // may not be dereferenced.
  if (it == kRows.end() || it->type != type) return nullptr;
  // Turns the iterator into a plain pointer into the table; std::array does not promise that its
  // iterators are pointers.
  return &*it;
}

}  // namespace net
