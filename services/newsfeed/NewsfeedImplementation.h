/*
 * Splits a newsfeed board into the requests a game makes and the events it receives, so either
 * side can change without the other. A bridge takes the delegate in StartNewsfeed and calls back
 * through it: settings are pulled, board and video events are pushed, and the action questions
 * wait for a bool. Both classes are abstract and hold no state of their own.
 */
#pragma once
// The two sides of a newsfeed bridge, and the settings the board starts with.

#include <cstdint>
#include <string>

namespace Vel_ZoServices::Newsfeed::Settings {

class NewsfeedSettings {
 public:
  std::string ApplicationId;
  bool IsSandbox = false;
  bool HasToShowBadge = false;
  int32_t MinimumSessionDuration = 0;
};

}  // namespace Vel_ZoServices::Newsfeed::Settings

namespace Vel_ZoServices::Newsfeed::ManagerDelegate {

class NewsfeedManagerDeleagate {
 public:
  virtual ~NewsfeedManagerDeleagate() = default;
  virtual Settings::NewsfeedSettings GetSettings() = 0;
  virtual void OnBoardWillAppear() = 0;
  virtual void OnBoardDidAppear() = 0;
  virtual void OnBoardWillDisappear() = 0;
  virtual void OnBoardDidDisappear() = 0;
  virtual void OnAvailabilityChanged(uint32_t availability) = 0;
  virtual void OnUnreadMessagesCountChanged(uint32_t currentUnreadMessagesCount) = 0;
  // The board's action questions come on the library's thread.
  virtual bool OnValidateActionCheck(const std::string& actionType, const std::string& parameters) = 0;
  // Because it is asked off the main thread, an override that reads or changes main-thread state
  // needs its own synchronisation.
  virtual bool OnPerformAction(const std::string& actionType, const std::string& parameters) = 0;
  virtual void OnVideoWillStartPlaying() = 0;
  virtual void OnVideoFinishedPlaying() = 0;
};

}  // namespace Vel_ZoServices::Newsfeed::ManagerDelegate

namespace Vel_ZoServices::Newsfeed::Implementations {

class NewsfeedImplementation {
 public:
  virtual ~NewsfeedImplementation() = default;
  // The delegate comes as a raw pointer, so the signature hands over no ownership; it has to stay
  // valid for as long as the bridge may call it.
  virtual void StartNewsfeed(ManagerDelegate::NewsfeedManagerDeleagate* managerDelegate) = 0;
  virtual bool ShowBoard() = 0;
  virtual bool ShowUrgentBoard() = 0;
  virtual void DismissBoard() = 0;
  // An integer flag: NewsfeedManager passes 1 for true and 0 for false.
  virtual void SetPayingUser(uint32_t isPayingUser) = 0;
  virtual int32_t GetUnreadMessagesCount() = 0;
  virtual int32_t GetUnreadUrgentMessagesCount() = 0;
  virtual int32_t GetMessagesCount() = 0;
  virtual void SetVideoTimeout(uint32_t seconds) = 0;
  virtual void SetVideoMinimumOS(uint32_t os, uint32_t major, uint32_t minor, uint32_t patch) = 0;
  virtual void SetVideoMinimumMemory(uint32_t minMemory) = 0;
  virtual bool CanShowUrgentBoard() = 0;
  virtual void SetLanguage(const std::string& language) = 0;
};

}  // namespace Vel_ZoServices::Newsfeed::Implementations
