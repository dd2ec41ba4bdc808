// The headless player's look at its achievements: from the main page it taps
// its avatar, the profile's achievements button, waits for the page to fill
// (the journey names what it lists), then leaves by the page's back button and
// closes the profile. Each wait is bounded, so a missing page never holds it.
#include "app/HeadlessPlayer.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "missions/AchievementsManager.h"
#include "missions/UIAchievementsMenu.h"
#include "social/panels/UIUserProfilePanel.h"
#include "ui/UIRoot.h"
#include "ui/shell/UIDynamicManager.h"

namespace freekick::app {

namespace {

constexpr float kAchievementsPatience = 15.0f;
// Long enough for the page's picture.
constexpr float kAchievementsLook = 1.5f;

engine::GameObject* ShownMenu() {
  auto* dynamic = UIDynamic::UIDynamicManager::Instance();
  UIAchievementsMenu* menu = dynamic != nullptr ? dynamic->GetElement<UIAchievementsMenu>() : nullptr;
  // A hidden page may keep its object and only lose its canvas.
  return menu != nullptr && menu->IsShown() && menu->gameObject()->activeInHierarchy() ? menu->gameObject() : nullptr;
}

engine::GameObject* ShownProfile() {
  UIRoot* root = UIRoot::Instance();
  engine::GameObject* panel = root != nullptr && root->UserProfilePanel ? root->UserProfilePanel->gameObject() : nullptr;
  return panel != nullptr && panel->activeInHierarchy() ? panel : nullptr;
}

}  // namespace

bool HeadlessPlayer::LookAtAchievements() {
  if (achievementsVisit_ >= kAchievementsDone) return false;
  if (ReleaseHeldTap()) return true;
  if (eventVisit_ > 0 && eventVisit_ < 4) return false;
  // What stands over the main page is met first (MeetPopups); the avatar's tap would land on it.
  if (achievementsVisit_ == 0 && !MainPageFree()) return false;
  achievementsWait_ += engine::Time::unscaledDeltaTime();
  if (achievementsWait_ > kAchievementsPatience) {
    GiveUp("achievements page", "achievements page: given up at step " + std::to_string(achievementsVisit_));
    if (ShownProfile() != nullptr) UIRoot::RemoveUserProfile(true);
    achievementsVisit_ = kAchievementsDone;
    return false;
  }
  switch (achievementsVisit_) {
    case 0:
      if (TapObject(engine::GameObject::Find("MainPage/UserPanel/Avatar"), "the avatar on the main page")) achievementsVisit_ = 1;
      return true;
    case 1:
      if (engine::GameObject* profile = ShownProfile()) {
        engine::Transform* button = profile->transform()->Find("Panel/AchievementsButton");
        if (button != nullptr && TapObject(button->gameObject(), "achievements on the profile")) achievementsVisit_ = 2;
      }
      return true;
    case 2:
      if (ShownMenu() != nullptr) {
        const AchievementsManager& manager = AchievementsManager::Instance();
        Record("achievements page: " + std::to_string(manager.GetCompletedAchievementsCount(false, false)) + " of " +
               std::to_string(manager.GetTotalAchievementsCount(false)) + " levels collected");
        achievementsVisit_ = 3;
        achievementsWait_ = 0;
      }
      return true;
    case 3:
      if (achievementsWait_ < kAchievementsLook) return true;
      if (engine::GameObject* menu = ShownMenu()) {
        engine::Transform* back = menu->transform()->Find("Panel/BackButton");
        if (back != nullptr && TapObject(back->gameObject(), "back on the achievements page")) achievementsVisit_ = 4;
      }
      return true;
    default:
      // The page plays its exit first; then the profile goes as its own back button would.
      // The profile takes its back button again once it sees the menu gone.
      if (ShownMenu() != nullptr || UIUserProfilePanel::panelStillOpened) return true;
      if (ShownProfile() != nullptr) UIRoot::RemoveUserProfile(false);
      Record("achievements page: left");
      achievementsVisit_ = kAchievementsDone;
      return false;
  }
}

}  // namespace freekick::app
