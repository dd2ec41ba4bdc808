// Special events, the country competition, weekly leaderboards, the career,
// achievements and the friends' activity. Most of it is a request out and
// the answer to its manager; the event status and the event reward carry
// logic of their own, which the session state's event steps share.

#include "engine/Debug.h"
#include "net/FeatureServices.h"
#include "net/ServerConnection.h"
#include "persistence/GrantAnswers.h"
#include "persistence/PlayerData.h"
#include "platform/DateTime.h"
#include "protocol/req.pb.h"

using protocol::req;
using protocol::user_info_update;
using F = net::FeatureServices;

namespace {

// Shared by the three career requests that change or read the player's own status; does nothing
// when the hook is not set.
void CareerWaits() {
  if (net::ServerConnectionServices::setCareerWaitingUpdateStatus) net::ServerConnectionServices::setCareerWaitingUpdateStatus();
}

}  // namespace

// For requests that consist of their type alone. The caller must pass a value of req::type_enum,
// as the cast does not check it.
void ServerConnection::SendPlainRequest(int32_t type) {
  req r;
  r.set_type(static_cast<req::type_enum>(type));
  SendRequest(r, false, true);
}

void ServerConnection::SpecialEventStatusRequest() { SendPlainRequest(req::CupEventStatusRequest); }
void ServerConnection::SpecialEventEntryRequest() { SendPlainRequest(req::CupEventTicketRequest); }
void ServerConnection::SpecialEventAwardRequest() { SendPlainRequest(req::SeasonalLeaderboardAwardRequest); }
void ServerConnection::SeasonalLeaderboardRequest() { SendPlainRequest(req::SeasonalLeaderboardRequest); }

// Asks about one country, so the code travels in a field of its own and SendPlainRequest will not
// do.
void ServerConnection::SeasonalLeaderboardTopContributorsRequest(const std::string& countryCode) {
  req r;
  r.set_type(req::SeasonalLeaderboardCountryRequest);
  r.set_seasonal_leaderboard_country_code(countryCode);
  SendRequest(r, false, true);
}

void ServerConnection::GetLeaderboardRequest() {
  req r;
  r.set_type(req::GetLeaderboardRequest);
  const PlayerData* player = PlayerData::Instance();
  // Without player data the request still goes out, with an empty id.
  r.set_user_info_request_data(player != nullptr ? player->userData.id : std::string());
  SendRequest(r, false, true);
}

void ServerConnection::SendCareerStatusRequest() {
  // The waiting status is set before the request leaves, so an answer cannot come ahead of it. The
  // refill and infinite-match requests keep the same order.
  CareerWaits();
  SendPlainRequest(req::CareerStatusRequest);
}

void ServerConnection::SendCareerRefillRequest() {
  CareerWaits();
  SendPlainRequest(req::CareerRefillRequest);
}

void ServerConnection::SendCareerInfiniteMatchesRequest() {
  CareerWaits();
  SendPlainRequest(req::CareerInfiniteMatchRequest);
}

// Unlike the other career requests this one does not set the waiting status.
void ServerConnection::SendCareerFriendsProgressRequest() { SendPlainRequest(req::CareerFriendsProgressRequest); }

// The answer comes back as NewAchievementResponse and reaches F::achievementLevelUp with the id
// and whether it succeeded.
void ServerConnection::AchievementLevelUpRequest(int32_t achiLevelId) {
  req r;
  r.set_type(req::NewAchievements);
  r.set_achievement_id(achiLevelId);
  SendRequest(r, false, true);
}

// Uses the same id field as the level-up request; the type alone tells the server that the reward
// is meant.
void ServerConnection::AchievementLevelRewardCollectRequest(int32_t achiLevelId) {
  req r;
  r.set_type(req::AchievementRewardRequest);
  r.set_achievement_id(achiLevelId);
  SendRequest(r, false, true);
}

// ---------------------------------------------------------------- special events

