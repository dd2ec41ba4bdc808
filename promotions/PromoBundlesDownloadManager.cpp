#include "promotions/PromoBundlesDownloadManager.h"

#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(PromoBundlesDownloadManager, DownloadsBaseManager);
