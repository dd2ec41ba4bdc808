#pragma once
// The desktop stand-in of the platform's in-app review component. It is made
// with the listener that hears the end of a review, answers whether it is
// ready as scripted, records each prompt in the native call log and, like a
// device whose player closes the prompt at once, reports the end at once
// unless a test holds it back.

#include <cstdint>
#include <functional>

namespace platform {

class DesktopInAppReview {
 public:
  explicit DesktopInAppReview(std::function<void()> onPerformedReview);

  bool isInitialized() const;
  void ShowInAppReviewPopUp();

  // Scripts for every component made from now on and the live ones.
  static void SetInitialized(bool value);
  static void SetHoldCompletion(bool value);
  // Ends a held prompt of the newest component; false when none waits.
  static bool CompleteHeldReview();
  static int32_t PromptsShown();
  static void Reset();

 private:
  std::function<void()> onPerformedReview_;
};

}  // namespace platform
