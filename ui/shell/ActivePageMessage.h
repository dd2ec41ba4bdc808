#pragma once
// Messages by name to the page shown now; no receiver is required.

#include <string>

#include "engine/GameObject.h"
#include "ui/shell/UIManager.h"
#include "ui/shell/UIPage.h"

namespace UIDynamic {

inline void SendToActivePage(const std::string& message) {
  UIManager* pages = UIManager::Instance();
  UIPage* page = pages != nullptr ? pages->ActivePage() : nullptr;
  if (page != nullptr) page->gameObject()->SendMessage(message, engine::SendMessageOptions::DontRequireReceiver);
}

}  // namespace UIDynamic
