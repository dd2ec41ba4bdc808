#include "app/MatchRestBindings.h"

#include <string>
#include <utility>
#include <vector>

#include "app/Subsystems.h"

namespace freekick::app {

void BindMatchRest(UnwiredList& waiting) {
  const std::vector<std::pair<const char*, std::string>> hooks = {
      {"BallBonus::Hooks::findPageWidgets", Needs(by::kMatchPages, "the in-match page's thunder bar")},
      {"BallBonus::Hooks::showGoldNotice", Needs(by::kMatchPages, "the in-match page's gold notice")},
      {"BallBonus::Hooks::showSuperChargedNotice", Needs(by::kMatchPages, "the in-match page's super-charged notice")},
      {"BallBonus::Hooks::preload", Needs(by::kPresentation, "the GPU preloader")},
      {"BallEffects::Hooks::isRaining", Needs(by::kPresentation, "the match weather")},
      {"BallEffects::Hooks::stageParticleReplacement", Needs(by::kPresentation, "the stage's effect replacements")},
      {"BallEffects::Hooks::nextShotIsWinningShot", Needs(by::kMatchPages, "the in-match page's winning-shot flag")},
      {"BallEffects::Hooks::equippedGoalEffect", Needs(by::kBalls, "the equipped goal effect item")},
      {"BallEffects::Hooks::instantiateGoalEffect", Needs(by::kPresentation, "goal effect items (EffectsManager)")},
      {"BallEffects::Hooks::playGoalEffect", Needs(by::kPresentation, "goal effect items (EffectsManager)")},
      {"BallEffects::Hooks::stopGoalEffect", Needs(by::kPresentation, "goal effect items (EffectsManager)")},
      {"BallEffects::Hooks::clearBallInGoal", Needs(by::kPresentation, "goal effect items (EffectsManager)")},
      {"UIChat::Hooks::isWomanCharacter", Needs(by::kCustomisation, "the character model's gender")},
      {"ChatManager::Hooks::sendChat", Needs(by::kConnection, "ServerConnection::SendChat")},
      {"ChatManager::Hooks::onBotChat", Needs(by::kConnection, "ServerConnection::OnBotChat (the bot's message goes straight to the balloons)")},
      {"ChatManager::Hooks::isFriend", Needs(by::kFriends, "the friends list")},
      {"UIChat::Hooks::headPosition", Needs(by::kCustomisation, "the character's head")},
      {"UIChatMenu::Hooks::tutorialStepDone", Needs(by::kMatchPages, "done tutorial steps (every step counts as done)")},
      {"UIChatMenu::Hooks::hideRematchBalloon", Needs(by::kRewards, "the reward page's rematch balloons")},
      {"MatchOutcome::trailRarity", Needs(by::kBalls, "the ball-customisation catalogue's trail rarities")},
  };
  for (const auto& [hook, needs] : hooks) waiting.Hook(hook, needs);
}

}  // namespace freekick::app
