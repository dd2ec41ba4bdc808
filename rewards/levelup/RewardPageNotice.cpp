#include "rewards/levelup/RewardPageNotice.h"

#include "lobby/UIMainPage.h"
#include "rewards/UIRewardPage.h"
#include "ui/shell/UIManager.h"
#include "ui/shell/UIPage.h"

namespace RewardPageNotice {

engine::GameObject* ActivePageObject() {
  UIManager* manager = UIManager::Instance();
  UIPage* page = manager != nullptr ? manager->ActivePage() : nullptr;
  return page != nullptr ? page->gameObject() : nullptr;
}

bool ActivePageIsMainPage() {
  engine::GameObject* page = ActivePageObject();
  return page != nullptr && page->GetComponent<UIMainPage>() != nullptr;
}

bool NotifyLevelUpCompleted() {
  engine::GameObject* page = ActivePageObject();
  UIRewardPage* rewards = page != nullptr ? page->GetComponent<UIRewardPage>() : nullptr;
  if (rewards == nullptr) return false;
  rewards->OnLevelUpCompleted();
  return true;
}

}  // namespace RewardPageNotice
