#pragma once
// The in-stadium advertising SDK's manager, in its least form: it keeps the
// data-collection permission last handed to the SDK's session. The advert
// pool, the A/B styles and the session start at each game session wait for
// the in-stadium adverts.

#include <functional>

#include "core/Manager.h"

namespace FrameplaySDK {

class FrameplayManager : public Manager<FrameplayManager> {
 public:
  bool AllowDataCollection() const { return allowDataCollection_; }
  bool SessionStarted() const { return sessionStarted_; }

  void InitializeSession(bool allowDataCollection, const std::function<void()>& onSessionInitialized);
  void TryShutdownSession(const std::function<void()>& onSessionEnded);
  // A new permission takes a new session.
  void ReinitializeSession(bool allowDataCollection, const std::function<void()>& onSessionReinitialized);

 private:
  bool allowDataCollection_ = false;
  bool sessionStarted_ = false;
};

}  // namespace FrameplaySDK
