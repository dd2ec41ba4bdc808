#pragma once
// One named retroactive event: its listeners in subscription order and whether
// it has fired. Once fired it stays fired, so a late subscriber that asks for
// it still hears about it (later, through the main-thread task queue).

#include <memory>
#include <string>
#include <vector>

#include "core/RetroactiveCallback.h"

class RetroactiveEvent {
 public:
  // The name is only for the caller's bookkeeping; the record does not keep it.
  explicit RetroactiveEvent(const std::string& name);

  // An equal callback already present: nothing happens (no second entry, no
  // second late call). A late call runs only while its subscription stands:
  // a listener that unsubscribes (or the event that goes) before it runs is
  // not called.
  void SubscribeListener(RetroactiveCallback listener, bool retroactive);
  void UnsubscribeListener(const RetroactiveCallback& listener);
  // Calls every listener by index (the count is read again each step, so
  // listeners added meanwhile are called too), then marks the event fired. A
  // throwing listener stops the call and leaves the mark as it was.
  void Invoke();

  bool alreadyCalled() const { return alreadyCalled_; }

 private:
  struct Subscription {
    RetroactiveCallback callback;
    // Lives as long as the subscription; a late call holds it weakly.
    std::shared_ptr<const bool> standing;
  };
  bool alreadyCalled_ = false;
  std::vector<Subscription> listeners_;
};
