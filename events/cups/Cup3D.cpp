/*
 * Plays a cup's timeline of clips and effects and puts a logo on its material. Awake queues the
 * cup's own entries, then the owner may merge in its sets, and SetReferences resolves each
 * effect's target before UpdateProgress may run. From then on the caller passes in the elapsed
 * time, and flags parallel to the two queues keep an entry from starting twice. Clips are queued
 * as copies, effects as pointers, so the vectors that hold the effects must stay alive and must
 * not reallocate while the cup uses them.
 */
#include "events/cups/Cup3D.h"

#include <string>

#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Template.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "engine/animation/Animation.h"
#include "engine/animation/AnimationClip.h"
#include "engine/audio/AudioClip.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "presentation/CameraManager.h"
#include "presentation/audio/AudioManager.h"
#include "presentation/audio/GameAudioManager.h"
#include "presentation/camera/CameraShake.h"

ENGINE_REGISTER_TYPE(Cup3D, engine::MonoBehaviour);
ENGINE_REGISTER_ENUM(Cup3D::EffectTpye, Animation, Particle, Sound, Shake);
ENGINE_REGISTER_ENUM(Cup3D::OverrideType, Default, Ovveride, Addictive);

namespace {

AudioManager* Audio() { return GameAudioManager::Instance(); }

// Null when there is no camera manager or it has no shake; both callers then skip the shake.
CameraShake* MatchCameraShake() {
  auto* cameras = Rerora::Cameras::CameraManager::Instance();
  return cameras != nullptr ? cameras->shake.get() : nullptr;
}

}  // namespace

// Any duration other than 0 wins over the clip's length. An entry with neither a duration nor a
// clip counts as 0.
float Cup3D::PlayableAnimation::GetDuration() const {
  if (duration != 0) return duration;
  return animation ? animation->length : 0.0f;
}

void Cup3D::PlayableAnimation::Fields(engine::FieldVisitor& v) {
  v.Field("animation", animation);
  v.Field("startAt", startAt);
  v.Field("duration", duration);
}

// doesNotExsist is left out, as SetReferences works it out at run time.
void Cup3D::PlayableEffect::Fields(engine::FieldVisitor& v) {
  v.Field("effectType", effectType);
  v.Field("anim", anim);
  v.Field("particle", particle);
  v.Field("childName", childName);
  v.Field("animName", animName);
  v.Field("soundName", soundName);
  v.Field("isInBuild", isInBuild);
  v.Field("useCupRenderAsShape", useCupRenderAsShape);
  v.Field("audioClip", audioClip);
  v.Field("shakeStrength", shakeStrength);
  v.Field("shakeFrequency", shakeFrequency);
  v.Field("startAt", startAt);
  v.Field("endAt", endAt);
}

void Cup3D::DefaultTemplateContainer::Fields(engine::FieldVisitor& v) {
  // The key differs from the member's name because template is a reserved word in C++ and can't
  // name a member.
  v.Field("template", templateName);
  v.Field("parentName", parentName);
}

void Cup3D::ExternalCupEffects::Fields(engine::FieldVisitor& v) {
  v.Field("eventCupType", eventCupType);
  v.Field("overrideType", overrideType);
  v.Field("effects", effects);
  v.Field("templateContainers", templateContainers);
}

void Cup3D::LogoMaterial::Fields(engine::FieldVisitor& v) {
  v.Field("renderer", renderer);
  v.Field("materialIndex", materialIndex);
  v.Field("mainTexName", mainTexName);
  v.Field("normalTexName", normalTexName);
}

void Cup3D::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("cupType", cupType);
  v.Field("logoMaterial", logoMaterial);
  v.Field("animOverrideType", animOverrideType);
  v.Field("cupSpecificAnimations", cupSpecificAnimations);
  v.Field("effectsOverrideType", effectsOverrideType);
  v.Field("cupSpecificEffects", cupSpecificEffects);
  v.Field("animDuration", animDuration);
  v.Field("effectsRoot", effectsRoot);
  v.Field("shoulAddCupAnims", shoulAddCupAnims);
  v.Field("shoulAddCupEffects", shoulAddCupEffects);
}

