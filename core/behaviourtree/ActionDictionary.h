#pragma once
// Per-key multicast callbacks. Callbacks are compared by identity, so keep
// the Action you registered to unregister it.

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <vector>

namespace Quillon::BehaviourTree {

template <class T, class S>
class ActionDictionary {
 public:
  using Action = std::shared_ptr<const std::function<void(const S&)>>;

  template <class F>
  static Action MakeAction(F&& f) {
    return std::make_shared<const std::function<void(const S&)>>(std::forward<F>(f));
  }

  // The callbacks stored for the key; null when the key is absent.
  const std::vector<Action>* operator[](const T& key) const {
    auto found = dictionary.find(key);
    return found == dictionary.end() ? nullptr : &found->second;
  }

  // Key absent: adds it (even with an empty action) and returns false. Key
  // present: appends the action and returns true; an empty action then is a
  // duplicate key and throws, changing nothing.
  bool Register(const T& key, Action action) {
    auto found = dictionary.find(key);
    if (found == dictionary.end()) {
      auto& list = dictionary[key];
      if (action) list.push_back(std::move(action));
      return false;
    }
    if (!action) throw std::invalid_argument("An item with the same key has already been added.");
    found->second.push_back(std::move(action));
    return true;
  }

  // Removes the action (the key stays, maybe without callbacks); false for
  // an empty action or an absent key.
  bool Unregister(const T& key, const Action& action) {
    if (!action) return false;
    auto found = dictionary.find(key);
    if (found == dictionary.end()) return false;
    auto& list = found->second;
    // The last registration of the same callback goes first.
    auto it = std::find(list.rbegin(), list.rend(), action);
    if (it != list.rend()) list.erase(std::next(it).base());
    return true;
  }

  // False when the key is absent; otherwise calls its callbacks, if any.
  bool Invoke(const T& key, const S& param) const {
    auto found = dictionary.find(key);
    if (found == dictionary.end()) return false;
    const std::vector<Action> snapshot = found->second;
    for (const Action& action : snapshot) (*action)(param);
    return true;
  }

  std::map<T, std::vector<Action>> dictionary;
};

}  // namespace Quillon::BehaviourTree
