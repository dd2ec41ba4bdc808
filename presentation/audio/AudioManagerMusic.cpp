// The music track, the pause and the per-frame work of the audio manager.

#include <algorithm>

#include "core/TimeManager.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "presentation/audio/AudioManager.h"

namespace {
// Progress of a fade; a fade of no length is complete at its first frame.
float FadeProgress(float elapsed, float duration) {
  // Also keeps the division below away from zero.
  if (duration <= 0.0f) return 1.0f;
  // A frame rarely lands on the exact end, so a late one is held at 1: 1.5 s into a 2 s fade gives
  // 0.75, and 2.1 s gives 1.
  return std::clamp(elapsed / duration, 0.0f, 1.0f);
}
}  // namespace

void AudioManager::PlayMusic(const std::string& strMusicName, float fVolume) {
  PlayMusicInternal(strMusicName, 0.0f, fVolume, 0.0f);
}

void AudioManager::PlayMusic(const std::string& strMusicName, float fVolume, float startOffset) {
  PlayMusicInternal(strMusicName, 0.0f, fVolume, startOffset);
}

void AudioManager::PlayMusicInternal(const std::string& strMusicName, float fDelay, float fVolume,
                                     float fStartOffset) {
  if (m_pMusic == nullptr) return;
  // Name, clip and volume are stored before the switch is checked, so that EnableMusics can start
  // a track asked for while music was off.
  m_strLastMusic = strMusicName;
  m_pMusic->SetClip(GetSoundClip(strMusicName));
  m_pMusic->SetTime(fStartOffset);
  m_pMusic->SetVolume(fVolume);
  if (!MusicsEnabled || !m_pMusic->clip()) return;
  if (fDelay > 0.0f) {
    // The running track is stopped first, so the source is silent until the delayed start.
    m_pMusic->Stop();
    m_pMusic->Play(fDelay);
    m_pMusic->SetTime(fStartOffset);
  } else if (!m_pMusic->isPlaying()) {
    m_pMusic->Play();
    m_pMusic->SetTime(fStartOffset);
  }
}

// Only records the request; UpdateMusic starts it when the delay has passed. There is one slot, so
// a second request replaces the first. The clip is looked up now and kept, even if its name is
// unregistered meanwhile.
void AudioManager::PlayMusicDelayed(const std::string& strMusicName, float fDelay, float fVolume) {
  m_pNextMusicClip = GetSoundClip(strMusicName);
  m_fNextMusicDelay = fDelay;
  m_fDelayedMusicVol = fVolume;
  m_fNextMusicStartTime = TimeManager::time();
  m_bMusicDelayed = true;
}

void AudioManager::SetMusicVolume(float fVolume) {
  if (m_pMusic != nullptr) m_pMusic->SetVolume(fVolume);
}

float AudioManager::GetMusicVolume() const { return m_pMusic != nullptr ? m_pMusic->volume() : 0.0f; }

float AudioManager::CurrentMusicOffset() const { return m_pMusic != nullptr ? m_pMusic->time() : 0.0f; }

void AudioManager::StopMusic() {
  if (m_pMusic == nullptr) return;
  // Without clearing these, a later Update could start a queued track or change the volume after
  // the stop.
  m_bMusicDelayed = false;
  m_bFadeMusic = false;
  m_bFadeInMusic = false;
  m_pMusic->Stop();
  // EnableMusics and ResumeSources restart a track only while this name is set.
  m_strLastMusic.clear();
}

// Ends a finished fade-out. It leaves m_bMusicDelayed alone, so a track queued behind the fade
// still starts. Callers must have checked m_pMusic.
void AudioManager::StopMusicNow() {
  m_pMusic->SetTime(0.0f);
  m_pMusic->Stop();
  m_strLastMusic.clear();
}

void AudioManager::FadeOutMusic(float fFadeEndTime) {
  if (m_pMusic == nullptr) return;
  m_bFadeMusic = true;
  m_fFadeStartTime = TimeManager::time();
  // A length in seconds, not a moment on the clock: from volume 0.8 over 2 s, the track is at 0.4
  // after 1 s.
  m_fFadeEndTime = fFadeEndTime;
  m_fFadeStartVolume = m_pMusic->volume();
  m_fFadeEndVolume = 0.0f;
}

void AudioManager::FadeMusicToValue(float fFadeEndTime, float fFadeEndVolume) {
  // Already at the target, so no fade is started.
  if (m_pMusic == nullptr || m_pMusic->volume() == fFadeEndVolume) return;
  m_bFadeMusic = true;
  m_fFadeStartTime = TimeManager::time();
  m_fFadeEndTime = fFadeEndTime;
  m_fFadeStartVolume = m_pMusic->volume();
  m_fFadeEndVolume = fFadeEndVolume;
}

