#pragma once
// Helpers that stage the victory emotes: the actors of an emote for a role
// and playing the winner's emote on them.

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Ref.h"

class EmoteScriptableBase;

class EmoteUtils {
 public:
  // Role shown: 0 attacker (and none), 1 defender; as GameManager::AttackerDefenderRoleType.
  // The actors are created from the emote's templates once per emote, role
  // and side, inactive, and kept for later matches.
  static std::vector<engine::GameObject*> GetEmoteActors(const std::shared_ptr<EmoteScriptableBase>& emote,
                                                         int32_t role, bool isPlayer);
  // The winner's actors play its emote, the loser's first actor the lose animation
  // (a single player's match has only the player's side).
  static void PlayVictoryEmotes(bool playerWin, bool isSinglePlayer, int32_t role, int32_t opponentRole);
  static bool IsDefault(const EmoteScriptableBase* emote);
};
