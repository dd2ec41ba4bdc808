/*
 * Plays clips by name through a pool of sources and keeps the effect and music switches in step
 * with the shared preferences. Initialize creates the pool and the music source, and Start builds
 * the name map, so a named effect is heard only once both have run. Effects and ambient sounds go
 * through PlaySoundInternal, which takes the first idle source and sets it up afresh. Clips added
 * later can hide earlier ones of the same name until they are removed. The pause flag decides
 * whether sources may be unmuted and how loud the listener is.
 */
#include "presentation/audio/AudioManager.h"

#include <algorithm>
#include <stdexcept>

#include "core/TimeManager.h"
#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "persistence/PlayerPrefWrapper.h"

ENGINE_REGISTER_TYPE(AudioManager, engine::Component);

using Prefs = RYPlayerPref::PlayerPrefWrapper;

namespace {
// Both keys are read with a default of 1, so a switch that was never saved counts as on.
constexpr const char* kSoundsKey = "SoundsEnabled";
constexpr const char* kMusicsKey = "MusicsEnabled";
}  // namespace

AudioManager::~AudioManager() {
  // The callback captures this, so it must not outlive the object. A token of 0 means there is no
  // subscription, which is the case once OnDestroy or the callback has dropped it.
  if (sharedLoadedToken_ != 0) Prefs::OnSharedDataLoaded().Unsubscribe(sharedLoadedToken_);
}

void AudioManager::Initialize() {
  // A second run would add another pool to the same object. A pool size below 1 returns before the
  // flag is set, so a later call with a valid size still works.
  if (m_bInitialized || AUDIO_SOURCES < 1) return;
  m_bInitialized = true;
  if (Prefs::IsInitialized()) {
    SoundsEnabled = Prefs::GetSharedInt(kSoundsKey, 1) > 0;
    MusicsEnabled = Prefs::GetSharedInt(kMusicsKey, 1) > 0;
  } else {
    // Until the store is loaded the saved choice is unknown, so both switches stay off and
    // OnSharedDataLoaded sets them later.
    SoundsEnabled = false;
    MusicsEnabled = false;
    if (sharedLoadedToken_ == 0) {
      sharedLoadedToken_ = Prefs::OnSharedDataLoaded().Subscribe([this] { OnSharedDataLoaded(); });
    }
  }
  // The scene's own placed sources, taken before the pool is added.
  for (engine::AudioSource* source : engine::AudioSource::all()) {
    // Held as Refs because a scene object can be destroyed before this manager; Mute3DSounds drops
    // the dead entries.
    if (source->clip() && source->gameObject() != nullptr) m_k3DSoundsList.emplace_back(source);
  }
  m_aSources.reserve(static_cast<size_t>(AUDIO_SOURCES));
  for (int32_t i = 0; i < AUDIO_SOURCES; ++i) {
    // The pool keeps raw pointers, which relies on these components staying on the manager's own
    // object for as long as it is in use.
    engine::AudioSource* source = gameObject()->AddComponent<engine::AudioSource>();
    source->SetPlayOnAwake(false);
    source->SetLoop(false);
    m_aSources.push_back(source);
  }
  // The music has a source outside the pool, so a search for an idle effect source cannot take it.
  m_pMusic = gameObject()->AddComponent<engine::AudioSource>();
  m_pMusic->SetPlayOnAwake(false);
  m_pMusic->SetLoop(true);
  // The listener volume is global and a pause sets it to 0, so it is put back to full here.
  engine::AudioListener::SetVolume(1.0f);
}

// Applies the stored choices through the switch functions rather than setting the flags, so that
// placed and ambient sources are muted or unmuted and a waiting track can start. Those functions
// also write the choice back to the store.
void AudioManager::OnSharedDataLoaded() {
  if (sharedLoadedToken_ != 0) {
    Prefs::OnSharedDataLoaded().Unsubscribe(sharedLoadedToken_);
    // Cleared so that OnDestroy and the destructor do not unsubscribe a second time.
    sharedLoadedToken_ = 0;
  }
  if (Prefs::GetSharedInt(kSoundsKey, 1) > 0) {
    EnableSounds();
  } else {
    DisableSounds();
  }
  if (Prefs::GetSharedInt(kMusicsKey, 1) > 0) {
    EnableMusics();
  } else {
    DisableMusics();
  }
}

