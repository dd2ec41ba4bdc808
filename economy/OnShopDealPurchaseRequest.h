#pragma once
// Opens a real-money daily deal at the game server (177) and waits for its
// transaction id (178), which the store purchase then carries so that the
// server can match the two. One request at a time; the wait ends with the
// answer, the time-out (then the connection counts as lost) or a lost
// connection.

#include <functional>
#include <string>

namespace protocol {
class shop_deal_response;
}

class OnShopDealPurchaseRequest {
 public:
  struct Response {
    std::string dealId;
    std::string transactionId;
    static Response Success(const protocol::shop_deal_response& answer);
  };
  using Callback = std::function<void(const Response&)>;

  // False, and nothing sent, while another deal waits: its answer would run this callback.
  static bool Send(const std::string& id, Callback callback);
  static void OnResponseReceived(const protocol::shop_deal_response& data);
  static bool IsWaitingForResponse();
  // The deal being waited for; empty when none.
  static const std::string& WaitingDealId();

  static void OnMessageTimeOut();
  static void OnDisconnectReceived();

 private:
  static void EndWait();
};
