#pragma once

#include "downloads/SingleDownloadsManager.h"

// The emote bundles' category.
class EmotesDownloadManager : public SingleDownloadsManager<EmotesDownloadManager> {};
