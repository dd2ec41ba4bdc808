/*
 * Registers currency_transaction with the engine's type registry as an AchievementFunction.
 */
#include "missions/currency_transaction.h"

#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(RYGameEvents::currency_transaction, RYGameEvents::AchievementFunction);
