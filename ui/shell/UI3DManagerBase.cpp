/*
 * Shows one named 3D scene at a time: it sets the camera, places characters and items, and moves
 * characters with timed tweens on entrance, on request and on exit. ShowScene first calls
 * HideScene, which either tears the old scene down at once or returns false, and then the new name
 * waits in pendingShowScene. Update advances animationsInPlay; when the set runs out,
 * ActualAnimationSetEnded carries on with the waiting hide, the waiting scene or the queued custom
 * animations. Awake has to run first, because it fills the scene dictionary and links tweens to
 * their characters.
 */
#include "ui/shell/UI3DManagerBase.h"

#include <algorithm>

#include "core/TimeManager.h"
#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/TypeRegistry.h"
#include "engine/animation/Animator.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"

ENGINE_REGISTER_ENUM(QRT::Math::EaseType, EaseNone, EaseInQuad, EaseOutQuad, EaseInOutQuad, EaseOutInQuad, EaseInCubic,
                     EaseOutCubic, EaseInOutCubic, EaseOutInCubic, EaseInQuart, EaseOutQuart, EaseInOutQuart,
                     EaseOutInQuart, EaseInQuint, EaseOutQuint, EaseInOutQuint, EaseOutInQuint, EaseInSine,
                     EaseOutSine, EaseInOutSine, EaseOutInSine, EaseInExpo, EaseOutExpo, EaseInOutExpo, EaseOutInExpo,
                     EaseInCirc, EaseOutCirc, EaseInOutCirc, EaseOutInCirc, EaseInElastic, EaseOutElastic,
                     EaseInOutElastic, EaseOutInElastic, EaseInBack, EaseOutBack, EaseInOutBack, EaseOutInBack,
                     EaseInBounce, EaseOutBounce, EaseInOutBounce, EaseOutInBounce);

namespace {
// 9:16 and 3:4, the ratios between which the offsets blend in.
constexpr float kPortraitRatio = 0.5625f;
constexpr float kRatioSpan = 0.1875f;

template <class T>
bool Contains(const std::vector<T>& list, const T& value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}
}  // namespace

void UI3DManagerBase::PositionVariant::Fields(engine::FieldVisitor& v) {
  v.Field("name", name);
  v.Field("position", position);
}

void UI3DManagerBase::CameraData::Fields(engine::FieldVisitor& v) {
  v.Field("force", force);
  v.Field("FieldOfView", FieldOfView);
  v.Field("nearClippingPlane", nearClippingPlane);
  v.Field("farClippingPlane", farClippingPlane);
  v.Field("viewportRect", viewportRect);
}

// The initial pose and characterBackReference are not visited: InitActualAnimationSet and Awake
// fill them at run time.
void UI3DManagerBase::UI3DTweenAnimation::Fields(engine::FieldVisitor& v) {
  v.Field("animationId", animationId);
  v.Field("requiredTags", requiredTags);
  v.Field("easeType", easeType);
  v.Field("transformFrom", transformFrom);
  v.Field("transformFromVariants", transformFromVariants);
  v.Field("transformFromPositionOffsetFor34", transformFromPositionOffsetFor34);
  v.Field("transformTo", transformTo);
  v.Field("transformToVariants", transformToVariants);
  v.Field("transformToPositionOffsetFor34", transformToPositionOffsetFor34);
  v.Field("duration", duration);
  v.Field("animatorAnimationAtStart", animatorAnimationAtStart);
  v.Field("animatorAnimationAtEnd", animatorAnimationAtEnd);
  v.Field("autoStartAtShow", autoStartAtShow);
  v.Field("autoStartAtHide", autoStartAtHide);
  v.Field("canScale", canScale);
  v.Field("startEyeData", startEyeData);
  v.Field("endEyeData", endEyeData);
}

void UI3DManagerBase::EyeData::Fields(engine::FieldVisitor& v) {
  v.Field("applyEyeData", applyEyeData);
  v.Field("lookAtTransform", lookAtTransform);
  v.Field("follow", follow);
  v.Field("customRotation", customRotation);
}

