#pragma once
// A dynamic page: the back layer, no animation; showing one makes the named
// page manager leave its page.

#include "ui/shell/UIElement.h"

namespace UIDynamic {

class UIDynamicPage : public UIElement {
 public:
  UIDynamicPage() : UIElement(SortingType::Back) {}
  Kind kind() const override { return Kind::Page; }
  void Show() override;
  void Hide(bool animate) override;
};

}  // namespace UIDynamic
