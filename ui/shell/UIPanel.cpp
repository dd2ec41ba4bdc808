#include "ui/shell/UIPanel.h"

#include "engine/FieldVisitor.h"
#include "engine/TypeRegistry.h"
#include "ui/UIRoot.h"

void UIPanel::OnEnable() { UIRoot::OnPanelActivation(this); }
void UIPanel::OnDisable() { UIRoot::OnPanelDeactivation(this); }

void UIPanel::Fields(engine::FieldVisitor& visitor) {
  engine::MonoBehaviour::Fields(visitor);
  visitor.Field("particlesOrderInLayerAllowed", particlesOrderInLayerAllowed);
  visitor.Field("avoidParticlesCheck", avoidParticlesCheck);
  visitor.Field("hasInputs", hasInputs);
}

ENGINE_REGISTER_TYPE(UIPanel, engine::Component);
