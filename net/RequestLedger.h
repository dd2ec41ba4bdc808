#pragma once
// Names each answer by the request it answers. The protocol carries no request
// ids, but answers of one kind come back on one connection in the order of
// their requests: the connection numbers what it sends and takes the oldest
// unanswered request of the answer's kind. A pay-out that carries no id of its
// own is keyed by that name, never by its bytes (two honest answers may be
// byte for byte the same). Main thread only.

#include <cstdint>
#include <deque>
#include <map>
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

  // The answer kind a request kind is answered by; 0 when none pays.
  static int32_t AnswerOf(int32_t requestType);
  // Whether the kind answers a request of the table.
  static bool Answers(int32_t answerType);

  // The running connection's key for the answer it handles now
  // (ServerConnection::AnsweredRequestKey); a key of its own without a connection.
  static std::string KeyOfAnswer(std::string_view kind);

  // A new session on a new connection: what the last one left unanswered is
  // never answered now. The session's name is made here, so names never repeat
  // across sessions or restarts.
  void Begin();
  void Sent(int32_t requestType);
  // The name of the answer now read: "<session>.<request number>". An answer
  // with no request waiting repeats the last one of its kind (".0" when none was).
  std::string Answer(int32_t answerType);
  // How many requests of this answer kind wait for their answer.
  size_t Waiting(int32_t answerType) const;
  // How many requests of every paying kind wait for their answer.
  size_t WaitingAll() const;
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
  std::map<int32_t, uint64_t> lastAnswered_;
};

}  // namespace net
