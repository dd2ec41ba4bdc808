/*
 * Registers the missions' download manager with the engine, under the DownloadsBaseManager base.
 */
#include "missions/MissionsDownloadManager.h"

#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(MissionsDownloadManager, DownloadsBaseManager);