// The added flags keep a second call from queueing the same entries again, and later tell an
// overriding set that there are own entries to drop. Effects are queued by address, so
// cupSpecificEffects must be complete before this runs: growing it afterwards could move its
// elements and leave the queue pointing at freed memory.
void Cup3D::Awake() {
  animComp = GetComponent<engine::Animation>();
  if (shoulAddCupAnims && !cupAnimsAdded) {
    animationsToPlay.insert(animationsToPlay.end(), cupSpecificAnimations.begin(), cupSpecificAnimations.end());
    cupAnimsAdded = true;
  }
  if (shoulAddCupEffects && !cupEffectsAdded) {
    for (PlayableEffect& effect : cupSpecificEffects) effectsToPlay.push_back(&effect);
    cupEffectsAdded = true;
  }
}

// Removes the objects made from templates. An entry whose reference is already empty is skipped.
void Cup3D::OnDestroy() {
  for (const auto& t : transformToDestroy) {
    if (engine::Transform* transform = t.get()) engine::Destroy(transform->gameObject());
  }
}

// Falls back to the cup's own transform and stores it in effectsRoot, so later calls return the
// same root.
engine::Transform* Cup3D::EffectsRoot() {
  if (!effectsRoot) effectsRoot = transform();
  return effectsRoot.get();
}

// Does nothing unless the sprite, the renderer, the material slot and the main texture property
// are all there. The texture is set on the renderer's shared material itself, not on a copy, so
// whatever else uses that material shows the logo too.
void Cup3D::SetupLogo(const std::shared_ptr<engine::Sprite>& main, const std::shared_ptr<engine::Texture>& normal) {
  engine::Renderer* renderer = logoMaterial.renderer.get();
  if (main == nullptr || logoMaterial.mainTexName.empty() || renderer == nullptr) return;
  const auto& materials = renderer->sharedMaterials();
  const int32_t at = logoMaterial.materialIndex;
  // materialIndex is signed scene data, so it is checked for range before the cast; a negative
  // index would turn into a huge one.
  if (at < 0 || at >= static_cast<int32_t>(materials.size()) || materials[static_cast<size_t>(at)] == nullptr) return;
  engine::Material& material = *materials[static_cast<size_t>(at)];
  if (!material.HasProperty(logoMaterial.mainTexName)) return;
  material.SetTexture(logoMaterial.mainTexName, std::shared_ptr<engine::Texture>(main->texture()));
  // The normal map is optional: without it, or without its property, the main texture set above
  // still stays.
  if (normal != nullptr && material.HasProperty(logoMaterial.normalTexName)) material.SetTexture(logoMaterial.normalTexName, normal);
}

// Two settings meet here: overrideType is the owner's wish and animOverrideType is the cup's own.
// The cup's setting matters for a Default list alone; the other two are accepted whatever it says.
// An empty list changes nothing, not even when it is meant to override.
void Cup3D::SetupDefaultAnimations(const std::vector<PlayableAnimation>& defaultAnims, OverrideType overrideType) {
  if (defaultAnims.empty()) return;
  switch (overrideType) {
    case OverrideType::Default:
      // A cup that overrides keeps only its own clips.
      if (animOverrideType != OverrideType::Ovveride) {
        animationsToPlay.insert(animationsToPlay.end(), defaultAnims.begin(), defaultAnims.end());
      }
      break;
    case OverrideType::Ovveride:
      // The queue is emptied only while it holds the cup's own clips. A second overriding list
      // finds the flag cleared and is added to the first instead of replacing it.
      if (cupAnimsAdded) {
        animationsToPlay.clear();
        cupAnimsAdded = false;
      }
      // Should Awake run after this, it must not bring the cup's own clips back. Resetting
      // animOverrideType also lets later Default lists join.
      shoulAddCupAnims = false;
      animOverrideType = OverrideType::Default;
      animationsToPlay.insert(animationsToPlay.end(), defaultAnims.begin(), defaultAnims.end());
      break;
    case OverrideType::Addictive:
      animationsToPlay.insert(animationsToPlay.end(), defaultAnims.begin(), defaultAnims.end());
      break;
  }
  if (playedAnims.empty()) playedAnims.assign(animationsToPlay.size(), false);
}

