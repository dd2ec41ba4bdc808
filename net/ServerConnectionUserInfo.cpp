/*
 * Turns small client requests into messages for SendRequest, and server answers into changes to
 * the shared PlayerData and calls to optional hooks. At sign-in, GetUserInfoForSignIn clears
 * ownUserInfoArrived_, asks for the record and starts OwnUserInfoWatch, which asks again until
 * UserInfoReceived sets the flag, the connection goes or the tries run out. Balance changes enter
 * through UserInfoUpdated, or later through ApplyHeldUserInfoUpdate. Both end in
 * ApplyUserInfoBalance, where the active page and a running gift flow decide whether the value is
 * written.
 */
#include <limits>

#include "engine/Debug.h"
#include "net/ServerConnection.h"
#include "net/SeasonPassServices.h"
#include "net/ServerConnectionServices.h"
#include "persistence/PlayerData.h"
#include "protocol/req.pb.h"

// User info, balance updates, settings, the server clock and the small
// reports the client sends once the session is up.

using protocol::req;
using S = net::ServerConnectionServices;

namespace {

bool IsOwn(const std::string& userId) {
  const PlayerData* player = PlayerData::Instance();
  // An empty id is refused first: before the player's own id is filled in, an answer without an id
  // would otherwise compare equal to it.
  return player != nullptr && !userId.empty() && userId == player->userData.id;
}

}  // namespace

// ---------------------------------------------------------------- senders

void ServerConnection::GetUserInfoForSignIn() {
  if (PlayerData::Instance() == nullptr) return;
  // Cleared before the request goes out, so an arrival from an earlier sign-in cannot end the new
  // watch early.
  ownUserInfoArrived_ = false;
  // A second sign-in replaces the running watch; two of them would each send their own repeats.
  if (ownUserInfoWatch_.valid()) StopRoutine(ownUserInfoWatch_);
  GetUserInfo();
  ownUserInfoWatch_ = StartRoutine(OwnUserInfoWatch());
}

void ServerConnection::GetUserInfo() {
  const PlayerData* player = PlayerData::Instance();
  if (player == nullptr) return;
  req r;
  r.set_type(req::UserInfoRequest);
  r.set_user_info_request_data(player->userData.id);
  // The last argument is the one GetOpponentInfo names avoidFakeServer; requests about the
  // player's own account pass true.
  SendRequest(r, false, true);
}

// The sign-in's wait panel leaves only with the player's record: an answer
// lost on the way must not hold it up. A server that never answers is the
// session watch's to give up (its time is the configuration's).
engine::Routine ServerConnection::OwnUserInfoWatch() {
  // The count is of requests already sent, and GetUserInfoForSignIn sent the first. With
  // kOwnUserInfoTries at 3 there are three requests and three waits: the third wait ends in the
  // warning instead of a fourth request.
  for (int32_t tries = 1;; ++tries) {
    co_await engine::WaitForSecondsRealtime{kOwnUserInfoWaitSeconds};
    if (ownUserInfoArrived_ || !ClientIsConnected()) break;
    if (tries >= kOwnUserInfoTries) {
      engine::Debug::LogWarning("[ServerConnection] the player's record did not come after " + std::to_string(tries) +
                                " requests; not asked again");
      break;
    }
    engine::Debug::LogWarning("[ServerConnection] the player's record did not come in time; asking for it again");
    GetUserInfo();
  }
  // Emptied on every way out of the loop, so the next sign-in does not try to stop a routine that
  // has already ended.
  ownUserInfoWatch_ = {};
}

// Uses the same request type as the player's own record, so the answer also arrives in
// UserInfoReceived, where the id in it decides whose it is.
void ServerConnection::GetOpponentInfo(const std::string& oppId, bool avoidFakeServer) {
  req r;
  r.set_type(req::UserInfoRequest);
  r.set_user_info_request_data(oppId);
  SendRequest(r, false, avoidFakeServer);
}

void ServerConnection::GetOpponentInfo(const std::string& oppId, const std::string& oppAlternativeId,
                                       bool avoidFakeServer) {
  req r;
  r.set_type(req::UserInfoRequest);
  r.set_user_info_request_data(oppId);
  r.set_user_info_additional_data(oppAlternativeId);
  SendRequest(r, false, avoidFakeServer);
}

