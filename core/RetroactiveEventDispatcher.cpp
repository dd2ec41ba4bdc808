/*
 * Keeps one table from names to event records and forwards each call to the matching record. Only
 * Subscribe creates records; the other calls do nothing, or return false, for an unknown name.
 */
#include "core/RetroactiveEventDispatcher.h"

#include "engine/Engine.h"

std::unique_ptr<RetroactiveEventDispatcher> RetroactiveEventDispatcher::instance_;

RetroactiveEventDispatcher& RetroactiveEventDispatcher::Get() {
  static const bool resetRegistered = (engine::OnEngineReset([] { instance_.reset(); }), true);
  (void)resetRegistered;
  if (!instance_) instance_ = std::make_unique<RetroactiveEventDispatcher>();
  return *instance_;
}

void RetroactiveEventDispatcher::Subscribe(const std::string& name, RetroactiveCallback listener, bool retroactive) {
  if (!listener) return;
  // An existing record is kept with its listeners and fired mark; a new one starts unfired.
  auto it = events_.try_emplace(name, name).first;
  it->second.SubscribeListener(std::move(listener), retroactive);
}

void RetroactiveEventDispatcher::Unsubscribe(const std::string& name, const RetroactiveCallback& listener) {
  auto it = events_.find(name);
  if (it != events_.end()) it->second.UnsubscribeListener(listener);
}

void RetroactiveEventDispatcher::Invoke(const std::string& name) {
  auto it = events_.find(name);
  // Map entries do not move, so a listener may subscribe to a new name while this record is
  // running.
  if (it != events_.end()) it->second.Invoke();
}

bool RetroactiveEventDispatcher::HasBeenInvoked(const std::string& name) const {
  auto it = events_.find(name);
  return it != events_.end() && it->second.alreadyCalled();
}
