#include "career/panels/UICareerRefillPanel.h"

#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(UICareerRefillPanel, UIDynamic::UIDynamicPanel);
