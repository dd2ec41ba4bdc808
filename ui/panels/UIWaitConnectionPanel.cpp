#include "ui/panels/UIWaitConnectionPanel.h"

#include "engine/Engine.h"
#include "engine/TypeRegistry.h"

namespace {

struct Shared {
  UIWaitConnectionPanel::ConnectionSituation situation = UIWaitConnectionPanel::ConnectionSituation::None;
  bool toOptions = false;
};

Shared& State() {
  static Shared shared;
  static const bool registered = (engine::OnEngineReset([] { State() = Shared{}; }), true);
  (void)registered;
  return shared;
}

}  // namespace

UIWaitConnectionPanel::ConnectionSituation UIWaitConnectionPanel::connectionSituation() { return State().situation; }
void UIWaitConnectionPanel::SetConnectionSituation(ConnectionSituation value) { State().situation = value; }
bool UIWaitConnectionPanel::shouldGoToOptionsPageWhenClosing() { return State().toOptions; }
void UIWaitConnectionPanel::SetShouldGoToOptionsPageWhenClosing(bool value) { State().toOptions = value; }

ENGINE_REGISTER_TYPE(UIWaitConnectionPanel, UIScenePanel);
