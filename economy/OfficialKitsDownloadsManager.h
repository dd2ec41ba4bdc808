#pragma once

#include "downloads/SingleDownloadsManager.h"

// The official kits' banner bundles.
class OfficialKitsDownloadsManager : public SingleDownloadsManager<OfficialKitsDownloadsManager> {};