// Builds the name map and hooks up the pause events. A clip registered through AddSound before
// this point is already in the map, so it wins over a configured clip of its name.
void AudioManager::Start() {
  // First of a name wins: a second clip of a configured name is a data fault.
  auto add = [this](const ClipPtr& clip) {
    if (!clip) return;
    if (!m_kSoundsHash.emplace(clip->name(), clip).second) {
      engine::Debug::LogError("AudioManager: a second clip named '" + clip->name() + "' is ignored");
    }
  };
  // Generic clips go in first and so win over scene clips of the same name here. Scene clips
  // brought in later by ReplaceSceneClips work the other way round and hide the generic one.
  for (const ClipPtr& clip : GenericAudioClips) add(clip);
  for (const ClipPtr& clip : SceneAudioClips) add(clip);
  // From here GetSoundClip answers, and ReplaceSceneClips updates the map as well as the list.
  m_bMapBuilt = true;

  if (TimeManager* tm = TimeManager::Instance()) {
    // Remembered so that OnDestroy unsubscribes from this same object, whatever Instance() returns
    // by then.
    timeManager_ = tm;
    pausedToken_ = tm->onGamePaused.Subscribe([this] { OnPause(); });
    resumedToken_ = tm->onGameResumed.Subscribe([this] { OnResume(); });
  }
}

void AudioManager::OnDestroy() {
  // The Ref is empty if the time manager went first or was absent at Start; then there is nothing
  // to unsubscribe from.
  if (TimeManager* tm = timeManager_.get()) {
    tm->onGamePaused.Unsubscribe(pausedToken_);
    tm->onGameResumed.Unsubscribe(resumedToken_);
  }
  timeManager_.Reset();
  if (sharedLoadedToken_ != 0) {
    Prefs::OnSharedDataLoaded().Unsubscribe(sharedLoadedToken_);
    sharedLoadedToken_ = 0;
  }
}

// ---- switches ----

void AudioManager::EnableSounds() {
  SoundsEnabled = true;
  CheckUnMuteSounds();
  Prefs::SaveSharedInt(kSoundsKey, 1);
  Prefs::SaveSharedData();
  Enable3DSounds();
  EnableAmbientSounds();
}

void AudioManager::DisableSounds() {
  // PlaySoundInternal and Play3DSound start nothing from here on.
  SoundsEnabled = false;
  Prefs::SaveSharedInt(kSoundsKey, 0);
  Prefs::SaveSharedData();
  Disable3DSounds();
  DisableAmbientSounds();
}

void AudioManager::EnableMusics() {
  MusicsEnabled = true;
  Prefs::SaveSharedInt(kMusicsKey, 1);
  Prefs::SaveSharedData();
  if (m_pMusic == nullptr) return;
  m_pMusic->SetMute(false);
  // A fade-in asked for while music was off starts now: timed from its request
  // it would be long over, and leave the track at full volume.
  if (m_bFadeInMusic) {
    m_fFadeInStartTime = TimeManager::time();
    m_pMusic->SetVolume(0.0f);
  }
  // PlayMusicInternal records the name and clip even while music is off, so a track asked for in
  // that time starts here. StopMusic clears the name, so a stopped track does not come back.
  if (!m_strLastMusic.empty() && m_pMusic->clip()) m_pMusic->Play();
}

void AudioManager::DisableMusics() {
  MusicsEnabled = false;
  Prefs::SaveSharedInt(kMusicsKey, 0);
  Prefs::SaveSharedData();
  // Also cancels a pending delayed start and both fades, so nothing asked for before the switch
  // went off starts when it comes back on.
  StopMusic();
}

