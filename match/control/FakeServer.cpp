#include "match/control/FakeServer.h"

#include "engine/Engine.h"

FakeServer& FakeServer::Instance() {
  static FakeServer server;
  static const bool registered = (engine::OnEngineReset([] { server = FakeServer(); }), true);
  (void)registered;
  return server;
}
