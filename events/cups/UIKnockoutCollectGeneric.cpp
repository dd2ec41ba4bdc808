#include "events/cups/UIKnockoutCollectGeneric.h"

#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(UIKnockoutCollectGeneric, UIKnockoutCollectPopup);

void UIKnockoutCollectGeneric::Setup(KnockoutCollectionPopupType type, const std::string& text,
                                     const std::vector<KnockoutCollectItemData>& shown) {
  popupType = type;
  Fill(text, shown);
}
