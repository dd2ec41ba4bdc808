#include "downloads/BackgroundImageDownloadsManager.h"

#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(BackgroundImageDownloadsManager, DownloadsBaseManager);
