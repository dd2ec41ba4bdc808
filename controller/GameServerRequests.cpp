/*
 * Forwards three requests to the connection's senders once Ready has returned a connection. A
 * false result means that nothing was handed over, and nothing is queued for a later try.
 */
#include "controller/GameServerRequests.h"

#include "net/ServerConnection.h"
#include "net/ServerConnectionServices.h"

namespace {
// Sending without a connection would run the connection's error path.
ServerConnection* Ready() {
  ServerConnection* connection = ServerConnection::Instance();
  // The null test stays first because the other two calls go through the pointer.
  if (connection == nullptr || !connection->CanSendRequest() || !connection->SessionStateArrived()) return nullptr;
  return connection;
}
}  // namespace

bool GameServerRequests::PurchaseProduct(const std::string& purchaseId, int32_t quantity, bool isDeal) {
  ServerConnection* connection = Ready();
  if (connection == nullptr) return false;
  connection->PurchaseProduct(purchaseId, quantity, isDeal);
  return true;
}

bool GameServerRequests::GetUserInfo() {
  ServerConnection* connection = Ready();
  if (connection == nullptr) return false;
  connection->GetUserInfo();
  return true;
}

bool GameServerRequests::ChangeLocaleRequest() {
  ServerConnection* connection = Ready();
  // The locale services are asked only after Ready has found a connection.
  if (connection == nullptr || !net::ServerConnectionServices::LocaleInfo()) return false;
  connection->ChangeLocaleRequest();
  return true;
}
