#pragma once
// The custom pages and popups of each special event's view tag.

#include <string>
#include <vector>

class CustomViewManager {
 public:
  static std::vector<std::string> GetAllPagesNames(const std::string& tag);
  static std::vector<std::string> GetAllPopupNames(const std::string& tag);
  // Filled from the event's view data when its bundle is loaded.
  static void SetViews(const std::string& tag, std::vector<std::string> pages, std::vector<std::string> popups);
  // The object name of the tag's end reward page; empty when it has none.
  static std::string GetSpecialEventEndRewardPageName(const std::string& tag);
  static void SetEndRewardPage(const std::string& tag, std::string pageName);
  // The tag's own enter page; none until the event views come with their data.
  static std::string GetSpecialEventEnterPageName(const std::string& tag);
};
