#pragma once
// Test fixture: a loaded shared store and an evaluator placed in a chosen
// group, so a test can set the device's performance mark exactly.

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "presentation/quality/DevicePerformanceEvaluator.h"
#include "testing/persistence/PreferenceStoreFixture.h"

class MarkFixture : public PreferenceStoreFixture {
 protected:
  void SetUp() override {
    PreferenceStoreFixture::SetUp();
    StartShared();
  }

  // Mark (group - 1) / (groups - 1); replaces the evaluator of an earlier call.
  DevicePerformanceEvaluator* SetMark(int32_t groups, int32_t group) {
    if (evaluator_) engine::Object::DestroyImmediate(evaluator_->gameObject());
    RYPlayerPref::PlayerPrefWrapper::SaveSharedInt(DevicePerformanceEvaluator::PERF_GROUP_KEY, group);
    engine::GameObject* go = CreateObject("Quality");
    go->SetActive(false);
    evaluator_ = go->AddComponent<DevicePerformanceEvaluator>();
    evaluator_->performanceGroups = groups;
    go->SetActive(true);
    return evaluator_;
  }

 private:
  engine::Ref<DevicePerformanceEvaluator> evaluator_;
};