// Does nothing unless the handler, the data's applyEyeData switch and the aimEyes hook are all
// present, so callers may pass an empty handler. The hook receives the handler as a plain
// Component, which keeps its real type out of this code.
void UI3DManagerBase::ApplyEyeData(engine::Component* eyeHandler, const EyeData& eyeData) {
  if (eyeHandler == nullptr || !eyeData.applyEyeData || !hooks().aimEyes) return;
  hooks().aimEyes(eyeHandler, eyeData.lookAtTransform.get(), eyeData.follow, eyeData.customRotation);
}

void UI3DManagerBase::CharacterUI3DSceneData::Fields(engine::FieldVisitor& v) {
  v.Field("characterObject", characterObject);
  v.Field("desiredPosition", desiredPosition);
  v.Field("desiredPositionVariants", desiredPositionVariants);
  v.Field("positionOffsetFor34", positionOffsetFor34);
  v.Field("characterAnimatorHandler", characterAnimatorHandler);
  v.Field("characterAnimator", characterAnimator);
  v.Field("baseCharacterAnimationName", baseCharacterAnimationName);
  v.Field("forceKeepBaseAnimation", forceKeepBaseAnimation);
  v.Field("changeScaleAtStart", changeScaleAtStart);
  v.Field("startScale", startScale);
  v.Field("changeScaleAtEnd", changeScaleAtEnd);
  v.Field("endScale", endScale);
  v.Field("eyeHandler", eyeHandler);
  v.Field("defaultEyeData", defaultEyeData);
  v.Field("hideAtTheEnd", hideAtTheEnd);
  v.Field("allAnimations", allAnimations);
}

void UI3DManagerBase::ItemUI3DSceneData::Fields(engine::FieldVisitor& v) {
  v.Field("itemObject", itemObject);
  v.Field("desiredPosition", desiredPosition);
  v.Field("positionOffsetFor34", positionOffsetFor34);
  v.Field("useLocalPosition", useLocalPosition);
  v.Field("useLocalRotation", useLocalRotation);
  v.Field("itemAnimator", itemAnimator);
  v.Field("baseItemAnimationName", baseItemAnimationName);
  v.Field("parent", parent);
  v.Field("startScale", startScale);
  v.Field("endScale", endScale);
  v.Field("changeScale", changeScale);
  v.Field("hideAtTheEnd", hideAtTheEnd);
}

void UI3DManagerBase::ObjectDeactivation::Fields(engine::FieldVisitor& v) {
  v.Field("target", target);
  v.Field("deactivateAtStart", deactivateAtStart);
  v.Field("reActivateAfter", reActivateAfter);
}

void UI3DManagerBase::UI3DSceneDescriptor::Fields(engine::FieldVisitor& v) {
  v.Field("SceneName", SceneName);
  v.Field("CameraPosition", CameraPosition);
  v.Field("forceCharacterActive", forceCharacterActive);
  v.Field("CameraSceneData", CameraSceneData);
  v.Field("CharactersData", CharactersData);
  v.Field("ItemsData", ItemsData);
  v.Field("ObjectsDeactivation", ObjectsDeactivation);
}

// One set of hooks serves every manager. An engine reset empties it, so the hooks have to be
// installed again afterwards.
UI3DManagerBase::Hooks& UI3DManagerBase::hooks() {
  static Hooks hooks;
  static const bool reset = (engine::OnEngineReset([] { hooks = Hooks{}; }), true);
  (void)reset;
  return hooks;
}

void UI3DManagerBase::Awake() {
  if (ui3dCameraGO) ui3dCamera = ui3dCameraGO->GetComponent<engine::Camera>();
  // Read before a scene can change the camera: ShowScene restores these values for a scene whose
  // camera data is not forced.
  if (ui3dCamera) {
    defaultFieldOfView = ui3dCamera->fieldOfView();
    defaultNearClippingPlane = ui3dCamera->nearClipPlane();
    defaultFarClippingPlane = ui3dCamera->farClipPlane();
    defaultViewportRect = ui3dCamera->rect();
  }
  scenesDictionary_.clear();
  // The dictionary and the back references point into allScenes and its nested vectors. Adding or
  // removing elements there after this loop would leave those pointers dangling until Awake fills
  // them again.
  for (UI3DSceneDescriptor& scene : allScenes) {
    if (!scenesDictionary_.emplace(scene.SceneName, &scene).second) continue;  // the first of a name wins
    for (CharacterUI3DSceneData& character : scene.CharactersData) {
      for (UI3DTweenAnimation& animation : character.allAnimations) animation.characterBackReference = &character;
    }
  }
  actualScene = nullptr;
  // The camera stays off until a scene is shown.
  PauseRendering();
}

