/*
 * Joins a persistent engine component with the board's delegate interface and leaves the game's
 * reactions to a subclass. Requests pass from the public methods to the private implementation
 * pointer, which Awake fills; events arrive in the overrides and end in the Game_ hooks. Some
 * hooks are pure virtual, so only a derived class can be created, while the action and video hooks
 * have defaults.
 */
#pragma once
// Owns the bridge to the maker's newsfeed board, forwards the game's requests
// to it and turns the board's notifications into the game's hooks.

#include <cstdint>
#include <string>

#include "engine/Behaviour.h"
#include "services/newsfeed/NewsfeedImplementation.h"

namespace Vel_ZoServices::Newsfeed {

class NewsfeedManager : public engine::MonoBehaviour, public ManagerDelegate::NewsfeedManagerDeleagate {
 public:
  static NewsfeedManager* instance();

  int32_t UnreadNews() { return GetUnreadMessagesCount(); }
  int32_t UnreadUrgents() { return GetUnreadUrgentMessagesCount(); }
  int32_t TotalNews() { return GetMessagesCount(); }
  bool IsShowingNewsfeed() const { return isShowingNewsfeed; }

  bool ShowBoard();
  bool ShowUrgentBoard();
  void DismissBoard();
  void SetPayingUser(bool isPayingUser);
  void SetVideoTimeout(uint32_t seconds);
  void SetVideoMinimumOS(uint32_t os, uint32_t major, uint32_t minor, uint32_t patch);
  void SetVideoMinimumMemory(uint32_t minMemory);
  int32_t GetUnreadMessagesCount();
  int32_t GetUnreadUrgentMessagesCount();
  int32_t GetMessagesCount();
  bool CanShowUrgentBoard();
  void SetLanguage(const std::string& currentLangId);

  // ---- the bridge's side ----
  Settings::NewsfeedSettings GetSettings() override { return Game_GetSettings(); }
  void OnBoardWillAppear() override { Game_OnBoardWillAppear(); }
  // Defined in the source file because this one and OnBoardDidDisappear also update the showing
  // flag; the two Will handlers only forward.
  void OnBoardDidAppear() override;
  void OnBoardWillDisappear() override { Game_OnBoardWillDisappear(); }
  void OnBoardDidDisappear() override;
  void OnAvailabilityChanged(uint32_t availability) override { Game_OnAvailabilityChanged(availability); }
  void OnUnreadMessagesCountChanged(uint32_t count) override { Game_OnUnreadMessagesCountChanged(count); }
  // Runs on the library's thread and calls the game's hook directly, so the hook runs on that
  // thread too.
  bool OnValidateActionCheck(const std::string& actionType, const std::string& parameters) override {
    return Game_OnValidateActionCheck(actionType, parameters);
  }
  bool OnPerformAction(const std::string& actionType, const std::string& parameters) override {
    return Game_OnPerformAction(actionType, parameters);
  }
  void OnVideoWillStartPlaying() override { Game_OnVideoWillStartPlaying(); }
  void OnVideoFinishedPlaying() override { Game_OnVideoFinishedPlaying(); }

  void Awake() override;
  void OnDestroy() override;

 protected:
  virtual Settings::NewsfeedSettings Game_GetSettings() = 0;
  virtual void Game_OnBoardWillAppear() = 0;
  virtual void Game_OnBoardDidAppear() = 0;
  virtual void Game_OnBoardWillDisappear() = 0;
  virtual void Game_OnBoardDidDisappear() = 0;
  virtual void Game_OnAvailabilityChanged(uint32_t availability) = 0;
  virtual void Game_OnUnreadMessagesCountChanged(uint32_t count) = 0;
  // Without an override, both action hooks answer false whatever the action.
  virtual bool Game_OnValidateActionCheck(const std::string&, const std::string&) { return false; }
  virtual bool Game_OnPerformAction(const std::string&, const std::string&) { return false; }
  virtual void Game_OnVideoWillStartPlaying() {}
  virtual void Game_OnVideoFinishedPlaying() {}

  // True from did-appear to did-disappear, so it is still false during the will-appear hook and
  // still true during will-disappear.
  bool isShowingNewsfeed = false;

 private:
  // Points at a component on the same game object; this class never deletes it, and it is null
  // before Awake.
  Implementations::NewsfeedImplementation* implementation = nullptr;
};

}  // namespace Vel_ZoServices::Newsfeed
