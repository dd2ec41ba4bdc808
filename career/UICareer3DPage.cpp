#include "career/UICareer3DPage.h"

#include <set>
#include <string>

#include "career/map/Career3DManager.h"
#include "controller/GameManager.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "ui/shell/UIManager.h"
#include "ui/shell/UIPage.h"

namespace {

// Class-wide: back to its start value with each engine.
const bool kResetRegistered = (engine::OnEngineReset([] {
                                 UICareer3DPage::canTap = true;
                                 UICareer3DPage::FromReward = false;
                               }),
                               true);

// Pages of a career match: the map stays loaded behind them for the return.
bool IsMatchPage(const std::string& name) {
  static const std::set<std::string> kMatchPages = {"WaitPage", "MatchMakingPage", "IngamePage", "RewardPage"};
  return kMatchPages.count(name) > 0;
}

}  // namespace

ENGINE_REGISTER_TYPE(UICareer3DPage, engine::Component);

void UICareer3DPage::Awake() {
  UIPage* page = gameObject()->GetComponent<UIPage>();
  if (page == nullptr) return;
  engine::Ref<UICareer3DPage> self(this);
  enterToken_ = page->onEnter.Subscribe([self](UIPage*) {
    if (UICareer3DPage* me = self.get()) me->OnEnter();
  });
  exitToken_ = page->onExit.Subscribe([self](UIPage*) {
    if (UICareer3DPage* me = self.get()) me->OnExit();
  });
}

void UICareer3DPage::OnDestroy() {
  if (UIPage* page = gameObject()->GetComponent<UIPage>()) {
    page->onEnter.Unsubscribe(enterToken_);
    page->onExit.Unsubscribe(exitToken_);
  }
}

void UICareer3DPage::OnEnter() {
  Career3DManager* map = Career3DManager::Instance();
  if (map == nullptr) return;
  if (!GameManager::isInCareerMode || !map->IsLoaded()) {
    if (map->StartCareer()) ShowCareer();
  } else {
    ShowCareer();
  }
}

void UICareer3DPage::OnExit() {
  Career3DManager* map = Career3DManager::Instance();
  if (map == nullptr) return;
  UIManager* manager = UIManager::Instance();
  UIPage* next = manager != nullptr ? manager->NextPage() : nullptr;
  if (next != nullptr && IsMatchPage(next->gameObject()->name())) {
    map->OnHideCareer();
  } else {
    map->EndCareer(false);
  }
}

void UICareer3DPage::ShowCareer() {
  if (Career3DManager* map = Career3DManager::Instance()) {
    map->OnShowCareer(FromReward);
    FromReward = false;
  }
}