// Merges the owner's sets in list order and creates the objects their templates ask for. The
// parameter isn't const because the queue keeps pointers to its effects, which SetReferences later
// writes to.
void Cup3D::SetupOtherPlayableEffects(std::vector<ExternalCupEffects>& defaultEffects) {
  // Holds UpdateProgress back until SetReferences is called again, since the new effects have
  // neither targets nor flags yet.
  referencesSet = false;
  engine::Transform* root = EffectsRoot();
  for (ExternalCupEffects& set : defaultEffects) {
    // None fits every cup; any other type must equal the cup's own.
    if (set.eventCupType != SpecialEventCup::None && set.eventCupType != cupType) continue;
    if (set.overrideType == OverrideType::Default) {
      if (effectsOverrideType == OverrideType::Ovveride) continue;  // its templates too
      for (PlayableEffect& effect : set.effects) effectsToPlay.push_back(&effect);
    } else if (set.overrideType == OverrideType::Ovveride) {
      if (cupEffectsAdded) {
        // Drops everything queued so far, including effects from earlier sets in this list. With
        // one own effect, a Default set of one and then an overriding set of one, the queue goes
        // 1, 2, 1. Objects already made from an earlier set's templates stay.
        effectsToPlay.clear();
        cupEffectsAdded = false;
      }
      shoulAddCupEffects = false;
      effectsOverrideType = OverrideType::Default;
      for (PlayableEffect& effect : set.effects) effectsToPlay.push_back(&effect);
    } else {
      for (PlayableEffect& effect : set.effects) effectsToPlay.push_back(&effect);
    }
    for (const DefaultTemplateContainer& container : set.templateContainers) {
      const auto made = engine::Template::Load(container.templateName);
      if (made == nullptr) continue;
      // An empty parentName means the effects root; a name that isn't found skips this template
      // without a log.
      engine::Transform* parent = container.parentName.empty() ? root : root->Find(container.parentName);
      if (parent == nullptr) continue;
      engine::GameObject* copy = engine::Instantiate(made, parent->gameObject());
      std::string name = copy->name();
      // SetReferences finds targets by childName, so the suffix has to go: "Sparks(Clone)" becomes
      // "Sparks". Everything from the last "(Clone)" onwards is cut.
      if (const size_t clone = name.rfind("(Clone)"); clone != std::string::npos) name.erase(clone);
      copy->SetName(name);
      copy->transform()->SetLocalPosition(engine::Vector3::zero());
      AddDestroyable(copy->transform());
    }
  }
}

void Cup3D::AddDestroyable(engine::Transform* obj) { transformToDestroy.emplace_back(obj); }

// Adds up lengths alone; startAt plays no part, so gaps and overlaps between clips don't change
// the result.
float Cup3D::GetAnimationsDuration() const {
  if (animDuration != 0) return animDuration;
  float sum = 0;
  for (const PlayableAnimation& clip : animationsToPlay) sum += clip.GetDuration();
  return sum;
}

