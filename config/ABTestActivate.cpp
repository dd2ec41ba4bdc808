/*
 * Switches a target object by matching rules against the player's test groups. Refresh, run on
 * each enable, picks one of three paths: apply the rules when the data is there, use the default
 * when offline, or subscribe and wait. The subscription outlives a disable and ends in OnDestroy.
 */
#include "config/ABTestActivate.h"

#include "config/ConfigurationServices.h"
#include "config/ReroraABTests.h"
#include "engine/FieldVisitor.h"
#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(ABTestActivate, engine::Behaviour);

using Rerora::Config::ConfigurationServices;

void ABTestActivate::ABTestLogic::Fields(engine::FieldVisitor& visitor) {
  visitor.Field("name", name);
  visitor.Field("groups", groups);
  visitor.Field("enable", enable);
}

void ABTestActivate::Fields(engine::FieldVisitor& visitor) {
  engine::MonoBehaviour::Fields(visitor);
  visitor.Field("go", go);
  visitor.Field("defaulEnable", defaulEnable);
  visitor.Field("ABTestLogics", ABTestLogics);
}

void ABTestActivate::Refresh() {
  if (!go) go = gameObject();
  ReroraABTests* tests = ReroraABTests::Instance();
  if (tests != nullptr && tests->ABTestDataReceived()) {
    ApplyRules();
    return;
  }
  if (!ConfigurationServices::IsServerConnected() || ConfigurationServices::IsOfflineMode()) {
    SetActive(defaulEnable);
    return;
  }
  // While waiting, the target keeps the state it has.
  if (tests == nullptr) return;
  // One subscription at most: a later enable replaces the earlier one.
  tests->OnABTestDataReceived.Unsubscribe(subscription_);
  // The callback holds a Ref instead of a bare this, so a call after the component is gone does
  // nothing.
  engine::Ref<ABTestActivate> self = this;
  subscription_ = tests->OnABTestDataReceived.Subscribe([self] {
    if (ABTestActivate* alive = self.get()) alive->ApplyRules();
  });
}

void ABTestActivate::ApplyRules() {
  ReroraABTests* tests = ReroraABTests::Instance();
  if (tests != nullptr) {
    // Rules are tried in list order and the first match ends the search, so a later rule that also
    // matches has no effect.
    for (const ABTestLogic& logic : ABTestLogics) {
      for (const std::string& group : logic.groups) {
        if (tests->IsInGroupsForAbTest(logic.name, {group})) {
          SetActive(logic.enable);
          return;
        }
      }
    }
  }
  SetActive(defaulEnable);
}

void ABTestActivate::SetActive(bool active) {
  engine::GameObject* target = go.get();
  if (target != nullptr && target->activeSelf() != active) target->SetActive(active);
}

void ABTestActivate::OnDestroy() {
  if (ReroraABTests* tests = ReroraABTests::Get()) tests->OnABTestDataReceived.Unsubscribe(subscription_);
  subscription_ = 0;
}
