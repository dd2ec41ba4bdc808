#pragma once

#include "downloads/SingleDownloadsManager.h"

// The tiers' pictures and the stadiums' bundles.
class TiersAndStadiumsDownloadsManager : public SingleDownloadsManager<TiersAndStadiumsDownloadsManager> {};
