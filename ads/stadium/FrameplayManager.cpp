#include "ads/stadium/FrameplayManager.h"

#include "core/Scheduler.h"
#include "engine/TypeRegistry.h"

namespace FrameplaySDK {

// The SDK's calls run on the scheduler's next pass, as its session start would.
void FrameplayManager::InitializeSession(bool allowDataCollection, const std::function<void()>& onSessionInitialized) {
  engine::Ref<FrameplayManager> self(this);
  Scheduler::Add(
      [self, allowDataCollection, onSessionInitialized] {
        if (FrameplayManager* manager = self.get(); manager != nullptr && !manager->sessionStarted_) {
          manager->allowDataCollection_ = allowDataCollection;
          manager->sessionStarted_ = true;
        }
        if (onSessionInitialized) onSessionInitialized();
      },
      0.0f, Scheduler::DefaultGroup, {});
}

void FrameplayManager::TryShutdownSession(const std::function<void()>& onSessionEnded) {
  sessionStarted_ = false;
  if (onSessionEnded) onSessionEnded();
}

void FrameplayManager::ReinitializeSession(bool allowDataCollection, const std::function<void()>& onSessionReinitialized) {
  TryShutdownSession({});
  InitializeSession(allowDataCollection, onSessionReinitialized);
}

}  // namespace FrameplaySDK

ENGINE_REGISTER_TYPE(FrameplaySDK::FrameplayManager, engine::MonoBehaviour);
