/*
 * Switches a title between two looks and sets its text. SetAspect applies one flag to the
 * background, the height and the text scale, and skips whichever of these objects is absent.
 */
#include "ui/widgets/MultiAspectTitle.h"

#include "engine/FieldVisitor.h"
#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(MultiAspectTitle, engine::Component);

void MultiAspectTitle::SetAspect(bool bigAspect) {
  if (engine::GameObject* bg = background.get()) bg->SetActive(bigAspect);
  // Looked up on first use and kept, so SetAspect needs no earlier setup call.
  if (!myRectTransform) myRectTransform = engine::ui::RectTransform::Of(gameObject());
  if (engine::ui::RectTransform* rect = myRectTransform.get()) {
    rect->SetSizeWithCurrentAnchors(engine::ui::Axis::Vertical, bigAspect ? sizeBig : sizeSmall);
  }
  if (engine::ui::Text* text = titleText.get()) {
    const float s = bigAspect ? textScaleBig : textScaleSmall;
    // The scale is uniform in x and y; z stays 1.
    text->transform()->SetLocalScale(engine::Vector3{s, s, 1.0f});
  }
}

void MultiAspectTitle::SetText(const std::string& content) {
  if (engine::ui::Text* text = titleText.get()) text->SetText(content);
}

void MultiAspectTitle::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("background", background);
  v.Field("sizeSmall", sizeSmall);
  v.Field("sizeBig", sizeBig);
  v.Field("titleText", titleText);
  v.Field("textScaleSmall", textScaleSmall);
  v.Field("textScaleBig", textScaleBig);
}
