#pragma once

#include "downloads/SingleDownloadsManager.h"

// The dated main-page background images.
class BackgroundImageDownloadsManager : public SingleDownloadsManager<BackgroundImageDownloadsManager> {};
