/*
 * Carries an object towards a target in per-frame steps, keeping its pace and age between calls.
 * Launch resets that state, Step advances it and reports nearness, and Land uses up the one
 * landing each launch allows.
 */
#include "customization/panels/PerkFeedbackFlight.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/animation/Animation.h"
#include "engine/render/ParticleSystem.h"

void PerkFeedbackFlight::Launch(engine::GameObject& flyer, engine::Vector3 from) {
  engine::Transform* at = flyer.transform();
  const float z = at->parent() != nullptr ? at->parent()->position().z : from.z;
  at->SetPosition(engine::Vector3{from.x, from.y, z});
  flyer.SetActive(true);
  if (auto* own = flyer.GetComponent<engine::ParticleSystem>()) own->Play();
  speed_ = 0.0f;
  shownFor_ = 0.0f;
  landed_ = false;
}

bool PerkFeedbackFlight::Step(engine::GameObject& flyer, engine::Vector3 target, float dt) {
  if (flyer.activeSelf()) {
    shownFor_ += dt;
    if (shownFor_ >= kShownFor) flyer.SetActive(false);
  }
  engine::Transform* t = flyer.transform();
  engine::Vector3 at = t->position();
  if (flyer.activeSelf()) {
    // The pace climbs from 0 towards 8, so the flyer sets off gently: with dt 0.1 the first step
    // gives 0.8 and covers 0.16 of the distance. Holding k to 1 keeps a long frame from
    // overshooting.
    speed_ = speed_ + (8.0f - speed_) * std::clamp(dt, 0.0f, 1.0f);
    const float k = std::clamp(dt * speed_ * 2.0f, 0.0f, 1.0f);
    const float z = t->parent() != nullptr ? t->parent()->position().z : at.z;
    at = engine::Vector3{at.x + (target.x - at.x) * k, at.y + (target.y - at.y) * k, z};
    t->SetPosition(at);
  }
  // Measured for a hidden flyer too, from where it stopped.
  const float dx = target.x - at.x, dy = target.y - at.y;
  return std::sqrt(dx * dx + dy * dy) < kLandingReach;
}

bool PerkFeedbackFlight::Land(engine::Component* text) {
  if (landed_) return false;
  landed_ = true;
  if (text != nullptr) {
    if (auto* clip = text->GetComponent<engine::Animation>()) {
      clip->Rewind();
      clip->Play();
    }
  }
  return true;
}
