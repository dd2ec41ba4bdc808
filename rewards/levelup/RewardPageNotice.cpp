/*
 * Passes the popups' questions and notices to the active page through hooks bound elsewhere; an
 * unbound hook answers false or does nothing.
 */
#include "rewards/levelup/RewardPageNotice.h"

#include "ui/shell/UIManager.h"
#include "ui/shell/UIPage.h"

namespace RewardPageNotice {

engine::GameObject* ActivePageObject() {
  UIManager* manager = UIManager::Instance();
  UIPage* page = manager != nullptr ? manager->ActivePage() : nullptr;
  return page != nullptr ? page->gameObject() : nullptr;
}

Hooks& hooks() {
  // Built on first use and shared, so the code that binds a hook and the callers here meet in the
  // same table.
  static Hooks h;
  return h;
}

bool ActivePageIsMainPage() {
  const auto& isMain = hooks().activePageIsMainPage;
  return isMain && isMain();
}

void CheckMainPageLevel(int32_t newLevel) {
  if (const auto& check = hooks().mainPageLevelChanges) check(newLevel);
}

bool NotifyLevelUpCompleted() {
  const auto& completed = hooks().levelUpCompleted;
  return completed && completed();
}

}  // namespace RewardPageNotice
