#pragma once
// Kept so the many readers of the tier record need not change their includes.
#include "career/tiers/TierData.h"
