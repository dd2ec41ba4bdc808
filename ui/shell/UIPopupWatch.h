#pragma once
// A component's watch on the legacy popup of its own object: it hears the popup's onShow and
// onHide, and the show that came before the component woke.

#include <functional>
#include <utility>

#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "ui/shell/UIPopup.h"

class UIPopupWatch {
 public:
  using Handler = std::function<void(UIPopup*)>;

  // Nothing when `self` has no popup. A popup already shown (its object active) is shown to
  // `onShow` at once.
  void Follow(engine::GameObject* self, Handler onShow, Handler onHide = {}) {
    popup_ = self != nullptr ? self->GetComponent<UIPopup>() : nullptr;
    UIPopup* popup = popup_.get();
    if (popup == nullptr) return;
    showToken_ = popup->onShow.Subscribe(onShow);
    if (onHide) hideToken_ = popup->onHide.Subscribe(std::move(onHide));
    if (self->activeInHierarchy() && onShow) onShow(popup);
  }

  // For OnDestroy: nothing is heard after it.
  void Release() {
    if (UIPopup* popup = popup_.get()) {
      popup->onShow.Unsubscribe(showToken_);
      popup->onHide.Unsubscribe(hideToken_);
    }
    showToken_ = hideToken_ = 0;
    popup_ = nullptr;
  }

  UIPopup* popup() const { return popup_.get(); }

 private:
  engine::Ref<UIPopup> popup_;
  engine::EventToken showToken_ = 0;
  engine::EventToken hideToken_ = 0;
};
