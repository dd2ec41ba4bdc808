/*
 * Registers this downloads manager type with the engine, based on DownloadsBaseManager.
 */
#include "career/TiersAndStadiumsDownloadsManager.h"

#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(TiersAndStadiumsDownloadsManager, DownloadsBaseManager);
