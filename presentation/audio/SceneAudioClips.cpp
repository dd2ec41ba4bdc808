/*
 * Hands a scene's clip list to the game audio manager on waking, then destroys itself, unless the
 * list is empty or there is no manager.
 */
#include "presentation/audio/SceneAudioClips.h"

#include "engine/FieldVisitor.h"
#include "engine/TypeRegistry.h"
#include "presentation/audio/GameAudioManager.h"

ENGINE_REGISTER_TYPE(SceneAudioClips, engine::Component);

void SceneAudioClips::Awake() {
  if (SceneClips.empty()) return;
  GameAudioManager* audio = GameAudioManager::Instance();
  if (audio == nullptr) return;
  audio->ReplaceSceneClips(SceneClips);
  // Must come last: SceneClips is a member and goes with the component.
  engine::Object::DestroyImmediate(this);
}

void SceneAudioClips::Fields(engine::FieldVisitor& visitor) {
  engine::MonoBehaviour::Fields(visitor);
  visitor.Field("SceneClips", SceneClips);
}
