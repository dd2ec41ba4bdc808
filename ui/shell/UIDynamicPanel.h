#pragma once
// A dynamic panel: the middle layer; not reported to the shared popup stack.

#include "ui/shell/UIElement.h"

namespace UIDynamic {

class UIDynamicPanel : public UIAnimatedElement {
 public:
  UIDynamicPanel() : UIAnimatedElement(SortingType::Middle) {}
  Kind kind() const override { return Kind::Panel; }
};

}  // namespace UIDynamic
