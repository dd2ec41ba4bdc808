#pragma once
// What both clock managers (the game's and the core library's) keep: a master
// source, every enabled source in registration order, and the app's pause and
// focus as they last saw them. The managers differ only in how they are found.

#include <vector>

#include "core/TimeSource.h"
#include "engine/Event.h"
#include "engine/Ref.h"

class TimeSourceSet {
 public:
  TimeSource* master() const { return master_.get(); }
  const std::vector<engine::Ref<TimeSource>>& sources() const { return sources_; }
  bool appIsPaused() const { return appIsPaused_; }

  // A fresh clock: `master` without changing the engine's time settings.
  // Only the game clock drives the engine: the core library's clock passes
  // false, and its master's steps then stay its own.
  void Start(TimeSource* master, bool drivesEngine);
  // The master takes the engine's current fixed and maximum steps.
  void TakeEngineSteps();
  // Announces a pause change between the old and new master, then applies
  // the new master's steps to the engine.
  void SetMaster(TimeSource* source, engine::Event<>& onPaused, engine::Event<>& onResumed);
  void Add(TimeSource* source);
  void Remove(TimeSource* source);
  void UpdateAll();
  void ApplicationPause(bool paused);
  // Ignored where the app keeps running unfocused (background, Android).
  void ApplicationFocus(bool focused);

 private:
  engine::Ref<TimeSource> master_;
  std::vector<engine::Ref<TimeSource>> sources_;
  // UpdateAll's snapshot, kept between frames so a frame allocates nothing.
  std::vector<engine::Ref<TimeSource>> updating_;
  bool inUpdate_ = false;
  bool drivesEngine_ = true;
  bool appIsPaused_ = false;
  bool appIsFocused_ = true;
};
