/*
 * Passes a popup name, given directly or through the "PushPopup" message, on to the UIManager, and
 * does nothing while there is no manager.
 */
#include "ui/panels/ShowPopup.h"

#include "engine/TypeRegistry.h"
#include "ui/shell/UIManager.h"

void ShowPopup::PushPopup(const std::string& name) {
  if (UIManager* pages = UIManager::Instance()) pages->PushPopup(name);
}

const engine::MessageTable& ShowPopup::Messages() const {
  static const engine::MessageTable table(engine::MonoBehaviour::Messages(),
                                          {engine::Message("PushPopup", &ShowPopup::PushPopup)});
  return table;
}

ENGINE_REGISTER_TYPE(ShowPopup, engine::Component);
