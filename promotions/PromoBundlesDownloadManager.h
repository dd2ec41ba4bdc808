#pragma once

#include "downloads/SingleDownloadsManager.h"

// The promotion bundles.
class PromoBundlesDownloadManager : public SingleDownloadsManager<PromoBundlesDownloadManager> {};
