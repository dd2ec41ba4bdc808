#pragma once
// The desktop stand-in of the native rate popup library. It keeps what the
// game started it with, records each call in the native call log and answers
// as the app or a test scripts it: whether a popup may show, and what the
// player chooses in the library's own popup.

#include <cstdint>
#include <optional>
#include <string>

namespace platform {

class DesktopRateLibrary {
 public:
  using Callback = void (*)();
  using CustomPopupCallback = void (*)(Callback rateBehaviour, Callback cancelBehaviour);
  using StartEntry = void (*)(uint32_t questionLimitPerVersion, double minimumActiveTimePerSession,
                              uint32_t minimumNumberOfSessionsStarted, double minimumDaysBetweenRatePopups,
                              uint32_t minimumPostiveExperiences, const char* titleText, const char* messageText,
                              const char* cancelText, const char* rateText, Callback willAppear, Callback didAppear,
                              Callback willDisappear, Callback didDisappear, CustomPopupCallback showRatePopup,
                              uint32_t shouldUseIOSNativePopup);
  using BoolEntry = uint32_t (*)();
  using UnsignedEntry = void (*)(uint32_t);

  struct Started {
    uint32_t questionLimitPerVersion = 0;
    double minimumActiveTimePerSession = 0;
    uint32_t minimumSessions = 0;
    double minimumDaysBetweenPopups = 0;
    uint32_t minimumPositiveExperiences = 0;
    std::string title, message, cancel, rate;
    bool hasDidAppear = false;
    bool hasCustomPopup = false;
    bool shouldUseIOSNativePopup = false;
  };

  // What the last start passed; nothing before a start.
  static std::optional<Started> LastStart();
  // Whether the library allows a popup now (after a start); default true.
  static void SetCanShow(bool value);
  // The player's choice in the library's own popup: rate (default) or later.
  static void SetNativeChoiceRates(bool value);
  // How many times the game called the decision callbacks it was given.
  static int32_t RateDecisions();
  static int32_t CancelDecisions();
  static void Reset();
};

}  // namespace platform
