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
  const auto side = playerWin ? EmoteSystem::EmotePlayer::Local : EmoteSystem::EmotePlayer::Opponent;
  if (isSinglePlayer && !playerWin) return;  // nobody celebrates a single player's loss
  const int32_t id = system.GetNextEmotesToBePlayedID(side, EmoteSystem::EmoteType::Victory);
  auto emote = system.GetNextVictoryEmote(side);
  if (!emote) emote = system.defaultVictoryEmoteBundle();
  if (!emote) return;
  engine::Debug::Log("[journey] victory emote " + std::to_string(emote == system.defaultVictoryEmoteBundle()
                                                                       ? EmoteSystem::DEFAULT_VICTORY_EMOTE
                                                                       : id));
  for (engine::GameObject* actor : GetEmoteActors(emote, playerWin ? role : opponentRole, playerWin)) {
    if (auto* animator = actor->GetComponent<engine::Animator>()) animator->Play(emote->animationState);
  }
}

bool EmoteUtils::IsDefault(const EmoteScriptableBase* emote) { return emote == nullptr || emote->isDefault; }
