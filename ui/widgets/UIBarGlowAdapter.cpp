/*
 * Resizes its own rect on each update so that an image on the same object spans two bars plus a
 * border. While a reference is missing, the size stays as it was.
 */
#include "ui/widgets/UIBarGlowAdapter.h"

#include "engine/FieldVisitor.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/RectTransform.h"

void UIBarGlowAdapter::Update() {
  auto* own = dynamic_cast<engine::ui::RectTransform*>(transform());
  // An Image on the same object is required too, although it is only tested for and not used
  // further.
  if (own == nullptr || !upperbar || !lowerbar || GetComponent<engine::ui::Image>() == nullptr) return;
  auto* upper = dynamic_cast<engine::ui::RectTransform*>(upperbar->transform());
  if (upper == nullptr) return;
  // The bars grow by scale, so their heights are read from their scales.
  own->SetSizeDelta({upper->rect().width + horizontalBorder,
                     upper->localScale().y + lowerbar->transform()->localScale().y + verticalBorder});
}

void UIBarGlowAdapter::Fields(engine::FieldVisitor& visitor) {
  engine::MonoBehaviour::Fields(visitor);
  visitor.Field("upperbar", upperbar);
  visitor.Field("lowerbar", lowerbar);
  visitor.Field("horizontalBorder", horizontalBorder);
  visitor.Field("verticalBorder", verticalBorder);
}

ENGINE_REGISTER_TYPE(UIBarGlowAdapter, engine::Component);