void AudioManager::CheckUnMuteSounds() {
  // A pause keeps them muted; the resume unmutes them.
  if (m_bSourcesPaused) return;
  for (engine::AudioSource* source : m_aSources) source->SetMute(false);
}

void AudioManager::Mute3DSounds(bool mute) {
  // Destroyed sources are dropped first, since the loop below uses each entry without checking it.
  std::erase_if(m_k3DSoundsList, [](const engine::Ref<engine::AudioSource>& s) { return !s; });
  for (const auto& source : m_k3DSoundsList) source->SetMute(mute);
}
void AudioManager::Disable3DSounds() { Mute3DSounds(true); }
void AudioManager::Enable3DSounds() { Mute3DSounds(false); }

void AudioManager::MuteAmbientSounds(bool mute) {
  for (const auto& source : m_aAmbients) {
    // An entry can be empty, because PlayAmbientSound stores whatever PlaySoundInternal returned,
    // including null.
    if (source && source->clip()) source->SetMute(mute);
  }
}
void AudioManager::DisableAmbientSounds() { MuteAmbientSounds(true); }
void AudioManager::EnableAmbientSounds() { MuteAmbientSounds(false); }

// ---- clips ----

AudioManager::ClipPtr AudioManager::GetSoundClip(std::string_view strClip) const {
  if (strClip.empty() || !m_bMapBuilt) return nullptr;
  // Everything up to the last slash is cut: for "sfx/ui/click" the slash is at index 6, so 7
  // characters go and "click" is looked up.
  const size_t slash = strClip.rfind('/');
  if (slash != std::string_view::npos) strClip.remove_prefix(slash + 1);
  auto it = m_kSoundsHash.find(strClip);
  return it == m_kSoundsHash.end() ? nullptr : it->second;
}

AudioManager::ClipPtr AudioManager::GetAudioClip(const std::string& strSoundName) const {
  // Unlike GetSoundClip this does not wait for Start, so it can find a clip that AddSound
  // registered earlier.
  auto it = m_kSoundsHash.find(strSoundName);
  if (it == m_kSoundsHash.end()) throw std::out_of_range("AudioManager: no clip named '" + strSoundName + "'");
  return it->second;
}

void AudioManager::AddSound(const ClipPtr& clip) { RegisterClip(clip); }

void AudioManager::RemoveSound(const ClipPtr& clip) { UnregisterClip(clip); }

// Makes the clip the one heard under its name and keeps the one it replaces. With A known and B of
// the same name added, the map holds B and the hidden list holds A; removing B brings A back.
void AudioManager::RegisterClip(const ClipPtr& clip) {
  if (!clip) return;
  ClipPtr& entry = m_kSoundsHash[clip->name()];
  // A new name gives an empty entry, and registering the current clip again must not make it hide
  // itself; neither is pushed.
  if (entry && entry != clip) shadowedClips_[clip->name()].push_back(entry);
  entry = clip;
}

void AudioManager::UnregisterClip(const ClipPtr& clip) {
  if (!clip) return;
  auto hidden = shadowedClips_.find(clip->name());
  auto it = m_kSoundsHash.find(clip->name());
  // This also catches a scene clip that lost its name to a generic one in Start: it is in neither
  // the map nor a hidden list, so removing it leaves the generic clip in place.
  if (it == m_kSoundsHash.end() || it->second != clip) {
    // Not the clip heard under that name: forget it where it was hidden, touch nothing else.
    if (hidden != shadowedClips_.end()) {
      std::erase(hidden->second, clip);
      if (hidden->second.empty()) shadowedClips_.erase(hidden);
    }
    return;
  }
  // Hidden lists are erased as soon as they run empty, so having no list means nothing is hidden,
  // and back() below has an element to return.
  if (hidden == shadowedClips_.end()) {
    m_kSoundsHash.erase(it);
    return;
  }
  // The clip it hid is heard again.
  it->second = hidden->second.back();
  hidden->second.pop_back();
  if (hidden->second.empty()) shadowedClips_.erase(hidden);
}

