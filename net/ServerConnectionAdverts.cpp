// Rewarded video adverts paid through the game server: a token before the
// advert, the token back once watched, and the reward applied by placement.

#include <optional>
#include <string>

#include "engine/Debug.h"
#include "net/FeatureServices.h"
#include "net/ServerConnection.h"
#include "net/VideoAdsRewards.h"
#include "persistence/GrantAnswers.h"
#include "persistence/PlayerData.h"
#include "protocol/req.pb.h"

using protocol::req;
using protocol::video_ads_response;
using F = net::FeatureServices;

void ServerConnection::SendVideoAdsTokenRequest(const std::string& sid, const std::string& provider) {
  req r;
  r.set_type(req::VideoAdsTokenRequest);
  protocol::video_ads_token_request* t = r.mutable_video_ads_token_request_data();
  t->set_sid(sid);
  t->set_provider(provider);
  SendRequest(r, false, true);
}

void ServerConnection::OnVideoAdsTokenResponse(const protocol::video_ads_token_response& answer) {
  // An empty token is a refusal: the advert manager fails that show at once.
  if (F::videoAdsToken) F::videoAdsToken(answer);
}

void ServerConnection::OnVideoAdsFinished(const std::string& token) {
  req r;
  r.set_type(req::VideoAdsEndRequest);
  r.mutable_video_ads_end_request_data()->set_token(token);
  SendRequest(r, false, true);
}

void ServerConnection::RequestVideoAdsResetProgressive(const std::string& /*placement*/) {
  req r;
  r.set_type(req::VideoAdsResetProgressiveRequest);
  r.mutable_video_ads_reset_progressive_request_data()->set_placement(
      protocol::video_ads_reset_progressive_request::progressiveReward);
  SendRequest(r, net::ServerConnectionServices::BotEnabled(), true);
  if (F::setProgressiveResetting) F::setProgressiveResetting(true);
}

void ServerConnection::OnVideoAdsResetProgressiveResponse(const protocol::video_ads_reset_progressive_response& answer) {
  using R = protocol::video_ads_reset_progressive_response;
  // After a failed reset the ladder keeps its resetting flag. Unlisted values read as the
  // defaults (progressiveReward, Success) on the wire: only known ones count.
  if (!answer.has_placement() || answer.placement() != R::progressiveReward) return;
  if (!net::AnswerStatus::Read(answer.has_result(), answer.result(), {R::Success}, "a ladder reset answer").success) return;
  if (F::progressiveLadderReset) F::progressiveLadderReset(answer.video_ads_data().video_progressive_reward_data());
}

void ServerConnection::OnVideoAdsResponse(const video_ads_response& answer) {
  if (F::hideWaitingPanel) F::hideWaitingPanel();
  if (F::videoAdWatched) F::videoAdWatched(answer);
  const bool success =
      net::AnswerStatus::Read(answer.has_result(), answer.result(), {video_ads_response::Success}, "an advert reward")
          .success;
  const protocol::video_ads& data = answer.video_ads_data();
  auto cooldown = [](video_ads_response::placement_id placement, int32_t seconds) {
    if (F::resetAdvertCooldown) F::resetAdvertCooldown(placement, seconds);
  };
  // An unlisted placement would read as the ladder's: it does no placement's work.
  if (!answer.has_placement()) {
    engine::Debug::LogWarning("[ServerConnection] an advert reward for a placement the client does not know; ignored");
    return;
  }
  switch (answer.placement()) {
    case video_ads_response::progressiveReward:
      if (success) {
        cooldown(answer.placement(), data.video_progressive_reward_data().cooldown());
        if (F::progressiveLadderAdvanced) F::progressiveLadderAdvanced(data.video_progressive_reward_data());
      }
      if (F::progressiveRewardShown) F::progressiveRewardShown(success);
      if (!success) return;
      break;
    case video_ads_response::openTimedBag:
      if (!success) return;
      cooldown(answer.placement(), data.video_open_timed_bag_data().cooldown());
      if (F::timedBagAdvertReward) F::timedBagAdvertReward();
      break;
    case video_ads_response::Cupevent:
      if (success) cooldown(answer.placement(), data.video_cup_event_data().cooldown());
      if (F::cupEventExtraLife) F::cupEventExtraLife(success);
      if (!success) return;
      break;
    case video_ads_response::bagcommoncard: {
      if (!success || answer.indexed_prizes_result_size() == 0) {
        if (success) engine::Debug::LogError("[ServerConnection] a common-bag card advert answer without a prize");
        if (F::commonBagCard) F::commonBagCard(std::nullopt);
        return;
      }
      const protocol::item_won& won = answer.indexed_prizes_result(0);
      const BagsProduct card(won.items_id(), won.quantity(), won.duplicate_id());
      // Paid here, a currency too: the card only shows it.
      Payout payout;
      payout.kind = "advert_card";
      payout.key = net::RequestLedger::KeyOfAnswer("advert_card");
      if (std::optional<GrantLine> line = GrantAnswers::LineOfItemWon(won.items_id(), won.quantity(), won.duplicate_id()))
        payout.lines.push_back(*line);
      if (GrantApplier::Instance().Apply(payout) == GrantApplier::Outcome::AlreadyApplied) return;
      if (!PlayerData::ProductIsSoftCurrency(card.id) && !PlayerData::ProductIsHardCurrency(card.id)) MarkNewItem(card.id, true);
      if (F::commonBagCard) F::commonBagCard(card);
      break;
    }
    case video_ads_response::timedBagReduceTime:
      if (!success) return;
      if (F::timedBagsReduced) {
        F::timedBagsReduced({answer.user_timed_bags_result().begin(), answer.user_timed_bags_result().end()});
      }
      break;
    default:
      // No placement work; only a success is reported as one.
      if (!success) return;
      break;
  }
  if (F::rewardedVideoShown) F::rewardedVideoShown(static_cast<int32_t>(answer.placement()), "success");
}

// Everything the ladder's step gave, a bag's contents too: the cells and the
// bag page that opens on the bag only show it.
void net::PayVideoAdsReward(const video_ads_response& answer, const std::string& token) {
  if (!answer.has_placement() || answer.placement() != video_ads_response::progressiveReward) return;
  if (!net::AnswerStatus::Read(answer.has_result(), answer.result(), {video_ads_response::Success}, "an advert reward").success)
    return;
  const protocol::video_progressive& ladder = answer.video_ads_data().video_progressive_reward_data();
  Payout payout;
  payout.kind = "advert_reward";
  payout.key = token.empty() ? net::RequestLedger::KeyOfAnswer(payout.kind) : GrantApplier::Key(payout.kind, token);
  payout.source = std::to_string(ladder.prize_index());
  GrantAnswers::AddItemsWon(payout, ladder.given_items());
  if (!payout.lines.empty()) GrantApplier::Instance().Apply(payout);
}
