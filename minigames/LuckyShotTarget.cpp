#include "minigames/LuckyShotTarget.h"

#include "core/scene/SingleCircle.h"
#include "engine/FieldVisitor.h"
#include "engine/Time.h"
#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(LuckyShotTarget, engine::Component);

namespace {

bool AllAboveCollected(const std::vector<LuckyShotManager::CircleData>& circles, size_t i) {
  for (size_t j = i + 1; j < circles.size(); ++j)
    if (!circles[j].collected) return false;
  return true;
}

}  // namespace

void LuckyShotTarget::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("simpleCircle", simpleCircle);
  v.Field("shrinkAnimationDuration", shrinkAnimationDuration);
  v.Field("colorsOrdered", colorsOrdered);
  v.Field("collectedColor", collectedColor);
}

void LuckyShotTarget::Initialize(const std::vector<LuckyShotManager::CircleData>& circleDatas) {
  if (!simpleCircle) simpleCircle = GetComponent<SingleCircle>();
  const int32_t count = static_cast<int32_t>(circleDatas.size());
  std::vector<float> sizes;
  for (const LuckyShotManager::CircleData& c : circleDatas) sizes.push_back(c.radius);
  if (simpleCircle) simpleCircle->Initialize(sizes);
  for (int32_t i = count - 1; i >= 0; --i) {
    const int32_t slot = Slot(count, i);
    const auto& circle = circleDatas[static_cast<size_t>(i)];
    if (simpleCircle && i < static_cast<int32_t>(colorsOrdered.size()))
      simpleCircle->SetColor(slot, colorsOrdered[static_cast<size_t>(i)]);
    if (simpleCircle && circle.collected) simpleCircle->SetRadius(slot, 0);
    // The last ring placed wins: the glow ends on the outermost circle still in play.
    if (AllAboveCollected(circleDatas, static_cast<size_t>(i))) {
      glowSlot = slot;
      if (simpleCircle) simpleCircle->SetGlow(slot, false);
    }
  }
}

void LuckyShotTarget::MarkAsCollected(int32_t index, const std::vector<LuckyShotManager::CircleData>& circlesData) {
  const int32_t count = static_cast<int32_t>(circlesData.size());
  if (index < 0 || index >= count) return;
  for (int32_t d = count - 1; d >= 0; --d) {
    if (!AllAboveCollected(circlesData, static_cast<size_t>(d))) continue;
    glowSlot = Slot(count, d);
    if (simpleCircle) simpleCircle->SetGlow(glowSlot, index == 0 && d == 0);
  }
  StartRoutine(ShrinkAnimation(Slot(count, index), circlesData[static_cast<size_t>(index)].radius));
}

engine::Routine LuckyShotTarget::ShrinkAnimation(int32_t shaderIndex, float initialRadius) {
  float t = 0;
  while (t <= shrinkAnimationDuration && shrinkAnimationDuration > 0) {
    const float f = t / shrinkAnimationDuration;
    // Quadratic ease-out.
    if (simpleCircle) simpleCircle->SetRadius(shaderIndex, initialRadius + (0 - initialRadius) * (f * (2 - f)));
    t += engine::Time::deltaTime();
    co_await engine::NextFrame{};
  }
  if (simpleCircle) simpleCircle->SetRadius(shaderIndex, 0);
}

engine::Color LuckyShotTarget::GetColorForIndex(int32_t index) const {
  if (index < 0 || index >= static_cast<int32_t>(colorsOrdered.size())) return engine::Color::white();
  return colorsOrdered[static_cast<size_t>(index)];
}

void LuckyShotTarget::SetHole(engine::Vector3 position, float scale) {
  if (simpleCircle) simpleCircle->SetHole(position, scale);
}
