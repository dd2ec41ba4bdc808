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

bool ActivePageIsRewardPage() {
  engine::GameObject* page = ActivePageObject();
  return page != nullptr && page->GetComponent<UIRewardPage>() != nullptr;
}

bool ActivePageIsMainPage() {
  engine::GameObject* page = ActivePageObject();
  return page != nullptr && page->GetComponent<UIMainPage>() != nullptr;
}

bool NotifyLevelUpCompleted() {
  if (!ActivePageIsRewardPage()) return false;
  // By name: the page registers the notice with its other messages.
  ActivePageObject()->SendMessage("OnLevelUpCompleted", engine::SendMessageOptions::DontRequireReceiver);
  return true;
}

}  // namespace RewardPageNotice