void ServerConnection::ChangeLocaleRequest() {
  const std::optional<protocol::locale_info> locale = S::LocaleInfo();
  // Without a locale there is nothing to report, and no message goes out.
  if (!locale) return;
  req r;
  r.set_type(req::ChangeLocaleRequest);
  *r.mutable_change_locale_request_data() = *locale;
  SendRequest(r, false, true);
}

// Both settings travel in every message, so a caller changing one must also pass the current value
// of the other.
void ServerConnection::SendUpdateSettings(bool hideOnlineStatus, bool disableOnlineNotifications) {
  req r;
  r.set_type(req::UpdateSettings);
  protocol::update_settings_request* data = r.mutable_update_settings_request_data();
  protocol::setting* hide = data->add_settings();
  hide->set_name(protocol::setting::HideOnlineStatus);
  hide->mutable_value()->set_bool_value(hideOnlineStatus);
  protocol::setting* notifications = data->add_settings();
  notifications->set_name(protocol::setting::DisableOnlineNotifications);
  notifications->mutable_value()->set_bool_value(disableOnlineNotifications);
  SendRequest(r, false, true);
}

void ServerConnection::SendUpdateCounter(int32_t counterId, int32_t value) {
  req r;
  r.set_type(req::UpdateCounter);
  r.mutable_update_counter_data()->set_id(counterId);
  r.mutable_update_counter_data()->set_value(value);
  SendRequest(r, false, true);
}

void ServerConnection::SendBundleStatus(const std::vector<int32_t>& bundleIds) {
  req r;
  r.set_type(req::BundlesStatus);
  for (int32_t id : bundleIds) r.mutable_bundles_status_data()->add_downloaded(id);
  SendRequest(r, false, true);
}

void ServerConnection::SendTutorialShown(int32_t index, const std::vector<int32_t>& completedStates) {
  req r;
  r.set_type(req::TutorialShown);
  r.mutable_tutorial_shown_data()->set_index(index);
  for (int32_t state : completedStates) r.mutable_tutorial_shown_data()->add_completed_states(state);
  r.set_rtt_data(static_cast<double>(GetRawRTT()));
  SendRequest(r, false, true);
}

void ServerConnection::SendServerTimeRequest() {
  // A clock request without a connection is dropped here rather than handed to SendRequest.
  if (!ClientIsConnected()) return;
  req r;
  r.set_type(req::ServerTimeRequest);
  SendRequest(r, false, true);
}

// ---------------------------------------------------------------- answers

void ServerConnection::UserInfoReceived(const protocol::user_info_result& result) {
  // A failure is dropped: the waiting screens have their own time-outs.
  if (result.result() != protocol::user_info_result::Success) return;
  const protocol::user_data& user = result.user_data();
  const bool own = IsOwn(user.user_id());
  // Another player's record leaves the profile alone and goes just to the onUserInfo hook, with
  // own set to false.
  if (own) {
    PlayerData* player = PlayerData::Instance();
    PlayerData::UserData& data = player->userData;
    data.SetLevel(user.level());
    data.gamesWon = user.games_won();
    data.gamesPlayed = user.games_played();
    data.tournaments_played = user.tournaments_played();
    data.tournaments_won = user.tournaments_won();
    data.country_code = user.country_code();
    data.total_winnings = user.total_winnings();
    data.goals_scored = user.goals_scored();
    data.win_streak = user.win_streak();
    data.loss_streak = user.loss_streak();
    data.best_win_streak = user.best_win_streak();
    // Two names are kept for the same best result, here and on the next line; they must be set
    // together or their readers would disagree.
    data.best_result_atkdef = data.best_ad = user.best_ad();
    data.best_result_shooting = data.best_shots = user.best_shots();
    data.xp = user.xp();
    data.league = user.league();
    data.best_rank_global = user.best_rank_global();
    data.best_rank_country = user.best_rank_country();
  }
  // Called after the profile is filled, so a listener told that the record is the player's own
  // already finds the new values there.
  if (S::onUserInfo) S::onUserInfo(result, own);
  if (own) {
    // Stops OwnUserInfoWatch at its next check. The broadcast then goes out before userInfoReady
    // turns true, so its listeners must not wait for that flag.
    ownUserInfoArrived_ = true;
    S::BroadcastPlayerDataReceived();
    PlayerData::Instance()->userInfoReady = true;
  }
}

