#include "ui/panels/UILanguagePanel.h"

#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(UILanguagePanel, UIDynamic::UIDynamicPanel);
