/*
 * Holds a master and a list of sources, and passes frames and app notices on to them. UpdateAll
 * updates the listed sources, while pause and focus notices go to the master alone, as Pause and
 * Resume calls. Both use the master's nested count, so the clock runs again only when each has
 * been undone.
 */
#include "core/TimeSourceSet.h"

#include <algorithm>

#include "engine/Application.h"
#include "engine/Time.h"

void TimeSourceSet::Start(TimeSource* master, bool drivesEngine) {
  drivesEngine_ = drivesEngine;
  appIsPaused_ = false;
  appIsFocused_ = true;
  master_ = master;
}

void TimeSourceSet::TakeEngineSteps() {
  if (TimeSource* master = master_.get()) {
    master->fixedDeltaTime = engine::Time::fixedDeltaTime();
    master->maxDeltaTime = engine::Time::maximumDeltaTime();
  }
}

void TimeSourceSet::SetMaster(TimeSource* source, engine::Event<>& onPaused, engine::Event<>& onResumed) {
  TimeSource* old = master_.get();
  // With no old or no new master there is nothing to compare, so nothing is announced. Listeners
  // run before master_ changes and still find the old one.
  if (old != nullptr && source != nullptr && old->IsPaused() != source->IsPaused()) {
    if (old->IsPaused()) {
      onResumed.Invoke();
    } else {
      onPaused.Invoke();
    }
  }
  master_ = source;
  if (source != nullptr && drivesEngine_) {
    if (source->fixedDeltaTime > 0.0f) engine::Time::SetFixedDeltaTime(source->fixedDeltaTime);
    engine::Time::SetMaximumDeltaTime(source->maxDeltaTime);
  }
}

void TimeSourceSet::Add(TimeSource* source) {
  if (source == nullptr) return;
  for (const auto& s : sources_) {
    // A source listed twice would be updated twice in a frame.
    if (s.get() == source) return;
  }
  sources_.emplace_back(source);
}

void TimeSourceSet::Remove(TimeSource* source) {
  sources_.erase(std::remove_if(sources_.begin(), sources_.end(),
                                [source](const engine::Ref<TimeSource>& s) { return !s || s.get() == source; }),
                 sources_.end());
}

void TimeSourceSet::UpdateAll() {
  // Snapshot: a source may disable itself or another while updating.
  if (inUpdate_) {
    const std::vector<engine::Ref<TimeSource>> current = sources_;
    for (const engine::Ref<TimeSource>& source : current) {
      if (source) source->UpdateTime();
    }
    return;
  }
  inUpdate_ = true;
  // A destructor does the clean-up, so the flag is reset even when an update throws.
  struct Done {
    TimeSourceSet& set;
    ~Done() {
      set.updating_.clear();
      set.inUpdate_ = false;
    }
  } done{*this};
  updating_.assign(sources_.begin(), sources_.end());
  for (const engine::Ref<TimeSource>& source : updating_) {
    if (source) source->UpdateTime();
  }
}

void TimeSourceSet::ApplicationPause(bool paused) {
  const bool was = appIsPaused_;
  appIsPaused_ = paused;
  TimeSource* master = master_.get();
  // Repeated notices stop here, which keeps pauses and resumes in pairs.
  if (master == nullptr || was == paused) return;
  if (paused) {
    master->Pause();
  } else {
    master->Resume();
  }
}

void TimeSourceSet::ApplicationFocus(bool focused) {
  if (engine::Application::runInBackground() || engine::Application::platform() == engine::RuntimePlatform::Android)
    return;
  const bool was = appIsFocused_;
  appIsFocused_ = focused;
  TimeSource* master = master_.get();
  if (master == nullptr || was == focused) return;
  if (!focused) {
    master->Pause();
  } else {
    master->Resume();
  }
}
