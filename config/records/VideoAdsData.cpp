/*
 * Registers the video ad kinds, free coin and life refill, by name.
 */
#include "config/records/VideoAdsData.h"

#include "engine/TypeRegistry.h"

ENGINE_REGISTER_ENUM(VideoAdsData::VideoAdsType, freeCoin, lifeRefill);
