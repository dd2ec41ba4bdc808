#include "match_ui/UIMatchMakingPage.h"

#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(UIMatchMakingPage, engine::Component);
