/*
 * Builds protobuf requests and passes them through one gate, Send, which submits them only when a
 * connection exists, can send and has received its session state. Each request sets its type
 * together with the data field that belongs to it, and the two must stay matched. The returned
 * bool tells whether the request was handed to the connection, not whether the server accepted it;
 * on false nothing is kept for a later try.
 */
#include "core/GameServerRequests.h"

#include "net/ServerConnection.h"
#include "net/ServerConnectionServices.h"
#include "protocol/req.pb.h"

namespace {
bool Send(const protocol::req& request) {
  ServerConnection* connection = ServerConnection::Instance();
  // Sending without a connection would run the connection's error path.
  if (connection == nullptr || !connection->CanSendRequest() || !connection->SessionStateArrived()) return false;
  connection->SendRequest(request, false, true);
  return true;
}
}  // namespace

bool GameServerRequests::PurchaseProduct(const std::string& purchaseId, int32_t quantity, bool isDeal) {
  protocol::req request;
  request.set_type(protocol::req::PurchaseProductRequest);
  protocol::purchase_product* purchase = request.mutable_purchase_product_request_data();
  purchase->set_purchase_id(purchaseId);
  purchase->set_quantity(quantity);
  purchase->set_use_cash_conversion(false);
  purchase->set_is_deal(isDeal);
  return Send(request);
}

bool GameServerRequests::GetUserInfo(const std::string& userId) {
  protocol::req request;
  request.set_type(protocol::req::UserInfoRequest);
  request.set_user_info_request_data(userId);
  return Send(request);
}

bool GameServerRequests::ChangeLocaleRequest() {
  std::optional<protocol::locale_info> locale = net::ServerConnectionServices::LocaleInfo();
  // Without locale details the function stops before Send, so no request with an empty locale goes
  // out.
  if (!locale) return false;
  protocol::req request;
  request.set_type(protocol::req::ChangeLocaleRequest);
  *request.mutable_change_locale_request_data() = *locale;
  return Send(request);
}
