#include "promotions/panels/UIPopupPromoConfirm.h"

#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(UIPopupPromoConfirm, UIScenePanel);
