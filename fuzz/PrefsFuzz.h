#pragma once
// The preference store as it loads at start: the shared file, then one
// user's files, pumped until the store's read threads are done.

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#include "fuzz/FuzzHarness.h"
#include "persistence/PlayerPrefWrapper.h"

namespace fuzz {

// The store's threads need real time; a load that never ends is a finding.
inline void PumpPrefsUntil(const std::function<bool()>& done, const char* what) {
  using P = RYPlayerPref::PlayerPrefWrapper;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) Fail(std::string("the store never ") + what);
    P::OnUpdate();
    std::this_thread::sleep_for(std::chrono::microseconds(50));
  }
}

// Where the store keeps the shared file and a user's first file.
inline std::filesystem::path SharedPrefsFile(const std::filesystem::path& persistent) {
  using P = RYPlayerPref::PlayerPrefWrapper;
  return persistent / P::mainDirectoryName / P::sharedPrefFileName /
         (std::string(P::filePrefix) + P::sharedPrefFileName + P::fileExtension);
}
inline std::filesystem::path UserPrefsFile(const std::filesystem::path& persistent, const std::string& user) {
  using P = RYPlayerPref::PlayerPrefWrapper;
  return persistent / P::mainDirectoryName / P::userPrefDirectoryName / user /
         (std::string(P::filePrefix) + user + "_0" + P::fileExtension);
}

// Loads the files written there, as the game does at start.
inline void LoadPrefs(const std::string& user) {
  using P = RYPlayerPref::PlayerPrefWrapper;
  P::Initialize();
  PumpPrefsUntil([] { return P::IsInitialized(); }, "loaded the shared file");
  P::InitializeUser(user);
  PumpPrefsUntil([] { return P::AreCurrentUserDataReady(); }, "loaded the user files");
}

}  // namespace fuzz
