#pragma once

#include "downloads/SingleDownloadsManager.h"

// The missions' art.
class MissionsDownloadManager : public SingleDownloadsManager<MissionsDownloadManager> {};
