#pragma once
// The 3D scenes behind menu pages: one camera and a table of named scenes,
// each placing characters and items, switching scene objects off, and moving
// the characters with tweens when it enters, leaves or a page asks for a named
// animation. Pages only name scenes, tags, variants and animations; the rest
// is the manager's data.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/Hook.h"
#include "core/qrt/Easing.h"
#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"

namespace engine {
class Animator;
class Camera;
class Component;
}  // namespace engine

class UI3DManagerBase : public engine::MonoBehaviour {
 public:
  struct OnAnimationEndedEventArgs {
    std::string animationName;
  };

  struct PositionVariant {
    std::string name;
    engine::Ref<engine::Transform> position;
    void Fields(engine::FieldVisitor& v);
  };

  struct CameraData {
    bool force = false;
    float FieldOfView = 60.0f;
    float nearClippingPlane = 0.3f;
    float farClippingPlane = 1000.0f;
    engine::Rect viewportRect{0, 0, 1, 1};
    void Fields(engine::FieldVisitor& v);
  };

  // Where a character's eyes go: a target to follow or look at once, else a fixed rotation.
  struct EyeData {
    bool applyEyeData = false;
    engine::Ref<engine::Transform> lookAtTransform;
    bool follow = false;
    engine::Vector3 customRotation;
    void Fields(engine::FieldVisitor& v);
  };
  // Aims a character's eye handler through hooks().aimEyes.
  static void ApplyEyeData(engine::Component* eyeHandler, const EyeData& eyeData);

  struct CharacterUI3DSceneData;

  struct UI3DTweenAnimation {
    std::string animationId;
    std::vector<std::string> requiredTags;
    QRT::Math::EaseType easeType = QRT::Math::EaseType::EaseNone;
    engine::Ref<engine::Transform> transformFrom;
    std::vector<PositionVariant> transformFromVariants;
    engine::Vector3 transformFromPositionOffsetFor34;
    engine::Ref<engine::Transform> transformTo;
    std::vector<PositionVariant> transformToVariants;
    engine::Vector3 transformToPositionOffsetFor34;
    float duration = 0.0f;
    std::string animatorAnimationAtStart;
    std::string animatorAnimationAtEnd;
    bool autoStartAtShow = false;
    bool autoStartAtHide = false;
    bool canScale = false;
    // Run-time values.
    CharacterUI3DSceneData* characterBackReference = nullptr;
    engine::Vector3 thisAnimationInitialPosition;
    engine::Vector3 thisAnimationInitialScale{1, 1, 1};
    engine::Quaternion thisAnimationInitialRotation = engine::Quaternion::identity();
    EyeData startEyeData;
    EyeData endEyeData;
    void Fields(engine::FieldVisitor& v);
  };

  struct CharacterUI3DSceneData {
    engine::Ref<engine::GameObject> characterObject;
    engine::Ref<engine::Transform> desiredPosition;
    std::vector<PositionVariant> desiredPositionVariants;
    engine::Vector3 positionOffsetFor34;
    // The character's animator handler, which drives its animators as one.
    engine::Ref<engine::Component> characterAnimatorHandler;
    engine::Ref<engine::Animator> characterAnimator;
    std::string baseCharacterAnimationName;
    bool forceKeepBaseAnimation = false;
    bool changeScaleAtStart = false;
    engine::Vector3 startScale{1, 1, 1};
    bool changeScaleAtEnd = false;
    engine::Vector3 endScale{1, 1, 1};
    engine::Ref<engine::Component> eyeHandler;
    EyeData defaultEyeData;
    bool hideAtTheEnd = false;
    std::vector<UI3DTweenAnimation> allAnimations;
    void Fields(engine::FieldVisitor& v);
  };

  struct ItemUI3DSceneData {
    engine::Ref<engine::GameObject> itemObject;
    engine::Ref<engine::Transform> desiredPosition;
    engine::Vector3 positionOffsetFor34;
    bool useLocalPosition = false;
    bool useLocalRotation = false;
    engine::Ref<engine::Animator> itemAnimator;
    std::string baseItemAnimationName;
    engine::Ref<engine::Transform> parent;
    engine::Vector3 startScale{1, 1, 1};
    engine::Vector3 endScale{1, 1, 1};
    bool changeScale = false;
    bool hideAtTheEnd = false;
    void Fields(engine::FieldVisitor& v);
  };

  struct ObjectDeactivation {
    engine::Ref<engine::GameObject> target;
    bool deactivateAtStart = false;
    bool reActivateAfter = false;
    void Fields(engine::FieldVisitor& v);
  };

  struct UI3DSceneDescriptor {
    std::string SceneName;
    engine::Ref<engine::Transform> CameraPosition;
    bool forceCharacterActive = false;
    CameraData CameraSceneData;
    std::vector<CharacterUI3DSceneData> CharactersData;
    std::vector<ItemUI3DSceneData> ItemsData;
    std::vector<ObjectDeactivation> ObjectsDeactivation;
    void Fields(engine::FieldVisitor& v);
  };

