#include "events/cups/UIKnockoutCollectFreeUser.h"

#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(UIKnockoutCollectFreeUser, UIKnockoutCollectPopup);

// The VIP prize beside the free one is what the pass would have added: shown, not credited.
void UIKnockoutCollectFreeUser::Setup(const KnockoutCollectItemData& freeItem, const KnockoutCollectItemData& vipItem,
                                      const std::string& text) {
  Fill(text, {freeItem, vipItem});
  if (IsBag(freeItem.itemId)) {
    SetupBagPage();
  } else {
    Credit(freeItem, 0);
  }
}
