#pragma once
// The device's asynchronous advertising-identifier request, as the analytics
// client sees it, and the desktop stand-in. The stand-in answers at once with
// its identifier by default; tests script it to answer later, to report that
// the request is not supported, or to stay silent.

#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace platform {

class AdvertisingIdentifier {
 public:
  using Answer = std::function<void(const std::string& identifier, bool trackingEnabled, const std::string& error)>;
  enum class Behaviour { AnswerAtOnce, AnswerOnCue, NotSupported, Silent };

  // False when the platform has no such request (the answer never comes).
  static bool Request(Answer answer);

  // The stand-in's script.
  static void Script(Behaviour behaviour, std::string identifier = {}, bool trackingEnabled = false);
  // Answers the requests held by AnswerOnCue or Silent; says how many.
  static size_t AnswerWaiting();
  static void Reset();
};

}  // namespace platform
