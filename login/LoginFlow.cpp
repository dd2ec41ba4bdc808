#include "login/LoginFlow.h"

#include "engine/Engine.h"
#include "login/ReroraLoginFlow.h"

namespace Quillon::RYLoginFlow {

namespace {

int& HostChanges() {
  static int count = 0;
  static const bool registered = (engine::OnEngineReset([] { HostChanges() = 0; }), true);
  (void)registered;
  return count;
}

}  // namespace

void LoginFlow::OnHostChanged() {
  ++HostChanges();
  ReroraLoginFlow::Abort();
}

int LoginFlow::OnHostChangedCount() { return HostChanges(); }

}  // namespace Quillon::RYLoginFlow
