/*
 * Keeps one process-wide list with a record for each holding guard, while the guard itself carries
 * just the record's id and a copy of the reason. Hold() appends a record, Release() erases it by
 * id, and a system run in the early update moves records out once their age reaches the deadline.
 * Holds() looks the id up in the list, so a record removed by expiry or by an engine reset ends
 * the hold without the guard object being touched. Ids start at 1, which leaves 0 to mean "no
 * record".
 */
#include "ui/WaitGuard.h"

#include <algorithm>
#include <utility>

#include <fmt/format.h>

#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/Time.h"

namespace {

struct Record {
  uint64_t id = 0;
  std::string reason;
  double start = 0.0;
  double deadline = 0.0;
  std::function<void()> onTimeout;
};

struct Registry {
  std::vector<Record> held;  // oldest first
};

// Never destroyed: guards held by other statics may let go at exit.
Registry& State() {
  // The reset replaces the list in place, so pending time-outs are dropped without being called.
  static Registry* registry = new Registry;
  static const bool registered = (engine::OnEngineReset([] { State() = Registry{}; }), true);
  (void)registered;
  return *registry;
}

// Never reset, so a guard that outlived an engine cannot free a newer one's record.
uint64_t g_nextId = 1;

double Now() { return engine::Time::unscaledTimeAsDouble(); }

// After the answers of the frame are delivered, before input reaches the pages.
constexpr int32_t kExpiryOrder = -500;

// Initialising this global registers the start callback, so nobody has to call a setup function
// for expiry to work.
[[maybe_unused]] const bool g_expiryHook = (engine::OnEngineStart([] {
                                              engine::Engine::Require().AddSystem(
                                                  engine::FramePhase::EarlyUpdate, kExpiryOrder,
                                                  [] { WaitGuard::ExpireOverdue(); });
                                            }),
                                            true);

}  // namespace

WaitGuard::WaitGuard(std::string reason, std::function<void()> onTimeout) {
  Hold(std::move(reason), std::move(onTimeout));
}

WaitGuard::WaitGuard(std::string reason, double deadlineSeconds, std::function<void()> onTimeout) {
  Hold(std::move(reason), deadlineSeconds, std::move(onTimeout));
}

WaitGuard::~WaitGuard() { Release(); }

WaitGuard::WaitGuard(WaitGuard&& other) noexcept
    : id_(std::exchange(other.id_, 0)), reason_(std::move(other.reason_)) {}

WaitGuard& WaitGuard::operator=(WaitGuard&& other) noexcept {
  if (this != &other) {
    // The record held so far must go before its id is overwritten, or it would keep the inputs off
    // until its deadline.
    Release();
    id_ = std::exchange(other.id_, 0);
    reason_ = std::move(other.reason_);
  }
  return *this;
}

void WaitGuard::Hold(std::string reason, std::function<void()> onTimeout) {
  engine::Debug::Log(fmt::format("[wait] {}: no deadline of its own, using the default {} s", reason, kDefaultDeadline));
  Hold(std::move(reason), kDefaultDeadline, std::move(onTimeout));
}

void WaitGuard::Hold(std::string reason, double deadlineSeconds, std::function<void()> onTimeout) {
  Release();
  // Written as a negation so that NaN falls back to the default as well; `deadlineSeconds <= 0.0`
  // would let it through.
  if (!(deadlineSeconds > 0.0)) {
    // A wait without a bound is the fault this guard exists to prevent.
    engine::Debug::LogWarning(fmt::format("[wait] {}: deadline {} s is not positive, using the default {} s", reason,
                                          deadlineSeconds, kDefaultDeadline));
    deadlineSeconds = kDefaultDeadline;
  }
  id_ = g_nextId++;
  reason_ = std::move(reason);
  State().held.push_back(Record{id_, reason_, Now(), deadlineSeconds, std::move(onTimeout)});
}

void WaitGuard::Release() {
  if (id_ == 0) return;
  auto& held = State().held;
  // Finds nothing when the record has already expired or been reset, which makes a late release
  // harmless.
  held.erase(std::remove_if(held.begin(), held.end(), [&](const Record& r) { return r.id == id_; }), held.end());
  id_ = 0;
}

bool WaitGuard::Holds() const {
  if (id_ == 0) return false;
  const auto& held = State().held;
  return std::any_of(held.begin(), held.end(), [&](const Record& r) { return r.id == id_; });
}

std::vector<WaitGuard::Info> WaitGuard::Active() {
  const double now = Now();
  std::vector<Info> out;
  for (const Record& r : State().held) out.push_back(Info{r.reason, now - r.start, r.deadline});
  return out;
}

bool WaitGuard::AnyHolds() { return !State().held.empty(); }

void WaitGuard::ExpireOverdue() {
  const double now = Now();
  auto& held = State().held;
  // Time-outs run after the scan, because one that calls Hold() or Release() changes `held` and
  // would invalidate the iterator.
  std::vector<Record> overdue;
  for (auto it = held.begin(); it != held.end();) {
    // Reaching the deadline counts as past it: held at 10.0 with 2.0 s, a guard expires on the
    // first check at 12.0 or later.
    if (now - it->start >= it->deadline) {
      overdue.push_back(std::move(*it));
      it = held.erase(it);
    } else {
      ++it;
    }
  }
  // Out of the registry before the owners hear, so a time-out may hold anew.
  for (Record& r : overdue) {
    engine::Debug::LogWarning(fmt::format("[wait] {}: no end after {} s, inputs given back", r.reason, r.deadline));
    if (r.onTimeout) r.onTimeout();
  }
}
