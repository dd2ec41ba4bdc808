#pragma once

// Features that must react to the game-server connection. Called on the main thread.
class IConnectionStateListener {
 public:
  virtual ~IConnectionStateListener() = default;
  virtual void OnConnectionAcquired() = 0;
  // `requested`: the server's disconnect asked for it; false when the receive thread ended.
  virtual void OnConnectionLost(bool requested) = 0;
};
