#include "promotions/panels/UIPromoPopupNoScrollerPanel.h"

#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(UIPromoPopupNoScrollerPanel, UIScenePanel);
