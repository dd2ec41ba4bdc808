#pragma once
// A dynamic popup: the front layer; it goes on the shared popup stack.

#include "ui/shell/UIElement.h"

namespace UIDynamic {

class UIDynamicPopup : public UIAnimatedElement {
 public:
  UIDynamicPopup() : UIAnimatedElement(SortingType::Front) {}
  Kind kind() const override { return Kind::Popup; }
};

}  // namespace UIDynamic
