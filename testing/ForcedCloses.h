#pragma once
// The two ways the server closes a session by force (the account signed in
// elsewhere, a ban), and the push journeys use to have the close handled at the
// client's very next frame, while some set-up still waits on its load.
//
// Header-only, like the peer it drives: the client's classes live in the game
// library, which the testing library does not link.

#include <chrono>
#include <cstdint>
#include <ostream>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "core/TaskExecutorScript.h"
#include "protocol/req.pb.h"
#include "testing/GameServerTestPeer.h"

namespace freekick::testing {

struct ForcedClose {
  const char* name;
  protocol::disconnect::reason_enum reason;
};

inline constexpr ForcedClose kForcedCloses[] = {
    {"SignedInElsewhere", protocol::disconnect::LoginElsewhere},
    {"Banned", protocol::disconnect::Banned},
};

// gtest's name for the parameter.
inline void PrintTo(const ForcedClose& close, std::ostream* out) { *out << close.name; }
// The same name for the test names of an instantiation.
inline std::string ForcedCloseName(const ::testing::TestParamInfo<ForcedClose>& info) { return info.param.name; }

// Sends the close for `reason` to the peer's latest connection, unasked; false
// when that connection is gone.
inline bool PushForcedClose(GameServerTestPeer& peer, protocol::disconnect::reason_enum reason) {
  protocol::req close;
  close.set_type(protocol::req::Disconnect);
  close.mutable_disconnect_data()->set_reason(reason);
  close.mutable_disconnect_data()->set_should_retry_sensible(false);
  return peer.Push(peer.Connections(), close);
}

// Pushes the close and waits until the client's task queue holds it, so the
// next frame handles it. The wait is in real time (the peer's thread writes the
// close and the client's reader posts it), bounded at five seconds. False when
// there is no task queue, the push failed or nothing came.
inline bool PushForcedCloseAndWaitUntilQueued(GameServerTestPeer& peer, protocol::disconnect::reason_enum reason) {
  TaskExecutorScript* tasks = TaskExecutorScript::Instance();
  if (tasks == nullptr) return false;
  const int32_t queued = tasks->QueueCount();
  if (!PushForcedClose(peer, reason)) return false;
  for (int32_t i = 0; i < 5000 && tasks->QueueCount() <= queued; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  return tasks->QueueCount() > queued;
}

}  // namespace freekick::testing
