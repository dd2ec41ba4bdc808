#pragma once
// The top of an emote cell: the emote's name over gradient, bar and divider,
// all in the colours of the emote's rarity.

#include <string>
#include <vector>

#include "config/records/CharacterCustomizationJsonData.h"
#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/math/Color.h"

namespace engine::ui {
class Image;
class Outline;
class Text;
}  // namespace engine::ui

// One rarity's colours of an emote cell's header (scene data).
struct EmoteHeaderColorSet {
  CustomizationItemRarity forRarity = CustomizationItemRarity::common;
  engine::Color topGradientColor, topColor, topDividerColor, nameColor, nameOutlineColor;
  void Fields(engine::FieldVisitor& v);
};

class UIEmoteHeader : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::ui::Text> tfName;
  engine::Ref<engine::ui::Image> topGradient, topImage, topDivider;
  engine::Ref<engine::ui::Outline> nameOutline;

  // A name the player may not use yet reads as locked.
  void Setup(const std::string& nameId, const EmoteHeaderColorSet& colorSet, bool owned);

  // What both emote cells do: each set of the emote's rarity in turn, so the last one
  // wins; no set leaves the header as it was. A cell may have no header.
  static void SetupFor(UIEmoteHeader* header, const std::vector<EmoteHeaderColorSet>& colorSets,
                       CustomizationItemRarity rarity, const std::string& nameId, bool owned);

  void Fields(engine::FieldVisitor& v) override;
};