// The old clips must be unregistered before the new ones go in; the other way round, a clip in
// both lists would end up removed. The argument must not be SceneAudioClips itself, which is
// cleared before the copy.
void AudioManager::ReplaceSceneClips(const std::vector<ClipPtr>& aNewClips) {
  if (m_bMapBuilt) {
    for (const ClipPtr& clip : SceneAudioClips) UnregisterClip(clip);
  }
  SceneAudioClips.clear();
  for (const ClipPtr& clip : aNewClips) {
    SceneAudioClips.push_back(clip);
    if (m_bMapBuilt) RegisterClip(clip);
  }
}

// ---- effects ----

engine::AudioSource* AudioManager::PlaySoundInternal(const std::string& strSoundName, float fVolume, bool bLooping,
                                                     bool bPlayOnAwake, float fDelay, float fPan, bool playInPause,
                                                     float fPitch) {
  // Checked before a source is picked, so a disabled switch leaves the pool untouched.
  if (!SoundsEnabled) return nullptr;
  engine::AudioSource* source = nullptr;
  for (engine::AudioSource* candidate : m_aSources) {
    if (!candidate->isPlaying()) {
      source = candidate;
      break;
    }
  }
  // Nothing playing is ever cut off to make room.
  if (source == nullptr) return nullptr;

  // Sources are reused, so each setting is written again; otherwise a pitch or pan from the
  // previous sound would carry over.
  source->SetVolume(fVolume);
  source->SetLoop(bLooping);
  source->SetClip(GetSoundClip(strSoundName));
  source->SetPlayOnAwake(false);
  source->SetPitch(fPitch);
  // This lifts the mute a pause put on the source, so during a pause it is the listener volume
  // below that keeps an ordinary sound silent.
  source->SetMute(false);
  source->SetPanStereo(fPan);
  if (playInPause) {
    // Makes this sound audible during a pause while the other sources stay muted. The next
    // ordinary sound started in the same pause takes the listener back to 0.
    engine::AudioListener::SetVolume(1.0f);
  } else if (m_bSourcesPaused) {
    engine::AudioListener::SetVolume(0.0f);
  }
  if (fDelay <= 0.0f) {
    // An unknown name leaves the source without a clip: silent, and free again.
    if (source->clip()) source->Play();
  } else {
    // Nothing is reserved during the wait: the routine calls PlaySound afterwards, which checks
    // the switch and looks for an idle source again.
    StartRoutine(DelayedPlay(engine::Ref<AudioManager>(this), strSoundName, fVolume, bLooping, bPlayOnAwake, fDelay));
  }
  return source;
}

// Static, with its arguments taken by value, because the routine outlives the call that started
// it: the caller's string may be gone and the manager may be destroyed during the wait.
engine::Routine AudioManager::DelayedPlay(engine::Ref<AudioManager> self, std::string name, float volume, bool loop,
                                          bool playOnAwake, float delay) {
  co_await engine::WaitForSeconds{delay};
  // This overload passes a delay of 0, so the sound starts at once instead of being scheduled
  // again.
  if (AudioManager* manager = self.get()) manager->PlaySound(name, volume, loop, playOnAwake);
}

