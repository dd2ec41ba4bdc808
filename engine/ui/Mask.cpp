/*
 * Answers whether a point lies inside a mask, and combines the canvas groups above an object into
 * one alpha and two permissions. The combined values are worked out by a walk up the transforms on
 * each call, so a changed group takes effect at the next query.
 */
#include "engine/ui/Mask.h"

#include <algorithm>

#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"

namespace engine::ui {

ENGINE_REGISTER_TYPE(engine::ui::Mask, engine::Behaviour);
ENGINE_REGISTER_TYPE(engine::ui::RectMask2D, engine::Behaviour);
ENGINE_REGISTER_TYPE(engine::ui::CanvasGroup, engine::Behaviour);

Mask::Mask() { SetReceivesFrameHooks(false); }
// RectTransform::parts() caches pointers to masks, so the caches must be dropped when one dies.
Mask::~Mask() { RectTransform::InvalidateParts(); }

bool Mask::IsPointInside(Vector2 p) const {
  const RectTransform* rt = RectTransform::Of(gameObject());
  return rt != nullptr && rt->ContainsScreenPoint(p);
}

void Mask::Fields(FieldVisitor& v) {
  Behaviour::Fields(v);
  v.Field("showMaskGraphic", showMaskGraphic_);
}

RectMask2D::RectMask2D() { SetReceivesFrameHooks(false); }
RectMask2D::~RectMask2D() { RectTransform::InvalidateParts(); }

bool RectMask2D::IsPointInside(Vector2 p) const {
  const RectTransform* rt = RectTransform::Of(gameObject());
  return rt != nullptr && rt->ContainsScreenPoint(p);
}

CanvasGroup::CanvasGroup() { SetReceivesFrameHooks(false); }
CanvasGroup::~CanvasGroup() { RectTransform::InvalidateParts(); }

void CanvasGroup::SetAlpha(float a) { alpha_ = std::clamp(a, 0.0f, 1.0f); }

namespace {
// Visits the active, enabled groups from `go` upwards; a null `go` visits none. The stop flag is
// read after the whole object is scanned, so other groups on the same object still count. A
// disabled group is skipped entirely and cannot stop the walk.
template <class F>
void ForGroups(const GameObject* go, F&& visit) {
  for (const Transform* t = go ? go->transform() : nullptr; t != nullptr; t = t->parent()) {
    bool stop = false;
    for (const auto& c : t->gameObject()->components()) {
      auto* g = dynamic_cast<CanvasGroup*>(c.get());
      if (g == nullptr || !g->isActiveAndEnabled()) continue;
      visit(*g);
      if (g->ignoreParentGroups()) stop = true;
    }
    if (stop) return;
  }
}
}  // namespace

bool CanvasGroup::AllowsInteraction(const GameObject* go) {
  bool allowed = true;
  ForGroups(go, [&](const CanvasGroup& g) { allowed = allowed && g.interactable(); });
  return allowed;
}

bool CanvasGroup::AllowsRaycasts(const GameObject* go) {
  bool allowed = true;
  ForGroups(go, [&](const CanvasGroup& g) { allowed = allowed && g.blocksRaycasts(); });
  return allowed;
}

float CanvasGroup::EffectiveAlpha(const GameObject* go) {
  float a = 1.0f;
  // Nested groups multiply: 0.5 inside 0.5 gives 0.25.
  ForGroups(go, [&](const CanvasGroup& g) { a *= g.alpha(); });
  return a;
}

void CanvasGroup::Fields(FieldVisitor& v) {
  Behaviour::Fields(v);
  v.Field("alpha", alpha_);
  v.Field("interactable", interactable_);
  v.Field("blocksRaycasts", blocksRaycasts_);
  v.Field("ignoreParentGroups", ignoreParentGroups_);
  // Reading writes the field directly, past SetAlpha, so the range has to be enforced here too.
  if (v.IsReading()) alpha_ = std::clamp(alpha_, 0.0f, 1.0f);
}

}  // namespace engine::ui
