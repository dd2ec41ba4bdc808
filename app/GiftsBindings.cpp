/*
 * Fills the static hook tables of the gift, invitation and suggestion classes with small lambdas
 * that connect them to the game's singletons. BindGiftSteps is the outer entry: it wires the
 * server steps, registers the coin listener and calls BindGiftsManager, which calls BindInvites in
 * turn. The singletons are looked up when a hook runs, not when it is bound, so binding may happen
 * before they exist and later configuration changes are seen. At run time a server update goes
 * first to the gift step waiting for it and then, if it is a product from a collected gift, to the
 * popup.
 */
#include "app/GiftsBindings.h"

#include <climits>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "analytics/events/ReroraAnalyticsEvents.h"
#include "app/Subsystems.h"

#include "config/ConfigurationManager.h"
#include "controller/GameManager.h"
#include "login/UserInfoUpdateHelper.h"
#include "net/ServerConnection.h"
#include "net/ServerConnectionServices.h"
#include "persistence/GrantApplier.h"
#include "persistence/PlayerData.h"
#include "social/PlayWithFriendsManager.h"
#include "social/ReroraFacebook.h"
#include "social/pages/UIPlayWithFriendsPage.h"
#include "social/friends/RoreviVozer.h"
#include "social/gifts/GiftSuggestions.h"
#include "social/gifts/SendMessagesToServerAction.h"
#include "social/gifts/UIGiftPanel.h"
#include "engine/Debug.h"
#include "engine/Ref.h"
#include "social/friends/UISendGiftItem.h"
#include "social/panels/UIInvitePanelBox.h"
#include "social/panels/UILikeFbPanel.h"
#include "social/panels/UISendGiftsPanel.h"
#include "ui/shell/LocalizedText.h"
#include "ui/shell/UIDynamicManager.h"
#include "ui/shell/UIManager.h"

