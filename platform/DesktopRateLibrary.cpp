/*
 * Keeps the settings and callbacks a game passes at start, then answers its popup calls from them.
 * The extern "C" functions are the library's side and the static methods are the controls; both
 * work on one State behind one mutex. A popup is shown only after a start and while showing is
 * allowed. Log entries and callbacks are made outside that lock.
 */
#include "platform/DesktopRateLibrary.h"

#include <mutex>

#include "platform/NativeLibrary.h"

namespace platform {

namespace {

struct State {
  std::optional<DesktopRateLibrary::Started> started;
  DesktopRateLibrary::Callback willAppear = nullptr;
  DesktopRateLibrary::Callback didAppear = nullptr;
  DesktopRateLibrary::Callback willDisappear = nullptr;
  DesktopRateLibrary::Callback didDisappear = nullptr;
  DesktopRateLibrary::CustomPopupCallback customPopup = nullptr;
  bool canShow = true;
  bool nativeChoiceRates = true;
  int32_t rateDecisions = 0;
  int32_t cancelDecisions = 0;
};

std::mutex& Lock() {
  static std::mutex lock;
  return lock;
}

State& Current() {
  static State state;
  return state;
}

// Building a std::string from a null pointer is undefined, so a missing text becomes an empty one.
std::string Text(const char* text) { return text != nullptr ? text : ""; }

void Call(DesktopRateLibrary::Callback callback) {
  if (callback != nullptr) callback();
}

}  // namespace

extern "C" {

void desktop_zo_rate_setLogsEnabled(uint32_t enabled) {
  NativeLibrary::Record("zo_rate_setLogsEnabled(" + std::to_string(enabled) + ")");
}

void desktop_zo_rate_startWithDelegate(uint32_t questionLimitPerVersion, double minimumActiveTimePerSession,
                                       uint32_t minimumNumberOfSessionsStarted, double minimumDaysBetweenRatePopups,
                                       uint32_t minimumPostiveExperiences, const char* titleText,
                                       const char* messageText, const char* cancelText, const char* rateText,
                                       DesktopRateLibrary::Callback willAppear, DesktopRateLibrary::Callback didAppear,
                                       DesktopRateLibrary::Callback willDisappear,
                                       DesktopRateLibrary::Callback didDisappear,
                                       DesktopRateLibrary::CustomPopupCallback showRatePopup,
                                       uint32_t shouldUseIOSNativePopup) {
  NativeLibrary::Record("zo_rate_startWithDelegate");
  std::lock_guard<std::mutex> guard(Lock());
  State& s = Current();
  // Filled by position, so the order must match the fields of Started. The texts are copied, and
  // two callbacks are reduced to flags: a null showRatePopup gives hasCustomPopup false. Any
  // nonzero shouldUseIOSNativePopup gives true.
  s.started = DesktopRateLibrary::Started{questionLimitPerVersion,
                                          minimumActiveTimePerSession,
                                          minimumNumberOfSessionsStarted,
                                          minimumDaysBetweenRatePopups,
                                          minimumPostiveExperiences,
                                          Text(titleText),
                                          Text(messageText),
                                          Text(cancelText),
                                          Text(rateText),
                                          didAppear != nullptr,
                                          showRatePopup != nullptr,
                                          shouldUseIOSNativePopup != 0};
  s.willAppear = willAppear;
  s.didAppear = didAppear;
  s.willDisappear = willDisappear;
  s.didDisappear = didDisappear;
  s.customPopup = showRatePopup;
}

uint32_t desktop_zo_rate_canShowRatePopup() {
  NativeLibrary::Record("zo_rate_canShowRatePopup");
  std::lock_guard<std::mutex> guard(Lock());
  // Before a start this is 0 even though canShow begins as true.
  return Current().started && Current().canShow ? 1u : 0u;
}

// Handed to a custom popup as a plain function pointer. It takes the non-recursive lock itself, so
// it must not be called by code that holds it.
void desktop_rate_decision_rate() {
  NativeLibrary::Record("zo_rate_rateBehaviour");
  std::lock_guard<std::mutex> guard(Lock());
  ++Current().rateDecisions;
}

void desktop_rate_decision_cancel() {
  NativeLibrary::Record("zo_rate_cancelBehaviour");
  std::lock_guard<std::mutex> guard(Lock());
  ++Current().cancelDecisions;
}

uint32_t desktop_zo_rate_showRatePopup() {
  NativeLibrary::Record("zo_rate_showRatePopup");
  State copy;
  {
    std::lock_guard<std::mutex> guard(Lock());
    if (!Current().started || !Current().canShow) return 0u;
    // The copy fixes the callbacks for this showing: a callback that starts or resets the library
    // changes only later showings.
    copy = Current();
  }
  // Callbacks run outside the lock: the game may call back into the library.
  if (copy.customPopup != nullptr) {
    // A custom popup replaces the whole native sequence: none of the four appear and disappear
    // callbacks run, and 1 is returned whether or not a decision has been made.
    copy.customPopup(&desktop_rate_decision_rate, &desktop_rate_decision_cancel);
    return 1u;
  }
  Call(copy.willAppear);
  Call(copy.didAppear);
  // The scripted choice goes only to the log; rateDecisions and cancelDecisions stay as they were.
  NativeLibrary::Record(copy.nativeChoiceRates ? "native rate popup: rate" : "native rate popup: later");
  Call(copy.willDisappear);
  Call(copy.didDisappear);
  return 1u;
}

}  // extern "C"

std::optional<DesktopRateLibrary::Started> DesktopRateLibrary::LastStart() {
  std::lock_guard<std::mutex> guard(Lock());
  return Current().started;
}

void DesktopRateLibrary::SetCanShow(bool value) {
  std::lock_guard<std::mutex> guard(Lock());
  Current().canShow = value;
}

void DesktopRateLibrary::SetNativeChoiceRates(bool value) {
  std::lock_guard<std::mutex> guard(Lock());
  Current().nativeChoiceRates = value;
}

int32_t DesktopRateLibrary::RateDecisions() {
  std::lock_guard<std::mutex> guard(Lock());
  return Current().rateDecisions;
}

int32_t DesktopRateLibrary::CancelDecisions() {
  std::lock_guard<std::mutex> guard(Lock());
  return Current().cancelDecisions;
}

void DesktopRateLibrary::Reset() {
  std::lock_guard<std::mutex> guard(Lock());
  // Also forgets the start and its callbacks, so popups are refused until the next start.
  Current() = State{};
}

}  // namespace platform