std::optional<std::string> UI3DManagerBase::GetActualScene() const {
  if (actualScene == nullptr) return std::nullopt;
  return actualScene->SceneName;
}

// Adds a share of the offset that grows with the screen's width-to-height ratio: none at 0.5625 or
// narrower, all of it at 0.75 or wider. At 1200 by 1920 the ratio is 0.625, so k is 0.0625 /
// 0.1875, one third, and an offset of (0, 3, 0) adds (0, 1, 0). Without a camera or a pixel height
// the offset is left out; a null transform counts as the origin.
engine::Vector3 UI3DManagerBase::GetScreenRatioOffsettedPosition(const engine::Transform* originalTransform,
                                                                 engine::Vector3 offset) const {
  float ratio = kPortraitRatio;
  if (ui3dCamera && ui3dCamera->pixelHeight() > 0) {
    ratio = std::max(kPortraitRatio,
                     static_cast<float>(ui3dCamera->pixelWidth()) / static_cast<float>(ui3dCamera->pixelHeight()));
  }
  const float k = engine::Mathf::Clamp01((ratio - kPortraitRatio) / kRatioSpan);
  const engine::Vector3 base = originalTransform != nullptr ? originalTransform->position() : engine::Vector3{};
  return base + offset * k;
}

// The first entry in the given list whose variant is current wins, so the order of the scene data
// decides, not the order in which variants were added. An entry without a position is passed over.
// The result may be null when the default is.
engine::Transform* UI3DManagerBase::GetPositionWithVariants(engine::Transform* defaultPosition,
                                                            const std::vector<PositionVariant>& variants) const {
  for (const PositionVariant& variant : variants) {
    if (variant.position && Contains(currentVariants, variant.name)) return variant.position.get();
  }
  return defaultPosition;
}

// Every required tag has to be defined; an animation that requires none passes.
bool UI3DManagerBase::PassesTags(const UI3DTweenAnimation& animation) const {
  for (const std::string& tag : animation.requiredTags) {
    if (!Contains(definedTags, tag)) return false;
  }
  return true;
}

void UI3DManagerBase::AddVariant(const std::string& variantName) {
  if (!Contains(currentVariants, variantName)) currentVariants.push_back(variantName);
}

void UI3DManagerBase::RemoveVariant(const std::string& variantName) {
  std::erase(currentVariants, variantName);
}

// Takes out one occurrence: a tag that stands twice in the list still counts after one removal.
void UI3DManagerBase::RemoveTag(const std::string& tag) {
  auto it = std::find(definedTags.begin(), definedTags.end(), tag);
  if (it != definedTags.end()) definedTags.erase(it);
}

// Notes a pause only if the camera was on, so ResumeRendering does not switch on a camera that was
// already off for another reason.
void UI3DManagerBase::PauseRendering() {
  if (ui3dCameraGO && ui3dCameraGO->activeSelf()) {
    ui3dCameraGO->SetActive(false);
    cameraWasPaused = true;
  }
}

void UI3DManagerBase::ResumeRendering() {
  if (!cameraWasPaused) return;
  cameraWasPaused = false;
  if (ui3dCameraGO) ui3dCameraGO->SetActive(true);
}

// Drops the tweens where they stand, without OnAnimationEnded. The new generation tells a running
// Update loop that its indices no longer hold. A forced clear also keeps that Update from calling
// ActualAnimationSetEnded, since the caller settles the state flags itself.
void UI3DManagerBase::ClearAnimations(bool forced) {
  animationsInPlay.clear();
  ++animationsGeneration_;
  if (forced) animationsInPlayForcedCleared = true;
}

// An empty state leaves the character untouched. A handler takes precedence over the plain
// animator: with a handler but no playHandlerState hook nothing plays, and the animator is not
// used instead. With restartObject the object ends up active even if it was off before.
void UI3DManagerBase::PlayState(CharacterUI3DSceneData& character, const std::string& state, bool restartObject) {
  if (state.empty()) return;
  if (restartObject && character.characterObject) {
    character.characterObject->SetActive(false);
    character.characterObject->SetActive(true);
  }
  if (character.characterAnimatorHandler) {
    if (hooks().playHandlerState) hooks().playHandlerState(character.characterAnimatorHandler.get(), state, false);
  } else if (character.characterAnimator) {
    character.characterAnimator->Play(state);
  }
}

