#pragma once
// The lucky shot's paper target: the shader-drawn circles, their colours and
// the glow ring on the outermost circle still in play.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/math/Color.h"
#include "minigames/LuckyShotManager.h"

class SingleCircle;
namespace engine {
class Animation;
class ParticleSystem;
class TextMesh;
}  // namespace engine

// The floating words over a hit: outlines in the circle's colour.
class LuckyShotNotice : public engine::MonoBehaviour {
 public:
  std::vector<engine::Ref<engine::TextMesh>> outlines;
  std::vector<engine::Ref<engine::TextMesh>> texts;
  std::vector<engine::Color> orderedColors;
  engine::Ref<engine::Animation> anim;

  void SetText(const std::string& text, int32_t index);
  void Fields(engine::FieldVisitor& v) override;
};

class LuckyShotTarget : public engine::MonoBehaviour {
 public:
  engine::Ref<SingleCircle> simpleCircle;
  float shrinkAnimationDuration = 0.5f;
  std::vector<engine::Color> colorsOrdered;
  engine::Color collectedColor = engine::Color::white();
  // A burst per circle index, played where the ball went through.
  std::vector<engine::Ref<engine::ParticleSystem>> holeParticles;
  engine::Ref<LuckyShotNotice> notice;
  float noticeOffset = 1;

  // SingleCircle numbers its circles 1..n from the outside in.
  static int32_t Slot(int32_t count, int32_t index) { return count - index; }

  void Initialize(const std::vector<LuckyShotManager::CircleData>& circleDatas);
  void MarkAsCollected(int32_t index, const std::vector<LuckyShotManager::CircleData>& circlesData);
  engine::Color GetColorForIndex(int32_t index) const;
  void SetHole(engine::Vector3 position, float scale);
  // The burst's duration in seconds; 0 without one for the index.
  float TriggerEffect(engine::Vector3 position, int32_t index);
  void ShowNotice(const std::string& text, int32_t index, engine::Vector3 position, engine::Transform* camTransform);
  // The slot that carries the glow ring now; 0 before any.
  int32_t glowSlot = 0;

  void Fields(engine::FieldVisitor& v) override;

 private:
  engine::Routine ShrinkAnimation(int32_t shaderIndex, float initialRadius);
};
