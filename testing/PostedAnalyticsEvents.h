#pragma once
// The events the analytics builders post, read from the client's log as
// "type {json}" (header only). Listen in SetUp, Stop in TearDown.

#include <mutex>
#include <string>
#include <vector>

#include "analytics/Halvard.h"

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

}  // namespace freekick::testing
