/*
 * Sets the text, shows the triangle on the chosen side and moves the balloon so that its tip meets
 * a world point. The overload for a renderer works out that point from the bounds and passes it
 * on. The position is computed once per Setup, so a target that moves needs another call.
 */
#include "ui/widgets/InfoBalloonSprite.h"

#include "engine/FieldVisitor.h"
#include "engine/TypeRegistry.h"
#include "engine/math/Bounds.h"

ENGINE_REGISTER_TYPE(InfoBalloonSprite, engine::Component);

void InfoBalloonSprite::Setup(const std::string& text, engine::Vector3 worldPos, bool upsideDown) {
  if (engine::TextMesh* mesh = textMesh.get()) mesh->text = text;
  if (engine::GameObject* top = topTriangle.get()) top->SetActive(upsideDown);
  if (engine::GameObject* bottom = bottomTriangle.get()) bottom->SetActive(!upsideDown);
  engine::Transform* tip = upsideDown ? topPivot.get() : bottomPivot.get();
  // A missing marker counts as a zero offset, which puts the balloon's own origin on the point.
  const engine::Vector3 tipOffset = tip != nullptr ? tip->localPosition() : engine::Vector3(0, 0, 0);
  transform()->SetPosition(worldPos - tipOffset);
}

void InfoBalloonSprite::Setup(const std::string& text, const engine::Renderer& anchoredObj, engine::Vector3 anchorPivot,
                              engine::Vector3 offset, bool upsideDown) {
  const engine::Bounds bounds = anchoredObj.bounds();
  const engine::Vector3 min = bounds.min();
  const engine::Vector3 max = bounds.max();
  const engine::Vector3 size = bounds.size();
  // Bounds from (0, 0, 0) to (4, 2, 0) with pivot (0.5, 0, 0.5) and offset (0, 0.25, 0) give (2,
  // 2.25, 0).
  const engine::Vector3 worldPos(min.x + size.x * anchorPivot.x + offset.x, max.y - size.y * anchorPivot.y + offset.y,
                                 min.z + size.z * anchorPivot.z + offset.z);
  Setup(text, worldPos, upsideDown);
}

void InfoBalloonSprite::SetColor(engine::Color color) {
  if (engine::TextMesh* mesh = textMesh.get()) mesh->color = color;
}

void InfoBalloonSprite::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("topTriangle", topTriangle);
  v.Field("bottomTriangle", bottomTriangle);
  v.Field("topPivot", topPivot);
  v.Field("bottomPivot", bottomPivot);
  v.Field("textMesh", textMesh);
}
