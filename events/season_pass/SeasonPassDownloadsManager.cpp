/*
 * Registers SeasonPassDownloadsManager with the engine's type registry, naming
 * DownloadsBaseManager as base.
 */
#include "events/season_pass/SeasonPassDownloadsManager.h"

#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(SeasonPassDownloadsManager, DownloadsBaseManager);
