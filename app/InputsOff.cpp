#include "app/InputsOff.h"

#include "ui/UIRoot.h"
#include "ui/panels/UIWaitingPanel.h"
#include "ui/shell/UIDynamicManager.h"

namespace freekick::app {

std::optional<std::string> InputsOffReason() {
  if (UIRoot::Instance() == nullptr) return std::nullopt;
  if (!UIRoot::InputsEnabled()) return "the interface's inputs are switched off";
  if (UIRoot::InputBlockingPanelIsActive()) return "the input-blocking panel is up";
  // It swallows taps and the back key alike.
  const UIDynamic::UIDynamicManager* dynamic = UIDynamic::UIDynamicManager::Instance();
  if (dynamic != nullptr && dynamic->IsElementActive<UIWaitingPanel>()) return "the waiting panel is up";
  return std::nullopt;
}

// A minute: longer than any of the client's answer, bundle or advert waits
// is meant to take, so a wait still holding the inputs then has no end.
double LongestWaitSeconds() { return 60.0; }

}  // namespace freekick::app
