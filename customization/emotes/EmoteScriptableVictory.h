#pragma once
// A victory emote: an emote with the camera's moves after the match (won
// against a player, won alone, in a preview) and the camera's place when a
// single player won.

#include "customization/emotes/EmoteScriptableBase.h"
#include "engine/math/Vector3.h"

class EmoteScriptableVictory : public EmoteScriptableBase {
 public:
  engine::AnimationClipPtr cameraClip;
  // Added to the camera-emote placeholder when a single player won.
  engine::Vector3 cameraSingleplayerOffset{};
  engine::AnimationClipPtr cameraClipSingleplayer;
  engine::AnimationClipPtr cameraClipPreview;
  mutable float cameraClipLengthMax = 0;
  mutable float cameraClipLengthMin = 0;

  // The single-player clip wins over the preview's; both fall back to cameraClip.
  engine::AnimationClipPtr GetCameraClip(bool isSinglePlayer, bool isPreview) const;
  float CameraClipLengthMax() const;
  float CameraClipLengthMin() const;
  float ClipLengthMax() const override;
  float ClipLengthMin() const override;

  void Fields(engine::FieldVisitor& v) override {
    EmoteScriptableBase::Fields(v);
    v.Field("cameraClip", cameraClip);
    v.Field("cameraSingleplayerOffset", cameraSingleplayerOffset);
    v.Field("cameraClipSingleplayer", cameraClipSingleplayer);
    v.Field("cameraClipPreview", cameraClipPreview);
    v.Field("cameraClipLengthMax", cameraClipLengthMax);
    v.Field("cameraClipLengthMin", cameraClipLengthMin);
  }
};
