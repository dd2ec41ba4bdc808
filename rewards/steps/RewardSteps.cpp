/*
 * Gives the steps checked access to the board and null-tolerant wrappers around sound, animation
 * and activation. The four typed reads go through ReadPresent, which turns a missing board or
 * value into BlackBoardError, and then accept only the kinds they list. The wrappers treat absence
 * the other way: with no audio manager, animation or object they return without effect.
 */
#include "rewards/steps/RewardSteps.h"

#include <variant>

#include "engine/GameObject.h"
#include "engine/animation/Animation.h"
#include "presentation/audio/GameAudioManager.h"

namespace Reward::Steps {

using Quillon::BehaviourTree::BlackBoard;
using Quillon::BehaviourTree::BlackBoardError;
using Quillon::BehaviourTree::Value;

namespace {
Value ReadPresent(BlackBoard* board, const std::string& key) {
  if (board == nullptr) throw BlackBoardError("The step has no blackboard to read '" + key + "'");
  Value value = board->ReadProperty(key);
  if (Quillon::BehaviourTree::IsEmpty(value)) throw BlackBoardError("BlackBoard has no value for '" + key + "'");
  return value;
}
}  // namespace

bool ReadBool(BlackBoard* board, const std::string& key) {
  const Value value = ReadPresent(board, key);
  if (const bool* b = std::get_if<bool>(&value)) return *b;
  throw BlackBoardError("BlackBoard value '" + key + "' is not a bool");
}

float ReadFloat(BlackBoard* board, const std::string& key) {
  const Value value = ReadPresent(board, key);
  // std::get_if matches the stored kind exactly, so each accepted kind needs its own line; an
  // int32_t 3 reads as 3.0f.
  if (const float* f = std::get_if<float>(&value)) return *f;
  if (const double* d = std::get_if<double>(&value)) return static_cast<float>(*d);
  if (const int32_t* i = std::get_if<int32_t>(&value)) return static_cast<float>(*i);
  throw BlackBoardError("BlackBoard value '" + key + "' is not a number");
}

int32_t ReadInt(BlackBoard* board, const std::string& key) {
  const Value value = ReadPresent(board, key);
  if (const int32_t* i = std::get_if<int32_t>(&value)) return *i;
  if (const int64_t* l = std::get_if<int64_t>(&value)) return static_cast<int32_t>(*l);
  throw BlackBoardError("BlackBoard value '" + key + "' is not a whole number");
}

uint64_t ReadCount(BlackBoard* board, const std::string& key) {
  const Value value = ReadPresent(board, key);
  // The cast undoes the page's: a balance of 2^63 is stored as the lowest int64_t and comes back
  // as 2^63.
  if (const int64_t* l = std::get_if<int64_t>(&value)) return static_cast<uint64_t>(*l);
  if (const int32_t* i = std::get_if<int32_t>(&value)) return static_cast<uint64_t>(*i);
  throw BlackBoardError("BlackBoard value '" + key + "' is not a whole number");
}

void PlaySound(const std::string& name, float volume, bool looping) {
  if (GameAudioManager* audio = GameAudioManager::Instance()) audio->PlaySound(name, volume, looping);
}

void StopSound(const std::string& name) {
  if (GameAudioManager* audio = GameAudioManager::Instance()) audio->StopSound(name);
}

void RestartDefaultClip(engine::Animation* animation) {
  if (animation == nullptr) return;
  // The time goes back first, so that Sample works from the clip's start.
  if (const engine::AnimationClipPtr& clip = animation->clip()) {
    if (engine::AnimationState* state = animation->GetState(clip->name)) state->SetNormalizedTime(0.0f);
  }
  animation->Sample();
  animation->Rewind();
  animation->Play();
}

void PlayClip(engine::Animation* animation, const std::string& clip, float speed, float normalizedTime) {
  if (animation == nullptr) return;
  // A clip without a state skips the speed and time settings but is still passed to Play.
  if (engine::AnimationState* state = animation->GetState(clip)) {
    if (speed != 0.0f) state->speed = speed;
    state->SetNormalizedTime(normalizedTime);
  }
  animation->Sample();
  animation->Play(clip);
}

void SetActive(engine::GameObject* object, bool active) {
  // Skips the call when the object's own flag already matches.
  if (object != nullptr && object->activeSelf() != active) object->SetActive(active);
}

Services& services() {
  // One instance for the whole program, built on first use. Its hooks start as empty
  // std::functions, which throw when called, so a caller has to test one first.
  static Services instance;
  return instance;
}

}  // namespace Reward::Steps
