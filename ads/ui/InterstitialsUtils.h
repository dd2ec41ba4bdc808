#pragma once
// Leaving the reward pages: perhaps an interstitial first, then the page.
// The draw against the destination's configured percentage and the advert
// manager's pacing decide; the page opens after the advert, whatever its end.

#include <cstdint>
#include <string>

class InterstitialsUtils {
 public:
  // The page to open once the advert has ended.
  static inline std::string savedPage;

  static void ShowAdBreakOrGoToPage(const std::string& pageName, bool isBackButton);
  // A missing name is the main page; the shop opens as a popup.
  static void GoToPageInternal(const std::string& pageName);
  static void GoToSavedPage();

  // The configuration key of a destination's percentage.
  static std::string TriggerKey(const std::string& pageName, bool isBackButton);
  // A draw from 0 to 100 inclusive offers an advert below the percentage.
  static bool DrawOffers(int32_t draw, int32_t percent) { return draw < percent; }
  static constexpr int32_t kDrawValues = 101;
};
