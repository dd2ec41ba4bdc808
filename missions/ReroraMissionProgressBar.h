#pragma once
// The missions' shared progress bar: a value out of a total on two stacked
// bars, a particle strip that follows the fill, an optional "value/total" text
// that turns into a completion text when full, and tints for the two states.
// It can animate from one value to another after a delay and call back.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/math/Color.h"

namespace engine {
class Animation;
class ParticleSystem;
class Sprite;
namespace ui {
class Image;
class RectTransform;
class Slider;
class Text;
}  // namespace ui
}  // namespace engine

class ReroraMissionProgressBar : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::ui::Image> topBar, bottomBar;
  engine::Color topColorIncomplete = engine::Color::white(), bottomColorIncomplete = engine::Color::white();
  engine::Color topColorComplete = engine::Color::white(), bottomColorComplete = engine::Color::white();
  engine::Ref<engine::ui::Slider> topSlider, bottomSlider;
  float progressAnimationDuration = 1.0f;
  engine::Ref<engine::ParticleSystem> completeParticles;
  engine::Ref<engine::GameObject> explosionParticles;
  engine::Ref<engine::ParticleSystem> fillParticles;
  engine::Ref<engine::ui::RectTransform> fillParticleRt, particleRootRt;
  engine::Ref<engine::Animation> anim;
  std::string fxClip;
  float totalProgress = 0.0f;
  float maxBarWidth = 0.0f;
  bool hasText = false;
  engine::Ref<engine::ui::Text> tfProgress;
  std::string completedTextLocalID = "missions_completed";
  bool hasCompletedText = true;
  bool hasHardEdges = false;
  std::shared_ptr<engine::Sprite> squareFillBar;
  bool progressCallbackCallsOnComplete = false;

  void Fields(engine::FieldVisitor& v) override;
  void Awake() override;
  void OnDisable() override;

  // Ignored while an animation runs, so the animated values stay.
  void Setup(float currentProgress, float maxProgress);
  void UpdateProgress(float currentProgress);
  void SetStandardColours(engine::Color top, engine::Color bottom);
  void SetCompletedColours(engine::Color top, engine::Color bottom);
  void SetCompletedLocalID(std::string id) { completedTextLocalID = std::move(id); }
  // One routine per call; a second one waits until the running fill has ended.
  void InvokeAnimateProgress(float startVal, float endVal, float waitFor, std::function<void()> callback);

  bool CurrentlyAnimating() const { return currentlyAnimating; }
  void SetCurrentlyAnimating(bool value) { currentlyAnimating = value; }

  // v and total cut toward zero, with group separators, joined by "/".
  static std::string ProgressText(float value, float total);

 private:
  engine::Routine AnimateProgress(float startVal, float endVal, float waitFor, std::function<void()> callback);
  void Tint(engine::ui::Image* bar, engine::Color colour);
  static void Sound(const std::string& name, float volume);

  bool currentlyAnimating = false;
};
