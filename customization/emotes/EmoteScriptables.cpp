/*
 * Works out which prop clip, which camera clip and what length an emote has. Data merges up to
 * three variants of a sub clip field by field, so a variant needs to hold only what differs from
 * the man's. The length getters fill mutable caches on first use although they are const, and the
 * victory versions combine the character clips with the camera clips.
 */
#include <algorithm>

#include "customization/emotes/EmoteScriptableBase.h"
#include "customization/emotes/EmoteScriptableVictory.h"
#include "engine/TypeRegistry.h"

ENGINE_REGISTER_ENUM(EmoteScriptableBase::SubAnimationActors, Custom, BallMatchmaking);

namespace {

using SubClipData = EmoteScriptableBase::SubClip::SubClipData;

bool Empty(const engine::AnimationClipPtr& clip) { return clip == nullptr; }
bool Empty(const std::string& text) { return text.empty(); }
// A zero vector counts as unset, so a variant cannot replace the man's offset or rotation with
// zero: the fallback or the man's value comes through instead.
bool Empty(const engine::Vector3& v) { return v.x == 0 && v.y == 0 && v.z == 0; }

// The first non-empty of the three, else the last (the man's variant).
template <class T>
const T& FirstSet(const T& selected, const T& fallback, const T& man) {
  if (!Empty(selected)) return selected;
  if (!Empty(fallback)) return fallback;
  return man;
}

float Length(const engine::AnimationClipPtr& clip) { return clip ? clip->length : 0.0f; }

}  // namespace

const SubClipData& EmoteScriptableBase::SubClip::GetSubClipData(bool isMirrored, bool isFemale) const {
  if (isFemale) return isMirrored ? dataWomanMirrored : dataWoman;
  return isMirrored ? dataMirrored : data;
}

const SubClipData& EmoteScriptableBase::SubClip::Fallback(bool isMirrored, bool isFemale) const {
  return isMirrored && isFemale ? dataMirrored : data;
}

SubClipData EmoteScriptableBase::SubClip::Data(bool isMirrored, bool isFemale) const {
  // For a mirrored woman the chain is dataWomanMirrored, dataMirrored, data; for an unmirrored
  // woman it is dataWoman, then data. A mirrored woman with only a clip of her own thus takes her
  // offset from dataMirrored.
  const SubClipData& selected = GetSubClipData(isMirrored, isFemale);
  const SubClipData& fallback = Fallback(isMirrored, isFemale);
  SubClipData out;
  out.clip = FirstSet(selected.clip, fallback.clip, data.clip);
  out.templateObject = FirstSet(selected.templateObject, fallback.templateObject, data.templateObject);
  out.offset = FirstSet(selected.offset, fallback.offset, data.offset);
  out.rotation = FirstSet(selected.rotation, fallback.rotation, data.rotation);
  out.parentName = FirstSet(selected.parentName, fallback.parentName, data.parentName);
  out.joint = FirstSet(selected.joint, fallback.joint, data.joint);
  return out;
}

float EmoteScriptableBase::ActorClipsLength(bool longest) const {
  bool any = false;
  float out = 0;
  for (const ClipData& entry : clipsData) {
    if (!entry.actorClip) continue;
    const float length = entry.actorClip->length;
    // The first clip sets the starting value; starting from 0 would make the shortest length
    // always 0. Clips of 2 and 3 seconds give 3 or 2.
    out = !any ? length : (longest ? std::max(out, length) : std::min(out, length));
    any = true;
  }
  return out;
}

float EmoteScriptableBase::ClipLengthMax() const {
  // A result of 0 is not kept as an answer, so the next call works it out again; once positive,
  // later changes to the clips are not seen.
  if (clipLengthMax <= 0) clipLengthMax = ActorClipsLength(true);
  return clipLengthMax;
}

float EmoteScriptableBase::ClipLengthMin() const {
  if (clipLengthMin <= 0) clipLengthMin = ActorClipsLength(false);
  return clipLengthMin;
}

engine::AnimationClipPtr EmoteScriptableVictory::GetCameraClip(bool isSinglePlayer, bool isPreview) const {
  // With both flags set and no single-player clip, the preview clip is still tried before
  // cameraClip.
  if (isSinglePlayer && cameraClipSingleplayer) return cameraClipSingleplayer;
  if (isPreview && cameraClipPreview) return cameraClipPreview;
  return cameraClip;
}

float EmoteScriptableVictory::CameraClipLengthMax() const {
  if (cameraClipLengthMax > 0) return cameraClipLengthMax;
  float length = Length(cameraClip);
  if (cameraClipSingleplayer) length = std::max(length, Length(cameraClipSingleplayer));
  if (cameraClipPreview) length = std::max(length, Length(cameraClipPreview));
  cameraClipLengthMax = length;
  return length;
}

float EmoteScriptableVictory::CameraClipLengthMin() const {
  if (cameraClipLengthMin > 0) return cameraClipLengthMin;
  float length = Length(cameraClip);
  if (cameraClipSingleplayer) length = std::min(length, Length(cameraClipSingleplayer));
  if (cameraClipPreview) length = std::min(length, Length(cameraClipPreview));
  cameraClipLengthMin = length;
  return length;
}

float EmoteScriptableVictory::ClipLengthMax() const {
  // Characters of 4 seconds under a camera move of 6 make the emote last 6.
  if (clipLengthMax <= 0) clipLengthMax = std::max(ActorClipsLength(true), CameraClipLengthMax());
  return clipLengthMax;
}

float EmoteScriptableVictory::ClipLengthMin() const {
  if (clipLengthMin <= 0) {
    // ActorClipsLength returns 0 without clips, and that 0 would win the minimum; the camera's
    // length then stands alone.
    const bool anyClip = std::any_of(clipsData.begin(), clipsData.end(), [](const ClipData& c) { return c.actorClip; });
    clipLengthMin = anyClip ? std::min(ActorClipsLength(false), CameraClipLengthMin()) : CameraClipLengthMin();
  }
  return clipLengthMin;
}