// This and the overloads below fill in neutral values for what the caller leaves out: volume 1,
// centre pan, pitch 1, no loop, no delay.
engine::AudioSource* AudioManager::PlaySound(const std::string& n, bool playInPause) {
  return PlaySoundInternal(n, 1.0f, false, false, 0.0f, 0.0f, playInPause, 1.0f);
}
engine::AudioSource* AudioManager::PlaySoundWithDelay(const std::string& n, float delay, bool playInPause) {
  return PlaySoundInternal(n, 1.0f, false, false, delay, 0.0f, playInPause, 1.0f);
}
engine::AudioSource* AudioManager::PlaySoundWithFade(const std::string& n, float /*fFadeTime*/) {
  engine::AudioSource* source = PlaySoundInternal(n, 1.0f, false, false, 0.0f, 0.0f, false, 1.0f);
  // UpdateFadingEffects lowers the volume of listed sources each frame and drops them once they
  // are silent.
  if (source != nullptr) m_kDelayedSoundsList.emplace_back(source);
  return source;
}
engine::AudioSource* AudioManager::PlaySoundDelayed(const std::string& n, float fDelay) {
  return PlaySoundInternal(n, 1.0f, false, false, fDelay, 0.0f, false, 1.0f);
}
engine::AudioSource* AudioManager::PlaySoundDelayed(const std::string& n, float fVolume, float fDelay) {
  return PlaySoundInternal(n, fVolume, false, false, fDelay, 0.0f, false, 1.0f);
}
engine::AudioSource* AudioManager::PlaySoundDelayed(const std::string& n, float fVolume, bool bLooping, float fDelay) {
  return PlaySoundInternal(n, fVolume, bLooping, false, fDelay, 0.0f, false, 1.0f);
}
engine::AudioSource* AudioManager::PlaySoundDelayed(const std::string& n, float fVolume, bool bLooping, float fDelay,
                                                    float fPan) {
  return PlaySoundInternal(n, fVolume, bLooping, false, fDelay, fPan, false, 1.0f);
}
// The type of the second argument picks the overload: 1.0f is a volume, true is playInPause. An
// int or a double fits both equally and does not compile.
engine::AudioSource* AudioManager::PlaySound(const std::string& n, float fVolume) {
  return PlaySoundInternal(n, fVolume, false, false, 0.0f, 0.0f, false, 1.0f);
}
engine::AudioSource* AudioManager::PlaySound(const std::string& n, float fVolume, bool bLooping) {
  return PlaySoundInternal(n, fVolume, bLooping, false, 0.0f, 0.0f, false, 1.0f);
}
engine::AudioSource* AudioManager::PlaySound(const std::string& n, float fVolume, float fPan) {
  return PlaySoundInternal(n, fVolume, false, false, 0.0f, fPan, false, 1.0f);
}
engine::AudioSource* AudioManager::PlaySound(const std::string& n, float fVolume, bool bLooping, bool bPlayOnAwake) {
  return PlaySoundInternal(n, fVolume, bLooping, bPlayOnAwake, 0.0f, 0.0f, false, 1.0f);
}
engine::AudioSource* AudioManager::PlaySoundWithPitch(const std::string& n, float fVolume, float fPitch) {
  return PlaySoundInternal(n, fVolume, false, false, 0.0f, 0.0f, false, fPitch);
}
engine::AudioSource* AudioManager::PlaySoundRange(const std::string& n, int32_t iRange) {
  return PlaySoundRange(n, iRange, 1.0f, false, false, 0.0f);
}
engine::AudioSource* AudioManager::PlaySoundRange(const std::string& n, int32_t iRange, float fVolume) {
  return PlaySoundRange(n, iRange, fVolume, false, false, 0.0f);
}
engine::AudioSource* AudioManager::PlaySoundRange(const std::string& n, int32_t iRange, float fVolume, bool bLooping) {
  return PlaySoundRange(n, iRange, fVolume, bLooping, false, 0.0f);
}
engine::AudioSource* AudioManager::PlaySoundRange(const std::string& n, int32_t iRange, float fVolume, bool bLooping,
                                                  bool bPlayOnAwake) {
  return PlaySoundRange(n, iRange, fVolume, bLooping, bPlayOnAwake, 0.0f);
}
engine::AudioSource* AudioManager::PlaySoundRange(const std::string& n, int32_t iRange, float fVolume, bool bLooping,
                                                  bool bPlayOnAwake, float fPan) {
  // With "kick" and 3 the result is "kick0", "kick1" or "kick2", so clips must be numbered from 0
  // without gaps. The draw is made even when sounds are off.
  const std::string name = n + std::to_string(soundDraws_.Range(0, iRange));
  return PlaySoundInternal(name, fVolume, bLooping, bPlayOnAwake, 0.0f, fPan, false, 1.0f);
}

