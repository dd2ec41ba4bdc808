#pragma once
// The core library's time source: the game clock's design, registered with
// the core library's own clock. It keeps its own time and pauses, but leaves
// the engine's time scale and steps to the game clock.

#include "core/TimeSource.h"

namespace Quillon::Core {

class TimeSource : public ::TimeSource {
 protected:
  bool IsMasterSource() const override;
  bool DrivesEngine() const override { return false; }
  void AnnounceGamePaused() override;
  void AnnounceGameResumed() override;
  void Register() override;
  void Unregister() override;
};

}  // namespace Quillon::Core
