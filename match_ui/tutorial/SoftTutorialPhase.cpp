#include "match_ui/tutorial/SoftTutorialPhase.h"

#include <typeindex>

#include "engine/FieldVisitor.h"
#include "engine/TypeRegistry.h"

void SoftTutorialPhase::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("synchServer", synchServer);
  v.Field("StepsName", StepsName);
}

void SoftTutorialPhase::OnEnter(bool /*fromSessionStart*/) {
  inProgress_ = true;
  currentStep_ = -1;
}

void SoftTutorialPhase::OnExit() {
  inProgress_ = false;
  currentStep_ = GetSteps();
}

void SoftTutorialPhase::OnStep(int32_t /*currentStep*/) {}

void SoftTutorialPhase::HideUI() {}

bool SoftTutorialPhase::IsComplete() const { return StepsName.empty() || currentStep_ >= GetSteps(); }

std::string SoftTutorialPhase::GetCurrentStepName() const {
  if (StepsName.empty() || currentStep_ < 0 || currentStep_ >= GetSteps()) return {};
  return engine::TypeRegistry::Instance().NameOf(std::type_index(typeid(*this))) + "+" + StepsName[static_cast<size_t>(currentStep_)];
}

ENGINE_REGISTER_TYPE(SoftTutorialPhase, engine::Component);
