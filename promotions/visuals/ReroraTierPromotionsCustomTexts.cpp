/*
 * Writes a tier promotion's title into its label. SetupCustomGfx fetches the localized text and
 * the last requested tier, and TitleText combines them without touching any other state.
 */
#include "promotions/visuals/ReroraTierPromotionsCustomTexts.h"

#include "engine/FieldVisitor.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/Text.h"
#include "promotions/ReroraTierPromotions.h"
#include "ui/shell/LocalizedText.h"

ENGINE_REGISTER_TYPE(ReroraTierPromotionsCustomTexts, engine::Behaviour);

void ReroraTierPromotionsCustomTexts::Fields(engine::FieldVisitor& v) {
  ZoPromoCustomGfxAbstractBehaviour::Fields(v);
  v.Field("uiTitle", uiTitle);
}

std::string ReroraTierPromotionsCustomTexts::TitleText(const std::string& localized, int32_t lastRequestedTier) {
  // Tiers count from 1. A 0, or the -1 passed when there is no ReroraTierPromotions, gives an
  // empty string.
  const std::string tier = lastRequestedTier >= 1 ? std::to_string(lastRequestedTier) : std::string();
  std::string text = localized;
  // The search goes on behind the inserted digits. With an empty tier it stays at the same
  // position, where the next character has moved up, so "$$" is removed completely.
  for (size_t at = text.find('$'); at != std::string::npos; at = text.find('$', at + tier.size()))
    text.replace(at, 1, tier);
  return text;
}

void ReroraTierPromotionsCustomTexts::SetupCustomGfx() {
  if (!uiTitle.label) return;
  const ReroraTierPromotions* tiers = ReroraTierPromotions::Instance();
  uiTitle.label->SetText(TitleText(UIDynamic::LocalizedText(uiTitle.key), tiers != nullptr ? tiers->LastRequestedTierPromotion() : -1));
}
