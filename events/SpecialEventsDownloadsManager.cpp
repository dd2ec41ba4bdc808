#include "events/SpecialEventsDownloadsManager.h"

#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(SpecialEventsDownloadsManager, DownloadsBaseManager);
