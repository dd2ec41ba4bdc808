/*
 * Makes a rectangle fill its parent, clearing the offsets last, once the anchors and pivot are in
 * place.
 */
#include "promotions/engine/RectLayoutExtensions.h"

#include "engine/ui/RectTransform.h"

namespace Quillon::PromoSystem {

void RectLayoutExtensions::Stretch(engine::ui::RectTransform& rect) {
  rect.SetAnchorMin({0.0f, 0.0f});
  rect.SetAnchorMax({1.0f, 1.0f});
  rect.SetPivot({0.5f, 0.5f});
  rect.SetOffsetMin({0.0f, 0.0f});
  rect.SetOffsetMax({0.0f, 0.0f});
}

}  // namespace Quillon::PromoSystem
