#pragma once
// The one place the game plays sound through: short effects by name from a
// fixed pool of sources, one music track with timed fades and delayed starts,
// looping ambient sounds and the scene's own placed sources. It keeps the two
// switches (effects, music) in the shared preference store and silences
// everything while the game is paused. A disabled switch, a full pool or an
// unknown name give no sound and no error.
//
// Fades and delayed music starts run on the game clock (TimeManager::time),
// which stands still while the game is paused.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/math/RandomStream.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

class TimeManager;

class AudioManager : public engine::MonoBehaviour {
 public:
  using ClipPtr = std::shared_ptr<engine::AudioClip>;

  // Editor settings kept for the data; not used.
  std::string GENERIC_SOUNDS_PATH;
  std::string SCENE_SOUNDS_PATH;
  // Size of the effect pool; at least 1 or nothing is set up.
  int32_t AUDIO_SOURCES = 16;
  bool SoundsEnabled = false;
  bool MusicsEnabled = false;
  std::vector<ClipPtr> GenericAudioClips;
  std::vector<ClipPtr> SceneAudioClips;

  ~AudioManager() override;

  // ---- set-up ----
  virtual void Initialize();

  // ---- switches (saved in the shared store) ----
  void EnableSounds();
  void DisableSounds();
  void EnableMusics();
  void DisableMusics();

  // ---- clips ----
  // Drops any folder prefix; null when unknown, empty or before Start.
  ClipPtr GetSoundClip(std::string_view strClip) const;
  // Exact name; throws std::out_of_range when absent.
  ClipPtr GetAudioClip(const std::string& strSoundName) const;
  bool ExistClip(std::string_view strClip) const { return GetSoundClip(strClip) != nullptr; }
  // A clip of a name already known hides the known one until it is removed again.
  virtual void AddSound(const ClipPtr& clip);
  virtual void RemoveSound(const ClipPtr& clip);
  // Before Start only the scene list is replaced (the map is built from it then).
  void ReplaceSceneClips(const std::vector<ClipPtr>& aNewClips);

  // ---- music ----
  virtual void PlayMusic(const std::string& strMusicName, float fVolume);
  virtual void PlayMusic(const std::string& strMusicName, float fVolume, float startOffset);
  virtual void PlayMusicDelayed(const std::string& strMusicName, float fDelay, float fVolume);
  virtual void SetMusicVolume(float fVolume);
  virtual float GetMusicVolume() const;
  virtual void StopMusic();
  virtual void FadeOutMusic(float fFadeEndTime);
  virtual void FadeMusicToValue(float fFadeEndTime, float fFadeEndVolume);
  virtual void FadeInMusic(const std::string& strMusicName, float fDuration, float fEndVolume, float fOffset,
                           float fDelay);
  float CurrentMusicOffset() const;
  const std::string& GetLastMusic() const { return m_strLastMusic; }

  // ---- ambient and placed sources ----
  virtual void PlayAmbientSound(const std::string& strAmbientName, float fVolume);
  bool IsPlayingAmbient(std::string_view strAmbientName) const;
  virtual void StopAmbientSounds();
  virtual void StopAmbientSound(std::string_view name);
  virtual void Play3DSound(engine::AudioSource* pSource);
  virtual void Play3DSound(engine::AudioSource* pSource, const ClipPtr& pClip);

  // ---- effects; each returns the source used, or null ----
  virtual engine::AudioSource* PlaySound(const std::string& strSoundName, bool playInPause);
  virtual engine::AudioSource* PlaySoundWithDelay(const std::string& strSoundName, float delay, bool playInPause);
  virtual void StopSound(std::string_view strSoundName);
  // Fades out at a fixed 0.005 of full volume per frame; fFadeTime does not change it.
  virtual engine::AudioSource* PlaySoundWithFade(const std::string& strSoundName, float fFadeTime);
  virtual engine::AudioSource* PlaySoundDelayed(const std::string& strSoundName, float fDelay);
  virtual engine::AudioSource* PlaySoundDelayed(const std::string& strSoundName, float fVolume, float fDelay);
  virtual engine::AudioSource* PlaySoundDelayed(const std::string& strSoundName, float fVolume, bool bLooping,
                                                float fDelay);
  virtual engine::AudioSource* PlaySoundDelayed(const std::string& strSoundName, float fVolume, bool bLooping,
                                                float fDelay, float fPan);
  virtual engine::AudioSource* PlaySound(const std::string& strSoundName, float fVolume);
  virtual engine::AudioSource* PlaySound(const std::string& strSoundName, float fVolume, bool bLooping);
  virtual engine::AudioSource* PlaySound(const std::string& strSoundName, float fVolume, float fPan);
  virtual engine::AudioSource* PlaySound(const std::string& strSoundName, float fVolume, bool bLooping,
                                         bool bPlayOnAwake);
  virtual engine::AudioSource* PlaySoundWithPitch(const std::string& strSoundName, float fVolume, float fPitch);
  // The name followed by a random whole number 0 .. iRange-1.
  virtual engine::AudioSource* PlaySoundRange(const std::string& strSoundName, int32_t iRange);
  virtual engine::AudioSource* PlaySoundRange(const std::string& strSoundName, int32_t iRange, float fVolume);
  virtual engine::AudioSource* PlaySoundRange(const std::string& strSoundName, int32_t iRange, float fVolume,
                                              bool bLooping);
  virtual engine::AudioSource* PlaySoundRange(const std::string& strSoundName, int32_t iRange, float fVolume,
                                              bool bLooping, bool bPlayOnAwake);
  virtual engine::AudioSource* PlaySoundRange(const std::string& strSoundName, int32_t iRange, float fVolume,
                                              bool bLooping, bool bPlayOnAwake, float fPan);
  void StopAllSources();

