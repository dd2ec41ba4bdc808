/*
 * Hands an event's look to the field visitor: sprites, colours, the pattern's fill and the
 * effects. The asset holds data without logic; a badge that receives it copies the colours and
 * sprites onto its own images.
 */
#include "events/art/SpecialEventDataSO.h"

#include "engine/FieldVisitor.h"
#include "engine/TypeRegistry.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

ENGINE_REGISTER_TYPE(SpecialEventDataSO);
// The badge casts this enum to the UI image's type by number, so Simple 0, Sliced 1, Tiled 2 and
// Filled 3 must keep the order of engine::ui::Image::Type.
ENGINE_REGISTER_ENUM(SpecialEventDataSO::PatternType, Simple, Sliced, Tiled, Filled);


void SpecialEventDataSO::Fields(engine::FieldVisitor& v) {
  v.Field("Logo", Logo);
  v.Field("LogoNormal", LogoNormal);
  v.Field("Pattern", Pattern);
  v.Field("patternType", patternType);
  v.Field("Ticket", Ticket);
  v.Field("badgeBgs", badgeBgs);
  v.Field("titleColor", titleColor);
  v.Field("Text1Color", Text1Color);
  v.Field("Text2Color", Text2Color);
  v.Field("TextOutline", TextOutline);
  v.Field("BadgeBgColor", BadgeBgColor);
  v.Field("BadgeGradientColor", BadgeGradientColor);
  v.Field("BadgePatternColor", BadgePatternColor);
  v.Field("BadgeOutlineColor", BadgeOutlineColor);
  v.Field("TitleOutlineColor", TitleOutlineColor);
  v.Field("PanelText1Color", PanelText1Color);
  v.Field("PanelText2Color", PanelText2Color);
  v.Field("ProgressBgColor", ProgressBgColor);
  v.Field("ProgressPlaceholderColor", ProgressPlaceholderColor);
  v.Field("ProgressActiveColor", ProgressActiveColor);
  v.Field("LogoBgColor", LogoBgColor);
  v.Field("cupSpriteLogoTransformTemplate", cupSpriteLogoTransformTemplate);
  v.Field("rewardParticleEffects", rewardParticleEffects);
  v.Field("presentationParticleEffects", presentationParticleEffects);
  v.Field("eventUIEffect", eventUIEffect);
  v.Field("showCollectPopup", showCollectPopup);
}