void ServerConnection::OnSpecialEventUpdate(const protocol::cup_event_status_data* status) {
  // An update without a payload means there is no event any more: the pending one is ended, then
  // the active one unset. cupStage_ keeps its last value, so a reward that comes later is still
  // keyed by the stage last seen.
  if (status == nullptr) {
    if (F::endPendingEvent) F::endPendingEvent();
    if (F::unsetActiveEvent) F::unsetActiveEvent();
    return;
  }
  // Recorded before any hook runs and on both branches below, because OnSpecialEventReward builds
  // its payment key from it.
  cupStage_ = CupStageOf(*status);
  const net::SpecialEventStatus event = net::SpecialEventStatus::From(*status);
  if (F::hasVisibleActiveEvent && F::hasVisibleActiveEvent()) {
    // The visible event carries on: its pending successor goes without an end.
    if (F::dropPendingEvent) F::dropPendingEvent();
    if (F::updateActiveEvent) F::updateActiveEvent(event);
    if (F::showEventProgressPageIfAsked) F::showEventProgressPageIfAsked();
  } else {
    // With no visible event, the pending one is properly ended before the new one takes its place,
    // and the badge is set up last, when the active event is known.
    if (F::endPendingEvent) F::endPendingEvent();
    if (F::setActiveEvent) F::setActiveEvent(event);
    if (F::configureMainPageEventBadge) F::configureMainPageEventBadge();
  }
  if (F::cupEventAnalytics) F::cupEventAnalytics();
}

// Names one attempt at one stage as chapter, end hour, stage and attempt, joined by dots. A new
// stage, a re-entry with a higher attempt count or an edition ending at another hour each gives a
// different text.
std::string ServerConnection::CupStageOf(const protocol::cup_event_status_data& status) {
  constexpr int64_t kHour = 3600;
  // The message holds only the seconds left, so the end is worked out from the local clock and
  // shifts a little with each update. Rounding to the nearest hour hides that: ends of 7199990 and
  // 7200010 both give 2000, where plain division would give 1999 and 2000. With chapter 5, stage 2
  // and attempt 1 the name is "5.2000.2.1".
  const int64_t ends = platform::DateTime::UtcNow().ToUnixTimeSeconds() + status.secs_to_end();
  return std::to_string(status.current_chapter_id()) + "." + std::to_string((ends + kHour / 2) / kHour) + "." +
         std::to_string(status.current_stage_id()) + "." + std::to_string(status.attempt_count());
}

// Pays first and shows afterwards. The hooks that follow the payment receive lists for display, so
// adding a payment to one of them would pay the prize twice.
void ServerConnection::OnSpecialEventReward(const protocol::bag_response& answer) {
  // Both tracks are paid here, once, currencies too: the collect popup and the
  // cup reward page only show them.
  Payout payout;
  payout.kind = "cup";
  // Nothing asked for it: the stage it pays for names it, so the same prize
  // won on a re-entry or in the next edition is paid again, a repeat is not.
  payout.key = cupStage_.empty() ? AnsweredRequestKey("cup") : GrantApplier::Key("cup", cupStage_);
  // Both tracks go into one payout under one key, so a repeat is recognised for the two together.
  GrantAnswers::AddItemsWon(payout, answer.items_won());
  GrantAnswers::AddItemsWon(payout, answer.vip_items_won());
  // Leaves before any hook or new-item mark, so a repeat shows nothing. Any other outcome goes on
  // to the display below.
  if (GrantApplier::Instance().Apply(payout) == GrantApplier::Outcome::AlreadyApplied) {
    engine::Debug::LogWarning("[ServerConnection] the same event reward came again; shown once");
    return;
  }
  std::vector<BagsProduct> cup;
  for (const protocol::item_won& won : answer.items_won()) {
    // The duplicate id goes along for the page; the VIP updates further down have no such value
    // set.
    const BagsProduct product(won.items_id(), won.quantity(), won.duplicate_id());
    cup.push_back(product);
    // Currencies stay in the list for the page but skip the emote hook and the new-item mark. The
    // hook is called once for each currency entry, so two of them call it twice.
    if (PlayerData::ProductIsSoftCurrency(product.id) || PlayerData::ProductIsHardCurrency(product.id)) {
      if (F::setReceivedSpecialEventReward) F::setReceivedSpecialEventReward();
      continue;
    }
    // The second argument names the page the emote is credited to; emotes of the VIP track use
    // "CupEventPage" instead.
    if (PlayerData::ProductIsEmote(product.id) && F::emoteCollected) F::emoteCollected(product.id, "OpenBagPage");
    MarkNewItem(product.id);
  }
  // The VIP page takes product updates instead of BagsProduct entries, so the same kind of prize
  // is translated differently here.
  net::ProductUpdates vip;
  for (const protocol::item_won& won : answer.vip_items_won()) {
    user_info_update u;
    u.set_product_id(won.items_id());
    // The quantity won is the change. The final amount is left at 0 because the balance was
    // already settled by the payout and these updates are only shown.
    u.set_delta_amount(won.quantity());
    u.set_final_amount(0);
    // For example, 50 of a hard currency becomes a Cash update with a delta of 50, while an item
    // that is neither currency becomes a Product update.
    if (PlayerData::ProductIsHardCurrency(won.items_id())) {
      u.set_type(user_info_update::Cash);
    } else if (PlayerData::ProductIsSoftCurrency(won.items_id())) {
      u.set_type(user_info_update::Coins);
    } else {
      u.set_type(user_info_update::Product);
    }
    if (PlayerData::ProductIsEmote(won.items_id()) && F::emoteCollected) F::emoteCollected(won.items_id(), "CupEventPage");
    MarkNewItem(won.items_id());
    vip.push_back(u);
  }
  // All three hooks run even when their list is empty, so each must cope with nothing won.
  // pomPrizesReceived gets the raw entries of the first track only.
  if (F::cupReward) F::cupReward(cup);
  if (F::vipReward) F::vipReward(vip);
  if (F::pomPrizesReceived) F::pomPrizesReceived({answer.items_won().begin(), answer.items_won().end()});
}

