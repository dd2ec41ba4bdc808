#pragma once
// An emote as data (data/resources/emotes/<name>.json, or an asset of an emote
// package): how long its clips run, the actors that perform it for each role
// and the animator state they play. Two kinds: matchmaking and victory.

#include <string>
#include <vector>

#include "engine/FieldVisitor.h"

class EmoteScriptableBase {
 public:
  virtual ~EmoteScriptableBase() = default;

  // The asset's name; a package's emotes are bound to the catalogue by it.
  std::string id;
  bool isDefault = false;
  // The longest clip of the emote, seconds.
  float ClipLengthMax = 0;
  // The state the actors' animators play.
  std::string animationState = "Victory";
  // Templates of the actors, by the role the emote is shown for.
  std::vector<std::string> strikerActors;
  std::vector<std::string> goalkeeperActors;

  virtual void Fields(engine::FieldVisitor& v) {
    v.Field("id", id);
    v.Field("isDefault", isDefault);
    v.Field("ClipLengthMax", ClipLengthMax);
    v.Field("animationState", animationState);
    v.Field("strikerActors", strikerActors);
    v.Field("goalkeeperActors", goalkeeperActors);
  }
};

class EmoteScriptableMatchmaking : public EmoteScriptableBase {};
