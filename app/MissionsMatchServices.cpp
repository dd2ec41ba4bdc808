// The match's game events for missions and achievements: match_start as the
// match controller starts a match, and the outcome a mini-game's end posts as
// match_end (the opponent's record captures it, as for the other matches).

#include "app/GameMatchServices.h"
#include "controller/GameManager.h"
#include "core/gameevents/GameEventTriggerData.h"
#include "missions/ReroraMissionEventUtils.h"
#include "missions/match_start.h"
#include "social/OtherUserDataStorage.h"
#include "social/PlayWithFriendsManager.h"

namespace freekick::app {

void GameMatchServices::TriggerMatchStart() {
  const GameManager* game = GameManager::Instance();
  RYGameEvents::GameEventTriggerData data;
  data.AddData("tierNum", game != nullptr ? game->CurrentTierId : int32_t{0});
  data.AddData("tierMode",
               static_cast<int32_t>(game != nullptr ? game->CurrentGameplay() : GameManager::GameplayTypes::None));
  data.AddData("isFriendChallange", PlayWithFriendsManager::Instance().ChallengeActive);
  data.AddData("isInCareer", GameManager::isInCareerMode);
  ReroraMissionEventUtils::TriggerGameEvent<RYGameEvents::match_start>(data);
}

std::optional<MatchOutcome> GameMatchServices::OpponentMatchEnded() {
  OtherUserDataStorage& store = OtherUserDataStorage::Instance();
  store.MatchEnded();
  return store.GetLastMatchOutcome();
}

}  // namespace freekick::app