// Does nothing unless the hook gives a stage position, which is how matches outside the knockout
// cup are left out.
void ServerConnection::ReportKnockoutCupMatch(const protocol::game_starting& data) {
  if (!F::knockoutCupStagePosition) return;
  const std::optional<uint32_t> stage = F::knockoutCupStagePosition();
  if (!stage) return;
  const std::optional<std::string> opponent = F::opponentIdForImage ? F::opponentIdForImage() : std::nullopt;
  // An opponent without an id goes on as an empty string, which the next method records as "bot".
  SendSpecialEventMatchesMetadata(static_cast<uint32_t>(data.opponent_level()), *stage, opponent.value_or(""));
}

// Adds the match to the event's own list and then sends that list, so each call adds one record;
// calling it twice for one match would report it twice.
void ServerConnection::SendSpecialEventMatchesMetadata(uint32_t level, uint32_t matchNum, const std::string& userId) {
  // The pointer is borrowed: the list belongs to whoever answers the hook, and the record appended
  // below stays in it for later matches.
  std::vector<protocol::cup_event_knockout_metadata>* matches = F::knockoutCupMatches ? F::knockoutCupMatches() : nullptr;
  if (matches == nullptr) {
    engine::Debug::LogWarning("[ServerConnection] a knockout-cup match without an active event; not reported");
    return;
  }
  protocol::cup_event_knockout_metadata record;
  record.set_level(level);
  record.set_match_num(matchNum);
  record.set_user_id(userId.empty() ? std::string("bot") : userId);
  matches->push_back(record);
  // The server keeps no list of its own: the event's whole record goes out each time.
  req r;
  r.set_type(req::CupEventKnockoutMetadataRequest);
  // Includes the record just added: the third match of an event sends three entries.
  for (const protocol::cup_event_knockout_metadata& m : *matches) *r.add_cup_event_knockout_metadata_matches() = m;
  SendRequest(r, false, true);
}

