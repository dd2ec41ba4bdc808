#pragma once
// A special event's 3D cup: the event's logo on its material and its
// presentation as a timeline of clips (played on the cup's own animation) and
// timed effects (child animations, particle systems, sounds, camera shakes).
// The owner gives the elapsed time every frame; owners may add default clips
// and effects, which the cup accepts, replaces or ignores by its settings.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "config/records/SpecialEventDescription.h"
#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace engine {
class Animation;
class AnimationClip;
class AudioClip;
class FieldVisitor;
class ParticleSystem;
class Renderer;
class Sprite;
class Texture;
class Transform;
}  // namespace engine

class Cup3D : public engine::MonoBehaviour {
 public:
  enum class EffectTpye : int32_t { Animation = 0, Particle = 1, Sound = 2, Shake = 3 };
  enum class OverrideType : int32_t { Default = 0, Ovveride = 1, Addictive = 2 };

  struct PlayableAnimation {
    std::shared_ptr<const engine::AnimationClip> animation;
    float startAt = 0;
    float duration = 0;  // 0: the clip's length
    float GetDuration() const;
    void Fields(engine::FieldVisitor& visitor);
  };

  // Held by the cup or by an owner's set; the timeline refers to it, so a
  // target found or marked missing on one cup stays so for the next.
  struct PlayableEffect {
    EffectTpye effectType = EffectTpye::Animation;
    engine::Ref<engine::Animation> anim;
    engine::Ref<engine::ParticleSystem> particle;
    bool doesNotExsist = false;
    std::string childName, animName, soundName;
    bool isInBuild = true;
    bool useCupRenderAsShape = false;
    std::shared_ptr<engine::AudioClip> audioClip;
    float shakeStrength = 0, shakeFrequency = 0;
    float startAt = 0, endAt = 0;  // endAt <= 0: no end
    void Fields(engine::FieldVisitor& visitor);
  };

  struct DefaultTemplateContainer {
    std::string templateName;
    std::string parentName;
    void Fields(engine::FieldVisitor& visitor);
  };

  struct ExternalCupEffects {
    SpecialEventCup eventCupType = SpecialEventCup::None;
    OverrideType overrideType = OverrideType::Default;
    std::vector<PlayableEffect> effects;
    std::vector<DefaultTemplateContainer> templateContainers;
    void Fields(engine::FieldVisitor& visitor);
  };

  struct LogoMaterial {
    engine::Ref<engine::Renderer> renderer;
    int32_t materialIndex = 0;
    std::string mainTexName, normalTexName;
    void Fields(engine::FieldVisitor& visitor);
  };

  // ---- scene data ----
  SpecialEventCup cupType = SpecialEventCup::None;
  LogoMaterial logoMaterial;
  OverrideType animOverrideType = OverrideType::Default;
  std::vector<PlayableAnimation> cupSpecificAnimations;
  OverrideType effectsOverrideType = OverrideType::Default;
  std::vector<PlayableEffect> cupSpecificEffects;
  float animDuration = 0;
  engine::Ref<engine::Transform> effectsRoot;
  bool shoulAddCupAnims = true, shoulAddCupEffects = true;

  // ---- run-time ----
  engine::Ref<engine::Animation> animComp;
  std::vector<engine::Ref<engine::Transform>> transformToDestroy;
  std::vector<PlayableAnimation> animationsToPlay;
  // Into the cup's own effects and the owners' sets, which outlive the cup.
  std::vector<PlayableEffect*> effectsToPlay;
  std::vector<bool> playedAnims, playedEffects, stoppedEffects;
  bool cupAnimsAdded = false, cupEffectsAdded = false;
  bool referencesSet = false;

  SpecialEventCup CupType() const { return cupType; }
  void Fields(engine::FieldVisitor& visitor) override;
  void Awake() override;
  void OnDestroy() override;

  void SetupLogo(const std::shared_ptr<engine::Sprite>& main, const std::shared_ptr<engine::Texture>& normal);
  void SetupDefaultAnimations(const std::vector<PlayableAnimation>& defaultAnims, OverrideType overrideType);
  // The sets must outlive the cup (they are the owner's scene data).
  void SetupOtherPlayableEffects(std::vector<ExternalCupEffects>& defaultEffects);
  void AddDestroyable(engine::Transform* obj);
  float GetAnimationsDuration() const;
  void SetReferences();
  void UpdateProgress(float progressTime);
  void StopAllEffects();

 private:
  engine::Transform* EffectsRoot();
  void UpdateAnimations(float time);
  void UpdateEffects(float time);
};
