#pragma once
// Named parameterless events whose late subscribers can still be told about
// an event that already fired ("OnConfigReady": managers that start after the
// configuration is ready still run their configuration step). Main thread only.

#include <map>
#include <memory>
#include <string>

#include "core/RetroactiveCallback.h"
#include "core/RetroactiveEvent.h"

class RetroactiveEventDispatcher {
 public:
  // The single dispatcher, created on first use; cleared with the engine.
  static RetroactiveEventDispatcher& Get();

  // An empty listener is ignored. The name's record is created on first use.
  void Subscribe(const std::string& name, RetroactiveCallback listener, bool retroactive);
  void Unsubscribe(const std::string& name, const RetroactiveCallback& listener);
  // A name nobody ever subscribed to is ignored entirely: nothing is remembered.
  void Invoke(const std::string& name);

  // Whether the name has a record and it has fired.
  bool HasBeenInvoked(const std::string& name) const;

 private:
  std::map<std::string, RetroactiveEvent> events_;

  static std::unique_ptr<RetroactiveEventDispatcher> instance_;
};
