/*
 * Tells whether stored data belongs to the device or one user.
 */
#pragma once

#include <cstdint>

namespace Quillon::Persistence {

enum class PersistenceScope : int32_t { Device = 0, User = 1 };

}  // namespace Quillon::Persistence
