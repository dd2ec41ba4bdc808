#pragma once
// A second stand-alone mini-games button: the "more" button under another
// name for its status-0 picture.

#include "lobby/UIMainPageMoreButton.h"

class UIMinigamesButton : public UIMainPageMoreButton {
 protected:
  const char* PlainPictureField() const override { return "MoreGo"; }
};
