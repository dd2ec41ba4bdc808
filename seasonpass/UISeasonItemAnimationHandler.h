#pragma once
// Two small pieces of the prize views' animation kit: the clips a prize view
// plays for its premium unlock and its claim, kept in one data asset, and a
// follower of a two-step animation sequence that lets each step go once it
// has stopped playing (the players themselves are started by their owner).

#include <deque>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/animation/AnimationClip.h"

namespace engine {
class Animation;
class FieldVisitor;
}  // namespace engine

// A data asset: {"type": "UISeasonItemAnimationClipHolder", "fields": {"premiumUnlockedAnim": "...", ...}}.
class UISeasonItemAnimationClipHolder {
 public:
  virtual ~UISeasonItemAnimationClipHolder() = default;

  // The clips by their names in the data; none when a name is empty or unknown.
  engine::AnimationClipPtr premiumUnlockedAnim() const;
  engine::AnimationClipPtr claimEnterAnim() const;
  engine::AnimationClipPtr claimedEnterAnim() const;

  void Fields(engine::FieldVisitor& visitor);

 private:
  std::string premiumUnlocked_, claimEnter_, claimedEnter_;
};

class UISeasonItemAnimationHandler : public engine::MonoBehaviour {
 public:
  std::deque<engine::Ref<engine::Animation>> animQueue;

  void PlayAnimationSequence(engine::Animation* currentStatusAnim, engine::Animation* nextStatusAnim);
  void StopAnimationSequence();

  void Update() override;
};
