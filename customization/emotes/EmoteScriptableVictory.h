#pragma once
// A victory emote as data (data/resources/emotes/<name>.json): how long its
// clips run, where the camera stands for a single player, the actors that
// perform it for each role and the animator state they play.

#include <string>
#include <vector>

#include "engine/FieldVisitor.h"
#include "engine/math/Vector3.h"

class EmoteScriptableVictory {
 public:
  virtual ~EmoteScriptableVictory() = default;

  std::string id;
  bool isDefault = false;
  // The longest clip of the emote, seconds.
  float ClipLengthMax = 0;
  // Added to the camera-emote placeholder when a single player won.
  engine::Vector3 cameraSingleplayerOffset{};
  // The state the actors' animators play.
  std::string animationState = "Victory";
  // Templates of the actors, by the role the emote is shown for.
  std::vector<std::string> strikerActors;
  std::vector<std::string> goalkeeperActors;

  virtual void Fields(engine::FieldVisitor& v) {
    v.Field("id", id);
    v.Field("isDefault", isDefault);
    v.Field("ClipLengthMax", ClipLengthMax);
    v.Field("cameraSingleplayerOffset", cameraSingleplayerOffset);
    v.Field("animationState", animationState);
    v.Field("strikerActors", strikerActors);
    v.Field("goalkeeperActors", goalkeeperActors);
  }
};
