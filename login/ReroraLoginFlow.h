#pragma once
// The game's login flow. So far only what the server connection calls: its
// server step is ServerConnection::WrappedLoginToServer, so signing in again
// with the last credentials opens a new connection.

#include <cstdint>

class ReroraLoginFlow {
 public:
  static inline bool TeaseFacebookInLoginPage = false;

  static void Abort();
  static void ClearLoginRequestForTheNextSessionState();
  // Signs in again when the network is reachable; otherwise shows the
  // no-network panel and the login page.
  static void LoginWithLastUsedCredentials(bool forceDisconnectionOnInternetNotReachable);

  static int32_t AbortCount();
  static int32_t LoginCount();
};
