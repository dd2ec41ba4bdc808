#pragma once
// One named retroactive event: its listeners in subscription order and whether
// it has fired. Once fired it stays fired, so a late subscriber that asks for
// it still hears about it (later, through the main-thread task queue).

#include <string>
#include <vector>

#include "core/RetroactiveCallback.h"

class RetroactiveEvent {
 public:
  // The name is only for the caller's bookkeeping; the record does not keep it.
  explicit RetroactiveEvent(const std::string& name);

  // An equal callback already present: nothing happens (no second entry, no
  // second late call).
  void SubscribeListener(RetroactiveCallback listener, bool retroactive);
  void UnsubscribeListener(const RetroactiveCallback& listener);
  // Calls every listener by index (the count is read again each step, so
  // listeners added meanwhile are called too), then marks the event fired. A
  // throwing listener stops the call and leaves the mark as it was.
  void Invoke();

  bool alreadyCalled() const { return alreadyCalled_; }

 private:
  bool alreadyCalled_ = false;
  std::vector<RetroactiveCallback> listeners_;
};
