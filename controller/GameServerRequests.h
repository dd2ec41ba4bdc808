#pragma once
// Requests the game controller sends to the game server, built here until
// the connection's feature traffic has senders of its own. Each one is sent
// only while the connection can send; the result says whether it went out.

#include <cstdint>
#include <string>

class GameServerRequests {
 public:
  // A catalogue product or a deal card bought with the game's currencies.
  static bool PurchaseProduct(const std::string& purchaseId, int32_t quantity, bool isDeal);
  // The full profile of a user (the player's own after a login or an abort).
  static bool GetUserInfo(const std::string& userId);
  // The player's language, as the session's locale.
  static bool ChangeLocaleRequest();
};
