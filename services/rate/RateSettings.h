/*
 * Holds the values a manager returns from GetSettings. The native bridge splits them into
 * arguments for its start call, while the in-app review library receives the whole object.
 */
#pragma once
// What the game tells a rate bridge: the popup's texts and its limits.

#include <cstdint>
#include <string>

namespace Vel_ZoServices::Rate::Settings {

class RateTexts {
 public:
  RateTexts() = default;
  RateTexts(std::string title, std::string message, std::string laterButton, std::string okButton)
      : title(std::move(title)), message(std::move(message)), laterButton(std::move(laterButton)), okButton(std::move(okButton)) {}
  // The getters return references into this object, so a pointer taken from one lasts no longer
  // than the object.
  const std::string& Title() const { return title; }
  const std::string& Message() const { return message; }
  const std::string& LaterButton() const { return laterButton; }
  const std::string& OkButton() const { return okButton; }

 private:
  std::string title, message, laterButton, okButton;
};

class RateSettings {
 public:
  bool WillUseNativePopup = false;
  RateTexts Texts;
  float MinimumActiveTimePerSession = 0.0f;
  // The native bridge casts this and the other two minimum counts to unsigned, so keep them at
  // zero or above.
  int32_t QuestionLimitPerVersion = 0;
  int32_t MinimumSessionStarts = 0;
  float MinimumDaysInterval = 0.0f;
  int32_t MinimumPositiveExperiences = 0;
  bool ShouldUseIOSNativePopup = false;
  int32_t AndroidInAppReviewMinimumDaysInterval = 0;
};

}  // namespace Vel_ZoServices::Rate::Settings
