#pragma once
// The currency prize of reaching a level, from the configuration's experience
// rows. The server counts it with the level and sends no balance for it, so
// the client credits it, under the level's own key: whichever screen collects
// it first (the level-up popup, the main page's check after a local match, a
// forced removal) pays it, and a second screen or a restart finds it paid.

#include <cstdint>
#include <string>

#include "persistence/GrantApplier.h"

namespace LevelUpPrize {

struct Award {
  int32_t amount = 0;
  bool cash = false;
};

// The level's coins award when it has any, else its cash award.
Award Of(int32_t level);

// "levelup:<level>".
std::string Key(int32_t level);

// Hands the award to the grant applier under the level's key.
GrantApplier::Outcome Pay(int32_t level, const Award& award);

}  // namespace LevelUpPrize
