/*
 * Fills one claimed prize row and exposes the transform of its icon, tolerating scene references
 * that are not set.
 */
#include "events/knockout/UIKnockoutClaimedPrize.h"

#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

ENGINE_REGISTER_TYPE(UIKnockoutClaimedPrize, engine::MonoBehaviour);

void UIKnockoutClaimedPrize::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("imgPrize", imgPrize);
  v.Field("txtPrize", txtPrize);
  v.Field("plus", plus);
}

void UIKnockoutClaimedPrize::Setup(const std::string& prizeText, std::shared_ptr<engine::Sprite> prizeIcon, bool showPlus) {
  if (txtPrize) txtPrize->SetText(prizeText);
  // Without an icon the image keeps the sprite it already has.
  if (imgPrize && prizeIcon) imgPrize->SetSprite(std::move(prizeIcon));
  if (plus && plus->activeSelf() != showPlus) plus->SetActive(showPlus);
}

engine::Transform* UIKnockoutClaimedPrize::GetPrizeImageTransform() const {
  // Falls back to the row's own transform, so callers get a position even without an image.
  return imgPrize ? imgPrize->gameObject()->transform() : gameObject()->transform();
}
