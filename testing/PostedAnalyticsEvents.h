#pragma once
// The events the analytics builders post, read from the client's log as
// "type {json}" (header only). Listen in SetUp, Stop in TearDown.

#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "analytics/Halvard.h"
#include "analytics/builders/EventsSwitch.h"

namespace freekick::testing {

class PostedAnalyticsEvents {
 public:
  void Listen() {
    Quillon::Logger::SetHandler([this](const std::string& line) {
      static const std::string head = "[DEBUG] Posting event ";
      static const std::string tail = " to the queue";
      if (line.rfind(head, 0) != 0) return;
      std::lock_guard lock(mutex_);
      posted_.push_back(line.substr(head.size(), line.size() - head.size() - tail.size()));
    });
  }
  void Stop() { Quillon::Logger::SetHandler(nullptr); }

  std::vector<std::string> All() const {
    std::lock_guard lock(mutex_);
    return posted_;
  }
  // The payloads posted under `type`, in order.
  std::vector<std::string> OfType(const std::string& type) const {
    std::vector<std::string> found;
    for (const std::string& p : All())
      if (p.rfind(type + " ", 0) == 0) found.push_back(p.substr(type.size() + 1));
    return found;
  }
  std::vector<std::string> Types() const {
    std::vector<std::string> types;
    for (const std::string& p : All()) types.push_back(p.substr(0, p.find(' ')));
    return types;
  }
  void Clear() {
    std::lock_guard lock(mutex_);
    posted_.clear();
  }

 private:
  mutable std::mutex mutex_;
  std::vector<std::string> posted_;
};

// Listens while in scope, with the builders queuing as if the run had a
// collector (a journey without analytics settings sends nothing otherwise).
class PostedAnalyticsEventsInScope {
 public:
  PostedAnalyticsEventsInScope() : savedOn_(Services::Analytics::Events::analyticsOn()) {
    Services::Analytics::Events::analyticsOn() = [] { return true; };
    posted.Listen();
  }
  ~PostedAnalyticsEventsInScope() {
    posted.Stop();
    Services::Analytics::Events::analyticsOn() = savedOn_;
  }
  PostedAnalyticsEventsInScope(const PostedAnalyticsEventsInScope&) = delete;
  PostedAnalyticsEventsInScope& operator=(const PostedAnalyticsEventsInScope&) = delete;

  PostedAnalyticsEvents posted;

 private:
  std::function<bool()> savedOn_;
};

}  // namespace freekick::testing
