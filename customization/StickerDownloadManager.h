#pragma once

#include "downloads/SingleDownloadsManager.h"

// The chat stickers' picture bundles.
class StickerDownloadManager : public SingleDownloadsManager<StickerDownloadManager> {};
