#include "ui/panels/UIWaitingPanel.h"

#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(UIWaitingPanel, UIDynamic::UIDynamicPanel);
