#include "events/panels/UISpecialEventProgressPage.h"

#include "controller/GameManager.h"
#include "engine/Messages.h"
#include "engine/TypeRegistry.h"
#include "ui/UIRoot.h"
#include "ui/shell/UIManager.h"

ENGINE_REGISTER_TYPE(UISpecialEventProgressPage, UIScenePanel);

const engine::MessageTable& UISpecialEventProgressPage::Messages() const {
  static const engine::MessageTable table(
      UIScenePanel::Messages(),
      {engine::Message("Signal_OnBackRelease", &UISpecialEventProgressPage::Signal_OnBackRelease)});
  return table;
}

void UISpecialEventProgressPage::Signal_OnBackRelease() {
  if (!UIRoot::IsInputValid() || !UIRoot::InputsEnabled()) return;
  UIManager::GoToPage("MainPage");
  if (GameManager* game = GameManager::Instance()) game->OnChangingToPage("MainPage", false);
}
