/*
 * Connects the social features to the analytics hub by filling the callback slots those features
 * expose. Most slots push an event: the feature calls its hook, and the lambda looks up the hub at
 * that moment and drops the event if there is none. The gift inbox works the other way, as a
 * function the analytics records call to read current counts. Gift messages are counted by
 * wrapping the existing sender, so BindSocialAnalytics() depends on that sender being in place
 * first and should run once.
 */
#include "app/SocialAnalyticsBindings.h"

#include <optional>
#include <string>
#include <vector>

#include "analytics/events/ReroraAnalyticsEvents.h"
#include "analytics/records/RecordFacts.h"
#include "analytics/records/SocialRecords.h"
#include "app/GameControllerServices.h"
#include "clubs/ClubInfo.h"
#include "clubs/ClubLogoData.h"
#include "clubs/CorvellClubChatManager.h"
#include "clubs/CorvellClubManager.h"
#include "clubs/chat/BaseData.h"
#include "customization/stickers/StickersManager.h"
#include "login/LoginScreenContent.h"
#include "social/pages/UIPlayWithFriendsPage.h"
#include "social/friends/GiftsManager.h"
#include "protocol/friends.pb.h"
#include "protocol/req.pb.h"
#include "social/friends/RoreviVozer.h"
#include "social/friends/UIFriendChallengeNotice.h"
#include "social/friends/UIFriendOnlineNotice.h"
#include "config/ConfigurationManager.h"
#include "controller/GameManager.h"
#include "net/ServerConnection.h"
#include "social/panels/UISendGiftsPanel.h"

