#pragma once
// A hook: a std::function member through which a lower class asks a higher
// area for an answer. It behaves as the std::function it replaces (assign a
// callable, call it, test it, reset it with its holder) and also knows where
// it is declared, which area binds it and whether something has bound it, so
// `freekick --unwired` can say what the running client leaves unbound.
//
// Hand a hook on as a `const std::function<...>&` or copy it as a hook
// (`auto`): a by-value std::function made from an empty hook wraps it and
// is not empty.
//
// Declare hooks with the macros below; each records a HookSite once per
// declaration, at static initialisation, so a hook whose holder was never
// created is still listed.
//
//   struct Hooks {
//     FK_HOOKS_OF("StageGraphicManager::Hooks", Quillon::Core::Area::kPresentation);
//     FK_HOOK(currentTierStadiumId, int32_t());
//     FK_HOOK_OR(showSeconds, ([] { return 2.0f; }), float());   // with a default
//     FK_STATIC_HOOK(instantiate, engine::GameObject*(int32_t id));  // a static member
//   };

#include <atomic>
#include <cstdint>
#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/HookAreas.h"

namespace Quillon::Core {

// One hook declaration. Sites are static objects; they live for the program.
struct HookSite {
  HookSite(const char* owner, const char* name, const char* area, const char* missing, const char* file, int32_t line,
           const char* unboundDefault = nullptr);
  HookSite(const HookSite&) = delete;
  HookSite& operator=(const HookSite&) = delete;

  const char* owner;
  const char* name;
  // The area whose bindings answer it, and what of that area it waits for
  // (empty when nothing in particular).
  const char* area;
  const char* missing;
  // Set for a seam: what the code does itself when the hook is unbound, which is
  // what the shipped client wants (tests bind it). A seam never waits.
  const char* unboundDefault;
  const char* file;
  int32_t line;
  // Live hooks of this declaration, and how many of them hold a binding.
  std::atomic<int32_t> instances{0};
  std::atomic<int32_t> bound{0};

  bool Bound() const { return bound.load(std::memory_order_relaxed) > 0; }

  const HookSite* next = nullptr;
};

// Every declaration registered so far, in registration order.
std::vector<const HookSite*> HookSites();

template <class Signature>
class Hook;

template <class R, class... Args>
class Hook<R(Args...)> : public std::function<R(Args...)> {
  using Base = std::function<R(Args...)>;

 public:
  // A hook outside any declaration (in a container, say): never listed.
  Hook() = default;
  explicit Hook(HookSite& site) : site_(&site) { Count(1); }
  // The declaration's own default is not a binding.
  template <class F>
  Hook(HookSite& site, F&& fallback) : Base(std::forward<F>(fallback)), site_(&site) {
    Count(1);
  }
  // Copied as the function it is: std::function's own template would wrap the hook.
  Hook(const Hook& other) : Base(static_cast<const Base&>(other)), site_(other.site_) {
    Count(1);
    SetBound(other.bound_);
  }
  Hook(Hook&& other) noexcept : Base(std::move(static_cast<Base&>(other))), site_(other.site_) {
    Count(1);
    SetBound(other.bound_);
  }
  ~Hook() {
    SetBound(false);
    Count(-1);
  }

  // A copy from a fresh holder (a reset) unbinds; from a bound hook binds.
  Hook& operator=(const Hook& other) {
    Base::operator=(static_cast<const Base&>(other));
    SetBound(other.bound_);
    return *this;
  }
  Hook& operator=(Hook&& other) noexcept {
    Base::operator=(std::move(static_cast<Base&>(other)));
    SetBound(other.bound_);
    return *this;
  }
  template <class F, class = std::enable_if_t<!std::is_base_of_v<Hook, std::decay_t<F>>>>
  Hook& operator=(F&& callable) {
    Base::operator=(std::forward<F>(callable));
    SetBound(static_cast<bool>(static_cast<const Base&>(*this)));
    return *this;
  }

  // Something assigned a callable after the declaration's own default.
  bool bound() const { return bound_; }
  const HookSite* site() const { return site_; }

 private:
  void Count(int32_t delta) {
    if (site_ != nullptr) site_->instances.fetch_add(delta, std::memory_order_relaxed);
  }
  void SetBound(bool bound) {
    if (bound == bound_) return;
    bound_ = bound;
    if (site_ != nullptr) site_->bound.fetch_add(bound ? 1 : -1, std::memory_order_relaxed);
  }

  HookSite* site_ = nullptr;
  bool bound_ = false;
};

}  // namespace Quillon::Core

// The holder's name and the area that binds its hooks, once at its top.
#define FK_HOOKS_OF(owner, area)                 \
  static constexpr const char* kHookOwner = owner; \
  static constexpr const char* kHookArea = area

#define FK_HOOK_SITE_(name, area, missing) \
  static inline ::Quillon::Core::HookSite name##HookSite_ { kHookOwner, #name, area, missing, __FILE__, __LINE__ }

#define FK_HOOK_SEAM_SITE_(name, unboundDefault) \
  static inline ::Quillon::Core::HookSite name##HookSite_ { kHookOwner, #name, kHookArea, "", __FILE__, __LINE__, unboundDefault }

// A hook member.
#define FK_HOOK(name, ...)              \
  FK_HOOK_SITE_(name, kHookArea, "");  \
  ::Quillon::Core::Hook<__VA_ARGS__> name { name##HookSite_ }

// A hook member with a default of its own; `fallback` in parentheses.
#define FK_HOOK_OR(name, fallback, ...) \
  FK_HOOK_SITE_(name, kHookArea, "");  \
  ::Quillon::Core::Hook<__VA_ARGS__> name { name##HookSite_, fallback }

// A hook member that waits for a named part of another area.
#define FK_HOOK_WAITING(name, area, missing, ...) \
  FK_HOOK_SITE_(name, area, missing);             \
  ::Quillon::Core::Hook<__VA_ARGS__> name { name##HookSite_ }

// Static hook members.
#define FK_STATIC_HOOK(name, ...)      \
  FK_HOOK_SITE_(name, kHookArea, ""); \
  static inline ::Quillon::Core::Hook<__VA_ARGS__> name { name##HookSite_ }

#define FK_STATIC_HOOK_OR(name, fallback, ...) \
  FK_HOOK_SITE_(name, kHookArea, "");         \
  static inline ::Quillon::Core::Hook<__VA_ARGS__> name { name##HookSite_, fallback }

#define FK_STATIC_HOOK_WAITING(name, area, missing, ...) \
  FK_HOOK_SITE_(name, area, missing);                    \
  static inline ::Quillon::Core::Hook<__VA_ARGS__> name { name##HookSite_ }

// A seam: unbound, the caller runs the default named here (the system clock, the
// real downloader), which is the shipped behaviour; tests bind it.
#define FK_HOOK_SEAM(name, unboundDefault, ...) \
  FK_HOOK_SEAM_SITE_(name, unboundDefault);     \
  ::Quillon::Core::Hook<__VA_ARGS__> name { name##HookSite_ }

#define FK_STATIC_HOOK_SEAM(name, unboundDefault, ...) \
  FK_HOOK_SEAM_SITE_(name, unboundDefault);            \
  static inline ::Quillon::Core::Hook<__VA_ARGS__> name { name##HookSite_ }