void UI3DManagerBase::SetLookAtsEnabled(engine::GameObject* character, bool enabled) {
  if (character != nullptr && hooks().setLookAtsEnabled) hooks().setLookAtsEnabled(character, enabled);
}

// An unknown name leaves the current scene and any waiting request as they are. Asking for the
// scene already on show hides it first and then sets it up afresh.
void UI3DManagerBase::ShowScene(const std::string& sceneName, bool forceExit,
                                bool dontPlayEnterAnimIfNoOtherSceneIsShowing) {
  ResumeRendering();
  auto found = scenesDictionary_.find(sceneName);
  if (found == scenesDictionary_.end()) return;
  // The latest request wins: a scene still waiting for an earlier hide is forgotten.
  pendingShowScene.reset();
  if (!HideScene(forceExit)) {
    // The old scene still has tweens to finish. ActualAnimationSetEnded picks this name up when
    // they are done.
    pendingShowScene = sceneName;
    return;
  }
  UI3DSceneDescriptor& scene = *found->second;
  actualScene = &scene;

  if (ui3dCameraGO) {
    // Without a CameraPosition the camera keeps the place the previous scene gave it.
    if (scene.CameraPosition) {
      ui3dCameraGO->transform()->SetPositionAndRotation(scene.CameraPosition->position(),
                                                        scene.CameraPosition->rotation());
    }
    if (ui3dCamera) {
      const CameraData& data = scene.CameraSceneData;
      ui3dCamera->SetFieldOfView(data.force ? data.FieldOfView : defaultFieldOfView);
      ui3dCamera->SetNearClipPlane(data.force ? data.nearClippingPlane : defaultNearClippingPlane);
      ui3dCamera->SetFarClipPlane(data.force ? data.farClippingPlane : defaultFarClippingPlane);
      ui3dCamera->SetRect(data.force ? data.viewportRect : defaultViewportRect);
      // The extra is added to the field of view set just above, so showing scenes repeatedly does
      // not pile it up.
      if (ui3dCamera->aspect() <= kNarrowAspect) {
        ui3dCamera->SetFieldOfView(ui3dCamera->fieldOfView() + kNarrowExtraFieldOfView);
      }
    }
    ui3dCameraGO->SetActive(true);
  }
  cameraWasPaused = false;

  for (CharacterUI3DSceneData& character : scene.CharactersData) {
    if (!character.characterObject) continue;
    engine::GameObject* go = character.characterObject.get();
    // Off before the move and on after it, so the object's enable step runs at the new place and
    // scale, even for a character that was already active.
    go->SetActive(false);
    if (engine::Transform* target =
            GetPositionWithVariants(character.desiredPosition.get(), character.desiredPositionVariants)) {
      go->transform()->SetPosition(GetScreenRatioOffsettedPosition(target, character.positionOffsetFor34));
      go->transform()->SetRotation(target->rotation());
    }
    if (character.changeScaleAtStart) go->transform()->SetLocalScale(character.startScale);
    go->SetActive(true);
    if (!character.baseCharacterAnimationName.empty()) {
      if (character.characterAnimatorHandler) {
        if (hooks().playHandlerState) {
          hooks().playHandlerState(character.characterAnimatorHandler.get(), character.baseCharacterAnimationName, true);
        }
      } else if (character.characterAnimator) {
        character.characterAnimator->Play(character.baseCharacterAnimationName);
        // A zero-length update applies the new state at once instead of leaving the old pose until
        // the animator's next update.
        character.characterAnimator->Update(0.0f);
      }
    }
    // Look-ats stay off while the scene is up; TearDown switches them on again.
    SetLookAtsEnabled(go, false);
    ApplyEyeData(character.eyeHandler.get(), character.defaultEyeData);
  }

  for (ItemUI3DSceneData& item : scene.ItemsData) {
    if (!item.itemObject) continue;
    engine::Transform* t = item.itemObject->transform();
    // The parent comes first, because the local position and rotation set below are relative to
    // it.
    if (item.parent) t->SetParent(item.parent.get(), false);
    if (item.desiredPosition) {
      // The screen-ratio offset is applied in world mode only.
      if (item.useLocalPosition) {
        t->SetLocalPosition(item.desiredPosition->position());
      } else {
        t->SetPosition(GetScreenRatioOffsettedPosition(item.desiredPosition.get(), item.positionOffsetFor34));
      }
      if (item.useLocalRotation) {
        t->SetLocalRotation(item.desiredPosition->rotation());
      } else {
        t->SetRotation(item.desiredPosition->rotation());
      }
    }
    if (item.changeScale) t->SetLocalScale(item.startScale);
    if (item.itemAnimator && !item.baseItemAnimationName.empty()) item.itemAnimator->Play(item.baseItemAnimationName);
    item.itemObject->SetActive(true);
  }

  // Runs after the characters and items are activated, so an entry here can switch off one of
  // those as well.
  for (ObjectDeactivation& entry : scene.ObjectsDeactivation) {
    if (entry.target && entry.deactivateAtStart) entry.target->SetActive(false);
  }

  ClearAnimations(true);
  // True skips the entrance whatever was on show before. The scene then stands in its resting
  // pose, and custom animations can start without queueing.
  if (dontPlayEnterAnimIfNoOtherSceneIsShowing) return;
  std::vector<UI3DTweenAnimation*> set;
  for (CharacterUI3DSceneData& character : scene.CharactersData) {
    if (!character.characterObject) continue;
    for (UI3DTweenAnimation& animation : character.allAnimations) {
      if (animation.autoStartAtShow && PassesTags(animation)) set.push_back(&animation);
    }
  }
  if (!set.empty()) {
    InitActualAnimationSet(std::move(set), TimeManager::time());
    isAnimatingEntrance = true;
  }
}