namespace freekick::app {

namespace {

// Each gift message the flows hand to the server, counted in the gift record.
void CountGiftMessage(const protocol::gift_action& action) {
  // Each message adds one to its kind, and kinds outside the four cases are left uncounted. An
  // accepted gift also passes on its amount and whether it was the free one.
  ReroraAnalyticsEvents* hub = ReroraAnalyticsEvents::Instance();
  if (hub == nullptr) return;
  switch (action.type()) {
    case protocol::SendGift: hub->OnSendingGifts(1); break;
    case protocol::SendGiftRequest: hub->OnRequestingGifts(1); break;
    case protocol::ConsumeGiftRequest: hub->OnAcceptingRequests(1); break;
    case protocol::ConsumeGift: {
      const std::string freeGiftUser =
          GiftsManager::hooks().freeGiftUserId ? GiftsManager::hooks().freeGiftUserId() : std::string();
      // The free gift is recognised by its sender's id. The check for an empty id is needed
      // because an unset protobuf string reads as empty, so a gift without a sender would
      // otherwise match when no free-gift user is known.
      const bool free = !freeGiftUser.empty() && action.other_party().user_id() == freeGiftUser;
      hub->OnAcceptingGift(free, action.amount());
      break;
    }
    default: break;
  }
}

using ReroraAnalytics::EventsData::ClubCustomizationInfo;
using ReroraAnalytics::EventsData::StickerCollectionFacts;

ClubCustomizationInfo CustomizationOf(const RYClubs::ClubInfo& club) {
  ClubCustomizationInfo info;
  info.Id = club.Id;
  info.Name = club.Name;
  info.Description = club.Description;
  // A club without logo data leaves info.LogoData as it was constructed. The values are matched by
  // position: the three ids first, then the three colour ids, both in the order icon, frame,
  // pattern.
  if (const RYClubs::ClubLogoData* logo = club.LogoData.get()) {
    info.LogoData = ClubCustomizationInfo::Logo{logo->iconId,        logo->frameId,       logo->patternId,
                                                logo->iconColorIds,  logo->frameColorIds, logo->patternColorIds};
  }
  return info;
}

// Each collection with the stickers the manager lists for it, owned or not.
std::vector<StickerCollectionFacts> StickerCollections() {
  std::vector<StickerCollectionFacts> collections;
  StickersManager* stickers = StickersManager::Get();
  if (stickers == nullptr) return collections;
  for (const StickerCollectionData& collection : stickers->GetOrderedStickerCollections()) {
    StickerCollectionFacts facts{collection.name, {}};
    // A collection with no list from the manager is still reported, by name and with no stickers,
    // so the number and order of collections match the manager's.
    if (const auto listed = stickers->GetAllStickerFromCollection(collection.name, false))
      for (const StickerBundleData& sticker : *listed) facts.stickerIds.push_back(sticker.Id);
    collections.push_back(std::move(facts));
  }
  return collections;
}

std::optional<std::string> UserClubId() {
  const CorvellClubManager* clubs = CorvellClubManager::Get();
  // No manager and no club both give nullopt, so the caller gets no id rather than an empty one.
  if (clubs == nullptr || clubs->UserClub() == nullptr) return std::nullopt;
  return clubs->UserClub()->Id;
}

}  // namespace

// Each assignment replaces whatever handler the slot held, except for the gift sender, which is
// kept and called from its replacement.
void BindSocialAnalytics(UnwiredList& /*waiting*/) {
  // Read when a record asks, so the counts are those of that moment. Without a gift store the
  // answer is nullopt, which differs from an inbox holding 0, 0 and 0. The order is received
  // gifts, requests, suggested requests.
  ReroraAnalytics::EventsData::facts().giftInbox = []() -> std::optional<ReroraAnalytics::EventsData::RecordFacts::Inbox> {
    const RoreviVozer* gifts = RoreviVozer::Instance();
    if (gifts == nullptr) return std::nullopt;
    return ReroraAnalytics::EventsData::RecordFacts::Inbox{
        static_cast<int32_t>(gifts->GetAllReceivedGifts().size()),
        static_cast<int32_t>(gifts->GetAllFulfillableGiftRequests().size()),
        static_cast<int32_t>(gifts->GetAllFulfillableGiftSuggestedRequests().size())};
  };
  RoreviVozer::hooks().report = [](bool begin) {
    ReroraAnalyticsEvents* hub = ReroraAnalyticsEvents::Instance();
    if (hub == nullptr) return;
    if (begin) {
      hub->OnGiftActionBegin();
    } else {
      hub->OnGiftActionEnd();
    }
  };
  // The current sender is copied into the wrapper. Assigning OnGiftAction::send later would remove
  // the counting, and binding twice would wrap the wrapper and count each gift message twice.
  auto send = OnGiftAction::send;
  OnGiftAction::send = [send](const protocol::req& r) {
    // With no sender set this gives false. A request counts only after the sender reports success,
    // and its result is returned unchanged so callers see no difference.
    const bool sent = send && send(r);
    // The type is checked first because requests of other kinds also pass through this sender and
    // are not gift messages.
    if (sent && r.type() == protocol::req::GiftActionRequest) CountGiftMessage(r.gift_action_request_data());
    return sent;
  };
  UISendGiftsPanel::Hooks& panel = UISendGiftsPanel::hooks();
  panel.incentivePopupClick = [](const std::string& type) {
    if (ReroraAnalyticsEvents* hub = ReroraAnalyticsEvents::Instance()) hub->OnUIIncentivizationPopupClick(type);
  };
  panel.incentivePopupDismiss = [](const std::string& type) {
    if (ReroraAnalyticsEvents* hub = ReroraAnalyticsEvents::Instance()) hub->OnUIIncentivizationPopupDismiss(type);
  };
  // A friend's challenge answered or expired: its kind from the tier, off-game while no match is on.
  UIFriendChallengeNotice::hooks().report = [](const std::string& action, int32_t tierId) {
    ReroraAnalyticsEvents* hub = ReroraAnalyticsEvents::Instance();
    if (hub == nullptr) return;
    // Stays false when the configuration is missing, the tier is unknown or its entry is null, so
    // the challenge is still reported, just not as free kicks.
    bool freeKicks = false;
    if (const ConfigurationManager* config = ConfigurationManager::Instance()) {
      const auto* tier = config->tiersData.Find(tierId);
      freeKicks = tier != nullptr && *tier && (*tier)->gameplayType == GameManager::GameplayTypes::Penaltykick;
    }
    const ServerConnection* connection = ServerConnection::Instance();
    // Having no connection counts as off-game, as no multiplayer match can be playing over it.
    const bool offgame = connection == nullptr || !connection->IsMultiplayerMatchPlaying();
    // The action is passed twice, as a flag and as text: "later" gives true and "later", any other
    // action gives false and its own name.
    hub->OnFacebookChallengeReceived(freeKicks, tierId, offgame, action == "later", action);
  };
  UIFriendOnlineNotice::hooks().report = [](const std::string& event) {
    ReroraAnalyticsEvents* hub = ReroraAnalyticsEvents::Instance();
    if (hub == nullptr) return;
    // Events other than these two are ignored.
    if (event == "expire") hub->OnFacebookFriendStatusNotificationExpire();
    if (event == "dismiss") hub->OnFacebookFriendStatusNotificationDismiss();
  };
  GiftsManager::hooks().suggestedGiftsSent = [](int32_t count) {
    if (ReroraAnalyticsEvents* hub = ReroraAnalyticsEvents::Instance()) hub->OnSendingSuggestedGifts(count);
  };
  CorvellClubManager::hooks().reportCustomized = [](const RYClubs::ClubInfo& club, bool modified) {
    if (ReroraAnalyticsEvents* hub = ReroraAnalyticsEvents::Instance()) hub->OnClubCustomized(CustomizationOf(club), modified);
  };
  CorvellClubChatManager::hooks().stickerSent = [](const ChatStickerData& sticker) {
    // The hook is also given stickers that are not the user's own message; these are left out,
    // which is why the first argument below can be a fixed true.
    if (!sticker.isUserMessage) return;
    // The collections and the club id are gathered afresh for each sticker sent, and only when
    // there is a hub to receive them.
    if (ReroraAnalyticsEvents* hub = ReroraAnalyticsEvents::Instance()) hub->OnChatStickerSent(true, sticker.stickerId, StickerCollections(), UserClubId());
  };
  UIPlayWithFriendsPage::hooks().visit = [](const std::string& what, UIPlayWithFriendsPage::Sections section) {
    ReroraAnalyticsEvents* hub = ReroraAnalyticsEvents::Instance();
    if (hub == nullptr) return;
    // Entering reports two events in this order, the visit and then the section it opened on. A
    // "tab" reports the section alone and an "exit" the leaving alone, so section is unused on
    // exit.
    if (what == "enter") hub->OnUIPlayWithFriendsEnter();
    if (what == "enter" || what == "tab") hub->OnUIPlayWithFriendsSection(static_cast<int32_t>(section));
    if (what == "exit") hub->OnUIPlayWithFriendsExit();
  };
  LoginScreenContent::onLoginEnter = [] {
    if (ReroraAnalyticsEvents* hub = ReroraAnalyticsEvents::Instance()) hub->OnUILoginEnter();
  };
}

// Called as a method rather than through a slot, so it works without BindSocialAnalytics() having
// run; with no hub it does nothing.
void GameControllerServices::AnalyticsOnIncentivePopup() {
  if (ReroraAnalyticsEvents* hub = ReroraAnalyticsEvents::Instance()) hub->OnUIFacebookIncentivizationPopup();
}

}  // namespace freekick::app