void AudioManager::FadeInMusic(const std::string& strMusicName, float fDuration, float fEndVolume, float fOffset,
                               float fDelay) {
  PlayMusicInternal(strMusicName, fDelay, 0.0f, fOffset);
  if (m_pMusic == nullptr) return;
  // Set even when music is off; EnableMusics then restarts the fade from its own moment.
  m_bFadeInMusic = true;
  m_fFadeInStartTime = TimeManager::time();
  // Length and target are shared with the other fades, and just the start time is separate, so the
  // latest request sets them for both.
  m_fFadeEndTime = fDuration;
  m_fFadeEndVolume = fEndVolume;
  m_pMusic->SetVolume(0.0f);
}

// ---- pause ----

void AudioManager::PauseSources() {
  // A second pause must not overwrite the saved offset. An empty pool means Initialize has not set
  // anything up.
  if (m_bSourcesPaused || m_aSources.empty()) return;
  m_bSourcesPaused = true;
  for (engine::AudioSource* source : m_aSources) source->SetMute(true);
  if (m_pMusic != nullptr) {
    m_pMusic->SetMute(true);
    // Kept because ResumeSources calls Play again and then has to jump back to this point.
    m_fLastMusicOffset = m_pMusic->time();
  }
  engine::AudioListener::SetVolume(0.0f);
}

void AudioManager::ResumeSources() {
  if (!m_bSourcesPaused || m_aSources.empty()) return;
  m_bSourcesPaused = false;
  // If sounds were switched off during the pause the pool stays muted, and EnableSounds unmutes it
  // later.
  if (SoundsEnabled) {
    for (engine::AudioSource* source : m_aSources) source->SetMute(false);
  }
  // Only a current track comes back: one stopped or faded out stays silent.
  if (MusicsEnabled && m_pMusic != nullptr) {
    m_pMusic->SetMute(false);
    if (!m_strLastMusic.empty() && m_pMusic->clip()) {
      m_pMusic->Play();
      m_pMusic->SetTime(m_fLastMusicOffset);
    }
  }
  engine::AudioListener::SetVolume(1.0f);
}

// ---- each frame ----

void AudioManager::Update() {
  UpdateMusic();
  UpdateFadingEffects();
  // Runs last, so an override sees this frame's music and fades already applied.
  UpdateManager();
}

void AudioManager::UpdateMusic() {
  if (m_pMusic == nullptr) return;
  const float now = TimeManager::time();
  if (!MusicsEnabled) {
    if (m_bFadeMusic) {
      // With music off a fade has nothing to change, so it ends at once. A fade-in or delayed
      // start requested in this state keeps its flag and waits for the switch.
      m_bFadeMusic = false;
      StopMusicNow();
    }
    return;
  }
  if (m_bFadeMusic) {
    // From 1.0 to 0.5 over 2 s, a frame at 0.5 s has t = 0.25 and sets 0.875.
    const float t = FadeProgress(now - m_fFadeStartTime, m_fFadeEndTime);
    // The end lands on the target exactly, so a later fade to it is a no-op.
    m_pMusic->SetVolume(t >= 1.0f ? m_fFadeEndVolume
                                  : m_fFadeStartVolume + t * (m_fFadeEndVolume - m_fFadeStartVolume));
    if (t >= 1.0f) {
      m_bFadeMusic = false;
      // A fade to silence stops the track and forgets its name; one to a higher volume leaves it
      // playing.
      if (m_fFadeEndVolume <= 0.0f) StopMusicNow();
    }
  }
  if (m_bFadeInMusic) {
    // A fade-in of no length is at its target at once, not at full volume.
    const float volume = m_fFadeEndTime <= 0.0f ? m_fFadeEndVolume
                                                : FadeProgress(now - m_fFadeInStartTime, m_fFadeEndTime);
    m_pMusic->SetVolume(volume);
    if (volume >= m_fFadeEndVolume) m_bFadeInMusic = false;
  }
  // Comes after the fades, so the volume set here replaces what a fade wrote this frame.
  if (m_bMusicDelayed && now - m_fNextMusicStartTime >= m_fNextMusicDelay) {
    m_bMusicDelayed = false;
    m_pMusic->SetClip(m_pNextMusicClip);
    m_pMusic->SetVolume(m_fDelayedMusicVol);
    if (m_pMusic->clip()) m_pMusic->Play();
  }
}

void AudioManager::UpdateFadingEffects() {
  // While sounds are off the fades stand still and carry on from the same volume afterwards.
  if (!SoundsEnabled) return;
  std::erase_if(m_kDelayedSoundsList, [](const engine::Ref<engine::AudioSource>& ref) {
    engine::AudioSource* source = ref.get();
    if (source == nullptr) return true;
    // The step is per frame, not per second: from full volume it takes about 200 frames, a little
    // over 3 s at 60 frames per second.
    const float volume = source->volume() - 0.005f;
    source->SetVolume(volume);
    if (volume > 0.0f) return false;
    // Stopping makes the source idle, so the pool can use it again; the entry must go too, or the
    // next sound on it would be faded.
    source->Stop();
    return true;
  });
}
