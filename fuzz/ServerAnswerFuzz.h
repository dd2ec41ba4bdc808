#pragma once
// The game server's answers past the frame decoder, for the targets of one
// family of messages each: the input is one message as the decoder hands it
// on (a serialized req); a kind outside the family is replaced by one of the
// family, picked by the first byte. The message goes to the connection of the
// client's first scene under the composition root's bindings, so it reaches
// every feature that hears it, as in the client. Awake only; and since answers
// name hosts the client reaches at once (a club's chat, pictures), the process
// runs in a network of its own with nothing in it, so no input reaches past it.

#include <sched.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>

#include "app/CompositionRoot.h"
#include "core/TaskExecutorScript.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "fuzz/FuzzHarness.h"
#include "net/ServerConnection.h"
#include "protocol/req.pb.h"

// Before libFuzzer starts its threads: a new user namespace needs a process of one thread.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  if (::unshare(CLONE_NEWNET) != 0 && ::unshare(CLONE_NEWUSER | CLONE_NEWNET) != 0)
    fuzz::Fail(std::string("cannot give the process a network of its own: ") + std::strerror(errno));
  return 0;
}

namespace fuzz {

inline ServerConnection& StartConnection() {
  // The hooks go with each engine: bound again for every input.
  freekick::app::CompositionRoot::Bind();
  if (!engine::SceneManager::LoadScene(0)) Fail("the first scene did not load");
  ServerConnection* connection = engine::FindObjectOfType<ServerConnection>();
  if (connection == nullptr) Fail("the first scene holds no game server connection");
  return *connection;
}

// The message the input holds, of one of `kinds`; false when the bytes are no message.
inline bool ReadAnswer(const uint8_t* data, size_t size, std::initializer_list<protocol::req::type_enum> kinds,
                       protocol::req& message) {
  if (size == 0 || !message.ParsePartialFromArray(data, static_cast<int>(size))) return false;
  for (protocol::req::type_enum kind : kinds)
    if (message.type() == kind) return true;
  message.set_type(*(kinds.begin() + data[0] % kinds.size()));
  return true;
}

// Hands the message to the connection as its receive thread would, then runs
// what the handlers queued for the main thread. Twice: a repeated answer is
// what a server that retries sends.
inline void Deliver(ServerConnection& connection, const protocol::req& message) {
  for (int i = 0; i < 2; ++i) {
    connection.HandleIncoming(message, 0.0);
    if (TaskExecutorScript* executor = TaskExecutorScript::Instance()) executor->RunQueuedTasks();
  }
}

}  // namespace fuzz
