#include "events/SeasonPassDownloadsManager.h"

#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(SeasonPassDownloadsManager, DownloadsBaseManager);
