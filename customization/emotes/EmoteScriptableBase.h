#pragma once
// An emote as data (data/resources/emotes/<name>.json, or an asset of an emote
// package): the characters' clips with their eye animation, props and ball
// rigs played beside them, sounds, preview shadows, and the cached lengths
// callers size their waits by. Two kinds: matchmaking and victory.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/FieldVisitor.h"
#include "engine/animation/AnimationClip.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace engine {
class AudioClip;
class Sprite;
}  // namespace engine

class EmoteScriptableBase {
 public:
  // Which characters act; the role flags follow the player's role at the time.
  enum AnimationActiveActors : int32_t { PrimaryRole = 1, SecondaryRole = 2, Striker = 4, GoalKeeper = 8 };
  // A character's own role is one position flag and one gender flag.
  struct AnimationPossibleActors {
    static constexpr int32_t Striker = 1, GoalKeeper = 2, Male = 4, Female = 8;
  };
  enum class SubAnimationActors : int32_t { Custom = 0, BallMatchmaking = 1 };

  struct EyesData {
    engine::AnimationClipPtr clip;
    // Template of the eye target rig ("Empty" clip, "Default" state, "Eyes_Joint").
    std::string locator;
    bool followCamera = false;
    void Fields(engine::FieldVisitor& v) {
      v.Field("clip", clip);
      v.Field("locator", locator);
      v.Field("followCamera", followCamera);
    }
  };

  struct ClipData {
    engine::AnimationClipPtr actorClip;
    int32_t possibleActors = 0;
    EyesData eyesData;
    void Fields(engine::FieldVisitor& v) {
      v.Field("actorClip", actorClip);
      v.Field("possibleActors", possibleActors);
      v.Field("eyesData", eyesData);
    }
  };

  struct SubClip {
    struct SubClipData {
      engine::AnimationClipPtr clip;
      std::string templateObject;
      engine::Vector3 offset{};
      engine::Vector3 rotation{};
      std::string parentName;
      std::string joint;
      void Fields(engine::FieldVisitor& v) {
        v.Field("clip", clip);
        v.Field("templateObject", templateObject);
        v.Field("offset", offset);
        v.Field("rotation", rotation);
        v.Field("parentName", parentName);
        v.Field("joint", joint);
      }
    };

    SubAnimationActors subAnimationActors = SubAnimationActors::Custom;
    SubClipData data, dataMirrored, dataWoman, dataWomanMirrored;

    // Each field from the selected variant, else the one a woman falls back to, else the man's.
    SubClipData Data(bool isMirrored, bool isFemale) const;
    const SubClipData& GetSubClipData(bool isMirrored, bool isFemale) const;
    const SubClipData& Fallback(bool isMirrored, bool isFemale) const;

    void Fields(engine::FieldVisitor& v) {
      v.Field("subAnimationActors", subAnimationActors);
      v.Field("data", data);
      v.Field("dataMirrored", dataMirrored);
      v.Field("dataWoman", dataWoman);
      v.Field("dataWomanMirrored", dataWomanMirrored);
    }
  };

  struct AudioClipData {
    std::shared_ptr<engine::AudioClip> audioClip;
    // Seconds from the start of the playback group.
    float triggerTime = 0;
    // From the audio listener.
    engine::Vector3 position{};
    void Fields(engine::FieldVisitor& v) {
      v.Field("audioClip", audioClip);
      v.Field("triggerTime", triggerTime);
      v.Field("position", position);
    }
  };

  struct ShadowData {
    engine::AnimationClipPtr clip;
    void Fields(engine::FieldVisitor& v) { v.Field("clip", clip); }
  };

  virtual ~EmoteScriptableBase() = default;

  // The asset's name; a package's emotes are bound to the catalogue by it.
  std::string id;
  bool isDefault = false;
  std::shared_ptr<engine::Sprite> icon;
  engine::Color equipIconTintColor = engine::Color::white();
  engine::Vector3 camCustomizeOffset{};
  engine::Vector3 camPreviewOffset{};
  int32_t activeActors = Striker;
  std::vector<ClipData> clipsData;
  std::vector<SubClip> subClips;
  std::vector<AudioClipData> audioClipsData;
  std::vector<ShadowData> shadowsData;
  // Caches; 0 or less: worked out from the clips on first use. A value set in
  // the data stands as the emote's length.
  mutable float clipLengthMax = 0;
  mutable float clipLengthMin = 0;

  virtual float ClipLengthMax() const;
  virtual float ClipLengthMin() const;

  virtual void Fields(engine::FieldVisitor& v) {
    v.Field("id", id);
    v.Field("isDefault", isDefault);
    v.Field("icon", icon);
    v.Field("equipIconTintColor", equipIconTintColor);
    v.Field("camCustomizeOffset", camCustomizeOffset);
    v.Field("camPreviewOffset", camPreviewOffset);
    v.Field("activeActors", activeActors);
    v.Field("clipsData", clipsData);
    v.Field("subClips", subClips);
    v.Field("audioClipsData", audioClipsData);
    v.Field("shadowsData", shadowsData);
    v.Field("clipLengthMax", clipLengthMax);
    v.Field("clipLengthMin", clipLengthMin);
  }

 protected:
  // The longest (or shortest) character clip; 0 without any.
  float ActorClipsLength(bool longest) const;
};

class EmoteScriptableMatchmaking : public EmoteScriptableBase {
 public:
  engine::Vector3 cameraOffset{};

  void Fields(engine::FieldVisitor& v) override {
    EmoteScriptableBase::Fields(v);
    v.Field("cameraOffset", cameraOffset);
  }
};
