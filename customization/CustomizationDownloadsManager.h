#pragma once
// Moved to the catalogue folder; kept so existing includes still build.
#include "customization/catalogue/CustomizationDownloadsManager.h"