// Stops each pool source holding that clip. The comparison is with the clip's own name, so a
// folder prefix that PlaySound would accept matches nothing here.
void AudioManager::StopSound(std::string_view strSoundName) {
  for (engine::AudioSource* source : m_aSources) {
    if (source->clip() && source->clip()->name() == strSoundName) source->Stop();
  }
}

void AudioManager::StopAllSources() {
  for (engine::AudioSource* source : m_aSources) source->Stop();
  // The loop has already stopped the ambient sources, which belong to the pool, but their list
  // must be emptied too or IsPlayingAmbient would still report them.
  StopAmbientSounds();
  StopMusic();
}

// ---- ambient and placed sources ----

void AudioManager::PlayAmbientSound(const std::string& strAmbientName, float fVolume) {
  // One source per name: repeating the request neither restarts the sound nor changes its volume.
  if (IsPlayingAmbient(strAmbientName)) return;
  // Started looping, so the source stays busy and the pool does not hand it to another effect.
  m_aAmbients.emplace_back(PlaySoundInternal(strAmbientName, fVolume, true, false, 0.0f, 0.0f, false, 1.0f));
}

// Goes by the list and the clip held, not by what is audible, so a muted ambient still counts.
bool AudioManager::IsPlayingAmbient(std::string_view strAmbientName) const {
  return std::any_of(m_aAmbients.begin(), m_aAmbients.end(), [&](const engine::Ref<engine::AudioSource>& s) {
    return s && s->clip() && s->clip()->name() == strAmbientName;
  });
}

void AudioManager::StopAmbientSounds() {
  for (const auto& source : m_aAmbients) {
    if (source && source->clip()) source->Stop();
  }
  m_aAmbients.clear();
}

void AudioManager::StopAmbientSound(std::string_view name) {
  for (auto it = m_aAmbients.begin(); it != m_aAmbients.end(); ++it) {
    if (*it && (*it)->clip() && (*it)->clip()->name() == name) {
      (*it)->Stop();
      m_aAmbients.erase(it);
      // The erase invalidates the iterator, so the loop must end here.
      return;
    }
  }
}

void AudioManager::Play3DSound(engine::AudioSource* pSource) {
  if (SoundsEnabled && pSource != nullptr) pSource->Play();
}

void AudioManager::Play3DSound(engine::AudioSource* pSource, const ClipPtr& pClip) {
  if (pSource == nullptr) return;
  // The clip is set even when sounds are off, so the source already holds it when it is next
  // played.
  pSource->SetClip(pClip);
  Play3DSound(pSource);
}

void AudioManager::Fields(engine::FieldVisitor& visitor) {
  engine::MonoBehaviour::Fields(visitor);
  visitor.Field("GENERIC_SOUNDS_PATH", GENERIC_SOUNDS_PATH);
  visitor.Field("SCENE_SOUNDS_PATH", SCENE_SOUNDS_PATH);
  visitor.Field("AUDIO_SOURCES", AUDIO_SOURCES);
  visitor.Field("GenericAudioClips", GenericAudioClips);
  visitor.Field("SceneAudioClips", SceneAudioClips);
}

const engine::MessageTable& AudioManager::Messages() const {
  // Adds to the base class's table, built once on first use. The time manager's events reach the
  // same two handlers; a second pause or resume does nothing, because PauseSources and
  // ResumeSources check the flag first.
  static const engine::MessageTable table(engine::MonoBehaviour::Messages(),
                                          {
                                              engine::Message("OnPause", &AudioManager::OnPause),
                                              engine::Message("OnResume", &AudioManager::OnResume),
                                          });
  return table;
}
