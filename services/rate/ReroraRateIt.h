#pragma once
// The game's rule for asking the player to rate the game: after a won match,
// once enough wins since the last request and enough days of play since it,
// only after the early tutorial and when the server and the configuration
// allow it. It supplies the bridge's texts and limits, the optional question
// and the game's own rate popup, and holds the server's idle time-out off
// while the in-app review covers the game.

#include <cstdint>
#include <functional>
#include <string>

#include "core/Hook.h"
#include "services/rate/RateManager.h"

class ReroraRateIt : public Vel_ZoServices::Rate::RateManager {
 public:
  static constexpr const char* keyVictoriesCounter = "rate_victories_counters";
  static constexpr const char* keyDayOfGameOfLastPopup = "rate_day_of_game_last_popup";
  static constexpr const char* keyCanSkipIntermediatePopup = "rate_can_skip_intermediate";
  static constexpr const char* kTimedBagsTutorial = "OpenTimedBagsTutorial";

  // What the rule reaches above the services; the root binds them. Unbound:
  // no tutorial is done, no time-out is touched, no popup shows.
  struct Hooks {
    FK_HOOKS_OF("ReroraRateIt::Hooks", Quillon::Core::Area::kLobby);
    FK_HOOK(tutorialStateDone, bool(const std::string& tutorialState));
    FK_HOOK(disableConnectionTimeout, void());
    FK_HOOK(enableConnectionTimeout, void());
    FK_HOOK(showUserRatePopup, void(std::function<void()> rate, std::function<void()> cancel));
    FK_HOOK(showIntermediatePopup, void(std::function<void()> approve, std::function<void()> deny));
  };
  static Hooks& hooks();

  static ReroraRateIt* Instance();

  bool IntermediatePopupIsEnabled() const;
  void SetDaysSinceFirstSession(int32_t days);
  void SetRateIsEnabledOnServer(bool value) { rateIsEnabledOnServer = value; }
  void OnConnectedToServer();
  void OnDataReady();
  void OnNewMatchStarted() { lastMatchWasWon = false; }
  void OnMatchFinished(bool matchWasWonWithoutOpponentDisconnection);
  // A review component that is not ready shows nothing: the prompts that give
  // way to the rate prompt do not wait for one that cannot come.
  bool RateItWouldBeShow();
  bool CheckConditionsAreMetForStartup() { return ConditionsAreMet(); }
  void OnIntermediatePopupCallback(bool likesTheGame);

  // The game's rate popup reports its own life.
  void OnPopupAppears() { PopupWillAppearBehaviour(); }
  void OnPopupAppeared() { PopupDidAppearBehaviour(); }
  void OnPopupDisappears() { PopupWillDisappearBehaviour(); }
  void OnPopupDisappeared() { PopupDidDisappearBehaviour(); }

  int32_t VictoriesCounter() const { return victoriesCounter; }

  Vel_ZoServices::Rate::Settings::RateSettings GetSettings() override;
  void Awake() override;
  void OnApplicationPause(bool paused) override;

 protected:
  void CustomRatePopupBehaviour(std::function<void()> rateBehaviour, std::function<void()> cancelBehaviour) override;
  bool RateIsEnabled() override;
  bool ConditionsAreMet() override;
  std::string GetVersionString() override;
  bool ShouldTriggerIntermediatePopup() override;
  void TriggerIntermediatePopup() override;
  void OnPopupShown() override;
  void OnPopupDismissed() override;

 protected:
  void LoadCounters() override;

 private:
  void StoreDayOfLastPopup();
  void StoreVictories();

  bool lastMatchWasWon = false;
  int32_t victoriesCounter = 0;
  bool rateIsEnabledOnServer = false;
  int32_t dayOfGameToday = 0;
  int32_t dayOfGameOfLastPopup = 0;
  // No day of a last request is stored for this version: it takes today's once known.
  bool lastPopupDayUnknown_ = false;
  int32_t daysIntervalBeforeAskingAgain = 7;
};
