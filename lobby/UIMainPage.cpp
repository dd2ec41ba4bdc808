#include "lobby/UIMainPage.h"

#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(UIMainPage, engine::Component);
