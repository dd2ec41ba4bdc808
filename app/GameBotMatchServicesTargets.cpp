// What the computer opponent and the fake server read and do of the targets.

#include "app/GameBotMatchServices.h"

#include "engine/Transform.h"
#include "minigames/MovableTargetBase.h"
#include "minigames/TargetsManager.h"

namespace freekick::app {

using Rerora::Targets::TargetsManager;

std::vector<Rerora::BotMatchServices::TargetView> GameBotMatchServices::ActiveTargets() {
  std::vector<TargetView> out;
  const TargetsManager* targets = TargetsManager::Get();
  if (targets == nullptr) return out;
  for (const Rerora::Targets::TargetBase* t : targets->GetActiveTargets()) {
    TargetView view;
    view.target = t;
    view.type = t->targetType;
    view.position = t->transform()->position();
    view.speed = t->Speed();
    if (const auto* movable = dynamic_cast<const Rerora::Targets::MovableTargetBase*>(t)) {
      view.worldStartPos = movable->worldStartPosition();
      view.worldEndPos = movable->worldEndPosition();
    }
    out.push_back(view);
  }
  return out;
}

engine::Vector3 GameBotMatchServices::TargetFuturePosition(const Rerora::Targets::ITarget* matchTarget,
                                                           float time) {
  // Every target the bot is shown is one of the manager's.
  const auto* target = static_cast<const Rerora::Targets::TargetBase*>(matchTarget);
  if (target == nullptr) return engine::Vector3{};
  // The bot asks on the match clock; targets move by their own.
  return target->GetFutureWorldPosition(time - TargetsManager::MatchClock() + TargetsManager::TargetClock());
}

int32_t GameBotMatchServices::ActiveTargetCount() {
  const TargetsManager* targets = TargetsManager::Get();
  return targets != nullptr ? targets->GetActiveTargetsCount() : 0;
}

void GameBotMatchServices::FreeRandomTarget(bool spawn) {
  if (TargetsManager* targets = TargetsManager::Get()) targets->freeRandomTarget(spawn);
}

void GameBotMatchServices::FreeAllTargets(bool spawnAfter) {
  if (TargetsManager* targets = TargetsManager::Get()) targets->freeAllTarget(spawnAfter);
}

}  // namespace freekick::app
