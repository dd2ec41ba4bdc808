#include "economy/OfficialKitsDownloadsManager.h"

#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(OfficialKitsDownloadsManager, DownloadsBaseManager);
