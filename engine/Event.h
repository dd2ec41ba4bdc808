#pragma once
// engine::Event<Args...>: a multicast callback list.
// Handlers run in subscription order, outside the lock, on a snapshot taken
// when the event is raised (subscribing or unsubscribing inside a handler
// affects the next raise only). A throwing handler stops the rest and the
// exception reaches the raiser.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

namespace detail {
// A raise holds the lock for one pointer copy, and raises far outnumber
// changes, so a spin lock costs a raise a fraction of a mutex.
class EventLock {
 public:
  void lock() noexcept {
    if (held_.test_and_set(std::memory_order_acquire)) LockContended();
  }
  void unlock() noexcept { held_.clear(std::memory_order_release); }

 private:
  // Out of line: the yield's header need not reach every file that raises an event.
  void LockContended() noexcept;
  std::atomic_flag held_;
};

// The lock held for a scope (std::lock_guard without <mutex> in every file).
class EventLockGuard {
 public:
  explicit EventLockGuard(EventLock& lock) noexcept : lock_(lock) { lock_.lock(); }
  ~EventLockGuard() { lock_.unlock(); }
  EventLockGuard(const EventLockGuard&) = delete;
  EventLockGuard& operator=(const EventLockGuard&) = delete;

 private:
  EventLock& lock_;
};
}  // namespace detail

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
    detail::EventLockGuard lock(lock_);
    EventToken token = ++lastToken_;
    auto next = std::make_shared<List>(handlers_ ? *handlers_ : List{});
    next->push_back({token, std::make_shared<Handler>(std::move(handler))});
    handlers_ = std::move(next);
    return token;
  }

  // Returns false when the token is unknown (already removed, or 0).
  bool Unsubscribe(EventToken token) {
    detail::EventLockGuard lock(lock_);
    if (!handlers_) return false;
    for (auto it = handlers_->begin(); it != handlers_->end(); ++it) {
      if (it->token == token) {
        auto next = std::make_shared<List>(*handlers_);
        next->erase(next->begin() + (it - handlers_->begin()));
        handlers_ = next->empty() ? nullptr : std::move(next);
        return true;
      }
    }
    return false;
  }

  void Clear() {
    detail::EventLockGuard lock(lock_);
    handlers_.reset();
  }

  size_t Count() const {
    detail::EventLockGuard lock(lock_);
    return handlers_ ? handlers_->size() : 0;
  }
  bool Empty() const { return Count() == 0; }

  template <class... CallArgs>
  void Invoke(CallArgs&&... args) const {
    // The list is never changed in place: a raise holds the one it started
    // with, however its handlers subscribe or leave.
    std::shared_ptr<const List> snapshot;
    {
      detail::EventLockGuard lock(lock_);
      if (!handlers_) return;
      snapshot = handlers_;
    }
    for (const auto& entry : *snapshot) (*entry.handler)(args...);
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
  using List = std::vector<Entry>;
  mutable detail::EventLock lock_;
  // Replaced whole on every change; null when empty.
  std::shared_ptr<const List> handlers_;
  EventToken lastToken_ = 0;
};

}  // namespace engine
