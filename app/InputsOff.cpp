#include "app/InputsOff.h"

#include <algorithm>

#include "ui/UIRoot.h"
#include "ui/WaitGuard.h"
#include "ui/panels/UIWaitingPanel.h"
#include "ui/shell/UIDynamicManager.h"

namespace freekick::app {

std::optional<std::string> InputsOffReason() {
  if (UIRoot::Instance() == nullptr) return std::nullopt;
  if (WaitGuard::AnyHolds()) {
    const std::vector<WaitGuard::Info> held = WaitGuard::Active();
    return held.empty() ? std::string("a wait guard") : "wait guard: " + held.front().reason;
  }
  if (UIRoot::InputBlockingPanelIsActive()) return "the input-blocking panel is up";
  // It swallows taps and the back key alike.
  const UIDynamic::UIDynamicManager* dynamic = UIDynamic::UIDynamicManager::Instance();
  if (dynamic != nullptr && dynamic->IsElementActive<UIWaitingPanel>()) return "the waiting panel is up";
  return std::nullopt;
}

// Guards free themselves at their deadline, so inputs off past the longest
// deadline held (a minute at least, for the panels that are no guard) mean a
// wait with no end.
double LongestWaitSeconds() {
  double longest = 60.0;
  for (const WaitGuard::Info& g : WaitGuard::Active()) longest = std::max(longest, g.deadline + 5.0);
  return longest;
}

}  // namespace freekick::app
