/*
 * Tracks a phase's place in its list of step names with a single counter: -1 after entry, an index
 * into the list during the steps, the list's size once done. The manager moves the counter and
 * asks IsComplete whether to call OnStep or OnExit.
 */
#include "match_ui/tutorial/SoftTutorialPhase.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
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

// A phase without names is complete even at -1, so the manager leaves it at the first Proceed.
bool SoftTutorialPhase::IsComplete() const { return StepsName.empty() || currentStep_ >= GetSteps(); }

namespace {
// The phase's class name without namespaces: the registered one, else the compiler's.
std::string ClassNameOf(const SoftTutorialPhase& phase) {
  std::string name = engine::TypeRegistry::Instance().NameOf(std::type_index(typeid(phase)));
  if (!name.empty()) return name;
  int status = 0;
  // __cxa_demangle returns a malloc'd buffer, hence the free deleter; if it fails, the raw type
  // name is used.
  std::unique_ptr<char, decltype(&std::free)> demangled(
      abi::__cxa_demangle(typeid(phase).name(), nullptr, nullptr, &status), &std::free);
  name = status == 0 && demangled ? demangled.get() : typeid(phase).name();
  const size_t cut = name.rfind("::");
  return cut == std::string::npos ? name : name.substr(cut + 2);
}
}  // namespace

std::string SoftTutorialPhase::GetCurrentStepName() const {
  // The range check also protects the cast below, which would turn -1 into a huge index.
  if (StepsName.empty() || currentStep_ < 0 || currentStep_ >= GetSteps()) return {};
  return ClassNameOf(*this) + "+" + StepsName[static_cast<size_t>(currentStep_)];
}

ENGINE_REGISTER_TYPE(SoftTutorialPhase, engine::Component);
