/*
 * Abstract text source for promotion code: a tag goes in and display text comes out, with further
 * calls that work replacements or a number into text. It holds no state, so the results depend on
 * the implementing class.
 */
#pragma once
// How the promotion engine asks the game for texts.

#include <string>
#include <vector>

namespace Quillon::PromoSystem {

class ILocalizationDelegate {
 public:
  virtual ~ILocalizationDelegate() = default;
  virtual std::string GetLocalizedString(const std::string& localizationTag) = 0;
  virtual std::string ReplaceString(const std::string& stringToReplace, const std::vector<std::string>& replacements) = 0;
  // The number arrives as text in this and the next four calls, one per time unit, so digits are
  // formatted by the caller.
  virtual std::string ReplaceTimeStringWeeksComponent(const std::string& number) = 0;
  virtual std::string ReplaceTimeStringDaysComponent(const std::string& number) = 0;
  virtual std::string ReplaceTimeStringHoursComponent(const std::string& number) = 0;
  virtual std::string ReplaceTimeStringMinutesComponent(const std::string& number) = 0;
  virtual std::string ReplaceTimeStringSecondsComponent(const std::string& number) = 0;
};

}  // namespace Quillon::PromoSystem