// Returns true when no scene is left on show, false when the hide has to wait. A running entrance
// or custom set is allowed to finish first; after that the exit set plays, if the scene has one.
// With forceExit everything is dropped and the scene goes at once. pendingShowScene is left alone,
// because ActualAnimationSetEnded reads it after calling this.
bool UI3DManagerBase::HideScene(bool forceExit) {
  if (actualScene == nullptr) return true;
  if (forceExit) {
    ClearAnimations(true);
    pendingCustomAnimations.clear();
    isAnimatingEntrance = isAnimatingCustomAnimations = isAnimatingExit = false;
    isHidePending = isHidePendingForced = false;
    PauseRendering();
  } else if (isAnimatingEntrance || isAnimatingCustomAnimations) {
    isHidePending = true;
    isHidePendingForced = false;
    return false;
  } else {
    ClearAnimations(true);
    std::vector<UI3DTweenAnimation*> set;
    for (CharacterUI3DSceneData& character : actualScene->CharactersData) {
      if (!character.characterObject) continue;
      for (UI3DTweenAnimation& animation : character.allAnimations) {
        if (animation.autoStartAtHide && PassesTags(animation)) set.push_back(&animation);
      }
    }
    if (!set.empty()) {
      InitActualAnimationSet(std::move(set), TimeManager::time());
      // While this is set PlayAnimation and SkipAnimation refuse, so nothing joins the exit set.
      isHidePending = true;
      isAnimatingExit = true;
      return false;
    }
  }
  TearDown();
  return true;
}

// Needs actualScene to be set. Puts back what ShowScene changed, with the end scales in place of
// the start ones.
void UI3DManagerBase::TearDown() {
  if (ui3dCameraGO) ui3dCameraGO->SetActive(false);
  // With no scene left, a later ResumeRendering must not bring the camera back.
  cameraWasPaused = false;
  // Once a match has started, characters stay active even if marked hideAtTheEnd. Without the hook
  // no match counts as started.
  const bool matchStarted = hooks().matchStarted && hooks().matchStarted();
  for (CharacterUI3DSceneData& character : actualScene->CharactersData) {
    if (!character.characterObject) continue;
    engine::GameObject* go = character.characterObject.get();
    if (character.changeScaleAtEnd) go->transform()->SetLocalScale(character.endScale);
    if (character.hideAtTheEnd && !matchStarted) go->SetActive(false);
    SetLookAtsEnabled(go, true);
  }
  for (ItemUI3DSceneData& item : actualScene->ItemsData) {
    if (!item.itemObject) continue;
    engine::Transform* t = item.itemObject->transform();
    if (item.changeScale) t->SetLocalScale(item.endScale);
    // The item goes under this manager's own parent, not back to the one it had before ShowScene.
    if (item.parent) t->SetParent(transform()->parent(), false);
    if (item.hideAtTheEnd) item.itemObject->SetActive(false);
  }
  for (ObjectDeactivation& entry : actualScene->ObjectsDeactivation) {
    if (entry.target && entry.reActivateAfter) entry.target->SetActive(true);
  }
  // Cleared last, since the loops above read the scene through it.
  actualScene = nullptr;
}

