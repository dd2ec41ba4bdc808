#include "net/RequestLedger.h"

#include <array>
#include <utility>

#include "net/ServerConnection.h"
#include "persistence/GrantApplier.h"
#include "platform/Crypto.h"
#include "protocol/req.pb.h"

namespace net {

namespace {

using protocol::req;

// Request kinds whose answer can pay, and the answer kind each comes back as.
constexpr std::array<std::pair<int32_t, int32_t>, 17> kAnswers = {{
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
}};

}  // namespace

int32_t RequestLedger::AnswerOf(int32_t requestType) {
  for (const auto& [request, answer] : kAnswers)
    if (request == requestType) return answer;
  return 0;
}

bool RequestLedger::Answers(int32_t answerType) {
  for (const auto& pair : kAnswers)
    if (pair.second == answerType) return true;
  return false;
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
}

void RequestLedger::Sent(int32_t requestType) {
  const int32_t answer = AnswerOf(requestType);
  if (answer == 0) return;
  if (session_.empty()) Begin();
  waiting_[answer].push_back(++sent_);
}

std::string RequestLedger::Answer(int32_t answerType) {
  if (session_.empty()) Begin();
  uint64_t number = 0;
  auto waiting = waiting_.find(answerType);
  if (waiting != waiting_.end() && !waiting->second.empty()) {
    number = waiting->second.front();
    waiting->second.pop_front();
    lastAnswered_[answerType] = number;
  } else if (auto last = lastAnswered_.find(answerType); last != lastAnswered_.end()) {
    number = last->second;
  }
  return session_ + "." + std::to_string(number);
}

bool RequestLedger::SentAfter(const std::string& answerName, const Mark& mark) {
  const size_t dot = answerName.rfind('.');
  if (dot == std::string::npos || answerName.compare(0, dot, mark.session) != 0 || dot != mark.session.size())
    return true;
  return std::stoull(answerName.substr(dot + 1)) > mark.sent;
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

}  // namespace net