// Must run after the effects are queued and the template objects exist, since children are looked
// up by name. With no effects queued it returns before setting referencesSet, so the clips don't
// run either. A repeated call clears the effects' flags and lets them start again, while clip
// flags already there are kept.
void Cup3D::SetReferences() {
  if (effectsToPlay.empty()) return;
  referencesSet = true;
  playedEffects.assign(effectsToPlay.size(), false);
  stoppedEffects.assign(effectsToPlay.size(), false);
  if (playedAnims.empty()) playedAnims.assign(animationsToPlay.size(), false);
  engine::Transform* root = EffectsRoot();
  for (PlayableEffect* effect : effectsToPlay) {
    if (effect == nullptr || effect->doesNotExsist) continue;
    switch (effect->effectType) {
      case EffectTpye::Animation:
        // A target that is already set is kept and not looked up again; the same goes for
        // particles below.
        if (!effect->anim) {
          engine::Transform* child = root->Find(effect->childName);
          auto* anim = child != nullptr ? child->gameObject()->GetComponent<engine::Animation>() : nullptr;
          if (anim == nullptr) {
            effect->doesNotExsist = true;
          } else {
            effect->anim = anim;
          }
        }
        break;
      case EffectTpye::Particle:
        if (!effect->particle) {
          engine::Transform* child = root->Find(effect->childName);
          if (child == nullptr) {
            engine::Debug::LogError(effect->childName + " Does not exists");
            effect->doesNotExsist = true;
            break;
          }
          auto* particles = child->gameObject()->GetComponent<engine::ParticleSystem>();
          if (particles == nullptr) {
            engine::Debug::LogError(effect->childName + " Does not have a ParticleSystem");
            effect->doesNotExsist = true;
            break;
          }
          effect->particle = particles;
          // The effect emits from the cup's own mesh.
          auto* mesh = effect->useCupRenderAsShape ? root->gameObject()->GetComponent<engine::MeshRenderer>() : nullptr;
          // Reached only when the system was found by name just now; one assigned beforehand keeps
          // its own shape. The mesh is read from the effects root, and without one the shape is
          // left alone.
          if (mesh != nullptr) {
            particles->SetModuleEnabled(engine::ParticleSystemModule::Shape, true);
            particles->SetShapeType(engine::ParticleSystemShapeType::MeshRenderer);
            particles->SetShapeMeshRenderer(mesh);
          }
        }
        break;
      case EffectTpye::Sound:
        if (effect->isInBuild) {
          AudioManager* audio = Audio();
          // With no audio manager the sound counts as missing too, and nothing here clears that
          // mark later.
          if (audio == nullptr || audio->GetSoundClip(effect->soundName) == nullptr) effect->doesNotExsist = true;
        } else if (effect->audioClip == nullptr) {
          effect->doesNotExsist = true;
        }
        break;
      case EffectTpye::Shake:
        break;
    }
  }
}

// The gate covers the whole timeline: without an Animation component on the cup, effects don't run
// either.
void Cup3D::UpdateProgress(float progressTime) {
  if (!animComp || !referencesSet) return;
  UpdateAnimations(progressTime);
  UpdateEffects(progressTime);
}

// Picks the single entry with the latest start that has been reached, so clips passed over between
// two calls are skipped. With starts at 0 and 1.5 and a first call at 2.0, only the second one
// plays. A negative startAt keeps an entry from ever being chosen.
void Cup3D::UpdateAnimations(float time) {
  int32_t chosen = -1;
  float best = -1;
  for (size_t i = 0; i < animationsToPlay.size(); ++i) {
    const float at = animationsToPlay[i].startAt;
    // The later entry wins among equal start times.
    if (at >= 0 && at <= time && at >= best) {
      best = at;
      chosen = static_cast<int32_t>(i);
    }
  }
  if (chosen < 0) return;
  if (playedAnims.size() < animationsToPlay.size()) playedAnims.resize(animationsToPlay.size(), false);
  const PlayableAnimation& clip = animationsToPlay[static_cast<size_t>(chosen)];
  if (!clip.animation) return;
  engine::Animation* anim = animComp.get();
  const std::string& name = clip.animation->name;
  // A clip the component doesn't know yet is added under its own name and played at once. One it
  // knows is played only if it isn't running and this entry hasn't started before.
  if (anim->GetState(name) == nullptr) {
    anim->AddClip(std::const_pointer_cast<engine::AnimationClip>(clip.animation), name);
  } else if (anim->IsPlaying(name) || playedAnims[static_cast<size_t>(chosen)]) {
    return;
  }
  anim->Play(name);
  anim->Sample();
  playedAnims[static_cast<size_t>(chosen)] = true;
}

