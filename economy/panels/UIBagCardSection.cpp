/*
 * Shows how many premium or VIP cards a bag holds. Setup picks one of the two counts, lights that
 * many icons with their glows, and writes the number and a singular or plural text. CardColor is
 * static and also serves other displays that need the colour of a rarity.
 */
#include "economy/panels/UIBagCardSection.h"

#include <algorithm>
#include <string>

#include "config/records/BagData.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "ui/shell/LocalizedText.h"

ENGINE_REGISTER_TYPE(UIBagCardSection, engine::Component);

engine::Color UIBagCardSection::CardColor(int32_t rarity) {
  const int32_t last = static_cast<int32_t>(cardColors.size()) - 1;
  // With three colours last is 2, so -1 becomes 0 and 7 becomes 2; the array is never empty, so
  // the clamp range is valid.
  return cardColors[static_cast<size_t>(std::clamp(rarity, 0, last))];
}

void UIBagCardSection::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("cardIcons", cardIcons);
  v.Field("cardGlows", cardGlows);
  v.Field("tfAmount", tfAmount);
  v.Field("tfDesc", tfDesc);
}

void UIBagCardSection::Setup(const BagData& data, bool vip) {
  const int32_t count = vip ? data.vipCards : data.premiumCards;
  const engine::Color glow = CardColor(vip ? 2 : 1);
  for (size_t i = 0; i < cardIcons.size(); ++i) {
    const bool lit = static_cast<int32_t>(i) < count;
    if (engine::ui::Image* icon = cardIcons[i]) icon->gameObject()->SetActive(lit);
    // The glow list may be shorter than the icon list; an icon without a glow is still switched.
    engine::ui::Image* halo = i < cardGlows.size() ? cardGlows[i].get() : nullptr;
    if (halo == nullptr) continue;
    halo->gameObject()->SetActive(lit);
    if (lit) halo->SetColor(glow);
  }
  // More cards than icons: every icon lit, the count still whole.
  if (tfAmount) tfAmount->SetText("x" + std::to_string(count));
  // One VIP card gives "card_vip_singular"; zero takes the plural, as any count but 1 does.
  const std::string key = std::string("card_") + (vip ? "vip_" : "premium_") + (count == 1 ? "singular" : "plural");
  if (tfDesc) tfDesc->SetText(UIDynamic::LocalizedText(key));
}
