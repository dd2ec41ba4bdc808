/*
 * Splits a time span into weeks, days, hours, minutes and seconds and appends the localized text
 * of each part, largest first, returning as soon as enough parts are written or a larger unit
 * rules out the smaller ones.
 */
#include "promotions/ReroraTimerDelegate.h"

#include "promotions/ReroraLocalizationDelegate.h"
#include "promotions/PromoManager.h"

std::string ReroraTimerDelegate::GetTimeLeftString(platform::TimeSpan span, uint32_t numberOfDateComponents) {
  // The promotion engine's texts when it exists, the game's own otherwise.
  ReroraLocalizationDelegate fallback;
  Quillon::PromoSystem::ILocalizationDelegate* texts = &fallback;
  if (auto* promo = Quillon::PromoSystem::PromoManager::Instance()) {
    if (promo->LocalizationDelegate() != nullptr) texts = promo->LocalizationDelegate();
  }
  const uint32_t n = numberOfDateComponents;
  int32_t d = span.Days();
  const int32_t h = span.Hours();
  const int32_t m = span.Minutes();
  const int32_t s = span.Seconds();
  const int32_t w = d / 7;
  uint32_t c = 0;
  std::string text;
  if (w >= 1) {
    text += texts->ReplaceTimeStringWeeksComponent(std::to_string(w)) + " ";
    c = 1;
    // Nine days become one week and two days.
    d -= 7 * w;
    if (n <= 1) return text;
  }
  if (d >= 1) {
    text += texts->ReplaceTimeStringDaysComponent(std::to_string(d)) + " ";
    ++c;
    if (c >= n) return text;
  }
  if (h >= 1) {
    text += texts->ReplaceTimeStringHoursComponent(std::to_string(h)) + " ";
    ++c;
    if (c >= n) return text;
  }
  if (w != 0) return text;  // a text with weeks never shows minutes or seconds
  // Zero minutes are still written after hours, as in "2h 0m 10s".
  if (h >= 1 || m >= 1) {
    text += texts->ReplaceTimeStringMinutesComponent(std::to_string(m)) + " ";
    // c does not yet include the minutes, hence the 1 added.
    if (c + 1 >= n) return text;
  }
  if (d != 0) return text;  // nor one with days seconds
  // Seconds are written even when zero, so an empty span gives "0s", and they carry no trailing
  // space.
  text += texts->ReplaceTimeStringSecondsComponent(std::to_string(s));
  return text;
}