void Cup3D::UpdateEffects(float t) {
  if (effectsToPlay.empty()) return;
  // Growing the flags keeps the indexes below in range if effects were queued after the flags were
  // sized.
  if (playedEffects.size() < effectsToPlay.size()) playedEffects.resize(effectsToPlay.size(), false);
  if (stoppedEffects.size() < effectsToPlay.size()) stoppedEffects.resize(effectsToPlay.size(), false);
  for (size_t i = 0; i < effectsToPlay.size(); ++i) {
    PlayableEffect* effect = effectsToPlay[i];
    if (effect == nullptr || effect->doesNotExsist) continue;
    // The window includes its start and excludes its end. For 1 to 2, time 1.0 is inside and 2.0
    // isn't; an effect whose whole window falls between two calls never starts.
    const bool inside = t >= effect->startAt && (t < effect->endAt || effect->endAt <= 0);
    if (inside && !playedEffects[i]) {
      switch (effect->effectType) {
        case EffectTpye::Particle:
          // Marked as played only when started here. A system already running stays unmarked and
          // is tried again on the next call.
          if (engine::ParticleSystem* particles = effect->particle.get(); particles != nullptr && !particles->isPlaying()) {
            particles->Play();
            playedEffects[i] = true;
          }
          break;
        case EffectTpye::Animation:
          if (engine::Animation* anim = effect->anim.get(); anim != nullptr && !anim->isPlaying()) {
            anim->Play(effect->animName);
            playedEffects[i] = true;
          }
          break;
        case EffectTpye::Shake:
          // The shake lasts the effect's window (a second without an end).
          if (CameraShake* shake = MatchCameraShake()) {
            // A window from 2 to 2.5 shakes for 0.5; an endAt of 0 gives 1.
            shake->RandomShake(effect->shakeStrength, effect->shakeFrequency,
                               effect->endAt > effect->startAt ? effect->endAt - effect->startAt : 1.0f);
          }
          // Marked even without a camera shake, so that it doesn't go off late once one appears.
          playedEffects[i] = true;
          break;
        case EffectTpye::Sound:
          if (AudioManager* audio = Audio()) {
            if (effect->isInBuild) {
              audio->PlaySound(effect->soundName, false);
            } else if (effect->audioClip != nullptr) {
              // A clip of its own is handed to the audio manager first, because PlaySound finds
              // sounds by name.
              audio->AddSound(effect->audioClip);
              audio->PlaySound(effect->audioClip->name(), false);
            }
          }
          playedEffects[i] = true;
          break;
      }
    }
    // Strictly after the end, so at exactly endAt an effect neither starts nor stops. Particles
    // and animations are stopped whenever they are found running past their end. Sounds and shakes
    // are stopped once, by flag, or every later frame would also cut off a newer sound of the same
    // name or another shake.
    if (effect->endAt > 0 && t > effect->endAt) {
      switch (effect->effectType) {
        case EffectTpye::Particle:
          if (engine::ParticleSystem* particles = effect->particle.get(); particles != nullptr && particles->isPlaying()) {
            particles->Stop(true, engine::ParticleSystemStopBehavior::StopEmitting);
          }
          break;
        case EffectTpye::Animation:
          if (engine::Animation* anim = effect->anim.get(); anim != nullptr && anim->isPlaying()) anim->Stop();
          break;
        case EffectTpye::Sound:
          if (!stoppedEffects[i]) {
            // audioClip is set here: SetReferences marks a sound without one as missing, and the
            // loop skips those.
            if (AudioManager* audio = Audio()) audio->StopSound(effect->isInBuild ? effect->soundName : effect->audioClip->name());
            stoppedEffects[i] = true;
          }
          break;
        case EffectTpye::Shake:
          if (!stoppedEffects[i]) {
            if (CameraShake* shake = MatchCameraShake()) shake->ResetShake();
            stoppedEffects[i] = true;
          }
          break;
      }
    }
  }
}

// Clears living particles as well, unlike the end of a window, which lets them fade out. The
// played flags stay, so effects already started don't come back on the next UpdateProgress, while
// those not yet started still can.
void Cup3D::StopAllEffects() {
  for (PlayableEffect* effect : effectsToPlay) {
    if (effect == nullptr || effect->doesNotExsist) continue;
    if (engine::ParticleSystem* particles = effect->particle.get(); particles != nullptr && particles->isPlaying()) {
      particles->Stop(true, engine::ParticleSystemStopBehavior::StopEmittingAndClear);
    }
    if (engine::Animation* anim = effect->anim.get(); anim != nullptr && anim->isPlaying()) anim->Stop();
    if (effect->effectType == EffectTpye::Sound && effect->isInBuild) {
      if (AudioManager* audio = Audio()) audio->StopSound(effect->soundName);
    }
  }
}
