#include "events/cups/UIKnockoutCollectFreeUserVipPrize.h"

#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(UIKnockoutCollectFreeUserVipPrize, UIKnockoutCupCollectBase);

// Only the VIP prize the player would have had: nothing is credited, collecting closes.
void UIKnockoutCollectFreeUserVipPrize::Setup(const KnockoutCollectItemData& vipItem, const std::string& text) {
  Fill(text, {vipItem});
}
