#pragma once
// Test fixture: a loaded shared store and an evaluator placed in a chosen
// group, so a test can set the device's performance mark exactly.

#include <chrono>
#include <functional>
#include <thread>

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "persistence/PlayerPrefWrapper.h"
#include "presentation/quality/DevicePerformanceEvaluator.h"
#include "testing/EngineFixture.h"

class MarkFixture : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    RYPlayerPref::PlayerPrefWrapper::Initialize();
    ASSERT_TRUE(Pump([] { return RYPlayerPref::PlayerPrefWrapper::IsInitialized(); }));
  }

  // Runs the store's queue until `done` (bounded); its threads work meanwhile.
  static bool Pump(const std::function<bool()>& done) {
    for (int i = 0; i < 5000; ++i) {
      RYPlayerPref::PlayerPrefWrapper::OnUpdate();
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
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
