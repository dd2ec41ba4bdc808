/*
 * Lays out one popup for three cases and decides how each prize is collected. Setup picks the
 * colours and buttons, lets the base's Fill reset the collect state, and then runs the one-prize
 * or two-prize layout. Those layouts sort each prize into the spawn list, the bags still to open,
 * or the cup reward page, which the base's Collect reads later.
 */
#include "events/cups/UIKnockoutCollectGeneric.h"

#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

ENGINE_REGISTER_TYPE(UIKnockoutCollectGeneric, UIKnockoutCupCollectBase);

namespace {

// Leaves an object alone when it is not set or already in the wanted state.
void ShowObject(const engine::Ref<engine::GameObject>& go, bool shown) {
  if (go && go->activeSelf() != shown) go->SetActive(shown);
}

}  // namespace

void UIKnockoutCollectGeneric::Fields(engine::FieldVisitor& v) {
  UIKnockoutCupCollectBase::Fields(v);
  v.Field("titleText", titleText);
  v.Field("outlineStroke", outlineStroke);
  v.Field("buttonHolderFree", buttonHolderFree);
  v.Field("buttonHolderVip", buttonHolderVip);
  v.Field("item2GO", item2GO);
  v.Field("iconPlus", iconPlus);
  v.Field("vipYellowColour", vipYellowColour);
  v.Field("freeWhiteColour", freeWhiteColour);
  v.Field("freeGreenColour", freeGreenColour);
}

void UIKnockoutCollectGeneric::SetupSharedItems(bool isVip) {
  if (titleText) titleText->SetColor(isVip ? vipYellowColour : freeWhiteColour);
  ShowObject(buttonHolderVip, isVip);
  ShowObject(buttonHolderFree, !isVip);
  if (outlineStroke) outlineStroke->SetColor(isVip ? vipYellowColour : freeGreenColour);
}

void UIKnockoutCollectGeneric::Setup(KnockoutCollectionPopupType type, const std::string& text,
                                     const std::vector<KnockoutCollectItemData>& shown) {
  popupType = type;
  using T = KnockoutCollectionPopupType;
  const bool vip = type == T::VipUserVipPrizeOnly || type == T::VipUserFreeAndVipPrize;
  SetupSharedItems(vip);
  Fill(text, shown);
  // The count guards the indexing into shown. With any other count no prize is queued after Fill,
  // so collecting just closes the popup.
  if ((type == T::VipUserVipPrizeOnly || type == T::AnyUserNoVipPrize) && shown.size() == 1) {
    SetupSingleItemPrize(shown[0], type == T::VipUserVipPrizeOnly);
  } else if (type == T::VipUserFreeAndVipPrize && shown.size() == 2) {
    SetupItemsVipBothPrizes(shown[0], shown[1]);
  }
}

void UIKnockoutCollectGeneric::SetupSingleItemPrize(const KnockoutCollectItemData& data, bool isVip) {
  item1 = data;
  hasBothPrizes = false;
  ShowObject(item2GO, false);
  ShowObject(iconPlus, false);
  // Undoes the 0.7 scale and the yellow of the two-prize layout, in case the same popup showed
  // that before.
  if (!itemTexts.empty() && itemTexts[0]) {
    itemTexts[0]->SetColor(isVip ? vipYellowColour : freeGreenColour);
    itemTexts[0]->gameObject()->transform()->SetLocalScale({1, 1, 0});
  }
  SetupItemPrizes({});
  if (!IsBag(data.itemId)) {
    Credit(data, 0);
  } else if (isVip) {
    // A VIP bag is consumed and opened by Collect, whereas a free bag goes to the reward page as
    // already opened.
    unopenedBags = {data.itemId};
  } else {
    SetupBagPage();
  }
}

// The free prize first, the VIP one beside it.
void UIKnockoutCollectGeneric::SetupItemsVipBothPrizes(const KnockoutCollectItemData& data1,
                                                       const KnockoutCollectItemData& data2) {
  item1 = data1;
  item2 = data2;
  // Credit appends, so the list has to be empty before the two prizes are sorted below.
  SetupItemPrizes({});
  hasBothPrizes = true;
  ShowObject(item2GO, true);
  ShowObject(iconPlus, true);
  for (const auto& label : itemTexts) {
    if (!label) continue;
    label->SetColor(vipYellowColour);
    label->gameObject()->transform()->SetLocalScale({0.7f, 0.7f, 0});
  }
  if (IsBag(data1.itemId)) {
    SetupBagPage();
  } else {
    Credit(data1, 0);
  }
  if (IsBag(data2.itemId)) {
    // When both prizes are bags, the flag set by SetupBagPage wins in Collect and this bag is not
    // consumed there.
    unopenedBags = {data2.itemId};
  } else {
    Credit(data2, 1);
  }
}
