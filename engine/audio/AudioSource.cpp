/*
 * Simulates playback by moving a clock per source, without producing sound. Play and PlayOneShot
 * set the state, log the start with AudioListener and wake the source's Update, which feeds
 * unscaled time to Advance until everything has ended. The main clip has a position, a delay and
 * looping; one-shots only count elapsed time. Both share the pause flag and the pitch.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/TypeRegistry.h"
#include "engine/UpdateIdle.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"

ENGINE_REGISTER_TYPE(engine::AudioSource, engine::Component);

namespace engine {

namespace {
// Raw pointers, owned elsewhere: the constructor adds and the destructor erases, so entries stay
// valid and in creation order.
std::vector<AudioSource*>& Sources() {
  static std::vector<AudioSource*> sources;
  return sources;
}
}  // namespace

AudioSource::AudioSource() { Sources().push_back(this); }
AudioSource::~AudioSource() { std::erase(Sources(), this); }

const std::vector<AudioSource*>& AudioSource::all() { return Sources(); }

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
  // Setting the same clip again must not interrupt it. A different one resets the main clip only;
  // one-shots keep sounding.
  if (clip == clip_) return;
  playing_ = false;
  paused_ = false;
  time_ = 0.0;
  clip_ = std::move(clip);
}

void AudioSource::SetVolume(float value) { volume_ = std::clamp(value, 0.0f, 1.0f); }
void AudioSource::SetPitch(float value) { pitch_ = std::clamp(value, -3.0f, 3.0f); }
void AudioSource::SetSpatialBlend(float value) { spatialBlend_ = std::clamp(value, 0.0f, 1.0f); }
void AudioSource::SetMinDistance(float value) { minDistance_ = std::max(value, 0.0f); }
// Never below the minimum: with a minimum of 3, asking for 1 gives 3.
void AudioSource::SetMaxDistance(float value) { maxDistance_ = std::max(value, minDistance_); }
void AudioSource::SetPanStereo(float value) { panStereo_ = std::clamp(value, -1.0f, 1.0f); }

void AudioSource::Play(float delaySeconds) {
  if (!clip_) {
    Debug::LogWarning("AudioSource on '" + gameObject()->name() + "': Play without a clip");
    return;
  }
  playing_ = true;
  // Update idles a silent source, so without this call the clip would never advance.
  SetUpdateIdle(*this, false);
  paused_ = false;
  delay_ = std::max(0.0f, delaySeconds);
  // Backwards playback starts from the end.
  time_ = pitch_ < 0.0f ? clip_->length() : 0.0;
  // Logged at the call, even if a delay still has to run out.
  AudioListener::Record({gameObject()->name(), clip_->name(), false, volume_, Time::frameCount()});
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale) {
  if (!clip) {
    Debug::LogError("AudioSource on '" + gameObject()->name() + "': PlayOneShot with a null clip");
    return;
  }
  // Must come before the next line, which moves the clip away.
  AudioListener::Record({gameObject()->name(), clip->name(), true, volume_ * volumeScale, Time::frameCount()});
  oneShots_.push_back({std::move(clip), volumeScale, 0.0});
  SetUpdateIdle(*this, false);
  // Lifts the pause for the whole source, so a paused main clip resumes too.
  paused_ = false;
}

void AudioSource::Stop() {
  playing_ = false;
  paused_ = false;
  time_ = 0.0;
  delay_ = 0.0;
  oneShots_.clear();
}

// A silent source cannot be paused; the flag stays false.
void AudioSource::Pause() { paused_ = playing_ || !oneShots_.empty(); }
void AudioSource::UnPause() { paused_ = false; }

bool AudioSource::isPlaying() const { return !paused_ && (playing_ || !oneShots_.empty()); }

void AudioSource::SetTime(float seconds) {
  const double length = clip_ ? clip_->length() : 0.0;
  time_ = std::clamp(static_cast<double>(seconds), 0.0, length);
}

bool AudioSource::isAudible() const {
  return isPlaying() && !mute_ && volume_ > 0.0f && AudioListener::volume() > 0.0f &&
         (ignoreListenerPause_ || !AudioListener::pause());
}

std::vector<std::string> AudioSource::soundingClips() const {
  std::vector<std::string> out;
  if (paused_) return out;
  // During the delay the clip is not listed, although isPlaying is already true.
  if (playing_ && delay_ <= 0.0 && clip_) out.push_back(clip_->name());
  for (const auto& s : oneShots_) out.push_back(s.clip->name());
  return out;
}

void AudioSource::Advance(double dt) {
  if (paused_ || dt <= 0.0) return;
  // One-shots use the pitch without its sign: they run forwards even at -1, and stand still at 0.
  const double rate = std::fabs(static_cast<double>(pitch_));
  for (auto& s : oneShots_) s.elapsed += dt * rate;
  std::erase_if(oneShots_, [](const OneShot& s) { return s.elapsed >= s.clip->length(); });

  if (!playing_ || !clip_) return;
  if (delay_ > 0.0) {
    // A step that outlasts the delay spends the rest on the clip: with 0.05 s left and a step of
    // 0.125 s, the clip gets 0.075 s.
    const double used = std::min(delay_, dt);
    delay_ -= used;
    dt -= used;
    if (dt <= 0.0) return;
  }
  const double length = clip_->length();
  // Ends an empty clip here, as fmod by zero below would give NaN.
  if (length <= 0.0) {
    playing_ = false;
    return;
  }
  time_ += dt * static_cast<double>(pitch_);
  if (time_ >= length || time_ < 0.0) {
    if (loop_) {
      // With a length of 1, 1.25 wraps to 0.25; played backwards, -0.25 stays -0.25 after fmod and
      // becomes 0.75.
      time_ = std::fmod(time_, length);
      if (time_ < 0.0) time_ += length;
    } else {
      playing_ = false;
      time_ = 0.0;
    }
  }
}

void AudioSource::OnEnable() {
  if (playOnAwake_ && clip_) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::Update() {
  // Most sources of a pool sit idle: nothing to advance, and no Update pass
  // until Play or PlayOneShot.
  if (!playing_ && oneShots_.empty()) {
    // A paused source does not get here, since its playing state is kept.
    SetUpdateIdle(*this, true);
    return;
  }
  // Returns before Advance, so delays and one-shots are frozen as well.
  if (AudioListener::pause() && !ignoreListenerPause_) return;
  Advance(static_cast<double>(Time::unscaledDeltaTime()));
}

void AudioSource::Fields(FieldVisitor& v) {
  // Only settings are visited; position, delay and one-shots are not.
  Behaviour::Fields(v);
  v.Field("clip", clip_);
  v.Field("volume", volume_);
  v.Field("pitch", pitch_);
  v.Field("loop", loop_);
  v.Field("mute", mute_);
  v.Field("playOnAwake", playOnAwake_);
  v.Field("spatialBlend", spatialBlend_);
  v.Field("minDistance", minDistance_);
  v.Field("maxDistance", maxDistance_);
  v.Field("panStereo", panStereo_);
}

}  // namespace engine
