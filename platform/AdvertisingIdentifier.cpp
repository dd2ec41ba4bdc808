/*
 * Answers advertising-identifier requests from one process-wide script: Script and Reset set the
 * behaviour and the values to hand out, and Request then answers, refuses or holds the caller.
 * AnswerWaiting releases the held ones. One mutex guards the whole state.
 */
#include "platform/AdvertisingIdentifier.h"

namespace platform {

namespace {

struct State {
  std::mutex mutex;
  AdvertisingIdentifier::Behaviour behaviour = AdvertisingIdentifier::Behaviour::AnswerAtOnce;
  std::string identifier;
  bool tracking = false;
  std::vector<AdvertisingIdentifier::Answer> waiting;
};

State& state() {
  static State s;
  return s;
}

}  // namespace

bool AdvertisingIdentifier::Request(Answer answer) {
  State& s = state();
  std::unique_lock lock(s.mutex);
  switch (s.behaviour) {
    case Behaviour::NotSupported: return false;
    case Behaviour::AnswerOnCue:
    case Behaviour::Silent: s.waiting.push_back(std::move(answer)); return true;
    case Behaviour::AnswerAtOnce: break;
  }
  const std::string identifier = s.identifier;
  const bool tracking = s.tracking;
  lock.unlock();
  // Called on copies after the unlock, because an answer may itself call Request or Script, which
  // take the same non-recursive mutex.
  if (answer) answer(identifier, tracking, {});
  return true;
}

void AdvertisingIdentifier::Script(Behaviour behaviour, std::string identifier, bool trackingEnabled) {
  State& s = state();
  std::lock_guard lock(s.mutex);
  s.behaviour = behaviour;
  s.identifier = std::move(identifier);
  s.tracking = trackingEnabled;
}

size_t AdvertisingIdentifier::AnswerWaiting() {
  State& s = state();
  std::vector<Answer> waiting;
  std::string identifier;
  bool tracking = false;
  {
    std::lock_guard lock(s.mutex);
    // The swap empties the list under the lock, so a request made from inside an answer waits for
    // the next call. Held requests get the identifier scripted by now, not the one set when they
    // asked.
    waiting.swap(s.waiting);
    identifier = s.identifier;
    tracking = s.tracking;
  }
  for (Answer& answer : waiting) {
    if (answer) answer(identifier, tracking, {});
  }
  return waiting.size();
}

void AdvertisingIdentifier::Reset() {
  State& s = state();
  std::lock_guard lock(s.mutex);
  s.behaviour = Behaviour::AnswerAtOnce;
  s.identifier.clear();
  s.tracking = false;
  // Held requests are dropped unanswered.
  s.waiting.clear();
}

}  // namespace platform
