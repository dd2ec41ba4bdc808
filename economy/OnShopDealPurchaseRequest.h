#pragma once
// Opens a real-money daily deal at the game server (177) and waits for its
// transaction id (178), which the store purchase then carries so that the
// server can match the two. One request at a time; the wait ends with the
// answer, the time-out (then the connection counts as lost) or a lost
// connection, and the callback hears of each end, so that the buyer is never
// left waiting in silence.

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
    // False when the wait ended without an answer: nothing may be bought.
    bool answered = true;
    static Response Success(const protocol::shop_deal_response& answer);
    static Response Failed(const std::string& dealId);
  };
  using Callback = std::function<void(const Response&)>;

  // False, and nothing sent, while another deal waits: its answer would run this callback.
  static bool Send(const std::string& id, Callback callback);
  static void OnResponseReceived(const protocol::shop_deal_response& data);
  static bool IsWaitingForResponse();

  static void OnMessageTimeOut();
  static void OnDisconnectReceived();

 private:
  static void EndWait();
  static void EndWithoutAnswer(bool connectionEnded);
};
