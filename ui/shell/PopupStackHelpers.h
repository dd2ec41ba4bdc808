#pragma once
// Takes a legacy popup off the stack: popped when it is in front (the one
// below it shows), else only taken out of the stack.

#include "ui/shell/UIManager.h"
#include "ui/shell/UIPopup.h"

inline void TakePopupOffStack(UIPopup* popup) {
  UIManager* pages = UIManager::Instance();
  if (pages == nullptr || popup == nullptr) return;
  if (pages->FrontPopup() == popup) {
    pages->PopPopup();
  } else {
    pages->RemovePopupFromStack(popup);
  }
}