  // ---- pause ----
  void PauseSources();
  void ResumeSources();
  void OnPause() { PauseSources(); }
  void OnResume() { ResumeSources(); }
  bool SourcesPaused() const { return m_bSourcesPaused; }

  // Called at the end of every frame update.
  virtual void UpdateManager() {}

  // ---- what tests and the pool's owners read ----
  const std::vector<engine::AudioSource*>& PooledSources() const { return m_aSources; }
  engine::AudioSource* MusicSource() const { return m_pMusic; }
  size_t AmbientCount() const { return m_aAmbients.size(); }
  size_t FadingOutCount() const { return m_kDelayedSoundsList.size(); }
  size_t SceneSourceCount() const { return m_k3DSoundsList.size(); }

  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void Fields(engine::FieldVisitor& visitor) override;
  const engine::MessageTable& Messages() const override;

 protected:
  engine::AudioSource* PlaySoundInternal(const std::string& strSoundName, float fVolume, bool bLooping,
                                         bool bPlayOnAwake, float fDelay, float fPan, bool playInPause,
                                         float fPitch);
  void PlayMusicInternal(const std::string& strMusicName, float fDelay, float fVolume, float fStartOffset);

  // The sounds' own draws (clip picks, music offsets): a sound played or not, on one device
  // or the other, must not move the shared generator the striker and the bots draw from.
  engine::RandomStream soundDraws_{0x50d5};

 private:
  // Names compared ordinally; looked up without copying the key.
  struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  using ClipMap = std::unordered_map<std::string, ClipPtr, NameHash, std::equal_to<>>;

  void OnSharedDataLoaded();
  void RegisterClip(const ClipPtr& clip);
  void UnregisterClip(const ClipPtr& clip);
  void CheckUnMuteSounds();
  void Disable3DSounds();
  void Enable3DSounds();
  void DisableAmbientSounds();
  void EnableAmbientSounds();
  void Mute3DSounds(bool mute);
  void MuteAmbientSounds(bool mute);
  void UpdateMusic();
  void UpdateFadingEffects();
  void StopMusicNow();
  static engine::Routine DelayedPlay(engine::Ref<AudioManager> self, std::string name, float volume, bool loop,
                                     bool playOnAwake, float delay);

  std::vector<engine::AudioSource*> m_aSources;
  ClipMap m_kSoundsHash;
  // Clips hidden by a later clip of their name (a stadium's "supporters" over the bank's),
  // oldest first, brought back when the later one is removed.
  std::unordered_map<std::string, std::vector<ClipPtr>, NameHash, std::equal_to<>> shadowedClips_;
  bool m_bMapBuilt = false;
  engine::AudioSource* m_pMusic = nullptr;
  ClipPtr m_pNextMusicClip;
  std::vector<engine::Ref<engine::AudioSource>> m_aAmbients;
  std::vector<engine::Ref<engine::AudioSource>> m_kDelayedSoundsList;
  std::vector<engine::Ref<engine::AudioSource>> m_k3DSoundsList;
  bool m_bFadeMusic = false;
  bool m_bFadeInMusic = false;
  float m_fFadeStartTime = 0.0f;
  float m_fFadeInStartTime = 0.0f;
  float m_fFadeEndTime = 0.0f;
  float m_fFadeStartVolume = 0.0f;
  float m_fFadeEndVolume = 0.0f;
  float m_fNextMusicStartTime = 0.0f;
  float m_fNextMusicDelay = 0.0f;
  float m_fDelayedMusicVol = 1.0f;
  float m_fLastMusicOffset = 0.0f;
  bool m_bSourcesPaused = false;
  bool m_bMusicDelayed = false;
  std::string m_strLastMusic;
  bool m_bInitialized = false;

  engine::Ref<TimeManager> timeManager_;
  engine::EventToken sharedLoadedToken_ = 0;
  engine::EventToken pausedToken_ = 0;
  engine::EventToken resumedToken_ = 0;
};
