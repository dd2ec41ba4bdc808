#pragma once
// What the level-up popup and the unlock panel need of the active page.

#include "engine/GameObject.h"

namespace RewardPageNotice {

// The active page's object, or null without a page manager or page.
engine::GameObject* ActivePageObject();
bool ActivePageIsMainPage();
// Tells the active reward page that the level-up step is over; false when the
// active page is not the reward page.
bool NotifyLevelUpCompleted();

}  // namespace RewardPageNotice
