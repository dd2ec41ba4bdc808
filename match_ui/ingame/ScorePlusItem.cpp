/*
 * Fills the three text groups of a score pop-up, shifts the second extra line when it is
 * multiline, and remembers where the pop-up lies on screen. Setup drives the texts: its first call
 * goes through Initialize, which stores the second group's resting position that later placements
 * start from, and every call then rewrites all three groups. GetScreenPos works apart from this,
 * on its own cache.
 */
#include "match_ui/ingame/ScorePlusItem.h"

#include "engine/FieldVisitor.h"
#include "engine/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

ENGINE_REGISTER_TYPE(ScorePlusItem, engine::Component);

namespace {

void Put(const engine::Ref<engine::TextMesh>& main, const engine::Ref<engine::TextMesh>& stroke,
         const std::vector<engine::Ref<engine::TextMesh>>& outlines, const std::string& text) {
  if (engine::TextMesh* t = main.get()) t->text = text;
  if (engine::TextMesh* t = stroke.get()) t->text = text;
  for (const auto& outline : outlines)
    if (engine::TextMesh* t = outline.get()) t->text = text;
}

void Raise(const engine::Ref<engine::TextMesh>& text) {
  if (engine::TextMesh* t = text.get())
    if (auto* renderer = t->gameObject()->GetComponent<engine::Renderer>())
      if (auto material = renderer->material()) material->SetRenderQueue(ScorePlusItem::HIGHER_RENDER_QUEUE);
}

}  // namespace

void ScorePlusItem::ApplyHigherRenderQueueToPoints(const engine::Ref<engine::TextMesh>& points,
                                                   const engine::Ref<engine::TextMesh>& pointsStroke,
                                                   const std::vector<engine::Ref<engine::TextMesh>>& pointsOutlines) {
  Raise(points);
  Raise(pointsStroke);
  for (const auto& outline : pointsOutlines) Raise(outline);
}

void ScorePlusItem::Initialize(bool setHigherRenderQueue) {
  // Read before Setup first shifts the group. Running Initialize again after a multiline text
  // would store the shifted place: from y 0 the default offset would give -0.4, then -0.8.
  if (engine::GameObject* group = SecondGroup.get()) secondExtraOriginalPosition = group->transform()->localPosition();
  if (setHigherRenderQueue) {
    ApplyHigherRenderQueueToPoints(Points, PointsStroke, PointsOutlines);
    ApplyHigherRenderQueueToPoints(FirstExtra, FirstExtraStroke, FirstExtraOutlines);
    ApplyHigherRenderQueueToPoints(SecondExtra, SecondExtraStroke, SecondExtraOutlines);
  }
  initialized = true;
}

void ScorePlusItem::Setup(const std::string& pointsStr, const std::string& firstExtraStr,
                          const std::string& secondExtraStr, bool setHigherRenderQueue) {
  // The render queue is settled on the first call; a different setHigherRenderQueue later has no
  // effect.
  if (!initialized) Initialize(setHigherRenderQueue);
  Put(Points, PointsStroke, PointsOutlines, pointsStr);
  Put(FirstExtra, FirstExtraStroke, FirstExtraOutlines, firstExtraStr);
  Put(SecondExtra, SecondExtraStroke, SecondExtraOutlines, secondExtraStr);
  // With no second line to show, the group may stay where the last text left it.
  if (secondExtraStr.empty()) return;
  if (engine::GameObject* group = SecondGroup.get()) {
    const bool multiline = secondExtraStr.find('\n') != std::string::npos;
    // Counted from the stored position, not the current one, so reuse does not add up: a group
    // resting at y 1 goes to 0.6 for a two-line text and back to 1 for a single line.
    group->transform()->SetLocalPosition(secondExtraOriginalPosition +
                                         (multiline ? SecondExtraMultilineOffset : engine::Vector3{}));
  }
}

engine::Vector3 ScorePlusItem::GetScreenPos(const engine::Camera& cam) {
  // Projected once: later calls return the same point, even for another camera or after a move,
  // until ResetScreenPos.
  if (!cachedScreenPos) cachedScreenPos = cam.WorldToScreenPoint(transform()->position());
  return *cachedScreenPos;
}

void ScorePlusItem::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("Points", Points);
  v.Field("PointsStroke", PointsStroke);
  v.Field("PointsOutlines", PointsOutlines);
  v.Field("FirstExtra", FirstExtra);
  v.Field("FirstExtraStroke", FirstExtraStroke);
  v.Field("FirstExtraOutlines", FirstExtraOutlines);
  v.Field("SecondGroup", SecondGroup);
  v.Field("SecondExtra", SecondExtra);
  v.Field("SecondExtraStroke", SecondExtraStroke);
  v.Field("SecondExtraOutlines", SecondExtraOutlines);
  v.Field("SecondExtraMultilineOffset", SecondExtraMultilineOffset);
}
