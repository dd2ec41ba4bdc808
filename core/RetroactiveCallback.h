#pragma once
// A parameterless callback that knows who it belongs to, so that subscribing
// the same owner's method twice can be recognised and undone later (a plain
// std::function cannot be compared).

#include <array>
#include <cstring>
#include <functional>
#include <string>
#include <typeinfo>
#include <utility>

class RetroactiveCallback {
 public:
  RetroactiveCallback() = default;

  // A callback identified by its owner and a name the owner picks for it.
  RetroactiveCallback(const void* target, std::string method, std::function<void()> invoke)
      : target_(target), method_(std::move(method)), invoke_(std::move(invoke)) {}

  // A member function of `target`; identified by the object and the member.
  template <class T>
  static RetroactiveCallback Of(T* target, void (T::*member)()) {
    std::string key = typeid(T).name();
    std::array<char, sizeof(member)> bytes{};
    std::memcpy(bytes.data(), &member, sizeof(member));
    key.push_back('#');
    key.append(bytes.data(), bytes.size());
    return RetroactiveCallback(target, std::move(key), [target, member] { (target->*member)(); });
  }

  explicit operator bool() const { return static_cast<bool>(invoke_); }
  void operator()() const { invoke_(); }

  // Same owner and same method: the function objects themselves are not compared.
  bool operator==(const RetroactiveCallback& other) const {
    return target_ == other.target_ && method_ == other.method_;
  }

  const void* target() const { return target_; }

 private:
  const void* target_ = nullptr;
  std::string method_;
  std::function<void()> invoke_;
};
