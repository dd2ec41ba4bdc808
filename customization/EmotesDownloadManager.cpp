#include "customization/EmotesDownloadManager.h"

#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(EmotesDownloadManager, DownloadsBaseManager);
