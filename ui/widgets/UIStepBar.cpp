#include "ui/widgets/UIStepBar.h"

#include "engine/FieldVisitor.h"
#include "engine/TypeRegistry.h"

void UIStepBar::SetValue(int32_t value) {
  for (size_t i = 0; i < stepOn.size(); ++i) {
    const bool on = static_cast<int64_t>(i) < value;
    if (stepOn[i]) stepOn[i]->SetActive(on);
    // A shorter off row leaves the extra on steps without a partner.
    if (i < stepOff.size() && stepOff[i]) stepOff[i]->SetActive(!on);
  }
}

void UIStepBar::Fields(engine::FieldVisitor& visitor) {
  engine::MonoBehaviour::Fields(visitor);
  visitor.Field("stepOn", stepOn);
  visitor.Field("stepOff", stepOff);
}

ENGINE_REGISTER_TYPE(UIStepBar, engine::Component);
