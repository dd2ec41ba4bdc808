#pragma once
// The dev server's bad days, drawn from one seed: once armed, a request to the
// game server is now and then answered late, never answered (nor handled), or
// has its connection closed on it, and a request to the content host or the
// analytics collector is answered late, with a failure status, or not at all.
// With "answers-twice" switched on (drawn from the seed unless kept off), an
// answer is now and then sent twice, as a server that retries does.
// The seed also draws the server's one-off bad days, each at its own moment
// after arming (Due): "signed-in-elsewhere" (the session is closed because the
// account signed in on another device), "banned" (the session is closed with a
// ban, lifted at the next sign-in so the run goes on) and "newer-configuration"
// (a newer configuration version is announced and served).
// Sign-in, pings, tutorial reports and a match's own moves always go through:
// they carry the session and the match, not a page's wait, and a fault there
// would only end the run's session instead of testing a wait.
//
// Header only: the protocol classes live in the game library.

#include <chrono>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "protocol/req.pb.h"
#include "testing/GameServerTestPeer.h"
#include "testing/HttpTestHost.h"

namespace freekick::testing {

class AnswerFaults {
 public:
  // Per cent of the requests that meet each fault, and the longest delay.
  static constexpr int32_t kLatePercent = 8;
  static constexpr int32_t kDropPercent = 3;
  static constexpr int32_t kClosePercent = 2;
  static constexpr int32_t kHttpFailPercent = 4;
  static constexpr int32_t kLongestDelayMs = 8000;
  static constexpr int32_t kTwicePercent = 4;

  // The server's switches, drawn from the seed as the explorer draws its own:
  // each is on when the seed draws it, unless named in `off`.
  static constexpr const char* kSwitches[] = {"answers-twice", "prizes-twice", "signed-in-elsewhere", "banned",
                                              "newer-configuration"};
  // The one-off bad days, and the seconds after arming they may come in.
  static constexpr const char* kOneOffs[] = {"signed-in-elsewhere", "banned", "newer-configuration"};
  static constexpr int32_t kEarliestOneOffSeconds = 8;
  static constexpr int32_t kLatestOneOffSeconds = 40;

  explicit AnswerFaults(uint32_t seed, const std::set<std::string>& off = {}) : rng_(seed) {
    std::mt19937 draw(seed ^ 0x7f4a7c15u);
    for (const char* name : kSwitches)
      if (draw() % 2 == 0 && !off.contains(name)) on_.insert(name);
    std::mt19937 when(seed ^ 0x2545f491u);
    for (const char* name : kOneOffs) {
      const int32_t seconds = std::uniform_int_distribution<int32_t>(kEarliestOneOffSeconds, kLatestOneOffSeconds)(when);
      if (on_.contains(name)) oneOffsAt_[name] = std::chrono::seconds(seconds);
    }
  }
  // The seconds after arming a one-off bad day comes, when it is on.
  std::optional<int64_t> OneOffSeconds(const std::string& name) const {
    const auto at = oneOffsAt_.find(name);
    if (at == oneOffsAt_.end()) return std::nullopt;
    return at->second.count();
  }
  // The one-off bad days whose moment has come and that have not come yet; each comes once.
  std::vector<std::string> Due(std::chrono::steady_clock::time_point now = std::chrono::steady_clock::now()) {
    std::vector<std::string> due;
    std::lock_guard lock(mutex_);
    if (!armed_) return due;
    const auto since = now - armedAt_;
    for (auto at = oneOffsAt_.begin(); at != oneOffsAt_.end();) {
      if (since < at->second) {
        ++at;
        continue;
      }
      due.push_back(at->first);
      at = oneOffsAt_.erase(at);
    }
    return due;
  }
  bool On(const std::string& name) const { return on_.contains(name); }
  std::string DescribeSwitches() const {
    std::string text;
    for (const char* name : kSwitches) text += std::string(text.empty() ? "" : ", ") + name + (On(name) ? " on" : " off");
    return text;
  }

  void Arm(std::chrono::steady_clock::time_point at = std::chrono::steady_clock::now()) {
    std::lock_guard lock(mutex_);
    armed_ = true;
    armedAt_ = at;
  }
  bool Armed() const {
    std::lock_guard lock(mutex_);
    return armed_;
  }

  static bool AlwaysAnswered(protocol::req::type_enum type) {
    using protocol::req;
    switch (type) {
      case req::CreateSession:
      case req::Ping:
      case req::TutorialShown:
      case req::FieldReady:
      case req::ShotTaken:
      case req::GoalkeeperOutcome:
      case req::ShotOutcome:
      case req::TurnEnd:
      case req::RefereeResponse:
      case req::RefereeFieldReadyResponse:
      case req::LeaveGameQueue:
      case req::QuitGame:
        return true;
      default:
        return false;
    }
  }

  GameServerTestPeer::Fault ForGameRequest(const protocol::req& request) {
    using Kind = GameServerTestPeer::Fault::Kind;
    GameServerTestPeer::Fault fault;
    if (AlwaysAnswered(request.type())) return fault;
    std::lock_guard lock(mutex_);
    if (!armed_) return fault;
    const int32_t roll = Percent();
    if (roll < kLatePercent) {
      fault.kind = Kind::Late;
      fault.delay = Delay();
    } else if (roll < kLatePercent + kDropPercent) {
      fault.kind = Kind::Drop;
    } else if (roll < kLatePercent + kDropPercent + kClosePercent) {
      fault.kind = Kind::Close;
    } else if (on_.contains("answers-twice") && roll < kLatePercent + kDropPercent + kClosePercent + kTwicePercent) {
      fault.kind = Kind::Twice;
    }
    return fault;
  }

  HttpFault ForHttpRequest(const RecordedHttpRequest&) {
    HttpFault fault;
    std::lock_guard lock(mutex_);
    if (!armed_) return fault;
    const int32_t roll = Percent();
    if (roll < kLatePercent) {
      fault.delay = Delay();
    } else if (roll < kLatePercent + kHttpFailPercent) {
      fault.status = roll % 2 == 0 ? 500 : 503;
    } else if (roll < kLatePercent + kHttpFailPercent + kDropPercent) {
      fault.drop = true;
    }
    return fault;
  }

  static std::string Describe(const GameServerTestPeer::Fault& fault) {
    using Kind = GameServerTestPeer::Fault::Kind;
    switch (fault.kind) {
      case Kind::Late:
        return "answered " + std::to_string(fault.delay.count()) + " ms late";
      case Kind::Drop:
        return "dropped";
      case Kind::Close:
        return "connection closed on it";
      case Kind::Twice:
        return "answered twice";
      case Kind::None:
        break;
    }
    return "answered";
  }
  static std::string Describe(const HttpFault& fault) {
    if (fault.drop) return "dropped";
    if (fault.status != 0) return "failed with " + std::to_string(fault.status);
    if (fault.delay.count() > 0) return "answered " + std::to_string(fault.delay.count()) + " ms late";
    return "answered";
  }

 private:
  int32_t Percent() { return std::uniform_int_distribution<int32_t>(0, 99)(rng_); }
  std::chrono::milliseconds Delay() {
    return std::chrono::milliseconds(std::uniform_int_distribution<int32_t>(500, kLongestDelayMs)(rng_));
  }

  mutable std::mutex mutex_;
  std::mt19937 rng_;
  bool armed_ = false;
  std::chrono::steady_clock::time_point armedAt_{};
  std::set<std::string> on_;
  std::map<std::string, std::chrono::seconds> oneOffsAt_;
};

}  // namespace freekick::testing
