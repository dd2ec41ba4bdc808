#pragma once
// Requests the game controller sends to the game server through the
// connection's own senders. Each one is sent only while the connection can
// send; the result says whether it went out.

#include <cstdint>
#include <string>

class GameServerRequests {
 public:
  // A catalogue product or a deal card bought with the game's currencies.
  static bool PurchaseProduct(const std::string& purchaseId, int32_t quantity, bool isDeal);
  // The player's own full profile (after a login or an abort).
  static bool GetUserInfo();
  // The player's language, as the session's locale.
  static bool ChangeLocaleRequest();
};
