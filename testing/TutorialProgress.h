#pragma once
// The guided tutorial's progress as a game server keeps it: what each player
// last reported (tutorial_shown), by user id, handed back in that player's
// later session states. A player without a report starts at the first state.
// Connections are told who signed in on them, since a report names nobody.
//
// Header only: the protocol classes live in the game library.

#include <cstdint>
#include <map>
#include <mutex>
#include <string>

#include "protocol/notices.pb.h"

namespace freekick::testing {

class TutorialProgress {
 public:
  void Identify(int32_t connection, const std::string& userId) {
    std::lock_guard lock(mutex_);
    users_[connection] = userId;
  }
  // False when the connection has not signed in: nobody to keep it for.
  bool Report(int32_t connection, const protocol::tutorial_shown& shown) {
    std::lock_guard lock(mutex_);
    const auto user = users_.find(connection);
    if (user == users_.end()) return false;
    progress_[user->second] = shown;
    return true;
  }
  // The stored progress, or the first state for a player the server has no report of.
  protocol::tutorial_shown For(const std::string& userId) const {
    std::lock_guard lock(mutex_);
    const auto it = progress_.find(userId);
    if (it != progress_.end()) return it->second;
    protocol::tutorial_shown first;
    first.set_index(0);
    return first;
  }

 private:
  mutable std::mutex mutex_;
  std::map<int32_t, std::string> users_;
  std::map<std::string, protocol::tutorial_shown> progress_;
};

}  // namespace freekick::testing
