/*
 * Registers StagesDownloadManager with the engine's type registry, under DownloadsBaseManager.
 */
#include "presentation/stage/StagesDownloadManager.h"

#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(StagesDownloadManager, DownloadsBaseManager);
