#include "customization/emotes/EmoteSystem.h"

#include "customization/emotes/EmoteScriptableVictory.h"
#include "engine/Engine.h"
#include "engine/Resources.h"
#include "engine/TypeRegistry.h"

EmoteSystem& EmoteSystem::Instance() {
  static EmoteSystem system;
  static const bool registered = (engine::OnEngineReset([] { system = EmoteSystem(); }), true);
  (void)registered;
  return system;
}

std::shared_ptr<EmoteScriptableVictory> EmoteSystem::defaultVictoryEmoteBundle() {
  if (!defaultVictory_) defaultVictory_ = engine::Resources::Load<EmoteScriptableVictory>(kDefaultVictoryEmote);
  return defaultVictory_;
}

std::shared_ptr<EmoteScriptableVictory> EmoteSystem::GetNextEmotesToBePlayedBundle(EmotePlayer player,
                                                                                   EmoteType) const {
  return nextVictory_[static_cast<size_t>(player)];
}

void EmoteSystem::SetNextEmote(EmotePlayer player, std::shared_ptr<EmoteScriptableVictory> emote) {
  nextVictory_[static_cast<size_t>(player)] = std::move(emote);
}

bool EmoteSystem::IsDefaultEquipped(EmotePlayer player, EmoteType) const {
  const auto& equipped = equippedVictoryEmotes[static_cast<size_t>(player)];
  return !equipped || equipped->isDefault;
}

void EmoteSystem::SetPlayerNextEmotes() {
  nextVictory_[static_cast<size_t>(EmotePlayer::Local)] = equippedVictoryEmotes[static_cast<size_t>(EmotePlayer::Local)];
}

ENGINE_REGISTER_TYPE(EmoteScriptableVictory);
