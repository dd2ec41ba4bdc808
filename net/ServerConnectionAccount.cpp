#include "net/ServerConnection.h"

#include "net/ServerConnectionServices.h"

// Linking a guest account to a social sign-in.

using protocol::req;

void ServerConnection::SendUpgradeGuestRequest(const net::UpgradeGuestData& upgrade, UpgradeGuestCallback callback) {
  upgradeGuestCallback_ = std::move(callback);
  req r;
  r.set_type(req::UpgradeGuestRequest);
  protocol::upgrade_guest* data = r.mutable_upgrade_guest_request_data();
  if (upgrade.source == net::UpgradeGuestData::Source::Apple) {
    data->set_apple_grant_code(upgrade.token);
  } else if (upgrade.source == net::UpgradeGuestData::Source::Facebook) {
    data->set_facebook_token(upgrade.token);
  }
  if (!upgrade.firstName.empty()) data->set_full_name(upgrade.firstName);

  if ((!IsConnected() && NetworkReachable()) || readExceptionOccurred_) {
    pendingUpgradeGuest_ = std::move(r);
    // The connection opens with the guest account that is being linked.
    net::ServerConnectionServices::ForceSaveGuestRealm();
    LoginToServer();
    return;
  }
  if (!sessionStateArrived_.load()) {
    // Connected but the session is not open yet: it leaves with the session state.
    pendingUpgradeGuest_ = std::move(r);
    return;
  }
  pendingUpgradeGuest_.reset();
  SendRequest(r, false, true);
}

void ServerConnection::InvalidateUpgradeGuestRequest() {
  upgradeGuestCallback_ = {};
  pendingUpgradeGuest_.reset();
}

void ServerConnection::UpgradeGuestResultReceived(const protocol::req& r) {
  // A result nobody waits for any more (timed out, aborted) is dropped.
  if (!upgradeGuestCallback_) return;
  UpgradeGuestCallback callback = std::move(upgradeGuestCallback_);
  upgradeGuestCallback_ = {};
  pendingUpgradeGuest_.reset();
  callback(r.upgrade_guest_response_data());
}
