/*
 * Drives the paper target of the lucky shot and the notice shown over a hit. Initialize lays out
 * the circles from the round's data, MarkAsCollected then moves the glow and shrinks the circle
 * that was hit, and TriggerEffect and ShowNotice add the burst and the words. Circle data counts
 * from the inside out, while the drawing component counts slots from the outside in, so indices
 * pass through Slot before they reach it.
 */
#include "minigames/LuckyShotTarget.h"

#include "core/scene/SingleCircle.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "engine/animation/Animation.h"
#include "engine/math/Quaternion.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TextMesh.h"

ENGINE_REGISTER_TYPE(LuckyShotTarget, engine::Component);
ENGINE_REGISTER_TYPE(LuckyShotNotice, engine::Component);

namespace {

// Looks at the circles outside i and not at i itself. The outermost circle has none outside it, so
// the answer there is true; with flags {no, no, yes} it is true for 2 and 1 and false for 0.
bool AllAboveCollected(const std::vector<LuckyShotManager::CircleData>& circles, size_t i) {
  for (size_t j = i + 1; j < circles.size(); ++j)
    if (!circles[j].collected) return false;
  return true;
}

}  // namespace

// glowSlot is not visited, since Initialize and MarkAsCollected work it out from the circle data.
void LuckyShotTarget::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("simpleCircle", simpleCircle);
  v.Field("shrinkAnimationDuration", shrinkAnimationDuration);
  v.Field("colorsOrdered", colorsOrdered);
  v.Field("collectedColor", collectedColor);
  v.Field("holeParticles", holeParticles);
  v.Field("notice", notice);
  v.Field("noticeOffset", noticeOffset);
}

void LuckyShotNotice::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("outlines", outlines);
  v.Field("texts", texts);
  v.Field("orderedColors", orderedColors);
  v.Field("anim", anim);
}

void LuckyShotNotice::SetText(const std::string& text, int32_t index) {
  if (anim) anim->Play();
  // An index outside the colour list still changes the words, but the outlines keep the colour
  // they had.
  const bool coloured = index >= 0 && index < static_cast<int32_t>(orderedColors.size());
  for (const auto& outline : outlines) {
    if (!outline) continue;
    if (coloured) outline->color = orderedColors[static_cast<size_t>(index)];
    outline->text = text;
  }
  for (const auto& mesh : texts)
    if (mesh) mesh->text = text;
}

void LuckyShotTarget::Initialize(const std::vector<LuckyShotManager::CircleData>& circleDatas) {
  if (!simpleCircle) simpleCircle = GetComponent<SingleCircle>();
  const int32_t count = static_cast<int32_t>(circleDatas.size());
  std::vector<float> sizes;
  for (const LuckyShotManager::CircleData& c : circleDatas) sizes.push_back(c.radius);
  if (simpleCircle) simpleCircle->Initialize(sizes);
  // Runs from the outermost circle inwards, so the slots go up from 1: with five circles, index 4
  // is slot 1 and index 0 is slot 5.
  for (int32_t i = count - 1; i >= 0; --i) {
    const int32_t slot = Slot(count, i);
    const auto& circle = circleDatas[static_cast<size_t>(i)];
    if (simpleCircle && i < static_cast<int32_t>(colorsOrdered.size()))
      simpleCircle->SetColor(slot, colorsOrdered[static_cast<size_t>(i)]);
    // A circle collected earlier is drawn with no radius at once, without the shrink animation.
    if (simpleCircle && circle.collected) simpleCircle->SetRadius(slot, 0);
    // The last ring placed wins: the glow ends on the outermost circle still in play.
    if (AllAboveCollected(circleDatas, static_cast<size_t>(i))) {
      glowSlot = slot;
      if (simpleCircle) simpleCircle->SetGlow(slot, false);
    }
  }
}

// Reads the collected flags but never sets them. The glow can move inwards past the hit circle
// only if the caller has already marked it in circlesData.
void LuckyShotTarget::MarkAsCollected(int32_t index, const std::vector<LuckyShotManager::CircleData>& circlesData) {
  const int32_t count = static_cast<int32_t>(circlesData.size());
  if (index < 0 || index >= count) return;
  for (int32_t d = count - 1; d >= 0; --d) {
    if (!AllAboveCollected(circlesData, static_cast<size_t>(d))) continue;
    glowSlot = Slot(count, d);
    // The flag is true only when the innermost circle was hit and every circle outside it is
    // collected.
    if (simpleCircle) simpleCircle->SetGlow(glowSlot, index == 0 && d == 0);
  }
  StartRoutine(ShrinkAnimation(Slot(count, index), circlesData[static_cast<size_t>(index)].radius));
}

// Both parameters are taken by value, so they stay valid across the frames where the routine is
// suspended.
engine::Routine LuckyShotTarget::ShrinkAnimation(int32_t shaderIndex, float initialRadius) {
  float t = 0;
  // A duration of zero or less skips the loop, which also avoids the division by zero. With 0.5
  // seconds, t = 0.25 gives f = 0.5 and an eased 0.75, leaving a quarter of the radius.
  while (t <= shrinkAnimationDuration && shrinkAnimationDuration > 0) {
    const float f = t / shrinkAnimationDuration;
    // Quadratic ease-out.
    if (simpleCircle) simpleCircle->SetRadius(shaderIndex, initialRadius + (0 - initialRadius) * (f * (2 - f)));
    t += engine::Time::deltaTime();
    co_await engine::NextFrame{};
  }
  // Frame steps rarely land exactly on the duration, so the end value is set here.
  if (simpleCircle) simpleCircle->SetRadius(shaderIndex, 0);
}

engine::Color LuckyShotTarget::GetColorForIndex(int32_t index) const {
  if (index < 0 || index >= static_cast<int32_t>(colorsOrdered.size())) return engine::Color::white();
  return colorsOrdered[static_cast<size_t>(index)];
}

void LuckyShotTarget::SetHole(engine::Vector3 position, float scale) {
  if (simpleCircle) simpleCircle->SetHole(position, scale);
}

float LuckyShotTarget::TriggerEffect(engine::Vector3 position, int32_t index) {
  if (index < 0 || index >= static_cast<int32_t>(holeParticles.size())) return 0;
  engine::ParticleSystem* burst = holeParticles[static_cast<size_t>(index)].get();
  if (burst == nullptr) return 0;
  engine::Transform* t = burst->transform();
  // Only x and y follow the hit; the burst keeps its own depth.
  t->SetPosition(engine::Vector3{position.x, position.y, t->position().z});
  burst->Play();
  return burst->duration();
}

void LuckyShotTarget::ShowNotice(const std::string& text, int32_t index, engine::Vector3 position,
                                 engine::Transform* camTransform) {
  LuckyShotNotice* shown = notice.get();
  if (shown == nullptr) return;
  engine::Transform* t = shown->transform();
  t->SetPosition(engine::Vector3{position.x, position.y + noticeOffset, t->position().z});
  if (camTransform != nullptr) {
    // Faces the camera, leaning at most 0.4 rad towards its own forward.
    const engine::Vector3 towardsNotice = (t->position() - camTransform->position()).normalized();
    const engine::Quaternion from = engine::Quaternion::LookRotation(towardsNotice);
    const engine::Quaternion own = engine::Quaternion::LookRotation(t->forward());
    t->SetRotation(engine::Quaternion::RotateTowards(from, own, 0.4f * 57.29578f));
  }
  // The object is made active before SetText starts its animation.
  if (!shown->gameObject()->activeSelf()) shown->gameObject()->SetActive(true);
  shown->SetText(text, index);
}
