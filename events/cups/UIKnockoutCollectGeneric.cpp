#include "events/cups/UIKnockoutCollectGeneric.h"

#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

ENGINE_REGISTER_TYPE(UIKnockoutCollectGeneric, UIKnockoutCupCollectBase);

namespace {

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
  if ((type == T::VipUserVipPrizeOnly || type == T::AnyUserNoVipPrize) && shown.size() == 1) {
    hasBothPrizes = false;
    ShowObject(item2GO, false);
    ShowObject(iconPlus, false);
    const KnockoutCollectItemData& item = shown[0];
    if (!itemTexts.empty() && itemTexts[0]) {
      itemTexts[0]->SetColor(vip ? vipYellowColour : freeGreenColour);
      itemTexts[0]->gameObject()->transform()->SetLocalScale({1, 1, 0});
    }
    if (!IsBag(item.itemId)) {
      Credit(item, 0);
    } else if (type == T::VipUserVipPrizeOnly) {
      unopenedBags = {item.itemId};
    } else {
      SetupBagPage();
    }
  } else if (type == T::VipUserFreeAndVipPrize && shown.size() == 2) {
    hasBothPrizes = true;
    ShowObject(item2GO, true);
    ShowObject(iconPlus, true);
    for (const auto& label : itemTexts) {
      if (!label) continue;
      label->SetColor(vipYellowColour);
      label->gameObject()->transform()->SetLocalScale({0.7f, 0.7f, 0});
    }
    if (IsBag(shown[0].itemId)) {
      SetupBagPage();
    } else {
      Credit(shown[0], 0);
    }
    if (IsBag(shown[1].itemId)) {
      unopenedBags = {shown[1].itemId};
    } else {
      Credit(shown[1], 1);
    }
  }
}
