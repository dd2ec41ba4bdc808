#include "customization/emotes/EmoteUtils.h"

#include <string>
#include <tuple>

#include "customization/emotes/EmoteScriptableVictory.h"
#include "customization/emotes/EmoteSystem.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/Template.h"
#include "engine/animation/Animator.h"

namespace {
using Key = std::tuple<const EmoteScriptableBase*, int32_t, bool>;

std::map<Key, std::vector<engine::Ref<engine::GameObject>>>& Actors() {
  static std::map<Key, std::vector<engine::Ref<engine::GameObject>>> actors;
  static const bool registered = (engine::OnEngineReset([] { actors.clear(); }), true);
  (void)registered;
  return actors;
}

constexpr int32_t kDefender = 1;
constexpr const char* kLoseState = "Reward_Lose";
}  // namespace

std::vector<engine::GameObject*> EmoteUtils::GetEmoteActors(const std::shared_ptr<EmoteScriptableBase>& emote,
                                                            int32_t role, bool isPlayer) {
  std::vector<engine::GameObject*> out;
  if (!emote) return out;
  const int32_t shownRole = role == kDefender ? kDefender : 0;
  auto& kept = Actors()[Key{emote.get(), shownRole, isPlayer}];
  bool lost = kept.empty();
  for (const auto& actor : kept) lost = lost || !actor;
  if (lost) {
    kept.clear();
    for (const std::string& name : shownRole == kDefender ? emote->goalkeeperActors : emote->strikerActors) {
      auto actorTemplate = engine::Template::Load(name);
      if (!actorTemplate) continue;  // logged by the loader
      engine::GameObject* actor = engine::Instantiate(actorTemplate);
      if (actor == nullptr) continue;
      actor->SetActive(false);
      kept.emplace_back(actor);
    }
  }
  for (const auto& actor : kept) out.push_back(actor.get());
  return out;
}

void EmoteUtils::PlayVictoryEmotes(bool playerWin, bool isSinglePlayer, int32_t role, int32_t opponentRole) {
  EmoteSystem& system = EmoteSystem::Instance();
  // The winner shows its emote; the loser's first actor only the lose animation.
  const auto playSide = [&system](EmoteSystem::EmotePlayer side, bool win, int32_t sideRole) {
    const bool isPlayer = side == EmoteSystem::EmotePlayer::Local;
    const int32_t id = system.GetNextEmotesToBePlayedID(side, EmoteSystem::EmoteType::Victory);
    std::shared_ptr<EmoteScriptableBase> emote = system.GetNextVictoryEmote(side);
    const bool fallback = emote == nullptr;
    if (fallback) emote = system.defaultVictoryEmoteBundle();
    if (!emote) return;
    const std::vector<engine::GameObject*> actors = GetEmoteActors(emote, sideRole, isPlayer);
    if (!win) {
      if (!actors.empty())
        if (auto* animator = actors.front()->GetComponent<engine::Animator>()) animator->Play(kLoseState);
      return;
    }
    engine::Debug::Log("[journey] victory emote " + std::to_string(fallback ? EmoteSystem::DEFAULT_VICTORY_EMOTE : id));
    for (engine::GameObject* actor : actors)
      if (auto* animator = actor->GetComponent<engine::Animator>()) animator->Play(emote->animationState);
  };
  playSide(EmoteSystem::EmotePlayer::Local, playerWin, role);
  if (!isSinglePlayer) playSide(EmoteSystem::EmotePlayer::Opponent, !playerWin, opponentRole);
}

bool EmoteUtils::IsDefault(const EmoteScriptableBase* emote) { return emote == nullptr || emote->isDefault; }
