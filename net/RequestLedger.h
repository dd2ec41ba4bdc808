#pragma once
// Names each answer by the request it answers. The protocol carries no request
// ids, but answers of one kind come back on one connection in the order of
// their requests: the connection numbers what it sends and takes the oldest
// unanswered request of the answer's kind. A pay-out that carries no id of its
// own is keyed by that name, never by its bytes (two honest answers may be
// byte for byte the same).
//
// Some kinds come without a request (Unasked()): each is named by what caused
// it, never after an earlier request. A claim the server sends after a
// purchase takes the name of the purchase answer it follows (Purchased()).
// Main thread only.

#include <cstdint>
#include <deque>
#include <map>
#include <set>
#include <span>
#include <string>
#include <string_view>

namespace net {

class RequestLedger {
 public:
  // A point in what the connection sent: the session and how many requests went before it.
  struct Mark {
    std::string session;
    uint64_t sent = 0;
  };

  // What names the pay-out of an answer the server sends unasked.
  enum class Cause : uint8_t {
    // The purchase it follows: the answer (41 or 38) to a purchase of a
    // product of `productType`, by the request that answer answers.
    Purchase,
    // The special event's chapter, edition (the hour it ends), stage and
    // attempt, from the last status the server pushed.
    EventStage,
    // The award it carries: club, season time, board and ranks.
    Award,
    // The server's date of the gift it announces.
    ServerDate,
    // Nothing in it names a cause: it carries the totals after the change,
    // which are set as they are, so a copy sets the same values again.
    Totals,
    // Progress, news or match traffic: it pays nothing.
    Nothing,
  };
  struct Unasked {
    int32_t answerType;
    Cause cause;
    std::string_view productType;  // Purchase: the catalogue's product type whose purchase it follows
  };

  // The answer kind a request kind is answered by; 0 when none pays.
  static int32_t AnswerOf(int32_t requestType);
  // Whether the kind answers a request of the table, or follows a purchase.
  static bool Answers(int32_t answerType);
  // Every kind the server sends without a request, in ascending type order.
  // A kind may be both: a claim asked for (214) and the one after a purchase.
  static std::span<const Unasked> UnaskedKinds();
  static const Unasked* FindUnasked(int32_t answerType);

  // The running connection's key for the answer it handles now
  // (ServerConnection::AnsweredRequestKey); a key of its own without a connection.
  static std::string KeyOfAnswer(std::string_view kind);

  // A new session on a new connection: what the last one left unanswered is
  // never answered now. The session's name is made here, so names never repeat
  // across sessions or restarts.
  void Begin();
  void Sent(int32_t requestType);
  // The name of the answer now read: "<session>.<request number>". With no
  // request waiting, a kind that follows a purchase takes the oldest purchase
  // owed one; anything else is a copy and repeats the last name of its kind
  // (".0" when none was), so it pays nothing more.
  std::string Answer(int32_t answerType);
  // The answer named `answerName` paid a purchase of a product of this type:
  // each kind the server sends after such a purchase is owed under that name.
  // A name owed or answered before is not owed again (a copy of the purchase's answer).
  void Purchased(std::string_view productType, const std::string& answerName);
  // How many requests of this answer kind wait for their answer.
  size_t Waiting(int32_t answerType) const;
  // How many requests of every paying kind wait for their answer.
  size_t WaitingAll() const;
  // How many answers of this kind purchases owe.
  size_t Owed(int32_t answerType) const;
  const std::string& Session() const { return session_; }
  Mark Now() const { return {session_, sent_}; }
  // Whether the named answer ("<session>.<n>") answers a request sent after the
  // mark; an answer of another session than the mark's always does (the
  // mark's requests died with their connection).
  static bool SentAfter(const std::string& answerName, const Mark& mark);

 private:
  std::string session_;
  uint64_t sent_ = 0;
  std::map<int32_t, std::deque<uint64_t>> waiting_;
  std::map<int32_t, std::string> lastAnswered_;
  // Per kind: the purchases that owe an answer of it, oldest first, and those it answered.
  std::map<int32_t, std::deque<std::string>> owed_;
  std::map<int32_t, std::set<std::string>> paidFor_;
};

}  // namespace net
