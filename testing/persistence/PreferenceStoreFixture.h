#pragma once
// Engine fixture for tests that run the preference store: its queue is
// pumped here while the store's threads load and save.

#include <chrono>
#include <functional>
#include <thread>

#include <gtest/gtest.h>

#include "persistence/PlayerPrefWrapper.h"
#include "testing/EngineFixture.h"

class PreferenceStoreFixture : public EngineFixture {
 protected:
  // Runs the store's queue until `done` (bounded); the threads work meanwhile.
  static bool Pump(const std::function<bool()>& done) {
    for (int i = 0; i < 5000; ++i) {
      RYPlayerPref::PlayerPrefWrapper::OnUpdate();
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
  }
  // Starts the store and waits until its shared table is loaded.
  void StartShared() {
    RYPlayerPref::PlayerPrefWrapper::Initialize();
    ASSERT_TRUE(Pump([] { return RYPlayerPref::PlayerPrefWrapper::IsInitialized(); }));
  }
};
