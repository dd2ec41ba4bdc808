/*
 * Applies the first rule for the Frameplay test that lists the player's group, setting the target
 * object active or inactive. Start applies it at once and, for groups C and D, also subscribes to
 * the manager's availability event so that it is applied again later. Without a manager, a target
 * or a matching group the object keeps its state.
 */
#include "ads/stadium/FrameplayActivateWithABTest.h"

#include "ads/stadium/FrameplayManager.h"
#include "config/ReroraABTests.h"
#include "engine/FieldVisitor.h"
#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(FrameplaySDK::FrameplayActivateWithABTest, engine::MonoBehaviour);

namespace FrameplaySDK {

void FrameplayActivateWithABTest::ABTestLogic::Fields(engine::FieldVisitor& v) {
  v.Field("name", name);
  v.Field("groups", groups);
  v.Field("enable", enable);
}

void FrameplayActivateWithABTest::Start() {
  // An unset target means the component switches its own object.
  if (!go) go = gameObject();
  if (!isInitialize_) {
    const ReroraABTests* tests = ReroraABTests::Instance();
    for (const ABTestLogic& rule : ABTestLogics) {
      if (rule.name != FrameplayManager::AB_TEST_FRAMEPLAY) continue;
      FrameplayManager* manager = FrameplayManager::Get();
      if (tests != nullptr && manager != nullptr &&
          tests->IsInGroupsForAbTest(FrameplayManager::AB_TEST_FRAMEPLAY, {"C", "D"})) {
        // Dropping the old token first keeps a single subscription.
        manager->onCheckAdsAvailability.Unsubscribe(availabilityToken_);
        availabilityToken_ = manager->onCheckAdsAvailability.Subscribe([this](bool available) { OnCheckAdsAvailability(available); });
      }
      break;
    }
  }
  OnCheckAdsAvailability(false);
  isInitialize_ = true;
}

void FrameplayActivateWithABTest::OnCheckAdsAvailability(bool /*adsAvailable*/) {
  const FrameplayManager* manager = FrameplayManager::Get();
  engine::GameObject* target = go.get();
  if (manager == nullptr || target == nullptr) return;
  for (const ABTestLogic& rule : ABTestLogics) {
    if (rule.name != FrameplayManager::AB_TEST_FRAMEPLAY) continue;
    for (const std::string& group : rule.groups) {
      // The first match in list order wins; for group C, a rule listing B and C ends the search
      // there.
      if (group != manager->AbTestGroup()) continue;
      target->SetActive(rule.enable);
      return;
    }
  }
}

void FrameplayActivateWithABTest::SetActive(bool enable) {
  if (engine::GameObject* target = go.get()) target->SetActive(enable);
}

void FrameplayActivateWithABTest::OnDestroy() {
  // The subscription captures this, so it must not outlive the component.
  if (FrameplayManager* manager = FrameplayManager::Get()) manager->onCheckAdsAvailability.Unsubscribe(availabilityToken_);
}

void FrameplayActivateWithABTest::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("go", go);
  v.Field("ABTestLogics", ABTestLogics);
}

}  // namespace FrameplaySDK