// Puts the characters in their starting poses, records those poses for UpdateAnimation to blend
// from, and queues the whole set with one start time.
void UI3DManagerBase::InitActualAnimationSet(std::vector<UI3DTweenAnimation*> set, float startTime) {
  // Walked backwards so that, when two tweens move the same character, the first in the list sets
  // its pose last and wins. Update also runs from the end, which gives the same order while they
  // play.
  for (auto it = set.rbegin(); it != set.rend(); ++it) {
    UI3DTweenAnimation& animation = **it;
    CharacterUI3DSceneData* character = animation.characterBackReference;
    if (character == nullptr || !character->characterObject) continue;
    engine::Transform* t = character->characterObject->transform();
    if (engine::Transform* from = GetPositionWithVariants(animation.transformFrom.get(), animation.transformFromVariants)) {
      t->SetPosition(GetScreenRatioOffsettedPosition(from, animation.transformFromPositionOffsetFor34));
      t->SetLocalScale(from->localScale());
      t->SetRotation(from->rotation());
    }
    // Read back from the transform, so a tween without transformFrom starts wherever the character
    // stands now.
    animation.thisAnimationInitialPosition = t->position();
    animation.thisAnimationInitialRotation = t->rotation();
    animation.thisAnimationInitialScale = t->localScale();
    PlayState(*character, animation.animatorAnimationAtStart, true);
    ApplyEyeData(character->eyeHandler.get(), animation.startEyeData);
  }
  // Tweens skipped above for want of a character are queued too: they run out their time and still
  // report their end.
  for (UI3DTweenAnimation* animation : set) animationsInPlay.emplace_back(animation, startTime);
}

// Places the character at the end of the tween and plays its closing state. Scale is not set here;
// the last UpdateAnimation call has already brought it to its end value.
void UI3DManagerBase::FinalizeAnimation(UI3DTweenAnimation& animation) {
  CharacterUI3DSceneData* character = animation.characterBackReference;
  if (character != nullptr && character->characterObject) {
    engine::Transform* t = character->characterObject->transform();
    engine::Transform* target = GetPositionWithVariants(animation.transformTo.get(), animation.transformToVariants);
    engine::Vector3 offset = animation.transformToPositionOffsetFor34;
    // A tween without an end transform finishes at the character's resting place, and the offset
    // has to change along with the target.
    if (target == nullptr) {
      target = GetPositionWithVariants(character->desiredPosition.get(), character->desiredPositionVariants);
      offset = character->positionOffsetFor34;
    }
    if (target != nullptr) {
      t->SetPosition(GetScreenRatioOffsettedPosition(target, offset));
      t->SetRotation(target->rotation());
    }
    PlayState(*character, animation.animatorAnimationAtEnd, true);
    ApplyEyeData(character->eyeHandler.get(), animation.endEyeData);
  }
  // Raised last, when the pose is final, because a listener may show or hide a scene. It is raised
  // even if the character is gone, so whoever waits for this id still hears of it.
  OnAnimationEnded.Invoke(this, OnAnimationEndedEventArgs{animation.animationId});
}

