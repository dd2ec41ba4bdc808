#pragma once
// Shared by the login tests: a credential store in memory, the game's flow
// over it, a fixture with the engine's queue, clock, player record and the
// packaged interface scene, and a look for secrets that leaked out of the
// protected store.

#include "ui/UIRoot.h"
#include "ui/panels/UIWaitConnectionPanel.h"
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "core/TaskExecutorScript.h"
#include "core/TimeManager.h"
#include "engine/Application.h"
#include "engine/SceneManager.h"
#include "login/AppleSignInBindingsC.h"
#include "login/AppleSignInWrapper.h"
#include "login/IosAppleSignInImplementation.h"
#include "login/RYPlayerPrefAppleSignInPersistence.h"
#include "login/LoginDataPersistence.h"
#include "login/ReroraLoginDataPersistence.h"
#include "login/ReroraLoginFlow.h"
#include "login/ReroraLoginServices.h"
#include "persistence/PersistentDataInitializer.h"
#include "persistence/PlayerData.h"
#include "persistence/PlayerPrefWrapper.h"
#include "platform/AppleSignIn.h"
#include "platform/SocialSignIn.h"
#include "social/ReroraFacebook.h"
#include "testing/EngineFixture.h"

namespace login_test {

using Quillon::RYLoginFlow::IdSource;
using Quillon::RYLoginFlow::Persistence::PersistedData;

// True when `text` appears in a file under `dataFolder` other than the protected store.
inline bool InFilesOutsideProtectedStore(const std::string& dataFolder, const std::string& text) {
  const std::string protectedFolder = ReroraRyLoginFlow::ReroraLoginDataPersistence::protectedFolderName;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(dataFolder)) {
    if (!entry.is_regular_file()) continue;
    if (entry.path().string().find(protectedFolder) != std::string::npos) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    if (content.str().find(text) != std::string::npos) return true;
  }
  return false;
}

// A fresh device and the native implementation over it for wrappers made from now on.
inline void InstallDesktopApple() {
  platform::AppleSignIn::RegisterLibrary(
      ::AppleSignIn::AppleSignInBindingsC::dll::name,
      std::make_shared<platform::DesktopAppleSignIn>(Quillon::AppleSignInFlowWrapper::MainThreadPoster()));
  Quillon::AppleSignInFlowWrapper::AppleSignInWrapper::createImplementation = [](std::function<void()> revoked) {
    using namespace Quillon::AppleSignInFlowWrapper;
    return std::unique_ptr<AppleSignInImplementation>(std::make_unique<Implementations::IosAppleSignInImplementation>(
        std::make_shared<Quillon::AppleSignInFlowWrapper::Persistence::RYPlayerPrefAppleSignInPersistence>(), std::move(revoked)));
  };
}

// Runs the preference store's queue until `done` (bounded); its threads work meanwhile.
inline bool PumpPreferences(const std::function<bool()>& done) {
  for (int i = 0; i < 5000; ++i) {
    RYPlayerPref::PlayerPrefWrapper::OnUpdate();
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return false;
}

class MemoryPersistence : public Quillon::RYLoginFlow::Persistence::LoginDataPersistence {
 public:
  static inline PersistedData stored;
  static inline bool ready = true;

 protected:
  bool ImplementationIsReady() override { return ready; }
  void RegisterToImplementationReady(std::function<void()>) override {}
  void UnregisterToImplementationReady() override {}
  PersistedData LoadPersistedData() override { return stored; }
  void SaveLastUsedIdSource(IdSource id) override { stored.LastUsedIdSource = id; }
  void SaveGuestToken(const std::string& token) override { stored.GuestToken = token; }
  void SaveAlternateToken(const std::string& token) override { stored.AlternateToken = token; }
  void CommitSave() override {}
  void DeleteLastUsedIdSource() override { stored.LastUsedIdSource = IdSource::None; }
  void DeleteGuestToken() override { stored.GuestToken.clear(); }
  void DeleteFacebookToken() override {}
  void DeleteAlternateToken() override { stored.AlternateToken.clear(); }
};

// The game's flow with its credentials kept in memory.
class TestReroraLoginFlow : public ReroraLoginFlow {
 protected:
  std::unique_ptr<Quillon::RYLoginFlow::Persistence::LoginDataPersistence> CreateLoginDataPersistence() override {
    return std::make_unique<MemoryPersistence>();
  }
};

class LoginFixture : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    MemoryPersistence::stored = PersistedData{};
    MemoryPersistence::ready = true;
    engine::Application::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    CreateWith<TimeManager>("TimeManager");
    // The queue's per-frame budget is real time; frozen, a frame runs every
    // queued answer however slow the machine is.
    CreateWith<TaskExecutorScript>("TaskExecutor")->SetStopwatchClock([] { return int64_t{0}; });
    player = CreateWith<PlayerData>("PlayerData");
    facebook = CreateWith<ReroraFacebook>("ReroraFacebook");
    facebook->Initialize();  // as the preloader does
    // The Apple wrapper starts once the shared store has loaded, over the
    // plug-in's desktop stand-in as the shipped client runs it.
    CreateWith<PersistentDataInitializer>("PersistentData");
    ASSERT_TRUE(PumpPreferences([] { return RYPlayerPref::PlayerPrefWrapper::IsInitialized(); }));
    InstallDesktopApple();
    apple = CreateWith<Quillon::AppleSignInFlowWrapper::AppleSignInWrapper>("AppleSignInWrapper");
    // The pages and connection screens the flow shows.
    ASSERT_TRUE(engine::SceneManager::LoadScene("interface", engine::LoadSceneMode::Additive));
    Step(0.05);  // the Facebook stand-in finishes initialising
    // The wait panel's first show of a run forgets its opener's situation; the
    // app shows it at start-up, so the flows here meet it already shown once.
    UIRoot::ShowWaitConnectionPanel(UIWaitConnectionPanel::ConnectionSituation::None, false, false);
    UIRoot::RemoveWaitConnectionPanel();
  }

  void CreateFlow() { flow = CreateWith<TestReroraLoginFlow>("ReroraLoginFlow"); }

  platform::DesktopSocialSignIn& FacebookDevice() {
    return *dynamic_cast<platform::DesktopSocialSignIn*>(facebook->SignIn());
  }
  platform::DesktopAppleSignIn& AppleDevice() {
    return *dynamic_cast<platform::DesktopAppleSignIn*>(::AppleSignIn::AppleSignInBindingsC::Library());
  }

  // Records every yes/no question; answers with `answerYes` unless holding.
  void RecordQuestions() {
    ReroraRyLoginFlow::LoginServices::askYesNo = [this](const ReroraRyLoginFlow::YesNoPanelConfig& config,
                                                        std::function<void(bool)> answer) {
      questions.push_back(config);
      pendingAnswer = std::move(answer);
    };
  }

  PlayerData* player = nullptr;
  ReroraFacebook* facebook = nullptr;
  Quillon::AppleSignInFlowWrapper::AppleSignInWrapper* apple = nullptr;
  TestReroraLoginFlow* flow = nullptr;
  std::vector<ReroraRyLoginFlow::YesNoPanelConfig> questions;
  std::function<void(bool)> pendingAnswer;
};

}  // namespace login_test
