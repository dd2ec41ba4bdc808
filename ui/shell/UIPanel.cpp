/*
 * Passes a panel's enabling and disabling on to the two static hooks, when they are bound.
 */
#include "ui/shell/UIPanel.h"

#include "engine/Engine.h"
#include "engine/FieldVisitor.h"
#include "engine/TypeRegistry.h"

namespace {

// The comma expression registers the callback during static initialisation and yields true.
// Clearing the hooks keeps a binding from outliving an engine reset.
const bool kResetRegistered = (engine::OnEngineReset([] {
                                 UIPanel::onPanelEnabled = {};
                                 UIPanel::onPanelDisabled = {};
                               }),
                               true);

}  // namespace

void UIPanel::OnEnable() {
  if (onPanelEnabled) onPanelEnabled(this);
}

void UIPanel::OnDisable() {
  if (onPanelDisabled) onPanelDisabled(this);
}

void UIPanel::Fields(engine::FieldVisitor& visitor) {
  engine::MonoBehaviour::Fields(visitor);
  visitor.Field("particlesOrderInLayerAllowed", particlesOrderInLayerAllowed);
  visitor.Field("avoidParticlesCheck", avoidParticlesCheck);
  visitor.Field("hasInputs", hasInputs);
}

ENGINE_REGISTER_TYPE(UIPanel, engine::Component);
