#pragma once
// The friends' challenges of the last minute, one per friend, so that the
// friend list can accept a challenge whose notice is gone.

#include <functional>
#include <map>
#include <string>

#include "social/PlayWithFriendsManager.h"

class PendingChallengesManager {
 public:
  // The single store; reset when the engine is torn down.
  static PendingChallengesManager& Instance();

  void OnChallengeReceived(const PlayWithFriendsManager::ChallengeEntry& entry);
  void OnChallengeAccepted(const std::string& opponentId) { challengesReceived.erase(opponentId); }
  // Valid for 60 s of server time after arrival (60 s itself included); an older one is dropped.
  bool HasPendingChallenge(const std::string& friendId);
  bool AcceptPendingChallenge(const std::string& friendId);
  static std::string GetOpponentId(const PlayWithFriendsManager::FriendsChallengesRequestData& entry) {
    return entry.OpponentId();
  }

 private:
  std::map<std::string, PlayWithFriendsManager::ChallengeEntry> challengesReceived;
};
