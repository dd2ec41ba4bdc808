#pragma once
// The game's texts for the promotion engine, from the localization manager.

#include <string>
#include <vector>

#include "promotions/ILocalizationDelegate.h"

class ReroraLocalizationDelegate : public Quillon::PromoSystem::ILocalizationDelegate {
 public:
  std::string GetLocalizedString(const std::string& localizationTag) override;
  // "$N" (N written in decimal, below the count) takes replacement N; any
  // other "$" takes replacement 0. Placeholders are read from the text, so
  // "$10" is replacement 10, never replacement 1 followed by "0".
  std::string ReplaceString(const std::string& stringToReplace, const std::vector<std::string>& replacements) override;
  std::string ReplaceTimeStringWeeksComponent(const std::string& number) override;
  std::string ReplaceTimeStringDaysComponent(const std::string& number) override;
  std::string ReplaceTimeStringHoursComponent(const std::string& number) override;
  std::string ReplaceTimeStringMinutesComponent(const std::string& number) override;
  std::string ReplaceTimeStringSecondsComponent(const std::string& number) override;

  static std::string Replace(const std::string& text, const std::vector<std::string>& replacements);

 private:
  static std::string TimeComponent(const char* key, const std::string& number);
};
