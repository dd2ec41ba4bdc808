#include "events/cups/UIKnockoutCollectFreeUserVipPrize.h"

#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(UIKnockoutCollectFreeUserVipPrize, UIKnockoutCollectPopup);

void UIKnockoutCollectFreeUserVipPrize::Setup(const KnockoutCollectItemData& vipItem, const std::string& text) {
  Fill(text, {vipItem});
}
