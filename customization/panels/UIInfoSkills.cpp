#include "customization/panels/UIInfoSkills.h"

#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(UIInfoSkills, UIDynamic::UIDynamicPanel);
