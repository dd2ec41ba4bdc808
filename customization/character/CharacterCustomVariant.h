#pragma once
// Per-character pieces beside a character handler: told when the handler has
// initialised and when its character changed. The animator variant picks the
// animation controller and rig that fit the character.

#include <memory>
#include <string>
#include <vector>

#include "config/records/CharacterCustomizationJsonData.h"
#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Ref.h"

namespace engine {
class Animator;
class Renderer;
}  // namespace engine

class CharacterCustomizationHandler;

class CharacterCustomVariant : public engine::MonoBehaviour {
 public:
  CharacterCustomizationHandler* myHandler = nullptr;

  virtual void OnInitializationFinished(bool /*isFirstTimeInit*/) {}
  virtual void OnCharacterFilterChanged() {}

  void Awake() override;
  void OnDestroy() override;
};

class AnimatorAvatarCustomVariant : public CharacterCustomVariant {
 public:
  struct AnimatorAvatar {
    CharacterFilterFlag Character = CharacterFilterFlag::None;
    // A controller under data/animators.
    std::string Controller;
    // The rig description's name; the engine keeps no rigs of its own.
    std::string Avatar;
    void Fields(engine::FieldVisitor& v);
  };

  std::vector<AnimatorAvatar> AnimatorAvatars;
  engine::Ref<engine::Animator> myAnimator;
  const AnimatorAvatar* currentAnimationAvatar = nullptr;

  void OnInitializationFinished(bool isFirstTimeInit) override;
  void SetUpAnimatorAvatar(CharacterFilterFlag flag);
  // An exact entry first, else the first sharing a bit; null when none.
  const AnimatorAvatar* GetBestFit(CharacterFilterFlag flag) const;

  void Fields(engine::FieldVisitor& v) override;
};

// Switches the listed renderers off while the object it sits on is shown.
class CustomizationObjectFixedRestriction : public engine::MonoBehaviour {
 public:
  std::vector<engine::Ref<engine::Renderer>> deactivateRenderers;
  CharacterCustomizationHandler* myHandler = nullptr;

  void Awake() override;
  void OnDestroy() override;
  void Fields(engine::FieldVisitor& v) override;

 private:
  void SetRenderers(bool enabled);
  engine::EventToken editToken_ = 0;
  engine::EventToken finalizedToken_ = 0;
};
