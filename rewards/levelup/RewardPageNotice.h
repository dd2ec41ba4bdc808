#pragma once
// What the level-up popup and the unlock panel need of the active page.

#include <cstdint>

#include "core/Hook.h"
#include "engine/GameObject.h"

namespace RewardPageNotice {

// The main page and the reward page are screens; the root answers for them.
struct Hooks {
  FK_HOOKS_OF("RewardPageNotice::Hooks", Quillon::Core::Area::kLobby);
  FK_HOOK(activePageIsMainPage, bool());
  // The active main page compares the player's level with the one it showed.
  FK_HOOK(mainPageLevelChanges, void(int32_t newLevel));
  // The active reward page hears that the level-up step is over; false when
  // the reward page is not the active page.
  FK_HOOK(levelUpCompleted, bool());
};
Hooks& hooks();

// The active page's object, or null without a page manager or page.
engine::GameObject* ActivePageObject();
bool ActivePageIsMainPage();
// Hands the new level to the active main page; nothing on another page.
void CheckMainPageLevel(int32_t newLevel);
// Tells the active reward page that the level-up step is over; false when the
// active page is not the reward page.
bool NotifyLevelUpCompleted();

}  // namespace RewardPageNotice
