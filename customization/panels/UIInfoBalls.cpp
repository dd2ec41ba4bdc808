#include "customization/panels/UIInfoBalls.h"

#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(UIInfoBalls, UIDynamic::UIDynamicPanel);
