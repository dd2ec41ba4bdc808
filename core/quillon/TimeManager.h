#pragma once
// The core library's clock: a master source plus every enabled source, in
// registration order. Used by the core library's time-outs.

#include <vector>

#include "core/SingletonComponent.h"
#include "core/TimeSourceSet.h"
#include "core/quillon/TimeSource.h"
#include "engine/Event.h"
#include "engine/Ref.h"

namespace Quillon::Core {

class TimeManager : public SingletonComponent<TimeManager> {
 public:
  bool avoidApplicationPause = false;
  bool avoidApplicationFocus = false;
  engine::Event<> onGamePaused;
  engine::Event<> onGameResumed;

  // The running clock, or null; never creates one.
  static TimeManager* Current() { return current_.get(); }
  static float Time();
  static float DeltaTime();

  // The master is always the core library's own source (see SetMasterSource).
  TimeSource* MasterSource() const { return static_cast<TimeSource*>(clock_.master()); }
  void SetMasterSource(TimeSource* source);
  void AddSource(::TimeSource* source);
  void RemoveSource(::TimeSource* source);

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationFocus(bool focused) override;

 private:
  TimeSourceSet clock_;
  static inline engine::Ref<TimeManager> current_;
};

}  // namespace Quillon::Core
