#include "lobby/developer/AutomaticBagOpener.h"

#include "controller/GameManager.h"
#include "economy/UIShopPopup.h"
#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Messages.h"
#include "engine/TypeRegistry.h"
#include "lobby/developer/DeveloperBuild.h"
#include "rewards/bags/UIOpenBagPage.h"
#include "ui/UIRoot.h"

namespace {

void Hide(const engine::Ref<engine::GameObject>& object) {
  if (engine::GameObject* go = object.get()) go->SetActive(false);
}

UIOpenBagPage* BagPage() {
  UIRoot* root = UIRoot::Instance();
  engine::GameObject* menu = root != nullptr ? root->OpenBagMenu.get() : nullptr;
  if (menu != nullptr)
    if (UIOpenBagPage* page = menu->GetComponent<UIOpenBagPage>()) return page;
  return UIOpenBagPage::Instance();
}

}  // namespace

void AutomaticBagOpener::Awake() {
  // Not a tool a player may have: without the switch nothing of it stays.
  if (!Development::toolsEnabled) engine::Destroy(gameObject());
}

void AutomaticBagOpener::Start() {
  // Only a developer set-up shows the buttons.
  Hide(autoOpenBtn);
  Hide(opneCheatBtn);
}

void AutomaticBagOpener::OnDisable() { StopAllRoutines(); }

void AutomaticBagOpener::Signal_onAutoOpenClick() {
  if (!Development::toolsEnabled) return;
  if (isstarted) {
    StopAllRoutines();
    isstarted = false;
    return;
  }
  StartRoutine(automaticOpenBag());
  isstarted = true;
}

engine::Routine AutomaticBagOpener::automaticOpenBag() {
  co_await engine::NextFrame{};
  while (true) {
    UIRoot* root = UIRoot::Instance();
    engine::GameObject* menu = root != nullptr ? root->OpenBagMenu.get() : nullptr;
    if (menu != nullptr && menu->activeInHierarchy()) break;
    engine::Debug::Log("open bag inactive");
    co_await engine::NextFrame{};
  }
  if (UIOpenBagPage* page = BagPage()) page->OpenBag();
  isstarted = false;
  co_await engine::WaitForSeconds{2.0f};
}

void AutomaticBagOpener::Signal_onOpenClick() {
  if (!Development::toolsEnabled) return;
  if (UIOpenBagPage* page = BagPage()) {
    page->ClearEquipTokens();
    page->SetupOpenBagPage();
    page->OpenBag();
  }
  // The purchase goes through the store like any other; its bag arrives with the server's answer.
  if (GameManager* game = GameManager::Instance()) {
    game->BoughtAPromoBag = true;
    game->BuyBag(static_cast<GameManager::BagCategory>(UIShopPopup::SelectedBagCategory));
  }
}

void AutomaticBagOpener::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("autoOpenBtn", autoOpenBtn);
  v.Field("opneCheatBtn", opneCheatBtn);
  v.Field("isstarted", isstarted);
}

const engine::MessageTable& AutomaticBagOpener::Messages() const {
  static const engine::MessageTable table(
      engine::MonoBehaviour::Messages(),
      {engine::Message("Signal_onAutoOpenClick", &AutomaticBagOpener::Signal_onAutoOpenClick),
       engine::Message("Signal_onOpenClick", &AutomaticBagOpener::Signal_onOpenClick)});
  return table;
}

ENGINE_REGISTER_TYPE(AutomaticBagOpener, engine::Component);
