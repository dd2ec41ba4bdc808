#pragma once
// Shared images by name: prizes, items, tickets, placeholders ("DEFAULT", "loading").

#include "core/database/DictionaryDatabase.h"
#include "engine/render/Sprite.h"

class SpriteDatabase : public DictionaryDatabase<engine::Sprite> {};
