#include "events/cups/UIKnockoutCollectGeneric.h"

#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(UIKnockoutCollectGeneric, UIKnockoutCollectPopup);

void UIKnockoutCollectGeneric::Setup(KnockoutCollectionPopupType type, const std::string& text,
                                     const std::vector<KnockoutCollectItemData>& shown) {
  popupType = type;
  Fill(text, shown);
  using T = KnockoutCollectionPopupType;
  if ((type == T::VipUserVipPrizeOnly || type == T::AnyUserNoVipPrize) && shown.size() == 1) {
    hasBothPrizes = false;
    const KnockoutCollectItemData& item = shown[0];
    if (!IsBag(item.itemId)) {
      Credit(item, 0);
    } else if (type == T::VipUserVipPrizeOnly) {
      unopenedBags = {item.itemId};
    } else {
      SetupBagPage();
    }
  } else if (type == T::VipUserFreeAndVipPrize && shown.size() == 2) {
    hasBothPrizes = true;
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
