#include "ui/panels/UIFeedbackMessage.h"

#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(UIFeedbackMessage, UIDynamic::UIDynamicPanel);
