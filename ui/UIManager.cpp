/*
 * Keeps the active page's name in one process-wide string, empty until a page is set and emptied
 * again on engine reset.
 */
#include "ui/UIManager.h"

#include "engine/Engine.h"

namespace {

std::string& ActivePage() {
  static std::string page;
  static const bool registered = (engine::OnEngineReset([] { ActivePage().clear(); }), true);
  (void)registered;
  return page;
}

}  // namespace

const std::string& UIManager::ActivePageName() { return ActivePage(); }
void UIManager::GoToPage(const std::string& name) { ActivePage() = name; }
