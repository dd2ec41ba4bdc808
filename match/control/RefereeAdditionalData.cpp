/*
 * Defines the static last-shot record and registers a callback that empties it when the engine
 * resets.
 */
#include "match/control/RefereeAdditionalData.h"

#include "engine/Engine.h"

namespace Rerora {

RefereeAdditionalData RefereeAdditionalData::LastRefereeAdditionalData;

namespace {

const bool kResetHook =
    (engine::OnEngineReset([] { RefereeAdditionalData::LastRefereeAdditionalData = {}; }), true);

}  // namespace

}  // namespace Rerora
