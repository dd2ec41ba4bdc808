#pragma once
// AudioSource: tracks what it plays and how far along it is. Playback runs on
// unscaled time (sound does not slow with the game's time scale), times the
// pitch, in the source's Update; AudioListener::pause halts it.
//
// Play restarts the clip from the start; PlayOneShot layers a clip on top
// without touching the main one. isPlaying is true while the main clip or
// any one-shot is sounding (and the source is not paused).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Behaviour.h"

namespace engine {

class AudioClip;

class AudioSource : public Behaviour {
 public:
  AudioSource();
  ~AudioSource() override;

  const std::shared_ptr<AudioClip>& clip() const { return clip_; }
  // Changing the clip stops the current one.
  void SetClip(std::shared_ptr<AudioClip> clip);

  float volume() const { return volume_; }
  void SetVolume(float value);  // 0..1
  float pitch() const { return pitch_; }
  void SetPitch(float value);  // -3..3; negative plays backwards
  bool loop() const { return loop_; }
  void SetLoop(bool value) { loop_ = value; }
  bool mute() const { return mute_; }
  void SetMute(bool value) { mute_ = value; }
  bool playOnAwake() const { return playOnAwake_; }
  void SetPlayOnAwake(bool value) { playOnAwake_ = value; }
  bool ignoreListenerPause() const { return ignoreListenerPause_; }
  void SetIgnoreListenerPause(bool value) { ignoreListenerPause_ = value; }
  // 0 fully 2D .. 1 fully 3D.
  float spatialBlend() const { return spatialBlend_; }
  void SetSpatialBlend(float value);
  float minDistance() const { return minDistance_; }
  void SetMinDistance(float value);
  float maxDistance() const { return maxDistance_; }
  void SetMaxDistance(float value);
  // -1 left .. 1 right.
  float panStereo() const { return panStereo_; }
  void SetPanStereo(float value);

  // Starts the clip from the start (after `delaySeconds`). Without a clip logs
  // a warning and plays nothing.
  void Play(float delaySeconds = 0.0f);
  void PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1.0f);
  void Stop();
  void Pause();
  void UnPause();

  bool isPlaying() const;
  bool isPaused() const { return paused_; }
  // Position in the main clip, seconds. Setting clamps to the clip length.
  float time() const { return static_cast<float>(time_); }
  void SetTime(float seconds);
  int32_t oneShotCount() const { return static_cast<int32_t>(oneShots_.size()); }
  // Names of the clips sounding now: the main clip first, then one-shots.
  std::vector<std::string> soundingClips() const;
  // Playing, not muted, volume above zero and the listener not silent.
  bool isAudible() const;

  // Sources alive, in creation order.
  static const std::vector<AudioSource*>& all();

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void Fields(FieldVisitor& v) override;

 private:
  struct OneShot {
    std::shared_ptr<AudioClip> clip;
    float volumeScale = 1.0f;
    double elapsed = 0.0;
  };
  void Advance(double dt);

  std::shared_ptr<AudioClip> clip_;
  float volume_ = 1.0f;
  float pitch_ = 1.0f;
  bool loop_ = false;
  bool mute_ = false;
  bool playOnAwake_ = true;
  bool ignoreListenerPause_ = false;
  float spatialBlend_ = 0.0f;
  float minDistance_ = 1.0f;
  float maxDistance_ = 500.0f;
  float panStereo_ = 0.0f;

  bool playing_ = false;  // main clip started and not finished or stopped
  bool paused_ = false;
  double delay_ = 0.0;
  double time_ = 0.0;
  std::vector<OneShot> oneShots_;
};

}  // namespace engine
