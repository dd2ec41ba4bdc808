#pragma once
// engine::Event<Args...>: a multicast callback list.
// Handlers run in subscription order, outside the lock, on a snapshot taken
// when the event is raised (subscribing or unsubscribing inside a handler
// affects the next raise only). A throwing handler stops the rest and the
// exception reaches the raiser.

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace engine {

using EventToken = uint64_t;  // 0 is never a valid token

template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  Event() = default;
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

  EventToken Subscribe(Handler handler) {
    if (!handler) return 0;
    std::lock_guard<std::mutex> lock(mutex_);
    EventToken token = ++lastToken_;
    handlers_.push_back({token, std::make_shared<Handler>(std::move(handler))});
    return token;
  }

  // Returns false when the token is unknown (already removed, or 0).
  bool Unsubscribe(EventToken token) {
    std::lock_guard<std::mutex> lock(mutex_);
    for (auto it = handlers_.begin(); it != handlers_.end(); ++it) {
      if (it->token == token) {
        handlers_.erase(it);
        return true;
      }
    }
    return false;
  }

  void Clear() {
    std::lock_guard<std::mutex> lock(mutex_);
    handlers_.clear();
  }

  size_t Count() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return handlers_.size();
  }
  bool Empty() const { return Count() == 0; }

  template <class... CallArgs>
  void Invoke(CallArgs&&... args) const {
    std::vector<std::shared_ptr<Handler>> snapshot;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      if (handlers_.empty()) return;
      snapshot.reserve(handlers_.size());
      for (const auto& entry : handlers_) snapshot.push_back(entry.handler);
    }
    for (const auto& handler : snapshot) (*handler)(args...);
  }

  template <class... CallArgs>
  void operator()(CallArgs&&... args) const {
    Invoke(std::forward<CallArgs>(args)...);
  }

 private:
  struct Entry {
    EventToken token;
    std::shared_ptr<Handler> handler;
  };
  mutable std::mutex mutex_;
  std::vector<Entry> handlers_;
  EventToken lastToken_ = 0;
};

}  // namespace engine
