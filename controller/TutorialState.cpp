/*
 * Hands a tutorial state's settings to a visitor by name and works out from AB test groups whether
 * a lock applies. LockedAffectedItems asks its criteria one after another, and each criterion asks
 * ReroraABTests afresh, so no answer is kept between calls.
 */
#include "controller/TutorialState.h"

#include <algorithm>
#include <typeindex>

#include "config/ReroraABTests.h"
#include "engine/FieldVisitor.h"
#include "engine/TypeRegistry.h"

void TutorialState::LockedABTestCriteria::Fields(engine::FieldVisitor& v) {
  v.Field("ABTestName", ABTestName);
  v.Field("defaultIfABTestDoesNotExist", defaultIfABTestDoesNotExist);
  v.Field("ValidGroups", ValidGroups);
}

bool TutorialState::LockedABTestCriteria::ABTestLockable() const {
  const ReroraABTests* tests = ReroraABTests::Instance();
  // With no tests instance or an inactive test, the group is not looked up and the configured
  // default decides.
  if (tests == nullptr || !tests->IsAbTestActive(ABTestName)) return defaultIfABTestDoesNotExist;
  const std::string group = tests->GetGroupForAbTest(ABTestName);
  // An exact match is needed, so an active test with an empty ValidGroups gives false.
  return std::find(ValidGroups.begin(), ValidGroups.end(), group) != ValidGroups.end();
}

void TutorialState::LockedAffectedItems::Fields(engine::FieldVisitor& v) {
  v.Field("itemId", itemId);
  v.Field("dontShowLockedGfx", dontShowLockedGfx);
  v.Field("ABTestCriteria", ABTestCriteria);
}

bool TutorialState::LockedAffectedItems::ABTestLockable() const {
  // all_of is true for an empty list: an entry without criteria is lockable, and one failing
  // criterion makes it false.
  return std::all_of(ABTestCriteria.begin(), ABTestCriteria.end(),
                     [](const LockedABTestCriteria& c) { return c.ABTestLockable(); });
}

// done is not visited, so it keeps its initial false whatever the visitor supplies.
void TutorialState::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("id", id);
  v.Field("saveStateOnServer", saveStateOnServer);
  v.Field("steps", steps);
  v.Field("autoStepWhenEntered", autoStepWhenEntered);
  v.Field("autoNextStateWhenExited", autoNextStateWhenExited);
  v.Field("lockedAffectedItemsGroups", lockedAffectedItemsGroups);
}

std::string TutorialState::TypeName() const {
  // typeid on *this yields the run-time class, so a derived state gets its own name here.
  return engine::TypeRegistry::Instance().NameOf(std::type_index(typeid(*this)));
}

ENGINE_REGISTER_TYPE(TutorialState, engine::MonoBehaviour);