void UI3DManagerBase::UpdateAnimation(UI3DTweenAnimation& animation, float time) {
  CharacterUI3DSceneData* character = animation.characterBackReference;
  if (character == nullptr || !character->characterObject) return;
  // A tween without length stands at its end (its curve would divide by zero).
  const float e = animation.duration <= 0.0f
                      ? 1.0f
                      : QRT::Math::Easing::Ease(animation.easeType, std::clamp(time, 0.0f, animation.duration), 0.0f,
                                                1.0f, animation.duration);
  // Curves such as EaseOutBack go past 1 on the way. Position and scale use the clamped value and
  // so do not overshoot the target; rotation is given the raw one.
  const float k = engine::Mathf::Clamp01(e);
  engine::Transform* target = GetPositionWithVariants(animation.transformTo.get(), animation.transformToVariants);
  engine::Vector3 offset = animation.transformToPositionOffsetFor34;
  // The end scale comes from transformTo itself, even when a variant supplies the position, and is
  // 1 without it.
  engine::Vector3 targetScale{1, 1, 1};
  if (animation.transformTo) targetScale = animation.transformTo->localScale();
  if (target == nullptr) {
    target = GetPositionWithVariants(character->desiredPosition.get(), character->desiredPositionVariants);
    offset = character->positionOffsetFor34;
  }
  engine::Transform* t = character->characterObject->transform();
  if (target != nullptr) {
    // Worked out anew each frame, so the tween follows a target, a variant or a screen ratio that
    // changes while it plays. The starting pose stays fixed.
    const engine::Vector3 to = GetScreenRatioOffsettedPosition(target, offset);
    const engine::Vector3& from = animation.thisAnimationInitialPosition;
    t->SetPosition(from + (to - from) * k);
    t->SetRotation(engine::Quaternion::Lerp(animation.thisAnimationInitialRotation, target->rotation(), e));
  }
  if (animation.canScale) {
    const engine::Vector3& from = animation.thisAnimationInitialScale;
    t->SetLocalScale(from + (targetScale - from) * k);
  }
}

// Either advances the tweens or, when none are in play, looks after the resting scene. The two
// never happen in one frame, so the base animation is not forced over a state that a tween has
// started.
void UI3DManagerBase::Update() {
  if (!animationsInPlay.empty()) {
    // Cleared first, so that only a forced clear made by a listener during the loop below counts.
    animationsInPlayForcedCleared = false;
    const float now = TimeManager::time();
    const float frame = TimeManager::deltaTime();
    const uint64_t generation = animationsGeneration_;
    // From the end, so erasing an entry does not shift those still to visit. Tweens a listener
    // adds land at the back and wait for the next frame.
    for (size_t i = animationsInPlay.size(); i-- > 0;) {
      // A listener of OnAnimationEnded may have shown or hidden a scene.
      if (generation != animationsGeneration_ || i >= animationsInPlay.size()) break;
      // A copy, because the entry is erased before FinalizeAnimation uses the animation.
      auto [animation, start] = animationsInPlay[i];
      // Taking off the frame time ends a tween one frame after its length is reached, so
      // UpdateAnimation gets to draw the full end pose first. With duration 1, start 10 and frames
      // of 0.25: at 11.0 the test is 1 <= 0.75, so it updates at its end; at 11.25 it is 1 <= 1,
      // so it finishes.
      if (animation->duration <= now - start - frame) {
        animationsInPlay.erase(animationsInPlay.begin() + static_cast<std::ptrdiff_t>(i));
        FinalizeAnimation(*animation);
      } else if (now >= start) {
        UpdateAnimation(*animation, now - start);
      }
    }
    if (animationsInPlay.empty() && !animationsInPlayForcedCleared) ActualAnimationSetEnded();
    return;
  }
  if (actualScene == nullptr) return;
  for (CharacterUI3DSceneData& character : actualScene->CharactersData) {
    if (!character.characterObject || !character.forceKeepBaseAnimation || character.baseCharacterAnimationName.empty()) {
      continue;
    }
    const std::string& base = character.baseCharacterAnimationName;
    if (character.characterAnimatorHandler) {
      engine::Component* handler = character.characterAnimatorHandler.get();
      // With a handler, the state is read from its master animator; without that hook the
      // handler's character is left alone.
      engine::Animator* master = hooks().handlerMasterAnimator ? hooks().handlerMasterAnimator(handler) : nullptr;
      if (master != nullptr && !master->GetCurrentAnimatorStateInfo(0).IsName(base) && hooks().playHandlerState) {
        hooks().playHandlerState(handler, base, true);
      }
    } else if (character.characterAnimator &&
               !character.characterAnimator->GetCurrentAnimatorStateInfo(0).IsName(base)) {
      character.characterAnimator->Play(base);
      character.characterAnimator->Update(0.0f);
    }
  }
  // If every character of the scene has been switched off, directly or through a parent, the scene
  // is shown again to bring them back.
  if (actualScene->forceCharacterActive && !actualScene->CharactersData.empty()) {
    bool anyActive = false;
    for (const CharacterUI3DSceneData& character : actualScene->CharactersData) {
      if (character.characterObject && character.characterObject->activeInHierarchy()) anyActive = true;
    }
    // The name is passed by reference but lives in allScenes, so it stays valid when the hide
    // inside clears actualScene.
    if (!anyActive) ShowScene(actualScene->SceneName, false, false);
  }
}

