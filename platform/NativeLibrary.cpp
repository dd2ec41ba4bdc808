#include "platform/NativeLibrary.h"

#include <cstdint>
#include <mutex>

#include "platform/UrlOpener.h"

namespace platform {

namespace {

std::mutex& Lock() {
  static std::mutex lock;
  return lock;
}

std::vector<std::string>& Log() {
  static std::vector<std::string> calls;
  return calls;
}

}  // namespace

void NativeLibrary::Record(std::string call) {
  std::lock_guard<std::mutex> guard(Lock());
  Log().push_back(std::move(call));
}

namespace {

void Record(std::string call) { NativeLibrary::Record(std::move(call)); }

}  // namespace

// The newsfeed library's stand-ins (DesktopNewsfeedLibrary.cpp).
extern "C" {
void desktop_zo_newsfeed_setNewsfeedBoardDidAppearCallback(void (*)());
void desktop_zo_newsfeed_setNewsfeedBoardDidDisappearCallback(void (*)());
void desktop_zo_newsfeed_setNewsfeedBoardWillShowVideoCallback(void (*)());
void desktop_zo_newsfeed_setNewsfeedBoardFinishedShowingVideoCallback(void (*)());
void desktop_zo_newsfeed_setNewsfeedValidActionCallback(uint32_t (*)(const char*, const char*));
void desktop_zo_newsfeed_setNewsfeedPerformActionCallback(uint32_t (*)(const char*, const char*));
void desktop_zo_newsfeed_setSandBox(uint32_t);
void desktop_zo_newsfeed_setShowBadge(uint32_t);
void desktop_zo_newsfeed_setPayingUser(uint32_t);
void desktop_zo_newsfeed_setVideoTimeout(uint32_t);
void desktop_zo_newsfeed_setVideoMinimumMemory(uint32_t);
void desktop_zo_newsfeed_setLanguage(uint32_t);
void desktop_zo_newsfeed_setMinimumSessionDuration(int32_t);
void desktop_zo_newsfeed_start(const char*);
void desktop_zo_newsfeed_dismissBoard();
void desktop_zo_newsfeed_setVideoMinimumOS(uint32_t, uint32_t, uint32_t, uint32_t);
uint32_t desktop_zo_newsfeed_showBoard();
uint32_t desktop_zo_newsfeed_showUrgentBoard();
uint32_t desktop_zo_newsfeed_unreadMessagesCount();
uint32_t desktop_zo_newsfeed_unreadUrgentMessagesCount();
uint32_t desktop_zo_newsfeed_messagesCount();
uint32_t desktop_zo_newsfeed_canShowUrgentBoard();
}

// The rate library's stand-ins (DesktopRateLibrary.cpp).
extern "C" {
void desktop_zo_rate_setLogsEnabled(uint32_t enabled);
void desktop_zo_rate_startWithDelegate(uint32_t, double, uint32_t, double, uint32_t, const char*, const char*,
                                       const char*, const char*, void (*)(), void (*)(), void (*)(), void (*)(),
                                       void (*)(void (*)(), void (*)()), uint32_t);
uint32_t desktop_zo_rate_canShowRatePopup();
uint32_t desktop_zo_rate_showRatePopup();
}

namespace {

extern "C" {
void desktop_zo_connection_load_helper() { Record("zo_connection_load_helper"); }
void desktop_zo_displayMoreGamesPage() { Record("zo_displayMoreGamesPage"); }
void desktop_zo_displayCorporateInfo() { Record("zo_displayCorporateInfo"); }
void desktop_zo_displayPrivacyPolicy() { Record("zo_displayPrivacyPolicy"); }
void desktop_zo_displayTermsAndConditions() { Record("zo_displayTermsAndConditions"); }
void desktop_zo_open_webpage(const char* url) {
  const std::string address = url != nullptr ? url : "";
  Record("zo_open_webpage(" + address + ")");
  // The desktop's browser stand-in records what a page opener shows.
  UrlOpener::Open(address);
}
}

struct Entry {
  std::string_view library;
  std::string_view name;
  void* address;
};

const Entry kEntries[] = {
    {"zoprime", "zo_connection_load_helper", reinterpret_cast<void*>(&desktop_zo_connection_load_helper)},
    {"zoservices", "zo_displayMoreGamesPage", reinterpret_cast<void*>(&desktop_zo_displayMoreGamesPage)},
    {"zoservices", "zo_displayCorporateInfo", reinterpret_cast<void*>(&desktop_zo_displayCorporateInfo)},
    {"zoservices", "zo_displayPrivacyPolicy", reinterpret_cast<void*>(&desktop_zo_displayPrivacyPolicy)},
    {"zoservices", "zo_displayTermsAndConditions", reinterpret_cast<void*>(&desktop_zo_displayTermsAndConditions)},
    {"zoprimec", "zo_open_webpage", reinterpret_cast<void*>(&desktop_zo_open_webpage)},
    {"zoservices", "zo_newsfeed_setNewsfeedBoardDidAppearCallback", reinterpret_cast<void*>(&desktop_zo_newsfeed_setNewsfeedBoardDidAppearCallback)},
    {"zoservices", "zo_newsfeed_setNewsfeedBoardDidDisappearCallback", reinterpret_cast<void*>(&desktop_zo_newsfeed_setNewsfeedBoardDidDisappearCallback)},
    {"zoservices", "zo_newsfeed_setNewsfeedBoardWillShowVideoCallback", reinterpret_cast<void*>(&desktop_zo_newsfeed_setNewsfeedBoardWillShowVideoCallback)},
    {"zoservices", "zo_newsfeed_setNewsfeedBoardFinishedShowingVideoCallback", reinterpret_cast<void*>(&desktop_zo_newsfeed_setNewsfeedBoardFinishedShowingVideoCallback)},
    {"zoservices", "zo_newsfeed_setNewsfeedValidActionCallback", reinterpret_cast<void*>(&desktop_zo_newsfeed_setNewsfeedValidActionCallback)},
    {"zoservices", "zo_newsfeed_setNewsfeedPerformActionCallback", reinterpret_cast<void*>(&desktop_zo_newsfeed_setNewsfeedPerformActionCallback)},
    {"zoservices", "zo_newsfeed_setSandBox", reinterpret_cast<void*>(&desktop_zo_newsfeed_setSandBox)},
    {"zoservices", "zo_newsfeed_setShowBadge", reinterpret_cast<void*>(&desktop_zo_newsfeed_setShowBadge)},
    {"zoservices", "zo_newsfeed_setPayingUser", reinterpret_cast<void*>(&desktop_zo_newsfeed_setPayingUser)},
    {"zoservices", "zo_newsfeed_setVideoTimeout", reinterpret_cast<void*>(&desktop_zo_newsfeed_setVideoTimeout)},
    {"zoservices", "zo_newsfeed_setVideoMinimumMemory", reinterpret_cast<void*>(&desktop_zo_newsfeed_setVideoMinimumMemory)},
    {"zoservices", "zo_newsfeed_setLanguage", reinterpret_cast<void*>(&desktop_zo_newsfeed_setLanguage)},
    {"zoservices", "zo_newsfeed_setMinimumSessionDuration", reinterpret_cast<void*>(&desktop_zo_newsfeed_setMinimumSessionDuration)},
    {"zoservices", "zo_newsfeed_start", reinterpret_cast<void*>(&desktop_zo_newsfeed_start)},
    {"zoservices", "zo_newsfeed_dismissBoard", reinterpret_cast<void*>(&desktop_zo_newsfeed_dismissBoard)},
    {"zoservices", "zo_newsfeed_setVideoMinimumOS", reinterpret_cast<void*>(&desktop_zo_newsfeed_setVideoMinimumOS)},
    {"zoservices", "zo_newsfeed_showBoard", reinterpret_cast<void*>(&desktop_zo_newsfeed_showBoard)},
    {"zoservices", "zo_newsfeed_showUrgentBoard", reinterpret_cast<void*>(&desktop_zo_newsfeed_showUrgentBoard)},
    {"zoservices", "zo_newsfeed_unreadMessagesCount", reinterpret_cast<void*>(&desktop_zo_newsfeed_unreadMessagesCount)},
    {"zoservices", "zo_newsfeed_unreadUrgentMessagesCount", reinterpret_cast<void*>(&desktop_zo_newsfeed_unreadUrgentMessagesCount)},
    {"zoservices", "zo_newsfeed_messagesCount", reinterpret_cast<void*>(&desktop_zo_newsfeed_messagesCount)},
    {"zoservices", "zo_newsfeed_canShowUrgentBoard", reinterpret_cast<void*>(&desktop_zo_newsfeed_canShowUrgentBoard)},
    {"zoservices", "zo_rate_setLogsEnabled", reinterpret_cast<void*>(&desktop_zo_rate_setLogsEnabled)},
    {"zoservices", "zo_rate_startWithDelegate", reinterpret_cast<void*>(&desktop_zo_rate_startWithDelegate)},
    {"zoservices", "zo_rate_canShowRatePopup", reinterpret_cast<void*>(&desktop_zo_rate_canShowRatePopup)},
    {"zoservices", "zo_rate_showRatePopup", reinterpret_cast<void*>(&desktop_zo_rate_showRatePopup)},
};

}  // namespace

namespace {

struct Registered {
  std::string library;
  std::string name;
  void* address;
};

std::vector<Registered>& RegisteredEntries() {
  static std::vector<Registered> entries;
  return entries;
}

}  // namespace

void NativeLibrary::Register(std::string_view library, std::string_view name, void* address) {
  std::lock_guard<std::mutex> guard(Lock());
  for (Registered& entry : RegisteredEntries()) {
    if (entry.library == library && entry.name == name) {
      entry.address = address;
      return;
    }
  }
  RegisteredEntries().push_back({std::string(library), std::string(name), address});
}

void* NativeLibrary::Find(std::string_view library, std::string_view name) {
  {
    std::lock_guard<std::mutex> guard(Lock());
    for (const Registered& entry : RegisteredEntries()) {
      if (entry.library == library && entry.name == name) return entry.address;
    }
  }
  for (const Entry& entry : kEntries) {
    if (entry.library == library && entry.name == name) return entry.address;
  }
  return nullptr;
}

std::vector<std::string> NativeLibrary::Calls() {
  std::lock_guard<std::mutex> guard(Lock());
  return Log();
}

void NativeLibrary::Reset() {
  std::lock_guard<std::mutex> guard(Lock());
  Log().clear();
}

}  // namespace platform
