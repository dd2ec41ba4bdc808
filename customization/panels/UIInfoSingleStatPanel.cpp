#include "customization/panels/UIInfoSingleStatPanel.h"

#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(UIInfoSingleStatPanel, UIDynamic::UIDynamicPanel);
