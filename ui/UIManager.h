#pragma once
// The page manager of named pages. Only what the server connection uses so far:
// the active page by name and going to a page.

#include <string>

class UIManager {
 public:
  static const std::string& ActivePageName();
  static void GoToPage(const std::string& name);
};
