#include "net/RequestLedger.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <utility>

#include "net/ServerConnection.h"
#include "persistence/GrantApplier.h"
#include "platform/Crypto.h"
#include "protocol/req.pb.h"

namespace net {

namespace {

using protocol::req;
using Why = RequestLedger::Cause;

// Request kinds whose answer can pay, and the answer kind each comes back as.
constexpr std::array<std::pair<int32_t, int32_t>, 18> kAnswers = {{
    {req::BagRequest, req::BagResponse},
    {req::PomPrizeRequest, req::BagResponse},
    {req::OpenTimedBagForSlotRequest, req::OpenTimedBagForSlotResponse},
    {req::SpinRequest, req::SpinResponse},
    {req::CollectFreeCoinsRequest, req::CollectFreeCoinsResponse},
    {req::VideoAdsEndRequest, req::VideoAdsResponse},
    {req::PurchaseProductRequest, req::PurchaseProductResponse},
    {req::ShopDealRequest, req::ShopDealResponse},
    {req::ClaimPiggy, req::ClaimPiggyResponse},
    {req::ClaimMissionRequest, req::ClaimMissionResponse},
    {req::CareerRewardTrackPrizeRequest, req::CareerRewardTrackPrizeResponse},
    {req::StreetsoccerRewardTrackPrizeRequest, req::StreetsoccerRewardTrackPrizeResponse},
    {req::MinigameResult, req::MinigameResponse},
    {req::LuckyShotConsolationRequest, req::LuckyShotConsolationResponse},
    {req::ClubLeaguesClaimRequest, req::ClubLeaguesClaimResponse},
    {req::SeasonalLeaderboardAwardRequest, req::SeasonalLeaderboardAwardResponse},
    {req::PurchaseOtherRequest, req::PurchaseOtherResponse},
    // The store's purchases pay under the store's token; its name tells what follows it.
    {req::ValidateTransactionRequest, req::ValidateTransactionResponse},
}};

// Every kind the server sends without a request, and what names its cause.
// The match's own traffic (starts, turns, shots, referee calls, the
// opponent's leave) pays nothing and is listed with the rest that does not.
constexpr std::array kUnasked = {
    RequestLedger::Unasked{req::GameStarting, Why::Nothing, {}},
    RequestLedger::Unasked{req::GameStarted, Why::Nothing, {}},
    RequestLedger::Unasked{req::GameEnded, Why::Nothing, {}},
    RequestLedger::Unasked{req::Disconnect, Why::Nothing, {}},
    RequestLedger::Unasked{req::ShotTaken, Why::Nothing, {}},
    RequestLedger::Unasked{req::ShotOutcome, Why::Nothing, {}},
    RequestLedger::Unasked{req::ConfigurationChanged, Why::Nothing, {}},
    RequestLedger::Unasked{req::MatchRequest, Why::Nothing, {}},
    RequestLedger::Unasked{req::ChatMessageNotification, Why::Nothing, {}},
    // The balances and products after a change the server made; a rewarded
    // link's prize comes this way and is keyed by its link's token.
    RequestLedger::Unasked{req::UserInfoUpdate, Why::Totals, {}},
    RequestLedger::Unasked{req::MatchRequestDeclined, Why::Nothing, {}},
    RequestLedger::Unasked{req::RefereeRequest, Why::Nothing, {}},
    // A friend's gift or request: collecting it is asked for, and its coins come as a balance.
    RequestLedger::Unasked{req::GiftActionRequest, Why::Nothing, {}},
    RequestLedger::Unasked{req::TurnStart, Why::Nothing, {}},
    RequestLedger::Unasked{req::TurnTimeout, Why::Nothing, {}},
    RequestLedger::Unasked{req::ExtraTimeEvent, Why::Nothing, {}},
    RequestLedger::Unasked{req::TimeOut, Why::Nothing, {}},
    // The first session's gift, paid once for the server's date it is offered on.
    RequestLedger::Unasked{req::TriggerDailyBonus, Why::ServerDate, {}},
    RequestLedger::Unasked{req::MinimizeGame, Why::Nothing, {}},
    RequestLedger::Unasked{req::UpdateState, Why::Nothing, {}},
    RequestLedger::Unasked{req::UpdateClientState, Why::Nothing, {}},
    RequestLedger::Unasked{req::GoalkeeperOutcome, Why::Nothing, {}},
    RequestLedger::Unasked{req::LuckyBall, Why::Nothing, {}},
    RequestLedger::Unasked{req::CareerStatusUpdate, Why::Nothing, {}},
    // What a career match is owed: the career pays a stage's prize under the stage.
    RequestLedger::Unasked{req::CareerReward, Why::Nothing, {}},
    RequestLedger::Unasked{req::FriendOnline, Why::Nothing, {}},
    RequestLedger::Unasked{req::FriendsActivity, Why::Nothing, {}},
    RequestLedger::Unasked{req::ShopCards, Why::Nothing, {}},
    RequestLedger::Unasked{req::RefereeRequestGoalkeeper, Why::Nothing, {}},
    RequestLedger::Unasked{req::OpponentLeave, Why::Nothing, {}},
    RequestLedger::Unasked{req::CupEventStatusUpdate, Why::Nothing, {}},
    // A special event's prize: the stage it pays for in that edition.
    RequestLedger::Unasked{req::CupEventReward, Why::EventStage, {}},
    RequestLedger::Unasked{req::UpdateShopCards, Why::Nothing, {}},
    RequestLedger::Unasked{req::SeasonStateUpdate, Why::Nothing, {}},
    RequestLedger::Unasked{req::BoosterUpdate, Why::Nothing, {}},
    RequestLedger::Unasked{req::BallTweak, Why::Nothing, {}},
    // The opening of a piggy bank just bought, sent after the purchase's answer.
    RequestLedger::Unasked{req::ClaimPiggyResponse, Why::Purchase, "type_piggy_bank"},
    RequestLedger::Unasked{req::UpdatePiggyStatus, Why::Nothing, {}},
    // A grant with nothing naming it but the totals it leaves.
    RequestLedger::Unasked{req::SilentRewardResponse, Why::Totals, {}},
    RequestLedger::Unasked{req::ClubsNotificationEvent, Why::Nothing, {}},
    RequestLedger::Unasked{req::SystemMessageResponse, Why::Nothing, {}},
};

constexpr bool UnaskedAscending() {
  for (size_t i = 1; i < kUnasked.size(); ++i)
    if (kUnasked[i - 1].answerType >= kUnasked[i].answerType) return false;
  return true;
}
static_assert(UnaskedAscending(), "unasked kinds must be in ascending type order");

}  // namespace

int32_t RequestLedger::AnswerOf(int32_t requestType) {
  for (const auto& [request, answer] : kAnswers)
    if (request == requestType) return answer;
  return 0;
}

bool RequestLedger::Answers(int32_t answerType) {
  for (const auto& pair : kAnswers)
    if (pair.second == answerType) return true;
  const Unasked* unasked = FindUnasked(answerType);
  return unasked != nullptr && unasked->cause == Cause::Purchase;
}

std::span<const RequestLedger::Unasked> RequestLedger::UnaskedKinds() { return kUnasked; }

const RequestLedger::Unasked* RequestLedger::FindUnasked(int32_t answerType) {
  auto it = std::lower_bound(kUnasked.begin(), kUnasked.end(), answerType,
                             [](const Unasked& row, int32_t t) { return row.answerType < t; });
  return it != kUnasked.end() && it->answerType == answerType ? &*it : nullptr;
}

std::string RequestLedger::KeyOfAnswer(std::string_view kind) {
  if (ServerConnection* connection = ServerConnection::Instance()) return connection->AnsweredRequestKey(kind);
  static uint64_t unconnected = 0;
  return GrantApplier::Key(kind, "none.u" + std::to_string(++unconnected));
}

void RequestLedger::Begin() {
  session_ = platform::Crypto::ToHex(platform::Crypto::RandomBytes(6));
  sent_ = 0;
  waiting_.clear();
  lastAnswered_.clear();
  owed_.clear();
  paidFor_.clear();
}

void RequestLedger::Sent(int32_t requestType) {
  const int32_t answer = AnswerOf(requestType);
  if (answer == 0) return;
  if (session_.empty()) Begin();
  waiting_[answer].push_back(++sent_);
}

std::string RequestLedger::Answer(int32_t answerType) {
  if (session_.empty()) Begin();
  std::string name;
  auto waiting = waiting_.find(answerType);
  auto owed = owed_.find(answerType);
  if (waiting != waiting_.end() && !waiting->second.empty()) {
    name = session_ + "." + std::to_string(waiting->second.front());
    waiting->second.pop_front();
  } else if (owed != owed_.end() && !owed->second.empty()) {
    // Nothing asked for it: the purchase it follows names it.
    name = std::move(owed->second.front());
    owed->second.pop_front();
  } else if (auto last = lastAnswered_.find(answerType); last != lastAnswered_.end()) {
    return last->second;
  } else {
    return session_ + ".0";
  }
  paidFor_[answerType].insert(name);
  lastAnswered_[answerType] = name;
  return name;
}

void RequestLedger::Purchased(std::string_view productType, const std::string& answerName) {
  if (productType.empty() || answerName.empty()) return;
  for (const Unasked& row : UnaskedKinds()) {
    if (row.cause != Cause::Purchase || row.productType != productType) continue;
    std::deque<std::string>& owed = owed_[row.answerType];
    if (paidFor_[row.answerType].count(answerName) > 0 ||
        std::find(owed.begin(), owed.end(), answerName) != owed.end())
      continue;
    owed.push_back(answerName);
  }
}

bool RequestLedger::SentAfter(const std::string& answerName, const Mark& mark) {
  const size_t dot = answerName.rfind('.');
  if (dot == std::string::npos || answerName.compare(0, dot, mark.session) != 0 || dot != mark.session.size())
    return true;
  uint64_t number = 0;
  const char* begin = answerName.data() + dot + 1;
  const char* end = answerName.data() + answerName.size();
  const auto [ptr, error] = std::from_chars(begin, end, number);
  // Not one of the mark's numbered requests.
  if (error != std::errc() || ptr != end) return true;
  return number > mark.sent;
}

size_t RequestLedger::Waiting(int32_t answerType) const {
  auto waiting = waiting_.find(answerType);
  return waiting == waiting_.end() ? 0 : waiting->second.size();
}

size_t RequestLedger::WaitingAll() const {
  size_t total = 0;
  for (const auto& [kind, numbers] : waiting_) total += numbers.size();
  return total;
}

size_t RequestLedger::Owed(int32_t answerType) const {
  auto owed = owed_.find(answerType);
  return owed == owed_.end() ? 0 : owed->second.size();
}

}  // namespace net
