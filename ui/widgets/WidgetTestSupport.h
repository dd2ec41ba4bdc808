#pragma once
// Shared by the widget tests: packaged sample assets and a screen-sized canvas.

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/Assets.h"
#include "engine/GameObject.h"
#include "engine/animation/AnimationClip.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace widgettest {

// A sprite of the packaged sample sheet ("button", "coin", "star").
inline std::shared_ptr<engine::Sprite> SampleSprite(const char* name) {
  std::string error;
  return std::static_pointer_cast<engine::Sprite>(
      engine::kSpriteAsset.load(nlohmann::json{{"file", "samples/ui"}, {"sprite", name}}, error));
}

// A packaged animation clip by name.
inline std::shared_ptr<const engine::AnimationClip> Clip(const char* name) {
  std::string error;
  return std::static_pointer_cast<const engine::AnimationClip>(engine::kAnimationClipAsset.load(nlohmann::json(name), error));
}

inline engine::GameObject* MakeCanvas() {
  engine::GameObject* canvas = engine::GameObject::Create("Canvas");
  canvas->AddComponent<engine::ui::RectTransform>();
  canvas->AddComponent<engine::ui::Canvas>();
  return canvas;
}

}  // namespace widgettest