// Decides what follows a finished set. After an exit the scene is torn down; after an entrance or
// custom set, a waiting hide goes first, and without one the queued custom calls run. A waiting
// scene is shown once the old one is gone.
void UI3DManagerBase::ActualAnimationSetEnded() {
  if (isAnimatingExit) {
    isHidePending = false;
    isAnimatingExit = false;
    HideScene(true);
  } else {
    isAnimatingEntrance = false;
    isAnimatingCustomAnimations = false;
    if (!isHidePending) {
      std::vector<std::pair<std::string, bool>> queued;
      // Emptied before the calls run: a listener they reach may hide the scene and clear the list,
      // or queue more, during the loop.
      queued.swap(pendingCustomAnimations);
      for (const auto& [name, skip] : queued) {
        if (skip) {
          SkipAnimation(name);
        } else {
          PlayAnimation(name, false);
        }
      }
      return;
    }
    isHidePending = false;
    // False means the exit set has just started. This method runs again when it ends and goes
    // through the first branch.
    if (!HideScene(isHidePendingForced)) return;
  }
  // Calls queued for the scene that has just gone must not play in the next one.
  pendingCustomAnimations.clear();
  if (pendingShowScene) {
    // Copied out, because ShowScene resets pendingShowScene while it still needs the name.
    const std::string next = *pendingShowScene;
    pendingShowScene.reset();
    ShowScene(next, false, false);
  }
}

// Starts every tween of the scene that has this id and passes the tags. Refused with false when no
// scene is on show or it is about to leave. During the entrance the call is queued and answers
// true before the name is looked up, so true does not prove that such an animation exists.
bool UI3DManagerBase::PlayAnimation(const std::string& animationName, bool stopCurrent) {
  if (actualScene == nullptr || isAnimatingExit || animationName.empty() || isHidePending) return false;
  if (isAnimatingEntrance) {
    pendingCustomAnimations.emplace_back(animationName, false);
    return true;
  }
  // Without stopCurrent the new tweens join those in play, and the set ends when the last of them
  // does.
  if (stopCurrent) ClearAnimations(false);
  std::vector<UI3DTweenAnimation*> set;
  for (CharacterUI3DSceneData& character : actualScene->CharactersData) {
    if (!character.characterObject) continue;
    for (UI3DTweenAnimation& animation : character.allAnimations) {
      if (animation.animationId == animationName && PassesTags(animation)) set.push_back(&animation);
    }
  }
  if (set.empty()) return false;
  InitActualAnimationSet(std::move(set), TimeManager::time());
  isAnimatingCustomAnimations = true;
  return true;
}

// Jumps straight to the end of the matching tweens, closing state and OnAnimationEnded included.
// They are matched by id alone; tags are not consulted.
bool UI3DManagerBase::SkipAnimation(const std::string& animationName) {
  if (actualScene == nullptr || isAnimatingExit || animationName.empty() || isHidePending) return false;
  if (isAnimatingEntrance) {
    pendingCustomAnimations.emplace_back(animationName, true);
    return true;
  }
  std::vector<UI3DTweenAnimation*> matching;
  for (CharacterUI3DSceneData& character : actualScene->CharactersData) {
    if (!character.characterObject) continue;
    for (UI3DTweenAnimation& animation : character.allAnimations) {
      if (animation.animationId == animationName) matching.push_back(&animation);
    }
  }
  // Gathered first and finished afterwards, because a listener of OnAnimationEnded may hide the
  // scene and clear actualScene, which the search reads.
  for (UI3DTweenAnimation* animation : matching) FinalizeAnimation(*animation);
  return !matching.empty();
}

// The camera component and its default values are not visited: Awake derives them from
// ui3dCameraGO.
void UI3DManagerBase::Fields(engine::FieldVisitor& visitor) {
  engine::MonoBehaviour::Fields(visitor);
  visitor.Field("ui3dCameraGO", ui3dCameraGO);
  visitor.Field("allScenes", allScenes);
}
