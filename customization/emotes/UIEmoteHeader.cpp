/*
 * Writes an emote's name into a cell's header and colours the header by rarity. SetupFor selects
 * the colour sets that match and hands each to Setup, which paints whichever parts the header has.
 */
#include "customization/emotes/UIEmoteHeader.h"

#include "engine/FieldVisitor.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "persistence/LocalizationManager.h"

void EmoteHeaderColorSet::Fields(engine::FieldVisitor& v) {
  v.Field("forRarity", forRarity);
  v.Field("topGradientColor", topGradientColor);
  v.Field("topColor", topColor);
  v.Field("topDividerColor", topDividerColor);
  v.Field("nameColor", nameColor);
  v.Field("nameOutlineColor", nameOutlineColor);
}

void UIEmoteHeader::Setup(const std::string& nameId, const EmoteHeaderColorSet& colorSet, bool owned) {
  if (tfName) {
    tfName->SetText(LocalizationManager::Localized(owned ? nameId : std::string("menu_locked")));
    tfName->SetColor(colorSet.nameColor);
  }
  if (topGradient) topGradient->SetColor(colorSet.topGradientColor);
  if (topImage) topImage->SetColor(colorSet.topColor);
  if (topDivider) topDivider->SetColor(colorSet.topDividerColor);
  if (nameOutline) nameOutline->effectColor = colorSet.nameOutlineColor;
}

void UIEmoteHeader::SetupFor(UIEmoteHeader* header, const std::vector<EmoteHeaderColorSet>& colorSets,
                             CustomizationItemRarity rarity, const std::string& nameId, bool owned) {
  if (header == nullptr) return;
  // The loop does not stop at a match: for a common emote and the sets common 0.2, vip 0.9, common
  // 0.4, Setup runs twice and 0.4 stays. Without a match the name is not written either, since
  // only Setup writes it.
  for (const EmoteHeaderColorSet& set : colorSets)
    if (set.forRarity == rarity) header->Setup(nameId, set, owned);
}

void UIEmoteHeader::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("tfName", tfName);
  v.Field("topGradient", topGradient);
  v.Field("topImage", topImage);
  v.Field("topDivider", topDivider);
  v.Field("nameOutline", nameOutline);
}

ENGINE_REGISTER_TYPE(UIEmoteHeader, engine::MonoBehaviour);
