#pragma once

#include "downloads/SingleDownloadsManager.h"

// The career chapters' snapshot images.
class CareerSnapsDownloadsManager : public SingleDownloadsManager<CareerSnapsDownloadsManager> {};
