// The headless player's share of the bag lessons of the first session: the
// bag in the first slot is tapped for its panel and unlocked; once its
// countdown is over the slot's open button takes it to the bag page, where
// touches open it and turn its cards, and the back button leads home.

#include <string>

#include "app/HeadlessPlayer.h"
#include "controller/TutorialManager.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/input/Input.h"
#include "lobby/UIMainPage.h"
#include "rewards/bags/EquipToken.h"
#include "rewards/bags/UIOpenBagPage.h"
#include "rewards/timedbags/UITimedBagItem.h"
#include "rewards/timedbags/UITimedBagsBar.h"
#include "ui/UIRoot.h"
#include "ui/shell/UIManager.h"
#include "ui/shell/UIPage.h"

namespace freekick::app {

namespace {

constexpr int32_t kBagTapFinger = 1;
// As long as a player reads a line before a tap.
constexpr float kBagReadingTime = 0.6f;

UITimedBagsBar* LobbyBar() {
  if (UIManager::ActivePageName() != "MainPage") return nullptr;
  UIManager* pages = UIManager::Instance();
  UIPage* page = pages != nullptr ? pages->ActivePage() : nullptr;
  UIMainPage* lobby = page != nullptr ? page->GetComponent<UIMainPage>() : nullptr;
  return lobby != nullptr ? lobby->timedBagsBar.get() : nullptr;
}

engine::GameObject* ShownInfoPanel() {
  const UIRoot* root = UIRoot::Instance();
  engine::GameObject* panel = root != nullptr ? root->infoTimedBagPanel.get() : nullptr;
  return panel != nullptr && panel->activeInHierarchy() ? panel : nullptr;
}

engine::GameObject* Shown(engine::GameObject* root, const char* path) {
  engine::Transform* t = root != nullptr ? root->transform()->Find(path) : nullptr;
  return t != nullptr && t->gameObject()->activeInHierarchy() ? t->gameObject() : nullptr;
}

// The first slot view whose object is shown.
engine::GameObject* FirstShown(const UITimedBagsBar& bar, engine::Ref<engine::GameObject> UITimedBagItem::*button) {
  for (const auto& item : bar.timedBagItems) {
    if (!item) continue;
    engine::GameObject* go = ((*item).*button).get();
    if (go != nullptr && go->activeInHierarchy()) return go;
  }
  return nullptr;
}

}  // namespace

void HeadlessPlayer::TapAt(engine::Vector2 at) {
  engine::Input::InjectTouchBegin(kBagTapFinger, at);
  tapHeld_ = true;
}

bool HeadlessPlayer::BagLesson(const std::string& state) {
  const std::string page = UIManager::ActivePageName();
  if (page == "OpenBagPage" && (bagPageSeen_ || state == "OpenTimedBagsTutorial")) {
    bagPageSeen_ = true;
    OpenBagLesson();
    return true;
  }
  bagPageSeen_ = false;
  if (state != "TimedBagsTutorial" && state != "OpenTimedBagsTutorial") return false;
  lessonWait_ += engine::Time::unscaledDeltaTime();
  if (lessonWait_ < kBagReadingTime) return true;
  const UITimedBagsBar* bar = LobbyBar();
  if (bar == nullptr) return true;
  const int32_t step = TutorialManager::GetTutorialStep();
  if (state == "TimedBagsTutorial") {
    if (engine::GameObject* panel = ShownInfoPanel()) {
      if (step == 2 && TapObject(Shown(panel, "Window/Footer/BtUnlock"), "unlock on the bag's panel")) lessonWait_ = 0;
    } else if (step == 1 && TapObject(FirstShown(*bar, &UITimedBagItem::btInfo), "the bag in its slot")) {
      lessonWait_ = 0;
    }
    return true;
  }
  // The countdown runs out by itself; then the slot offers to open the bag.
  if (step >= 1 && ShownInfoPanel() == nullptr &&
      TapObject(FirstShown(*bar, &UITimedBagItem::btOpen), "open on the ready bag's slot")) {
    lessonWait_ = 0;
  }
  return true;
}

void HeadlessPlayer::OpenBagLesson() {
  UIOpenBagPage* page = UIOpenBagPage::Instance();
  if (page == nullptr) return;
  bagPageWait_ += engine::Time::unscaledDeltaTime();
  if (bagPageWait_ < kBagReadingTime / 2) return;
  bagPageWait_ = 0;
  const engine::Vector2 emptySpace{20.0f, static_cast<float>(engine::Screen::height()) * 0.6f};
  if (!page->IsBagOpened()) {
    if (page->canOpenWithOneTap) TapAt(emptySpace);
    return;
  }
  if (!page->tokensInstantiated) return;
  if (!page->allTokenShown) {
    TapAt(emptySpace);
    return;
  }
  if (!bagOpenedLogged_) {
    bagOpenedLogged_ = true;
    int64_t coins = 0, cash = 0;
    const auto cards = page->EquipTokens();
    for (EquipToken* card : cards) {
      coins += card->GetCoinsAmount();
      cash += card->GetCashAmount();
    }
    // The page itself logs the bag opened as it is left.
    Record("tutorial: the bag's " + std::to_string(cards.size()) + " cards are turned (coins +" +
           std::to_string(coins) + ", cash +" + std::to_string(cash) + ")");
  }
  if (page->backButton) TapObject(page->backButton.get(), "back on the bag page");
}

}  // namespace freekick::app