  // The characters' parts belong to the match and customisation areas; these
  // reach them. Empty: nothing happens to them.
  struct Hooks {
    FK_HOOKS_OF("UI3DManagerBase::Hooks", Quillon::Core::Area::kShell);
    // A match is being played (characters then stay shown at a scene's end).
    FK_HOOK(matchStarted, bool());
    // The eye handler follows `target`, or looks at it once; without a target
    // the eyes turn to `rotation`.
    FK_HOOK(aimEyes, void(engine::Component* eyeHandler, engine::Transform* target, bool follow, engine::Vector3 rotation));
    // The animator handler plays `state`; with `updateNow` its animators
    // update at once (a zero-length step).
    FK_HOOK(playHandlerState, void(engine::Component* animatorHandler, const std::string& state, bool updateNow));
    // The animator handler's master animator (null when there is none).
    FK_HOOK(handlerMasterAnimator, engine::Animator*(engine::Component* animatorHandler));
    // The character's own look-at components (keeper and striker) on or off:
    // a menu scene aims the character itself.
    FK_HOOK(setLookAtsEnabled, void(engine::GameObject* character, bool enabled));
  };
  static Hooks& hooks();

  static constexpr float kNarrowAspect = 0.5f;
  static constexpr float kNarrowExtraFieldOfView = 6.0f;

  engine::Event<UI3DManagerBase*, const OnAnimationEndedEventArgs&> OnAnimationEnded;
  engine::Ref<engine::GameObject> ui3dCameraGO;
  std::vector<UI3DSceneDescriptor> allScenes;

  engine::Ref<engine::Camera> ui3dCamera;
  float defaultFieldOfView = 60.0f;
  float defaultNearClippingPlane = 0.3f;
  float defaultFarClippingPlane = 1000.0f;
  engine::Rect defaultViewportRect{0, 0, 1, 1};
  UI3DSceneDescriptor* actualScene = nullptr;
  bool isAnimatingEntrance = false;
  bool isAnimatingCustomAnimations = false;
  bool isAnimatingExit = false;
  std::vector<std::string> currentVariants;
  std::vector<std::pair<UI3DTweenAnimation*, float>> animationsInPlay;
  bool animationsInPlayForcedCleared = false;
  std::optional<std::string> pendingShowScene;
  bool isHidePending = false;
  bool isHidePendingForced = false;
  std::vector<std::pair<std::string, bool>> pendingCustomAnimations;  // (name, skip)
  std::vector<std::string> definedTags;
  bool cameraWasPaused = false;

  virtual void ShowScene(const std::string& sceneName, bool forceExit, bool dontPlayEnterAnimIfNoOtherSceneIsShowing);
  // True when no scene remains shown; false while the hide waits for animations.
  bool HideScene(bool forceExit);
  bool PlayAnimation(const std::string& animationName, bool stopCurrent);
  bool SkipAnimation(const std::string& animationName);
  void AddVariant(const std::string& variantName);
  void RemoveVariant(const std::string& variantName);
  void ResetVariants() { currentVariants.clear(); }
  void DefineTag(const std::string& tag) { definedTags.push_back(tag); }
  void RemoveTag(const std::string& tag);
  void ClearTags() { definedTags.clear(); }
  void PauseRendering();
  void ResumeRendering();
  std::optional<std::string> GetActualScene() const;
  std::optional<std::string> GetPendingScene() const { return pendingShowScene; }

  // World position of `originalTransform` plus the part of `offset` the
  // screen's width-to-height ratio calls for (none at 9:16, all at 3:4).
  engine::Vector3 GetScreenRatioOffsettedPosition(const engine::Transform* originalTransform,
                                                  engine::Vector3 offset) const;
  engine::Transform* GetPositionWithVariants(engine::Transform* defaultPosition,
                                             const std::vector<PositionVariant>& variants) const;

  void Awake() override;
  void Update() override;
  void Fields(engine::FieldVisitor& visitor) override;

 private:
  bool PassesTags(const UI3DTweenAnimation& animation) const;
  void ClearAnimations(bool forced);
  void InitActualAnimationSet(std::vector<UI3DTweenAnimation*> set, float startTime);
  void FinalizeAnimation(UI3DTweenAnimation& animation);
  void UpdateAnimation(UI3DTweenAnimation& animation, float time);
  void ActualAnimationSetEnded();
  void TearDown();
  static void PlayState(CharacterUI3DSceneData& character, const std::string& state, bool restartObject);
  static void SetLookAtsEnabled(engine::GameObject* character, bool enabled);

  std::map<std::string, UI3DSceneDescriptor*> scenesDictionary_;
  // Bumped whenever the running list is emptied, so a walk over it can tell
  // that a listener started something else.
  uint64_t animationsGeneration_ = 0;
};
