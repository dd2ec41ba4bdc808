#pragma once
// A victory emote: an emote with the camera's place when a single player won.

#include "customization/emotes/EmoteScriptableBase.h"
#include "engine/math/Vector3.h"

class EmoteScriptableVictory : public EmoteScriptableBase {
 public:
  // Added to the camera-emote placeholder when a single player won.
  engine::Vector3 cameraSingleplayerOffset{};

  void Fields(engine::FieldVisitor& v) override {
    EmoteScriptableBase::Fields(v);
    v.Field("cameraSingleplayerOffset", cameraSingleplayerOffset);
  }
};
