#include "config/records/EventNoticeData.h"

#include "engine/TypeRegistry.h"

ENGINE_REGISTER_ENUM(EventNoticeTimeAnchor, AfterStart, BeforeEnd);
