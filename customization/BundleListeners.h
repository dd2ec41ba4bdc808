#pragma once
// Listeners waiting for bundles, by bundle name. A listener that is an engine
// object is held weakly: once it is destroyed it is dropped and never told.

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "engine/Object.h"
#include "engine/Ref.h"

template <class T>
class BundleListeners {
 public:
  // Each listener once per bundle.
  void Add(const std::string& bundleName, T* listener) {
    if (listener == nullptr) return;
    std::vector<Listener>& list = byBundle_[bundleName];
    for (const Listener& l : list)
      if (l.raw == listener) return;
    Listener entry;
    entry.raw = listener;
    if (auto* object = dynamic_cast<engine::Object*>(listener)) {
      entry.alive = object;
      entry.engineObject = true;
    }
    list.push_back(entry);
  }

  void Remove(const std::string& bundleName, T* listener) {
    if (listener == nullptr) return;
    const auto it = byBundle_.find(bundleName);
    if (it == byBundle_.end()) return;
    std::erase_if(it->second, [listener](const Listener& l) { return l.raw == listener; });
  }

  // Tells the bundle's live listeners, on a copy: a listener may remove
  // itself from inside the call.
  template <class Tell>
  void TellAll(const std::string& bundleName, Tell&& tell) {
    const auto it = byBundle_.find(bundleName);
    if (it == byBundle_.end()) return;
    std::erase_if(it->second, [](const Listener& l) { return l.engineObject && !l.alive; });
    const std::vector<Listener> copy = it->second;
    for (const Listener& l : copy) {
      if (l.engineObject && !l.alive) continue;
      tell(*l.raw);
    }
  }

 private:
  struct Listener {
    T* raw = nullptr;
    engine::Ref<engine::Object> alive;  // null for a listener that is not an engine object
    bool engineObject = false;
  };
  std::map<std::string, std::vector<Listener>> byBundle_;
};
