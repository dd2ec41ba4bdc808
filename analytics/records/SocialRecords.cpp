/*
 * Social event handlers write straight into public record fields here, and nothing is sent. The
 * two friend counts arrive through separate handlers in either order, and whichever completes the
 * pair raises CanSend. The gift record takes its starting inbox counts through the hook in
 * facts(), then gathers counts and coin totals, from which HasNoAction works out whether any
 * tracked gift action took place.
 */
#include "analytics/records/SocialRecords.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "analytics/records/RecordFacts.h"

namespace ReroraAnalytics::EventsData {

void FacebookChallengeData::OnChallengeSend(bool freeKicks, int32_t tier) {
  isFreeKicks = freeKicks;
  tier_id = tier;
  // The sending side has no answer to report, so a fixed word replaces whatever an earlier
  // received challenge left here.
  action = "none";
}

void FacebookChallengeData::OnChallengeReceived(bool freeKicks, int32_t tier, bool /*isOffgame*/,
                                                bool /*isPostponed*/, const std::string& how) {
  action = how;
  tier_id = tier;
  isFreeKicks = freeKicks;
}

void FacebookDetailsData::OnFacebookFriendsUpdate(int32_t count) {
  friendsCount = count;
  // Both counts start at -1, so a real 0 is accepted: friends 0 alone leaves CanSend false, and
  // invitable 5 then raises it. A later negative count does not lower it again.
  if (friendsCount >= 0 && invitableCount >= 0) CanSend = true;
}

void FacebookDetailsData::OnFacebookInvitableUpdate(int32_t count) {
  invitableCount = count;
  if (friendsCount >= 0 && invitableCount >= 0) CanSend = true;
}

void IncentivizationData::OnIncentivizationPopupClick(const std::string& popupType, const std::string& where) {
  isClicked = true;
  type = popupType;
  placement = where;
}

void IncentivizationData::OnIncentivizationPopupDismiss(const std::string& popupType, const std::string& where) {
  isClicked = false;
  type = popupType;
  placement = where;
}

void GiftingData::Clear() {
  // The starting counts are not zeroed below, so they survive a Clear during which no inbox can be
  // read.
  RefreshInboxCounters();
  LastPlayWithFriendsSection = playSection;
  NumAcceptedFreeGifts = NumAcceptedGifts = NumRequestedGifts = NumSentGifts = 0;
  NumAcceptedRequests = NumSentSuggestedGifts = AmountFreeGifts = AmountFromFriends = 0;
}

void GiftingData::RefreshInboxCounters() {
  const RecordFacts& f = facts();
  if (!f.giftInbox) return;
  const auto inbox = f.giftInbox();
  if (!inbox) return;
  StartingNumSuggestionsInInbox = inbox->fulfillableSuggestions;
  // With 3 gifts, 2 requests and 1 suggestion the size is 6, and that 1 suggestion also stands in
  // its own field.
  StartingInboxSize = inbox->receivedGifts + inbox->fulfillableRequests + inbox->fulfillableSuggestions;
}

namespace {

// Amounts come from the server: a total that no longer fits stays at the largest count.
int32_t AddCoins(int32_t total, int32_t amount) {
  // The sum is widened first because signed 32-bit overflow is undefined: 2147483647 + 10 is held
  // as 2147483657, then clamped back to 2147483647.
  const int64_t sum = static_cast<int64_t>(total) + amount;
  return static_cast<int32_t>(std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

}  // namespace

void GiftingData::OnAcceptingFreeGift(int32_t amount) {
  ++NumAcceptedFreeGifts;
  AmountFreeGifts = AddCoins(AmountFreeGifts, amount);
}

void GiftingData::OnAcceptingGift(int32_t amount) {
  ++NumAcceptedGifts;
  AmountFromFriends = AddCoins(AmountFromFriends, amount);
}

bool GiftingData::HasNoAction() const {
  return !HasAction_AcceptingFree() && !HasAction_AcceptingFromFriends() && !HasAction_AcceptingRequests() &&
         !HasAction_Requesting() && !HasAction_Sending();
}

}  // namespace ReroraAnalytics::EventsData
