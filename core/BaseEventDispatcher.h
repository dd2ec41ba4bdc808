#pragma once
// Thread-safe dispatcher keyed by an event value: each subscriber (any object,
// by identity) holds one callback per event. Subscription changes and the
// collection step of a publish hold the lock; callbacks run outside it on the
// publishing thread, in subscription order, then the all-events subscribers.

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <utility>
#include <vector>

#include "engine/Debug.h"

namespace Quillon::Core {

// Subscribers are compared by identity.
using SubscriberKey = const void*;

template <class E, class C>
class BaseEventDispatcher {
 public:
  virtual ~BaseEventDispatcher() = default;

  // Returns the key the subscription is stored under: `subscriber`, or, when
  // it is null, a key standing for this callback (remove with that key).
  SubscriberKey AddSubscriber(const E& evt, C callback, SubscriberKey subscriber = nullptr) {
    std::lock_guard<std::mutex> lock(mutex_);
    auto holder = std::make_shared<C>(std::move(callback));
    if (subscriber == nullptr) {
      subscriber = holder.get();
      // The key is this holder's address: it is kept while the key is in use,
      // also when the callback is replaced, so no later key can take it.
      anonymousKeys_[subscriber] = holder;
    }
    if (globalSubscribers_.count(subscriber) != 0) {
      engine::Debug::Log("Unable to subscribe a subscriber for a specific event because it is subscribing all events!");
      return subscriber;
    }
    auto& subscribers = eventsToSubscribers_[evt];
    auto it = std::find_if(subscribers.begin(), subscribers.end(),
                           [&](const auto& entry) { return entry.first == subscriber; });
    if (it != subscribers.end()) {
      it->second = std::move(holder);
    } else {
      subscribers.emplace_back(subscriber, std::move(holder));
    }
    subscribersToEvents_[subscriber].insert(evt);
    return subscriber;
  }

  void RemoveSubscriber(const E& evt, SubscriberKey subscriber) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (globalSubscribers_.count(subscriber) != 0) {
      engine::Debug::LogWarning(
          "Unable to unsubscribe a subscriber from a specific event because it is subscribing all events!");
      return;
    }
    auto found = eventsToSubscribers_.find(evt);
    if (found != eventsToSubscribers_.end()) {
      auto& subscribers = found->second;
      subscribers.erase(std::remove_if(subscribers.begin(), subscribers.end(),
                                       [&](const auto& entry) { return entry.first == subscriber; }),
                        subscribers.end());
    }
    auto reverse = subscribersToEvents_.find(subscriber);
    if (reverse != subscribersToEvents_.end()) {
      reverse->second.erase(evt);
      if (reverse->second.empty()) {
        subscribersToEvents_.erase(reverse);
        anonymousKeys_.erase(subscriber);
      }
    }
  }

  void RemoveAllSubscribers() {
    std::lock_guard<std::mutex> lock(mutex_);
    eventsToSubscribers_.clear();
    subscribersToEvents_.clear();
    globalSubscribers_.clear();
    anonymousKeys_.clear();
  }

  // For inspection and tests.
  bool IsSubscribed(const E& evt, SubscriberKey subscriber) const {
    std::lock_guard<std::mutex> lock(mutex_);
    auto found = eventsToSubscribers_.find(evt);
    if (found == eventsToSubscribers_.end()) return false;
    return std::any_of(found->second.begin(), found->second.end(),
                       [&](const auto& entry) { return entry.first == subscriber; });
  }
  bool HasReverseEntry(SubscriberKey subscriber) const {
    std::lock_guard<std::mutex> lock(mutex_);
    return subscribersToEvents_.count(subscriber) != 0;
  }
  bool HasCachedPublishList() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return publishAuxCallbacks_ != nullptr;
  }

 protected:
  template <class Action>
  void PublishImpl(const E& evt, Action&& action) {
    std::unique_ptr<std::vector<std::shared_ptr<C>>> callbacks;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      auto found = eventsToSubscribers_.find(evt);
      const size_t count = (found != eventsToSubscribers_.end() ? found->second.size() : 0) + globalSubscribers_.size();
      if (count == 0) return;
      // The cached list goes out with this publish, so a publish made from a
      // callback builds its own.
      callbacks = std::move(publishAuxCallbacks_);
      if (!callbacks) callbacks = std::make_unique<std::vector<std::shared_ptr<C>>>();
      if (callbacks->capacity() < count) callbacks->reserve(count);
      if (found != eventsToSubscribers_.end()) {
        for (const auto& entry : found->second) callbacks->push_back(entry.second);
      }
      for (const auto& entry : globalSubscribers_) callbacks->push_back(entry.second);
    }
    // A throwing callback stops the rest; the list is not put back then.
    for (const auto& callback : *callbacks) action(*callback);
    callbacks->clear();
    std::lock_guard<std::mutex> lock(mutex_);
    if (!publishAuxCallbacks_) publishAuxCallbacks_ = std::move(callbacks);
  }

 private:
  mutable std::mutex mutex_;
  // Subscribers of every event: nothing here adds to it; it only blocks and
  // widens the per-event subscriptions.
  std::map<SubscriberKey, std::shared_ptr<C>> globalSubscribers_;
  std::map<E, std::vector<std::pair<SubscriberKey, std::shared_ptr<C>>>> eventsToSubscribers_;
  std::map<SubscriberKey, std::set<E>> subscribersToEvents_;
  std::unique_ptr<std::vector<std::shared_ptr<C>>> publishAuxCallbacks_;
  // Keys made for subscriptions without a subscriber, with what keeps each address taken.
  std::map<SubscriberKey, std::shared_ptr<C>> anonymousKeys_;
};

}  // namespace Quillon::Core
