// The headless player's look at the opponent's profile on the reward page:
// the profile button, a wait for the popup to fill (the journey names the
// profile), then its close button.
#include "app/HeadlessPlayer.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "match_ui/UIRewardPage.h"
#include "social/panels/UIUserDataPanel.h"
#include "ui/UIRoot.h"

namespace freekick::app {

namespace {

constexpr float kProfilePatience = 12.0f;

UIUserDataPanel* ShownProfile() {
  UIRoot* root = UIRoot::Instance();
  engine::GameObject* go = root != nullptr ? root->userDataPanel.get() : nullptr;
  return go != nullptr && go->activeInHierarchy() ? go->GetComponent<UIUserDataPanel>() : nullptr;
}

}  // namespace

bool HeadlessPlayer::LookAtOpponentProfile(UIRewardPage& reward) {
  profileWait_ += engine::Time::deltaTime();
  switch (profileStep_) {
    case 0:
      profileStep_ = 1;
      profileWait_ = 0;
      reward.Signal_OnOpponentProfileRelease();
      return true;
    case 1: {
      UIUserDataPanel* popup = ShownProfile();
      if (popup == nullptr) {
        // Nothing opened (no connection): the page is left as it is.
        if (profileWait_ > 1.0f) profileStep_ = 3;
        return profileStep_ != 3;
      }
      if (!popup->Filled() && profileWait_ < kProfilePatience) return true;
      if (!popup->Filled()) Record("opponent profile: not filled after " + std::to_string(static_cast<int32_t>(kProfilePatience)) + " s");
      profileStep_ = 2;
      profileWait_ = 0;
      return true;
    }
    case 2:
      // A moment for the page's picture, then the close button.
      if (profileWait_ < 0.5f) return true;
      if (UIUserDataPanel* popup = ShownProfile()) popup->Signal_OnCloseRelease();
      profileStep_ = 3;
      return true;
    default:
      return ShownProfile() != nullptr && profileWait_ < 2.0f;
  }
}

}  // namespace freekick::app
