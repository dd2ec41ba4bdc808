#include "career/CareerSnapsDownloadsManager.h"

#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(CareerSnapsDownloadsManager, DownloadsBaseManager);
