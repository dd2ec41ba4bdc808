/*
 * Fills a two-section popup and queues only the free prize for collecting. Setup hands both prizes
 * to the base's Fill, then writes icons and labels into this layout's own fields. Last it picks
 * the ending: a bag leads to the cup reward page, while other prizes go on the list that the
 * base's Collect works through.
 */
#include "events/cups/UIKnockoutCollectFreeUser.h"

#include "engine/FieldVisitor.h"
#include "engine/TypeRegistry.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

ENGINE_REGISTER_TYPE(UIKnockoutCollectFreeUser, UIKnockoutCupCollectBase);

void UIKnockoutCollectFreeUser::Fields(engine::FieldVisitor& v) {
  UIKnockoutCupCollectBase::Fields(v);
  v.Field("freeIconFreeSection", freeIconFreeSection);
  v.Field("freeIconVipSection", freeIconVipSection);
  v.Field("vipIcon", vipIcon);
  v.Field("freePrizeTextFreeSection", freePrizeTextFreeSection);
  v.Field("freePrizeTextVipSection", freePrizeTextVipSection);
  v.Field("vipPrizeText", vipPrizeText);
}

// The VIP prize beside the free one is what the pass would have added: shown, not credited.
void UIKnockoutCollectFreeUser::Setup(const KnockoutCollectItemData& freeItem, const KnockoutCollectItemData& vipItem,
                                      const std::string& text) {
  dataFreeItem = freeItem;
  dataVipItem = vipItem;
  // Must run before the branch at the end, because Fill clears the spawn list and the bag page
  // flag set there.
  Fill(text, {freeItem, vipItem});
  // A prize without icon keeps the template's icon and text.
  if (auto icon = GetItemIcon(freeItem.itemId, freeItem.itemQuantity)) {
    const std::string label = GetItemString(freeItem.itemId, freeItem.itemQuantity);
    for (engine::ui::Image* image : {freeIconFreeSection.get(), freeIconVipSection.get()}) {
      if (image != nullptr) image->SetSprite(icon);
    }
    for (engine::ui::Text* line : {freePrizeTextFreeSection.get(), freePrizeTextVipSection.get()}) {
      if (line != nullptr) line->SetText(label);
    }
  }
  if (auto icon = GetItemIcon(vipItem.itemId, vipItem.itemQuantity)) {
    if (vipIcon) vipIcon->SetSprite(std::move(icon));
    if (vipPrizeText) vipPrizeText->SetText(GetItemString(vipItem.itemId, vipItem.itemQuantity));
  }
  if (IsBag(freeItem.itemId)) {
    SetupBagPage();
  } else {
    // Only the free prize enters the spawn list. Its icons start at the free section's picture, or
    // at slot 0 when that picture is not set.
    SetupItemPrizes({{freeItem.itemId, freeItem.itemQuantity,
                      freeIconFreeSection ? freeIconFreeSection->gameObject()->transform()->position() : SlotPosition(0)}});
  }
}
