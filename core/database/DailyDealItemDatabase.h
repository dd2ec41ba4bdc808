#pragma once
// The daily deals' item templates by name.

#include "core/database/DictionaryDatabase.h"
#include "engine/Template.h"

class DailyDealItemDatabase : public DictionaryDatabase<engine::Template> {};
