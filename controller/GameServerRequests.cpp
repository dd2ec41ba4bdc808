#include "controller/GameServerRequests.h"

#include "net/ServerConnection.h"
#include "net/ServerConnectionServices.h"
#include "protocol/req.pb.h"

#include "core/StandIn.h"

// Does the least its callers rely on until its area lands.
FK_STAND_IN("GameServerRequests", Quillon::Core::Area::kConnection,
            "the controller's requests until the connection sends its own");

namespace {
// Sending without a connection would run the connection's error path.
ServerConnection* Ready() {
  ServerConnection* connection = ServerConnection::Instance();
  if (connection == nullptr || !connection->CanSendRequest() || !connection->SessionStateArrived()) return nullptr;
  return connection;
}

bool Send(const protocol::req& request) {
  ServerConnection* connection = Ready();
  if (connection == nullptr) return false;
  connection->SendRequest(request, false, true);
  return true;
}
}  // namespace

bool GameServerRequests::PurchaseProduct(const std::string& purchaseId, int32_t quantity, bool isDeal) {
  ServerConnection* connection = Ready();
  if (connection == nullptr) return false;
  connection->PurchaseProduct(purchaseId, quantity, isDeal);
  return true;
}

bool GameServerRequests::GetUserInfo(const std::string& userId) {
  protocol::req request;
  request.set_type(protocol::req::UserInfoRequest);
  request.set_user_info_request_data(userId);
  return Send(request);
}

bool GameServerRequests::ChangeLocaleRequest() {
  std::optional<protocol::locale_info> locale = net::ServerConnectionServices::LocaleInfo();
  if (!locale) return false;
  protocol::req request;
  request.set_type(protocol::req::ChangeLocaleRequest);
  *request.mutable_change_locale_request_data() = *locale;
  return Send(request);
}