// Applies one step of the session state per call; the caller picks the step by number. The list is
// scanned anew each time, so a call depends on the data and the step, with no scan result carried
// over.
void ServerConnection::ApplySpecialEventSessionSteps(const protocol::session_state& data, int32_t step) {
  // The current event is the last "current" entry, the next one the first "next".
  const protocol::cup_event_status_data* current = nullptr;
  // Both pointers refer into `data` and are valid only during this call. From the entries current
  // A, next B, current C, next D the scan keeps C and B.
  const protocol::cup_event_status_data* next = nullptr;
  for (const protocol::cup_event_wrapped_data& entry : data.cup_event_status_list()) {
    // An entry that lacks its type or its status is skipped and cannot displace a complete one.
    if (!entry.has_cup_event_type() || !entry.has_cup_event_status()) continue;
    if (entry.cup_event_type() == "current") current = &entry.cup_event_status();
    if (entry.cup_event_type() == "next" && next == nullptr) next = &entry.cup_event_status();
  }
  switch (step) {
    case 32:
      // Sets the stage name at session start too, so a reward that arrives before any status
      // update already has its key.
      if (current != nullptr) cupStage_ = CupStageOf(*current);
      if (current != nullptr) {
        if (F::setActiveEvent) F::setActiveEvent(net::SpecialEventStatus::From(*current));
        if (F::competitionRequestTimerReset) F::competitionRequestTimerReset();
        // Asked after setActiveEvent, so the answer concerns the event just set; loop prizes are
        // cached only if it is visible.
        if (F::hasVisibleActiveEvent && F::hasVisibleActiveEvent() && F::cacheActiveEventLoopPrizes) {
          F::cacheActiveEventLoopPrizes();
        }
        if (F::cupEventAnalytics) F::cupEventAnalytics();
      }
      break;
    case 33:
      // The counterpart of step 32: exactly one of the two acts on a given session state, 32 with
      // a current event and 33 without.
      if (current == nullptr && F::unsetActiveEvent) F::unsetActiveEvent();
      break;
    case 34:
      // Unlike the current event, set and unset share one step here.
      if (next != nullptr) {
        if (F::setNextEvent) F::setNextEvent(net::SpecialEventStatus::From(*next));
      } else if (F::unsetNextEvent) {
        F::unsetNextEvent();
      }
      break;
    case 35:
      // Without visibility data the visible event is cleared, so one left from an earlier session
      // state does not linger.
      if (data.has_cup_event_visibility()) {
        if (F::setVisibleEvent) {
          F::setVisibleEvent(data.cup_event_visibility().visible_chapter_id(),
                             static_cast<float>(data.cup_event_visibility().secs_to_end_visibility()));
        }
      } else if (F::unsetVisibleEvent) {
        F::unsetVisibleEvent();
      }
      break;
    // Other step numbers change nothing here.
    default:
      break;
  }
}

void ServerConnection::FriendsActivityReceived(const protocol::friends_activity& answer) {
  // The challenges are handed over one by one before the data is stored, so this hook still finds
  // the previous FriendsActivityData.
  if (F::friendChallengeReceived) {
    for (const protocol::friend_challenge& challenge : answer.friend_challenge_activity_data()) {
      F::friendChallengeReceived(challenge);
    }
  }
  // Replaces and frees the earlier data, so no pointer into it may be kept across answers. The
  // general hook comes last and can read the new data.
  FriendsActivityData = std::make_unique<protocol::friends_activity>(answer);
  if (F::friendsActivityReceived) F::friendsActivityReceived();
}

// ---------------------------------------------------------------- incoming kinds

