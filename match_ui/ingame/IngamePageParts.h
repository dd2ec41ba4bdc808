/*
 * Wraps lookups of scene references and singletons so that callers need no null checks of their
 * own: setters do nothing when the object is missing, and readers fall back to false, None or a
 * null pointer. Singletons are fetched anew on each call, so no pointer is kept between calls.
 * Replay builds on SetShown, and IsMiniGame on Match.
 */
#pragma once
// Small helpers the in-match page's files share: showing, texts, sounds and
// the match's own objects, each absent one skipped.

#include <cstdint>
#include <string>

#include "controller/GameManager.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "match/control/GameplayManager.h"
#include "match/control/GameplayManagerStateData.h"
#include "presentation/audio/GameAudioManager.h"
#include "ui/shell/LocalizedText.h"

namespace ingame {

inline void SetShown(const engine::Ref<engine::GameObject>& go, bool shown) {
  if (engine::GameObject* g = go.get()) g->SetActive(shown);
}
inline void SetShown(engine::GameObject* go, bool shown) {
  if (go != nullptr) go->SetActive(shown);
}
// A missing object reads as hidden, so callers cannot tell it from one that is switched off.
inline bool Shown(const engine::Ref<engine::GameObject>& go) {
  const engine::GameObject* g = go.get();
  return g != nullptr && g->activeSelf();
}
// Hidden and shown again: the object's entry animation replays.
inline void Replay(const engine::Ref<engine::GameObject>& go) {
  // Off must come first: on an object already shown, switching on alone would change nothing. A
  // hidden object simply ends up shown.
  SetShown(go, false);
  SetShown(go, true);
}
// Switches the whole game object that holds the component, so its other components go with it.
template <class C>
void SetComponentShown(const engine::Ref<C>& c, bool shown) {
  if (C* component = c.get()) component->gameObject()->SetActive(shown);
}
template <class C>
bool ComponentShown(const engine::Ref<C>& c) {
  const C* component = c.get();
  return component != nullptr && component->gameObject()->activeSelf();
}
inline void SetText(const engine::Ref<engine::ui::Text>& text, const std::string& value) {
  if (engine::ui::Text* t = text.get()) t->SetText(value);
}
inline std::string Localized(const std::string& key) { return UIDynamic::LocalizedText(key); }

inline void PlaySound(const std::string& name) {
  if (GameAudioManager* audio = GameAudioManager::Instance()) audio->PlaySound(name, false);
}
inline void PlayLoop(const std::string& name) {
  if (GameAudioManager* audio = GameAudioManager::Instance()) audio->PlaySound(name, 1.0f, true);
}
inline void StopSound(const std::string& name) {
  if (GameAudioManager* audio = GameAudioManager::Instance()) audio->StopSound(name);
}

inline GameManager::GameplayTypes Gameplay() {
  const GameManager* game = GameManager::Instance();
  return game != nullptr ? game->CurrentGameplay() : GameManager::GameplayTypes::None;
}
// Gives the address of the manager's own state, not a copy, so writes reach the running match. Ask
// again for each use rather than keep the pointer.
inline Rerora::GameplayManagerStateData* Match() {
  Rerora::GameplayManager* gm = Rerora::GameplayManager::Get();
  return gm != nullptr ? &gm->GetStateData() : nullptr;
}
// False also when no match exists, so it does not prove that an ordinary match is running.
inline bool IsMiniGame() {
  const Rerora::GameplayManagerStateData* d = Match();
  return d != nullptr && d->gameType == Rerora::GameType::MiniGame;
}
inline GameManager::AttackerDefenderRoleType PlayerRole() {
  const GameManager* game = GameManager::Instance();
  return game != nullptr ? game->PlayerAttackerDefenderRole : GameManager::AttackerDefenderRoleType::None;
}
inline GameManager::AttackerDefenderRoleType OpponentRole() {
  const GameManager* game = GameManager::Instance();
  return game != nullptr ? game->OpponentAttackerDefenderRole : GameManager::AttackerDefenderRoleType::None;
}
// The career stage's star thresholds; empty outside the career.
std::vector<int32_t> StarThresholds();
// Star entry `index`, logged and read as 0 when the stage has too few.
int32_t StarValue(int32_t index);

}  // namespace ingame
