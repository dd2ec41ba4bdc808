/*
 * Closes the popup by first calling the newsfeed hook and then popping it from the page manager.
 */
#include "ui/panels/UIInputBlockingPopup.h"

#include "engine/Engine.h"
#include "engine/TypeRegistry.h"
#include "ui/shell/UIManager.h"

namespace {
// The hook is static and would outlive an engine reset, so it is emptied there.
const bool kHooksReset = (engine::OnEngineReset([] { UIInputBlockingPopup::dismissNewsfeedBoard = {}; }), true);
}  // namespace

void UIInputBlockingPopup::Signal_OnClosePopup() {
  // Calling an empty std::function throws, hence the test; the pop follows with or without a hook.
  if (dismissNewsfeedBoard) dismissNewsfeedBoard();
  if (UIManager* pages = UIManager::Instance()) pages->PopPopup();
}

const engine::MessageTable& UIInputBlockingPopup::Messages() const {
  static const engine::MessageTable table(engine::MonoBehaviour::Messages(),
                                          {engine::Message("Signal_OnClosePopup", &UIInputBlockingPopup::Signal_OnClosePopup)});
  return table;
}

ENGINE_REGISTER_TYPE(UIInputBlockingPopup, engine::Component);
ENGINE_REGISTER_TYPE(UIInputBlocker, engine::Component);
