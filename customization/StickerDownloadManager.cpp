/*
 * Registers the sticker download manager with the engine, with DownloadsBaseManager as its base.
 */
#include "customization/StickerDownloadManager.h"

#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(StickerDownloadManager, DownloadsBaseManager);
