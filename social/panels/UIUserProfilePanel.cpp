#include "social/panels/UIUserProfilePanel.h"

#include "engine/Messages.h"
#include "engine/TypeRegistry.h"
#include "missions/UIAchievementsMenu.h"
#include "ui/UIRoot.h"
#include "ui/shell/UIDynamicManager.h"

ENGINE_REGISTER_TYPE(UIUserProfilePanel, UIScenePanel);

const engine::MessageTable& UIUserProfilePanel::Messages() const {
  static const engine::MessageTable table(
      UIScenePanel::Messages(), {engine::Message("Signal_OnAchievementsClick", &UIUserProfilePanel::Signal_OnAchievementsClick)});
  return table;
}

void UIUserProfilePanel::Signal_OnAchievementsClick() {
  if (!UIRoot::IsInputValid()) return;
  auto* dynamic = UIDynamic::UIDynamicManager::Instance();
  if (dynamic == nullptr) return;
  if (UIAchievementsMenu* menu = dynamic->Show<UIAchievementsMenu>()) menu->Configure(true);
}
