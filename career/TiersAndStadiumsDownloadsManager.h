#pragma once
// Kept so the readers of the tier bundles need not change their includes.
#include "career/tiers/TiersAndStadiumsDownloadsManager.h"
