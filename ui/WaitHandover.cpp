#include "ui/WaitHandover.h"

#include <map>

#include "engine/Engine.h"
#include "ui/WaitGuard.h"

namespace {

// Never destroyed: a guard let go at exit must still find its registry.
std::map<std::string, WaitGuard>& Waits() {
  static auto* waits = new std::map<std::string, WaitGuard>;
  static const bool registered = (engine::OnEngineReset([] { Waits().clear(); }), true);
  (void)registered;
  return *waits;
}

}  // namespace

void WaitHandover::Start(const std::string& wait, double deadlineSeconds) { Waits()[wait].Hold(wait, deadlineSeconds); }

void WaitHandover::End(const std::string& wait) {
  auto& waits = Waits();
  if (auto it = waits.find(wait); it != waits.end()) waits.erase(it);
}