namespace freekick::app {

namespace {

// A product a friend's gift brought: the congratulation popup shows it until
// the player collects; the pay-out is the grant applier's, never the popup's.
void CelebrateGiftProduct(int32_t productId) {
  UIDynamic::UIDynamicManager* dynamic = UIDynamic::UIDynamicManager::Instance();
  if (dynamic == nullptr) return;
  const ConfigurationManager* config = ConfigurationManager::Instance();
  // A product the configuration does not know is still celebrated, under its number: 3000 becomes
  // "bag_common" when configured and the text "3000" when not.
  const auto info = config != nullptr ? config->GetProductInfo(productId) : nullptr;
  const std::string product = info != nullptr ? info->id : std::to_string(productId);
  UIGiftPanel* panel = dynamic->Show<UIGiftPanel>();
  if (panel == nullptr) {
    engine::Debug::LogError("[Gifts] the gift panel could not be shown for product " + product);
    return;
  }
  // The callback outlives this function, so it holds a Ref it can test instead of the raw pointer,
  // which could be stale by the time the player collects.
  engine::Ref<UIGiftPanel> shown(panel);
  // The popup calls back every frame once at rest: it goes away on the first.
  panel->OnShow(UIDynamic::LocalizedText("gifting_product_received_title"),
                UIDynamic::LocalizedText("gifting_product_received_descr"), UIDynamic::LocalizedText("menu_collect"),
                product, [shown](const std::string&) {
                  UIDynamic::UIDynamicManager* manager = UIDynamic::UIDynamicManager::Instance();
                  // The callback can run again after the first hide was asked for. Once the panel
                  // is gone or no longer counts as active, those later calls stop here and do not
                  // hide it a second time.
                  if (!shown || manager == nullptr || !manager->IsElementActive<UIGiftPanel>()) return;
                  manager->Hide(shown.get(), false);
                });
}

// Hands the server's coin updates to the gift steps that wait for them, and
// celebrates a product that collecting a gift brought.
class GiftCoinUpdates : public UserInfoUpdateListener {
 public:
  void OnUserInfoUpdateReceived(const protocol::user_info_update& data) override {
    // Dispatch comes before the filters because they concern the popup alone. A coin update
    // returns at the next line, yet a gift step may be waiting for it.
    SendMessagesToServerAction::DispatchUserInfoUpdate(data);
    // An unset product id reads as 0 in protobuf, so zero and below mean there is no product to
    // show.
    if (data.type() != protocol::user_info_update::Product || data.product_id() <= 0) return;
    // An advert's reward can arrive while a gift is being collected; its origin tells it apart, so
    // it is not presented as a friend's gift.
    if (data.origin() == protocol::user_info_update::AdsReward) return;
    const RoreviVozer* gifts = RoreviVozer::Instance();
    // Both conditions are needed: sending gifts is a flow too, but brings the player nothing.
    // Product 3000 pushed while the lobby is idle ends here, while the same update during a
    // collection opens the popup.
    if (gifts == nullptr || !gifts->FlowIsInProgress() || !gifts->CollectingGifts()) return;
    CelebrateGiftProduct(data.product_id());
  }
};

// The social network's invitations; its screens cover the game, so the
// server's game time-out stays off until they answer.
void BindInvites(UnwiredList& /*waiting*/) {
  PlayWithFriendsManager::Hooks& h = PlayWithFriendsManager::hooks();
  h.inviteFriends = [](const std::string& title, const std::string& message, const std::vector<std::string>& ids,
                       PlayWithFriendsManager::Hooks::InviteAnswer answer) {
    ReroraFacebook* facebook = ReroraFacebook::Instance();
    // The answer is given even without the social network, as a failure, so the caller is not left
    // waiting for a callback that would not come.
    if (facebook == nullptr) return answer(false, "", std::nullopt);
    facebook->InviteFriends(title, message, ids, std::move(answer));
  };
  h.inviteFriendsByNativeSelector = [](const std::string& title, const std::string& message,
                                       PlayWithFriendsManager::Hooks::InviteAnswer answer) {
    ReroraFacebook* facebook = ReroraFacebook::Instance();
    if (facebook == nullptr) return answer(false, "", std::nullopt);
    facebook->InviteFriendsByNativeSelector(title, message, true, std::move(answer));
  };
  h.askForPendingApprequests = [](PlayWithFriendsManager::Hooks::PendingInvitesAnswer answer) {
    ReroraFacebook* facebook = ReroraFacebook::Instance();
    if (facebook == nullptr) return answer({});
    // The reply may come after this hook has returned, so the answer is moved into the callback,
    // which then owns it. It passes on just the list of invites.
    facebook->AskForPendingApprequests(
        [answer = std::move(answer)](const Vel_Facebook::Utils::FacebookAppRequestResponse& pending) { answer(pending.invites); });
  };
  h.connectionTimeout = [](bool on) {
    ServerConnection* connection = ServerConnection::Instance();
    if (connection == nullptr) return;
    if (on) {
      connection->EnableConnectionTimeout();
    } else {
      connection->DisableConnectionTimeout();
    }
  };
  h.localizedText = [](const std::string& id) { return UIDynamic::LocalizedText(id); };
  h.facebookInviteSent = [](int32_t friendsCount) {
    if (ReroraAnalyticsEvents* hub = ReroraAnalyticsEvents::Instance()) hub->OnFacebookInviteSent(friendsCount);
  };

  UIInvitePanelBox::Hooks& box = UIInvitePanelBox::hooks();
  box.localizedText = [](const std::string& id) { return UIDynamic::LocalizedText(id); };
  box.referralRewardCoins = [] {
    const ConfigurationManager* config = ConfigurationManager::Instance();
    // Without a configuration or a configured reward the amount is 0, and the box then reads "Get
    // 0 coins".
    return config != nullptr ? config->GetGeneralParameter("facebookReferralRewardCoins", 0) : 0;
  };
  box.whatsappUrl = [] {
    const ConfigurationManager* config = ConfigurationManager::Instance();
    return config != nullptr ? config->GetWhatsappUrl() : std::string();
  };
  box.whatsappInviteSent = [] {
    if (ReroraAnalyticsEvents* hub = ReroraAnalyticsEvents::Instance()) hub->OnWhatsappInviteSent();
  };

  UILikeFbPanel::Hooks& like = UILikeFbPanel::hooks();
  like.serverCanSend = [] {
    const ServerConnection* connection = ServerConnection::Instance();
    // A missing connection counts as one that cannot send.
    return connection != nullptr && connection->CanSendRequest();
  };
  like.networkNotReachable = [] {
    if (GameManager* game = GameManager::Instance()) game->OnNetworkNotReachable();
  };
}

}  // namespace

// Repeating this call simply overwrites the hooks, but it also adds the coin listener again.
void BindGiftSteps(UnwiredList& waiting) {
  SendMessagesToServerAction::Hooks& h = SendMessagesToServerAction::hooks();
  h.timeoutHost = []() -> engine::Component* { return ServerConnection::Instance(); };
  h.timeoutSeconds = [] {
    const ConfigurationManager* config = ConfigurationManager::Instance();
    // Five seconds applies both without a configuration and without the setting. With that default
    // a flow facing a silent server is still running at 4.8 s and fails soon after.
    return config != nullptr ? config->GetGeneralParameter("giftsServerMessagesTimeoutSeconds", 5.0f) : 5.0f;
  };
  h.connectionListener = [](IConnectionStateListener* listener, bool join) {
    ServerConnection* connection = ServerConnection::Instance();
    if (connection == nullptr) return;
    if (join) {
      connection->Subscribe(listener);
    } else {
      connection->Unsubscribe(listener);
    }
  };
  h.setCoins = [](uint64_t coins) {
    // The server's balance after the gifts: a total, so a repeat sets the same value.
    Payout payout;
    payout.kind = "gift";
    // For a balance of 1000 and gifts worth 500 the server reports 1500, and 1500 is what goes in
    // here, not the difference.
    payout.lines.push_back(GrantLine::Total(GrantLine::Target::Coins, static_cast<int64_t>(coins)));
    // The broadcast follows a successful application, so its listeners read the new balance; any
    // other outcome changes nothing on screen.
    if (GrantApplier::Instance().Apply(payout) != GrantApplier::Outcome::Applied) return;
    net::ServerConnectionServices::BroadcastPlayerDataReceived();
  };
  // A silent server costs a new sign-in, as a dead network thread does.
  h.timedOut = [] {
    if (ServerConnection* connection = ServerConnection::Instance()) connection->OnThreadEnded();
  };
  // The helper keeps this object's address after the function returns, so it needs static storage;
  // a plain local would leave a dangling pointer.
  static GiftCoinUpdates coinUpdates;
  UserInfoUpdateHelper::AddListener(&coinUpdates);
  // Unlike the connectionListener hook above, this one can only join.
  OnGiftAction::subscribeConnection = [](IConnectionStateListener* listener) {
    if (ServerConnection* connection = ServerConnection::Instance()) connection->Subscribe(listener);
  };
  BindGiftsManager(waiting);
}

void BindGiftsManager(UnwiredList& waiting) {
  GiftsManager::Hooks& h = GiftsManager::hooks();
  h.freeGiftUserId = [] {
    const ConfigurationManager* config = ConfigurationManager::Instance();
    return config != nullptr ? config->GetFreeGiftUserId() : std::string();
  };
  h.freeGiftDisplayName = [] {
    const ConfigurationManager* config = ConfigurationManager::Instance();
    return config != nullptr ? config->GetFreeGiftDisplayName() : std::string();
  };
  h.suggestionsSetting = [] {
    const ConfigurationManager* config = ConfigurationManager::Instance();
    // This is one half of the switch; the session's server properties hold the other, and
    // suggestions run when both are on. No configuration means off.
    return config != nullptr && config->GetSocialParameter("fkGiftEnable", false);
  };
  h.sendGiftsPanelShown = [] {
    const UIDynamic::UIDynamicManager* panels = UIDynamic::UIDynamicManager::Instance();
    return panels != nullptr && panels->IsElementActive<UISendGiftsPanel>();
  };

  UISendGiftsPanel::Hooks& p = UISendGiftsPanel::hooks();
  p.selectAllLimit = [] {
    const ConfigurationManager* config = ConfigurationManager::Instance();
    // INT32_MAX stands for no limit, so selecting all takes every selectable friend. With a limit
    // of 3 and nine selectable friends, three are selected.
    return config != nullptr ? config->GetGeneralParameter("inviteFriendsSelectAllLimit", INT32_MAX) : INT32_MAX;
  };
  p.activePageName = [] { return UIManager::ActivePageName(); };
  p.inviteFriendsByNativeSelector = [] { PlayWithFriendsManager::Instance().InviteFriendsByNativeSelector(); };
  UIPlayWithFriendsPage::hooks().inviteFriends = [] { PlayWithFriendsManager::Instance().InviteFriendsByNativeSelector(); };
  BindInvites(waiting);
  // A row item without a callback of its own hands its switch to the open panel.
  UISendGiftItem::hooks().toSendGiftsPanel = [](const FriendsData::UIFriendData& entry, bool on) {
    const UIDynamic::UIDynamicManager* panels = UIDynamic::UIDynamicManager::Instance();
    UISendGiftsPanel* panel = panels != nullptr ? panels->GetElement<UISendGiftsPanel>() : nullptr;
    // Without a manager or a panel the switch is dropped, as there is no selection to update.
    if (panel != nullptr) panel->OnFriendCheckChanged(entry, on);
  };

  GiftSuggestions::Hooks& s = GiftSuggestions::hooks();
  s.setting = [](std::string_view key, int32_t fallback) {
    const ConfigurationManager* config = ConfigurationManager::Instance();
    // The caller's fallback is returned when there is no configuration and is also handed to the
    // lookup, so each default stays with the code that asks for it.
    return config != nullptr ? config->GetSocialParameter(key, fallback) : fallback;
  };
  s.socialLoggedIn = [] {
    const ReroraFacebook* facebook = ReroraFacebook::Instance();
    // A missing social network reads as signed out.
    return facebook != nullptr && facebook->IsLoggedIn();
  };
  s.playerId = [] {
    const PlayerData* player = PlayerData::Instance();
    return player != nullptr ? player->userData.id : std::string();
  };
}

}  // namespace freekick::app
