#pragma once
// The device's native alert box. The desktop stand-in keeps the alert on
// screen until someone (the player's stand-in, a test) clicks one of its
// buttons; the click is reported once, with the button's text, through the
// handler given when the alert was shown.

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class NativeAlert {
 public:
  using ClickHandler = std::function<void(const std::string& clickedButton)>;

  struct Alert {
    std::string title;
    std::string message;
    std::string cancelButton;
    std::vector<std::string> otherButtons;
  };

  // The alert on screen, if any.
  static const std::optional<Alert>& Shown();
  // A new alert replaces one still on screen, whose handler is dropped.
  static void Show(Alert alert, ClickHandler onClicked);
  // False when no alert is up or it has no such button.
  static bool Click(const std::string& button);
  static void Reset();
};

}  // namespace platform