void ServerConnection::UserInfoUpdated(const protocol::user_info_update& update) {
  // A gift flow that this very update ends still owns it: the flow sets the balance.
  const bool giftFlow = S::giftFlowInProgress && S::giftFlowInProgress();
  if (S::onUserInfoUpdate) S::onUserInfoUpdate(update);
  // Reward-link grants are the rewarded links' own: nothing else of them counts here.
  if (update.origin() == protocol::user_info_update::AdsReward) return;
  // Season points count at once: the post-match page shows them while it
  // holds the balances back.
  if (update.type() == protocol::user_info_update::SeasonPoints) {
    if (net::SeasonPassServices::hooks().seasonPoints) net::SeasonPassServices::hooks().seasonPoints(update.delta_amount());
  }
  ApplyUserInfoBalance(update, giftFlow);
}

// Second entry for an update that was held back earlier. It calls neither onUserInfoUpdate nor the
// season points hook, because UserInfoUpdated did both on arrival and season points add up by
// their delta.
void ServerConnection::ApplyHeldUserInfoUpdate(const protocol::user_info_update& update) {
  if (update.origin() == protocol::user_info_update::AdsReward) return;
  ApplyUserInfoBalance(update, S::giftFlowInProgress && S::giftFlowInProgress());
}

void ServerConnection::ApplyUserInfoBalance(const protocol::user_info_update& update, bool giftFlow) {
  PlayerData* player = PlayerData::Instance();
  const std::string page = S::ActivePageName();
  // While held, the update changes nothing here and sends no broadcast: 150 coins arriving on
  // IngamePage leave a balance of 100 at 100. The matchmaking page holds updates back just while
  // matchingAborted says so.
  const bool held = page == "IngamePage" || page == "RewardPage" ||
                    (page == "MatchMakingPage" && S::matchingAborted && S::matchingAborted());
  if (!held && player != nullptr) {
    // A negative balance would wrap the 64-bit one: the server's value is refused.
    const int32_t amount = update.final_amount();
    // Sets the current and the previous balance together, so no difference between them remains.
    // Cast unchecked, an amount of -5 would become 18446744073709551611.
    auto balance = [&](uint64_t& value, uint64_t& previous, const char* name) {
      if (amount < 0) {
        engine::Debug::LogWarning(std::string("[ServerConnection] refused a negative ") + name + " balance " +
                                  std::to_string(amount));
        return;
      }
      value = previous = static_cast<uint64_t>(amount);
    };
    const bool delay = S::mustDelayUserInfoUpdate && S::mustDelayUserInfoUpdate();
    switch (update.type()) {
      case protocol::user_info_update::Coins:
        // Leaves the switch, not the method: the balance stays for the gift flow to set, but the
        // broadcast below still goes out.
        if (giftFlow) break;
        if (delay) {
          if (S::delayUserInfoUpdate) S::delayUserInfoUpdate(update);
        } else {
          balance(player->userData.softCurrency, player->userData.prevSoftCurrency, "coins");
        }
        break;
      case protocol::user_info_update::Xp:
        player->userData.xp = amount;
        break;
      case protocol::user_info_update::Level:
        player->userData.SetLevel(amount);
        break;
      case protocol::user_info_update::Cash:
        if (delay) {
          if (S::delayUserInfoUpdate) S::delayUserInfoUpdate(update);
        } else {
          balance(player->userData.hardCurrency, player->userData.prevHardCurrency, "cash");
        }
        break;
      default:
        break;
    }
    S::BroadcastPlayerDataReceived();
  }
}

void ServerConnection::ServerTimeReceived(uint64_t serverTimestamp) {
  // Zero is what an unset timestamp reads as; synchronising to it would throw the clock back to
  // the epoch.
  if (serverTimestamp == 0) return;
  if (PlayerData* player = PlayerData::Instance()) player->SyncClientAndServerTime(serverTimestamp);
}

void ServerConnection::ConfigurationChangedReceived(const protocol::req& r) {
  if (S::onConfigurationChanged) S::onConfigurationChanged(r.configuration_changed_data().new_configuration_version());
}

void ServerConnection::OnTriggerResponse(const protocol::req& r) {
  // Read with its defaults, an answer without its number would acknowledge report 0.
  if (!r.has_client_trigger_response_data() || !r.client_trigger_response_data().has_uid()) {
    engine::Debug::LogWarning("[ServerConnection] trigger acknowledgement without its uid ignored");
    return;
  }
  // A uid of 0 that was really sent passes the check above and is acknowledged like any other.
  if (S::onTriggerAcknowledged) S::onTriggerAcknowledged(r.client_trigger_response_data().uid());
}
