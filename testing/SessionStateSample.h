#pragma once
// A whole session state as a game server sends it at sign-in: every required
// field set, with the values of a returning player a few sessions in. The
// loopback servers start from it, so what they send decodes without a
// missing-field report; tests change what they look at.
//
// Built from the protocol classes, which live in the game library: the
// executables that use it link the game.

#include <cstdint>

#include "protocol/session_state.pb.h"

namespace freekick::testing {

// The free-coins bonus of the sample falls due this long after the state arrives.
inline constexpr int32_t kSampleFreeCoinsDueSeconds = 60;

protocol::session_state CompleteSessionState();

// What a returning player wears: the male pair selected, each character slot
// with the packaged catalogue's defaults and a shirt name and number.
void AddSampleEquipment(protocol::session_state& session);

}  // namespace freekick::testing
