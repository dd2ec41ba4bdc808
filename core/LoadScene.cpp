#include "core/LoadScene.h"

#include "engine/FieldVisitor.h"
#include "engine/SceneManager.h"
#include "engine/Template.h"
#include "engine/TemplateWarmUp.h"
#include "engine/TypeRegistry.h"
#include "engine/animation/AnimationWarmUp.h"

void LoadScene::Start() {
  load_ = engine::SceneManager::LoadSceneAsync(kBuildIndex, engine::LoadSceneMode::Additive);
  if (load_->isDone()) return;
  load_->SetAllowSceneActivation(false);
  StartRoutine(ReadTemplates(load_, readAhead));
}

void LoadScene::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("readAhead", readAhead);
}

void LoadScene::OnDestroy() {
  // Gone before the templates were read: the scene comes up all the same.
  if (load_) load_->SetAllowSceneActivation(true);
}

engine::Routine LoadScene::ReadTemplates(std::shared_ptr<engine::SceneOperation> load, std::vector<std::string> scenes) {
  // After the scene's own templates, which its load reads over its frames first.
  while (!load->isDone() && load->progress() < 0.9f) co_await engine::NextFrame{};
  engine::TemplateWarmUp templates(engine::TemplateIndex::Packaged().names());
  while (!templates.Step(engine::TemplateWarmUp::kBytesPerFrame)) co_await engine::NextFrame{};
  // The animators and clips the first pages start, at the same pace, from a frame of their own.
  co_await engine::NextFrame{};
  engine::AnimationWarmUp animations;
  while (!animations.Step(engine::TemplateWarmUp::kBytesPerFrame)) co_await engine::NextFrame{};
  if (!scenes.empty()) {
    co_await engine::NextFrame{};
    for (const std::string& scene : scenes) engine::SceneManager::ReadAhead(scene);
  }
  load->SetAllowSceneActivation(true);
}

ENGINE_REGISTER_TYPE(LoadScene, engine::Component);
