#pragma once

#include "downloads/SingleDownloadsManager.h"

// The special events' art.
class SpecialEventsDownloadsManager : public SingleDownloadsManager<SpecialEventsDownloadsManager> {};
