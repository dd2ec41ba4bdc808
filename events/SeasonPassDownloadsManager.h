#pragma once

#include "downloads/SingleDownloadsManager.h"

// The season pass art and its badge bundles.
class SeasonPassDownloadsManager : public SingleDownloadsManager<SeasonPassDownloadsManager> {};
