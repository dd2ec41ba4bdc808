#pragma once
// The game's newsfeed board: it supplies the start settings, holds input and
// the music while the board is up (silent during its videos), keeps the
// server's idle time-out off meanwhile, applies the configuration's video
// limits and throttles the urgent-board checks to one per 30 seconds.

#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>

#include "core/Hook.h"
#include "config/records/NewsfeedConfigData.h"
#include "services/newsfeed/NewsfeedManager.h"

class ReroraNewsfeed : public Vel_ZoServices::Newsfeed::NewsfeedManager {
 public:
  using NewsfeedConfigData = ::NewsfeedConfigData;
  struct OSVersion {
    uint32_t major = 0, minor = 0, patch = 0;
    bool operator==(const OSVersion&) const = default;
  };
  static constexpr float kUrgentCheckSeconds = 30.0f;

  // What the board reaches above the services; the root binds them. Unbound:
  // no page is the main page, no popup is pushed, the music stays as it is.
  struct Hooks {
    FK_HOOKS_OF("ReroraNewsfeed::Hooks", Quillon::Core::Area::kLobby);
    FK_HOOK(mainPageActive, bool());
    // Pushes the input-blocking popup; true when it is on the stack.
    FK_HOOK(pushInputBlocker, bool());
    // Pops the input-blocking popup when it is the front one.
    FK_HOOK(popInputBlocker, void());
    FK_HOOK(musicVolume, float());
    FK_HOOK(setMusicVolume, void(float));
    FK_HOOK(disableConnectionTimeout, void());
    FK_HOOK(enableConnectionTimeout, void());
    // The active page refreshes the mail button and its badge.
    FK_HOOK(updateNewsfeedButton, void());
    FK_HOOK(currentLanguageId, std::string());
  };
  static Hooks& hooks();

  static ReroraNewsfeed* Instance();

  bool ParametersCheckIsAllowed();
  bool AreThereShowableUrgents();
  // A refused board resumes the time-out its caller suspended and clears the wait.
  bool ShowUrgentBoard();
  bool ShowBoardFromMenu();
  bool IsWaitingForUrgentToAppear() const { return isWaitingForUrgentToAppear; }
  void OnChangeLanguage();

  // The configuration row; kept for a board that wakes later.
  static void SetConfiguration(NewsfeedConfigData data);
  static const std::optional<NewsfeedConfigData>& Configuration();
  static OSVersion ParseVersion(const std::string& text);
  // Rounded to the nearest whole number, halves to the even one; out of range: nothing.
  static std::optional<uint32_t> ToUnsigned(float value);

  void Awake() override;

 protected:
  Vel_ZoServices::Newsfeed::Settings::NewsfeedSettings Game_GetSettings() override;
  void Game_OnBoardWillAppear() override {}
  void Game_OnBoardDidAppear() override;
  void Game_OnBoardWillDisappear() override {}
  void Game_OnBoardDidDisappear() override;
  void Game_OnAvailabilityChanged(uint32_t) override {}
  void Game_OnUnreadMessagesCountChanged(uint32_t) override {}
  void Game_OnVideoWillStartPlaying() override;
  void Game_OnVideoFinishedPlaying() override;

 private:
  void Apply(const NewsfeedConfigData& data);

  bool isWaitingForUrgentToAppear = false;
  float lastCheckTimestamp = std::numeric_limits<float>::lowest();
  float lastGameVolume = 1.0f;
  bool pushedBlocker_ = false;
};
