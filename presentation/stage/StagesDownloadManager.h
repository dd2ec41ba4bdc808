#pragma once

#include "downloads/SingleDownloadsManager.h"

// The stadium bundles of career stages and events.
class StagesDownloadManager : public SingleDownloadsManager<StagesDownloadManager> {};
