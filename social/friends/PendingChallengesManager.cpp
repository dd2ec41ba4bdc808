/*
 * Keeps the latest challenge of each opponent and passes it to its accept callback while it is
 * still valid.
 */
#include "social/friends/PendingChallengesManager.h"

#include "engine/Engine.h"

PendingChallengesManager& PendingChallengesManager::Instance() {
  static PendingChallengesManager store;
  // Registered once, on first use; a reset empties the same object, so references to it stay
  // valid.
  static const bool registered = (engine::OnEngineReset([] { store = PendingChallengesManager(); }), true);
  (void)registered;
  return store;
}

void PendingChallengesManager::OnChallengeReceived(const PlayWithFriendsManager::ChallengeEntry& entry) {
  if (entry == nullptr || !entry->matchRequestData || entry->accepting) return;
  challengesReceived[entry->OpponentId()] = entry;
}

bool PendingChallengesManager::HasPendingChallenge(const std::string& friendId) {
  const auto found = challengesReceived.find(friendId);
  if (found == challengesReceived.end()) return false;
  const auto& hooks = PlayWithFriendsManager::hooks();
  const double now = hooks.serverTimeMs ? hooks.serverTimeMs() : 0.0;
  // Exactly at the limit still counts as valid. Expired entries are erased only when asked about.
  // Without the time hook, now is 0 and a positive receive time never expires.
  if ((now - found->second->receivedTime) / 1000.0 <= PlayWithFriendsManager::kChallengeValidSeconds) return true;
  challengesReceived.erase(found);
  return false;
}

bool PendingChallengesManager::AcceptPendingChallenge(const std::string& friendId) {
  if (!HasPendingChallenge(friendId)) return false;
  const PlayWithFriendsManager::ChallengeEntry entry = challengesReceived[friendId];
  if (entry->AcceptCallback && entry->matchRequestData) entry->AcceptCallback(entry->matchRequestData);
  return true;
}
