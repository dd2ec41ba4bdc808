#pragma once

#include "net/ClientState.h"

// Features that must react to the game-server connection. Called on the main thread.
class IConnectionStateListener {
 public:
  virtual ~IConnectionStateListener() = default;
  virtual void OnConnectionAcquired() = 0;
  // `requested`: the server's disconnect asked for it; false when the receive thread ended.
  virtual void OnConnectionLost(bool requested) = 0;
  // Each change of the connection's state, even one undone within a frame.
  virtual void OnClientStateChanged(ClientState /*state*/) {}
};
