/*
 * Takes the bundle suffix from the platform name and registers the type as a downloads manager.
 */
#include "customization/CustomizationDownloadsManager.h"

#include "downloads/AssetBundleUtility.h"
#include "engine/TypeRegistry.h"

std::string CustomizationDownloadsManager::BundleSuffix() { return AssetBundleUtility::GetPlatformName(); }

ENGINE_REGISTER_TYPE(CustomizationDownloadsManager, DownloadsBaseManager);