void ServerConnection::BindFeatureHandlers() {
  // Runs after BindDefaultHandlers has put the empty entries in place and overwrites those of its
  // kinds. The hooks are tested inside the lambdas, when a message arrives, so one set after
  // binding still takes effect. Where no has_ check is made, a missing payload is read as a
  // default message with empty fields.
  auto& h = handlers_;
  h[req::PurchaseProductResponse] = [this](const req& r) { PurchaseProductResponse(r.purchase_product_response_data()); };
  h[req::PurchaseOtherResponse] = [this](const req& r) { PurchaseOtherResponse(r.purchase_other_response_data()); };
  h[req::BallTweak] = [](const req&) {
    if (F::ballTweak) F::ballTweak();
  };
  h[req::StatReportResponse] = [](const req& r) {
    if (F::statReport) F::statReport(r.stat_report_response_data());
  };
  h[req::ValidateTransactionResponse] = [this](const req& r) {
    ReceiveValidateTransactionResult(r.validate_transaction_response_data());
  };
  h[req::VideoAdsTokenResponse] = [this](const req& r) { OnVideoAdsTokenResponse(r.video_ads_token_response_data()); };
  h[req::VideoAdsResponse] = [](const req& r) {
    if (F::videoAdsResponse) F::videoAdsResponse(r.video_ads_response_data());
  };
  h[req::VideoAdsResetProgressiveResponse] = [this](const req& r) {
    OnVideoAdsResetProgressiveResponse(r.video_ads_reset_progressive_response_data());
  };
  h[req::BagResponse] = [this](const req& r) { ReceiveBagResponse(r.bag_response_data()); };
  h[req::StartTimedBagForSlotResponse] = [this](const req& r) {
    ReceivedStartTimedBagResponse(r.start_timed_bag_for_slot_response_field());
  };
  h[req::OpenTimedBagForSlotResponse] = [this](const req& r) {
    ReceivedOpenReadyTimedBagResponse(r.open_timed_bag_for_slot_response_field());
  };
  h[req::OpenTimedBagForProductResponse] = [this](const req& r) {
    ReceivedOpenWaitingTimedBagResponse(r.open_timed_bag_for_product_response_field());
  };
  h[req::SpinResponse] = [this](const req& r) { SpinResponse(r.spin_response_data()); };
  h[req::CollectFreeCoinsResponse] = [this](const req& r) { ReceiveFreeCoinsResponse(r.collect_free_coins_response_data()); };
  h[req::TriggerDailyBonus] = [this](const req&) { DailyBonusTriggerEvent(); };
  h[req::ShopCards] = [](const req& r) {
    if (F::shopCards) F::shopCards(r.shop_card_data());
  };
  h[req::UpdateShopCards] = [](const req& r) {
    if (F::dailyDealsUpdate) F::dailyDealsUpdate(r.shop_deal_status_data());
  };
  h[req::CupEventStatusUpdate] = [this](const req& r) {
    // The one kind here whose missing payload has a meaning: null tells OnSpecialEventUpdate that
    // no event is left.
    OnSpecialEventUpdate(r.has_cup_event_status_update_data() ? &r.cup_event_status_update_data() : nullptr);
  };
  // Carries its prizes in the same field as BagResponse; only the type separates a cup reward from
  // an opened bag.
  h[req::CupEventReward] = [this](const req& r) { OnSpecialEventReward(r.bag_response_data()); };
  h[req::SeasonalLeaderboardResponse] = [](const req& r) {
    if (F::seasonalLeaderboard) F::seasonalLeaderboard(r.seasonal_leaderboard_response_data());
  };
  h[req::SeasonalLeaderboardCountryResponse] = [](const req& r) {
    if (F::countryLeaderboard) F::countryLeaderboard(r.seasonal_leaderboard_country_response_data());
  };
  h[req::SeasonalLeaderboardAwardResponse] = [](const req& r) {
    if (F::seasonalAward) F::seasonalAward(r.seasonal_leaderboard_result_data());
  };
  h[req::GetLeaderboardResponse] = [](const req& r) {
    // Without its payload the answer is ignored, so the page is not overwritten with an empty
    // leaderboard.
    if (r.has_get_leaderboard_response_data() && F::leaderboard) F::leaderboard(r.get_leaderboard_response_data());
  };
  h[req::CareerStatusUpdate] = [](const req& r) {
    if (F::careerStatus) F::careerStatus(r.career_status_update_data());
  };
  h[req::CareerReward] = [](const req& r) {
    if (F::careerReward) F::careerReward(r.career_reward_data());
  };
  h[req::CareerFriendsProgressResponse] = [](const req& r) {
    if (F::careerFriendsProgress) F::careerFriendsProgress(r.career_friends_progress_data());
  };
  // A status the client does not list reads as Success on the wire: only a known Success counts.
  h[req::NewAchievementResponse] = [](const req& r) {
    using A = protocol::new_achievement_response;
    const A& a = r.new_achievement_response_data();
    // has_status() is passed along because status() alone would give the default for a missing or
    // unlisted value. The hook is called for a failure too, with success false.
    const bool success = net::AnswerStatus::Read(a.has_status(), a.status(), {A::Success}, "an achievement answer").success;
    if (F::achievementLevelUp) F::achievementLevelUp(a.id(), success);
  };
  h[req::AchievementRewardResponse] = [](const req& r) {
    using A = protocol::achievement_reward_response;
    const A& a = r.achievement_reward_response_data();
    const bool success =
        net::AnswerStatus::Read(a.has_status(), a.status(), {A::Success}, "an achievement reward answer").success;
    // The reward is null when the answer has none, and the pointer is valid only during the call,
    // since it points into the request.
    if (F::achievementRewardCollected) F::achievementRewardCollected(a.id(), success, a.has_reward() ? &a.reward() : nullptr);
  };
  h[req::FriendOnline] = [](const req& r) {
    if (r.has_friend_online_data() && F::friendOnline) F::friendOnline(r.friend_online_data(), false);
  };
  h[req::FriendsActivity] = [this](const req& r) { FriendsActivityReceived(r.friends_activity_data()); };
  h[req::GiftActionRequest] = [](const req& r) {
    // Gift messages without their payload are dropped silently, here and for the response below,
    // so the hooks can rely on real content.
    if (r.has_gift_action_request_data() && F::giftActionReceived) F::giftActionReceived(r.gift_action_request_data());
  };
  h[req::GiftActionResponse] = [](const req& r) {
    if (r.has_gift_action_response_data() && F::giftActionResultReceived) {
      F::giftActionResultReceived(r.gift_action_response_data());
    }
  };
}
