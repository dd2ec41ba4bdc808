#include "events/cups/UIKnockoutCollectFreeUser.h"

#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(UIKnockoutCollectFreeUser, UIKnockoutCollectPopup);

void UIKnockoutCollectFreeUser::Setup(const KnockoutCollectItemData& freeItem, const KnockoutCollectItemData& vipItem,
                                      const std::string& text) {
  Fill(text, {freeItem, vipItem});
}
