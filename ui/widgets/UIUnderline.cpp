/*
 * Sizes a line to its text, measuring again only when the string changes. Awake must find the text
 * already assigned, or Update does nothing.
 */
#include "ui/widgets/UIUnderline.h"

#include <algorithm>

#include "engine/FieldVisitor.h"
#include "engine/TypeRegistry.h"

void UIUnderline::Awake() {
  rectTr = dynamic_cast<engine::ui::RectTransform*>(transform());
  if (tfText) textRectTr = dynamic_cast<engine::ui::RectTransform*>(tfText->transform());
}

void UIUnderline::Update() {
  if (!tfText || !rectTr || !textRectTr) return;
  if (tfText->text() == str) return;
  str = tfText->text();
  // Text preferring 260 in a rectangle 200 wide gets a line of 200.
  const float width = std::min(tfText->preferredWidth(), textRectTr->rect().width);
  rectTr->SetSizeDelta({width, rectTr->sizeDelta().y});
}

void UIUnderline::Fields(engine::FieldVisitor& visitor) {
  engine::MonoBehaviour::Fields(visitor);
  visitor.Field("tfText", tfText);
}

ENGINE_REGISTER_TYPE(UIUnderline, engine::Component);
