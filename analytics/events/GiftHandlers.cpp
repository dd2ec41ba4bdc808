// The hub's gift-flow and incentive-popup handlers.

#include <cstdint>
#include <limits>

#include "analytics/builders/GiftEvents.h"
#include "analytics/events/ReroraAnalyticsEvents.h"

namespace E = Services::Analytics::Events;

// Clears giftingData on entry as well as on exit, so a visit starts without gift data from an
// earlier one.
void ReroraAnalyticsEvents::OnUIPlayWithFriendsEnter() {
  UpdateLastPage("PlayWithFriendsPage");
  giftingData.Clear();
}

// Posting comes before Clear because the no-action check and the event both read giftingData.
void ReroraAnalyticsEvents::OnUIPlayWithFriendsExit() {
  PostGiftEventOnNoAction();
  giftingData.Clear();
}

void ReroraAnalyticsEvents::OnGiftActionBegin() { giftingData.Clear(); }

// Clamps the amount to the int32_t range before recording it: 3000000000 becomes 2147483647, where
// a plain cast would give -1294967296.
void ReroraAnalyticsEvents::OnAcceptingGift(bool isFreeGift, uint32_t amount) {
  constexpr uint32_t kMax = static_cast<uint32_t>(std::numeric_limits<int32_t>::max());
  const int32_t coins = static_cast<int32_t>(amount > kMax ? kMax : amount);
  if (isFreeGift) {
    giftingData.OnAcceptingFreeGift(coins);
  } else {
    giftingData.OnAcceptingGift(coins);
  }
}

// Sets the section itself because the page exit calls it directly, without passing through
// OnGiftActionEnd.
void ReroraAnalyticsEvents::PostGiftEventOnNoAction() {
  giftingData.SetLastPlayWithFriendsSection(lastPlayWithFriendsSection);
  if (giftingData.HasNoAction()) E::GiftActionNoneEvent::Send(giftingData);
}

// The checks are independent, so one action can send several events. Inbox counters are refreshed
// last, after the events that carry giftingData.
void ReroraAnalyticsEvents::OnGiftActionEnd() {
  giftingData.SetLastPlayWithFriendsSection(lastPlayWithFriendsSection);
  if (giftingData.HasAction_AcceptingFree()) E::GiftActionAcceptingFreeEvent::Send(giftingData);
  if (giftingData.HasAction_AcceptingFromFriends()) E::GiftActionAcceptingFromFriendsEvent::Send(giftingData);
  if (giftingData.HasAction_AcceptingRequests()) E::GiftActionAcceptingRequestsEvent::Send(giftingData);
  if (giftingData.HasAction_Requesting()) E::GiftActionRequestingEvent::Send(giftingData);
  if (giftingData.HasAction_Sending()) E::GiftActionSendingEvent::Send(giftingData);
  PostGiftEventOnNoAction();
  giftingData.RefreshInboxCounters();
}

// Raises the flag that lets the next "login" popup through OnIncentivizationPopup.
void ReroraAnalyticsEvents::OnUIFacebookIncentivizationPopup() {
  isForIncentivization = true;
  fbLoginPlacement = "IncentivePopup";
}

void ReroraAnalyticsEvents::OnIncentivizationPopup(const std::string& type, bool clicked) {
  // The flag is used up by a popup of any type, even one that is dropped. A "login" popup is
  // reported only if the flag was raised first.
  const bool wasForIncentivization = isForIncentivization;
  isForIncentivization = false;
  if (type == "login" && !wasForIncentivization) return;
  incentivization.Clear();
  if (clicked) {
    incentivization.OnIncentivizationPopupClick(type, lastPage_);
  } else {
    incentivization.OnIncentivizationPopupDismiss(type, lastPage_);
  }
  E::IncentivizationEvent::Send(incentivization);
}
