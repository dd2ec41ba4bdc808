#include "ui/panels/UIFeedbackMessageDoubleLine.h"

#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(UIFeedbackMessageDoubleLine, UIDynamic::UIDynamicPanel);
